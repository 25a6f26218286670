/*
 * Checks the HUD over a playing level: texts and button states, signals sent by clicks, layout at
 * many window sizes and scales, overlays, and the finished picture. Most tests build a small
 * LevelSim, hand it to setup(), change something, call refresh() and read the controls. Positions
 * of controls are in HUD units, while pointer events and pictures use screen pixels, so tests that
 * cross over multiply or divide by ui_scale(). Layout must be run before rectangles are read.
 * Picture tests draw into a transparent target, so alpha shows where the HUD painted.
 */
#include "ui/hud.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main/game_settings.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/render_target.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "sim/level_sim.h"
#include "sim/terrain_mask.h"
#include "support/display.h"
#include "support/gl_window.h"
#include "support/terrain_paint.h"
#include "ui/briefing_card.h"
#include "ui/flyover_hint.h"
#include "ui/minimap.h"
#include "ui/paper_ui.h"
#include "ui/pause_menu.h"
#include "ui/play_info.h"
#include "ui/settings_panel.h"

namespace foldwick {
namespace {

using Id = Hud::ControlId;

// The window size each HudTest starts with; tests of other sizes call set_viewport() again.
constexpr Vec2 SCREEN = {1280, 720};

// The fixed numbers reappear in expected texts: 20 mimbles as those waiting and 10 as the number
// to save. No hatch is set here, so a test that needs a mimble on the field adds one.
LevelSpec spec_with(SkillStock skills, int time_limit_seconds = 300) {
    LevelSpec spec;
    spec.title = "Louka";
    spec.mimble_count = 20;
    spec.save_required = 10;
    spec.time_limit_seconds = time_limit_seconds;
    spec.skills = std::move(skills);
    return spec;
}

// Uses a small 64x64 terrain, enough for rules that do not depend on the ground.
LevelSim sim_with(SkillStock skills, int time_limit_seconds = 300) {
    return LevelSim(spec_with(std::move(skills), time_limit_seconds), TerrainMask(64, 64));
}

// The paper look needs textures, so the HUD is built with a GL context; the rules need no drawing.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a display the early return leaves both pointers null, which TearDown() copes
        // with.
        if (!test::require_display_or_skip()) return;
        _window = test::open_hidden_gl_window();
        ASSERT_TRUE(_window->has_display());
        // The window comes first because building the HUD needs its GL context.
        hud = std::make_unique<Hud>();
        hud->set_viewport(SCREEN);
    }

    // The HUD must go while the GL context still exists. Left to the destructor, members would go
    // in reverse order of declaration, the window first.
    void TearDown() override {
        hud.reset();
        _window.reset();
    }

    // A left click at the middle of `control`, in screen pixels.
    void click(const ui::Control& control) {
        // Brings the rectangles up to date, since earlier calls may have moved or shown controls.
        hud->root().layout();
        const FloatRect rect = control.rect();
        // Turns HUD units into screen pixels: at scale 1.3 a middle of (100, 50) is clicked at
        // (130, 65).
        const Vec2 at = Vec2{rect.x + rect.w / 2, rect.y + rect.h / 2} * hud->ui_scale();
        // Press and release at the same point make up one full click.
        hud->root().handle(ui::PointerEvent::press(at));
        hud->root().handle(ui::PointerEvent::release(at));
    }

    // The HUD drawn into a cleared `width` x `height` target.
    Image drawn(int width, int height) {
        Canvas canvas;
        RenderTarget target(width, height);
        EXPECT_TRUE(target.is_valid());
        canvas.begin_frame(width, height);
        canvas.begin_target(target);
        // Starts from full transparency, so an alpha near 0 in the result means the HUD drew
        // nothing there.
        canvas.clear({0, 0, 0, 0});
        hud->root().draw(canvas);
        // Read while the target is still the one being drawn to, before end_target() leaves it.
        Image image = canvas.read_pixels();
        canvas.end_target();
        canvas.end_frame();
        return image;
    }

    std::unique_ptr<Hud> hud;

private:
    std::unique_ptr<Window> _window;
};

// The time is rounded up to whole seconds: 125 s reads 2:05, and still does one tick later when
// slightly less remains. The first text is there right after setup(), with no refresh().
TEST_F(HudTest, StatisticsCountMimblesAndTimeLeftInWholeSeconds) {
    LevelSim sim = sim_with({}, 125);
    hud->setup(sim);
    EXPECT_EQ(hud->stats_text(), "Venku 0     Doma 0 / 10     Čeká 20     Čas 2:05");
    sim.tick();
    hud->refresh(false, 1.0f);
    EXPECT_EQ(hud->stats_text(), "Venku 0     Doma 0 / 10     Čeká 20     Čas 2:05")
        << "a started second counts whole";
    EXPECT_EQ(hud->release_rate_text(), "50");
    EXPECT_EQ(hud->title_text(), "Louka");
}

