#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace foldwick {

// Writes 16-bit mono PCM as a RIFF WAVE file; a looping sound also gets a
// sampler chunk with one forward loop, which the game's reader takes as the
// sound's loop. No instances.
class WavWriter {
public:
    // A loop over frames `begin` up to, not including, `end`.
    struct Loop {
        std::uint32_t begin;
        std::uint32_t end;
    };

    // The file's bytes.
    static std::string bytes(const std::vector<std::int16_t>& frames, std::uint32_t rate,
                             std::optional<Loop> loop = {});
    // Writes the file; false when it cannot be written.
    static bool write(const std::filesystem::path& path, const std::vector<std::int16_t>& frames,
                      std::uint32_t rate, std::optional<Loop> loop = {});
};

}  // namespace foldwick
