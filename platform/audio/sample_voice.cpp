/*
 * Plays a shared sample as one buffer that holds all its frames, so nothing needs refilling. The
 * wanted loop is stored as given and fitted to the sample only when it is used.
 */
#include "platform/audio/sample_voice.h"

#include <algorithm>
#include <utility>

namespace foldwick {

SampleVoice::SampleVoice(AudioMixer& mixer) : AudioVoice(mixer) {}

// FAudio reads the sample's frames until the source voice is gone.
SampleVoice::~SampleVoice() { stop(); }

void SampleVoice::set_sample(std::shared_ptr<const WavSample> sample) {
    // Comes first, as the assignment below may free frames that FAudio is still reading.
    stop();
    _sample = std::move(sample);
    _loop = _sample ? _sample->loop() : std::nullopt;
}

void SampleVoice::set_loop(std::optional<LoopRegion> loop) { _loop = loop; }

std::optional<AudioVoice::Timeline> SampleVoice::timeline() const {
    if (!_sample || _sample->frame_count() == 0 || _sample->sample_rate() == 0) return std::nullopt;
    return Timeline{1, _sample->sample_rate(), _sample->frame_count(), playable_loop()};
}

bool SampleVoice::submit_start(SourceVoice& source) {
    return source.submit(_sample->frames().data(), _sample->frame_count(), playable_loop());
}

std::optional<LoopRegion> SampleVoice::playable_loop() const {
    if (!_loop) return std::nullopt;
    // With 1000 frames, 200 to 5000 becomes 200 to 1000; 1000 to 5000 becomes empty and plays
    // once.
    const LoopRegion loop{_loop->begin, std::min(_loop->end, _sample->frame_count())};
    if (loop.begin >= loop.end) return std::nullopt;
    return loop;
}

}  // namespace foldwick
