#include "ui/hud.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/render_target.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "sim/level_sim.h"
#include "sim/terrain_mask.h"
#include "support/display.h"
#include "support/gl_window.h"
#include "ui/paper_ui.h"

namespace foldwick {
namespace {

constexpr Vec2 SCREEN = {1280, 720};

LevelSpec spec_with(SkillStock skills, int time_limit_seconds = 300) {
    LevelSpec spec;
    spec.title = "Louka";
    spec.mimble_count = 20;
    spec.save_required = 10;
    spec.time_limit_seconds = time_limit_seconds;
    spec.skills = std::move(skills);
    return spec;
}

LevelSim sim_with(SkillStock skills, int time_limit_seconds = 300) {
    return LevelSim(spec_with(std::move(skills), time_limit_seconds), TerrainMask(64, 64));
}

// The paper look needs textures, so the HUD is built with a GL context; the rules need no drawing.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::require_display_or_skip()) return;
        _window = test::open_hidden_gl_window();
        ASSERT_TRUE(_window->has_display());
        hud = std::make_unique<Hud>();
        hud->set_viewport(SCREEN);
    }

    void TearDown() override {
        hud.reset();
        _window.reset();
    }

    // A left click at the middle of `control`, in screen pixels.
    void click(const ui::Control& control) {
        hud->root().layout();
        const FloatRect rect = control.rect();
        const Vec2 at = Vec2{rect.x + rect.w / 2, rect.y + rect.h / 2} * hud->ui_scale();
        hud->root().handle(ui::PointerEvent::press(at));
        hud->root().handle(ui::PointerEvent::release(at));
    }

    std::unique_ptr<Hud> hud;

private:
    std::unique_ptr<Window> _window;
};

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
        LevelSim sim = sim_with({{Skill::BUILDER, 3}}, 1);
        for (int tick = 0; tick < c.ticks; ++tick) sim.tick();
        if (c.nuke) {
            ASSERT_TRUE(sim.start_nuke()) << "case " << c.name;
        }
        hud->setup(sim, "", {}, false, c.demo);
        hud->refresh(c.paused, c.speed);
        EXPECT_EQ(sim.finished(), c.skills_disabled) << "case " << c.name;
        EXPECT_EQ(hud->control("Pauza")->text(), c.pause_text) << "case " << c.name;
        EXPECT_EQ(hud->control("Krok")->is_visible(), c.step_visible) << "case " << c.name;
        EXPECT_EQ(hud->control("−5 s")->is_disabled(), c.rewind_disabled) << "case " << c.name;
        EXPECT_EQ(hud->control("1×")->text(), c.speed_text) << "case " << c.name;
        EXPECT_EQ(hud->control("Odpálit vše")->is_disabled(), c.nuke_disabled) << "case " << c.name;
        EXPECT_EQ(hud->control("Odpálit vše")->text(), c.nuke_text) << "case " << c.name;
        EXPECT_EQ(hud->skill_button(static_cast<int>(Skill::BUILDER))->is_disabled(), c.skills_disabled)
            << "case " << c.name;
    }
}

TEST_F(HudTest, RefreshBeforeSetupChangesNothing) {
    hud->refresh(true, 3.0f);
    EXPECT_EQ(hud->stats_text(), "");
    EXPECT_EQ(hud->release_rate_text(), "50");
    EXPECT_EQ(hud->control("Pauza")->text(), "Pauza");
    EXPECT_EQ(hud->control("1×")->text(), "1×");
    EXPECT_FALSE(hud->control("Krok")->is_visible());
}

TEST_F(HudTest, OnlySkillsInStockGetButtonsNumberedWithoutGaps) {
    LevelSim sim = sim_with({{Skill::DIGGER, 2}, {Skill::BUILDER, 3}, {Skill::CLIMBER, 0}});
    hud->setup(sim);
    const int builder = static_cast<int>(Skill::BUILDER);
    const int digger = static_cast<int>(Skill::DIGGER);
    EXPECT_EQ(hud->visible_skills(), (std::vector<int>{builder, digger}));
    EXPECT_EQ(hud->skill_caption(builder)->text(), "1 · Stavitel");
    EXPECT_EQ(hud->skill_caption(digger)->text(), "2 · Kopáč");
    EXPECT_EQ(hud->skill_count(builder)->text(), "3");
    EXPECT_EQ(hud->skill_count(digger)->text(), "2");
    EXPECT_EQ(hud->skill_button(static_cast<int>(Skill::CLIMBER)), nullptr);
    EXPECT_EQ(hud->skill_button(digger)->tooltip(), Hud::SKILL_TIPS[digger]);
}

