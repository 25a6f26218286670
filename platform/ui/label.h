#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/colour.h"
#include "platform/gfx/vec2.h"
#include "platform/text/text_line.h"
#include "platform/ui/control.h"

namespace foldwick::ui {

// Text in the look's font: one line per '\n', or wrapped at word boundaries to
// the width it is given. Lets pointer events fall through by default.
//
// Theme kind "Label": font, font size, colour "font_colour".
class Label : public Control {
public:
    // Where the text block sits in the label's rectangle, along one axis.
    enum class TextAlign { START, CENTRE, END };

    // Font size used when no look gives one, in units.
    static constexpr float DEFAULT_FONT_SIZE = 16.0f;

    // A label showing `text`.
    explicit Label(std::string text = {});

    // The text shown.
    const std::string& text() const { return _text; }
    // Sets the text shown.
    void set_text(std::string text);
    // The size the text is drawn at: the label's own, else the look's.
    float font_size() const;
    // Overrides the look's font size; 0 or less returns to it.
    void set_font_size(float size);
    // The colour the text is drawn in: the label's own, else the look's.
    Colour colour() const;
    // Overrides the look's text colour.
    void set_colour(Colour colour);
    // Sets where the text sits horizontally and vertically.
    void set_text_align(TextAlign horizontal, TextAlign vertical = TextAlign::START);
    // Wraps the text at word boundaries to the label's width; its minimum width is then only `min_size`.
    void set_wrap(bool wrap);
    // Cuts the text at the label's edges; its minimum width is then only `min_size`.
    void set_clip(bool clip);
    // Draws the text a second time in `colour`, `offset` units away, beneath it.
    void set_shadow(Colour colour, Vec2 offset);

    // Where a span `size` long starts when placed by `align` in `room` from `start`.
    static float aligned(TextAlign align, float start, float room, float size);

    // The lines as drawn at the current width.
    const std::vector<TextLine>& lines() const;
    // Height of one line in units.
    float line_height() const;

protected:
    std::string_view default_kind() const override { return "Label"; }
    Vec2 content_min_size() const override;
    void draw_self(Canvas& canvas) const override;

private:
    float wrap_width() const;
    void draw_lines(Canvas& canvas, Vec2 offset, Colour colour) const;
    void changed();

    std::string _text;
    float _font_size = 0.0f;
    std::optional<Colour> _colour;
    TextAlign _horizontal_align = TextAlign::START;
    TextAlign _vertical_align = TextAlign::START;
    bool _is_wrapping = false;
    bool _is_clipping = false;
    std::optional<Colour> _shadow_colour;
    Vec2 _shadow_offset;

    mutable std::vector<TextLine> _lines;
    mutable const Font* _lines_font = nullptr;
    mutable float _lines_size = -1.0f;
    mutable float _lines_width = -1.0f;
};

}  // namespace foldwick::ui
