/*
 * Runs one mission from loading to result and ties the simulation to the HUD, the picture, the
 * sound and the saved progress. start() completes the services, connects the signals and calls
 * load_level(), which builds the simulation and binds the rest to it. From then on update() runs
 * the due ticks each frame, passes their events to sound and picture and checks for the end.
 * _paused, _flyover and the HUD's open panels together decide whether time runs and which input
 * counts. Whoever replaces a bound _sim must bind the HUD, presentation and sound again, as
 * rebuild_from() does.
 */
#include "main/game.h"

#include <algorithm>
#include <cstdio>

#include "level_tools/level_difficulty.h"
#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "main/campaign.h"
#include "main/game_settings.h"
#include "main/interfaces/log.h"
#include "main/progress.h"
#include "platform/core/packaged_data.h"
#include "sim/skill_rules.h"
#include "ui/briefing_card.h"
#include "ui/flyover_hint.h"
#include "ui/hud.h"
#include "ui/minimap.h"
#include "ui/play_info.h"
#include "ui/settings_panel.h"
#include "view/game_music.h"
#include "view/mission_presentation.h"
#include "view/paper_camera.h"
#include "view/paper_theme.h"

namespace foldwick {

namespace {

// Whatever names something on disk is taken as given, so that errors name what the player typed.
std::filesystem::path level_file_of(std::string_view scene) {
    const std::filesystem::path path(scene);
    std::error_code error;
    // The form with an error code does not throw: a name that cannot be looked up counts as a
    // level resource. A ".json" name is kept even when no such file exists.
    const bool is_file_name = path.extension() == ".json" || std::filesystem::exists(path, error);
    return is_file_name ? path : Campaign::level_path(scene);
}

RealPoint real(Vec2 point) { return {point.x, point.y}; }

constexpr std::string_view DEMO_TITLE_PREFIX = "Ukázka · ";
// The camera follows the demo's next mimble when it lies nearer a screen edge than this share of the width.
constexpr float DEMO_FOLLOW_MARGIN = 0.15f;

// A limit of 125 seconds is shown as 2:05; the two-digit format supplies the zero.
std::string goal_text(const LevelSpec& spec) {
    const int limit = spec.time_limit_seconds;
    char text[160];
    std::snprintf(text, sizeof text, "Cíl: zachraň %d z %d mimblů · čas %d:%02d", spec.save_required,
                  spec.mimble_count, limit / 60, limit % 60);
    return text;
}

}  // namespace

// The timeline's callback reads _level when it is called, so it builds whichever level is loaded
// at that moment. It captures this object, which therefore has to stay at its address.
Game::Game(Hud& hud, MissionPresentation& presentation, Log& log)
    : _hud(hud),
      _presentation(presentation),
      _log(log),
      _audio(log),
      _timeline(log, [this] { return fresh_sim(); }),
      _input(*this, hud, presentation) {}

// The slots capture this object while the HUD and shared settings can outlive it; a signal sent
// later would otherwise call into a destroyed Game. Members are destroyed after this body, so
// signals of settings owned here still exist.
Game::~Game() {
    for (const auto& disconnect : _disconnects) disconnect();
}

// The stored closure holds the signal by reference, so a signal passed in must live until the
// destructor has run.
template <typename... Args>
void Game::listen(Signal<Args...>& signal, typename Signal<Args...>::Slot slot) {
    const auto connection = signal.connect(std::move(slot));
    _disconnects.push_back([&signal, connection] { signal.disconnect(connection); });
}

bool Game::start() {
    // Services set before start() are used as they are. Only absent ones are created here, and the
    // _own_ pointers keep them alive.
    if (settings == nullptr) settings = (_own_settings = std::make_unique<GameSettings>()).get();
    if (progress == nullptr) progress = (_own_progress = std::make_unique<Progress>()).get();
    if (music == nullptr) music = (_own_music = std::make_unique<GameMusic>()).get();
    listen(settings->changed, [this](const std::string&) { apply_settings(); });
    if (mixer != nullptr) _audio.enter(*mixer, PackagedData::root() / GameAudio::DATA_PATH);
    _hud.set_settings(settings);
    connect_hud();
    if (PaperCamera* camera = _presentation.paper_camera()) {
        _touch = std::make_unique<MissionTouch>(*camera);
        _touch->controls.tapped = [this](Vec2 point) { assign_by_touch(point); };
    }
    _presentation.set_paddings(Hud::TOP_BAR_HEIGHT, Hud::BOTTOM_BAR_HEIGHT);
    // The connection to the changed signal covers later changes only, so the present values are
    // applied once by hand before the level is loaded.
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
    listen(_hud.minimap().focus_requested, [this](Vec2 point) {
        if (!flyover_running()) focus_camera(point);
    });
    listen(_hud.menu_pressed, [this] { open_pause_menu(); });
    listen(_hud.menu_action, [this](const std::string& action) { menu_action(action); });
    listen(_hud.nuke_decided, [this](bool confirmed) { decide_nuke(confirmed); });
    listen(_hud.briefing().closed, [this] { briefing_closed(); });
    listen(_hud.flyover().skipped, [this] { end_flyover(); });
    // No mimble is involved in this refusal, hence the null pointer. The selected skill stays as
    // it was.
    listen(_hud.skill_unavailable, [this](int skill) {
        if (_sim == nullptr || _sim->finished() || _demo.running()) return;
        _audio.play_ui("deny");
        show_refusal(SkillRules::Refusal::NO_SKILL, static_cast<Skill>(skill), nullptr);
    });
}

// Applies the whole set whichever setting has changed, so it must be harmless to repeat at any
// time during a mission.
void Game::apply_settings() {
    if (audio_buses != nullptr) settings->apply_audio(*audio_buses);
    if (window_control != nullptr) settings->apply_window(*window_control);
    _hud.set_touch_mode(settings->touch_mode());
    _hud.set_sound(!settings->muted());
    _hud.show_fps(settings->show_fps());
    _hud.set_ui_scale(static_cast<float>(settings->ui_scale()));
    _hud.minimap().enabled = settings->minimap();
    // The bar heights are read back after the HUD has received its scale, because they depend on
    // it; read earlier, the camera would keep the old bars clear.
    _presentation.set_paddings(_hud.top_bar_height(), _hud.bottom_bar_height());
    _presentation.set_quality(static_cast<int>(settings->quality()));
    _presentation.set_stop_motion(settings->stop_motion());
    _presentation.set_ui_scale(static_cast<float>(settings->ui_scale()));
    _presentation.set_scrolling(settings->edge_scroll(), static_cast<float>(settings->scroll_speed()));
}

// _level and _sim are replaced only once the file has been read, so a failed load leaves them as
// they were, though the overlays are closed by then.
bool Game::load_level(bool intro, bool demo) {
    close_overlays();
    LevelFileResult file = LevelFile::load(level_file_of(level_scene));
    if (!file.level) {
        _log.warning(file.error);
        return false;
    }
    _level = std::move(*file.level);
    _sim = fresh_sim();
    // The mark survives a restart of the same mission, so that an attempt made after watching the
    // demo still reports it in its result.
    if (_level.properties.level_id != _mission_id) _demo_seen = false;
    _mission_id = _level.properties.level_id;
    // This comes before restore_suspended(), which does not restore a game while a demo runs.
    start_demo(demo);
    restore_suspended();
    LevelLoader::hide_terrain_shapes(_level);
    // A resumed game continues an earlier attempt and is not counted as a new start; demos and
    // levels without an id are not counted either.
    if (!_resumed && !_demo.running() && !_mission_id.empty()) progress->record_start(_mission_id);
    progress->save();
    bind_presentation();
    // A resumed game waits behind the pause menu. Otherwise time runs, unless open_briefing()
    // pauses it again below.
    _paused = _resumed;
    _flyover = Flyover::NONE;
    if (show_briefing && intro && !_resumed) open_briefing();
    _speed_index = 0;
    _accumulator = 0.0;
    _result_shown = false;
    _result_info = nlohmann::ordered_json();
    const std::vector<int>& shown = _hud.visible_skills();
    // The first visible skill is chosen without a sound, or -1 for none when the level offers no
    // skill.
    select_skill(shown.empty() ? -1 : shown.front(), false);
    _timeline.start(*_sim);
    if (_resumed) open_resumed_menu();
    // advance() applies demo commands only after a tick, so those due at the starting tick need
    // this extra call. It follows select_skill(), which would otherwise overwrite the demo's
    // choice in the HUD.
    apply_demo_commands();
    return true;
}

// A level without a stored solution falls back to ordinary play, and stop() also clears whatever
// an earlier demo left behind.
void Game::start_demo(bool wanted) {
    if (!wanted || _level.properties.solution.empty()) {
        _demo.stop();
        return;
    }
    _demo.start(_level.solution_commands());
    _demo_seen = true;
}

void Game::open_resumed_menu() {
    _hud.show_pause_menu(true);
    // The player left it running, so "Pokračovat" lets it run again.
    _paused_before_menu = false;
}

void Game::close_overlays() {
    _hud.close_nuke_confirmation();
    _hud.close_pause_menu();
    // end_flyover() is not used here because by default it would start play, with its sound, in a
    // mission that is about to be replaced.
    if (_flyover == Flyover::RUNNING) _presentation.finish_flyover();
    _flyover = Flyover::NONE;
    _hud.flyover().set_visible(false);
}

void Game::open_briefing() {
    _paused = true;
    _hud.briefing().open(briefing_data());
}

// The fields from "chapter" on are present only for missions in the campaign list; a level outside
// it gets the title, goal, texts and skills alone.
nlohmann::ordered_json Game::briefing_data() const {
    const LevelSpec& spec = _sim->spec();
    nlohmann::ordered_json data;
    data["title"] = _mission_id.empty() ? spec.title : Campaign::display_title(_mission_id);
    data["goal"] = goal_text(spec);
    data["introduces"] = _level.properties.introduces;
    data["briefing"] = _level.properties.briefing;
    data["skills"] = nlohmann::ordered_json::array();
    for (Skill skill : SKILL_ORDER) {
        const int count = spec.skills.count(skill);
        // Each entry is a pair of skill number and count, and skills with a count of zero are left
        // out.
        if (count > 0) data["skills"].push_back({static_cast<int>(skill), count});
    }
    const int index = Campaign::index_of(_mission_id);
    if (index < 0) return data;
    const MissionInfo& mission = Campaign::mission(index);
    const bool underground = _level.properties.scenery == "podzemi";
    data["chapter"] = "Kapitola " + Campaign::chapter_title(Campaign::chapter_of(index)) +
                      (underground ? " · výprava do podzemí" : "");
    data["tier"] = LevelDifficulty::tier(mission.difficulty);
    data["thresholds"] = Campaign::star_thresholds(mission);
    data["stars"] = progress->stars(index);
    return data;
}

void Game::close_briefing() { _hud.briefing().close(); }

// During the flyover _paused keeps the value set by open_briefing(), so the simulation stands
// still until end_flyover() calls resume_play(). If the setting is off or no flyover can start,
// play begins at once.
void Game::briefing_closed() {
    if (settings->flyover() && _presentation.start_flyover()) {
        _flyover = Flyover::RUNNING;
        clear_touch();
        _hud.flyover().set_visible(true);
        return;
    }
    resume_play();
}

void Game::resume_play() {
    _paused = false;
    _audio.play_ui("resume");
}

// A call while no flyover runs does nothing, so it can be made at any time. With start set to
// false the game stays paused.
void Game::end_flyover(bool start) {
    if (_flyover != Flyover::RUNNING) return;
    _flyover = Flyover::SKIPPED;
    _presentation.finish_flyover();
    _hud.flyover().set_visible(false);
    if (start) resume_play();
}

void Game::apply_demo_commands() {
    if (!_demo.running()) return;
    const std::optional<CommandRecord> shown = _demo.apply_due(*_sim);
    if (!shown) return;
    // Only the HUD's marking changes; _selected_skill keeps the player's own choice.
    _hud.select_skill(shown->value);
    // A mimble's id serves as its index in the list. at() would throw for an id outside it.
    follow_demo(_sim->mimbles().at(static_cast<std::size_t>(shown->target)));
}

std::unique_ptr<LevelSim> Game::fresh_sim() const {
    return std::make_unique<LevelSim>(LevelLoader::build_spec(_level), LevelLoader::build_mask(_level));
}

void Game::restore_suspended() {
    _resumed = false;
    const bool wanted = resume_suspended && !_demo.running() && !_mission_id.empty() &&
                        progress->suspended().has_value() && progress->suspended()->mission == _mission_id;
    // The wish holds for one load only. It is cleared even when nothing was restored, so that a
    // later restart begins afresh.
    resume_suspended = false;
    if (!wanted) return;
    _resumed = progress->restore_suspended(*_sim);
    // A failed replay may have changed the simulation half way.
    if (!_resumed) _sim = fresh_sim();
    // Drops the events of the replayed ticks, which would otherwise all be heard and shown in the
    // first frame.
    _sim->take_events();
}

void Game::bind_presentation() {
    const std::string prefix(_demo.running() ? DEMO_TITLE_PREFIX : "");
    _hud.setup(*_sim, prefix + display_title(), _level.properties.hints, !_level.properties.solution.empty(),
               _demo.running());
    // A long title can lower the HUD's scale, and with it the bars the camera keeps clear.
    _presentation.set_paddings(_hud.top_bar_height(), _hud.bottom_bar_height());
    // A level outside the list has index -1, which gives chapter -1, so the theme then has only
    // the scenery to go by.
    const int chapter = Campaign::chapter_of(Campaign::index_of(_mission_id));
    _theme = PaperTheme::for_mission(_level.properties.scenery, chapter);
    _presentation.set_theme(_theme);
    _presentation.setup(_level, *_sim);
    clear_touch();
    // The callback asks the presentation at the moment of the call, so positions follow the camera
    // as it moves.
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
    // end_flyover() marks the flyover as skipped, so the state is set to finished afterwards when
    // it ran to its end. Play resumes in this same frame.
    if (_flyover == Flyover::RUNNING && !_presentation.advance_flyover(static_cast<float>(delta))) {
        end_flyover();
        _flyover = Flyover::FINISHED;
    }
    if (!_paused && !_sim->finished()) run_ticks(delta);
    // Events are taken in paused frames too, since step() and commands can produce them between
    // two updates. Taken once, the same list serves both sound and picture.
    const std::vector<SimEvent> events = _sim->take_events();
    _audio.update(events, delta);
    _presentation.update_frame(events, interpolation_alpha());
    update_minimap();
    pointer_feedback();
    // The flyover pauses the simulation, but the HUD is not to show that as the player's pause.
    _hud.refresh(_paused && _flyover != Flyover::RUNNING, speed());
    finish_if_over();
}

// Collects frame time multiplied by the speed and spends it in whole ticks. Time worth 2.5 ticks
// runs two and keeps half a tick for the next frame, if the limit per frame allows two.
void Game::run_ticks(double delta) {
    _accumulator += delta * speed();
    for (int ticks = 0; _accumulator >= TICK_SECONDS && ticks < MAX_TICKS_PER_FRAME; ++ticks) {
        advance();
        _accumulator -= TICK_SECONDS;
    }
    // When the limit stopped the loop, the backlog is cut to one tick. A slow machine then plays
    // more slowly instead of falling further and further behind.
    _accumulator = std::min(_accumulator, TICK_SECONDS);
}

// Demo commands follow the tick, so they are compared with the new tick count. Demo ticks are not
// recorded, as rewind() refuses to work during a demo.
void Game::advance() {
    _sim->tick();
    if (_demo.running()) {
        apply_demo_commands();
    } else {
        _timeline.record_tick(*_sim);
    }
}

// Gives the share of the next tick already elapsed, for drawing between two ticks. The clamp keeps
// it from 0 to 1.
float Game::interpolation_alpha() const {
    return static_cast<float>(std::clamp(_accumulator / TICK_SECONDS, 0.0, 1.0));
}

std::optional<Skill> Game::selected() const {
    return _selected_skill < 0 ? std::nullopt : std::optional<Skill>(static_cast<Skill>(_selected_skill));
}

void Game::pointer_feedback() {
    const std::optional<Vec2> finger = _touch != nullptr ? _touch->preview : std::nullopt;
    const Vec2 pointer = finger.value_or(_input.pointer());
    // An overlay covers the scene: what lies under the pointer there is not within reach.
    const Mimble* hovered = nullptr;
    if (!overlay_open()) {
        hovered =
            finger ? _touch->target_at(*_sim, *finger, static_cast<float>(settings->tap_reach()), selected())
                   : _sim->find_mimble_at(real(logic_position(pointer)), selected());
    }
    // The demo's focus takes precedence over the mimble under the pointer, and it holds even when
    // an overlay is open.
    const int focus = _demo.focus(*_sim);
    if (focus >= 0) hovered = &_sim->mimbles()[static_cast<std::size_t>(focus)];
    _presentation.highlight(hovered);
    const Cursor cursor = hovered == nullptr ? Cursor::ARROW : Cursor::CROSS;
    // The assignment inside the call stores the new shape, so the signal is sent on a change and
    // not in each frame.
    if (cursor != _cursor) cursor_changed.emit(_cursor = cursor);
    if (tags_target(hovered, pointer, finger.has_value())) {
        show_target_tag(*hovered, pointer);
    } else if (_hud.info().target_visible()) {
        _hud.info().show_target(nullptr, {}, 0, {});
    }
}

// In touch mode the pointer may rest where the last tap was, so without a resting finger or a demo
// no tag is shown.
bool Game::tags_target(const Mimble* hovered, Vec2 pointer, bool finger_rests) const {
    return hovered != nullptr && _presentation.tags_targets() && !_sim->finished() && !overlay_open() &&
           pointer_in_play_field(pointer) && (finger_rests || !settings->touch_mode() || _demo.running());
}

bool Game::pointer_in_play_field(Vec2 pointer) const {
    return pointer.y > _hud.top_bar_height() && pointer.y < _input.viewport().y - _hud.bottom_bar_height();
}

// The framed area is the part of the level between the two bars, found by converting its two
// opposite screen corners.
void Game::update_minimap() {
    Minimap& minimap = _hud.minimap();
    const PaperCamera* camera = _presentation.paper_camera();
    minimap.set_visible(camera != nullptr && minimap.enabled);
    if (camera == nullptr) return;
    const Vec2 viewport = camera->viewport_size();
    const Vec2 top_left = camera->screen_to_logic({0.0f, _hud.top_bar_height()});
    const Vec2 bottom_right = camera->screen_to_logic({viewport.x, viewport.y - _hud.bottom_bar_height()});
    minimap.view_rect = {top_left.x, top_left.y, bottom_right.x - top_left.x, bottom_right.y - top_left.y};
}

// The HUD lays the minimap out in its own units. At a scale of 1.5 an x of 100 lies at screen
// position 150, the measure in which touches are compared with it.
std::optional<FloatRect> Game::minimap_screen_rect() {
    const Minimap& minimap = _hud.minimap();
    if (!minimap.is_visible()) return std::nullopt;
    const FloatRect rect = minimap.rect();
    const float scale = _hud.ui_scale();
    return FloatRect{rect.x * scale, rect.y * scale, rect.w * scale, rect.h * scale};
}

void Game::clear_touch() {
    if (_touch != nullptr) _touch->controls.clear();
}

void Game::follow_demo(const Mimble& mimble) {
    const PaperCamera* camera = _presentation.paper_camera();
    if (camera == nullptr) return;
    const Vec2 logic = {static_cast<float>(mimble.x), static_cast<float>(mimble.y) - 5.0f};
    const Vec2 screen = camera->logic_to_screen(logic);
    const Vec2 viewport = camera->viewport_size();
    // The margin comes from the width and is used on all four sides. In a viewport of 1280 by 720
    // it is 192, so x from 192 to 1088 and y from 192 to 528 count as seen.
    const float margin = DEMO_FOLLOW_MARGIN * viewport.x;
    const bool seen = screen.x >= margin && screen.x <= viewport.x - margin && screen.y >= margin &&
                      screen.y <= viewport.y - margin;
    if (!seen) focus_camera(logic);
}

void Game::focus_camera(Vec2 logic_point) {
    PaperCamera* camera = _presentation.paper_camera();
    if (camera == nullptr) return;
    camera->focus = logic_point;
    camera->refresh();
}

void Game::handle_touch(const InputEvent& event, Vec2 viewport) {
    if (_touch == nullptr || _result_shown || overlay_open()) return;
    // Only the press is held back on the minimap. Moves and releases pass through, so a finger
    // that began on the field and lifts over the minimap is still released.
    if (event.type == InputEvent::Type::TOUCH_PRESS &&
        MissionTouch::on_minimap({event.x, event.y}, minimap_screen_rect()))
        return;
    _touch->controls.handle(event, viewport);
}

void Game::show_target_tag(const Mimble& hovered, Vec2 pointer) {
    const std::optional<Skill> skill = selected();
    // Asks the rules without giving the skill, so the player reads the obstacle before trying. A
    // demo shows no reason, since the player cannot assign then.
    const std::string reason =
        skill && !_demo.running()
            ? PlayInfo::refusal_text(SkillRules::refusal(*_sim, &hovered, *skill), *skill, &hovered)
            : "";
    const Vec2 head =
        screen_position({static_cast<float>(hovered.x) + 0.5f, static_cast<float>(hovered.y) - 13.0f});
    _hud.info().show_target(&hovered, head, SkillRules::crowd_at(*_sim, real(logic_position(pointer))),
                            reason);
}

void Game::finish_if_over() {
    if (!_sim->finished() || _result_shown) return;
    // Set before anything else, because update() comes here in every frame and the result must be
    // recorded and sounded once.
    _result_shown = true;
    _result_info = record_result();
    _hud.show_result(*_sim, _result_info);
    _audio.play_ui(_sim->is_won() ? "win" : "lose");
}

// A demo yields only its mark and leaves the progress untouched, and a level without an id yields
// an empty object.
nlohmann::ordered_json Game::record_result() {
    if (_demo.running()) return {{"demo", true}};
    if (_mission_id.empty()) return nlohmann::ordered_json::object();
    const ResultInfo result =
        progress->record_result(_mission_id, _sim->saved(), _sim->is_won(), _sim->tick_count());
    progress->save();
    nlohmann::ordered_json info = result.to_dict();
    // Read after record_result(), so the best values include what this run has just stored.
    const MissionEntry entry = progress->entry(_mission_id);
    info["best_saved"] = entry.best_saved;
    info["best_ticks"] = entry.best_ticks;
    const int index = Campaign::index_of(_mission_id);
    if (index >= 0) info["thresholds"] = Campaign::star_thresholds(Campaign::mission(index));
    // The last mission has no successor: index 23 gives 24, which is not below the count of 24,
    // and the field stays out.
    if (index >= 0 && index + 1 < Campaign::count()) info["next_title"] = Campaign::mission(index + 1).title;
    info["demo_seen"] = _demo_seen;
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

// Works only while the game is paused, and goes through advance() so that a single step also feeds
// the demo or the timeline.
void Game::step() {
    if (_sim == nullptr || !_paused || _sim->finished() || _result_shown || overlay_open()) return;
    advance();
    // Shows the new tick whole.
    _accumulator = 0.999 * TICK_SECONDS;
    _audio.play_ui("click");
}

void Game::rewind() {
    if (_sim == nullptr || _demo.running() || _sim->tick_count() == 0 || _result_shown || overlay_open())
        return;
    std::unique_ptr<LevelSim> rewound = _timeline.rewind(*_sim);
    // Without a rewound simulation the present one simply continues.
    if (rewound != nullptr) rebuild_from(std::move(rewound));
}

void Game::rebuild_from(std::unique_ptr<LevelSim> rewound) {
    // The old simulation is destroyed here, so the presentation, HUD and sound must receive the
    // new one before anything draws or asks again. _paused is not touched: a paused game stays
    // paused.
    _sim = std::move(rewound);
    _presentation.rebind(*_sim);
    clear_touch();
    _hud.setup(*_sim, display_title(), _level.properties.hints, !_level.properties.solution.empty());
    _audio.setup(*_sim, _audio.to_screen);
    // The HUD was just set up anew, so the player's skill is marked again, silently.
    select_skill(_selected_skill, false);
    _accumulator = 0.0;
    _audio.play_ui("click");
}

void Game::restart() {
    _audio.play_ui("click");
    // Reads the level file again and skips the briefing. It also leaves a running demo, as the
    // second argument is not set.
    load_level(false);
}

void Game::request_nuke() {
    if (_sim == nullptr || _sim->finished() || _sim->nuking() || overlay_open() || _demo.running()) return;
    if (!settings->confirm_nuke()) {
        _sim->start_nuke();
        return;
    }
    // The question stops time whatever the state was; decide_nuke() puts this value back after
    // either answer.
    _paused_before_nuke = _paused;
    _paused = true;
    clear_touch();
    _audio.play_ui("click");
    _hud.show_nuke_confirmation();
}

void Game::decide_nuke(bool confirmed) {
    if (!_hud.confirmation_open()) return;
    _hud.close_nuke_confirmation();
    if (confirmed) {
        _sim->start_nuke();
    } else {
        _audio.play_ui("click");
    }
    _paused = _paused_before_nuke;
}

void Game::open_pause_menu() {
    if (_sim == nullptr || _result_shown || overlay_open()) return;
    _paused_before_menu = _paused;
    _paused = true;
    clear_touch();
    _audio.play_ui("pause");
    _hud.show_pause_menu();
}

// Carries out the HUD's menu choices by name; an unknown name does nothing. "resume" also needs an
// open pause menu, since otherwise _paused_before_menu would be out of date.
void Game::menu_action(const std::string& action) {
    if (action == "resume") {
        if (!_hud.pause_menu_open()) return;
        _hud.close_pause_menu();
        _paused = _paused_before_menu;
        _audio.play_ui("resume");
    } else if (action == "restart") {
        restart();
    } else if (action == "demo") {
        _hud.close_pause_menu();
        _audio.play_ui("click");
        load_level(false, true);
    } else if (action == "next") {
        change_mission(Campaign::index_of(_mission_id) + 1);
    } else if (action == "levels" || action == "main_menu") {
        leave(action);
    }
}

void Game::change_mission(int index) {
    // The first test matters for a level outside the list: its index -1 plus one is 0, and "next"
    // would start the first mission. Past the last mission the call does nothing.
    if (Campaign::index_of(_mission_id) < 0 || index < 0 || index >= Campaign::count()) return;
    level_scene = Campaign::SCENES[static_cast<std::size_t>(index)];
    _audio.play_ui("click");
    load_level();
}

// The result does not count as an overlay here, so callers that must also stop for it test
// _result_shown themselves.
bool Game::overlay_open() const {
    return _hud.confirmation_open() || _hud.briefing().is_visible() || _flyover == Flyover::RUNNING ||
           _hud.pause_menu_open();
}

// The order decides which name wins when several are open: settings over the pause menu are
// reported as "settings". go_back() uses the same order.
std::string Game::overlay() const {
    if (_hud.confirmation_open()) return "nuke";
    if (_hud.briefing().is_visible()) return "briefing";
    if (_flyover == Flyover::RUNNING) return "flyover";
    if (_hud.settings_open()) return "settings";
    if (_hud.pause_menu_open()) return "pause";
    if (_hud.result_open()) return "result";
    return "";
}

void Game::select_skill(int skill, bool by_player) {
    if (by_player && skill != _selected_skill) _audio.play_ui("select");
    _selected_skill = skill;
    _hud.select_skill(skill);
}

void Game::assign_at(Vec2 screen_point) {
    if (_sim == nullptr || _selected_skill < 0 || _sim->finished() || overlay_open() || _demo.running())
        return;
    assign_to(_sim->find_mimble_at(real(logic_position(screen_point)), static_cast<Skill>(_selected_skill)));
}

void Game::assign_by_touch(Vec2 screen_point) {
    if (_sim == nullptr || _selected_skill < 0 || _sim->finished() || _touch == nullptr || overlay_open() ||
        _demo.running())
        return;
    assign_to(_touch->target_at(*_sim, screen_point, static_cast<float>(settings->tap_reach()), selected()));
}

void Game::assign_to(const Mimble* target) {
    // A press that hits nobody passes without sound or notice.
    if (target == nullptr) return;
    const SkillRules::Refusal refusal =
        _sim->apply_command({_sim->tick_count(), LevelSim::ASSIGN_SKILL, target->id, _selected_skill});
    if (refusal != SkillRules::Refusal::NONE) refuse(*target, refusal);
}

void Game::refuse(const Mimble& target, SkillRules::Refusal refusal) {
    _audio.play_ui("deny");
    show_refusal(refusal, static_cast<Skill>(_selected_skill), &target);
}

void Game::show_refusal(SkillRules::Refusal refusal, Skill skill, const Mimble* mimble) {
    _hud.info().show_notice(PlayInfo::refusal_text(refusal, skill, mimble));
}

void Game::change_release_rate(int delta) {
    // The sound is played only when the simulation reports that the rate has changed.
    if (_sim != nullptr && !_demo.running() && _sim->change_release_rate(delta)) _audio.play_ui("tick");
}

void Game::toggle_sound() {
    settings->set_value("muted", !settings->muted());
    settings->save();
}

Vec2 Game::mouse_logic_position() const { return logic_position(_input.pointer()); }

Vec2 Game::logic_position(Vec2 screen_point) const { return _presentation.screen_to_logic(screen_point); }

Vec2 Game::screen_position(Vec2 logic_point) const { return _presentation.logic_to_screen(logic_point); }

void Game::toggle_stop_motion() { _presentation.toggle_stop_motion(); }

void Game::toggle_debug_mask() {
    _debug_mask = !_debug_mask;
    _presentation.set_debug_mask(_debug_mask);
}

nlohmann::ordered_json Game::presentation_report() const {
    const Vec2 focus = _presentation.camera_focus();
    nlohmann::ordered_json report;
    report["presentation"] = _presentation.kind();
    report["theme"] = _theme;
    // The settings are null until start() has run, so a report asked for earlier gives HIGH.
    report["quality"] =
        static_cast<int>(settings == nullptr ? GameSettings::Quality::HIGH : settings->quality());
    report["camera"] = {{"focus", {focus.x, focus.y}}, {"zoom", _presentation.camera_zoom()}};
    return report;
}

// While the minimap is hidden its rectangle is reported as zeros.
nlohmann::ordered_json Game::minimap_report() {
    const Minimap& minimap = _hud.minimap();
    const FloatRect rect = minimap_screen_rect().value_or(FloatRect{});
    const FloatRect view = minimap.view_rect;
    nlohmann::ordered_json report;
    report["visible"] = minimap.is_visible();
    report["rect"] = {rect.x, rect.y, rect.w, rect.h};
    report["view_rect"] = {view.x, view.y, view.w, view.h};
    return report;
}

nlohmann::ordered_json Game::flow_report() const {
    // The state's number is the index here, so the names must keep the order of the Flyover
    // values.
    static constexpr std::array<std::string_view, 4> FLYOVER_NAMES = {"none", "running", "finished",
                                                                      "skipped"};
    nlohmann::ordered_json report;
    report["overlay"] = overlay();
    report["demo"] = _demo.running();
    report["paused"] = _paused;
    report["result"] = _result_shown ? _result_info : nlohmann::ordered_json();
    report["flyover"] = FLYOVER_NAMES[static_cast<std::size_t>(_flyover)];
    return report;
}

std::vector<int> Game::snapshot_ticks() const { return _timeline.snapshot_ticks(); }

bool Game::handle_input(const InputEvent& event) { return _input.handle(event); }

// Stops time and stores the game, as the system may end a background app without further notice.
// The remembered pause states are set too, so closing a menu or the question later does not
// restart time by itself.
void Game::enter_background() {
    end_flyover(false);
    _paused = true;
    _paused_before_menu = true;
    _paused_before_nuke = true;
    clear_touch();
    suspend_if_running();
    settings->save();
}

void Game::prepare_to_close() {
    suspend_if_running();
    settings->save();
}

// Closes one layer per call, the topmost first. With nothing open it leads to the pause menu, and
// from the result it returns to the level list.
void Game::go_back() {
    if (_hud.confirmation_open()) {
        decide_nuke(false);
    } else if (_hud.briefing().is_visible()) {
        close_briefing();
    } else if (_flyover == Flyover::RUNNING) {
        end_flyover();
    } else if (_hud.settings_open()) {
        _hud.settings_panel()->close();
    } else if (_hud.pause_menu_open()) {
        menu_action("resume");
    } else if (_result_shown) {
        leave("levels");
    } else {
        open_pause_menu();
    }
}

// Stores only what is worth continuing: not a demo, a finished game, one still at tick 0, or a
// level without an id to find it by.
void Game::suspend_if_running() {
    if (_sim == nullptr || _demo.running() || _sim->finished() || _sim->tick_count() == 0 ||
        _mission_id.empty())
        return;
    progress->suspend(_mission_id, *_sim);
    progress->save();
}

void Game::leave(const std::string& target) {
    _audio.play_ui("click");
    suspend_if_running();
    progress->save();
    settings->save();
    // Sent last, so whoever acts on it finds the progress and settings already saved and nothing
    // here runs afterwards.
    leave_requested.emit(target);
}

}  // namespace foldwick
