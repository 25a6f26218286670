// Feeds arbitrary bytes to the script reader as a script file. A script it accepts
// plays, headless, on a mission in the plain mission scene, its steps delivered by the
// game's own script player, for a bounded number of frames. Bytes it refuses are read as
// compact steps instead, four bytes a step, so that most inputs play a mission. Any
// crash, hang, escaping exception or sanitizer report is a finding.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "main/game_scene.h"
#include "main/input_script.h"
#include "main/script_player.h"
#include "sim/level_sim.h"
#include "support/recording_log.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

using Kind = ScriptStep::Kind;

// Frames played and steps delivered per input at most: later steps are never reached. A
// restart paints the level's terrain anew, so the steps are bounded as well as the frames.
constexpr int MOST_FRAMES = 300;
constexpr std::size_t MOST_STEPS = 64;
// Two and a half ticks per frame at normal speed: the first mimbles are out within the frames.
constexpr double FRAME_SECONDS = 2.5 * Game::TICK_SECONDS;
// Small levels, as painting the terrain's picture is most of what a mission's start costs:
// between them every kind of terrain, a trap, two hatches and exits, mimbles that never leave.
constexpr std::array<const char*, 2> LEVELS = {
    "tests/fixtures/levels/pen.json",
    "tests/fixtures/levels/showcase.json",
};

// The keys a mission answers, and two it does not.
constexpr std::array<const char*, 22> KEYS = {
    "Space",  "KeyP",   "KeyF",   "Period",    "Backspace", "KeyR",   "KeyT",   "KeyN",
    "Minus",  "Equal",  "Escape", "NumpadAdd", "Digit1",    "Digit2", "Digit3", "Digit4",
    "Digit5", "Digit6", "Digit7", "Digit8",    "Digit9",    "KeyQ",
};
constexpr std::array<const char*, 3> BUTTONS = {"left", "right", "middle"};

// Steps made of the bytes, four a step: frames until the step, what it does, and two
// numbers for its arguments. They go through the reader like any other script.
nlohmann::json compact_steps(std::string_view bytes) {
    nlohmann::json steps = nlohmann::json::array();
    int frame = 0;
    for (std::size_t at = 0; at + 4 <= bytes.size() && steps.size() < MOST_STEPS; at += 4) {
        const auto byte = [&](std::size_t index) { return static_cast<std::uint8_t>(bytes[at + index]); };
        frame += byte(0) % 16;
        const int what = byte(1);
        const int a = byte(2);
        const int b = byte(3);
        const char* key = KEYS[static_cast<std::size_t>(a) % KEYS.size()];
        nlohmann::json step = {{"frame", frame}};
        switch (what % 8) {
            case 0:
                step["key"] = key;
                break;
            case 1:
                step["key_down"] = key;
                break;
            case 2:
                step["key_up"] = key;
                break;
            case 3:
                step["click"] = {a * 5, b * 3};
                break;
            case 4:
                step["click_mimble"] = a % 6;
                break;
            case 5:
                step["drag"] = {{a * 5, b * 3}, {b * 5, a * 3}};
                break;
            // From one notch to far more than any wheel turns.
            case 6:
                step["wheel"] = static_cast<std::int8_t>(a) * (1 << (b % 24));
                break;
            default:
                step["resize"] = {64 + a * 31, 64 + b * 31};
                break;
        }
        if (what % 8 == 3 || what % 8 == 5) step["button"] = BUTTONS[static_cast<std::size_t>(what / 8) % 3];
        steps.push_back(std::move(step));
    }
    return steps;
}

// The level an input plays, the same every time it runs.
const char* level_for(std::string_view bytes) {
    std::uint32_t sum = 0;
    for (const char byte : bytes) sum = sum * 31 + static_cast<std::uint8_t>(byte);
    return LEVELS[sum % LEVELS.size()];
}

// Delivers a script's steps to a mission scene as input events, as the game's window would.
class ScriptedMission {
public:
    explicit ScriptedMission(const char* level) {
        _scene.set_viewport({1280, 720});
        _scene.game().level_scene = level;
        _scene.game().leave_requested.connect([this](const std::string&) { _stopped = true; });
        _started = _scene.game().start();
    }

    // Plays the script's frames and steps up to the bounds, or until it quits, fails or leaves.
    void play(const InputScript& script) {
        if (!_started) return;
        const std::vector<ScriptStep>& steps = script.steps();
        const std::size_t count = std::min(MOST_STEPS, steps.size());
        const int last_frame = std::min(script.last_frame(), MOST_FRAMES);
        for (int frame = 0; frame <= last_frame && !_stopped; ++frame) {
            for (std::size_t index = 0; index < count && !_stopped; ++index) {
                if (!steps[index].waits_for_tick() && steps[index].frame == frame) deliver(steps[index]);
            }
            _scene.update(FRAME_SECONDS);
        }
    }

private:
    void deliver(const ScriptStep& step) {
        if (step.kind == Kind::QUIT) _stopped = true;
        if (ScriptPlayer::is_input(step) && !_player.play(step)) _stopped = true;
    }

    test::RecordingLog _log;
    GameScene _scene{_log};
    ScriptPlayer _player{
        [this] { return &_scene; }, [this]() -> ui::Root& { return _scene.hud().root(); },
        [this](const InputEvent& event) { _scene.handle_input(event); },
        [this](PixelSize size) {
            _scene.set_viewport({static_cast<float>(size.width), static_cast<float>(size.height)});
        }};
    bool _started = false;
    bool _stopped = false;
};

void check(std::string_view bytes) {
    static const test::TempFolder folder;
    const std::filesystem::path path = folder / "script.json";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    InputScript::Loaded loaded = InputScript::load(path);
    if (!loaded.script) loaded = InputScript::parse(compact_steps(bytes));
    if (!loaded.script) return;
    // One idle mission per level, started once and kept: the art every mission on it uses
    // (the paper theme, the font, its skills' icons) then loads once, not once per input.
    static const auto idle = [] {
        std::vector<std::unique_ptr<ScriptedMission>> missions;
        for (const char* level : LEVELS) missions.push_back(std::make_unique<ScriptedMission>(level));
        return missions;
    }();
    ScriptedMission(level_for(bytes)).play(*loaded.script);
}

}  // namespace
}  // namespace foldwick

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    foldwick::check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
