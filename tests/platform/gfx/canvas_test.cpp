/*
 * Draws with Canvas on a small off-screen target, reads the pixels back and compares chosen ones
 * with expected colours. Tables of cases pair a drawing or a transform with its probes, and one
 * loop runs each table. Further tests look at soft edges, batching through draw_calls(), clipping,
 * blending and the window frame. The y axis points down, and a probe at pixel (x, y) samples its
 * centre, half a unit further along both axes.
 */
#include "platform/gfx/canvas.h"

#include <functional>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gfx/texture.h"
#include "support/gl_fixture.h"

namespace foldwick {
namespace {

using test::is_near;

constexpr Colour RED{1, 0, 0, 1};
constexpr Colour GREEN{0, 1, 0, 1};
constexpr Colour BLUE{0, 0, 1, 1};
constexpr Colour NOTHING{0, 0, 0, 0};
constexpr float PI = std::numbers::pi_v<float>;

// A pixel that must show `colour` after the drawing.
struct Probe {
    int x;
    int y;
    Colour colour;
};

// Something drawn on a cleared 64x64 target, and what chosen pixels must show.
struct DrawCase {
    const char* name;
    std::function<void(Canvas&)> draw;
    std::vector<Probe> probes;
};

// An L with its notch to the lower right. Pixel (30, 30) lies in the notch but inside the convex
// hull, so filling the hull would be caught.
const std::vector<Vec2> L_SHAPE{{8, 8}, {56, 8}, {56, 24}, {24, 24}, {24, 56}, {8, 56}};
// Goes from the top to the lower left and then the lower right, against the turn of L_SHAPE, so a
// fill that drops one winding would leave it blank.
const std::vector<Vec2> TRIANGLE_ANTICLOCKWISE{{32, 4}, {4, 60}, {60, 60}};

const std::vector<DrawCase> PRIMITIVES{
    {"filled rectangle",
     [](Canvas& c) {
         // Covers pixels 10 to 29; 30 is the first one outside.
         c.fill_rect({10, 10, 20, 20}, RED);
     },
     {{20, 20, RED}, {10, 10, RED}, {29, 29, RED}, {9, 20, NOTHING}, {30, 20, NOTHING}, {20, 30, NOTHING}}},
    {"outlined rectangle",
     [](Canvas& c) {
         // The border lies inside the rectangle, in rows 10 to 13 at the top. One centred on the
         // edge would stop at 12 and miss the probe at (30, 12).
         c.draw_rect({10, 10, 40, 40}, 4, GREEN);
     },
     {{11, 30, GREEN},
      {48, 30, GREEN},
      {30, 12, GREEN},
      {30, 30, NOTHING},
      {15, 30, NOTHING},
      {5, 5, NOTHING}}},
    {"line with width",
     [](Canvas& c) {
         // Half of the width goes to each side, so the band runs from y 29 to 35.
         c.draw_line({10, 32}, {54, 32}, 6, BLUE);
     },
     {{32, 32, BLUE},
      {32, 30, BLUE},
      {32, 34, BLUE},
      {32, 38, NOTHING},
      {32, 26, NOTHING},
      {4, 32, NOTHING}}},
    {"diagonal line",
     [](Canvas& c) {
         c.draw_line({8, 8}, {56, 56}, 4, RED);
     },
     {{32, 32, RED}, {20, 20, RED}, {40, 24, NOTHING}, {24, 40, NOTHING}}},
    {"circle",
     [](Canvas& c) {
         // The diagonal probes tell a circle from a square: (44, 44) is about 17.7 from the
         // centre, (49, 49) about 24.7.
         c.fill_circle({32, 32}, 20, GREEN);
     },
     {{32, 32, GREEN},
      {44, 44, GREEN},
      {32, 14, GREEN},
      {49, 49, NOTHING},
      {3, 3, NOTHING},
      {32, 9, NOTHING}}},
    {"small circle",
     [](Canvas& c) {
         c.fill_circle({32, 32}, 3, RED);
     },
     {{32, 32, RED}, {30, 32, RED}, {32, 34, RED}, {36, 32, NOTHING}, {32, 26, NOTHING}, {26, 26, NOTHING}}},
    {"circle too large for the disc",
     [](Canvas& c) {
         c.fill_circle({32, 32}, 30, BLUE);
     },
     {{32, 32, BLUE}, {32, 4, BLUE}, {10, 32, BLUE}, {4, 4, NOTHING}, {60, 60, NOTHING}}},
    {"arc of the lower right quarter",
     [](Canvas& c) {
         // Angles start on the x axis and grow towards positive y, which is down, so 0 to PI / 2
         // is the lower right. The width is centred on the radius: the band runs from 18 to 22,
         // and (46, 46) is about 20.5 out.
         c.draw_arc({32, 32}, 20, 0, PI / 2, 4, BLUE);
     },
     {{46, 46, BLUE},
      {52, 32, BLUE},
      {32, 52, BLUE},
      {18, 18, NOTHING},
      {32, 32, NOTHING},
      {12, 32, NOTHING}}},
    {"elliptical ring",
     [](Canvas& c) {
         // Unlike the arc, the ring's width runs inwards from its radii, 28 down to 24 along x.
         // Pixel 57 is 25.5 from the centre; a band centred on 28 would begin at 26.
         c.draw_ring({32, 32}, {28, 16}, 4, RED);
     },
     {{57, 32, RED},
      {6, 32, RED},
      {32, 46, RED},
      {32, 17, RED},
      {32, 32, NOTHING},
      {50, 32, NOTHING},
      {32, 60, NOTHING},
      {32, 2, NOTHING}}},
    {"concave polygon",
     [](Canvas& c) { c.fill_polygon(L_SHAPE, GREEN); },
     {{16, 40, GREEN},
      {40, 16, GREEN},
      {12, 12, GREEN},
      {40, 40, NOTHING},
      {30, 30, NOTHING},
      {60, 16, NOTHING}}},
    {"convex polygon wound the other way",
     [](Canvas& c) { c.fill_polygon(TRIANGLE_ANTICLOCKWISE, BLUE); },
     {{32, 40, BLUE}, {32, 10, BLUE}, {8, 8, NOTHING}, {56, 8, NOTHING}}},
    {"triangles with vertex colours",
     [](Canvas& c) {
         // Texture coordinates mean nothing without a texture.
         const Vertex vertices[] = {{4, 4, 0.9f, 0.1f, RED.packed()},
                                    {60, 4, 0.9f, 0.9f, GREEN.packed()},
                                    {4, 60, 0.7f, 0.5f, BLUE.packed()}};
         // The probe at (6, 6) is close to the red corner, so blending leaves mostly red with a
         // trace of the other two.
         const std::uint32_t indices[] = {0, 1, 2};
         c.draw_triangles(vertices, indices);
     },
     {{6, 6, Colour{0.94f, 0.03f, 0.03f, 1}}, {40, 40, NOTHING}}},
    {"triangles naming a missing vertex are dropped",
     [](Canvas& c) {
         const Vertex vertices[] = {
             {4, 4, 0, 0, RED.packed()}, {60, 4, 0, 0, RED.packed()}, {4, 60, 0, 0, RED.packed()}};
         // Index 7 is beyond the three vertices, so the second triangle goes as a whole while the
         // first is still drawn.
         const std::uint32_t indices[] = {0, 1, 2, 0, 2, 7};
         c.draw_triangles(vertices, indices);
     },
     {{10, 10, RED}, {40, 40, NOTHING}}},
};

class CanvasTest : public test::GlCanvasFixture {
protected:
    void expect_probes(const Image& image, const std::vector<Probe>& probes, const std::string& name) {
        for (const Probe& probe : probes) {
            // The wide tolerance leaves room for softened edges and blended vertex colours, yet
            // still tells the test colours apart.
            EXPECT_TRUE(is_near(image.pixel(probe.x, probe.y), probe.colour, 40))
                << "case " << name << " at (" << probe.x << ", " << probe.y << ")";
        }
    }
};

TEST_F(CanvasTest, DrawsEachPrimitiveWhereItBelongsAndNowhereElse) {
    for (const DrawCase& primitive : PRIMITIVES) {
        begin();
        primitive.draw(*canvas);
        expect_probes(pixels(), primitive.probes, primitive.name);
    }
}

TEST_F(CanvasTest, SmoothsTheEdgesOfLines) {
    begin();
    canvas->draw_line({8, 8}, {56, 30}, 3, RED);
    const Image image = pixels();
    int partly_covered = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const float alpha = image.pixel(x, y).a;
            // Alpha strictly between empty and full marks a pixel the line covers in part. The
            // line crosses 48 columns and has two edges, so hard edges, which give none, fall far
            // below the limit of 40.
            if (alpha > 0.1f && alpha < 0.9f) ++partly_covered;
        }
    }
    EXPECT_GT(partly_covered, 40) << "expected soft pixels along both edges of the line";
}

