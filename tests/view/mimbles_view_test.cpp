/*
 * Checks how mimbles are drawn by comparing the shapes a Sketch collects with lists written out by
 * hand. The pose tests go through figure(), which draws a single mimble at the fixed point P with
 * no simulation behind it, and after_body() cuts the body off so that arms and countdown can be
 * compared alone. Shapes are matched by their place in the list, so the drawing order is checked
 * as well. The last two tests need mimbles that really move or get removed, and take them from a
 * level run by ViewScenario.
 */
#include "view/mimbles_view.h"

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/level_sim.h"
#include "sim/sim_const.h"
#include "support/level_fixture.h"

namespace foldwick {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The point between the feet of a mimble_in() mimble: its cell (10, 50) with half a cell added to
// x, as screen_pos() does. Expected shapes are written as offsets from it, and y grows downwards,
// so a negative y offset goes up the body.
constexpr Vec2 P{10.5f, 50.0f};
// 6.5 above P, where the arm lines start. It is an absolute point, as are the coordinates in
// canopy(), so all of them have to move together if P changes.
constexpr Vec2 SHOULDER{10.5f, 43.5f};
// The body is six shapes: two legs, the robe, head, hair and eye.
constexpr std::size_t BODY_SHAPES = 6;

// A shape as its kind and its numbers, for comparing within a tolerance and printing.
struct Flat {
    // Index of the alternative held by the shape variant. The numbers alone would not tell shapes
    // apart: a Line and an Outline both flatten to nine of them.
    std::size_t kind;
    // Geometry first, in the order flatten() adds it, then the four colour channels.
    std::vector<float> numbers;
    // Filled only for a Text; it stays empty for the other kinds.
    std::string text;
};

std::vector<float> numbers_of(Colour colour) { return {colour.r, colour.g, colour.b, colour.a}; }

// Visits the variant and picks the branch by the type it holds. Both sides of a comparison pass
// through here, so the order of the numbers within a branch is free, but a field left out of a
// branch is no longer compared by any test.
Flat flatten(const Sketch::Shape& shape) {
    Flat flat{shape.index(), {}, {}};
    const auto add = [&flat](std::vector<float> values) {
        flat.numbers.insert(flat.numbers.end(), values.begin(), values.end());
    };
    std::visit(
        [&](const auto& item) {
            using T = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<T, Sketch::Line>) {
                add({item.from.x, item.from.y, item.to.x, item.to.y, item.width});
            } else if constexpr (std::is_same_v<T, Sketch::Polyline>) {
                // The point count is not stored, yet a missing point still shows, because it makes
                // the number list two shorter and same_shapes() compares the lengths.
                for (const Vec2& point : item.points) add({point.x, point.y});
                add({item.width});
            } else if constexpr (std::is_same_v<T, Sketch::FilledRect>) {
                add({item.rect.x, item.rect.y, item.rect.w, item.rect.h});
            } else if constexpr (std::is_same_v<T, Sketch::Outline>) {
                add({item.rect.x, item.rect.y, item.rect.w, item.rect.h, item.width});
            } else if constexpr (std::is_same_v<T, Sketch::Circle>) {
                add({item.centre.x, item.centre.y, item.radius});
            } else {
                // Whatever is not named above lands here and must have an origin, a size and a
                // text; a new kind of shape without them fails to compile until it gets its own
                // branch.
                add({item.origin.x, item.origin.y, item.size});
                flat.text = item.text;
            }
            add(numbers_of(item.colour));
        },
        shape);
    return flat;
}

std::string describe(const std::vector<Sketch::Shape>& shapes) {
    std::ostringstream out;
    for (const Sketch::Shape& shape : shapes) {
        const Flat flat = flatten(shape);
        out << "[kind " << flat.kind << flat.text;
        for (const float number : flat.numbers) out << " " << number;
        out << "] ";
    }
    return out.str();
}

