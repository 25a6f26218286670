/*
 * Sets gains and mutes through the AudioBuses interface and reads them back from the mixer behind
 * the adapter, which is told not to open a device.
 */
#include "platform/audio/mixer_buses.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_mixer.h"

namespace foldwick {
namespace {

TEST(MixerBusesTest, GameSetsBusGainsAndMutesThroughTheInterface) {
    AudioMixer mixer(false);
    MixerBuses adapter(mixer);
    AudioBuses& buses = adapter;
    buses.ensure_buses();
    // Repeating the call must be harmless once the buses exist.
    buses.ensure_buses();
    buses.set_bus_gain_db("Music", -80.0);
    buses.set_bus_mute("Music", true);
    buses.set_bus_gain_db("SFX", -6.0);
    buses.set_bus_mute("Master", true);
    // An unknown name is ignored and creates no bus, as the null lookup at the end confirms.
    buses.set_bus_gain_db("Nowhere", -1.0);
    buses.set_bus_mute("Nowhere", true);
    for (std::string_view name : AudioMixer::BUSES) EXPECT_NE(mixer.bus(name), nullptr) << "bus " << name;
    EXPECT_EQ(mixer.bus("Music")->gain_db(), -80.0);
    EXPECT_TRUE(mixer.bus("Music")->is_muted());
    EXPECT_EQ(mixer.bus("SFX")->gain_db(), -6.0);
    EXPECT_FALSE(mixer.bus("SFX")->is_muted());
    EXPECT_TRUE(mixer.bus("Master")->is_muted());
    EXPECT_EQ(mixer.bus("Nowhere"), nullptr);
}

}  // namespace
}  // namespace foldwick
