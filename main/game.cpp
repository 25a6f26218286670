#include "main/game.h"

#include <algorithm>
#include <cstdio>

#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "main/campaign.h"
#include "main/game_settings.h"
#include "main/log.h"
#include "main/progress.h"
#include "platform/ui/root.h"
#include "sim/skill_rules.h"
#include "ui/hud.h"
#include "ui/play_info.h"
#include "view/game_music.h"
#include "view/plain_world.h"

namespace foldwick {

namespace {

std::string formatted_warning(const char* format, int value) {
    char text[160];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::filesystem::path level_file_of(std::string_view scene) {
    const std::filesystem::path path(scene);
    return path.extension() == ".json" ? path : Campaign::level_path(scene);
}

RealPoint real(Vec2 point) { return {point.x, point.y}; }

bool is_press(const InputEvent& event) { return event.pressed && !event.repeat; }

// The keys besides the skill numbers and Escape, by physical position.
struct KeyAction {
    Key key;
    void (*action)(Game&);
};
constexpr std::array<KeyAction, 12> KEY_ACTIONS = {{
    {Key::SPACE, [](Game& game) { game.toggle_pause(); }},
    {Key::KEY_P, [](Game& game) { game.toggle_pause(); }},
    {Key::KEY_F, [](Game& game) { game.toggle_speed(); }},
    {Key::PERIOD, [](Game& game) { game.step(); }},
    {Key::BACKSPACE, [](Game& game) { game.rewind(); }},
    {Key::KEY_R, [](Game& game) { game.restart(); }},
    {Key::KEY_T, [](Game& game) { game.toggle_sound(); }},
    {Key::KEY_N, [](Game& game) { game.request_nuke(); }},
    {Key::MINUS, [](Game& game) { game.change_release_rate(-1); }},
    {Key::NUMPAD_SUBTRACT, [](Game& game) { game.change_release_rate(-1); }},
    {Key::EQUAL, [](Game& game) { game.change_release_rate(+1); }},
    {Key::NUMPAD_ADD, [](Game& game) { game.change_release_rate(+1); }},
}};

}  // namespace

Game::Game(Hud& hud, PlainWorld& world, Log& log) : _hud(hud), _world(world), _log(log), _audio(log) {}

Game::~Game() {
    for (const auto& disconnect : _disconnects) disconnect();
}

template <typename... Args>
void Game::listen(Signal<Args...>& signal, typename Signal<Args...>::Slot slot) {
    const auto connection = signal.connect(std::move(slot));
    _disconnects.push_back([&signal, connection] { signal.disconnect(connection); });
}

bool Game::start() {
    if (settings == nullptr) settings = (_own_settings = std::make_unique<GameSettings>()).get();
    if (progress == nullptr) progress = (_own_progress = std::make_unique<Progress>()).get();
    if (music == nullptr) music = (_own_music = std::make_unique<GameMusic>()).get();
    listen(settings->changed, [this](const std::string&) { apply_settings(); });
    connect_hud();
    _world.camera.top_padding = Hud::TOP_BAR_HEIGHT;
    _world.camera.bottom_padding = Hud::BOTTOM_BAR_HEIGHT;
    apply_settings();
    return load_level();
}

void Game::connect_hud() {
    listen(_hud.skill_selected, [this](int skill) { select_skill(skill); });
    listen(_hud.release_rate_step, [this](int delta) { change_release_rate(delta); });
    listen(_hud.pause_pressed, [this] { toggle_pause(); });
    listen(_hud.speed_pressed, [this] { toggle_speed(); });
    listen(_hud.step_pressed, [this] { step(); });
    listen(_hud.rewind_pressed, [this] { rewind(); });
    listen(_hud.restart_pressed, [this] { restart(); });
    listen(_hud.nuke_requested, [this] { request_nuke(); });
    listen(_hud.sound_pressed, [this] { toggle_sound(); });
    // The pause menu comes later; until then the menu button pauses.
    listen(_hud.menu_pressed, [this] { toggle_pause(); });
    listen(_hud.skill_unavailable, [this](int skill) {
        if (_sim == nullptr || _sim->finished()) return;
        _audio.play_ui("deny");
        show_refusal(SkillRules::Refusal::NO_SKILL, static_cast<Skill>(skill), nullptr);
    });
}

void Game::apply_settings() {
    if (audio_buses != nullptr) settings->apply_audio(*audio_buses);
    if (window_control != nullptr) settings->apply_window(*window_control);
    _hud.set_sound(!settings->muted());
    _hud.show_fps(settings->show_fps());
    _hud.set_ui_scale(static_cast<float>(settings->ui_scale()));
    _world.camera.top_padding = _hud.top_bar_height();
    _world.camera.bottom_padding = _hud.bottom_bar_height();
}

bool Game::load_level() {
    LevelFileResult file = LevelFile::load(level_file_of(level_scene));
    if (!file.level) {
        _log.warning(file.error);
        return false;
    }
    _level = std::move(*file.level);
    _sim = fresh_sim();
    _mission_id = _level.properties.level_id;
    restore_suspended();
    LevelLoader::hide_terrain_shapes(_level);
    if (!_resumed && !_mission_id.empty()) progress->record_start(_mission_id);
    progress->save();
    bind_presentation();
    _paused = _resumed;
    _speed_index = 0;
    _accumulator = 0.0;
    _result_shown = false;
    _result_info = nlohmann::ordered_json();
    const std::vector<int>& shown = _hud.visible_skills();
    select_skill(shown.empty() ? -1 : shown.front(), false);
    _snapshots.clear();
    _snapshots.push_back(_sim->snapshot());
    return true;
}

std::unique_ptr<LevelSim> Game::fresh_sim() const {
    return std::make_unique<LevelSim>(LevelLoader::build_spec(_level), LevelLoader::build_mask(_level));
}

void Game::restore_suspended() {
    _resumed = false;
    const bool wanted = resume_suspended && !_mission_id.empty() && progress->suspended().has_value() &&
                        progress->suspended()->mission == _mission_id;
    resume_suspended = false;
    if (!wanted) return;
    _resumed = progress->restore_suspended(*_sim);
    // A failed replay may have changed the simulation half way.
    if (!_resumed) _sim = fresh_sim();
    _sim->take_events();
}

void Game::bind_presentation() {
    const std::vector<Point>& hatches = _sim->spec().hatches;
    const Point size = _level.properties.size;
    const Vec2 focus =
        hatches.empty() ? Vec2{size.x / 2.0f, size.y / 2.0f}
                        : Vec2{static_cast<float>(hatches.front().x), static_cast<float>(hatches.front().y)};
    _world.load(_level, *_sim, focus);
    _hud.setup(*_sim, display_title(), _level.properties.hints, !_level.properties.solution.empty());
    _audio.setup(*_sim, [this](RealPoint at) {
        return screen_position({static_cast<float>(at.x), static_cast<float>(at.y)});
    });
    music->play_mission(_mission_id);
}

std::string Game::display_title() const {
    return _mission_id.empty() ? std::string() : Campaign::display_title(_mission_id);
}

void Game::update(double delta) {
    if (_sim == nullptr) return;
    if (!_paused && !_sim->finished()) run_ticks(delta);
    const std::vector<SimEvent> events = _sim->take_events();
    _audio.update(events, delta);
    const double alpha = std::clamp(_accumulator / TICK_SECONDS, 0.0, 1.0);
    _world.fx.handle_events(events);
    _world.mimbles.alpha = static_cast<float>(alpha);
    pointer_feedback();
    _hud.refresh(_paused, speed());
    finish_if_over();
}

void Game::run_ticks(double delta) {
    _accumulator += delta * speed();
    for (int ticks = 0; _accumulator >= TICK_SECONDS && ticks < MAX_TICKS_PER_FRAME; ++ticks) {
        advance();
        _accumulator -= TICK_SECONDS;
    }
    _accumulator = std::min(_accumulator, TICK_SECONDS);
}

void Game::advance() {
    _sim->tick();
    if (_sim->tick_count() % REWIND_TICKS != 0) return;
    _snapshots.push_back(_sim->snapshot());
    if (static_cast<int>(_snapshots.size()) > MAX_SNAPSHOTS) _snapshots.erase(_snapshots.begin());
}

void Game::pointer_feedback() {
    const std::optional<Skill> skill =
        _selected_skill < 0 ? std::nullopt : std::optional<Skill>(static_cast<Skill>(_selected_skill));
    const Mimble* hovered = _sim->find_mimble_at(real(mouse_logic_position()), skill);
    _world.mimbles.hovered = hovered == nullptr ? std::nullopt : std::optional<int>(hovered->id);
    const Window::Cursor cursor = hovered == nullptr ? Window::Cursor::ARROW : Window::Cursor::CROSS;
    if (cursor != _cursor) cursor_changed.emit(_cursor = cursor);
    // The plain presentation shows no target tag.
    if (_hud.info().target_visible()) _hud.info().show_target(nullptr, {}, 0, {});
}

void Game::finish_if_over() {
    if (!_sim->finished() || _result_shown) return;
    _result_shown = true;
    _result_info = record_result();
    _hud.show_result(*_sim, false);
    _audio.play_ui(_sim->is_won() ? "win" : "lose");
}

nlohmann::ordered_json Game::record_result() {
    if (_mission_id.empty()) return nlohmann::ordered_json::object();
    const ResultInfo result =
        progress->record_result(_mission_id, _sim->saved(), _sim->is_won(), _sim->tick_count());
    progress->save();
    nlohmann::ordered_json info = result.to_dict();
    const MissionEntry entry = progress->entry(_mission_id);
    info["best_saved"] = entry.best_saved;
    info["best_ticks"] = entry.best_ticks;
    const int index = Campaign::index_of(_mission_id);
    if (index >= 0) info["thresholds"] = Campaign::star_thresholds(Campaign::mission(index));
    if (index >= 0 && index + 1 < Campaign::count()) info["next_title"] = Campaign::mission(index + 1).title;
    info["demo_seen"] = false;
    return info;
}

void Game::toggle_pause() {
    _paused = !_paused;
    _audio.play_ui(_paused ? "pause" : "resume");
}

void Game::toggle_speed() {
    _speed_index = (_speed_index + 1) % SPEEDS.size();
    _audio.play_ui("click");
}

void Game::step() {
    if (_sim == nullptr || !_paused || _sim->finished() || _result_shown) return;
    advance();
    // Shows the new tick whole.
    _accumulator = 0.999 * TICK_SECONDS;
    _audio.play_ui("click");
}

void Game::rewind() {
    if (_sim == nullptr || _sim->tick_count() == 0 || _result_shown) return;
    const int target = std::max(_sim->tick_count() - REWIND_TICKS, 0);
    std::unique_ptr<LevelSim> rewound = replay_to(target);
    if (rewound == nullptr) return;
    rewound->take_events();
    std::erase_if(_snapshots, [target](const LevelSim& snapshot) { return snapshot.tick_count() > target; });
    rebuild_from(std::move(rewound));
}

std::unique_ptr<LevelSim> Game::replay_to(int target) {
    const std::vector<CommandRecord> log = _sim->replay_log();
    std::unique_ptr<LevelSim> sim;
    for (auto snapshot = _snapshots.rbegin(); snapshot != _snapshots.rend() && sim == nullptr; ++snapshot) {
        if (snapshot->tick_count() <= target) sim = std::make_unique<LevelSim>(snapshot->snapshot());
    }
    if (sim == nullptr) sim = fresh_sim();
    for (std::size_t next = sim->command_log().size();;) {
        while (next < log.size() && log[next].tick == sim->tick_count() && sim->tick_count() <= target) {
            const CommandRecord& command = log[next];
            if (!sim->apply_command(command.kind, command.target, command.value)) {
                _log.warning(formatted_warning("Přetočení se nepodařilo: příkaz %d nelze provést.",
                                               static_cast<int>(next)));
                return nullptr;
            }
            ++next;
        }
        if (sim->tick_count() >= target || sim->finished()) break;
        sim->tick();
    }
    if (sim->tick_count() == target) return sim;
    _log.warning("Přetočení se nepodařilo: mise skončila dřív.");
    return nullptr;
}

void Game::rebuild_from(std::unique_ptr<LevelSim> rewound) {
    _sim = std::move(rewound);
    _world.rebind(*_sim);
    _hud.setup(*_sim, display_title(), _level.properties.hints, !_level.properties.solution.empty());
    _audio.setup(*_sim, _audio.to_screen);
    select_skill(_selected_skill, false);
    _accumulator = 0.0;
    _audio.play_ui("click");
}

void Game::restart() {
    _audio.play_ui("click");
    load_level();
}

void Game::request_nuke() {
    if (_sim == nullptr || _sim->finished() || _sim->nuking()) return;
    _sim->start_nuke();
}

void Game::select_skill(int skill, bool by_player) {
    if (by_player && skill != _selected_skill) _audio.play_ui("select");
    _selected_skill = skill;
    _hud.select_skill(skill);
}

void Game::assign_at(Vec2 screen_point) {
    if (_sim == nullptr || _selected_skill < 0 || _sim->finished()) return;
    const auto skill = static_cast<Skill>(_selected_skill);
    const Mimble* target = _sim->find_mimble_at(real(logic_position(screen_point)), skill);
    if (target != nullptr && !_sim->assign_skill(*target, skill)) refuse(*target);
}

void Game::refuse(const Mimble& target) {
    const auto skill = static_cast<Skill>(_selected_skill);
    _audio.play_ui("deny");
    show_refusal(SkillRules::refusal(*_sim, &target, skill), skill, &target);
}

void Game::show_refusal(SkillRules::Refusal refusal, Skill skill, const Mimble* mimble) {
    _hud.info().show_notice(PlayInfo::refusal_text(refusal, skill, mimble));
}

void Game::change_release_rate(int delta) {
    if (_sim != nullptr && _sim->change_release_rate(delta)) _audio.play_ui("tick");
}

void Game::toggle_sound() {
    settings->set_value("muted", !settings->muted());
    settings->save();
}

Vec2 Game::mouse_logic_position() const { return logic_position(_mouse); }

Vec2 Game::logic_position(Vec2 screen_point) const { return _world.camera.screen_to_logic(screen_point); }

Vec2 Game::screen_position(Vec2 logic_point) const { return _world.camera.logic_to_screen(logic_point); }

std::vector<int> Game::snapshot_ticks() const {
    std::vector<int> ticks;
    for (const LevelSim& snapshot : _snapshots) ticks.push_back(snapshot.tick_count());
    return ticks;
}

bool Game::handle_input(const InputEvent& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
        case Type::RESIZED:
            _hud.set_viewport({static_cast<float>(event.width), static_cast<float>(event.height)});
            _world.camera.set_viewport({static_cast<float>(event.width), static_cast<float>(event.height)});
            return false;
        case Type::CLOSE_REQUEST:
        case Type::BACKGROUND:
        case Type::BACK:
            return handle_system(event);
        case Type::FOCUS_GAINED:
        case Type::FOCUS_LOST:
            return _world.camera.handle_input(event);
        default:
            break;
    }
    if (event.type == Type::MOUSE_MOTION) _mouse = {event.x, event.y};
    if (_hud.root().handle_input(event)) return true;
    const bool used = _sim != nullptr && route_unconsumed(event);
    return _world.camera.handle_input(event) || used;
}

bool Game::route_unconsumed(const InputEvent& event) {
    const bool is_key = event.type == InputEvent::Type::KEY;
    if (_result_shown) return false;
    if (is_key && is_press(event) && event.key == Key::ESCAPE) {
        // Stands in for the pause menu until it exists.
        toggle_pause();
        return true;
    }
    if (is_key) return handle_key(event);
    if (event.type == InputEvent::Type::MOUSE_BUTTON && event.pressed &&
        event.button == InputEvent::Button::LEFT) {
        assign_at({event.x, event.y});
        return true;
    }
    return false;
}

bool Game::handle_key(const InputEvent& event) {
    if (!is_press(event)) return false;
    const auto digit = static_cast<int>(event.key) - static_cast<int>(Key::DIGIT_1);
    if (digit >= 0 && digit < 9) {
        const std::vector<int>& shown = _hud.visible_skills();
        if (digit < static_cast<int>(shown.size())) select_skill(shown[static_cast<std::size_t>(digit)]);
        return true;
    }
    const auto bound = std::find_if(KEY_ACTIONS.begin(), KEY_ACTIONS.end(),
                                    [&event](const KeyAction& entry) { return entry.key == event.key; });
    if (bound == KEY_ACTIONS.end()) return false;
    bound->action(*this);
    return true;
}

bool Game::handle_system(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::BACKGROUND:
            _paused = true;
            suspend_if_running();
            settings->save();
            return true;
        case InputEvent::Type::CLOSE_REQUEST:
            suspend_if_running();
            settings->save();
            return true;
        default:
            if (_result_shown) {
                leave("levels");
            } else {
                toggle_pause();
            }
            return true;
    }
}

void Game::suspend_if_running() {
    if (_sim == nullptr || _sim->finished() || _sim->tick_count() == 0 || _mission_id.empty()) return;
    progress->suspend(_mission_id, *_sim);
    progress->save();
}

void Game::leave(const std::string& target) {
    suspend_if_running();
    progress->save();
    settings->save();
    leave_requested.emit(target);
}

}  // namespace foldwick
