/*
 * Turns a JSON list of timed steps into a flat list of ScriptStep values, or into a Czech error
 * text that says which step is wrong and why. Loading checks the file's bytes and syntax and then
 * hands the JSON value to parsing, which reads one step at a time and stops at the first bad one,
 * so a script is accepted whole or not at all. Within a step, the timing is read first, then the
 * action through the shared name table, then the button and finger. The value readers report a
 * fault code, which the step reader turns into text. Pinches are replaced by finger steps while
 * the list is built.
 */
#include "main/input_script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "level_tools/whole_file.h"
#include "main/game_options.h"
#include "platform/core/key_names.h"

namespace foldwick {

namespace {

using json = nlohmann::json;
using Kind = ScriptStep::Kind;

// Serves both as the list of action keys a step may hold and as the map to their kinds. A name
// added here also needs its case in `read_action`, or its steps are refused as invalid.
constexpr std::array<std::pair<std::string_view, Kind>, 16> ACTIONS = {{
    {"key", Kind::KEY},
    {"key_down", Kind::KEY_DOWN},
    {"key_up", Kind::KEY_UP},
    {"click", Kind::CLICK},
    {"click_mimble", Kind::CLICK_MIMBLE},
    {"drag", Kind::DRAG},
    {"wheel", Kind::WHEEL},
    {"screenshot", Kind::SCREENSHOT},
    {"quit", Kind::QUIT},
    {"resize", Kind::RESIZE},
    {"touch_down", Kind::TOUCH_DOWN},
    {"touch_move", Kind::TOUCH_MOVE},
    {"touch_up", Kind::TOUCH_UP},
    {"tap_mimble", Kind::TAP_MIMBLE},
    {"pinch", Kind::PINCH},
    {"press", Kind::PRESS},
}};

constexpr std::array<std::pair<std::string_view, InputEvent::Button>, 3> BUTTONS = {{
    {"left", InputEvent::Button::LEFT},
    {"right", InputEvent::Button::RIGHT},
    {"middle", InputEvent::Button::MIDDLE},
}};

// Whole and real numbers are both accepted, but there must be exactly two of them; a null from a
// missing key fails the array test.
std::optional<Vec2> point_of(const json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        return std::nullopt;
    }
    return Vec2{value[0].get<float>(), value[1].get<float>()};
}

// Goes by how the number is stored, not by its value: 3 passes, while 3.0 is stored as a real and
// does not.
bool is_whole(const json& value) { return value.is_number_integer(); }

// What is wrong with a step's value, if anything.
enum class Fault { NONE, INVALID, TOO_LARGE };

// A whole number of 32 bits; a larger one is a fault of its own rather than cut to 32 bits. Digits
// past the 64-bit range arrive as a real.
std::pair<int, Fault> whole_32_bits(const json& value) {
    constexpr long long LOWEST = std::numeric_limits<int>::min();
    constexpr long long HIGHEST = std::numeric_limits<int>::max();
    // Unsigned comes first because `is_number_integer` is also true for unsigned values, and
    // reading one of 2^63 or more as a long long would turn it negative.
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(HIGHEST)
                   ? std::pair{0, Fault::TOO_LARGE}
                   : std::pair{static_cast<int>(number), Fault::NONE};
    }
    if (value.is_number_integer()) {
        const long long number = value.get<long long>();
        return number < LOWEST || number > HIGHEST ? std::pair{0, Fault::TOO_LARGE}
                                                   : std::pair{static_cast<int>(number), Fault::NONE};
    }
    // Only reals beyond the int range with no fraction count as too large: 1e20 does, while 1.5
    // and 3.0 are simply invalid.
    const bool is_huge_whole = value.is_number_float() && std::abs(value.get<double>()) > HIGHEST &&
                               std::trunc(value.get<double>()) == value.get<double>();
    return {0, is_huge_whole ? Fault::TOO_LARGE : Fault::INVALID};
}

Fault fault_unless(bool valid) { return valid ? Fault::NONE : Fault::INVALID; }

// A window size as [width, height] within the bounds of the command line's --window.
std::optional<PixelSize> window_size_of(const json& value) {
    if (!value.is_array() || value.size() != 2 || !is_whole(value[0]) || !is_whole(value[1])) {
        return std::nullopt;
    }
    // Held just past the bounds, so that a side too large for an int still fails them.
    const auto side = [](const json& number) {
        // The value is narrowed to int only after clamping. A side of 5000000000 becomes the
        // largest side plus one, which the check below refuses, instead of wrapping to some size
        // that might pass.
        return static_cast<int>(std::clamp<long long>(number.get<long long>(),
                                                      GameOptions::SMALLEST_WINDOW_SIDE - 1,
                                                      GameOptions::LARGEST_WINDOW_SIDE + 1));
    };
    const PixelSize size{side(value[0]), side(value[1])};
    if (!GameOptions::is_window_size(size)) return std::nullopt;
    return size;
}

