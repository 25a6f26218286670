/*
 * Turns a screen point into left and right gains. The setters only store values they accept, and
 * the gains are worked out afresh on each call, so a changed viewport counts without the voice
 * moving.
 */
#include "platform/audio/positional_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/audio_mixer.h"

namespace foldwick {

PositionalVoice::PositionalVoice(AudioMixer& mixer)
    : SampleVoice(mixer), _x(mixer.viewport_width() / 2.0), _y(mixer.viewport_height() / 2.0) {}

void PositionalVoice::set_position(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    _x = x;
    _y = y;
}

void PositionalVoice::set_max_distance(double distance) {
    if (distance > 0.0 && std::isfinite(distance)) _max_distance = distance;
}

ChannelGains PositionalVoice::channel_gains() const {
    if (mixer() == nullptr) return {};
    const double width = mixer()->viewport_width();
    const double dx = _x - width / 2.0;
    const double dy = _y - mixer()->viewport_height() / 2.0;
    const double loudness = std::clamp(1.0 - std::hypot(dx, dy) / _max_distance, 0.0, 1.0);
    const double pan = std::clamp(dx / width, -1.0, 1.0);
    // A sine law scaled so that the centre keeps both sides at full level, as plain voices have.
    const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    // In a viewport 1000 wide, a point 500 right of the centre pans 0.5: left is about 0.54, and
    // right would be 1.31 but is held at 1. At 500 of 2000 pixels the loudness is 0.75, giving
    // about 0.41 and 0.75.
    const double left = std::min(1.0, std::numbers::sqrt2 * std::cos(angle));
    const double right = std::min(1.0, std::numbers::sqrt2 * std::sin(angle));
    return {static_cast<float>(loudness * left), static_cast<float>(loudness * right)};
}

}  // namespace foldwick