TEST_F(HudTest, UsedUpSkillStaysDisabledAndReportsPressesAsUnavailable) {
    LevelSpec spec = spec_with({{Skill::BOMBER, 1}});
    spec.hatches = {{30, 10}};
    LevelSim sim(spec, TerrainMask(64, 64));
    hud->setup(sim);
    while (sim.mimbles().empty()) sim.tick();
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
    hud->root().handle(ui::PointerEvent::wheel({rect.x + 4, rect.y + 4}, ui::PointerButton::WHEEL_UP));
    EXPECT_EQ(selected, std::vector<int>{});
    EXPECT_EQ(unavailable, (std::vector<int>{bomber, bomber}));
    hud->setup(sim);
    EXPECT_EQ(hud->skill_button(bomber), nullptr) << "after a rewind the used-up skill loses its button";
    EXPECT_TRUE(hud->visible_skills().empty());
}

TEST_F(HudTest, PressesEmitTheirSignals) {
    LevelSim sim = sim_with({{Skill::MINER, 4}});
    hud->setup(sim);
    sim.tick();
    hud->refresh(true, 1.0f);
    std::vector<std::string> heard;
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
    hud->release_rate_step.connect([&](int delta) { heard.push_back("rate " + std::to_string(delta)); });
    hud->skill_selected.connect([&](int skill) { heard.push_back("skill " + std::to_string(skill)); });
    struct Case {
        const char* control;
        const char* expected;
    };
    const Case cases[] = {
        {"Menu", "menu"}, {"−", "rate -1"}, {"+", "rate 1"},      {"−5 s", "rewind"},      {"Pauza", "pause"},
        {"Krok", "step"}, {"1×", "speed"},  {"Znovu", "restart"}, {"Odpálit vše", "nuke"}, {"sound", "sound"},
    };
    for (const Case& c : cases) {
        heard.clear();
        click(*hud->control(c.control));
        EXPECT_EQ(heard, std::vector<std::string>{c.expected}) << "case " << c.control;
    }
    heard.clear();
    click(*hud->skill_button(static_cast<int>(Skill::MINER)));
    EXPECT_EQ(heard, std::vector<std::string>{"skill 6"});
}

TEST_F(HudTest, SelectionPressesOnlyTheChosenButtonSilently) {
    LevelSim sim = sim_with({{Skill::CLIMBER, 1}, {Skill::FLOATER, 1}, {Skill::DIGGER, 1}});
    hud->setup(sim);
    int emitted = 0;
    hud->skill_selected.connect([&](int) { ++emitted; });
    for (int chosen : {1, 7, -1}) {
        hud->select_skill(chosen);
        EXPECT_EQ(hud->selected_skill(), chosen);
        for (int skill : hud->visible_skills()) {
            EXPECT_EQ(hud->skill_button(skill)->is_pressed(), skill == chosen) << "chosen " << chosen;
        }
    }
    EXPECT_EQ(emitted, 0);
    hud->setup(sim);
    EXPECT_EQ(hud->selected_skill(), -1) << "setup clears the selection";
}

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
        {"eight on 800", {800, 600}, 1.0f, 8, 96.0f},
        {"eight on 1000", {1000, 600}, 1.0f, 8, 113.0f},
        {"eight on 1280 at 1.3", {1280, 720}, 1.3f, 8, 111.0f},
        {"two on 800", {800, 600}, 1.0f, 2, 132.0f},
    };
    for (const Case& c : cases) {
        SkillStock stock;
        for (int index = 0; index < c.skills; ++index) stock.set(SKILL_ORDER[index], 5);
        LevelSim sim = sim_with(stock);
        hud->set_ui_scale(1.0f);
        hud->set_viewport(c.viewport);
        hud->setup(sim);
        hud->set_ui_scale(c.scale);
        for (int skill : hud->visible_skills()) {
            EXPECT_EQ(hud->skill_button(skill)->min_size().x, c.width) << "case " << c.name;
        }
    }
}

