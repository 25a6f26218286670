#pragma once

#include "platform/audio/sample_voice.h"

namespace foldwick {

// A sample voice placed on the screen and heard from the viewport's centre:
// its loudness falls linearly with the distance from there, to silence at the
// maximum distance, and it pans with its horizontal offset, reaching half way
// to one side at the viewport's edge and all the way one viewport width out.
class PositionalVoice : public SampleVoice {
public:
    // Distance in screen pixels at which a voice falls silent, until told another.
    static constexpr double DEFAULT_MAX_DISTANCE = 2000.0;

    // A voice of `mixer` placed at the viewport's centre.
    explicit PositionalVoice(AudioMixer& mixer);

    // Places the voice at a screen point in pixels; non-finite points are ignored.
    void set_position(double x, double y);
    // The screen point's x.
    double x() const { return _x; }
    // The screen point's y.
    double y() const { return _y; }
    // Sets the distance in pixels at which the voice falls silent; non-positive values are ignored.
    void set_max_distance(double distance);
    // The distance at which the voice falls silent.
    double max_distance() const { return _max_distance; }
    // Left and right loudness for the current point and viewport.
    ChannelGains channel_gains() const override;

private:
    double _x;
    double _y;
    double _max_distance = DEFAULT_MAX_DISTANCE;
};

}  // namespace foldwick
