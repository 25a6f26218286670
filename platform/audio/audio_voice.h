#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/channel_gains.h"
#include "platform/audio/loop_region.h"
#include "platform/audio/source_voice.h"
#include "platform/core/signal.h"

namespace foldwick {

class AudioMixer;

// What every voice of the mixer has: the bus it sends to, its volume, pitch
// and pause, whether it plays and how far it has come. A voice registers with
// its mixer, whose `update` notices the end of a sound and emits `finished`,
// always on the game's thread. With a device the voice owns an FAudio source
// voice while it plays; silent, it only counts time. Subclasses supply the
// frames; one whose buffers FAudio reads stops the voice in its destructor.
class AudioVoice {
public:
    // A voice of `mixer`, sending to "Master" at 0 dB and pitch 1.
    explicit AudioVoice(AudioMixer& mixer);
    virtual ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Emitted when a sound plays to its end by itself; `stop` does not emit it.
    Signal<> finished;

    // Sends to the named bus; an unknown one sends to "Master" until the next play.
    void set_bus(std::string_view bus);
    // The bus's name as given.
    const std::string& bus() const { return _bus; }
    // Sets the volume in decibels; non-finite values are ignored.
    void set_volume_db(double volume_db);
    // The volume in decibels.
    double volume_db() const { return _volume_db; }
    // Sets the pitch as a frequency ratio (2 is an octave up), held within what FAudio allows.
    void set_pitch(double ratio);
    // The pitch as a frequency ratio.
    double pitch() const { return _pitch; }
    // Starts the sound from its beginning, cutting off what played; a paused voice
    // starts paused. False when there is nothing to play or no mixer any more.
    bool play();
    // Stops the sound and goes back to its beginning.
    void stop();
    // Pauses or resumes the voice where it is.
    void set_paused(bool paused);
    // Whether the voice is paused.
    bool is_paused() const { return _paused; }
    // True from `play` until `stop` or the end of the sound, paused or not.
    bool is_playing() const { return _playing; }
    // Seconds into the sound; inside the loop for a looping sound, the length once ended.
    double position_seconds() const;
    // How loud the voice comes out of each speaker.
    virtual ChannelGains channel_gains() const;

protected:
    // What a voice plays, as far as timing goes.
    struct Timeline {
        unsigned channels = 1;
        unsigned sample_rate = 0;
        std::uint64_t length_frames = 0;
        std::optional<LoopRegion> loop;
    };

    // The sound to play, or none when there is nothing to play.
    virtual std::optional<Timeline> timeline() const = 0;
    // Queues the first frames on a new source voice.
    virtual bool submit_start(SourceVoice& source) = 0;
    // Tops up the queue once a frame; only streams need it.
    virtual void refill(SourceVoice& source);
    // Whether frames remain that are not queued yet.
    virtual bool has_more_data() const;
    // The mixer, or null once it is gone.
    AudioMixer* mixer() const { return _mixer; }

private:
    friend class AudioMixer;

    // True when the sound has just ended by itself.
    bool update(double advance);
    bool update_source();
    bool advance_silently(double advance);
    void finish();
    void release_mixer();
    bool start_source(const Timeline& timeline);
    void apply_channel_gains();
    double played_frames() const;

    AudioMixer* _mixer;
    std::string _bus{"Master"};
    double _volume_db = 0.0;
    double _pitch = 1.0;
    bool _playing = false;
    bool _paused = false;
    double _frames = 0.0;
    std::unique_ptr<SourceVoice> _source;
    ChannelGains _applied_gains;
};

}  // namespace foldwick
