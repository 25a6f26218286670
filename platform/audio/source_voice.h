#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <FAudio.h>

#include "platform/audio/channel_gains.h"
#include "platform/audio/loop_region.h"

namespace foldwick {

// One FAudio source voice of 16-bit frames, sending to one bus, owned by one of
// our voices. Destroying it is how a sound stops: once it is gone FAudio reads
// none of the buffers it was given, so their memory may go too. Every call
// takes FAudio's locks only briefly and never waits for the device.
class SourceVoice {
public:
    // Highest pitch ratio a voice accepts.
    static constexpr float MAX_PITCH = 4.0f;

    // A stopped voice of `channels` channels at `sample_rate` sending to `bus`; null when FAudio refuses.
    static std::unique_ptr<SourceVoice> create(FAudio* engine, FAudioVoice* bus, unsigned channels,
                                               unsigned sample_rate);
    ~SourceVoice();
    SourceVoice(const SourceVoice&) = delete;
    SourceVoice& operator=(const SourceVoice&) = delete;

    // Queues `frame_count` frames that must stay alive until this voice is gone or has played them.
    bool submit(const std::int16_t* frames, std::uint32_t frame_count, std::optional<LoopRegion> loop = {});
    // Starts or resumes playing.
    void start();
    // Pauses where it is.
    void pause();
    // Sends to another bus from now on.
    void set_bus(FAudioVoice* bus);
    // Sets the amplitude factor.
    void set_volume(float gain);
    // Sets the pitch as a frequency ratio.
    void set_pitch(float ratio);
    // Sets the loudness in each speaker.
    void set_channel_gains(ChannelGains gains);
    // Frames played since creation, counted at the source's rate.
    std::uint64_t frames_played() const;
    // Buffers queued and not yet played to their end.
    std::uint32_t buffers_queued() const;

private:
    SourceVoice(FAudioSourceVoice* voice, FAudioVoice* bus, unsigned channels);

    FAudioSourceVoice* _voice;
    FAudioVoice* _bus;
    unsigned _channels;
};

}  // namespace foldwick