// Each row sets the inputs and lists the controls' expected state. Step shows only while paused
// and unfinished; rewind is off at tick 0, in a demo and at the end; the nuke is off once started,
// in a demo and at the end; skills are off only at the end.
TEST_F(HudTest, RefreshFollowsPauseSpeedTicksNukeFinishAndDemo) {
    struct Case {
        const char* name;
        int ticks;
        bool nuke;
        bool paused;
        float speed;
        bool demo;
        const char* pause_text;
        bool step_visible;
        bool rewind_disabled;
        const char* speed_text;
        bool nuke_disabled;
        const char* nuke_text;
        bool skills_disabled;
    };
    const Case cases[] = {
        {"at tick 0", 0, false, false, 1.0f, false, "Pauza", false, true, "1×", false, "Odpálit vše", false},
        {"running", 1, false, false, 1.0f, false, "Pauza", false, false, "1×", false, "Odpálit vše", false},
        {"paused", 1, false, true, 1.0f, false, "Pokračuj", true, false, "1×", false, "Odpálit vše", false},
        {"fast", 1, false, false, 3.0f, false, "Pauza", false, false, "3×", false, "Odpálit vše", false},
        {"slow", 1, false, false, 0.5f, false, "Pauza", false, false, "½×", false, "Odpálit vše", false},
        {"nuking", 1, true, false, 1.0f, false, "Pauza", false, false, "1×", true, "Odpočet…", false},
        {"demo", 1, false, false, 1.0f, true, "Pauza", false, true, "1×", true, "Odpálit vše", false},
        {"finished", 17, false, true, 1.0f, false, "Pokračuj", false, true, "1×", true, "Odpálit vše", true},
    };
    for (const Case& c : cases) {
        // The one-second limit lets the "finished" row reach the end in 17 ticks, while one tick
        // leaves the other levels running.
        LevelSim sim = sim_with({{Skill::BUILDER, 3}}, 1);
        for (int tick = 0; tick < c.ticks; ++tick) sim.tick();
        // Started after the ticks and before setup(), so the HUD meets a countdown already under
        // way.
        if (c.nuke) {
            ASSERT_TRUE(sim.start_nuke()) << "case " << c.name;
        }
        hud->setup(sim, "", {}, false, c.demo);
        hud->refresh(c.paused, c.speed);
        // Uses the skills column, as skills are disabled in these rows exactly when the level is
        // finished. It also proves that 17 ticks were enough.
        EXPECT_EQ(sim.finished(), c.skills_disabled) << "case " << c.name;
        EXPECT_EQ(hud->control(Id::PAUSE).text(), c.pause_text) << "case " << c.name;
        EXPECT_EQ(hud->control(Id::STEP).is_visible(), c.step_visible) << "case " << c.name;
        EXPECT_EQ(hud->control(Id::REWIND).is_disabled(), c.rewind_disabled) << "case " << c.name;
        EXPECT_EQ(hud->control(Id::SPEED).text(), c.speed_text) << "case " << c.name;
        EXPECT_EQ(hud->control(Id::NUKE).is_disabled(), c.nuke_disabled) << "case " << c.name;
        EXPECT_EQ(hud->control(Id::NUKE).text(), c.nuke_text) << "case " << c.name;
        EXPECT_EQ(hud->skill_button(static_cast<int>(Skill::BUILDER))->is_disabled(), c.skills_disabled)
            << "case " << c.name;
    }
}

// With no level set up, refresh() must ignore even its arguments: paused and 3.0 leave "Pauza" and
// "1×" in place.
TEST_F(HudTest, RefreshBeforeSetupChangesNothing) {
    hud->refresh(true, 3.0f);
    EXPECT_EQ(hud->stats_text(), "");
    EXPECT_EQ(hud->release_rate_text(), "50");
    EXPECT_EQ(hud->control(Id::PAUSE).text(), "Pauza");
    EXPECT_EQ(hud->control(Id::SPEED).text(), "1×");
    EXPECT_FALSE(hud->control(Id::STEP).is_visible());
}

TEST_F(HudTest, OnlySkillsInStockGetButtonsNumberedWithoutGaps) {
    // The digger is listed before the builder on purpose, and the climber has a stock of 0: the
    // buttons follow the skills' own order, and the numbering passes over the climber.
    LevelSim sim = sim_with({{Skill::DIGGER, 2}, {Skill::BUILDER, 3}, {Skill::CLIMBER, 0}});
    hud->setup(sim);
    const int builder = static_cast<int>(Skill::BUILDER);
    const int digger = static_cast<int>(Skill::DIGGER);
    EXPECT_EQ(hud->visible_skills(), (std::vector<int>{builder, digger}));
    EXPECT_EQ(hud->skill_caption(builder)->text(), "1 · Stavitel");
    EXPECT_EQ(hud->skill_caption(digger)->text(), "2 · Kopáč");
    EXPECT_EQ(hud->skill_count(builder)->text(), "3");
    EXPECT_EQ(hud->skill_count(digger)->text(), "2");
    // A skill without a button gives null, so callers go through visible_skills() or test the
    // pointer.
    EXPECT_EQ(hud->skill_button(static_cast<int>(Skill::CLIMBER)), nullptr);
    EXPECT_EQ(hud->skill_button(digger)->tooltip(), Hud::SKILL_TIPS[digger]);
}

