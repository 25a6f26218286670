/*
 * Checks how stored, typed and legacy settings become a GameSettings object, and what that object
 * then does to the audio buses and the window. Most tests walk a table of cases: a fresh object
 * takes one input, and its whole to_dict is compared with the defaults plus a small patch, so a
 * change to an unrelated key also fails. The file tests share a temporary folder, which the table
 * loops empty before each case sets up its files and load_from runs. Audio and window effects are
 * read from fakes that record the calls they get, so neither a sound device nor a display is
 * needed.
 */
#include "main/game_settings.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "level_tools/whole_file.h"
#include "support/finishes_within.h"
#include "support/recording_log.h"
#include "support/temp_folder.h"

namespace foldwick {

// Readable gtest output for the read status.
void PrintTo(SaveFile::Status status, std::ostream* os) { *os << SaveFile::status_name(status); }

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Mode = WindowControl::Mode;
using Status = SaveFile::Status;

using test::RecordingLog;

// Records what reached each bus; "ensure" must come before any bus is set.
class FakeBuses : public AudioBuses {
public:
    // A call counts only while no gain has been recorded. Once true the flag stays true, so a
    // repeated call after the gains are set does not spoil it.
    void ensure_buses() override { ensured_first = ensured_first || gains.empty(); }
    // Keyed by bus name with the last value winning, so setting a bus twice still leaves one entry
    // and the size of the map is the number of different buses reached.
    void set_bus_gain_db(std::string_view bus, double gain_db) override { gains[std::string(bus)] = gain_db; }
    void set_bus_mute(std::string_view bus, bool mute) override { mutes[std::string(bus)] = mute; }

    bool ensured_first = false;
    std::map<std::string, double> gains;
    std::map<std::string, bool> mutes;
};

// Stands in for the window with a fixed display state and mode, and keeps the requested switches
// in order, so a test can tell no request from a request for the mode already in use.
class FakeWindow : public WindowControl {
public:
    FakeWindow(bool display, Mode mode) : _display(display), _mode(mode) {}
    bool has_display() const override { return _display; }
    Mode mode() const override { return _mode; }
    // The request is only noted: mode() goes on returning the mode given to the constructor.
    void set_mode(Mode mode) override { switches.push_back(mode); }

