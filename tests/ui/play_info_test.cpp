/*
 * Checks the layer that tells the player about the mimble under the pointer and about refused
 * commands. It follows the text first, from a refusal or a mimble's state to its wording, then the
 * tag's place at the head, the notice's timing, and last the drawn result. Most tests use a blank
 * frame in place of paper and so need no GL, only the game's font for measuring. Time moves only
 * through update(), which lets the tests step through the notice's fade exactly. Heads are given
 * in screen pixels, whereas the rects read back are in interface units.
 */
#include "ui/play_info.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/render_target.h"
#include "platform/ui/root.h"
#include "platform/ui/texture_style_box.h"
#include "support/gl_fixture.h"
#include "tests/platform/ui/ui_font.h"
#include "tests/platform/ui/ui_test_support.h"
#include "ui/paper_ui.h"

namespace foldwick {
namespace {

using Refusal = SkillRules::Refusal;

constexpr float TOP_BAR = 72.0f;
constexpr float BOTTOM_BAR = 160.0f;

// A frame without a texture: the margins count, nothing is drawn, no GL is needed.
std::shared_ptr<ui::TextureStyleBox> blank_frame(float content_margin) {
    auto frame = std::make_shared<ui::TextureStyleBox>(nullptr, ui::Edges{});
    frame->set_content_margins(ui::Edges::all(content_margin));
    return frame;
}

// Sets only state and direction. The other fields keep their defaults, which the title tests rely
// on to mean no skills and no bomb.
Mimble mimble_in(State state, int dir = 1) {
    Mimble mimble;
    mimble.state = state;
    mimble.dir = dir;
    return mimble;
}

// A 1280 x 720 screen at scale 1 holding the layer with the game's font.
class PlayInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Text sizes decide the rects checked below, so without the font the tests could not mean
        // anything. A failure here keeps the test body from running.
        ASSERT_NE(ui::test::game_font(), nullptr)
            << "assets/fonts did not load (run from the project folder)";
        root.set_viewport({1280, 720});
        root.content().set_theme(ui::test::font_theme(20.0f));
        root.layout();
    }

    ui::Root root;
    // Built from `root`, so it must stay declared after it. The root owns the layer and this is
    // only a reference to it. The layer exists before SetUp() gives the viewport and theme, hence
    // the layout there.
    PlayInfo& info = root.content().make<PlayInfo>(TOP_BAR, BOTTOM_BAR, blank_frame);
};