// Follows one skill from its last use to the next setup(): refresh() only disables the button,
// keeping the row in place, while setup() rebuilds the row from the stock and drops it.
TEST_F(HudTest, UsedUpSkillStaysDisabledAndReportsPressesAsUnavailable) {
    LevelSpec spec = spec_with({{Skill::BOMBER, 1}});
    // The hatch lets a mimble out, as the skill needs someone to be given to; the loop below ticks
    // until one appears.
    spec.hatches = {{30, 10}};
    LevelSim sim(spec, TerrainMask(64, 64));
    hud->setup(sim);
    while (sim.mimbles().empty()) sim.tick();
    // Spends the only bomber in stock.
    ASSERT_TRUE(sim.assign_skill(sim.mimbles().front(), Skill::BOMBER));
    hud->refresh(false, 1.0f);
    const int bomber = static_cast<int>(Skill::BOMBER);
    ASSERT_NE(hud->skill_button(bomber), nullptr) << "a used-up skill keeps its button until the next setup";
    EXPECT_EQ(hud->skill_count(bomber)->text(), "0");
    EXPECT_TRUE(hud->skill_button(bomber)->is_disabled());
    std::vector<int> selected;
    std::vector<int> unavailable;
    hud->skill_selected.connect([&](int skill) { selected.push_back(skill); });
    hud->skill_unavailable.connect([&](int skill) { unavailable.push_back(skill); });
    click(*hud->skill_button(bomber));
    const FloatRect rect = hud->skill_button(bomber)->rect();
    // This position is taken in HUD units without the scale that click() applies, which matches
    // screen pixels only at scale 1.
    hud->root().handle(ui::PointerEvent::wheel({rect.x + 4, rect.y + 4}, ui::PointerButton::WHEEL_UP));
    EXPECT_EQ(selected, std::vector<int>{});
    // The click and the wheel turn each report the skill once as unavailable, and neither selects
    // it.
    EXPECT_EQ(unavailable, (std::vector<int>{bomber, bomber}));
    // The same level set up again now has a stock of 0 for this skill.
    hud->setup(sim);
    EXPECT_EQ(hud->skill_button(bomber), nullptr) << "after a rewind the used-up skill loses its button";
    EXPECT_TRUE(hud->visible_skills().empty());
}

TEST_F(HudTest, PressesEmitTheirSignals) {
    LevelSim sim = sim_with({{Skill::MINER, 4}});
    hud->setup(sim);
    // One tick and a paused refresh() bring every button of the table into use: at tick 0 rewind
    // would be disabled, and while running the step button would be hidden.
    sim.tick();
    hud->refresh(true, 1.0f);
    std::vector<std::string> heard;
    // The name is captured by value because the inner function outlives this call, while the list
    // is shared by reference.
    const auto listen = [&](Signal<>& signal, const char* name) {
        signal.connect([&heard, name] { heard.emplace_back(name); });
    };
    listen(hud->menu_pressed, "menu");
    listen(hud->rewind_pressed, "rewind");
    listen(hud->pause_pressed, "pause");
    listen(hud->step_pressed, "step");
    listen(hud->speed_pressed, "speed");
    listen(hud->restart_pressed, "restart");
    listen(hud->nuke_requested, "nuke");
    listen(hud->sound_pressed, "sound");
    // The step's direction is part of the recorded text, so swapped buttons for the release rate
    // would show up.
    hud->release_rate_step.connect([&](int delta) { heard.push_back("rate " + std::to_string(delta)); });
    hud->skill_selected.connect([&](int skill) { heard.push_back("skill " + std::to_string(skill)); });
    struct Case {
        Id control;
        const char* expected;
    };
    const Case cases[] = {
        {Id::MENU, "menu"},   {Id::RATE_DOWN, "rate -1"}, {Id::RATE_UP, "rate 1"}, {Id::REWIND, "rewind"},
        {Id::PAUSE, "pause"}, {Id::STEP, "step"},         {Id::SPEED, "speed"},    {Id::RESTART, "restart"},
        {Id::NUKE, "nuke"},   {Id::SOUND, "sound"},
    };
    for (const Case& c : cases) {
        // Cleared before each click, so the comparison demands exactly one signal and no second
        // one from another button.
        heard.clear();
        click(hud->control(c.control));
        EXPECT_EQ(heard, std::vector<std::string>{c.expected}) << "case " << c.expected;
    }
    heard.clear();
    click(*hud->skill_button(static_cast<int>(Skill::MINER)));
    // The signal carries the number of the skill itself, 6 for the miner, not its place in the
    // row, which here would be the first.
    EXPECT_EQ(heard, std::vector<std::string>{"skill 6"});
}

TEST_F(HudTest, EveryControlIdNamesItsOwnButtonInRowOrder) {
    hud->root().layout();
    // Starts left of the screen so that the first visible control passes at any position from 0
    // up.
    float left = -1.0f;
    for (std::size_t index = 0; index < Hud::CONTROL_COUNT; ++index) {
        const ui::Button& button = hud->control(static_cast<Id>(index));
        // Hidden controls take no part in the row, so their rectangles say nothing about the
        // order.
        if (!button.is_visible()) continue;
        EXPECT_GT(button.rect().x, left) << "control " << index << " stands right of the one before";
        left = button.rect().x;
    }
}