    std::vector<Mode> switches;

private:
    bool _display;
    Mode _mode;
};

// A read that yields no value becomes an empty text, so callers can compare contents without
// unwrapping an optional.
std::string contents(const fs::path& path) { return WholeFile::read(path).value_or(""); }

// Writes the bytes as they are, without going through SaveFile, which is how the tests make
// damaged files and legacy ones. The temporary stream closes at the end of the statement, so the
// text is on disk before the next step loads it.
void put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The defaults with `patch` merged in, as `to_dict` gives them.
json defaults_with(const json& patch, bool touch = false) {
    // merge_patch goes down into nested objects and replaces only the leaves it names: {"display":
    // {"quality": 1}} changes quality and leaves ui_scale and the other sections alone. An empty
    // object therefore means plain defaults. A null in a patch would remove its key instead of
    // storing null.
    json body = GameSettings(touch).to_dict();
    body.merge_patch(patch);
    return body;
}

// Compares text rather than json values because json equality treats 1 and 1.0 as the same number.
// The text also pins which values are written as whole numbers (quality) and which as fractions
// (ui_scale, the volumes).
TEST(GameSettingsTest, StoresTheDefaultsInTheirSections) {
    EXPECT_EQ(
        SaveFile::compact_text(GameSettings().to_dict()),
        R"({"audio":{"muted":false,"volumes":{"ambient":1.0,"master":1.0,"music":1.0,"sfx":1.0,"ui":1.0}},)"
        R"("controls":{"confirm_nuke":true,"edge_scroll":true,"scroll_speed":1.0,"tap_reach":42.0},)"
        R"("display":{"fullscreen":false,"minimap":true,"quality":2,"show_fps":false,"stop_motion":true,)"
        R"("ui_scale":1.0},"game":{"flyover":true,"unlock_all":false}})");
    // A touch device differs in two defaults only: quality 1 instead of 2 and tap_reach 60 instead
    // of 42.
    EXPECT_EQ(GameSettings(true).to_dict(),
              defaults_with({{"display", {{"quality", 1}}}, {"controls", {{"tap_reach", 60.0}}}}));
}

TEST(GameSettingsTest, FromDictTakesEachWellTypedValueAndSnapsIt) {
    struct Case {
        const char* name;
        bool touch;
        json stored;
        // Only what should differ from the defaults. An empty object means that the stored value
        // was ignored or landed on the default.
        json expected_patch;
    };
    // Each value differs from its non-touch default, so a key that from_dict skipped would show
    // up. Each is also one that snapping leaves alone, which lets the same object serve as input
    // and as expected patch.
    const json every_value = {
        {"audio",
         {{"muted", true},
          {"volumes", {{"ambient", 0.1}, {"master", 0.2}, {"music", 0.3}, {"sfx", 0.4}, {"ui", 0.5}}}}},
        {"controls",
         {{"confirm_nuke", false}, {"edge_scroll", false}, {"scroll_speed", 1.6}, {"tap_reach", 60.0}}},
        {"display",
         {{"fullscreen", true},
          {"minimap", false},
          {"quality", 0},
          {"show_fps", true},
          {"stop_motion", false},
          {"ui_scale", 1.3}}},
        {"game", {{"flyover", false}, {"unlock_all", true}}},
    };
    // Numbers go to the nearest allowed step: ui_scale 1.07 is 0.07 from 1.0 and 0.08 from 1.15,
    // so it falls to 1.0, while 1.08 rises to 1.15. A tap_reach of 51 is 9 away from both 42 and
    // 60 and takes 42. Quality is rounded and then held within 0 to 2, so 1.5 gives 2, the
    // default. A value of the wrong type leaves its default: a false for quality does not become
    // 0, and a 1 for fullscreen does not become true.
    const Case cases[] = {
        {"every value", false, every_value, every_value},
        {"ui_scale 1.07 goes down", false, {{"display", {{"ui_scale", 1.07}}}}, json::object()},
        {"ui_scale 1.08 goes up",
         false,
         {{"display", {{"ui_scale", 1.08}}}},
         {{"display", {{"ui_scale", 1.15}}}}},
        {"ui_scale below the list",
         false,
         {{"display", {{"ui_scale", 0.5}}}},
         {{"display", {{"ui_scale", 0.85}}}}},
        {"ui_scale above the list",
         false,
         {{"display", {{"ui_scale", 2}}}},
         {{"display", {{"ui_scale", 1.3}}}}},
        {"tap_reach tie takes the first", false, {{"controls", {{"tap_reach", 51}}}}, json::object()},
        {"tap_reach 52", false, {{"controls", {{"tap_reach", 52}}}}, {{"controls", {{"tap_reach", 60.0}}}}},
        {"scroll_speed as text", false, {{"controls", {{"scroll_speed", "fast"}}}}, json::object()},
        {"scroll_speed 0.7",
         false,
         {{"controls", {{"scroll_speed", 0.7}}}},
         {{"controls", {{"scroll_speed", 0.6}}}}},
        {"quality 1.5 rounds away from zero", false, {{"display", {{"quality", 1.5}}}}, json::object()},
        {"quality 0.5 rounds away from zero",
         false,
         {{"display", {{"quality", 0.5}}}},
         {{"display", {{"quality", 1}}}}},
        {"quality 7 clamps", false, {{"display", {{"quality", 7}}}}, json::object()},
        {"quality -2 clamps", false, {{"display", {{"quality", -2}}}}, {{"display", {{"quality", 0}}}}},
        {"quality as a boolean", false, {{"display", {{"quality", false}}}}, json::object()},
        {"volume above one", false, {{"audio", {{"volumes", {{"music", 1.7}}}}}}, json::object()},
        {"volume below zero",
         false,
         {{"audio", {{"volumes", {{"sfx", -0.2}}}}}},
         {{"audio", {{"volumes", {{"sfx", 0.0}}}}}}},
        {"volume as text", false, {{"audio", {{"volumes", {{"ui", "0.3"}}}}}}, json::object()},
        {"unknown volume key", false, {{"audio", {{"volumes", {{"bass", 0.3}}}}}}, json::object()},
        {"volumes not an object", false, {{"audio", {{"volumes", {0.1, 0.2}}}}}, json::object()},
        {"boolean stored as a number", false, {{"display", {{"fullscreen", 1}}}}, json::object()},
        {"boolean stored as text", false, {{"game", {{"unlock_all", "true"}}}}, json::object()},
        {"section not an object",
         false,
         {{"display", 5}, {"controls", {{"scroll_speed", 0.6}}}},
         {{"controls", {{"scroll_speed", 0.6}}}}},
        {"body not an object", false, json::array({1, 2}), json::object()},
        {"touch defaults stand for missing keys",
         true,
         {{"display", {{"ui_scale", 1.3}}}},
         {{"display", {{"ui_scale", 1.3}}}}},
    };
    for (const Case& c : cases) {
        GameSettings settings(c.touch);
        // Loaded over an object that already holds the defaults, which is why a key absent from
        // the stored data keeps its touch or non-touch default.
        settings.from_dict(c.stored);
        EXPECT_EQ(settings.to_dict(), defaults_with(c.expected_patch, c.touch)) << "case " << c.name;
    }
}

// Unlike from_dict, set_value accepts a number for a boolean and announces the key even when the
// stored value stays the same.
TEST(GameSettingsTest, SetValueConvertsSnapsAndAlwaysSignals) {
    struct Case {
        const char* key;
        json value;
        json expected_patch;
    };
    // Fullscreen 1 turns into true here, though from_dict refuses it. Quality loses its fraction
    // instead of being rounded: 1.9 gives 1, where from_dict turns 1.5 into 2. Text or null, as
    // for minimap, ui_scale and volume_master, leaves the default in place. Out-of-range numbers
    // are clamped, so volume_sfx 3 ends at 1.0, its default, and the patch is empty.
    const Case cases[] = {
        {"muted", true, {{"audio", {{"muted", true}}}}},
        {"muted", false, json::object()},
        {"fullscreen", 1, {{"display", {{"fullscreen", true}}}}},
        {"stop_motion", 0, {{"display", {{"stop_motion", false}}}}},
        {"show_fps", true, {{"display", {{"show_fps", true}}}}},
        {"minimap", "no", json::object()},
        {"edge_scroll", false, {{"controls", {{"edge_scroll", false}}}}},
        {"confirm_nuke", false, {{"controls", {{"confirm_nuke", false}}}}},
        {"flyover", false, {{"game", {{"flyover", false}}}}},
        {"unlock_all", true, {{"game", {{"unlock_all", true}}}}},
        {"ui_scale", 1.2, {{"display", {{"ui_scale", 1.15}}}}},
        {"ui_scale", 0.5, {{"display", {{"ui_scale", 0.85}}}}},
        {"ui_scale", "big", json::object()},
        {"quality", 1.9, {{"display", {{"quality", 1}}}}},
        {"quality", -5, {{"display", {{"quality", 0}}}}},
        {"quality", 9, json::object()},
        {"scroll_speed", 0.1, {{"controls", {{"scroll_speed", 0.6}}}}},
        {"tap_reach", 55, {{"controls", {{"tap_reach", 60.0}}}}},
        {"volume_music", 0.25, {{"audio", {{"volumes", {{"music", 0.25}}}}}}},
        {"volume_sfx", 3, json::object()},
        {"volume_ui", -1, {{"audio", {{"volumes", {{"ui", 0.0}}}}}}},
        {"volume_master", nullptr, json::object()},
    };
    for (const Case& c : cases) {
        RecordingLog log;
        GameSettings settings(false, &log);
        std::vector<std::string> signalled;
        settings.changed.connect([&](const std::string& key) { signalled.push_back(key); });
        settings.set_value(c.key, c.value);
        EXPECT_EQ(settings.to_dict(), defaults_with(c.expected_patch))
            << "case " << c.key << " = " << c.value;
        // Exactly one signal carrying the key that was set, also for the cases with an empty
        // patch. Listeners cannot take a signal as proof that the value changed.
        EXPECT_EQ(signalled, std::vector<std::string>{c.key}) << "case " << c.key << " = " << c.value;
        // A known key with an unusable value is not worth a warning; warnings are for unknown
        // keys.
        EXPECT_TRUE(log.warnings.empty()) << "case " << c.key;
    }
}

TEST(GameSettingsTest, UnknownKeysChangeNothingAndAreLogged) {
    // Near misses of real keys: the volume prefix with a bus that does not exist or with no bus
    // name, the name of a section, and a real key in the wrong case. Matching must be exact.
    for (const char* key : {"volume_bass", "volume_", "volumes", "Muted", "colour", ""}) {
        RecordingLog log;
        GameSettings settings(false, &log);
        int signals = 0;
        settings.changed.connect([&](const std::string&) { ++signals; });
        settings.set_value(key, 0.5);
        EXPECT_EQ(settings.to_dict(), defaults_with(json::object())) << "case " << key;
        EXPECT_EQ(signals, 0) << "case " << key;
        // One warning, ending in the key exactly as it was passed. A change to the wording in
        // GameSettings has to be repeated here.
        EXPECT_EQ(log.warnings, std::vector<std::string>{std::string("Neznámé nastavení: ") + key})
            << "case " << key;
    }
}

// Gives each test its own folder, with settings.json as the main file. Files beside it are reached
// by suffix, such as .bak for the backup and .v2 for a kept copy of format 2.
class GameSettingsFileTest : public ::testing::Test {
protected:
    fs::path file(const std::string& suffix = "") const {
        return SaveFile::with_suffix(_folder / "settings.json", suffix);
    }
    // Returns void because ASSERT_EQ needs that. A failed write ends only this helper, and the
    // test that called it runs on.
    void put_settings(const json& body, int format = 1, const std::string& suffix = "") const {
        ASSERT_EQ(SaveFile::write(file(suffix), body, format), SaveFile::Error::OK);
    }