TEST(PlayInfoRefusalText, EveryRefusalHasItsWording) {
    struct Case {
        const char* name;
        Refusal refusal;
        Skill skill;
        std::optional<State> state;
        const char* expected;
    };
    // The wording depends on the refusal first, then on the skill or the state. DYING has a text
    // of its own for a mimble that is already home, NOT_WORKING has one each for blockers and
    // climbers, and the remaining cases share the wording about the air. NONE, GONE and FINISHED
    // give no text.
    const Case cases[] = {
        {"no bombers", Refusal::NO_SKILL, Skill::BOMBER, State::WALKER, "Bombič: už nezbývá žádný."},
        {"no diggers, no mimble", Refusal::NO_SKILL, Skill::DIGGER, std::nullopt, "Kopáč: už nezbývá žádný."},
        {"exiting", Refusal::DYING, Skill::FLOATER, State::EXITING, "Tenhle mimbl už je doma."},
        {"drowning", Refusal::DYING, Skill::FLOATER, State::DROWNING, "Tomuhle mimblovi už nic nepomůže."},
        {"dying, no mimble", Refusal::DYING, Skill::FLOATER, std::nullopt,
         "Tomuhle mimblovi už nic nepomůže."},
        {"climber again", Refusal::ALREADY, Skill::CLIMBER, State::WALKER, "Tenhle mimbl už umí lézt."},
        {"floater again", Refusal::ALREADY, Skill::FLOATER, State::FALLER, "Tenhle mimbl už má padák."},
        {"bomber again", Refusal::ALREADY, Skill::BOMBER, State::WALKER, "Tenhle mimbl už má bombu."},
        {"blocker", Refusal::NOT_WORKING, Skill::DIGGER, State::BLOCKER,
         "Blokař se už nehne – dát mu jde jen bomba, lezec nebo padák."},
        {"on a wall", Refusal::NOT_WORKING, Skill::BUILDER, State::CLIMBER,
         "Na stěně jde dát jen padák nebo bomba."},
        {"falling", Refusal::NOT_WORKING, Skill::BASHER, State::FALLER,
         "Ve vzduchu jde dát jen lezec, padák nebo bomba."},
        {"floating", Refusal::NOT_WORKING, Skill::BASHER, State::FLOATER,
         "Ve vzduchu jde dát jen lezec, padák nebo bomba."},
        {"not working, no mimble", Refusal::NOT_WORKING, Skill::MINER, std::nullopt,
         "Ve vzduchu jde dát jen lezec, padák nebo bomba."},
        {"digging", Refusal::SAME_WORK, Skill::DIGGER, State::DIGGER, "Tenhle mimbl už kope."},
        {"mining", Refusal::SAME_WORK, Skill::MINER, State::MINER, "Tenhle mimbl už kope šikmo."},
        {"building", Refusal::SAME_WORK, Skill::BUILDER, State::BUILDER, "Tenhle mimbl už staví."},
        {"bashing", Refusal::SAME_WORK, Skill::BASHER, State::BASHER, "Tenhle mimbl už razí."},
        {"same work, no verb", Refusal::SAME_WORK, Skill::BLOCKER, State::BLOCKER,
         "Tenhle mimbl už pracuje."},
        {"same work, no mimble", Refusal::SAME_WORK, Skill::DIGGER, std::nullopt, "Tenhle mimbl už pracuje."},
        {"none", Refusal::NONE, Skill::DIGGER, State::WALKER, ""},
        {"gone", Refusal::GONE, Skill::DIGGER, std::nullopt, ""},
        {"finished", Refusal::FINISHED, Skill::DIGGER, State::WALKER, ""},
    };
    for (const Case& c : cases) {
        const Mimble mimble = mimble_in(c.state.value_or(State::WALKER));
        // A case without a state passes null, so a refusal must find its wording even when there
        // is no mimble to look at.
        EXPECT_EQ(PlayInfo::refusal_text(c.refusal, c.skill, c.state ? &mimble : nullptr), c.expected)
            << "case " << c.name;
    }
}

TEST_F(PlayInfoTest, TagTitleTellsStateDirectionSkillsBombAndCrowd) {
    struct Case {
        const char* name;
        Mimble mimble;
        int crowd;
        const char* expected;
    };
    Mimble skilled = mimble_in(State::WALKER, -1);
    skilled.can_climb = true;
    skilled.has_floater = true;
    Mimble bomber = mimble_in(State::BUILDER);
    // A count of 0 is still a live bomb and must be named. The default left by mimble_in() is what
    // stands for no bomb, as the plain walker case shows.
    bomber.bomb_ticks = 0;
    Mimble everything = mimble_in(State::FLOATER);
    everything.can_climb = true;
    everything.has_floater = true;
    everything.bomb_ticks = 50;
    // The parts come in a fixed order: state with arrow, climber, floater, bomb, crowd. The crowd
    // is named from two upwards, so 0 and 1 add nothing. Only a direction of 1 gives the right
    // arrow here, and both 0 and -1 give the left one.
    const Case cases[] = {
        {"walker left, climber, floater, crowd 3", skilled, 3, "Chodec ← · lezec · padák · 3 v davu"},
        {"walker right alone", mimble_in(State::WALKER, 1), 1, "Chodec →"},
        {"crowd of one adds nothing", mimble_in(State::DIGGER, -1), 1, "Kopáč ←"},
        {"dir 0 counts as left", mimble_in(State::FALLER, 0), 0, "Padá ←"},
        {"bomb ticking at 0", bomber, 1, "Stavitel → · bomba"},
        {"everything in order", everything, 2, "Snáší se → · lezec · padák · bomba · 2 v davu"},
        {"shrugging", mimble_in(State::SHRUGGING), 1, "Stavitel bez cihel →"},
        {"splatting", mimble_in(State::SPLATTING), 1, "Splácl se →"},
        {"exiting", mimble_in(State::EXITING), 1, "Doma →"},
        {"burning", mimble_in(State::BURNING, -1), 1, "Hoří ←"},
    };
    for (const Case& c : cases) {
        info.show_target(&c.mimble, {640, 400}, c.crowd, "");
        EXPECT_EQ(info.target_title(), c.expected) << "case " << c.name;
        EXPECT_TRUE(info.target_visible()) << "case " << c.name;
    }
}

