#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/colour.h"

namespace foldwick {
class Font;
class Texture;
}  // namespace foldwick

namespace foldwick::ui {

class StyleBox;

// The shared look of an interface: style boxes, colours, textures, numbers, a font
// and a font size, filed by control kind ("Button", "Label", ...) and item name
// ("normal", "hover", "font_colour", ...). Controls look an item up under their kind
// in their own look and their ancestors' looks, and then under `ALL` in the same
// order. Shared read-only between every control that uses it.
class Theme {
public:
    // The kind whose items every kind falls back to.
    static constexpr std::string_view ALL = "";

    // Sets the style box `item` of `kind`.
    void set_style(std::string_view kind, std::string_view item, std::shared_ptr<const StyleBox> style);
    // Sets the colour `item` of `kind`.
    void set_colour(std::string_view kind, std::string_view item, Colour colour);
    // Sets the texture `item` of `kind`.
    void set_texture(std::string_view kind, std::string_view item, std::shared_ptr<const Texture> texture);
    // Sets the number `item` of `kind`.
    void set_constant(std::string_view kind, std::string_view item, float value);
    // Sets the font of `kind`.
    void set_font(std::string_view kind, std::shared_ptr<const Font> font);
    // Sets the font size of `kind`, in units.
    void set_font_size(std::string_view kind, float size);

    // The style box `item` of `kind`, or null.
    const StyleBox* style(std::string_view kind, std::string_view item) const;
    // The colour `item` of `kind`, if any.
    std::optional<Colour> colour(std::string_view kind, std::string_view item) const;
    // The texture `item` of `kind`, or null.
    const Texture* texture(std::string_view kind, std::string_view item) const;
    // The number `item` of `kind`, if any.
    std::optional<float> constant(std::string_view kind, std::string_view item) const;
    // The font of `kind`, or null.
    const Font* font(std::string_view kind) const;
    // The font size of `kind`, if any.
    std::optional<float> font_size(std::string_view kind) const;

private:
    template <typename Value>
    using Items = std::map<std::string, Value, std::less<>>;

    struct Entries {
        Items<std::shared_ptr<const StyleBox>> styles;
        Items<Colour> colours;
        Items<std::shared_ptr<const Texture>> textures;
        Items<float> constants;
        std::shared_ptr<const Font> font;
        std::optional<float> font_size;
    };

    Entries& entries(std::string_view kind);
    template <typename Found, typename Read>
    Found find(std::string_view kind, Read read) const;

    Items<Entries> _kinds;
};

}  // namespace foldwick::ui