TEST_F(CanvasTest, SmallAndLargeCirclesFadeAtTheSameEdge) {
    // The same fade is asked of each radius, so a change of drawing method with size must not
    // show. For radius 10, pixel 41 is solid, 42 about half covered and 44 empty.
    for (const float radius : {4.0f, 10.0f, 23.0f, 25.0f}) {
        begin();
        canvas->fill_circle({32, 32}, radius, RED);
        const Image image = pixels();
        // Along the row through the centre, coverage halves about half a pixel beyond the radius.
        const int edge = 32 + static_cast<int>(radius);
        EXPECT_GT(image.pixel(edge - 1, 32).a, 0.9f) << "radius " << radius;
        EXPECT_GT(image.pixel(edge, 32).a, 0.2f) << "radius " << radius;
        EXPECT_LT(image.pixel(edge, 32).a, 0.8f) << "radius " << radius;
        EXPECT_LT(image.pixel(edge + 2, 32).a, 0.1f) << "radius " << radius;
    }
}

// Each transform applied before fill_rect({0, 0, 8, 8}), and pixels inside and outside its image.
struct TransformCase {
    const char* name;
    std::function<void(Canvas&)> apply;
    std::vector<Probe> probes;
};

const std::vector<TransformCase> TRANSFORMS{
    {"translation",
     [](Canvas& c) {
         c.translate({40, 20});
     },
     {{44, 24, RED}, {4, 4, NOTHING}, {36, 24, NOTHING}}},
    {"rotation by a quarter turns x into y",
     [](Canvas& c) {
         c.translate({32, 32});
         // A quarter turn sends (x, y) to (-y, x), so the square lands on x 24 to 32 and y 32 to
         // 40.
         c.rotate(PI / 2);
     },
     {{29, 36, RED}, {36, 29, NOTHING}, {36, 36, NOTHING}}},
    {"scale",
     [](Canvas& c) {
         // The 8 by 8 square becomes 32 wide and 16 high.
         c.scale({4, 2});
     },
     {{30, 14, RED}, {34, 4, NOTHING}, {4, 18, NOTHING}}},
    {"shear",
     [](Canvas& c) {
         c.translate({10, 10});
         // Each unit of y moves x by 2. At row 17, 7.5 below the origin, the square has slid 15 to
         // the right and covers x 25 to 33.
         c.shear({2, 0});
     },
     {{26, 17, RED}, {12, 17, NOTHING}, {16, 12, RED}}},
    {"pop restores what push saved",
     [](Canvas& c) {
         c.push();
         c.translate({40, 40});
         c.pop();
     },
     {{4, 4, RED}, {44, 44, NOTHING}}},
    {"nested transforms compose",
     [](Canvas& c) {
         c.translate({16, 16});
         c.push();
         c.scale({2, 2});
         // Later calls act inside earlier ones, so this step is doubled by the scale and the
         // square covers 24 to 40. Undoubled, it would start at 20 and colour the probe at (20,
         // 20).
         c.translate({4, 4});
     },
     {{30, 30, RED}, {20, 20, NOTHING}, {40, 40, NOTHING}}},
};

