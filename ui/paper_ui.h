#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/colour.h"
#include "platform/gfx/image.h"
#include "platform/gfx/vec2.h"
#include "platform/ui/edges.h"

namespace foldwick {
class Font;
class Texture;
}  // namespace foldwick

namespace foldwick::ui {
class Button;
class Column;
class Control;
class FlatStyleBox;
class Label;
class Panel;
class Row;
class TextureStyleBox;
class Theme;
}  // namespace foldwick::ui

namespace foldwick {

// The paper-craft look every screen shares: palette, font, the shared look of each
// control kind, paper frames, flat boxes and the widgets the screens build again and
// again. Loaded pieces are cached on first use. The GL pieces (look, frames, icons)
// are kept only while something uses them, so none outlives the window's context.
class PaperUi {
public:
    PaperUi() = delete;

    // Highlights: slider fill, hover in pop-up lists, badges, a won result's title.
    static constexpr Colour ACCENT = Colour::from_rgba8(0xe9, 0xa8, 0x4e);
    // Dark text on paper, icons, the slider grabber.
    static constexpr Colour INK = Colour::from_rgba8(0x15, 0x33, 0x3a);
    // Secondary text on paper.
    static constexpr Colour INK_DIM = Colour::from_rgba8(0x4d, 0x62, 0x68);
    // Light text on dark or scenic backgrounds; rim of the slider grabber.
    static constexpr Colour TEXT = Colour::from_rgba8(0xf4, 0xe8, 0xd2);
    // Secondary light text.
    static constexpr Colour TEXT_DIM = Colour::from_rgba8(0xc9, 0xd6, 0xcf);
    // A lost result's title.
    static constexpr Colour WARN = {1.0f, 0.55f, 0.45f, 1.0f};
    // ACCENT and WARN as titles on light paper, where they read too faintly: the nearest shades
    // with at least 3:1 contrast for large text.
    static constexpr Colour ACCENT_ON_PAPER = Colour::from_rgba8(0xa8, 0x6a, 0x12);
    static constexpr Colour WARN_ON_PAPER = Colour::from_rgba8(0xc0, 0x40, 0x1c);

    // Font size of every control kind.
    static constexpr float FONT_SIZE = 20.0f;
    // Font size of buttons.
    static constexpr float BUTTON_FONT_SIZE = 22.0f;
    // Weight axis value the font is always used with.
    static constexpr float FONT_WEIGHT = 750.0f;
    // Slice border of a frame that ui.json does not list, in texels.
    static constexpr float DEFAULT_FRAME_MARGIN = 20.0f;
    // How far a paper frame reaches beyond its control on every side.
    static constexpr float FRAME_OVERHANG = 12.0f;
    // Widest icon beside a button's text.
    static constexpr float BUTTON_ICON_WIDTH = 34.0f;
    // Side of the square icons are drawn into before they become textures.
    static constexpr int ICON_RESOLUTION = 128;
    // Side of the slider grabber image.
    static constexpr int GRABBER_SIZE = 26;
    // Grabber colour while the pointer is over the slider.
    static constexpr Colour GRABBER_HIGHLIGHT = Colour::from_rgba8(0x2a, 0x5a, 0x62);
    // Opacity of a disabled button's text and icon.
    static constexpr float DISABLED_OPACITY = 0.45f;
    // Opacity of an overlay's black when none is given.
    static constexpr float OVERLAY_DIM = 0.62f;

    // The game's font with its fallback; null when the font files do not open.
    static std::shared_ptr<const Font> font();
    // The shared look of every control kind.
    static std::shared_ptr<const ui::Theme> theme();
    // The paper frame NAME cut into nine slices, reaching beyond its control, with `content` margins.
    static std::shared_ptr<ui::TextureStyleBox> paper(std::string_view name, float content);
    // The slice border of frame `name` from ui.json; the default when it is not listed.
    static float frame_margin(std::string_view name);
    // A flat box with a 2-unit border, rounded corners, content margin and a soft shadow.
    static std::shared_ptr<ui::FlatStyleBox> box(Colour bg, Colour border, float radius, float margin);
    // The icon NAME as a texture; null when its file does not load.
    static std::shared_ptr<const Texture> icon(std::string_view name);

    // A text label that lets pointer input pass through.
    static std::unique_ptr<ui::Label> label(std::string text, float font_size, Colour color);
    // A button that never takes the keyboard focus; icon-only when `text` is empty and an icon is named.
    static std::unique_ptr<ui::Button> button(std::string text, Vec2 min_size = {},
                                              std::string_view icon_name = {});
    // An invisible control taking all free width in a row.
    static std::unique_ptr<ui::Control> spacer();
    // A screen-covering dim panel that blocks pointer input to everything beneath.
    static std::unique_ptr<ui::Panel> overlay(float dim = OVERLAY_DIM);
    // Adds to `parent` a centred dialog frame and returns the column inside it for the caller to fill.
    static ui::Column& dialog(ui::Control& parent, float min_width = 460.0f, float separation = 14.0f);
    // Positions `control` by anchors (fractions of the parent's rectangle) and offsets; returns it.
    static ui::Control& place(ui::Control& control, ui::Edges anchors, ui::Edges offsets);
    // A row of `total` icons, the first `filled` of them `full`, the rest `empty`, each `size` square.
    static std::unique_ptr<ui::Row> icon_row(std::string_view full, std::string_view empty, int filled,
                                             int total, float size);
    // `stars` full stars out of 3.
    static std::unique_ptr<ui::Row> stars_row(int stars, float size = 26.0f);
    // `tier` full dots out of the number of difficulty tiers.
    static std::unique_ptr<ui::Row> tier_row(int tier, float size = 14.0f);

    // Simulation ticks as minutes and seconds, "m:ss".
    static std::string format_ticks(int ticks);
    // The slider grabber: a disc of `colour` with a soft edge and a `TEXT` rim.
    static Image grabber_image(Colour colour);
    // Where the packaged file `relative` ("assets/...") lies: below PackagedData::root().
    static std::string asset_path(std::string_view relative);

private:
    static std::shared_ptr<const ui::Theme> build_theme();
    static void set_button_look(ui::Theme& theme, std::string_view kind);
};

}  // namespace foldwick