TEST_F(PlayInfoTest, EveryStateIsTaggedWithANameOfItsOwn) {
    std::set<std::string> names;
    // Runs over the State values by number, so a state added to the enum and its count is tested
    // without a change here.
    for (int value = 0; value < STATE_COUNT; ++value) {
        const Mimble mimble = mimble_in(static_cast<State>(value), 1);
        info.show_target(&mimble, {640, 400}, 1, "");
        const std::string& title = info.target_title();
        ASSERT_TRUE(title.ends_with(" →")) << "state " << value << ": " << title;
        // Cuts off the arrow by its length in bytes, which is more than its two characters because
        // the text is UTF-8. The assert above ensures the title is long enough for the
        // subtraction.
        const std::string name = title.substr(0, title.size() - std::string(" →").size());
        EXPECT_FALSE(name.empty()) << "state " << value;
        // The set refuses a name it already holds, so a second state with the same wording fails
        // here.
        EXPECT_TRUE(names.insert(name).second) << "state " << value << " shares the name " << name;
    }
}

TEST_F(PlayInfoTest, ReasonShowsOnlyWhenGivenAndNoMimbleHidesTheTag) {
    // The same mimble is shown with and without a reason, so the reason line alone can change the
    // height.
    const Mimble walker = mimble_in(State::WALKER);
    info.show_target(&walker, {640, 400}, 1, "Tenhle mimbl už má bombu.");
    root.layout();
    EXPECT_EQ(info.target_reason(), "Tenhle mimbl už má bombu.");
    const float with_reason = info.target_rect().h;
    info.show_target(&walker, {640, 400}, 1, "");
    root.layout();
    EXPECT_LT(info.target_rect().h, with_reason) << "the empty reason line takes no room";
    info.show_target(nullptr, {640, 400}, 1, "");
    EXPECT_FALSE(info.target_visible());
}

TEST_F(PlayInfoTest, TagSitsOnTheHeadAndStaysOnScreen) {
    struct Case {
        const char* name;
        Vec2 head;
        float scale;
        // Expected left and top; NAN for "centred on the head" / "bottom on the head".
        float left;
        float top;
    };
    // With the head at y = 0 the tag would end above the screen, so it is held at the lower edge
    // of the top bar, 72. With the head at x = 0 it would be cut in half, so it keeps 4 units from
    // the left edge.
    const Case cases[] = {
        {"middle of the screen", {640, 400}, 1.0f, NAN, NAN},
        {"head at the very top", {640, 0}, 1.0f, NAN, TOP_BAR},
        {"head at the left edge", {0, 400}, 1.0f, 4.0f, NAN},
        {"magnified interface", {1280, 800}, 2.0f, NAN, NAN},
    };
    const Mimble walker = mimble_in(State::WALKER);
    for (const Case& c : cases) {
        root.set_viewport({1280 * c.scale, 720 * c.scale});
        root.set_scale(c.scale);
        root.layout();
        info.show_target(&walker, c.head, 5, "Na stěně jde dát jen padák nebo bomba.");
        root.layout();
        const FloatRect tag = info.target_rect();
        // Brings the head from pixels to units. In the magnified case (1280, 800) at scale 2
        // becomes (640, 400), the same place as in the first case.
        const Vec2 at = c.head * (1.0f / c.scale);
        // NAN has to be found with isnan(), since it does not compare equal even to itself.
        EXPECT_FLOAT_EQ(tag.x, std::isnan(c.left) ? at.x - tag.w / 2.0f : c.left) << "case " << c.name;
        EXPECT_FLOAT_EQ(tag.y, std::isnan(c.top) ? at.y - tag.h : c.top) << "case " << c.name;
        EXPECT_GT(tag.w, 0.0f) << "case " << c.name;
    }
}

