#pragma once

#include <string_view>

namespace foldwick {

// The mixer's named buses ("Master", "SFX", "UI", "Ambient", "Music"), as the
// platform's audio supplies them.
class AudioBuses {
public:
    virtual ~AudioBuses() = default;
    // Makes sure the master bus with its limiter and the four buses feeding it exist.
    virtual void ensure_buses() = 0;
    // Sets a bus's gain in decibels; an unknown bus is ignored.
    virtual void set_bus_gain_db(std::string_view bus, double gain_db) = 0;
    // Mutes or unmutes a bus; an unknown bus is ignored.
    virtual void set_bus_mute(std::string_view bus, bool mute) = 0;
};

}  // namespace foldwick