::testing::AssertionResult same_shapes(const std::vector<Sketch::Shape>& got,
                                       const std::vector<Sketch::Shape>& expected) {
    // Each comparison of sizes comes before the loop that relies on it, and same stops both loops
    // at the first difference, so neither expected nor b.numbers is read past its end. A NaN also
    // counts as a difference, since it is not below the tolerance.
    bool same = got.size() == expected.size();
    for (std::size_t index = 0; same && index < got.size(); ++index) {
        const Flat a = flatten(got[index]);
        const Flat b = flatten(expected[index]);
        same = a.kind == b.kind && a.text == b.text && a.numbers.size() == b.numbers.size();
        for (std::size_t n = 0; same && n < a.numbers.size(); ++n)
            same = std::abs(a.numbers[n] - b.numbers[n]) < 1e-4f;
    }
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << describe(expected) << "\n got " << describe(got);
}

Sketch::Shape line(Vec2 from, Vec2 to, Colour colour, float width) {
    return Sketch::Line{from, to, width, colour};
}

Sketch::Shape box(Vec2 corner, Vec2 size, Colour colour) {
    return Sketch::FilledRect{{corner.x, corner.y, size.x, size.y}, colour};
}

Sketch::Shape circle(Vec2 centre, float radius, Colour colour) {
    return Sketch::Circle{centre, radius, colour};
}

// The previous cell equals the current one, so the mimble is at rest, and the default bomb_ticks
// of -1 means that no countdown is drawn. Tests pass only the values their pose depends on.
Mimble mimble_in(State state, int state_ticks = 0, int dir = 1, int bomb_ticks = -1) {
    Mimble mimble;
    mimble.x = 10;
    mimble.y = 50;
    mimble.prev_x = 10;
    mimble.prev_y = 50;
    mimble.dir = dir;
    mimble.state = state;
    mimble.state_ticks = state_ticks;
    mimble.bomb_ticks = bomb_ticks;
    return mimble;
}

std::vector<Sketch::Shape> figure(const Mimble& mimble, float t) {
    Sketch sketch;
    MimblesView::sketch_figure(mimble, P, t, sketch);
    return sketch.shapes;
}

// What follows the body: the countdown and the arms.
std::vector<Sketch::Shape> after_body(const Mimble& mimble, float t) {
    std::vector<Sketch::Shape> shapes = figure(mimble, t);
    // With fewer shapes than a body the iterator below would start past the end. Returning the
    // whole list keeps that defined and lets a failed comparison print what was drawn.
    if (shapes.size() < BODY_SHAPES) return shapes;
    return {shapes.begin() + BODY_SHAPES, shapes.end()};
}

std::vector<Sketch::Shape> canopy() {
    // Twelve points make eleven steps from PI to 2 PI. With y downwards this is the upper half
    // circle: the first point is 10.5 - 6 = 4.5 and the last 10.5 + 6 = 16.5, both at height 33,
    // which is where the two strings begin.
    Sketch::Polyline arc{{}, 1.4f, MimblesView::BRICK};
    for (int index = 0; index < 12; ++index) {
        const float angle = PI + PI * index / 11.0f;
        arc.points.push_back(Vec2{10.5f, 33.0f} + Vec2{std::cos(angle), std::sin(angle)} * 6.0f);
    }
    return {arc, line({4.5f, 33.0f}, SHOULDER, MimblesView::TOOL, 0.4f),
            line({16.5f, 33.0f}, SHOULDER, MimblesView::TOOL, 0.4f)};
}

struct PoseCase {
    const char* name;
    Mimble mimble;
    float t;
    std::vector<Sketch::Shape> expected;
};

