/*
 * Wraps one FAudio source voice from creation to destruction. A voice is created with its format
 * and its single send, is given 16-bit frames, and is then started; volume, pitch and speaker
 * gains apply at once. The bus and channel count are remembered because FAudio asks for both when
 * the speaker matrix is set.
 */
#include "platform/audio/source_voice.h"

#include <array>

namespace foldwick {
namespace {

constexpr unsigned OUTPUT_CHANNELS = 2;

FAudioWaveFormatEx pcm16_format(unsigned channels, unsigned sample_rate) {
    FAudioWaveFormatEx format{};
    format.wFormatTag = FAUDIO_FORMAT_PCM;
    format.nChannels = static_cast<uint16_t>(channels);
    format.nSamplesPerSec = sample_rate;
    format.wBitsPerSample = 16;
    // A frame is one 2-byte sample per channel: stereo at 48000 Hz gives 4 bytes a frame and
    // 192000 bytes a second.
    format.nBlockAlign = static_cast<uint16_t>(channels * 2);
    format.nAvgBytesPerSec = sample_rate * format.nBlockAlign;
    return format;
}

}  // namespace

std::unique_ptr<SourceVoice> SourceVoice::create(FAudio* engine, FAudioVoice* bus, unsigned channels,
                                                 unsigned sample_rate) {
    const FAudioWaveFormatEx format = pcm16_format(channels, sample_rate);
    FAudioSendDescriptor send{0, bus};
    const FAudioVoiceSends sends{1, &send};
    FAudioSourceVoice* voice = nullptr;
    // The highest pitch ratio is fixed at creation, so `set_pitch` cannot go beyond it later.
    if (FAudio_CreateSourceVoice(engine, &voice, &format, 0, MAX_PITCH, nullptr, &sends, nullptr) != 0) {
        return nullptr;
    }
    return std::unique_ptr<SourceVoice>(new SourceVoice(voice, bus, channels));
}

SourceVoice::SourceVoice(FAudioSourceVoice* voice, FAudioVoice* bus, unsigned channels)
    : _voice(voice), _bus(bus), _channels(channels) {}

SourceVoice::~SourceVoice() { FAudioVoice_DestroyVoice(_voice); }

bool SourceVoice::submit(const std::int16_t* frames, std::uint32_t frame_count,
                         std::optional<LoopRegion> loop) {
    FAudioBuffer buffer{};
    // FAudio wants bytes, not frames: 100 stereo frames make 400.
    buffer.AudioBytes = frame_count * _channels * 2;
    buffer.pAudioData = reinterpret_cast<const uint8_t*>(frames);
    if (loop) {
        buffer.LoopBegin = loop->begin;
        // FAudio takes a length instead of an end, so 200 to 1000 becomes 800. The begin must not
        // exceed the end, or the unsigned difference wraps.
        buffer.LoopLength = loop->end - loop->begin;
        buffer.LoopCount = FAUDIO_LOOP_INFINITE;
    }
    return FAudioSourceVoice_SubmitSourceBuffer(_voice, &buffer, nullptr) == 0;
}

void SourceVoice::start() { FAudioSourceVoice_Start(_voice, 0, FAUDIO_COMMIT_NOW); }

void SourceVoice::pause() { FAudioSourceVoice_Stop(_voice, 0, FAUDIO_COMMIT_NOW); }

void SourceVoice::set_bus(FAudioVoice* bus) {
    if (bus == _bus) return;
    FAudioSendDescriptor send{0, bus};
    const FAudioVoiceSends sends{1, &send};
    // The bus is remembered only once FAudio has accepted it; otherwise the next speaker matrix
    // would name a bus this voice does not feed.
    if (FAudioVoice_SetOutputVoices(_voice, &sends) == 0) _bus = bus;
}

void SourceVoice::set_volume(float gain) { FAudioVoice_SetVolume(_voice, gain, FAUDIO_COMMIT_NOW); }

void SourceVoice::set_pitch(float ratio) {
    FAudioSourceVoice_SetFrequencyRatio(_voice, ratio, FAUDIO_COMMIT_NOW);
}

void SourceVoice::set_channel_gains(ChannelGains gains) {
    // Rows are output speakers, columns source channels; a stereo source keeps its sides apart.
    const std::array<float, 2> mono{gains.left, gains.right};
    // Gains of 0.5 and 1 give 0.5, 0, 0, 1: the left speaker hears only the left channel, the
    // right only the right.
    const std::array<float, 4> stereo{gains.left, 0.0f, 0.0f, gains.right};
    const float* matrix = _channels == 1 ? mono.data() : stereo.data();
    FAudioVoice_SetOutputMatrix(_voice, _bus, _channels, OUTPUT_CHANNELS, matrix, FAUDIO_COMMIT_NOW);
}

std::uint64_t SourceVoice::frames_played() const {
    FAudioVoiceState state{};
    FAudioSourceVoice_GetState(_voice, &state, 0);
    return state.SamplesPlayed;
}

std::uint32_t SourceVoice::buffers_queued() const {
    FAudioVoiceState state{};
    // The flag spares FAudio working out the played count, which is not needed here.
    FAudioSourceVoice_GetState(_voice, &state, FAUDIO_VOICE_NOSAMPLESPLAYED);
    return state.BuffersQueued;
}

}  // namespace foldwick
