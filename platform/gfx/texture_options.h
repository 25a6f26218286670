#pragma once

namespace foldwick {

// How a texture is sampled.
struct TextureOptions {
    // Linear filtering when true, nearest when false.
    bool linear = true;
    // Builds mipmaps (and samples them when linear); rebuilt after every update.
    bool mipmaps = false;
    // Repeats outside 0..1 when true, clamps to the edge when false.
    bool repeat = false;
    // Premultiplies colour by alpha on upload when true (pictures); uploads the bytes as they are when false
    // (data a shader reads channel by channel).
    bool premultiply = true;
};

}  // namespace foldwick