TEST_F(HudTest, SelectionPressesOnlyTheChosenButtonSilently) {
    LevelSim sim = sim_with({{Skill::CLIMBER, 1}, {Skill::FLOATER, 1}, {Skill::DIGGER, 1}});
    hud->setup(sim);
    int emitted = 0;
    hud->skill_selected.connect([&](int) { ++emitted; });
    // The last round passes -1 for no selection, which has to release the button pressed before.
    for (int chosen : {1, 7, -1}) {
        hud->select_skill(chosen);
        EXPECT_EQ(hud->selected_skill(), chosen);
        for (int skill : hud->visible_skills()) {
            EXPECT_EQ(hud->skill_button(skill)->is_pressed(), skill == chosen) << "chosen " << chosen;
        }
    }
    // Selecting from code must not send skill_selected; a listener that selects in turn would
    // otherwise call itself again.
    EXPECT_EQ(emitted, 0);
    hud->setup(sim);
    EXPECT_EQ(hud->selected_skill(), -1) << "setup clears the selection";
}

// Widths stay between 96 and 132 HUD units: two skills on 800 stop at 132 although there is room
// for more, and eight on 480 stop at 96. Between the limits the window decides: 1280 pixels at
// scale 1.3 are about 985 units, so each button gets 111, a little less than the 113 on 1000.
TEST_F(HudTest, SkillButtonsShareTheWidthWithinTheirLimits) {
    struct Case {
        const char* name;
        Vec2 viewport;
        float scale;
        int skills;
        float width;
    };
    const Case cases[] = {
        {"eight on 1280", {1280, 720}, 1.0f, 8, 132.0f},
        {"eight in a window too narrow even when scaled down", {480, 600}, 1.0f, 8, 96.0f},
        {"eight on 1000", {1000, 600}, 1.0f, 8, 113.0f},
        {"eight on 1280 at 1.3", {1280, 720}, 1.3f, 8, 111.0f},
        {"two on 800", {800, 600}, 1.0f, 2, 132.0f},
    };
    for (const Case& c : cases) {
        SkillStock stock;
        for (int index = 0; index < c.skills; ++index) stock.set(SKILL_ORDER[index], 5);
        LevelSim sim = sim_with(stock);
        // Goes back to scale 1 before setup() so that no case inherits the scale of the one
        // before. The wanted scale is set afterwards, which also shows that a change of scale
        // resizes existing buttons.
        hud->set_ui_scale(1.0f);
        hud->set_viewport(c.viewport);
        hud->setup(sim);
        hud->set_ui_scale(c.scale);
        for (int skill : hud->visible_skills()) {
            EXPECT_EQ(hud->skill_button(skill)->min_size().x, c.width) << "case " << c.name;
        }
    }
}

// Writes a rectangle as position and size for failure messages.
std::string describe(FloatRect rect) {
    return "(" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ") " + std::to_string(rect.w) +
           "x" + std::to_string(rect.h);
}

bool lies_inside(FloatRect inner, FloatRect outer) {
    // Allows for float rounding: an inner edge at 100.005 fits an outer edge at 100, one at 100.02
    // does not.
    constexpr float SLACK = 0.01f;
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
           inner.x + inner.w <= outer.x + outer.w + SLACK && inner.y + inner.h <= outer.y + outer.h + SLACK;
}

// Every visible control below `parent`, depth first.
void collect_shown(const ui::Control& parent, std::vector<const ui::Control*>& shown) {
    for (const auto& child : parent.children()) {
        // Leaves out the whole branch, since nothing below a hidden control is shown, whatever its
        // own flag says.
        if (!child->is_visible()) continue;
        shown.push_back(child.get());
        collect_shown(*child, shown);
    }
}

TEST_F(HudTest, BottomBarContentsLieInsideTheBar) {
    SkillStock stock;
    for (Skill skill : SKILL_ORDER) stock.set(skill, 5);
    LevelSim sim = sim_with(stock);
    for (double scale : GameSettings::UI_SCALES) {
        hud->set_ui_scale(static_cast<float>(scale));
        hud->setup(sim);
        hud->refresh(true, 1.0f);
        hud->root().layout();
        // The root's size is in HUD units, so the same figures for the kept room hold at every
        // scale.
        const Vec2 area = hud->root().size();
        // The room reaches 12 units from either side and ends 10 above the bottom edge: at
        // 1280x720 and scale 1 it is 1256 wide and runs from y = 560 to y = 710.
        const FloatRect bar = {12.0f, area.y - Hud::BOTTOM_BAR_HEIGHT, area.x - 24.0f,
                               Hud::BOTTOM_BAR_HEIGHT - 10.0f};
        EXPECT_TRUE(lies_inside(hud->bottom_bar().rect(), bar))
            << "at scale " << scale << " the bar is " << describe(hud->bottom_bar().rect()) << ", kept room "
            << describe(bar);
        std::vector<const ui::Control*> contents;
        // Also visits nested controls, so a caption that sticks out of its button is noticed as
        // well.
        collect_shown(hud->bottom_bar(), contents);
        for (const ui::Control* part : contents) {
            EXPECT_TRUE(lies_inside(part->rect(), bar))
                << "at scale " << scale << " a " << part->kind() << " at " << describe(part->rect())
                << " leaves the bar " << describe(bar);
        }
    }
}

// Every button of both bars: the controls and the skills.
std::vector<const ui::Button*> bar_buttons(const Hud& hud) {
    std::vector<const ui::Button*> buttons;
    for (std::size_t index = 0; index < Hud::CONTROL_COUNT; ++index) {
        buttons.push_back(&hud.control(static_cast<Id>(index)));
    }
    // Only visible skills are asked for, as the others have no button and would add null pointers.
    for (int skill : hud.visible_skills()) buttons.push_back(hud.skill_button(skill));
    return buttons;
}