// A pinch's centre, distances and frames.
Fault read_pinch(ScriptStep& step, const json& value) {
    if (!value.is_object()) return Fault::INVALID;
    // Missing keys become null and fail the type checks below, so the centre and both distances
    // are required. Only "frames" may be left out, and then it is 1.
    const std::optional<Vec2> centre = point_of(value.value("center", json()));
    const json from = value.value("from", json());
    const json to = value.value("to", json());
    const json frames = value.value("frames", json(1));
    if (!centre || !from.is_number() || !to.is_number() || !is_whole(frames)) return Fault::INVALID;
    step.from = *centre;
    step.pinch_from = from.get<float>();
    step.pinch_to = to.get<float>();
    const long long count = frames.get<long long>();
    // The distances are tested after narrowing to float, so one too small for a float becomes zero
    // and is refused too.
    if (step.pinch_from <= 0.0f || step.pinch_to <= 0.0f || count < 1) return Fault::INVALID;
    // A pinch that is too long is shortened, not refused: 1000 frames become 600. This also bounds
    // how many steps one pinch expands into.
    step.pinch_frames = static_cast<int>(std::min<long long>(count, InputScript::MOST_PINCH_FRAMES));
    return Fault::NONE;
}

// A finger step `offset` frames, or ticks when the pinch waits for a tick, after `pinch`.
ScriptStep finger_step(const ScriptStep& pinch, int offset, Kind kind, int finger, Vec2 at) {
    ScriptStep step;
    step.frame = pinch.frame + offset;
    // A pinch timed by a tick must pass that on, since a step whose tick stays NO_TICK is timed by
    // its frame. Neither sum can overflow: the moment is at most LAST_FRAME and the offset at most
    // MOST_PINCH_FRAMES.
    if (pinch.waits_for_tick()) step.tick = pinch.tick + offset;
    step.kind = kind;
    step.finger = finger;
    step.from = at;
    return step;
}

// The finger steps a pinch stands for, appended to `steps`.
void expand_pinch(const ScriptStep& pinch, std::vector<ScriptStep>& steps) {
    // Finger 0 lies to the left of the centre and finger 1 to the right, each half the distance
    // away. With the centre at (100, 50) and a distance of 40 they are at (80, 50) and (120, 50).
    const auto place = [&pinch](int finger, float distance) {
        return pinch.from + Vec2{(finger == 0 ? -0.5f : 0.5f) * distance, 0.0f};
    };
    for (const int finger : {0, 1})
        steps.push_back(finger_step(pinch, 0, Kind::TOUCH_DOWN, finger, place(finger, pinch.pinch_from)));
    // Starts at 1 because offset 0 already holds the two touches down, and ends at t = 1, exactly
    // on the final distance. From 100 to 200 over 4 frames the distances are 125, 150, 175 and
    // 200.
    for (int index = 1; index <= pinch.pinch_frames; ++index) {
        const float t = static_cast<float>(index) / static_cast<float>(pinch.pinch_frames);
        const float distance = pinch.pinch_from + (pinch.pinch_to - pinch.pinch_from) * t;
        for (const int finger : {0, 1})
            steps.push_back(finger_step(pinch, index, Kind::TOUCH_MOVE, finger, place(finger, distance)));
    }
    // The lifts share the frame of the last move, so they must be appended after it for the
    // fingers to reach their final places first.
    for (const int finger : {1, 0})
        steps.push_back(
            finger_step(pinch, pinch.pinch_frames, Kind::TOUCH_UP, finger, place(finger, pinch.pinch_to)));
}

