#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/loop_region.h"

namespace foldwick {

// A sound held whole in memory: 16-bit mono frames at one rate, with the loop
// its file declares. Voices share a sample and keep it alive while they play,
// since the mixer reads the frames straight from here.
class WavSample {
public:
    // Largest file the reader accepts; sound effects are far smaller.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;

    // Reads a RIFF WAVE file of 16-bit mono PCM; null with a Czech reason in `error` when it cannot.
    static std::shared_ptr<const WavSample> load(const std::filesystem::path& path, std::string& error);
    // Reads the bytes of a WAVE file; the first forward loop of its 'smpl' chunk becomes the loop.
    static std::shared_ptr<const WavSample> parse(std::span<const std::uint8_t> bytes, std::string& error);

    // A sample made in memory, for sounds that no file holds.
    WavSample(std::vector<std::int16_t> frames, std::uint32_t sample_rate,
              std::optional<LoopRegion> loop = {});

    // The frames, one sample each.
    const std::vector<std::int16_t>& frames() const { return _frames; }
    // Frames a second.
    std::uint32_t sample_rate() const { return _sample_rate; }
    // The number of frames.
    std::uint32_t frame_count() const { return static_cast<std::uint32_t>(_frames.size()); }
    // The loop the file declares, already held inside the frames; none for one-shot sounds.
    const std::optional<LoopRegion>& loop() const { return _loop; }
    // Seconds the sample lasts when played once at its own rate.
    double length_seconds() const;

private:
    std::vector<std::int16_t> _frames;
    std::uint32_t _sample_rate;
    std::optional<LoopRegion> _loop;
};

}  // namespace foldwick
