/*
 * Draws text onto a real GL canvas, reads the pixels back and compares them with what the font
 * itself reports. The fixture loads the fonts and builds a renderer on them; each test then calls
 * begin(), draws, and takes the image with pixels(). Exact coverage is compared for one upright
 * glyph, while the other tests reduce the image to its ink box and allow a pixel or so of
 * rounding. Scaling, rotation, fallback glyphs and the number of draw calls are covered too.
 */
#include "platform/text/text_renderer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/gfx/canvas.h"
#include "support/gl_fixture.h"

namespace foldwick {
namespace {

using test::is_near;

constexpr Colour RED{1, 0, 0, 1};

// The box of target pixels holding ink, empty (right < left) when there is none.
struct InkBox {
    // The start values lie outside any target used here, so the first inked pixel replaces all
    // four edges. With no ink, right stays -1 and pixels stays 0.
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -1;
    int bottom = -1;
    int pixels = 0;
};

InkBox ink_of(const Image& image) {
    InkBox box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y).a > 0.0f) {
                // The whole box is rebuilt from its old values, which are read before the
                // assignment happens.
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y), box.pixels + 1};
            }
        }
    }
    return box;
}

class TextRendererTest : public test::GlCanvasFixture {
protected:
    void SetUp() override {
        test::GlCanvasFixture::SetUp();
        // A skip or fatal failure in the base SetUp() returns from that function only, so it has
        // to be checked here before anything else is built.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        font = Font::load({"assets/fonts/Nunito.ttf", "assets/fonts/DejaVuSans.ttf"});
        // A fatal check, because the next line dereferences the font.
        ASSERT_NE(font, nullptr) << "the fonts in assets/fonts did not load (run from the project folder)";
        renderer = std::make_unique<TextRenderer>(*font);
    }

    void TearDown() override {
        // The renderer goes before the base fixture is torn down, while the canvas setup it worked
        // with still stands. After a skipped SetUp() it is null and reset() does nothing.
        renderer.reset();
        test::GlCanvasFixture::TearDown();
    }

    // Declared before the renderer, which is built on it, so the font is also destroyed after it.
    std::unique_ptr<Font> font;
    std::unique_ptr<TextRenderer> renderer;
};

TEST_F(TextRendererTest, GlyphLandsOnThePixelsItWasRasterisedTo) {
    begin();
    renderer->draw_line(*canvas, "A", {10.0f, 40.0f}, 30.0f, RED);
    const Image image = pixels();
    const GlyphBitmap glyph = font->render_glyph(font->glyph_for(U'A'), 30);
    // The bitmap's left counts rightwards from the pen and its top counts upwards from the
    // baseline, while image rows count downwards. That is why one is added and the other
    // subtracted.
    const int left = 10 + glyph.left;
    const int top = 40 - glyph.top;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = x >= left && x < left + glyph.width && y >= top && y < top + glyph.height;
            const int coverage =
                inside ? glyph.coverage[static_cast<std::size_t>((y - top) * glyph.width + x - left)] : 0;
            // Pixels outside the glyph's box are compared too, with 0, so stray ink fails the
            // test. Alpha is scaled from 0..1 to 0..255, with 2 steps of slack for rounding.
            ASSERT_NEAR(std::lround(image.pixel(x, y).a * 255.0f), coverage, 2) << "pixel " << x << ", " << y;
            if (coverage == 255) {
                ASSERT_TRUE(is_near(image.pixel(x, y), RED)) << "pixel " << x << ", " << y;
            }
        }
    }
}

TEST_F(TextRendererTest, LinesOfTextStackByTheLineHeight) {
    begin();
    renderer->draw_text(*canvas, "Ž\nŽ", {4.0f, 0.0f}, 16.0f, RED);
    // Kept before the next begin() starts the single-line drawing it is compared with.
    const Image two_lines = pixels();
    begin();
    renderer->draw_text(*canvas, "Ž", {4.0f, 0.0f}, 16.0f, RED);
    const InkBox one = ink_of(pixels());
    const InkBox both = ink_of(two_lines);
    // Guards the comparisons below: two blank images would also satisfy twice the pixel count.
    ASSERT_GT(one.pixels, 20);
    EXPECT_EQ(both.top, one.top);
    EXPECT_EQ(both.pixels, 2 * one.pixels);
    EXPECT_NEAR(both.bottom - one.bottom, font->line_metrics(16.0f).line_height, 1.0f);
    // draw_text() is given the top of the first line, unlike draw_line(), which is given the
    // baseline. Drawn at y 0, the ink must lie between 0 and the baseline.
    EXPECT_GE(one.top, 0) << "the caron stays inside the line";
    EXPECT_LE(one.bottom, std::lround(font->line_metrics(16.0f).baseline));
}

TEST_F(TextRendererTest, ScaledCanvasRasterisesAtTheMagnifiedSize) {
    begin();
    canvas->scale({2.0f, 2.0f});
    renderer->draw_line(*canvas, "Ho", {2.0f, 20.0f}, 12.0f, RED);
    const InkBox box = ink_of(pixels());
    EXPECT_GT(renderer->glyphs().atlas(24).height(), 0) << "12 units at scale 2 are 24 pixels";
    EXPECT_EQ(renderer->glyphs().atlas(12).height(), 0);
    // Lengths double with the scale, so the ink is near twice the measured width. The baseline at
    // 20 lands on pixel row 40.
    EXPECT_NEAR(box.right - box.left + 1, 2.0f * font->measure("Ho", 12.0f), 3.0f);
    EXPECT_NEAR(box.bottom, 40, 1);
}

TEST_F(TextRendererTest, RotatedTextRunsAlongTheRotation) {
    begin();
    canvas->translate({32.0f, 4.0f});
    // The arc cosine of 0 is a quarter turn. Text then advances down the image from (32, 4), so
    // the glyph's left offset shows up as a distance from the top.
    canvas->rotate(std::acos(0.0f));
    renderer->draw_line(*canvas, "IIIIIIII", {0.0f, 0.0f}, 20.0f, RED);
    const InkBox box = ink_of(pixels());
    ASSERT_GT(box.pixels, 20);
    EXPECT_NEAR(box.top, 4 + font->render_glyph(font->glyph_for(U'I'), 20).left, 2);
    EXPECT_GE(box.left, 31) << "turned clockwise, the glyphs' tops point right of the baseline";
    EXPECT_GT(box.bottom - box.top, 2 * (box.right - box.left)) << "the line runs downwards";
}

TEST_F(TextRendererTest, FallbackGlyphsAreDrawn) {
    begin();
    renderer->draw_line(*canvas, "→", {8.0f, 40.0f}, 30.0f, RED);
    const InkBox box = ink_of(pixels());
    EXPECT_GT(box.pixels, 40);
    // The width is compared with the font's own bitmap for the arrow, so drawing some other glyph
    // in its place would be noticed.
    EXPECT_NEAR(box.right - box.left + 1, font->render_glyph(font->glyph_for(U'→'), 30).width, 1);
}

TEST_F(TextRendererTest, ALineIsOneDrawCall) {
    begin();
    // Both lines use size 16 on an unscaled canvas, so they can share one atlas; a second size
    // would bring in another.
    renderer->draw_line(*canvas, "Ahoj", {2.0f, 30.0f}, 16.0f, RED);
    renderer->draw_line(*canvas, "světe", {2.0f, 50.0f}, 16.0f, RED);
    pixels();
    EXPECT_LE(canvas->draw_calls(), 3) << "the clear, then one draw for both lines of one atlas";
}

}  // namespace
}  // namespace foldwick
