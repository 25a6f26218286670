#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_voice.h"
#include "platform/audio/vorbis_decoder.h"

namespace foldwick {

// A plain voice streaming an Ogg Vorbis track: it decodes a few chunks ahead
// on the game's thread, in `play` and in the mixer's `update`, and plays the
// track once to its end. Silent, it opens the track only to know its length.
class StreamVoice : public AudioVoice {
public:
    // Frames decoded at a time.
    static constexpr std::uint32_t CHUNK_FRAMES = 8192;
    // Chunks queued ahead; at 48 kHz three chunks last half a second.
    static constexpr std::size_t CHUNK_COUNT = 3;

    // A voice of `mixer` without a track.
    explicit StreamVoice(AudioMixer& mixer);
    ~StreamVoice() override;

    // Stops the voice and takes the track at `path`; on failure keeps what it
    // had and puts a Czech reason in `error`.
    bool open(const std::filesystem::path& path, std::string& error);
    // Stops the voice and drops its track.
    void close();
    // Whether a track is open.
    bool has_track() const { return _decoder != nullptr; }
    // The track's length in seconds, 0 without one.
    double length_seconds() const;

protected:
    std::optional<Timeline> timeline() const override;
    bool submit_start(SourceVoice& source) override;
    void refill(SourceVoice& source) override;
    bool has_more_data() const override;

private:
    bool submit_chunk(SourceVoice& source);

    std::unique_ptr<VorbisDecoder> _decoder;
    std::array<std::vector<std::int16_t>, CHUNK_COUNT> _chunks;
    std::size_t _next_chunk = 0;
    bool _exhausted = true;
};

}  // namespace foldwick