// Fills the bottom bar with as many skill buttons as it can have, the hardest case for a narrow
// window.
LevelSim sim_with_every_skill() {
    SkillStock stock;
    for (Skill skill : SKILL_ORDER) stock.set(skill, 5);
    return sim_with(stock);
}

// Touch mode lays the HUD out no differently: its players pick from the same scales, so the scales of the
// settings cover a phone-sized window in either mode.
TEST_F(HudTest, SmallWindowsLowerTheScaleUntilEveryControlIsOnScreen) {
    struct State {
        const char* name;
        bool paused;
        bool demo;
        bool nuking;
    };
    // The second state turns on all that widens the bars at once: pause, demo, countdown and,
    // through the paused flag, the FPS display.
    const State states[] = {{"running", false, false, false}, {"at its widest", true, true, true}};
    const Vec2 windows[] = {{640, 360}, {800, 600}, {1280, 720}};
    for (const Vec2 window : windows) {
        for (double setting : GameSettings::UI_SCALES) {
            for (const State& state : states) {
                LevelSim sim = sim_with_every_skill();
                if (state.nuking) {
                    ASSERT_TRUE(sim.start_nuke());
                }
                // Window and scale are set before setup(), so the texts of this state are laid out
                // for the window under test.
                hud->set_viewport(window);
                hud->set_ui_scale(static_cast<float>(setting));
                hud->show_fps(state.paused);
                hud->setup(sim, "24 · Origami finále", {}, true, state.demo);
                hud->refresh(state.paused, 0.5f);
                hud->root().layout();
                // Read after layout(), since this is the scale in effect, which may be lower than
                // the player's setting.
                const float scale = hud->ui_scale();
                const std::string where = std::to_string(static_cast<int>(window.x)) + "x" +
                                          std::to_string(static_cast<int>(window.y)) + " at " +
                                          std::to_string(setting) + ", " + state.name;
                // Fitting may only shrink the HUD, never enlarge it beyond the setting.
                EXPECT_LE(scale, static_cast<float>(setting)) << where;
                // The window in HUD units: 640x360 at a scale of 0.5 offers 1280x720 units.
                const FloatRect screen = {0, 0, window.x / scale, window.y / scale};
                for (const ui::Button* button : bar_buttons(*hud)) {
                    // Hidden buttons may keep any old position and are left out.
                    if (!button->is_visible()) continue;
                    EXPECT_TRUE(lies_inside(button->rect(), screen))
                        << where << ": \"" << button->text() << "\" at " << describe(button->rect())
                        << " in a window of " << describe(screen);
                }
                const FloatRect top = hud->top_bar().rect();
                EXPECT_TRUE(lies_inside(top, screen)) << where << ": top bar " << describe(top);
                // Being on screen is not enough in a low window; the top bar must also end above
                // the bottom one.
                EXPECT_LE(top.y + top.h, hud->bottom_bar().rect().y) << where << ": the bars overlap";
            }
        }
    }
}

TEST_F(HudTest, TheBriefingCardKeepsItsButtonOnScreenInSmallWindows) {
    nlohmann::ordered_json skills = nlohmann::ordered_json::array();
    // Each entry becomes a pair of skill number and count, for example [6, 2] for the miner.
    for (const Skill skill : SKILL_ORDER) skills.push_back({static_cast<int>(skill), 2});
    // Fills in every part of the card at once; 400 letters without a space make the briefing long
    // and hard to wrap, so the card claims as much height as it can.
    const nlohmann::ordered_json data = {{"title", "24 · Origami finále"},
                                         {"chapter", "Kapitola IV. Bouřková hora"},
                                         {"introduces", "Razič"},
                                         {"briefing", std::string(400, 'm')},
                                         {"goal", "Cíl: zachraň 30 z 40 mimblů"},
                                         {"skills", skills},
                                         {"tier", 5},
                                         {"thresholds", {30, 34, 38}}};
    LevelSim sim = sim_with_every_skill();
    for (const Vec2 window : {Vec2{640, 360}, Vec2{800, 600}, Vec2{1280, 720}}) {
        for (double setting : GameSettings::UI_SCALES) {
            hud->set_viewport(window);
            hud->set_ui_scale(static_cast<float>(setting));
            hud->setup(sim, "", {}, true, false);
            hud->briefing().open(data);
            hud->root().layout();
            const float scale = hud->ui_scale();
            const FloatRect screen = {0, 0, window.x / scale, window.y / scale};
            const std::vector<const ui::Button*> shown = hud->root().shown_buttons();
            // The button is found by its caption, so renaming "Hrát" on the card means changing it
            // here.
            const auto play = std::find_if(shown.begin(), shown.end(),
                                           [](const ui::Button* button) { return button->text() == "Hrát"; });
            // Stops before the iterator is used when no such button is shown.
            ASSERT_NE(play, shown.end());
            EXPECT_TRUE(lies_inside((*play)->rect(), screen))
                << window.x << "x" << window.y << " at " << setting << ": " << describe((*play)->rect());
            // Closes the card so that the next size opens it afresh instead of over an open one.
            hud->briefing().close();
        }
    }
}