TEST_F(CanvasTest, MapsDrawingThroughTheTransformStack) {
    for (const TransformCase& transform : TRANSFORMS) {
        begin();
        transform.apply(*canvas);
        canvas->fill_rect({0, 0, 8, 8}, RED);
        expect_probes(pixels(), transform.probes, transform.name);
    }
}

TEST_F(CanvasTest, LaterDrawingCoversEarlierDrawingAcrossBatches) {
    const Texture white(Image(1, 1, Colour{}));
    begin();
    canvas->fill_rect({0, 0, 40, 40}, RED);
    // A white texture tinted green draws plain green, but it needs a texture bound and so breaks
    // the batch.
    canvas->draw_texture(white, {20, 20, 40, 40}, GREEN);
    canvas->fill_rect({30, 30, 10, 10}, BLUE);
    const Image image = pixels();
    EXPECT_TRUE(is_near(image.pixel(10, 10), RED));
    EXPECT_TRUE(is_near(image.pixel(25, 25), GREEN));
    EXPECT_TRUE(is_near(image.pixel(35, 35), BLUE));
    // The two plain rectangles cannot be merged into one call, because the textured one has to
    // land between them.
    EXPECT_EQ(canvas->draw_calls(), 3);
}

TEST_F(CanvasTest, SpritesSharingATextureShareOneDrawCall) {
    const Texture sprite(Image(4, 4, GREEN));
    const Texture other(Image(4, 4, BLUE));
    begin();
    for (int index = 0; index < 500; ++index) {
        canvas->push();
        canvas->translate({static_cast<float>(index % 60), static_cast<float>(index / 10)});
        // Each sprite has its own position and angle, yet one call is expected, so a change of
        // transform must not end a batch.
        canvas->rotate(0.01f * index);
        canvas->draw_texture(sprite, {0, 0, 4, 4}, {0, 0, 4, 4}, Colour{1, 1, 1, 0.5f});
        canvas->pop();
    }
    canvas->end_target();
    canvas->end_frame();
    EXPECT_EQ(canvas->draw_calls(), 1);

    begin();
    for (int index = 0; index < 10; ++index)
        canvas->draw_texture(index % 2 == 0 ? sprite : other, {0, 0, 4, 4});
    canvas->end_target();
    // Ten and not eleven: the count starts afresh with the new begin().
    EXPECT_EQ(canvas->draw_calls(), 10) << "alternating textures cannot share a call";
}

