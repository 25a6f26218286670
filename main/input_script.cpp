#include "main/input_script.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "platform/window/key_names.h"

namespace foldwick {

namespace {

using json = nlohmann::json;
using Kind = ScriptStep::Kind;

constexpr std::array<std::pair<std::string_view, Kind>, 10> ACTIONS = {{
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
}};

constexpr std::array<std::pair<std::string_view, InputEvent::Button>, 3> BUTTONS = {{
    {"left", InputEvent::Button::LEFT},
    {"right", InputEvent::Button::RIGHT},
    {"middle", InputEvent::Button::MIDDLE},
}};

std::optional<Vec2> point_of(const json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        return std::nullopt;
    }
    return Vec2{value[0].get<float>(), value[1].get<float>()};
}

bool is_whole(const json& value) { return value.is_number_integer(); }

// Fills the step's action from `value`; false when the value does not suit the action.
bool read_action(ScriptStep& step, const json& value) {
    switch (step.kind) {
        case Kind::KEY:
        case Kind::KEY_DOWN:
        case Kind::KEY_UP: {
            const std::optional<Key> key =
                value.is_string() ? KeyNames::key(value.get<std::string>()) : std::nullopt;
            step.key = key.value_or(Key::UNKNOWN);
            return key.has_value();
        }
        case Kind::CLICK: {
            const std::optional<Vec2> point = point_of(value);
            step.from = point.value_or(Vec2{});
            return point.has_value();
        }
        case Kind::DRAG: {
            if (!value.is_array() || value.size() != 2) return false;
            const std::optional<Vec2> from = point_of(value[0]);
            const std::optional<Vec2> to = point_of(value[1]);
            step.from = from.value_or(Vec2{});
            step.to = to.value_or(Vec2{});
            return from && to;
        }
        case Kind::CLICK_MIMBLE:
            step.mimble = is_whole(value) ? value.get<int>() : -1;
            return is_whole(value);
        case Kind::WHEEL:
            step.wheel = is_whole(value) ? value.get<int>() : 0;
            return is_whole(value);
        case Kind::SCREENSHOT:
            step.screenshot = value.is_string() ? value.get<std::string>() : std::string();
            return !step.screenshot.empty();
        case Kind::QUIT:
            return value == true;
        case Kind::RESIZE: {
            const std::optional<Vec2> size = point_of(value);
            step.size = {static_cast<int>(size.value_or(Vec2{}).x),
                         static_cast<int>(size.value_or(Vec2{}).y)};
            return size && step.size.width >= 64 && step.size.height >= 64;
        }
    }
    return false;
}

std::optional<InputEvent::Button> button_of(const json& step) {
    if (!step.contains("button")) return InputEvent::Button::LEFT;
    for (const auto& [name, button] : BUTTONS) {
        if (step["button"] == name) return button;
    }
    return std::nullopt;
}

// The step, or an error text for it.
std::pair<std::optional<ScriptStep>, std::string> read_step(const json& value) {
    if (!value.is_object()) return {std::nullopt, "krok není objekt"};
    if (!value.contains("frame") || !is_whole(value["frame"]) || value["frame"].get<long long>() < 0 ||
        value["frame"].get<long long>() > 100'000'000) {
        return {std::nullopt, "chybí \"frame\" jako nezáporné celé číslo"};
    }
    ScriptStep step;
    step.frame = value["frame"].get<int>();
    int actions = 0;
    for (const auto& [name, kind] : ACTIONS) {
        if (!value.contains(name)) continue;
        ++actions;
        step.kind = kind;
        if (!read_action(step, value[name]))
            return {std::nullopt, "neplatná hodnota \"" + std::string(name) + "\""};
    }
    if (actions != 1) return {std::nullopt, "krok musí mít právě jednu akci"};
    const std::optional<InputEvent::Button> button = button_of(value);
    if (!button) return {std::nullopt, "neznámé tlačítko \"button\""};
    step.button = *button;
    return {step, ""};
}

}  // namespace

InputScript::Loaded InputScript::load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {std::nullopt, path.string() + ": soubor nelze přečíst"};
    std::stringstream text;
    text << file.rdbuf();
    const json steps = json::parse(text.str(), nullptr, false);
    if (steps.is_discarded()) return {std::nullopt, path.string() + ": neplatný JSON"};
    Loaded loaded = parse(steps);
    if (!loaded.script) loaded.error = path.string() + ": " + loaded.error;
    return loaded;
}

InputScript::Loaded InputScript::parse(const json& steps) {
    if (!steps.is_array()) return {std::nullopt, "skript musí být seznam kroků"};
    InputScript script;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        auto [step, error] = read_step(steps[index]);
        if (!step) return {std::nullopt, "krok " + std::to_string(index) + ": " + error};
        script._steps.push_back(*step);
    }
    std::stable_sort(script._steps.begin(), script._steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.frame < b.frame; });
    return {std::move(script), ""};
}

bool InputScript::takes_screenshots() const {
    return std::any_of(_steps.begin(), _steps.end(),
                       [](const ScriptStep& step) { return step.kind == Kind::SCREENSHOT; });
}

}  // namespace foldwick