// The other half of the fitting rule: from 1280x720 up, even a demo with every skill must leave
// the player's scale untouched at each setting offered.
TEST_F(HudTest, WindowsWithRoomKeepThePlayersScale) {
    LevelSim sim = sim_with_every_skill();
    for (const Vec2 window : {Vec2{1280, 720}, Vec2{1920, 1080}}) {
        for (double setting : GameSettings::UI_SCALES) {
            hud->set_viewport(window);
            hud->set_ui_scale(static_cast<float>(setting));
            hud->setup(sim, "", {}, true, true);
            EXPECT_FLOAT_EQ(hud->ui_scale(), static_cast<float>(setting)) << "window " << window.x;
            // The reported height is in screen pixels: the constant in HUD units times the scale.
            EXPECT_FLOAT_EQ(hud->bottom_bar_height(), Hud::BOTTOM_BAR_HEIGHT * static_cast<float>(setting));
        }
    }
}

// At scale 1 the bars are 72 and 160 high; times 1.3 that gives 93.6 and 208.
TEST_F(HudTest, BarHeightsFollowTheScale) {
    hud->set_ui_scale(1.3f);
    EXPECT_FLOAT_EQ(hud->top_bar_height(), 93.6f);
    EXPECT_FLOAT_EQ(hud->bottom_bar_height(), 208.0f);
    EXPECT_FLOAT_EQ(hud->root().scale(), 1.3f);
}

TEST_F(HudTest, SoundFpsRestartAndResultTexts) {
    EXPECT_EQ(hud->control(Id::SOUND).tooltip(), "Zvuk je zapnutý (T)");
    hud->set_sound(false);
    EXPECT_EQ(hud->control(Id::SOUND).tooltip(), "Zvuk je vypnutý (T)");

    LevelSim sim = sim_with({}, 1);
    // The last argument marks a demo, which turns the restart button into an offer to play the
    // mission oneself.
    hud->setup(sim, "Vlastní", {"Stav schody."}, true, true);
    EXPECT_EQ(hud->title_text(), "Vlastní");
    EXPECT_EQ(hud->control(Id::RESTART).text(), "Hrát sám");
    EXPECT_EQ(hud->control(Id::RESTART).tooltip(), "Ukončí ukázku a spustí misi znovu (R)");
    // A plain setup() of the same level must put the usual caption and tip back.
    hud->setup(sim);
    EXPECT_EQ(hud->control(Id::RESTART).text(), "Znovu");
    EXPECT_EQ(hud->control(Id::RESTART).tooltip(), "Začne misi znovu (R)");

    EXPECT_FALSE(hud->fps_visible());
    hud->show_fps(true);
    // Thirty frames of a sixtieth make half a second, enough for the counter to settle on 60
    // before refresh() is called.
    for (int frame = 0; frame < 30; ++frame) hud->update(1.0f / 60.0f);
    hud->refresh(false, 1.0f);
    EXPECT_EQ(hud->fps_text(), "60 FPS");

    while (!sim.finished()) sim.tick();
    // With no details given, the level's own numbers decide the wording: 0 saved of 20 with 10
    // needed is a loss.
    hud->show_result(sim, nlohmann::ordered_json::object());
    EXPECT_EQ(hud->result_text(), "Tentokrát to nevyšlo\nZachráněno 0 z 20 mimblů (potřeba 10).");
    // The demo flag changes the heading and the subject of the sentence, while the numbers stay
    // the same.
    hud->show_result(sim, {{"demo", true}});
    EXPECT_EQ(hud->result_text(), "Konec ukázky\nUkázka zachránila 0 z 20 mimblů (potřeba 10).");
    // Setting up a level closes the result left from the last one.
    hud->setup(sim);
    EXPECT_FALSE(hud->result_open());
}

// One window size and scale for the picture test; the scale is the setting, which a small window
// may lower.
struct Drawing {
    Vec2 window;
    float scale;
};

// Builds names such as "w1280h720_scale85", with only letters, digits and underscores, as
// GoogleTest requires. Rounding matters because 0.85f * 100 need not be exactly 85 and a plain
// cast could cut it to 84. The picture's file name uses the same text.
std::string drawing_name(const ::testing::TestParamInfo<Drawing>& info) {
    const Drawing& drawing = info.param;
    return "w" + std::to_string(static_cast<int>(drawing.window.x)) + "h" +
           std::to_string(static_cast<int>(drawing.window.y)) + "_scale" +
           std::to_string(static_cast<int>(std::lround(drawing.scale * 100.0f)));
}

// Names the case in test listings, which otherwise show the parameter's bytes.
void PrintTo(const Drawing& drawing, std::ostream* out) { *out << drawing_name({drawing, 0}); }

// Takes the window, the HUD and drawn() from HudTest and adds the parameter, so each drawing gets
// a HUD of its own.
class HudDrawing : public HudTest, public ::testing::WithParamInterface<Drawing> {};