    test::TempFolder _folder;
};

TEST_F(GameSettingsFileTest, LoadsTheFileOrItsBackupOrImportsTheLegacyFile) {
    struct Case {
        const char* name;
        // Runs inside the loop, after the folder is emptied, and not while the table is being
        // built; otherwise the files of the different cases would mix.
        std::function<void()> setup;
        Status status;
        json expected_patch;
    };
    // The false for muted contradicts the legacy file's true, so an import that wrongly ran would
    // show. The 1.08 must come back as 1.15, which proves that loaded values are snapped too.
    const json stored = {{"audio", {{"muted", false}}}, {"display", {{"ui_scale", 1.08}}}};
    const std::string muted_cfg = "[audio]\nmuted = true\n";
    // The order of preference is main file, then backup, then the legacy settings.cfg, and the
    // last counts only when the status is MISSING. A damaged main file without a backup gives
    // CORRUPT and plain defaults even with a legacy file beside it. From the legacy file muted is
    // taken only within [audio]; True with a capital and a trailing comment after a semicolon are
    // accepted.
    const Case cases[] = {
        {"good file", [&] { put_settings(stored); }, Status::OK, {{"display", {{"ui_scale", 1.15}}}}},
        {"good file beats the legacy file",
         [&] {
             put_settings(stored);
             put(_folder / "settings.cfg", muted_cfg);
         },
         Status::OK,
         {{"display", {{"ui_scale", 1.15}}}}},
        {"damaged file, good backup",
         [&] {
             put_settings(stored, 1, ".bak");
             put(file(), "damaged");
         },
         Status::BACKUP,
         {{"display", {{"ui_scale", 1.15}}}}},
        {"missing file, legacy muted",
         [&] { put(_folder / "settings.cfg", muted_cfg); },
         Status::MISSING,
         {{"audio", {{"muted", true}}}}},
        {"missing file, legacy muted with a comment",
         [&] { put(_folder / "settings.cfg", "; old\n[video]\nx=1\n[audio]\nmuted=True ; yes\n"); },
         Status::MISSING,
         {{"audio", {{"muted", true}}}}},
        {"missing file, legacy not muted", [&] { put(_folder / "settings.cfg", "[audio]\nmuted=false\n"); },
         Status::MISSING, json::object()},
        {"missing file, legacy key in another section",
         [&] { put(_folder / "settings.cfg", "[video]\nmuted=true\n"); }, Status::MISSING, json::object()},
        {"nothing at all", [] {}, Status::MISSING, json::object()},
        {"damaged file ignores the legacy file",
         [&] {
             put(file(), "damaged");
             put(_folder / "settings.cfg", muted_cfg);
         },
         Status::CORRUPT, json::object()},
    };
    for (const Case& c : cases) {
        // The cases share one folder, so a settings.cfg or .bak left by the case before would
        // change what load_from finds.
        for (const auto& entry : fs::directory_iterator(_folder.path())) fs::remove_all(entry.path());
        c.setup();
        std::unique_ptr<GameSettings> settings = GameSettings::load_from(file());
        EXPECT_EQ(settings->load_status(), c.status) << "case " << c.name;
        EXPECT_EQ(settings->to_dict(), defaults_with(c.expected_patch)) << "case " << c.name;
        // The path is kept whatever the status, so a later save has a place to write even when
        // there was no file to load.
        EXPECT_EQ(settings->path(), file()) << "case " << c.name;
    }
}

// A file that is no regular file or is far too large counts as damaged, without waiting for it.
TEST_F(GameSettingsFileTest, SettingsFilesThatAreNoFilesOrFarTooLargeAreNotRead) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        Status status;
    };
    const fs::path legacy = _folder / "settings.cfg";
    const std::string muted_cfg = "[audio]\nmuted = true\n";
    // Opening a pipe for reading waits for a writer, and /dev/zero has no end, so a plain read
    // would hang on either. The oversized files carry a valid muted = true, in settings.cfg right
    // at the start, so reading just a part would show as a muted result. Trouble with settings.cfg
    // leaves the status at MISSING, since that status speaks of settings.json.
    const Case cases[] = {
        {"settings.json is a named pipe", [&] { ::mkfifo(file().c_str(), 0600); }, Status::CORRUPT},
        {"settings.json past the limit",
         [&] {
             put_settings(
                 {{"audio", {{"muted", true}}}, {"pad", std::string(GameSettings::LARGEST_FILE, 'x')}});
         },
         Status::CORRUPT},
        {"settings.cfg links to an endless device", [&] { fs::create_symlink("/dev/zero", legacy); },
         Status::MISSING},
        {"settings.cfg is a named pipe", [&] { ::mkfifo(legacy.c_str(), 0600); }, Status::MISSING},
        {"settings.cfg past the limit",
         [&] { put(legacy, muted_cfg + std::string(GameSettings::LARGEST_FILE, ';')); }, Status::MISSING},
    };
    for (const Case& c : cases) {
        // For the symlink case remove_all deletes the link itself and does not follow it to the
        // device.
        for (const auto& entry : fs::directory_iterator(_folder.path())) fs::remove_all(entry.path());
        c.setup();
        // Loading happens inside the timed function, so a load that waits on the pipe or the
        // device misses the five seconds and fails its case.
        EXPECT_TRUE(test::finishes_within(std::chrono::seconds(5),
                                          [&] {
                                              const std::unique_ptr<GameSettings> settings =
                                                  GameSettings::load_from(file());
                                              return settings->load_status() == c.status &&
                                                     settings->to_dict() == defaults_with(json::object());
                                          }))
            << "case " << c.name;
    }
}