TEST(MimblesViewTest, EachStateHoldsItsArmsItsOwnWay) {
    const Colour skin = MimblesView::SKIN;
    const Colour tool = MimblesView::TOOL;
    const std::vector<Sketch::Shape> raised = {line(SHOULDER, SHOULDER + Vec2{-1.8f, -3.0f}, skin, 0.8f),
                                               line(SHOULDER, SHOULDER + Vec2{1.8f, -3.0f}, skin, 0.8f)};
    // A floater is drawn with the raised arms of a faller and then the canopy, so the canopy's
    // shapes have to follow the arms here.
    std::vector<Sketch::Shape> floating = raised;
    for (const Sketch::Shape& shape : canopy()) floating.push_back(shape);
    // t = 2 puts the eight-tick swings at their peak and the four-tick bob back at zero.
    const float swing = std::sin(2.0f * 2.0f * PI / 8.0f) * 1.2f;
    // Some cases face left, with dir -1, to show that the reach is mirrored. A box is given by its
    // upper left corner whichever way the mimble faces: the builder's brick starts at 10.5 - 4 =
    // 6.5 and, being 3 wide, ends at 9.5, one short of the shoulder's column. The walker's swing
    // of 1.2 changes sign with dir, while its drop of 3 does not.
    const PoseCase cases[] = {
        {"faller", mimble_in(State::FALLER), 2.0f, raised},
        {"climber", mimble_in(State::CLIMBER), 2.0f, raised},
        {"floater", mimble_in(State::FLOATER), 2.0f, floating},
        {"blocker",
         mimble_in(State::BLOCKER),
         2.0f,
         {line(SHOULDER + Vec2{-4, 0}, SHOULDER + Vec2{4, 0}, skin, 0.9f)}},
        {"digger",
         mimble_in(State::DIGGER, 0, -1),
         1.0f,
         {line(SHOULDER, P + Vec2{-1.5f, 0.0f}, tool, 0.8f), box(P + Vec2{-2.0f, 0.5f}, {2.0f, 1.2f}, tool)}},
        {"builder",
         mimble_in(State::BUILDER, 0, -1),
         2.0f,
         {line(SHOULDER, SHOULDER + Vec2{-2.5f, 1.5f}, skin, 0.8f),
          box(SHOULDER + Vec2{-4.0f, 1.0f}, {3.0f, 1.2f}, MimblesView::BRICK)}},
        {"basher at full punch",
         mimble_in(State::BASHER),
         1.0f,
         {line(SHOULDER, SHOULDER + Vec2{4.5f, 0.5f}, skin, 0.9f)}},
        {"miner on whole ticks",
         mimble_in(State::MINER, 1, -1),
         2.7f,
         {line(SHOULDER, P + Vec2{-4.0f, 0.0f}, tool, 0.8f)}},
        {"shrugging",
         mimble_in(State::SHRUGGING),
         2.0f,
         {line(SHOULDER, SHOULDER + Vec2{-2.2f, -1.2f}, skin, 0.8f),
          line(SHOULDER, SHOULDER + Vec2{2.2f, -1.2f}, skin, 0.8f)}},
        {"walker",
         mimble_in(State::WALKER, 0, -1),
         2.0f,
         {line(SHOULDER, SHOULDER + Vec2{-swing, 3.0f}, skin, 0.8f)}},
        {"drowning",
         mimble_in(State::DROWNING),
         2.0f,
         {line(SHOULDER, SHOULDER + Vec2{swing, 3.0f}, skin, 0.8f)}},
        {"burning",
         mimble_in(State::BURNING),
         2.0f,
         {line(SHOULDER, SHOULDER + Vec2{swing, 3.0f}, skin, 0.8f)}},
    };
    for (const PoseCase& c : cases)
        EXPECT_TRUE(same_shapes(after_body(c.mimble, c.t), c.expected)) << "case " << c.name;
}

TEST(MimblesViewTest, OnlyWalkersAndClimbersStride) {
    struct StrideCase {
        State state;
        float stride;
    };
    // The swing of the feet at t = 2. The two legs move opposite ways, so the feet cross: the left
    // one goes from -0.8 to 0.3 and the right one from 0.8 to -0.3, while the hips stay in place.
    // With a stride of 0 each foot is straight below its hip.
    const float peak = 1.1f;
    const StrideCase cases[] = {{State::WALKER, peak},
                                {State::CLIMBER, peak},
                                {State::FALLER, 0.0f},
                                {State::BUILDER, 0.0f},
                                {State::BLOCKER, 0.0f}};
    for (const StrideCase& c : cases) {
        const std::vector<Sketch::Shape> shapes = figure(mimble_in(c.state), 2.0f);
        ASSERT_GE(shapes.size(), BODY_SHAPES);
        // Relies on the legs being the first two shapes drawn.
        const std::vector<Sketch::Shape> legs = {shapes[0], shapes[1]};
        EXPECT_TRUE(same_shapes(
            legs, {line(P + Vec2{-0.8f, -3.2f}, P + Vec2{-0.8f + c.stride, 0}, MimblesView::ROBE_DARK, 1.1f),
                   line(P + Vec2{0.8f, -3.2f}, P + Vec2{0.8f - c.stride, 0}, MimblesView::ROBE_DARK, 1.1f)}))
            << "case " << test::state_name(c.state);
    }
}