// Drawn at its widest (paused, a demo, seven skills), written to the test folder for a look.
TEST_P(HudDrawing, DrawsBothBarsAndLeavesThePlayFieldClear) {
    const Drawing& drawing = GetParam();
    SkillStock stock;
    // Leaving out one skill gives an odd number of buttons, so that one of them stands in the
    // middle of the bar, where a pixel is read below.
    for (Skill skill : SKILL_ORDER) stock.set(skill, skill == Skill::BOMBER ? 0 : 3);
    LevelSim sim = sim_with(stock);
    hud->set_viewport(drawing.window);
    hud->set_ui_scale(drawing.scale);
    hud->setup(sim, "24 · Origami finále", {}, true, true);
    hud->show_fps(true);
    hud->refresh(true, 1.0f);
    const int width = static_cast<int>(drawing.window.x);
    const int height = static_cast<int>(drawing.window.y);
    const Image image = drawn(width, height);
    // Written before the pixel checks, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(image.write_png(::testing::TempDir() + "hud_" + drawing_name({drawing, 0}) + ".png"));

    // Fixed points near the corners, chosen to hit paper at every size and scale in the list.
    EXPECT_GT(image.pixel(40, 40).a, 0.9f) << "title tab paper at the top left";
    EXPECT_GT(image.pixel(width - 40, 40).a, 0.9f) << "statistics tab at the top right";
    EXPECT_LT(image.pixel(width / 2, height / 2).a, 0.05f) << "the play field stays clear";
    // Four pixels below the bar's reported height, so a bar drawn taller than it claims is caught.
    EXPECT_LT(image.pixel(width / 2, static_cast<int>(hud->top_bar_height()) + 4).a, 0.05f)
        << "nothing below the top bar";
    // Offsets from the bottom use the reported height and so follow a lowered scale: with a bar of
    // 160 in a window of 720 this reads y = 680.
    EXPECT_GT(image.pixel(width / 2, height - static_cast<int>(hud->bottom_bar_height() / 4)).a, 0.9f)
        << "middle skill button in the bottom bar";
    // Higher up and close to the left end, where the bar itself must show: with a bar of 160 in a
    // window of 720 this is y = 624.
    EXPECT_GT(image.pixel(20, height - static_cast<int>(hud->bottom_bar_height() * 0.6f)).a, 0.9f)
        << "bottom bar paper at its left end";
    // The bar ends 10 units above the edge; half alpha is allowed here because a soft shadow may
    // reach this far.
    EXPECT_LT(image.pixel(width / 2, height - 3).a, 0.5f) << "the bar keeps clear of the bottom edge";
}

// Each press shows the next hint and stays on the last. In these cases the button reads "Další
// tip" only while at least two hints are still unseen: after the first of three, but not after the
// first of two.
TEST_F(HudTest, TheTipButtonWalksThroughTheHintsAndRepeatsTheLast) {
    struct Case {
        std::vector<std::string> hints;
        std::vector<std::pair<std::string, std::string>> presses;
    };
    const Case cases[] = {
        {{"A", "B", "C"},
         {{"Tip 1/3: A", "Další tip"},
          {"Tip 2/3: B", "Nápověda"},
          {"Tip 3/3: C", "Nápověda"},
          {"Tip 3/3: C", "Nápověda"}}},
        {{"A", "B"}, {{"Tip 1/2: A", "Nápověda"}, {"Tip 2/2: B", "Nápověda"}}},
        {{"A"}, {{"Tip 1/1: A", "Nápověda"}, {"Tip 1/1: A", "Nápověda"}}},
    };
    LevelSim sim = sim_with({});
    for (const Case& c : cases) {
        // A new setup() must start the walk again, so no hint of the case before remains.
        hud->setup(sim, "Louka", c.hints);
        EXPECT_EQ(hud->pause_menu().hint_text(), "");
        EXPECT_EQ(hud->pause_menu().hint_button_text(), "Nápověda");
        for (const auto& [text, caption] : c.presses) {
            hud->pause_menu().next_hint();
            EXPECT_EQ(hud->pause_menu().hint_text(), text);
            EXPECT_EQ(hud->pause_menu().hint_button_text(), caption);
        }
    }
}

TEST_F(HudTest, OpeningSettingsTwiceKeepsOneAndClosingTheMenuDiscardsIt) {
    GameSettings settings;
    LevelSim sim = sim_with({});
    hud->setup(sim);
    hud->open_settings();
    // Without settings there is nothing to show, so the call is ignored instead of opening an
    // empty panel.
    EXPECT_FALSE(hud->settings_open()) << "nothing to edit yet";
    hud->set_settings(&settings);
    hud->show_pause_menu();
    hud->open_settings();
    SettingsPanel* first = hud->settings_panel();
    hud->open_settings();
    // The same pointer proves that the second call kept the open panel, with whatever was being
    // edited in it.
    EXPECT_EQ(hud->settings_panel(), first);
    hud->close_pause_menu();
    // The panel belongs to the pause menu, so closing the menu takes the panel with it.
    EXPECT_FALSE(hud->settings_open());
}

