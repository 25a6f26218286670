/*
 * Streams a track through a small ring of chunks. A start rewinds the decoder and fills the ring,
 * and each later refill decodes into the chunks that playback has freed. Chunks are filled in the
 * order they are queued, and once the track is exhausted nothing more is decoded until the next
 * start.
 */
#include "platform/audio/stream_voice.h"

#include <utility>

namespace foldwick {

StreamVoice::StreamVoice(AudioMixer& mixer) : AudioVoice(mixer) {}

// FAudio reads the chunks until the source voice is gone.
StreamVoice::~StreamVoice() { stop(); }

bool StreamVoice::open(const std::filesystem::path& path, std::string& error) {
    std::unique_ptr<VorbisDecoder> decoder = VorbisDecoder::open(path, error);
    if (decoder == nullptr) return false;
    // Only after the new track has opened, so a failure leaves the old one playing, yet before the
    // resize, which may move memory FAudio is reading.
    stop();
    _decoder = std::move(decoder);
    for (std::vector<std::int16_t>& chunk : _chunks)
        chunk.resize(std::size_t{CHUNK_FRAMES} * _decoder->channels());
    return true;
}

void StreamVoice::close() {
    stop();
    _decoder.reset();
}

double StreamVoice::length_seconds() const {
    if (!_decoder) return 0.0;
    return static_cast<double>(_decoder->length_frames()) / _decoder->sample_rate();
}

std::optional<AudioVoice::Timeline> StreamVoice::timeline() const {
    if (!_decoder) return std::nullopt;
    return Timeline{_decoder->channels(), _decoder->sample_rate(), _decoder->length_frames(), std::nullopt};
}

bool StreamVoice::submit_start(SourceVoice& source) {
    _decoder->rewind();
    _exhausted = false;
    _next_chunk = 0;
    refill(source);
    return true;
}

void StreamVoice::refill(SourceVoice& source) {
    while (!_exhausted && source.buffers_queued() < CHUNK_COUNT) {
        if (!submit_chunk(source)) _exhausted = true;
    }
}

bool StreamVoice::has_more_data() const { return !_exhausted; }

// A chunk is free again once fewer than all chunks are queued: FAudio plays them in order.
bool StreamVoice::submit_chunk(SourceVoice& source) {
    std::vector<std::int16_t>& chunk = _chunks[_next_chunk];
    const std::uint32_t frames = _decoder->decode(chunk.data(), CHUNK_FRAMES);
    if (frames == 0 || !source.submit(chunk.data(), frames)) return false;
    _next_chunk = (_next_chunk + 1) % CHUNK_COUNT;
    // A short chunk is queued but is the last: 20000 frames go out as 8192, 8192 and 3616. A track
    // of exactly 16384 ends on an empty decode instead.
    return frames == CHUNK_FRAMES;
}

}  // namespace foldwick
