/*
 * Draws into offscreen targets, draws their textures onto the canvas and checks pixels of the
 * result. Targets behave as a stack: each begin_target is paired with an end_target, which returns
 * drawing to the surface and transform in force before it. The tests cover orientation, nesting,
 * blending through a layer and a target that could not be created.
 */
#include "platform/gfx/render_target.h"

#include <gtest/gtest.h>

#include "support/gl_fixture.h"

namespace foldwick {
namespace {

using test::is_near;

constexpr Colour RED{1, 0, 0, 1};
constexpr Colour GREEN{0, 1, 0, 1};
constexpr Colour NOTHING{0, 0, 0, 0};

using RenderTargetTest = test::GlCanvasFixture;

TEST_F(RenderTargetTest, DrawnTextureKeepsItsTopAtTheTop) {
    RenderTarget offscreen(32, 32);
    ASSERT_TRUE(offscreen.is_valid());
    begin();
    canvas->begin_target(offscreen);
    canvas->clear(NOTHING);
    // Only the top half is filled, so a vertical flip would swap the two colours checked in each
    // image.
    canvas->fill_rect({0, 0, 32, 16}, RED);
    const Image own = canvas->read_pixels();
    canvas->end_target();
    canvas->draw_texture(offscreen.texture(), {32, 0, 32, 32});
    const Image image = pixels();
    EXPECT_EQ(own.width(), 32) << "a target reads back at its own size";
    EXPECT_TRUE(is_near(own.pixel(4, 4), RED));
    EXPECT_TRUE(is_near(own.pixel(4, 28), NOTHING));
    EXPECT_TRUE(is_near(image.pixel(48, 8), RED));
    EXPECT_TRUE(is_near(image.pixel(48, 24), NOTHING));
    // This spot lies left of the drawn texture; red here would mean the fill had reached the
    // canvas itself.
    EXPECT_TRUE(is_near(image.pixel(16, 8), NOTHING));
}

TEST_F(RenderTargetTest, TargetsNestAndRestoreTheOuterState) {
    RenderTarget outer(32, 32);
    RenderTarget inner(16, 16);
    begin();
    canvas->translate({8, 8});
    canvas->begin_target(outer);
    canvas->clear(NOTHING);
    canvas->begin_target(inner);
    canvas->clear(GREEN);
    canvas->end_target();
    // Inside the outer target the shift by 8 must not apply. Green fills 16 to 32 there and lands
    // at 24 to 40 on the canvas. A leaked shift would leave (30, 30) empty, a lost one would turn
    // (20, 20) green.
    canvas->draw_texture(inner.texture(), {16, 16, 16, 16});
    canvas->end_target();
    canvas->draw_texture(outer.texture(), {0, 0, 32, 32});
    const Image image = pixels();
    EXPECT_TRUE(is_near(image.pixel(30, 30), GREEN)) << "inner target, placed in the outer one, moved by 8";
    EXPECT_TRUE(is_near(image.pixel(20, 20), NOTHING));
    EXPECT_TRUE(is_near(image.pixel(44, 44), NOTHING));
}

TEST_F(RenderTargetTest, TranslucentDrawingComposesAsIfDrawnDirectly) {
    RenderTarget layer(16, 16);
    begin();
    canvas->begin_target(layer);
    canvas->clear(NOTHING);
    canvas->fill_rect({0, 0, 16, 16}, Colour{1, 0, 0, 0.5f});
    canvas->end_target();
    canvas->fill_rect({0, 0, 64, 64}, Colour{1, 1, 1, 1});
    canvas->draw_texture(layer.texture(), {0, 0, 16, 16});
    canvas->fill_rect({32, 0, 16, 16}, Colour{1, 0, 0, 0.5f});
    // The layer is reused after it was drawn, so the first draw must already have taken the old
    // content; otherwise (8, 8) would show the new colour.
    canvas->begin_target(layer);
    canvas->clear(Colour{0, 0, 0.5f, 0.5f});
    canvas->end_target();
    canvas->draw_texture(layer.texture(), {0, 32, 16, 16});
    const Image image = pixels();
    // Half red over white gives 0.5 + 0.5 = 1 in red and 0.5 in the others. Applying alpha twice
    // on the way through the layer would darken red to 0.75.
    EXPECT_TRUE(is_near(image.pixel(8, 8), Colour{1, 0.5f, 0.5f, 1})) << "through the layer";
    EXPECT_TRUE(is_near(image.pixel(40, 8), Colour{1, 0.5f, 0.5f, 1})) << "drawn directly";
    // The clear colour carries straight alpha: blue is 0.5 * 0.5 + 0.5 * 1 = 0.75, red and green
    // 0.5.
    EXPECT_TRUE(is_near(image.pixel(8, 40), Colour{0.5f, 0.5f, 0.75f, 1}))
        << "a layer cleared to a translucent colour";
}

TEST_F(RenderTargetTest, RefusedTargetSwallowsItsDrawing) {
    RenderTarget refused(0, 0);
    EXPECT_FALSE(refused.is_valid());
    begin();
    // The calls stay paired even for a refused target, so end_target must still bring back the
    // outer surface.
    canvas->begin_target(refused);
    canvas->clear(RED);
    canvas->fill_rect({0, 0, 64, 64}, RED);
    canvas->end_target();
    EXPECT_TRUE(is_near(pixels().pixel(10, 10), NOTHING))
        << "drawing into a refused target reached the outer one";
}

}  // namespace
}  // namespace foldwick
