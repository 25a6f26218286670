/*
 * Keeps themed values in two levels of maps, first by control kind and then by item name. Setters
 * reach a kind through `entries`, which creates it on first use; getters go through `find`, which
 * leaves the maps untouched. A lookup tries just the kind it is given, so falling back to `ALL` or
 * to an ancestor's look is up to the caller. Raw pointers returned here are kept alive by the
 * stored shared pointers, so replacing an item may end the life of what an earlier lookup
 * returned.
 */
#include "platform/ui/theme.h"

namespace foldwick::ui {

namespace {

// The value of `item` in `items`, or nothing.
template <typename Value>
std::optional<Value> item_of(const std::map<std::string, Value, std::less<>>& items, std::string_view item) {
    // The maps compare with std::less<>, so a string_view is searched for without building a
    // std::string.
    auto found = items.find(item);
    if (found == items.end()) return std::nullopt;
    return found->second;
}

}  // namespace

void Theme::set_style(std::string_view kind, std::string_view item, std::shared_ptr<const StyleBox> style) {
    entries(kind).styles.insert_or_assign(std::string(item), std::move(style));
}

void Theme::set_colour(std::string_view kind, std::string_view item, Colour colour) {
    entries(kind).colours.insert_or_assign(std::string(item), colour);
}

void Theme::set_texture(std::string_view kind, std::string_view item,
                        std::shared_ptr<const Texture> texture) {
    entries(kind).textures.insert_or_assign(std::string(item), std::move(texture));
}

void Theme::set_constant(std::string_view kind, std::string_view item, float value) {
    entries(kind).constants.insert_or_assign(std::string(item), value);
}

void Theme::set_font(std::string_view kind, std::shared_ptr<const Font> font) {
    entries(kind).font = std::move(font);
}

void Theme::set_font_size(std::string_view kind, float size) { entries(kind).font_size = size; }

const StyleBox* Theme::style(std::string_view kind, std::string_view item) const {
    return find<const StyleBox*>(kind, [item](const Entries& entries) -> const StyleBox* {
        auto style = item_of(entries.styles, item);
        // A style stored as null reads the same as a missing one. The pointer outlives the local
        // copy because the map still holds an owner.
        return style ? style->get() : nullptr;
    });
}

std::optional<Colour> Theme::colour(std::string_view kind, std::string_view item) const {
    return find<std::optional<Colour>>(
        kind, [item](const Entries& entries) { return item_of(entries.colours, item); });
}

const Texture* Theme::texture(std::string_view kind, std::string_view item) const {
    return find<const Texture*>(kind, [item](const Entries& entries) -> const Texture* {
        auto texture = item_of(entries.textures, item);
        return texture ? texture->get() : nullptr;
    });
}

std::optional<float> Theme::constant(std::string_view kind, std::string_view item) const {
    return find<std::optional<float>>(
        kind, [item](const Entries& entries) { return item_of(entries.constants, item); });
}

const Font* Theme::font(std::string_view kind) const {
    return find<const Font*>(kind, [](const Entries& entries) { return entries.font.get(); });
}

std::optional<float> Theme::font_size(std::string_view kind) const {
    return find<std::optional<float>>(kind, [](const Entries& entries) { return entries.font_size; });
}

// The returned reference survives later insertions, as std::map does not move its nodes.
Theme::Entries& Theme::entries(std::string_view kind) {
    auto found = _kinds.find(kind);
    if (found != _kinds.end()) return found->second;
    return _kinds.emplace(std::string(kind), Entries{}).first->second;
}

// `read` runs only for a kind that exists; otherwise Found{} gives a null pointer or an empty
// optional.
template <typename Found, typename Read>
Found Theme::find(std::string_view kind, Read read) const {
    auto entries = _kinds.find(kind);
    if (entries == _kinds.end()) return Found{};
    return read(entries->second);
}

}  // namespace foldwick::ui
