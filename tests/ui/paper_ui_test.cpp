/*
 * Checks the shared paper look of the interface in three layers: plain values such as time text,
 * margins and colours, then the widgets and theme the factories build, and last a whole dialog
 * drawn and read back as pixels. Tests without a fixture need no GL, while those that load frames,
 * icons or the theme run on a GL canvas. Expected frame margins are taken from ui.json or from
 * frame_margin(), and expected paper colours from the frame images themselves, so new artwork does
 * not call for new numbers here. The drawing test runs once for each interface scale listed at the
 * end.
 */
#include "ui/paper_ui.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level_tools/whole_file.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/render_target.h"
#include "platform/gfx/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/column.h"
#include "platform/ui/flat_style_box.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/root.h"
#include "platform/ui/row.h"
#include "platform/ui/slider.h"
#include "platform/ui/texture_style_box.h"
#include "platform/ui/theme.h"
#include "support/gl_fixture.h"

namespace foldwick {
namespace {

using foldwick::test::is_near;
using ui::Edges;

constexpr Colour NOTHING{0, 0, 0, 0};

TEST(PaperUiTicks, ShowWholeMinutesAndSeconds) {
    // Seventeen ticks make a second and a part of a second is dropped. For example 17 * 61 - 1 =
    // 1036 ticks are 60.9 s and show as 1:00, and 17 * 121 ticks are 121 s, shown as 2:01. Minutes
    // are not padded, seconds have two digits.
    const struct {
        int ticks;
        const char* text;
    } cases[] = {
        {0, "0:00"},       {16, "0:00"},          {17, "0:01"},       {17 * 60 - 1, "0:59"},
        {17 * 60, "1:00"}, {17 * 61 - 1, "1:00"}, {17 * 121, "2:01"}, {17 * 600, "10:00"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(PaperUi::format_ticks(each.ticks), each.text) << "case " << each.ticks << " ticks";
    }
}

// Reads the margins from the same file the interface ships with, so the test compares the code
// with the data and not with a copied list.
nlohmann::json packaged_margins() {
    return nlohmann::json::parse(
        WholeFile::read(PaperUi::asset_path("assets/origami/ui/ui.json")).value_or(""));
}

TEST(PaperUiMargins, ListedFramesTakeTheirMarginAndOthersTwenty) {
    const nlohmann::json margins = packaged_margins();
    for (const char* name :
         {"toolbar", "tile", "tile_hover", "tile_selected", "tile_disabled", "dialog", "label"}) {
        // The check has to stop the test here: the [] operator of a const json object must not be
        // asked for a key that is absent.
        ASSERT_TRUE(margins.contains(name)) << "ui.json lists " << name;
        EXPECT_EQ(PaperUi::frame_margin(name), margins[name]["margin"].get<float>()) << "case " << name;
    }
    // A name the file does not list gets the fallback of 20 instead of an error, and paper()
    // passes that on as its slices.
    EXPECT_EQ(PaperUi::frame_margin("no_such_frame"), 20.0f);
}

TEST(PaperUiGrabber, IsAnInkDiscWithALightRimAndSoftEdge) {
    // The image is 26 pixels wide, so its middle lies at 13, between two pixels. Distances are
    // measured from pixel centres: (12, 2) has its centre at (12.5, 2.5), about 10.5 away and well
    // inside the rim.
    const Image image = PaperUi::grabber_image(PaperUi::INK);
    ASSERT_EQ(image.width(), 26);
    ASSERT_EQ(image.height(), 26);
    EXPECT_TRUE(is_near(image.pixel(12, 12), PaperUi::INK)) << "the middle";
    EXPECT_TRUE(is_near(image.pixel(12, 2), PaperUi::TEXT)) << "the rim, 10.5 from the middle";
    // The corner is fully transparent but still carries the rim's colour, so the soft edge fades
    // in alpha alone and does not shift towards another colour.
    EXPECT_TRUE(is_near(image.pixel(0, 0), {PaperUi::TEXT.r, PaperUi::TEXT.g, PaperUi::TEXT.b, 0}))
        << "a corner";
    const Colour edge = image.pixel(12, 1);  // 11.5 from the middle: half covered
    EXPECT_NEAR(edge.a, 0.5f, 0.01f);
    // The change from ink to rim is spread over one pixel starting at radius 8. The centre of (12,
    // 4) is hypot(0.5, 8.5) = 8.51 from the middle, so about 0.51 of the way from INK to TEXT is
    // expected there.
    const float share = std::hypot(0.5f, 8.5f) - 8.0f;  // (12, 4) lies a little past radius 8
    EXPECT_NEAR(image.pixel(12, 4).r, PaperUi::INK.r + (PaperUi::TEXT.r - PaperUi::INK.r) * share, 0.005f);
}

// A label must not catch the pointer, or text placed over a control would take the clicks meant
// for that control.
TEST(PaperUiFactories, LabelKeepsItsSizeAndColourAndLetsPointersThrough) {
    const auto label = PaperUi::label("Ahoj", 31.0f, PaperUi::INK_DIM);
    EXPECT_EQ(label->text(), "Ahoj");
    EXPECT_EQ(label->font_size(), 31.0f);
    EXPECT_EQ(label->colour(), PaperUi::INK_DIM);
    EXPECT_EQ(label->pointer_filter(), ui::PointerFilter::IGNORE);
}

// The spacer asks for the free room in a row through its expand flag, which pushes its neighbours
// apart without a fixed width.
TEST(PaperUiFactories, SpacerTakesTheFreeWidthAndLetsPointersThrough) {
    const auto spacer = PaperUi::spacer();
    EXPECT_TRUE(spacer->horizontal().expand);
    EXPECT_EQ(spacer->pointer_filter(), ui::PointerFilter::IGNORE);
}

TEST(PaperUiFactories, FlatBoxHasItsBorderRadiusMarginAndShadow) {
    // The arguments are fill, border colour, corner radius and content margin, in this order. The
    // border width of 2, the smoothing and the shadow are not passed in, so the values below pin
    // the factory's own defaults.
    const auto box = PaperUi::box(PaperUi::ACCENT, PaperUi::INK, 9.0f, 5.0f);
    EXPECT_EQ(box->fill, PaperUi::ACCENT);
    EXPECT_EQ(box->border_colour, PaperUi::INK);
    EXPECT_EQ(box->border_widths, Edges::all(2));
    EXPECT_EQ(box->corner_radius, 9.0f);
    EXPECT_EQ(box->content_margins(), Edges::all(5));
    EXPECT_TRUE(box->is_smoothed);
    EXPECT_TRUE(is_near(box->shadow_colour, {0.02f, 0.04f, 0.05f, 0.18f}, 0.5f));
    EXPECT_EQ(box->shadow_size, 4.0f);
    EXPECT_EQ(box->shadow_offset.y, 2.0f);
    EXPECT_EQ(box->shadow_offset.x, 0.0f);
}

// Factories that make GL textures need a context.
class PaperUiGlTest : public foldwick::test::GlCanvasFixture {};

// The number given to paper() is the content margin alone. The slices come from the frame's listed
// margin, and the frame is drawn 12 units beyond the control on its four sides, which is the
// overhang the dialog drawing test allows for.
TEST_F(PaperUiGlTest, PaperFrameReachesBeyondItsControlWithItsSlices) {
    const auto tile = PaperUi::paper("tile", 6.0f);
    EXPECT_EQ(tile->slices(), Edges::all(PaperUi::frame_margin("tile")));
    EXPECT_EQ(tile->expand_margins, Edges::all(12));
    EXPECT_EQ(tile->content_margins(), Edges::all(6));
    EXPECT_EQ(PaperUi::paper("no_such_frame", 3.0f)->slices(), Edges::all(20));
}

TEST_F(PaperUiGlTest, SharedLookIsBuiltOnceAndSetsEveryKind) {
    // The local pointer keeps the look in use, so the second call must hand back this same object
    // and not build another.
    const auto theme = PaperUi::theme();
    EXPECT_EQ(PaperUi::theme(), theme) << "the same look while it is in use";
    EXPECT_EQ(theme->font(ui::Theme::ALL), PaperUi::font().get());
    // The size under ALL is the general one. Button has an entry of its own, 22 against 20, and
    // that entry must win.
    EXPECT_EQ(theme->font_size(ui::Theme::ALL), 20.0f);
    EXPECT_EQ(theme->font_size("Button"), 22.0f);

    // Pressed and hover_pressed share the selected tile, so a button held down looks the same with
    // the pointer on it. The drop-down row checks that this kind has the button frames as well.
    const struct {
        const char* kind;
        const char* item;
        float content;
        float slices;
    } frames[] = {
        {"Panel", "panel", 12, PaperUi::frame_margin("toolbar")},
        {"Button", "normal", 6, PaperUi::frame_margin("tile")},
        {"Button", "hover", 6, PaperUi::frame_margin("tile_hover")},
        {"Button", "pressed", 6, PaperUi::frame_margin("tile_selected")},
        {"Button", "hover_pressed", 6, PaperUi::frame_margin("tile_selected")},
        {"Button", "disabled", 6, PaperUi::frame_margin("tile_disabled")},
        {"DropDownButton", "disabled", 6, PaperUi::frame_margin("tile_disabled")},
        {"PopupList", "panel", 14, PaperUi::frame_margin("dialog")},
        {"Tooltip", "panel", 10, PaperUi::frame_margin("label")},
    };
    for (const auto& frame : frames) {
        // The cast gives null both when the theme has no such item and when the item is another
        // kind of box. The assert below covers both and guards the reads after it.
        const auto* style = dynamic_cast<const ui::TextureStyleBox*>(theme->style(frame.kind, frame.item));
        ASSERT_NE(style, nullptr) << "case " << frame.kind << " " << frame.item;
        EXPECT_EQ(style->content_margins(), Edges::all(frame.content))
            << "case " << frame.kind << " " << frame.item;
        EXPECT_EQ(style->slices(), Edges::all(frame.slices)) << "case " << frame.kind << " " << frame.item;
    }
    for (const char* kind : {"Button", "DropDownButton"}) {
        EXPECT_EQ(theme->colour(kind, "font_colour"), PaperUi::INK) << "case " << kind;
        EXPECT_EQ(theme->colour(kind, "font_hover_pressed_colour"), PaperUi::INK) << "case " << kind;
        EXPECT_EQ(theme->colour(kind, "font_disabled_colour"), PaperUi::INK.with_alpha(0.45f))
            << "case " << kind;
        EXPECT_EQ(theme->colour(kind, "icon_disabled_colour")->a, 0.45f) << "case " << kind;
    }
    EXPECT_EQ(theme->colour("PopupList", "font_hover_colour"), PaperUi::INK);
    EXPECT_EQ(theme->colour("Tooltip", "font_colour"), PaperUi::INK);

    // The hover mark in a popup list is a flat box, not paper: a see-through accent fill with an
    // invisible border.
    const auto* hover = dynamic_cast<const ui::FlatStyleBox*>(theme->style("PopupList", "hover"));
    ASSERT_NE(hover, nullptr);
    EXPECT_EQ(hover->fill, PaperUi::ACCENT.with_alpha(0.6f));
    EXPECT_EQ(hover->border_colour.a, 0.0f);
    EXPECT_EQ(hover->corner_radius, 6.0f);
    EXPECT_EQ(hover->content_margins(), Edges::all(4));

    // Track and fill must have the same margins, since the filled part is laid over the track and
    // has to match it.
    const auto* track = dynamic_cast<const ui::FlatStyleBox*>(theme->style("Slider", "slider"));
    const auto* fill =
        dynamic_cast<const ui::FlatStyleBox*>(theme->style("Slider", "grabber_area_highlight"));
    ASSERT_NE(track, nullptr);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(track->fill, PaperUi::INK.with_alpha(0.22f));
    EXPECT_EQ(fill->fill, PaperUi::ACCENT);
    EXPECT_EQ(track->content_margins(), (Edges{0, 6, 0, 6}));
    EXPECT_EQ(fill->content_margins(), (Edges{0, 6, 0, 6}));
    ASSERT_NE(theme->texture("Slider", "grabber"), nullptr);
    EXPECT_EQ(theme->texture("Slider", "grabber")->width(), 26);
    EXPECT_NE(theme->texture("Slider", "grabber_highlight"), nullptr);
    EXPECT_EQ(theme->style("ScrollArea", "panel"), nullptr) << "scroll areas draw no background";
}

TEST_F(PaperUiGlTest, ButtonsShowTheirIconAloneOrBesideTheText) {
    const auto alone = PaperUi::button("", {64, 56}, "play");
    EXPECT_EQ(alone->min_size(), (Vec2{64, 56}));
    ASSERT_NE(alone->icon(), nullptr);
    // Comparing the pointers shows that the button uses the shared icon texture and did not load
    // one of its own.
    EXPECT_EQ(alone->icon(), PaperUi::icon("play")) << "icons are shared";

    // Both buttons stand under the same theme and carry the same text, so the difference of their
    // smallest widths is just the icon and the space next to it: 34 for the icon plus at most 12
    // between.
    ui::Root root;
    root.content().set_theme(PaperUi::theme());
    auto& plain = root.content().add(PaperUi::button("Hrát"));
    auto& with_icon = root.content().add(PaperUi::button("Hrát", {}, "play"));
    root.layout();
    EXPECT_EQ(plain.icon(), nullptr);
    const float gap = with_icon.combined_min_size().x - plain.combined_min_size().x;
    EXPECT_GE(gap, 34.0f) << "the icon sits beside the text, 34 wide";
    EXPECT_LE(gap, 34.0f + 12.0f);
}

// Filled icons come first and empty ones after them: stars_row(2) gives star, star, star_empty.
// stars_row() is fixed at three icons and tier_row() at five, while icon_row() takes both names,
// the filled count, the total and the size.
TEST_F(PaperUiGlTest, IconRowsCountFillAndSpaceTheirIcons) {
    const struct {
        const char* name;
        std::unique_ptr<ui::Row> row;
        const char* full;
        const char* empty;
        int filled;
        int total;
        float size;
    } cases[] = {
        {"stars 0", PaperUi::stars_row(0), "star", "star_empty", 0, 3, 26},
        {"stars 3", PaperUi::stars_row(3), "star", "star_empty", 3, 3, 26},
        {"stars 2 at 40", PaperUi::stars_row(2, 40), "star", "star_empty", 2, 3, 40},
        {"tier 5", PaperUi::tier_row(5), "dot", "dot_empty", 5, 5, 14},
        {"tier 2", PaperUi::tier_row(2), "dot", "dot_empty", 2, 5, 14},
        {"lock 1 of 4", PaperUi::icon_row("lock", "check", 1, 4, 30), "lock", "check", 1, 4, 30},
    };
    for (const auto& each : cases) {
        const ui::Row& row = *each.row;
        EXPECT_EQ(row.pointer_filter(), ui::PointerFilter::IGNORE) << "case " << each.name;
        // The gap grows with the icons and is rounded down to whole units: 0.12 * 26 = 3.12 gives
        // 3, and 0.12 * 40 = 4.8 gives 4.
        EXPECT_EQ(row.separation(), std::floor(0.12f * each.size)) << "case " << each.name;
        // A wrong count stops the test here, before the loop indexes the children.
        ASSERT_EQ(static_cast<int>(row.children().size()), each.total) << "case " << each.name;
        for (int index = 0; index < each.total; ++index) {
            const auto& image = dynamic_cast<const ui::ImageView&>(*row.children()[index]);
            const char* expected = index < each.filled ? each.full : each.empty;
            EXPECT_EQ(image.texture(), PaperUi::icon(expected)) << "case " << each.name << " icon " << index;
            EXPECT_EQ(image.min_size(), (Vec2{each.size, each.size})) << "case " << each.name;
        }
    }
}

// The overlay is anchored to the whole of its parent and stops the pointer, so nothing beneath it
// can be clicked while it is shown.
TEST_F(PaperUiGlTest, OverlayDimsTheScreenAndBlocksPointers) {
    const auto overlay = PaperUi::overlay();
    EXPECT_EQ(overlay->pointer_filter(), ui::PointerFilter::STOP);
    EXPECT_EQ(overlay->anchors(), (Edges{0, 0, 1, 1}));
    const auto* style = dynamic_cast<const ui::FlatStyleBox*>(overlay->style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->fill, (Colour{0, 0, 0, 0.62f}));
    EXPECT_EQ(style->corner_radius, 0.0f);
    EXPECT_EQ(style->content_margins(), Edges::all(0));
    // The argument sets only how dark the overlay is. The overlay made here lives until the end of
    // this statement, so its style has to be read within it.
    EXPECT_EQ(dynamic_cast<const ui::FlatStyleBox&>(*PaperUi::overlay(0.3f)->style()).fill.a, 0.3f);
}

TEST_F(PaperUiGlTest, DialogCentresAPaperPanelHoldingAColumn) {
    ui::Root root;
    root.set_viewport({1000, 800});
    root.content().set_theme(PaperUi::theme());
    // dialog() returns the column that takes the content. Its parent is the paper panel, and the
    // panel's parent is a layer over the whole screen that centres it, which is why the checks
    // below climb up from the column.
    ui::Column& column = PaperUi::dialog(root.content(), 500.0f, 9.0f);
    column.add(PaperUi::label("Ahoj", 20, PaperUi::INK));
    root.layout();
    EXPECT_EQ(column.separation(), 9.0f);
    const auto& panel = dynamic_cast<const ui::Panel&>(*column.parent());
    const auto& frame = dynamic_cast<const ui::TextureStyleBox&>(*panel.style());
    EXPECT_EQ(frame.content_margins(), Edges::all(30));
    EXPECT_EQ(frame.slices(), Edges::all(PaperUi::frame_margin("dialog")));
    // The panel keeps the requested width although the label needs far less. On a screen 1000 wide
    // it runs from 250 to 750, with its middle at 500.
    EXPECT_EQ(panel.rect().w, 500.0f);
    EXPECT_FLOAT_EQ(panel.rect().x + panel.rect().w / 2, 500.0f) << "centred across";
    EXPECT_FLOAT_EQ(panel.rect().y + panel.rect().h / 2, 400.0f) << "centred down";
    EXPECT_EQ(panel.parent()->pointer_filter(), ui::PointerFilter::IGNORE)
        << "the layer lets pointers through";
    EXPECT_EQ(panel.parent()->rect(), (FloatRect{0, 0, 1000, 800}));
}

// A dialog with a button, a label, a slider and stars, drawn at an interface scale and read back.
class PaperUiDialogDrawing : public foldwick::test::GlCanvasFixture,
                             public ::testing::WithParamInterface<float> {
protected:
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 600;

    // Draws into a target of its own that starts fully transparent, so a pixel with alpha above 0
    // is one the interface has drawn. The pixels are read before the target is ended, while it is
    // still the current one.
    Image draw(ui::Root& root) {
        RenderTarget frame(WIDTH, HEIGHT);
        canvas->begin_frame(WIDTH, HEIGHT);
        canvas->begin_target(frame);
        canvas->clear(NOTHING);
        root.draw(*canvas);
        Image image = canvas->read_pixels();
        canvas->end_target();
        canvas->end_frame();
        return image;
    }
};

// The mean colour of a frame texture's middle, where the paper shows without its edges.
Colour paper_colour(const std::string& frame = "dialog") {
    const std::optional<Image> image =
        Image::load(PaperUi::asset_path("assets/origami/ui/" + frame + ".png"));
    Colour sum{0, 0, 0, 0};
    int count = 0;
    // Takes the middle third each way. In an image 90 pixels wide that is x from 30 to 59, clear
    // of the folded edges and their shading.
    for (int y = image->height() / 3; y < image->height() * 2 / 3; ++y) {
        for (int x = image->width() / 3; x < image->width() * 2 / 3; ++x, ++count) {
            const Colour pixel = image->pixel(x, y);
            sum = {sum.r + pixel.r, sum.g + pixel.g, sum.b + pixel.b, sum.a + pixel.a};
        }
    }
    return {sum.r / count, sum.g / count, sum.b / count, sum.a / count};
}

// The relative luminance of the WCAG contrast rules. Channels are first turned from sRGB into
// linear light, with a straight part for very dark values, and then weighted, green the most.
// Black gives 0 and white gives 1.
double relative_luminance(Colour colour) {
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

// The order of the arguments does not matter, since the lighter colour goes on top. White on black
// gives 1.05 / 0.05 = 21, and two equal colours give 1. The added 0.05 also keeps the division
// defined for black.
double contrast(Colour a, Colour b) {
    const double lighter = std::max(relative_luminance(a), relative_luminance(b));
    const double darker = std::min(relative_luminance(a), relative_luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// Text of 24 units and more counts as large and needs less contrast.
TEST(PaperUiContrast, EveryTextReadsOnWhatItStandsOn) {
    struct Case {
        const char* name;
        Colour text;
        Colour ground;
        float font_size;
    };
    // The grounds are mean colours measured from the frame images, so a repainted frame is checked
    // against the text colours again. The accent badge is the exception and stands on a plain
    // colour.
    const Colour dialog = paper_colour("dialog");
    const Colour label = paper_colour("label");
    const Colour toolbar = paper_colour("toolbar");
    const Colour tile = paper_colour("tile");
    const Case cases[] = {
        {"ink on a dialog", PaperUi::INK, dialog, 17.0f},
        {"dim ink on a dialog", PaperUi::INK_DIM, dialog, 17.0f},
        {"a won result's title", PaperUi::ACCENT_ON_PAPER, dialog, 40.0f},
        {"a lost result's title", PaperUi::WARN_ON_PAPER, dialog, 40.0f},
        {"ink on a label tab", PaperUi::INK, label, 21.0f},
        {"dim ink on a label tab", PaperUi::INK_DIM, label, 20.0f},
        {"ink on the toolbar", PaperUi::INK, toolbar, 17.0f},
        {"ink on a button", PaperUi::INK, tile, 19.0f},
        {"dim ink on a button", PaperUi::INK_DIM, tile, 15.0f},
        {"ink on an accent badge", PaperUi::INK, PaperUi::ACCENT, 19.0f},
    };
    for (const Case& c : cases) {
        // A title at 40 has to reach 3.0. The label text at 21 still counts as small and has to
        // reach 4.5.
        EXPECT_GE(contrast(c.text, c.ground), c.font_size >= 24.0f ? 3.0 : 4.5) << c.name;
    }
}

// True when some pixel inside `area` is within `tolerance` of `colour`.
bool has_pixel_near(const Image& image, FloatRect area, Colour colour, float tolerance) {
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x) {
            if (is_near(image.pixel(x, y), colour, tolerance)) return true;
        }
    }
    return false;
}

// Widgets report their rects in interface units while the image is in pixels. At scale 1.3 the
// dialog's width of 360 units covers 468 pixels.
FloatRect on_screen(FloatRect units, float scale) {
    return {units.x * scale, units.y * scale, units.w * scale, units.h * scale};
}

TEST_P(PaperUiDialogDrawing, PaperInsideInkTextAndNothingOutside) {
    const float scale = GetParam();
    ui::Root root;
    root.set_viewport({WIDTH, HEIGHT});
    root.set_scale(scale);
    root.content().set_theme(PaperUi::theme());
    ui::Column& column = PaperUi::dialog(root.content(), 360.0f);
    ui::Label& title = column.add(PaperUi::label("Nastavení hry", 28, PaperUi::INK));
    column.add(PaperUi::label("Hlasitost hudby", 20, PaperUi::INK_DIM));
    auto& slider = column.make<ui::Slider>(0.0f, 100.0f, 1.0f);
    slider.set_value(60.0f);
    slider.set_min_size({0, 26});
    column.add(PaperUi::stars_row(2));
    ui::Button& button = column.add(PaperUi::button("Zpět", {0, 56}, "back"));
    auto& icons = column.make<ui::Row>(12.0f);
    ui::Button& restart = icons.add(PaperUi::button("", {64, 64}, "restart"));
    icons.add(PaperUi::button("", {64, 64}, "settings")).set_disabled(true);
    const Image image = draw(root);
    // The scale is part of the name, so the runs do not overwrite each other's picture.
    ASSERT_TRUE(image.write_png(::testing::TempDir() + "paper_dialog_" + std::to_string(scale) + ".png"));

    const auto& panel = *column.parent();
    // The rects are read only after draw(), as this test calls no layout() of its own.
    const FloatRect dialog = on_screen(panel.rect(), scale);
    const Colour paper = paper_colour();
    // A point 20 units in from the right edge and half way down. The dialog's content margin is
    // 30, so only bare paper can be there.
    const FloatRect gap =
        on_screen({panel.rect().x + panel.rect().w - 20, panel.rect().y + panel.rect().h / 2, 1, 1}, scale);
    EXPECT_TRUE(is_near(image.pixel(static_cast<int>(gap.x), static_cast<int>(gap.y)), paper, 24))
        << "the dialog's paper beside its content";
    EXPECT_TRUE(has_pixel_near(image, on_screen(title.rect(), scale), PaperUi::INK, 12)) << "INK title text";
    EXPECT_TRUE(has_pixel_near(image, on_screen(button.rect(), scale), PaperUi::INK, 12))
        << "INK button text";
    EXPECT_TRUE(has_pixel_near(image, on_screen(slider.rect(), scale), PaperUi::ACCENT, 12))
        << "the slider fill";
    // The ring reaches the button's right and bottom content edges (its upper left is lit by the fold).
    const FloatRect right = {restart.rect().x + 44, restart.rect().y + 24, 14, 16};
    const FloatRect bottom = {restart.rect().x + 24, restart.rect().y + 44, 16, 14};
    EXPECT_TRUE(has_pixel_near(image, on_screen(right, scale), PaperUi::INK, 12))
        << "an INK icon filling its button";
    EXPECT_TRUE(has_pixel_near(image, on_screen(bottom, scale), PaperUi::INK, 12))
        << "an INK icon filling its button";

    // Paper reaches 12 units beyond the panel and its shadow is allowed 8 more. That makes 17
    // pixels at scale 0.85, 20 at 1.0 and 26 at 1.3, rounded up so that a partly covered pixel is
    // not counted as stray.
    const int reach = static_cast<int>(std::ceil((12.0f + 8.0f) * scale));  // the frame's overhang and shadow
    int stray = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const bool is_near_dialog = x >= dialog.x - reach && x < dialog.x + dialog.w + reach &&
                                        y >= dialog.y - reach && y < dialog.y + dialog.h + reach;
            if (!is_near_dialog && image.pixel(x, y).a > 0.0f) ++stray;
        }
    }
    EXPECT_EQ(stray, 0) << "pixels drawn outside the dialog";
}

// One scale below 1, one at 1 and one above, so a mix-up of units and pixels that goes unnoticed
// at 1.0 shows in the other two runs.
INSTANTIATE_TEST_SUITE_P(InterfaceScales, PaperUiDialogDrawing, ::testing::Values(0.85f, 1.0f, 1.3f));

}  // namespace
}  // namespace foldwick