TEST_F(HudTest, TheFlightCaptionSpeaksToTheDeviceAndAnyPressSkipsTheFlight) {
    EXPECT_EQ(hud->flyover().text(), FlyoverHint::DESKTOP_TEXT);
    hud->set_touch_mode(true);
    EXPECT_EQ(hud->flyover().text(), FlyoverHint::TOUCH_TEXT);
    int skips = 0;
    hud->flyover().skipped.connect([&skips] { ++skips; });
    // Made visible by hand, since no flight is running; the layout that follows gives it its place
    // over the screen.
    hud->flyover().set_visible(true);
    hud->root().layout();
    const Vec2 top_bar = {40.0f, 40.0f};
    const Vec2 play_field = {640.0f, 360.0f};
    // This press lands where the top bar is, so the hint must catch it before the buttons do.
    hud->root().handle(ui::PointerEvent::press(top_bar));
    hud->root().handle(ui::PointerEvent::press(play_field, ui::PointerButton::RIGHT));
    hud->root().handle(ui::PointerEvent::wheel(play_field, ui::PointerButton::WHEEL_UP));
    // A left press, a right press and a turn of the wheel count once each.
    EXPECT_EQ(skips, 3);
}

// Each overlay dims the play field beside its dialog by its own amount.
TEST_F(HudTest, OverlaysDimThePlayField) {
    struct Case {
        const char* name;
        std::function<void()> open;
        float dim;
    };
    LevelSim sim = sim_with({});
    const Case cases[] = {
        {"pause menu", [this] { hud->show_pause_menu(); }, 0.5f},
        {"nuke question", [this] { hud->show_nuke_confirmation(); }, 0.7f},
        {"briefing",
         [this] {
             hud->briefing().open({{"title", "Louka"}});
         },
         0.45f},
        {"result", [this, &sim] { hud->show_result(sim, nlohmann::ordered_json::object()); }, 0.3f},
    };
    for (const Case& c : cases) {
        // These three calls close what the case before may have opened; two dim layers on top of
        // each other would give too high an alpha.
        hud->setup(sim);
        hud->close_nuke_confirmation();
        hud->briefing().close();
        c.open();
        // Over a cleared target the alpha at the left edge, half way down, is the dimming itself,
        // as the dialog stands further in.
        const Image image = drawn(1280, 720);
        // The dim box's soft shadow lies under all of it and darkens it a little more.
        const float alpha = image.pixel(60, 360).a;
        // The setting is the lower limit, and the shadow may take up to a fifth of the remaining
        // light: 0.5 may reach 0.6, and 0.3 may reach 0.44.
        EXPECT_GE(alpha, c.dim) << c.name;
        EXPECT_LE(alpha, c.dim + 0.2f * (1.0f - c.dim)) << c.name;
    }
}

TEST_F(HudTest, ATargetTagNearTheMinimapIsDrawnOverIt) {
    // As wide as the map, so that its dirt fills it.
    TerrainMask ground(600, 200);
    // Covers the whole terrain with dirt, so every place on the map has one known colour to
    // compare with.
    test::paint_rect(ground, 0, 0, 600, 200);
    LevelSim sim(spec_with({}), std::move(ground));
    // In a small window the map takes up more of the screen, which leaves a tag little room to
    // avoid it.
    hud->set_viewport({640, 360});
    hud->setup(sim);
    hud->root().layout();
    const FloatRect map = hud->minimap().rect();
    ASSERT_TRUE(hud->minimap().is_visible());
    // Stands on its own outside the level; the tag needs only a mimble to describe.
    Mimble walker;
    walker.state = State::WALKER;
    // show_target() takes screen pixels, so the map's middle is scaled up from HUD units.
    const Vec2 map_middle = Vec2{map.x + map.w / 2, map.y + map.h / 2} * hud->ui_scale();
    hud->info().show_target(&walker, map_middle, 1, "");
    // The tag has only now got its text, so its rectangle is known only after another layout.
    hud->root().layout();
    const FloatRect tag = hud->info().target_rect();
    const Image image = drawn(640, 360);
    // Inside both, just below the tag's top edge, above its text: the tag's light paper, not the map's dirt.
    const float left = std::max(tag.x, map.x);
    // Together with the line above this gives the shared strip: a tag from 100 to 220 and a map
    // from 150 to 300 share 150 to 220.
    const float right = std::min(tag.x + tag.w, map.x + map.w);
    ASSERT_LT(left, right) << "the tag overlaps the map";
    // The middle of the shared strip, turned into screen pixels for reading the picture.
    const Vec2 paper = Vec2{(left + right) / 2, tag.y + 4.0f} * hud->ui_scale();
    const Colour seen = image.pixel(static_cast<int>(paper.x), static_cast<int>(paper.y));
    // Adds up the differences in red, green and blue; it would be 0 if the map's dirt lay on top,
    // so more than 0.3 means the paper is seen.
    const float from_dirt = std::abs(seen.r - Minimap::DIRT.r) + std::abs(seen.g - Minimap::DIRT.g) +
                            std::abs(seen.b - Minimap::DIRT.b);
    EXPECT_GT(from_dirt, 0.3f) << seen.r << ", " << seen.g << ", " << seen.b;
}

// One large window at a small, normal and large scale, then smaller ones, where the scale in
// effect may be lower than the one named.
INSTANTIATE_TEST_SUITE_P(WindowsAndScales, HudDrawing,
                         ::testing::Values(Drawing{{1280, 720}, 0.85f}, Drawing{{1280, 720}, 1.0f},
                                           Drawing{{1280, 720}, 1.3f}, Drawing{{800, 600}, 1.0f},
                                           Drawing{{640, 360}, 1.0f}, Drawing{{640, 360}, 1.3f}),
                         drawing_name);

}  // namespace
}  // namespace foldwick
