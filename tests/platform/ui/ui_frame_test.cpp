/*
 * Draws small control trees through the real canvas into an off-screen target and checks single
 * pixels of the result. A test adds controls to root->content(), styles them directly or through
 * the shared theme, and calls draw(), which returns the frame as an Image. No test lays out by
 * itself, so root->draw() has to do it. Sample points sit just inside or just outside an edge, so
 * a shift of a few pixels shows up.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/render_target.h"
#include "platform/gfx/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/flat_style_box.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/root.h"
#include "platform/ui/scroll_area.h"
#include "platform/ui/texture_style_box.h"
#include "support/gl_fixture.h"
#include "tests/platform/ui/ui_font.h"

namespace foldwick::ui {
namespace {

using foldwick::test::is_near;

constexpr Colour RED{1, 0, 0, 1};
constexpr Colour GREEN{0, 1, 0, 1};
constexpr Colour BLUE{0, 0, 1, 1};
constexpr Colour YELLOW{1, 1, 0, 1};
constexpr Colour GREY{0.5f, 0.5f, 0.5f, 1};
constexpr Colour MAGENTA{1, 0, 1, 1};
constexpr Colour NOTHING{0, 0, 0, 0};

// Smoothing is off so that edges stay hard and a sample next to an edge gives the plain fill
// colour. A test that needs soft edges turns it on again.
std::shared_ptr<FlatStyleBox> flat(Colour fill) {
    auto box = std::make_shared<FlatStyleBox>();
    box->fill = fill;
    box->is_smoothed = false;
    return box;
}

// A 6 x 6 frame texture: red 2 x 2 corners, green edges, a blue middle.
Image frame_image() {
    Image image(6, 6, GREEN);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Columns 0, 1, 4 and 5 are the sides. A pixel on a side both ways is a corner, on
            // neither way the middle, and the rest keep the green the image starts with.
            const bool is_edge_x = x < 2 || x > 3;
            const bool is_edge_y = y < 2 || y > 3;
            if (is_edge_x && is_edge_y) image.set_pixel(x, y, RED);
            if (!is_edge_x && !is_edge_y) image.set_pixel(x, y, BLUE);
        }
    }
    return image;
}

// An interface of 160 x 120 pixels drawn into a target of that size and read back.
class UiFrameTest : public foldwick::test::GlCanvasFixture {
protected:
    static constexpr int WIDTH = 160;
    static constexpr int HEIGHT = 120;

    void SetUp() override {
        foldwick::test::GlCanvasFixture::SetUp();
        // A return or fatal failure in the base SetUp does not stop this one, so it has to check
        // before it uses the canvas.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NE(test::game_font(), nullptr) << "assets/fonts did not load (run from the project folder)";
        frame = std::make_unique<RenderTarget>(WIDTH, HEIGHT);
        ASSERT_TRUE(frame->is_valid());
        root = std::make_unique<Root>();
        root->set_viewport({WIDTH, HEIGHT});
        // The tests go on changing this same theme object after it is set, as the button test does
        // with its styles.
        root->content().set_theme(theme);
    }

    void TearDown() override {
        // The interface and the target go before the base fixture takes down what they were drawn
        // with.
        root.reset();
        frame.reset();
        foldwick::test::GlCanvasFixture::TearDown();
    }

    Image draw() {
        canvas->begin_frame(WIDTH, HEIGHT);
        canvas->begin_target(*frame);
        canvas->clear(NOTHING);
        root->draw(*canvas);
        // The pixels are read while the target is still bound; after end_target() the canvas would
        // no longer be reading from it.
        Image image = canvas->read_pixels();
        canvas->end_target();
        canvas->end_frame();
        return image;
    }

    // Built with the fixture, before SetUp runs, so the font is already loaded or has failed to
    // load when SetUp checks it.
    std::shared_ptr<Theme> theme = test::font_theme(16.0f);
    std::unique_ptr<RenderTarget> frame;
    std::unique_ptr<Root> root;
};

TEST_F(UiFrameTest, FlatBoxFillsInsideItsBorderAndCastsAShadow) {
    auto box = flat(RED);
    box->border_widths = Edges::all(3);
    box->border_colour = BLUE;
    box->shadow_colour = {0, 0, 0, 1};
    box->shadow_size = 4;
    // The panel ends at y 60. Moved down 2 and spread by 4, the shadow reaches 66: y 61 is still
    // dense, 64 is within the fade and 67 is past it.
    box->shadow_offset = {0, 2};
    Panel& panel = root->content().make<Panel>();
    panel.set_style(box);
    panel.place({}, {10, 10, 90, 60});
    const Image image = draw();
    EXPECT_TRUE(is_near(image.pixel(50, 35), RED)) << "inside";
    // The border lies inside the rectangle: 3 wide from x 10, it covers columns 10 to 12, and at
    // the bottom rows 57 to 59.
    EXPECT_TRUE(is_near(image.pixel(11, 35), BLUE)) << "in the left border";
    EXPECT_TRUE(is_near(image.pixel(50, 58), BLUE)) << "in the bottom border";
    EXPECT_TRUE(is_near(image.pixel(50, 61), {0, 0, 0, 1}, 8)) << "the shadow just below, still dense";
    const Colour fading = image.pixel(50, 64);
    EXPECT_GT(fading.a, 0.1f) << "the shadow fades out below";
    EXPECT_LT(fading.a, 0.9f);
    EXPECT_TRUE(is_near(image.pixel(50, 67), NOTHING)) << "beyond the shadow";
    EXPECT_TRUE(is_near(image.pixel(5, 5), NOTHING)) << "outside everything";
}

TEST_F(UiFrameTest, RoundedCornersLeaveTheCornerPixelsClear) {
    auto box = flat(GREEN);
    // The arc's centre is (20, 20). The middle of pixel (10, 10) is about 13.4 away, outside the
    // radius of 10, while that of (14, 14) is about 7.8 away, inside it.
    box->corner_radius = 10;
    box->is_smoothed = true;
    Panel& panel = root->content().make<Panel>();
    panel.set_style(box);
    panel.place({}, {10, 10, 60, 50});
    const Image image = draw();
    EXPECT_TRUE(is_near(image.pixel(10, 10), NOTHING)) << "the very corner is cut away";
    EXPECT_TRUE(is_near(image.pixel(35, 10), GREEN)) << "the straight top edge is full";
    EXPECT_TRUE(is_near(image.pixel(14, 14), GREEN)) << "inside the arc";
    const Colour rim = image.pixel(35, 9);
    EXPECT_LT(rim.a, 0.6f) << "the smoothing reaches at most a pixel out, faintly";
}

TEST_F(UiFrameTest, ButtonDrawsTheBoxOfItsState) {
    theme->set_style("Button", "normal", flat(GREEN));
    theme->set_style("Button", "hover", flat(YELLOW));
    theme->set_style("Button", "disabled", flat(GREY));
    Button& button = root->content().make<Button>("OK");
    button.place({}, {100, 10, 150, 40});
    // The sample sits 2 pixels in from the corner, away from the button's text, so it shows the
    // box alone.
    EXPECT_TRUE(is_near(draw().pixel(102, 12), GREEN));
    root->handle(PointerEvent::motion({120, 20}));
    EXPECT_TRUE(is_near(draw().pixel(102, 12), YELLOW)) << "hovered";
    // The pointer is left where it was, so hover and disabled both apply and the disabled box has
    // to win.
    button.set_disabled(true);
    EXPECT_TRUE(is_near(draw().pixel(102, 12), GREY)) << "disabled, even under the pointer";
}

TEST_F(UiFrameTest, LabelDrawsItsTextInsideItsRectangleOnly) {
    // The text is long for a label 50 pixels wide, so that the clip has something to cut off.
    Label& label = root->content().make<Label>("Mise Mise Mise Mise");
    label.set_colour(RED);
    label.set_clip(true);
    label.place({}, {20, 20, 70, 50});
    const Image image = draw();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const Colour pixel = image.pixel(x, y);
            if (pixel.a <= 0.0f) continue;
            const bool is_inside = x >= 20 && x < 70 && y >= 20 && y < 50;
            (is_inside ? inside : outside) += 1;
            // The colour is checked on nearly opaque pixels, since the thin edges of glyphs are
            // partly covered.
            if (is_inside && pixel.a > 0.9f) {
                EXPECT_TRUE(is_near(pixel, RED, 40))
                    << "ink at (" << x << ", " << y << ") in the label's colour";
            }
        }
    }
    EXPECT_GT(inside, 40) << "the text left ink in the label";
    EXPECT_EQ(outside, 0) << "the clipped text never passes the label's edges";
}

TEST_F(UiFrameTest, ScrollAreaCutsItsContentAtItsEdges) {
    ScrollArea& area = root->content().make<ScrollArea>();
    area.place({}, {10, 70, 90, 110});
    Panel& page = area.make<Panel>();
    page.set_style(flat(MAGENTA));
    // The page is 200 high in an area of 40, so without the cut it would also cover the sample at
    // y 112.
    page.set_min_size({10, 200});
    area.set_scroll(30);
    const Image image = draw();
    EXPECT_TRUE(is_near(image.pixel(50, 72), MAGENTA));
    EXPECT_TRUE(is_near(image.pixel(50, 108), MAGENTA));
    EXPECT_TRUE(is_near(image.pixel(50, 112), NOTHING)) << "below the area";
    EXPECT_TRUE(is_near(image.pixel(50, 66), NOTHING)) << "the part scrolled away above the area";
}

TEST_F(UiFrameTest, NineSliceFrameKeepsItsCornersAndReachesBeyondTheRectangle) {
    auto texture = std::make_shared<Texture>(frame_image());
    // The slices of 2 match the 2 x 2 corners of frame_image(), so a corner patch holds red alone.
    auto box = std::make_shared<TextureStyleBox>(texture, Edges::all(2));
    // The rectangle 100..150 by 70..110 grows to 98..152 by 68..112 when drawn, which puts the
    // outermost corner pixels at (98, 68) and (151, 111).
    box->expand_margins = Edges::all(2);
    Panel& panel = root->content().make<Panel>();
    panel.set_style(box);
    panel.place({}, {100, 70, 150, 110});
    const Image image = draw();
    EXPECT_TRUE(is_near(image.pixel(98, 68), RED)) << "top-left corner, 2 beyond the rectangle";
    EXPECT_TRUE(is_near(image.pixel(151, 111), RED)) << "bottom-right corner";
    EXPECT_TRUE(is_near(image.pixel(125, 68), GREEN)) << "top edge, stretched";
    EXPECT_TRUE(is_near(image.pixel(98, 90), GREEN)) << "left edge, stretched";
    EXPECT_TRUE(is_near(image.pixel(125, 90), BLUE)) << "middle";
    EXPECT_TRUE(is_near(image.pixel(96, 90), NOTHING)) << "beyond the expand margin";
}

TEST_F(UiFrameTest, RootDrawsMagnifiedByItsScale) {
    root->set_scale(2.0f);
    Panel& panel = root->content().make<Panel>();
    panel.set_style(flat(BLUE));
    // At scale 2 this covers pixels 10 to 50 across and 10 to 30 down, so x 52 and the point (8,
    // 8) fall just outside.
    panel.place({}, {5, 5, 25, 15});
    const Image image = draw();
    EXPECT_TRUE(is_near(image.pixel(11, 11), BLUE));
    EXPECT_TRUE(is_near(image.pixel(48, 28), BLUE)) << "unit (24, 14) is pixel (48, 28)";
    EXPECT_TRUE(is_near(image.pixel(52, 28), NOTHING));
    EXPECT_TRUE(is_near(image.pixel(8, 8), NOTHING));
}

}  // namespace
}  // namespace foldwick::ui