TEST_F(PlayInfoTest, TagNeverLeavesTheRightOrBottomEdgeAlsoJustAfterAResize) {
    const Mimble walker = mimble_in(State::WALKER);
    root.set_viewport({1920, 1080});
    // No layout runs between the new viewport and these reads, so show_target() must place the tag
    // by the new size itself. By the old one the tag would stop near x = 1280. The right edge
    // keeps a gap of 4 and the bottom edge none.
    info.show_target(&walker, {1920, 3000}, 1, "");
    const FloatRect tag = info.target_rect();
    EXPECT_FLOAT_EQ(tag.x, 1920.0f - tag.w - 4.0f);
    EXPECT_FLOAT_EQ(tag.y, 1080.0f - tag.h);
}

TEST_F(PlayInfoTest, NoticeStaysTwoSecondsThenFadesOverFourTenths) {
    struct Step {
        float at;
        bool visible;
        float opacity;
    };
    // The fade is linear: at 2.1 s a quarter of the 0.4 s has gone and 0.75 is left. The end is
    // checked at 2.41 and not at 2.4, where rounding in the summed steps could fall on either
    // side. The times must rise, because the clock runs on from one step to the next.
    const Step steps[] = {
        {0.0f, true, 1.0f}, {1.0f, true, 1.0f},  {2.0f, true, 1.0f},   {2.1f, true, 0.75f},
        {2.2f, true, 0.5f}, {2.3f, true, 0.25f}, {2.41f, false, 0.0f}, {3.0f, false, 0.0f},
    };
    info.show_notice("Bombič: už nezbývá žádný.");
    float clock = 0.0f;
    for (const Step& step : steps) {
        // Frames of 1/20 s, the last one cut to land on the step's time.
        while (clock < step.at - 1e-4f) {
            const float delta = std::min(0.05f, step.at - clock);
            info.update(delta);
            clock += delta;
        }
        EXPECT_EQ(info.notice_text().empty(), !step.visible) << "at " << step.at << " s";
        if (step.visible) {
            EXPECT_NEAR(info.notice_opacity(), step.opacity, 1e-3f) << "at " << step.at << " s";
        }
    }
}

TEST_F(PlayInfoTest, SecondNoticeReplacesTheFirstWithItsFullTime) {
    info.show_notice("první");
    // At 2.3 s the first notice is down to a quarter of its opacity. The second must start again
    // at full and still be full 2.0 s later, which fails if it takes over the old clock.
    info.update(2.3f);
    info.show_notice("druhá");
    EXPECT_EQ(info.notice_text(), "druhá");
    EXPECT_FLOAT_EQ(info.notice_opacity(), 1.0f);
    info.update(2.0f);
    EXPECT_EQ(info.notice_text(), "druhá") << "the second notice runs its own 2.4 seconds";
    EXPECT_FLOAT_EQ(info.notice_opacity(), 1.0f);
    info.update(0.41f);
    EXPECT_EQ(info.notice_text(), "");
}

// refusal_text() can return an empty text, so show_notice() has to take one without opening a
// blank panel or wiping the notice on show.
TEST_F(PlayInfoTest, EmptyNoticeIsIgnored) {
    info.show_notice("");
    EXPECT_EQ(info.notice_text(), "");
    info.show_notice("zpráva");
    info.show_notice("");
    EXPECT_EQ(info.notice_text(), "zpráva") << "an empty text leaves the notice on show";
}

TEST_F(PlayInfoTest, NoticeSitsCentredAboveTheBottomBar) {
    info.show_notice("Tenhle mimbl už kope.");
    root.layout();
    const ui::Control* notice = nullptr;
    for (const auto& child : info.children()) {
        // The notice panel is found by its width of 600 among the visible children, so a change of
        // that width has to be made here too.
        if (child->is_visible() && child->rect().w == 600.0f) notice = child.get();
    }
    ASSERT_NE(notice, nullptr) << "a visible 600-unit notice panel";
    const FloatRect rect = notice->rect();
    // Centred across: (1280 - 600) / 2 = 340. The bottom edge is expected at 720 - 160 - 16 = 544.
    EXPECT_FLOAT_EQ(rect.x, 340.0f);
    EXPECT_FLOAT_EQ(rect.w, 600.0f);
    EXPECT_FLOAT_EQ(rect.y + rect.h, 720.0f - BOTTOM_BAR - 16.0f) << "its bottom edge 16 units above the bar";
    EXPECT_GE(rect.h, 50.0f);
    EXPECT_LE(rect.h, 54.0f) << "one line of text in its margins";
}

