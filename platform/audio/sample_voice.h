#pragma once

#include <memory>
#include <optional>

#include "platform/audio/audio_voice.h"
#include "platform/audio/wav_sample.h"

namespace foldwick {

// A plain voice playing a WAV sample, heard equally from both speakers. It
// loops over the sample's own loop unless told another loop or none.
class SampleVoice : public AudioVoice {
public:
    // A voice of `mixer` without a sample.
    explicit SampleVoice(AudioMixer& mixer);
    ~SampleVoice() override;

    // Stops the voice and gives it a sample (null for none); the loop becomes the sample's own.
    void set_sample(std::shared_ptr<const WavSample> sample);
    // The sample, or null.
    const std::shared_ptr<const WavSample>& sample() const { return _sample; }
    // Sets the loop of the next play (none to play once); it is held within the sample.
    void set_loop(std::optional<LoopRegion> loop);
    // The loop of the next play as given.
    const std::optional<LoopRegion>& loop() const { return _loop; }

protected:
    std::optional<Timeline> timeline() const override;
    bool submit_start(SourceVoice& source) override;

private:
    std::optional<LoopRegion> playable_loop() const;

    std::shared_ptr<const WavSample> _sample;
    std::optional<LoopRegion> _loop;
};

}  // namespace foldwick
