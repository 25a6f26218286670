#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/signal.h"
#include "platform/ui/control.h"
#include "platform/ui/label.h"

namespace foldwick::ui {

class ButtonGroup;

// A push button or toggle button with a text and an optional icon. It acts when the
// left button is released over it after being pressed on it; it never takes the
// keyboard focus. A disabled button does not act, but like every control still
// reports each pointer press on it (wheel steps included) through `pointer_pressed`
// and keeps the press from the game. Its children (if
// any) are placed by their anchors and offsets over its rectangle.
//
// Theme kind "Button": styles "normal", "hover", "pressed", "hover_pressed"
// (falling back to "pressed"), "disabled" (each falling back to "normal"); colours
// "font_colour", "font_hover_colour", "font_pressed_colour",
// "font_hover_pressed_colour", "font_disabled_colour" and the same with "icon"
// for "font" (each falling back to the "_colour" one of its kind); number
// "h_separation" between icon and text; font and font size.
class Button : public Control {
public:
    // The look a button shows.
    enum class State { NORMAL, HOVER, PRESSED, HOVER_PRESSED, DISABLED };

    // Font size used when no look gives one, in units.
    static constexpr float DEFAULT_FONT_SIZE = 16.0f;

    // A button reading `text`.
    explicit Button(std::string text = {});
    ~Button() override;

    // The text shown.
    const std::string& text() const { return _text; }
    // Sets the text shown.
    void set_text(std::string text);
    // The icon shown, or null.
    const std::shared_ptr<const Texture>& icon() const { return _icon; }
    // Sets the icon: without text it fills the button keeping its aspect, centred;
    // with text it sits at the left, as high as the content and at most `max_width` wide
    // (0 for no limit but the texture's own width).
    void set_icon(std::shared_ptr<const Texture> icon, float max_width = 0.0f);
    // Overrides the look's font size; 0 or less returns to it.
    void set_font_size(float size);
    // The size the text is drawn at.
    float font_size() const;
    // Sets where the text sits in the space beside the icon.
    void set_text_align(Label::TextAlign align);

    // Makes the button a toggle that stays pressed until pressed again (or, in a
    // group, until another of the group is pressed).
    void set_toggle(bool toggle);
    // True for a toggle button.
    bool is_toggle() const { return _is_toggle; }
    // True while a toggle button is pressed in.
    bool is_pressed() const { return _is_pressed; }
    // Presses or releases a toggle button without emitting any signal; pressing it
    // in a group releases the group's other buttons.
    void set_pressed(bool pressed);
    // Puts the toggle button into `group` (null takes it out).
    void set_group(std::shared_ptr<ButtonGroup> group);
    // The group, or null.
    const std::shared_ptr<ButtonGroup>& group() const { return _group; }

    // True when the button does not act.
    bool is_disabled() const { return _is_disabled; }
    // Disables or enables the button.
    void set_disabled(bool disabled);
    // The look the button shows now.
    State state() const;

    // Emitted when the button acts (after `toggled` for a toggle button).
    Signal<> pressed;
    // Emitted when a toggle button changes its pressed state by the pointer.
    Signal<bool> toggled;

    bool on_pointer(const PointerEvent& event) override;
    void on_capture_lost() override { _is_held = false; }

protected:
    std::string_view default_kind() const override { return "Button"; }
    Vec2 content_min_size() const override;
    void draw_self(Canvas& canvas) const override;

private:
    const StyleBox* style() const;
    Colour state_colour(std::string_view part) const;
    float icon_width() const;
    float text_width() const;
    float line_height() const;
    FloatRect content_rect() const;
    void draw_icon(Canvas& canvas, FloatRect area) const;
    void draw_text(Canvas& canvas, FloatRect area) const;
    void act();

    std::string _text;
    std::shared_ptr<const Texture> _icon;
    float _icon_max_width = 0.0f;
    float _font_size = 0.0f;
    Label::TextAlign _text_align = Label::TextAlign::CENTRE;
    bool _is_toggle = false;
    bool _is_pressed = false;
    bool _is_disabled = false;
    bool _is_held = false;
    std::shared_ptr<ButtonGroup> _group;
};

}  // namespace foldwick::ui