// Fills the step's action from `value`; a fault when the value does not suit the action.
Fault read_action(ScriptStep& step, const json& value) {
    // A faulty value may leave the step partly filled or holding fallbacks; `read_step` drops the
    // step on any fault, so these never reach a script.
    switch (step.kind) {
        case Kind::KEY:
        case Kind::KEY_DOWN:
        case Kind::KEY_UP: {
            const std::optional<Key> key =
                value.is_string() ? KeyNames::key(value.get<std::string>()) : std::nullopt;
            step.key = key.value_or(Key::UNKNOWN);
            return fault_unless(key.has_value());
        }
        case Kind::TOUCH_DOWN:
        case Kind::TOUCH_MOVE:
        case Kind::TOUCH_UP:
        case Kind::CLICK: {
            const std::optional<Vec2> point = point_of(value);
            step.from = point.value_or(Vec2{});
            return fault_unless(point.has_value());
        }
        case Kind::DRAG: {
            if (!value.is_array() || value.size() != 2) return Fault::INVALID;
            const std::optional<Vec2> from = point_of(value[0]);
            const std::optional<Vec2> to = point_of(value[1]);
            step.from = from.value_or(Vec2{});
            step.to = to.value_or(Vec2{});
            return fault_unless(from && to);
        }
        case Kind::PINCH:
            return read_pinch(step, value);
        case Kind::TAP_MIMBLE:
        case Kind::CLICK_MIMBLE: {
            const auto [mimble, fault] = whole_32_bits(value);
            step.mimble = fault == Fault::NONE ? mimble : -1;
            return fault;
        }
        case Kind::WHEEL: {
            const auto [steps, fault] = whole_32_bits(value);
            // Clamped in both directions: 250 turns 100 steps and -250 turns -100. A faulty value
            // arrives here as 0.
            step.wheel = std::clamp(steps, -InputScript::MOST_WHEEL_STEPS, InputScript::MOST_WHEEL_STEPS);
            return fault;
        }
        case Kind::SCREENSHOT:
            step.screenshot = value.is_string() ? value.get<std::string>() : std::string();
            return fault_unless(!step.screenshot.empty());
        case Kind::QUIT:
            // Only the boolean true is accepted; false, 1 and "true" are refused.
            return fault_unless(value == true);
        case Kind::RESIZE: {
            const std::optional<PixelSize> size = window_size_of(value);
            step.size = size.value_or(PixelSize{});
            return fault_unless(size.has_value());
        }
        case Kind::PRESS:
            step.caption = value.is_string() ? value.get<std::string>() : std::string();
            return fault_unless(!step.caption.empty());
    }
    return Fault::INVALID;
}

// Lets `read_step` refuse a misspelt key instead of silently ignoring it.
bool is_step_key(std::string_view key) {
    return key == "frame" || key == "tick" || key == "button" || key == "finger" ||
           std::any_of(ACTIONS.begin(), ACTIONS.end(),
                       [key](const auto& action) { return action.first == key; });
}

// A step's frame or tick: a whole number from 0 to LAST_FRAME, or an error text for it.
std::pair<int, std::string> moment_of(const json& step, const std::string& name) {
    const json moment = step.value(name, json());
    const auto [number, fault] = whole_32_bits(moment);
    // The INVALID test must come first: `moment` may be null or a string, on which `get<double>`
    // throws. The sign is tested before the size, so -5000000000 is reported as negative and not
    // as past the last frame.
    if (fault == Fault::INVALID || moment.get<double>() < 0) {
        return {0, "chybí \"" + name + "\" jako nezáporné celé číslo"};
    }
    if (fault == Fault::TOO_LARGE || number > InputScript::LAST_FRAME) {
        const std::string last = name == "tick" ? " je za posledním tikem " : " je za posledním snímkem ";
        return {0, "\"" + name + "\"" + last + std::to_string(InputScript::LAST_FRAME)};
    }
    return {number, ""};
}

// Times the step by its frame or its tick, or says why it cannot be.
std::string read_timing(ScriptStep& step, const json& value) {
    // With neither key present the step is read as timed by a frame, and the error names the
    // missing "frame".
    if (value.contains("frame") && value.contains("tick")) return "krok má \"frame\" i \"tick\"";
    const bool by_tick = value.contains("tick");
    const auto [moment, error] = moment_of(value, by_tick ? "tick" : "frame");
    (by_tick ? step.tick : step.frame) = moment;
    return error;
}

std::optional<InputEvent::Button> button_of(const json& step) {
    // The button is optional and defaults to the left one; a value that matches no name in the
    // table gives no button, which the caller reports.
    if (!step.contains("button")) return InputEvent::Button::LEFT;
    for (const auto& [name, button] : BUTTONS) {
        if (step["button"] == name) return button;
    }
    return std::nullopt;
}