TEST_F(PlayInfoTest, LayerLetsThePointerThrough) {
    const Mimble walker = mimble_in(State::WALKER);
    info.show_target(&walker, {640, 400}, 1, "důvod");
    info.show_notice("zpráva");
    root.layout();
    // The tag's bottom edge is at the head, y = 400, so this point is on the tag. The next one, at
    // y = 520, is on the notice, which ends at 544 and is at least 50 high. Both must report no
    // control, so clicks reach the game underneath.
    EXPECT_EQ(root.content().hit({640, 380}), nullptr);
    EXPECT_EQ(root.content().hit({640, 720 - BOTTOM_BAR - 40}), nullptr);
}

// The layer drawn with the kit's look and paper frames on a 1280 x 720 screen, read back.
class PlayInfoFrameTest : public test::GlCanvasFixture {
protected:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;

    void SetUp() override {
        test::GlCanvasFixture::SetUp();
        // Stops here when the base fixture has skipped or failed, because the render target and
        // the theme need its GL context.
        if (IsSkipped() || HasFatalFailure()) return;
        frame = std::make_unique<RenderTarget>(WIDTH, HEIGHT);
        ASSERT_TRUE(frame->is_valid());
        root = std::make_unique<ui::Root>();
        root->set_viewport({WIDTH, HEIGHT});
        root->content().set_theme(PaperUi::theme());
        // No maker of frames is passed, so the layer uses its own paper frames, unlike the tests
        // above.
        info = &root->content().make<PlayInfo>(TOP_BAR, BOTTOM_BAR);
    }

    void TearDown() override {
        // The layer and then the target are let go before the base fixture is taken down.
        root.reset();
        frame.reset();
        test::GlCanvasFixture::TearDown();
    }

    // Clears to an opaque colour and not to nothing, so a half faded notice shows as a mix with a
    // known ground. The PNG is there for looking at, and its success is not checked.
    Image draw(const std::string& name) {
        canvas->begin_frame(WIDTH, HEIGHT);
        canvas->begin_target(*frame);
        canvas->clear({0.35f, 0.55f, 0.45f, 1.0f});
        root->draw(*canvas);
        Image image = canvas->read_pixels();
        image.write_png(::testing::TempDir() + name + ".png");
        return image;
    }

    std::unique_ptr<RenderTarget> frame;
    std::unique_ptr<ui::Root> root;
    PlayInfo* info = nullptr;
};

TEST_F(PlayInfoFrameTest, NoticeAndTagDrawOnPaperAndTheNoticeFades) {
    Mimble walker = mimble_in(State::WALKER, -1);
    walker.can_climb = true;
    info->show_target(&walker, {300, 300}, 2, "Tenhle mimbl už umí lézt.");
    info->show_notice("Bombič: už nezbývá žádný.");
    const Image full = draw("play_info_full");
    // A spot in the top bar's strip that neither tag nor notice reaches, so it shows the bare
    // ground colour.
    const Colour field = full.pixel(640, 20);
    // The notice starts at x = 340 and ends at y = 544, so this point is inside its left end, away
    // from the centred text.
    const Colour paper = full.pixel(400, 518);
    EXPECT_FALSE(test::is_near(paper, field, 20.0f)) << "the notice's paper covers the field at its left end";
    EXPECT_FALSE(test::is_near(full.pixel(300, 290), field, 20.0f))
        << "the tag's paper sits just above the head";

    // 2.2 s is 0.2 s into the fade of 0.4 s, so the opacity is 0.5 and each colour channel must
    // lie midway between paper and ground.
    info->update(2.2f);
    const Colour faded = draw("play_info_faded").pixel(400, 518);
    for (float Colour::*channel : {&Colour::r, &Colour::g, &Colour::b}) {
        EXPECT_NEAR(faded.*channel, (paper.*channel + field.*channel) / 2.0f, 0.03f)
            << "half way through its fade the notice is half seen";
    }
}

}  // namespace
}  // namespace foldwick
