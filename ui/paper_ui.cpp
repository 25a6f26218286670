/*
 * Turns packaged images, icons and fonts into the theme and the ready-made widgets that screens
 * are put together from. theme() builds the control looks out of paper() frames, flat boxes and a
 * painted slider grabber; label(), button(), overlay() and the rows return new widgets that the
 * caller owns. Frame textures, icon textures and the theme sit in static caches through weak
 * pointers, while the font and the frame margins are loaded once and kept. The caches have no
 * lock, so these calls belong on one thread.
 */
#include "ui/paper_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "level_tools/level_difficulty.h"
#include "level_tools/whole_file.h"
#include "platform/core/packaged_data.h"
#include "platform/gfx/svg_rasteriser.h"
#include "platform/gfx/texture.h"
#include "platform/text/font.h"
#include "platform/ui/button.h"
#include "platform/ui/column.h"
#include "platform/ui/flat_style_box.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/layer.h"
#include "platform/ui/panel.h"
#include "platform/ui/row.h"
#include "platform/ui/texture_style_box.h"
#include "platform/ui/theme.h"
#include "sim/sim_const.h"

namespace foldwick {
namespace {

using ui::Edges;

constexpr Colour CLEAR = {0.0f, 0.0f, 0.0f, 0.0f};
constexpr Colour SHADOW = {0.02f, 0.04f, 0.05f, 0.18f};
// The icons are drawn in their own colours (INK, the full star ACCENT): white leaves them as drawn.
constexpr Colour ICON_AS_DRAWN = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr int STAR_COUNT = 3;

// GL pieces shared while anything holds them; made again after the last user let go.
template <typename Value, typename Make>
std::shared_ptr<Value> shared_while_used(std::map<std::string, std::weak_ptr<Value>, std::less<>>& cache,
                                         std::string_view key, Make make) {
    // The map's transparent comparator, std::less<>, lets this lookup take the string_view without
    // building a std::string.
    auto found = cache.find(key);
    if (found != cache.end()) {
        // An entry outlives its piece: once the last user is gone, lock() gives null and the piece
        // is made anew below.
        if (auto alive = found->second.lock()) return alive;
    }
    std::shared_ptr<Value> made = make();
    // insert_or_assign replaces an expired entry, which a plain insert would leave in place. A
    // null result is stored too, but its weak pointer never locks, so a file that failed to load
    // is tried again on the next request.
    cache.insert_or_assign(std::string(key), made);
    return made;
}

std::shared_ptr<const Texture> texture_of(std::optional<Image> image, TextureOptions options) {
    // A failed load travels on as a null texture.
    if (!image) return nullptr;
    return std::make_shared<const Texture>(*image, options);
}

std::shared_ptr<const Texture> frame_texture(std::string_view name) {
    static std::map<std::string, std::weak_ptr<const Texture>, std::less<>> cache;
    return shared_while_used(cache, name, [name] {
        return texture_of(Image::load(PaperUi::asset_path("assets/origami/ui/" + std::string(name) + ".png")),
                          {});
    });
}

std::map<std::string, float, std::less<>> read_margins() {
    std::map<std::string, float, std::less<>> margins;
    const std::optional<std::string> text = WholeFile::read(PaperUi::asset_path("assets/origami/ui/ui.json"));
    if (!text) return margins;
    // The false turns parse exceptions off: broken JSON gives a discarded value, which is not an
    // object, so the map stays empty.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object()) return margins;
    for (const auto& [name, entry] : document.items()) {
        // An entry without a numeric margin is left out, and frame_margin() then uses the default
        // for that name alone.
        if (entry.is_object() && entry.contains("margin") && entry["margin"].is_number()) {
            margins[name] = entry["margin"].get<float>();
        }
    }
    return margins;
}

// The slider's track and fill: as high as their top and bottom margins.
std::shared_ptr<ui::FlatStyleBox> slider_bar(Colour fill) {
    auto bar = PaperUi::box(fill, CLEAR, 6.0f, 0.0f);
    // 6 above and 6 below make the bar 12 units high.
    bar->set_content_margins({0.0f, 6.0f, 0.0f, 6.0f});
    return bar;
}

std::shared_ptr<const Texture> grabber_texture(Colour colour) {
    return std::make_shared<const Texture>(PaperUi::grabber_image(colour));
}

}  // namespace

std::string PaperUi::asset_path(std::string_view relative) {
    return (PackagedData::root() / relative).string();
}

std::shared_ptr<const Font> PaperUi::font() {
    // A function-local static, so the files are read on the first call only; a null from a failed
    // load is kept as well.
    static const std::shared_ptr<const Font> loaded = Font::load(
        {asset_path("assets/fonts/Nunito.ttf"), asset_path("assets/fonts/DejaVuSans.ttf")}, FONT_WEIGHT);
    return loaded;
}

std::shared_ptr<const ui::Theme> PaperUi::theme() {
    static std::weak_ptr<const ui::Theme> cache;
    if (auto alive = cache.lock()) return alive;
    // The local pointer keeps the new theme alive until it is returned; the weak cache alone would
    // let it go at once.
    auto built = build_theme();
    cache = built;
    return built;
}

std::shared_ptr<const ui::Theme> PaperUi::build_theme() {
    auto theme = std::make_shared<ui::Theme>();
    theme->set_font(ui::Theme::ALL, font());
    theme->set_font_size(ui::Theme::ALL, FONT_SIZE);

    theme->set_style("Panel", "panel", paper("toolbar", 12.0f));
    set_button_look(*theme, "Button");
    set_button_look(*theme, "DropDownButton");

    theme->set_style("PopupList", "panel", paper("dialog", 14.0f));
    theme->set_style("PopupList", "hover", box(ACCENT.with_alpha(0.6f), CLEAR, 6.0f, 4.0f));
    theme->set_colour("PopupList", "font_colour", INK);
    theme->set_colour("PopupList", "font_hover_colour", INK);

    theme->set_style("Tooltip", "panel", paper("label", 10.0f));
    theme->set_colour("Tooltip", "font_colour", INK);

    theme->set_style("Slider", "slider", slider_bar(INK.with_alpha(0.22f)));
    theme->set_style("Slider", "grabber_area", slider_bar(ACCENT));
    theme->set_style("Slider", "grabber_area_highlight", slider_bar(ACCENT));
    theme->set_texture("Slider", "grabber", grabber_texture(INK));
    theme->set_texture("Slider", "grabber_highlight", grabber_texture(GRABBER_HIGHLIGHT));
    return theme;
}

void PaperUi::set_button_look(ui::Theme& theme, std::string_view kind) {
    theme.set_style(kind, "normal", paper("tile", 6.0f));
    theme.set_style(kind, "hover", paper("tile_hover", 6.0f));
    theme.set_style(kind, "pressed", paper("tile_selected", 6.0f));
    // The same frame as "pressed", so a pressed button keeps its paper when the pointer moves over
    // it.
    theme.set_style(kind, "hover_pressed", paper("tile_selected", 6.0f));
    theme.set_style(kind, "disabled", paper("tile_disabled", 6.0f));
    // Builds keys such as "font_colour" and "icon_hover_pressed_colour". The disabled state is set
    // apart below because its colours are faded.
    for (const char* state : {"", "_hover", "_pressed", "_hover_pressed"}) {
        theme.set_colour(kind, std::string("font") + state + "_colour", INK);
        theme.set_colour(kind, std::string("icon") + state + "_colour", ICON_AS_DRAWN);
    }
    theme.set_colour(kind, "font_disabled_colour", INK.with_alpha(DISABLED_OPACITY));
    theme.set_colour(kind, "icon_disabled_colour", ICON_AS_DRAWN.with_alpha(DISABLED_OPACITY));
    theme.set_font_size(kind, BUTTON_FONT_SIZE);
}

std::shared_ptr<ui::TextureStyleBox> PaperUi::paper(std::string_view name, float content) {
    // Each call makes a new style box around the shared texture, so one user can change its
    // margins or tint, as PlayInfo does when fading its notice, without altering other frames of
    // the same name.
    auto frame = std::make_shared<ui::TextureStyleBox>(frame_texture(name), Edges::all(frame_margin(name)));
    frame->expand_margins = Edges::all(FRAME_OVERHANG);
    frame->set_content_margins(Edges::all(content));
    return frame;
}

float PaperUi::frame_margin(std::string_view name) {
    // Read once, when the first frame is asked for; if that read fails, every frame keeps the
    // default margin until the program ends.
    static const std::map<std::string, float, std::less<>> margins = read_margins();
    const auto found = margins.find(name);
    return found == margins.end() ? DEFAULT_FRAME_MARGIN : found->second;
}

std::shared_ptr<ui::FlatStyleBox> PaperUi::box(Colour bg, Colour border, float radius, float margin) {
    auto flat = std::make_shared<ui::FlatStyleBox>();
    flat->fill = bg;
    // The width is 2 even for callers that want no border; they pass CLEAR as the border colour.
    flat->border_widths = Edges::all(2.0f);
    flat->border_colour = border;
    flat->corner_radius = radius;
    flat->set_content_margins(Edges::all(margin));
    flat->is_smoothed = true;
    flat->shadow_colour = SHADOW;
    flat->shadow_size = 4.0f;
    flat->shadow_offset = {0.0f, 2.0f};
    return flat;
}

std::shared_ptr<const Texture> PaperUi::icon(std::string_view name) {
    static std::map<std::string, std::weak_ptr<const Texture>, std::less<>> cache;
    return shared_while_used(cache, name, [name] {
        const std::string path = asset_path("assets/origami/ui/icons/" + std::string(name) + ".svg");
        // Icons are drawn at 128 and shown much smaller, a tier dot at 14 by default, so mipmaps
        // keep the shrunk picture smooth.
        return texture_of(SvgRasteriser::rasterise_file(path, ICON_RESOLUTION, ICON_RESOLUTION),
                          {.linear = true, .mipmaps = true});
    });
}

std::unique_ptr<ui::Label> PaperUi::label(std::string text, float font_size, Colour color) {
    auto made = std::make_unique<ui::Label>(std::move(text));
    made->set_font_size(font_size);
    made->set_colour(color);
    made->set_pointer_filter(ui::PointerFilter::IGNORE);
    return made;
}

std::unique_ptr<ui::Button> PaperUi::button(std::string text, Vec2 min_size, std::string_view icon_name) {
    auto made = std::make_unique<ui::Button>(std::move(text));
    made->set_min_size(min_size);
    if (!icon_name.empty()) {
        // Asks the new button for its text because `text` has already been moved from. An
        // icon-only button passes 0 instead of the width limit used beside text.
        made->set_icon(icon(icon_name), made->text().empty() ? 0.0f : BUTTON_ICON_WIDTH);
    }
    return made;
}

std::unique_ptr<ui::Control> PaperUi::spacer() {
    auto made = std::make_unique<ui::Control>();
    made->set_horizontal({.expand = true});
    made->set_pointer_filter(ui::PointerFilter::IGNORE);
    return made;
}

std::unique_ptr<ui::Panel> PaperUi::overlay(float dim) {
    auto made = std::make_unique<ui::Panel>();
    made->set_style(box({0.0f, 0.0f, 0.0f, dim}, CLEAR, 0.0f, 0.0f));
    made->fill_parent();
    made->set_pointer_filter(ui::PointerFilter::STOP);
    return made;
}

ui::Column& PaperUi::dialog(ui::Control& parent, float min_width, float separation) {
    auto& layer = parent.make<ui::Layer>();
    layer.set_pointer_filter(ui::PointerFilter::IGNORE);
    auto& frame = layer.make<ui::Panel>();
    frame.set_style(paper("dialog", 30.0f));
    frame.set_min_size({min_width, 0.0f});
    // Four anchors of 0.5 without offsets give an empty rectangle at the parent's centre. Growing
    // both ways then spreads the frame evenly around that point, so it stays centred while the
    // caller fills the column.
    frame.place({0.5f, 0.5f, 0.5f, 0.5f}, {});
    frame.set_grow(ui::Control::Grow::BOTH, ui::Control::Grow::BOTH);
    return frame.make<ui::Column>(separation);
}

ui::Control& PaperUi::place(ui::Control& control, Edges anchors, Edges offsets) {
    control.place(anchors, offsets);
    return control;
}

std::unique_ptr<ui::Row> PaperUi::icon_row(std::string_view full, std::string_view empty, int filled,
                                           int total, float size) {
    // The gap follows the icon size in whole units: 26 gives 3.12, so 3, and 14 gives 1.68, so 1.
    auto row = std::make_unique<ui::Row>(std::floor(0.12f * size));
    row->set_pointer_filter(ui::PointerFilter::IGNORE);
    for (int index = 0; index < total; ++index) {
        // `filled` needs no clamping: 0 or less gives only empty icons, `total` or more only full
        // ones.
        auto& image = row->make<ui::ImageView>(icon(index < filled ? full : empty));
        image.set_min_size({size, size});
    }
    return row;
}

std::unique_ptr<ui::Row> PaperUi::stars_row(int stars, float size) {
    return icon_row("star", "star_empty", stars, STAR_COUNT, size);
}

std::unique_ptr<ui::Row> PaperUi::tier_row(int tier, float size) {
    return icon_row("dot", "dot_empty", tier, static_cast<int>(LevelDifficulty::TIERS.size()), size);
}

std::string PaperUi::format_ticks(int ticks) {
    // Integer division drops the unfinished second. 125 seconds become "2:05"; minutes do not roll
    // over into hours, so 3600 seconds become "60:00".
    const int seconds = ticks / SimConst::TICKS_PER_SECOND;
    char text[32];
    std::snprintf(text, sizeof(text), "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

Image PaperUi::grabber_image(Colour colour) {
    Image image(GRABBER_SIZE, GRABBER_SIZE);
    for (int y = 0; y < GRABBER_SIZE; ++y) {
        for (int x = 0; x < GRABBER_SIZE; ++x) {
            // 12.5 is the middle of the pixel indices 0 to 25. This centre and the radii below are
            // fixed for a GRABBER_SIZE of 26 and must change along with it.
            const float d = std::hypot(static_cast<float>(x) - 12.5f, static_cast<float>(y) - 12.5f);
            // Opaque up to 11 from the centre and clear from 12 on; the step between is the soft
            // edge, so a distance of 11.5 gives 0.5.
            const float opacity = std::clamp(12.0f - d, 0.0f, 1.0f);
            // 0 up to a distance of 8 and 1 from 9 on: `colour` fills the inside, TEXT the ring,
            // and at 8.5 the two mix half and half.
            const float rim = std::clamp(d - 8.0f, 0.0f, 1.0f);
            const auto blend = [rim](float inside, float outside) {
                return inside + (outside - inside) * rim;
            };
            image.set_pixel(
                x, y, {blend(colour.r, TEXT.r), blend(colour.g, TEXT.g), blend(colour.b, TEXT.b), opacity});
        }
    }
    return image;
}

}  // namespace foldwick