// Rectangles, lines, circles, polygons and rings must share one state, so a shape that needed its
// own texture or shader would raise the count.
TEST_F(CanvasTest, UntexturedPrimitivesBatchTogether) {
    begin();
    canvas->fill_rect({0, 0, 4, 4}, RED);
    canvas->draw_line({0, 0}, {10, 10}, 2, GREEN);
    canvas->fill_circle({20, 20}, 5, BLUE);
    canvas->fill_polygon(L_SHAPE, RED);
    canvas->draw_ring({32, 32}, {10, 8}, 2, GREEN);
    canvas->end_target();
    EXPECT_EQ(canvas->draw_calls(), 1);
}

TEST_F(CanvasTest, ClipLimitsDrawingToItsRectangle) {
    begin();
    canvas->push_clip({0, 0, 32, 64});
    // Clips intersect. This one spans x 16 to 64 and y 0 to 32, and within the outer clip x 16 to
    // 32 remains. The probe at (40, 10) is in the inner rectangle but outside the outer one.
    canvas->push_clip({16, 0, 48, 32});
    canvas->fill_rect({0, 0, 64, 64}, RED);
    canvas->pop_clip();
    // The inner clip, gone by now, would have hidden these rows from 48 down.
    canvas->fill_rect({0, 48, 64, 16}, GREEN);
    canvas->pop_clip();
    const Image image = pixels();
    EXPECT_TRUE(is_near(image.pixel(20, 10), RED));
    EXPECT_TRUE(is_near(image.pixel(8, 10), NOTHING)) << "outside the inner clip";
    EXPECT_TRUE(is_near(image.pixel(40, 10), NOTHING)) << "outside the outer clip";
    EXPECT_TRUE(is_near(image.pixel(8, 56), GREEN));
    EXPECT_TRUE(is_near(image.pixel(40, 56), NOTHING)) << "the outer clip still holds";
}

TEST_F(CanvasTest, AddBlendAddsColours) {
    begin();
    canvas->fill_rect({0, 0, 32, 32}, RED);
    canvas->set_blend(Canvas::Blend::ADD);
    canvas->fill_rect({0, 0, 32, 32}, GREEN);
    // Red plus green gives yellow; normal blending would leave green.
    EXPECT_TRUE(is_near(pixels().pixel(16, 16), Colour{1, 1, 0, 1}));
}

TEST_F(CanvasTest, ReadsTheWindowFrameTopRowFirst) {
    // Draws to the window frame directly instead of the fixture's target. OpenGL hands back rows
    // from the bottom up, so read_pixels() has to turn them over for the red patch to be at the
    // top.
    canvas->begin_frame(WIDTH, HEIGHT);
    canvas->clear({0, 0, 0, 1});
    canvas->fill_rect({0, 0, 16, 8}, RED);
    const Image frame = canvas->read_pixels();
    ASSERT_EQ(frame.width(), WIDTH);
    ASSERT_EQ(frame.height(), HEIGHT);
    EXPECT_TRUE(is_near(frame.pixel(4, 2), RED));
    EXPECT_TRUE(is_near(frame.pixel(4, 60), Colour{0, 0, 0, 1}));
}

}  // namespace
}  // namespace foldwick