TEST_F(HudTest, BarHeightsFollowTheScale) {
    hud->set_ui_scale(1.3f);
    EXPECT_FLOAT_EQ(hud->top_bar_height(), 93.6f);
    EXPECT_FLOAT_EQ(hud->bottom_bar_height(), 208.0f);
    EXPECT_FLOAT_EQ(hud->root().scale(), 1.3f);
}

TEST_F(HudTest, SoundFpsRestartAndResultTexts) {
    EXPECT_EQ(hud->control("sound")->tooltip(), "Zvuk je zapnutý (T)");
    hud->set_sound(false);
    EXPECT_EQ(hud->control("sound")->tooltip(), "Zvuk je vypnutý (T)");

    LevelSim sim = sim_with({}, 1);
    hud->setup(sim, "Vlastní", {"Stav schody."}, true, true);
    EXPECT_EQ(hud->title_text(), "Vlastní");
    EXPECT_EQ(hud->control("Znovu")->text(), "Hrát sám");
    EXPECT_EQ(hud->control("Znovu")->tooltip(), "Ukončí ukázku a spustí misi znovu (R)");
    hud->setup(sim);
    EXPECT_EQ(hud->control("Znovu")->text(), "Znovu");
    EXPECT_EQ(hud->control("Znovu")->tooltip(), "Začne misi znovu (R)");

    EXPECT_FALSE(hud->fps_visible());
    hud->show_fps(true);
    for (int frame = 0; frame < 30; ++frame) hud->update(1.0f / 60.0f);
    hud->refresh(false, 1.0f);
    EXPECT_EQ(hud->fps_text(), "60 FPS");

    while (!sim.finished()) sim.tick();
    hud->show_result(sim, false);
    EXPECT_EQ(hud->result_text(), "Tentokrát to nevyšlo\nZachráněno 0 z 20 mimblů (potřeba 10).");
    hud->show_result(sim, true);
    EXPECT_EQ(hud->result_text(), "Konec ukázky\nUkázka zachránila 0 z 20 mimblů (potřeba 10).");
    hud->setup(sim);
    EXPECT_FALSE(hud->result_open());
}

class HudDrawing : public HudTest, public ::testing::WithParamInterface<float> {};

TEST_P(HudDrawing, DrawsBothBarsAndLeavesThePlayFieldClear) {
    const float scale = GetParam();
    LevelSim sim = sim_with({{Skill::CLIMBER, 2}, {Skill::BUILDER, 5}, {Skill::DIGGER, 1}});
    hud->set_ui_scale(scale);
    hud->setup(sim, "První louka");
    hud->show_fps(true);
    hud->refresh(false, 1.0f);
    const int width = static_cast<int>(SCREEN.x);
    const int height = static_cast<int>(SCREEN.y);
    Canvas canvas;
    RenderTarget target(width, height);
    ASSERT_TRUE(target.is_valid());
    canvas.begin_frame(width, height);
    canvas.begin_target(target);
    canvas.clear({0, 0, 0, 0});
    hud->root().draw(canvas);
    const Image image = canvas.read_pixels();
    canvas.end_target();
    canvas.end_frame();
    ASSERT_TRUE(image.write_png(::testing::TempDir() + "hud_" + std::to_string(scale) + ".png"));

    EXPECT_GT(image.pixel(40, 40).a, 0.9f) << "title tab paper at the top left";
    EXPECT_GT(image.pixel(width - 40, 40).a, 0.9f) << "statistics tab at the top right";
    EXPECT_LT(image.pixel(width / 2, height / 2).a, 0.05f) << "the play field stays clear";
    EXPECT_LT(image.pixel(width / 2, static_cast<int>(hud->top_bar_height()) + 4).a, 0.05f)
        << "nothing below the top bar";
    EXPECT_GT(image.pixel(width / 2, height - 40).a, 0.9f) << "middle skill button in the bottom bar";
    EXPECT_GT(image.pixel(20, height - 100).a, 0.9f) << "bottom bar paper at its left end";
    EXPECT_LT(image.pixel(width / 2, height - 3).a, 0.5f) << "the bar keeps clear of the bottom edge";
}

INSTANTIATE_TEST_SUITE_P(InterfaceScales, HudDrawing, ::testing::Values(0.85f, 1.0f, 1.3f));

}  // namespace
}  // namespace foldwick