// The step, or an error text for it.
std::pair<std::optional<ScriptStep>, std::string> read_step(const json& value) {
    if (!value.is_object()) return {std::nullopt, "krok není objekt"};
    for (const auto& [key, member] : value.items()) {
        if (!is_step_key(key)) return {std::nullopt, "neznámý klíč \"" + key + "\""};
    }
    ScriptStep step;
    if (const std::string error = read_timing(step, value); !error.empty()) return {std::nullopt, error};
    // The loop goes through the whole table even after a match, so that a second action is counted
    // and refused below. Actions are read in table order, not in the order written, and a bad
    // value is reported before a wrong count.
    int actions = 0;
    for (const auto& [name, kind] : ACTIONS) {
        if (!value.contains(name)) continue;
        ++actions;
        step.kind = kind;
        const Fault fault = read_action(step, value[name]);
        if (fault == Fault::TOO_LARGE)
            return {std::nullopt, "hodnota \"" + std::string(name) + "\" se nevejde do 32 bitů"};
        if (fault != Fault::NONE) return {std::nullopt, "neplatná hodnota \"" + std::string(name) + "\""};
    }
    // A step without an action must stop here, because its kind would still be the default QUIT
    // and it would end the run.
    if (actions != 1) return {std::nullopt, "krok musí mít právě jednu akci"};
    const std::optional<InputEvent::Button> button = button_of(value);
    if (!button) return {std::nullopt, "neznámé tlačítko \"button\""};
    step.button = *button;
    // Without the key the finger stays 0. It is checked for every action, even those that do not
    // use a finger.
    if (value.contains("finger")) {
        const auto [finger, fault] = whole_32_bits(value["finger"]);
        if (fault != Fault::NONE || finger < 0) return {std::nullopt, "neplatný prst \"finger\""};
        step.finger = finger;
    }
    return {step, ""};
}

// Why the script file could not be read.
std::string unreadable(WholeFile::Failure failure) {
    switch (failure) {
        case WholeFile::Failure::NOT_REGULAR:
            return "není obyčejný soubor";
        case WholeFile::Failure::TOO_LARGE:
            // The shift turns bytes into whole MiB: 4 << 20 bytes reads as 4.
            return "soubor je větší než " + std::to_string(InputScript::LARGEST_FILE >> 20) + " MiB";
        default:
            return "soubor nelze přečíst";
    }
}

}  // namespace

InputScript::Loaded InputScript::load(const std::filesystem::path& path) {
    const WholeFile::Contents text = WholeFile::load(path, LARGEST_FILE);
    if (!text.bytes) return {std::nullopt, path.string() + ": " + unreadable(text.failure)};
    // The parser takes a zero byte for the end of the text and would skip whatever follows it.
    const std::size_t zero = text.bytes->find('\0');
    if (zero != std::string::npos) {
        return {std::nullopt, path.string() + ": nulový bajt na pozici " + std::to_string(zero)};
    }
    // With exceptions turned off, a syntax error gives a discarded value, which the next line
    // tests for.
    const json steps = json::parse(*text.bytes, nullptr, false);
    if (steps.is_discarded()) return {std::nullopt, path.string() + ": neplatný JSON"};
    Loaded loaded = parse(steps);
    // `parse` knows no file, so the path is put in front of its error here.
    if (!loaded.script) loaded.error = path.string() + ": " + loaded.error;
    return loaded;
}

InputScript::Loaded InputScript::parse(const json& steps) {
    if (!steps.is_array()) return {std::nullopt, "skript musí být seznam kroků"};
    InputScript script;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        auto [step, error] = read_step(steps[index]);
        // Steps are numbered from 0 in the message, by their place in the JSON list and not in the
        // expanded one.
        if (!step) return {std::nullopt, "krok " + std::to_string(index) + ": " + error};
        // No PINCH step is ever stored, so whoever plays the script sees only its touches. A pinch
        // of k frames adds 2k + 4 steps: 10 frames give 24.
        if (step->kind == Kind::PINCH)
            expand_pinch(*step, script._steps);
        else
            script._steps.push_back(*step);
    }
    return {std::move(script), ""};
}

int InputScript::last_frame() const {
    // An empty script, or one timed only by ticks, gives 0. Expanded pinches count up to their
    // lift, so a pinch at frame 30 over 10 frames gives 40, and the result can pass LAST_FRAME by
    // up to MOST_PINCH_FRAMES.
    int last = 0;
    for (const ScriptStep& step : _steps) {
        if (!step.waits_for_tick()) last = std::max(last, step.frame);
    }
    return last;
}

bool InputScript::takes_screenshots() const {
    return std::any_of(_steps.begin(), _steps.end(),
                       [](const ScriptStep& step) { return step.kind == Kind::SCREENSHOT; });
}

}  // namespace foldwick