TEST(MimblesViewTest, ASplatIsOnlyAFlatteningPuddle) {
    // The puddle starts 6 wide and gains k on either side. Half way through, k is 0.5, so it would
    // run from -3.5 to 3.5 and be 7 wide.
    const float k = 8.0f / SimConst::SPLAT_TICKS;
    const std::vector<Sketch::Shape> expected = {
        box(P + Vec2{-3.0f - k, -1.2f}, {6.0f + 2.0f * k, 1.2f}, MimblesView::ROBE),
        circle(P + Vec2{-2.5f, -1.4f}, 1.2f, MimblesView::SKIN),
        circle(P + Vec2{-3.3f, -1.8f}, 1.0f, MimblesView::HAIR),
    };
    // Bomb ticks of 40 are set on purpose: the three expected shapes leave no room for a
    // countdown, so a splat must not show one.
    EXPECT_TRUE(same_shapes(figure(mimble_in(State::SPLATTING, 8, -1, 40), 3.0f), expected));
    // 99 stands for a tick far beyond the end. The box compared below is the one for k = 1, from
    // -4 and 8 wide.
    const std::vector<Sketch::Shape> late = figure(mimble_in(State::SPLATTING, 99), 3.0f);
    EXPECT_TRUE(same_shapes({late[0]}, {box(P + Vec2{-4.0f, -1.2f}, {8.0f, 1.2f}, MimblesView::ROBE)}))
        << "the puddle stops growing at SPLAT_TICKS";
}

TEST(MimblesViewTest, AnExitingMimbleShrinksIntoItsFeetWithoutArms) {
    // Every offset from P, every radius and every line width is multiplied by s, so the figure
    // shrinks towards P, and the feet stay at height 50 because their y offset is 0.
    const float s = 1.0f - 5.0f / SimConst::EXIT_TICKS;
    const Vec2 head = P + Vec2{0.4f, -8.9f} * s;
    const std::vector<Sketch::Shape> expected = {
        line(P + Vec2{-0.8f, -3.2f} * s, P + Vec2{-0.8f, 0.0f} * s, MimblesView::ROBE_DARK, 1.1f * s),
        line(P + Vec2{0.8f, -3.2f} * s, P + Vec2{0.8f, 0.0f} * s, MimblesView::ROBE_DARK, 1.1f * s),
        box(P + Vec2{-1.7f, -7.6f} * s, Vec2{3.4f, 4.8f} * s, MimblesView::ROBE),
        circle(head, 1.6f * s, MimblesView::SKIN),
        circle(head + Vec2{-0.6f, -1.0f} * s, 1.45f * s, MimblesView::HAIR),
        circle(head + Vec2{0.9f, 0.0f} * s, 0.3f * s, {0.1f, 0.1f, 0.15f, 1.0f}),
    };
    // Exactly the six body shapes are expected although the bomb ticks are 30, so this also checks
    // that a leaving mimble has no countdown.
    EXPECT_TRUE(same_shapes(figure(mimble_in(State::EXITING, 5, 1, 30), 2.0f), expected));
}