TEST_F(GameSettingsFileTest, LoadingWithTouchDefaultsAndNoFile) {
    // With no file to read, the touch flag alone decides the values.
    std::unique_ptr<GameSettings> settings = GameSettings::load_from(file(), true);
    EXPECT_EQ(settings->quality(), GameSettings::Quality::MEDIUM);
    EXPECT_EQ(settings->tap_reach(), 60.0);
}

TEST(GameSettingsTest, FromDictSendsNoSignal) {
    GameSettings settings;
    int signals = 0;
    settings.changed.connect([&](const std::string&) { ++signals; });
    // Muted really changes here, so the missing signal is not just the result of an unchanged
    // value.
    settings.from_dict({{"audio", {{"muted", true}}}});
    EXPECT_EQ(signals, 0);
}

// A file of a higher format is still read for the keys that are known, and a copy named after its
// format number is kept, so a later save in format 1 does not lose sections such as "future".
TEST_F(GameSettingsFileTest, ANewerFormatIsReadAndKeptAsACopyOfTheFileRead) {
    const json body = {{"audio", {{"muted", true}}}, {"future", {{"x", 1}}}};
    put_settings(body, 2);
    // Taken before the load, so the kept copy is compared with the bytes as they were when
    // load_from found them.
    const std::string newer_main = contents(file());
    EXPECT_TRUE(GameSettings::load_from(file())->muted());
    EXPECT_EQ(contents(file(".v2")), newer_main);

    // With a damaged main file the newer data sits in the backup; that is what gets kept.
    put_settings(body, 3, ".bak");
    const std::string newer_backup = contents(file(".bak"));
    put(file(), "damaged");
    std::unique_ptr<GameSettings> settings = GameSettings::load_from(file());
    EXPECT_EQ(settings->load_status(), Status::BACKUP);
    EXPECT_TRUE(settings->muted());
    EXPECT_EQ(contents(file(".v3")), newer_backup);
}

