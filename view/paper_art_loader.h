#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/gfx/image.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/texture_options.h"

namespace foldwick {

class Log;

// Reads the paper presentation's pictures from the packaged data. A missing or unreadable file is no
// failure of the game: the picture is simply absent, and the log hears about each such path once.
class PaperArtLoader {
public:
    // How the paper art is sampled: smooth, with mipmaps for the far zooms, clamped at the edges.
    static constexpr TextureOptions ART_OPTIONS{true, true, false};

    // A loader that warns in `log` and reads paths relative to `root`.
    explicit PaperArtLoader(Log& log, std::filesystem::path root);

    // The picture at `path` (relative to the root); nothing when it cannot be read.
    std::optional<Image> image(const std::string& path);
    // The picture at `path` as a texture; null when it cannot be read.
    std::shared_ptr<const Texture> texture(const std::string& path, TextureOptions options = ART_OPTIONS);

private:
    Log& _log;
    std::filesystem::path _root;
    std::set<std::string, std::less<>> _warned;
};

}  // namespace foldwick
