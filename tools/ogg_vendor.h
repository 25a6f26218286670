#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foldwick {

// Rewrites the comment header of an Ogg Vorbis stream: its vendor text becomes ours and its
// comments go, so that a track names nobody but the game. The audio pages stay as they are,
// renumbered after the new header pages and with their checksums made anew.
class OggVendor {
public:
    // The stream in `bytes` with `vendor` as its only comment-header text; none when it is no Ogg Vorbis
    // stream.
    static std::optional<std::string> replace(std::string_view bytes, std::string_view vendor);
};

}  // namespace foldwick