TEST_F(GameSettingsFileTest, SaveWritesFormatOneAndReadsBackTheSame) {
    // Loading from a folder without a file is what gives the object its path; save needs it below.
    std::unique_ptr<GameSettings> settings = GameSettings::load_from(file());
    settings->set_value("volume_ambient", 0.3);
    settings->set_value("quality", 0);
    settings->set_value("unlock_all", true);
    ASSERT_EQ(settings->save(), SaveFile::Error::OK);

    // Read through SaveFile first, to check the format number and the raw data without the
    // snapping that GameSettings would apply. The reload after it checks the full round trip.
    SaveFile::ReadResult read = SaveFile::read(file());
    EXPECT_EQ(read.status, Status::OK);
    EXPECT_EQ(read.format, 1);
    EXPECT_EQ(read.data, settings->to_dict());
    EXPECT_EQ(GameSettings::load_from(file())->to_dict(), settings->to_dict());
}

TEST_F(GameSettingsFileTest, AnObjectWithoutAPathSavesNothing) {
    GameSettings settings;
    // Having no path is a normal state and not an error, so save answers OK.
    EXPECT_EQ(settings.save(), SaveFile::Error::OK);
    EXPECT_TRUE(fs::is_empty(_folder.path()));
}

TEST(GameSettingsAudioTest, SetsEachBusGainAndMute) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, json>> values;
        std::map<std::string, double> gains;
        std::map<std::string, bool> mutes;
    };
    // Full volume is 0 dB, as 20 * log10(1.0) is 0.
    const std::map<std::string, double> loud = {
        {"Master", 0.0}, {"SFX", 0.0}, {"UI", 0.0}, {"Ambient", 0.0}, {"Music", 0.0}};
    const std::map<std::string, bool> none = {
        {"Master", false}, {"SFX", false}, {"UI", false}, {"Ambient", false}, {"Music", false}};
    // Takes the map by value and returns the changed copy, so loud and none stay as they are for
    // the other cases. The auto parameters let it serve both the gains and the mutes.
    auto with = [](auto map, const std::string& bus, auto value) {
        map[bus] = value;
        return map;
    };
    // Gain is 20 * log10(volume) with a floor of -80 dB: 0.5 gives about -6.02, and 0.00001 would
    // give -100 and is raised to -80. Zero has no finite logarithm, so it gets the floor and its
    // bus is muted as well. The master bus is muted by either the muted setting or a zero volume,
    // and muting leaves its gain at 0 dB.
    const Case cases[] = {
        {"defaults", {}, loud, none},
        {"muted mutes the master bus only", {{"muted", true}}, loud, with(none, "Master", true)},
        {"half volume", {{"volume_sfx", 0.5}}, with(loud, "SFX", 20.0 * std::log10(0.5)), none},
        {"silent master mutes it even unmuted",
         {{"volume_master", 0.0}},
         with(loud, "Master", -80.0),
         with(none, "Master", true)},
        {"a tiny volume is floored but plays", {{"volume_music", 0.00001}}, with(loud, "Music", -80.0), none},
        {"silent ui", {{"volume_ui", 0.0}}, with(loud, "UI", -80.0), with(none, "UI", true)},
    };
    for (const Case& c : cases) {
        GameSettings settings;
        for (const auto& [key, value] : c.values) settings.set_value(key, value);
        FakeBuses buses;
        settings.apply_audio(buses);
        EXPECT_TRUE(buses.ensured_first) << "case " << c.name;
        // Checked before the loop because operator[] there inserts 0.0 for a bus that was not set,
        // which would pass for full volume.
        ASSERT_EQ(buses.gains.size(), c.gains.size()) << "case " << c.name;
        for (const auto& [bus, gain] : c.gains)
            EXPECT_NEAR(buses.gains[bus], gain, 1e-9) << "case " << c.name << " bus " << bus;
        EXPECT_EQ(buses.mutes, c.mutes) << "case " << c.name;
    }
}

