/*
 * Checks the two halves of showing a level's markers: setup gathers them from the level with a
 * transform for each, and sketch_of turns an editor drawing into a canvas sketch. The first test
 * loads a level from disk and compares the gathered list entry by entry, so its order counts. The
 * second converts a drawing made by hand. The first also uses sketch_of for its expected sketches,
 * so it relies on the second for their content.
 */
#include "view/marker_view.h"

#include <string>

#include <gtest/gtest.h>

#include "level_tools/level_file.h"
#include "level_tools/mimble_exit.h"
#include "level_tools/mimble_hatch.h"

namespace foldwick {
namespace {

TEST(MarkerViewTest, CollectsHatchesExitsAndTrapsInTreeOrderWithTheirPlaces) {
    LevelFileResult file = LevelFile::load("tests/fixtures/levels/showcase.json");
    ASSERT_TRUE(file.level.has_value()) << file.error;
    MarkerView view;
    view.setup(*file.level);
    struct Expected {
        const char* name;
        MarkerDrawing drawing;
        Vec2 origin;
        // Where the marker's own (1, 0) lands, showing its turn and stretch.
        Vec2 unit_x;
    };
    MimbleTrap trap;
    // A trap's drawing is asked of an object, not of the type as for hatches and exits, so the
    // expected one comes from a trap given this trigger size.
    trap.set_trigger_size({6, 0});
    // In the turned group a step of (1, 0) is stretched to (2, 0) and turned to (0, 2), which is
    // why the second hatch's unit point is (100, 72).
    const Expected expected[] = {
        {"first hatch", MimbleHatch::drawing(), {30, 40}, {31, 40}},
        {"far exit", MimbleExit::drawing(), {180, 80}, {181, 80}},
        // The group at (100, 50) turns a quarter and stretches its x by 2: (10, 0) lands at (100, 70).
        {"second hatch", MimbleHatch::drawing(), {100, 70}, {100, 72}},
        {"snapper", trap.editor_drawing(), {95, 50}, {95, 52}},
        {"near exit", MimbleExit::drawing(), {20.5f, 80}, {21.5f, 80}},
    };
    // The loop indexes the markers by the expected list, so a shorter list has to end the test
    // here.
    ASSERT_EQ(view.markers().size(), std::size(expected));
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        const Expected& e = expected[index];
        const MarkerView::Placed& placed = view.markers()[index];
        EXPECT_EQ(placed.sketch, MarkerView::sketch_of(e.drawing)) << "case " << e.name;
        const Vec2 origin = placed.to_level.apply({0, 0});
        const Vec2 unit_x = placed.to_level.apply({1, 0});
        EXPECT_NEAR(origin.x, e.origin.x, 1e-4) << "case " << e.name;
        EXPECT_NEAR(origin.y, e.origin.y, 1e-4) << "case " << e.name;
        EXPECT_NEAR(unit_x.x, e.unit_x.x, 1e-4) << "case " << e.name;
        EXPECT_NEAR(unit_x.y, e.unit_x.y, 1e-4) << "case " << e.name;
    }
    view.setup(LevelDefinition{});
    EXPECT_TRUE(view.markers().empty()) << "a new level replaces the markers";
}

// The parts are filled in the reverse of the expected order, so the order of the result can only
// come from sketch_of. The two boxes keep their own order, and the half-transparent red has to
// keep its alpha.
TEST(MarkerViewTest, ADrawingBecomesASketchOfItsBoxesThenOutlinesLinesAndCircles) {
    const LevelColour red = {1.0f, 0.0f, 0.0f, 0.5f};
    const LevelColour blue = {0.0f, 0.0f, 1.0f, 1.0f};
    MarkerDrawing drawing;
    drawing.circles = {{{3.0f, 4.0f}, 2.5f, blue}};
    drawing.lines = {{{0.0f, 1.0f}, {5.0f, 6.0f}, red, 2.0f}};
    drawing.outlines = {{{1.0f, 2.0f, 3.0f, 4.0f}, blue, 1.5f}};
    drawing.boxes = {{{-1.0f, -2.0f, 8.0f, 9.0f}, red}, {{0.0f, 0.0f, 1.0f, 1.0f}, blue}};
    const Colour canvas_red = {1.0f, 0.0f, 0.0f, 0.5f};
    const Colour canvas_blue = {0.0f, 0.0f, 1.0f, 1.0f};
    const Sketch expected{{
        Sketch::FilledRect{{-1.0f, -2.0f, 8.0f, 9.0f}, canvas_red},
        Sketch::FilledRect{{0.0f, 0.0f, 1.0f, 1.0f}, canvas_blue},
        Sketch::Outline{{1.0f, 2.0f, 3.0f, 4.0f}, 1.5f, canvas_blue},
        Sketch::Line{{0.0f, 1.0f}, {5.0f, 6.0f}, 2.0f, canvas_red},
        Sketch::Circle{{3.0f, 4.0f}, 2.5f, canvas_blue},
    }};
    EXPECT_EQ(MarkerView::sketch_of(drawing), expected);
}

}  // namespace
}  // namespace foldwick