TEST(MimblesViewTest, TheBombCountdownShowsWholeSecondsRoundedUp) {
    struct CountdownCase {
        int bomb_ticks;
        const char* shown;
    };
    // The cases sit on both sides of a change, with 17 ticks to a shown second: 69 / 17 is just
    // above 4 and shows 5, 68 / 17 is exactly 4, and 18 and 17 give 2 and 1. At 0 and below
    // nothing is shown.
    const CountdownCase cases[] = {{85, "5"}, {69, "5"}, {68, "4"}, {18, "2"},
                                   {17, "1"}, {1, "1"},  {0, ""},   {-1, ""}};
    for (const CountdownCase& c : cases) {
        const std::vector<Sketch::Shape> shapes =
            after_body(mimble_in(State::WALKER, 0, 1, c.bomb_ticks), 0.0f);
        // The countdown comes before the arms, so it is at the front when there is one. Without it
        // the front is the walker's arm, a Line, and get_if gives null.
        const auto* text = std::get_if<Sketch::Text>(&shapes.front());
        if (std::string(c.shown).empty()) {
            EXPECT_EQ(text, nullptr) << "bomb ticks " << c.bomb_ticks;
            continue;
        }
        ASSERT_NE(text, nullptr) << "bomb ticks " << c.bomb_ticks;
        EXPECT_EQ(text->text, c.shown) << "bomb ticks " << c.bomb_ticks;
        EXPECT_EQ(text->origin, (P + Vec2{-2.0f, -15.0f}));
        EXPECT_EQ(text->size, 8.0f);
        EXPECT_EQ(text->colour, (Colour::from_rgba8(0xff, 0xe2, 0x97)));
    }
}

// A level whose first mimble walks on a floor and whose second drops out of a hole and is removed.
struct ViewScenario {
    // Has to stay declared before sim: members are initialised in this order, and make() uses the
    // fixture to build sim.
    test::LevelFixture scenario = test::LevelFixture::bare(120, 40, 2);
    LevelSim sim;
    MimblesView view;

    ViewScenario() : sim(make()) { view.setup(sim); }

    LevelSim make() {
        // The floor ends at column 60, so the hatch at 20 has ground beneath it and the one at 90
        // has none.
        scenario.paint(0, 30, 60, 10).hatch(20, 29).hatch(90, 5);
        LevelSim level = scenario.start();
        // The size is checked before mimbles()[1] is read, because the second mimble is not there
        // in the first ticks.
        test::tick_until(level,
                         [](const LevelSim& s) { return s.mimbles().size() == 2 && s.mimbles()[1].removed; });
        return level;
    }
};

TEST(MimblesViewTest, FiguresMoveBetweenTheirCellsByAlpha) {
    ViewScenario v;
    const Mimble& walker = v.sim.mimbles()[0];
    // For a mimble at rest every alpha gives the same x, and the loop below would prove nothing.
    ASSERT_NE(walker.x, walker.prev_x) << "the walker should have moved in the last tick";
    for (const float alpha : {0.0f, 0.25f, 1.0f}) {
        v.view.alpha = alpha;
        const Vec2 p = v.view.screen_pos(walker);
        EXPECT_FLOAT_EQ(p.x, walker.prev_x + (walker.x - walker.prev_x) * alpha + 0.5f) << "alpha " << alpha;
        EXPECT_FLOAT_EQ(p.y, walker.prev_y + (walker.y - walker.prev_y) * alpha) << "alpha " << alpha;
    }
}

TEST(MimblesViewTest, RemovedMimblesAreNeitherDrawnNorOutlined) {
    ViewScenario v;
    ASSERT_TRUE(v.sim.mimbles()[1].removed);
    // Taken from the same walker instead of a fixed number, so the test does not depend on how
    // many shapes a walker is made of.
    const std::size_t one_figure = figure(v.sim.mimbles()[0], 0.0f).size();
    // Hovering the removed mimble must add nothing: the sketch keeps the size of the walker's
    // figure alone.
    v.view.hovered = 1;
    EXPECT_EQ(v.view.sketch().shapes.size(), one_figure);
    v.view.hovered = 0;
    const Sketch sketch = v.view.sketch();
    ASSERT_EQ(sketch.shapes.size(), one_figure + 1);
    const Vec2 p = v.view.screen_pos(v.sim.mimbles()[0]);
    // The outline is the last shape, so it lies over the figure. It is 9 wide and centred on the
    // mimble, and reaches from 12.5 above the feet to 1 below them.
    EXPECT_TRUE(
        same_shapes({sketch.shapes.back()},
                    {Sketch::Outline{{p.x - 4.5f, p.y - 12.5f, 9.0f, 13.5f}, 0.4f, MimblesView::HIGHLIGHT}}));
    v.view.setup(v.sim);
    EXPECT_FALSE(v.view.hovered.has_value()) << "a new simulation forgets the hovered mimble";
}

}  // namespace
}  // namespace foldwick
