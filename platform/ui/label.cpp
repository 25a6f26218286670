/*
 * Text is broken into lines on demand and kept until the font, size, wrap width or text changes;
 * measuring and drawing share those lines. Setters that can alter the lines or the minimum size go
 * through `changed`, while colour, alignment and shadow only take effect at the next draw. A
 * wrapping label's height follows from its current width, so it can change after a layout.
 */
#include "platform/ui/label.h"

#include <algorithm>

#include "platform/gfx/canvas.h"
#include "platform/text/font.h"
#include "platform/text/text_renderer.h"
#include "platform/ui/root.h"

namespace foldwick::ui {

Label::Label(std::string text) : _text(std::move(text)) { set_pointer_filter(PointerFilter::IGNORE); }

void Label::set_text(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    changed();
}

// A size of zero or less hands the choice back to the theme.
float Label::font_size() const { return _font_size > 0.0f ? _font_size : look_font_size(DEFAULT_FONT_SIZE); }

void Label::set_font_size(float size) {
    _font_size = size;
    changed();
}

Colour Label::colour() const { return _colour.value_or(look_colour("font_colour", {})); }

void Label::set_colour(Colour colour) { _colour = colour; }

void Label::set_text_align(TextAlign horizontal, TextAlign vertical) {
    _horizontal_align = horizontal;
    _vertical_align = vertical;
}

void Label::set_wrap(bool wrap) {
    _is_wrapping = wrap;
    changed();
}

void Label::set_clip(bool clip) {
    _is_clipping = clip;
    changed();
}

void Label::set_shadow(Colour colour, Vec2 offset) {
    _shadow_colour = colour;
    _shadow_offset = offset;
}

void Label::changed() {
    // The text is not part of the key that `lines` compares, so the key is spoiled instead: -1
    // matches no usable font size and forces a new wrap.
    _lines_size = -1.0f;
    queue_layout();
}

// A wrapping label breaks at the width it was last given; before its first layout,
// at its own minimum width, or only at '\n' when it has none.
float Label::wrap_width() const {
    if (!_is_wrapping) return 0.0f;
    return rect().w > 0.0f ? rect().w : min_size().x;
}

const std::vector<TextLine>& Label::lines() const {
    const Font* font = look_font();
    const float size = font_size();
    const float width = wrap_width();
    // The returned reference is to the kept lines, so its contents change when a later call wraps
    // again.
    if (font == _lines_font && size == _lines_size && width == _lines_width) return _lines;
    _lines_font = font;
    _lines_size = size;
    _lines_width = width;
    _lines = font != nullptr ? font->wrap(_text, size, width) : std::vector<TextLine>{};
    return _lines;
}

float Label::line_height() const {
    const Font* font = look_font();
    return font != nullptr ? font->line_metrics(font_size()).line_height : 0.0f;
}

Vec2 Label::content_min_size() const {
    const std::vector<TextLine>& shown = lines();
    float width = 0.0f;
    // Only a plain label asks for the width of its longest line. A wrapping one adapts to the
    // width it gets and a clipping one may be cut, so both leave their minimum width at zero.
    if (!_is_wrapping && !_is_clipping) {
        for (const TextLine& line : shown) width = std::max(width, line.width);
    }
    return {width, line_height() * static_cast<float>(shown.size())};
}

// With start 10, room 100 and size 40, CENTRE gives 40 and END gives 70. Content larger than the
// room is not held back: at size 140, CENTRE gives -10 and it spills out equally on both sides.
float Label::aligned(TextAlign align, float start, float room, float size) {
    if (align == TextAlign::CENTRE) return start + (room - size) * 0.5f;
    if (align == TextAlign::END) return start + room - size;
    return start;
}

void Label::draw_lines(Canvas& canvas, Vec2 offset, Colour colour) const {
    const Font* font = look_font();
    Root* owner = root();
    // The text renderer comes from the root, so a label outside a tree draws nothing.
    if (font == nullptr || owner == nullptr) return;
    const std::vector<TextLine>& shown = lines();
    const float height = line_height();
    const FloatRect area = rect();
    const float baseline = font->line_metrics(font_size()).baseline;
    // The lines are aligned vertically as one block, and below each one horizontally by its own
    // width.
    float y = aligned(_vertical_align, area.y, area.h, height * static_cast<float>(shown.size())) + offset.y;
    TextRenderer& renderer = owner->text_renderer(*font);
    for (const TextLine& line : shown) {
        const float x = aligned(_horizontal_align, area.x, area.w, line.width) + offset.x;
        renderer.draw_line(canvas, line.text, {x, y + baseline}, font_size(), colour);
        y += height;
    }
}

void Label::draw_self(Canvas& canvas) const {
    if (_is_clipping) canvas.push_clip(rect());
    // The shadow goes first so that the text covers it, and both passes lie inside the same clip.
    if (_shadow_colour) draw_lines(canvas, _shadow_offset, *_shadow_colour);
    draw_lines(canvas, {}, colour());
    if (_is_clipping) canvas.pop_clip();
}

}  // namespace foldwick::ui