TEST(GameSettingsWindowTest, SwitchesOnlyWhenTheModeDiffers) {
    struct Case {
        const char* name;
        bool touch;
        bool display;
        Mode current;
        bool fullscreen;
        // The requests expected in order; an empty list means that set_mode must not be called.
        std::vector<Mode> switches;
    };
    // Both full-screen modes satisfy the setting, so exclusive is not swapped for the ordinary
    // one. Turning the setting off acts only on a window that is full-screen, which is why a
    // maximized one is left alone. A touch device or a missing display blocks the switch even
    // though the setting asks for it.
    const Case cases[] = {
        {"windowed to full-screen", false, true, Mode::WINDOWED, true, {Mode::FULLSCREEN}},
        {"maximized to full-screen", false, true, Mode::MAXIMIZED, true, {Mode::FULLSCREEN}},
        {"already full-screen", false, true, Mode::FULLSCREEN, true, {}},
        {"exclusive counts as full-screen", false, true, Mode::EXCLUSIVE_FULLSCREEN, true, {}},
        {"exclusive back to a window", false, true, Mode::EXCLUSIVE_FULLSCREEN, false, {Mode::WINDOWED}},
        {"maximized stays", false, true, Mode::MAXIMIZED, false, {}},
        {"touch device", true, true, Mode::WINDOWED, true, {}},
        {"no display", false, false, Mode::WINDOWED, true, {}},
    };
    for (const Case& c : cases) {
        GameSettings settings(c.touch);
        // Setting the value does not touch the window; the switch is requested only by
        // apply_window.
        settings.set_value("fullscreen", c.fullscreen);
        FakeWindow window(c.display, c.current);
        settings.apply_window(window);
        EXPECT_EQ(window.switches, c.switches) << "case " << c.name;
    }
}

}  // namespace
}  // namespace foldwick
