/*
 * Turns pointer presses and releases into the button's signals and draws the button by its current
 * state. A left press sets the held flag; the release that follows calls `act` if it lands inside
 * the rectangle, and `act` updates a toggle and emits. Drawing asks `state` afresh for the style
 * box and the colours, so a change of state needs no layout. Changes of text, icon or font size do
 * queue one, because they feed `content_min_size`.
 */
#include "platform/ui/button.h"

#include <algorithm>
#include <array>

#include "platform/gfx/canvas.h"
#include "platform/gfx/texture.h"
#include "platform/text/font.h"
#include "platform/text/text_renderer.h"
#include "platform/ui/button_group.h"
#include "platform/ui/image_view.h"
#include "platform/ui/root.h"
#include "platform/ui/style_box.h"

namespace foldwick::ui {

namespace {

// Indexed by Button::State, so the entries of all three tables must keep the order of its
// enumerators.
constexpr std::array<std::string_view, 5> STYLE_NAMES = {"normal", "hover", "pressed", "hover_pressed",
                                                         "disabled"};
constexpr std::array<std::string_view, 5> FONT_COLOURS = {"font_colour", "font_hover_colour",
                                                          "font_pressed_colour", "font_hover_pressed_colour",
                                                          "font_disabled_colour"};
constexpr std::array<std::string_view, 5> ICON_COLOURS = {"icon_colour", "icon_hover_colour",
                                                          "icon_pressed_colour", "icon_hover_pressed_colour",
                                                          "icon_disabled_colour"};

std::size_t index_of(Button::State state) { return static_cast<std::size_t>(state); }

}  // namespace

Button::Button(std::string text) : _text(std::move(text)) { set_pointer_filter(PointerFilter::STOP); }

Button::~Button() {
    // The reference that `leave` compares can still be made here: the life handle belongs to the
    // base class, which is destroyed after this body.
    if (_group) _group->leave(*this);
}

void Button::set_text(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    queue_layout();
}

void Button::set_icon(std::shared_ptr<const Texture> icon, float max_width) {
    _icon = std::move(icon);
    _icon_max_width = max_width;
    queue_layout();
}

void Button::set_font_size(float size) {
    _font_size = size;
    queue_layout();
}

float Button::font_size() const { return _font_size > 0.0f ? _font_size : look_font_size(DEFAULT_FONT_SIZE); }

void Button::set_text_align(Label::TextAlign align) { _text_align = align; }

void Button::set_toggle(bool toggle) {
    _is_toggle = toggle;
    if (!toggle) _is_pressed = false;
}

void Button::set_pressed(bool pressed) {
    if (!_is_toggle) return;
    _is_pressed = pressed;
    if (!pressed || !_group) return;
    for (Button* other : _group->buttons()) {
        // Written directly, so releasing the others neither recurses nor emits their `toggled`.
        if (other != this) other->_is_pressed = false;
    }
}

void Button::set_group(std::shared_ptr<ButtonGroup> group) {
    // Leaving first keeps a button from being listed twice when it is given the group it is
    // already in; it moves to the end instead.
    if (_group) _group->leave(*this);
    _group = std::move(group);
    if (!_group) return;
    _group->join(*this);
    // A button that joins while pressed in releases the members that were there before it.
    if (_is_pressed) set_pressed(true);
}

void Button::set_disabled(bool disabled) {
    _is_disabled = disabled;
    // A press begun before disabling is dropped, so its release does nothing even if the button is
    // enabled again by then.
    if (disabled) _is_held = false;
}

Button::State Button::state() const {
    if (_is_disabled) return State::DISABLED;
    // A held button looks pressed only under the pointer: dragged off it shows NORMAL, dragged
    // back HOVER_PRESSED. PRESSED therefore appears only for a toggle that is pressed in and not
    // hovered.
    const bool looks_pressed = _is_pressed || (_is_held && is_hovered());
    if (looks_pressed) return is_hovered() ? State::HOVER_PRESSED : State::PRESSED;
    return is_hovered() ? State::HOVER : State::NORMAL;
}

// Emitting is the last thing done with the button's members: a slot may delete
// the whole tree, the button included.
bool Button::on_pointer(const PointerEvent& event) {
    if (event.kind == PointerEvent::Kind::PRESS) {
        if (_is_disabled || event.button != PointerButton::LEFT) return false;
        _is_held = true;
        return true;
    }
    if (event.kind == PointerEvent::Kind::RELEASE && event.button == PointerButton::LEFT && _is_held) {
        // Cleared before `act`, since the button may no longer exist when that returns.
        _is_held = false;
        if (!_is_disabled && rect().contains(event.position)) act();
        return true;
    }
    return false;
}

void Button::act() {
    if (!_is_toggle) {
        pressed.emit();
        return;
    }
    const bool was_pressed = _is_pressed;
    if (_group) {
        // In a group a click can only press: clicking the pressed button again leaves it in, so
        // `toggled` stays silent while `pressed` is still emitted.
        set_pressed(true);
    } else {
        _is_pressed = !_is_pressed;
    }
    if (_is_pressed != was_pressed) {
        // Taken before emitting, because a slot may delete the button and `pressed` is a member of
        // it.
        const std::weak_ptr<const void> alive = life();
        toggled.emit(_is_pressed);
        if (alive.expired()) return;
    }
    pressed.emit();
}

const StyleBox* Button::style() const {
    const State current = state();
    const StyleBox* box = look_style(STYLE_NAMES[index_of(current)]);
    if (box == nullptr && current == State::HOVER_PRESSED) box = look_style("pressed");
    return box != nullptr ? box : look_style("normal");
}

Colour Button::state_colour(std::string_view part) const {
    const auto& names = part == "icon" ? ICON_COLOURS : FONT_COLOURS;
    return look_colour(names[index_of(state())], look_colour(names[0], {}));
}

float Button::icon_width() const {
    // An icon without text is scaled into whatever area there is, so it claims no width of its
    // own.
    if (!_icon || _text.empty()) return 0.0f;
    const float natural = static_cast<float>(_icon->width());
    return _icon_max_width > 0.0f ? _icon_max_width : natural;
}

float Button::text_width() const {
    const Font* font = look_font();
    return font != nullptr && !_text.empty() ? font->measure(_text, font_size()) : 0.0f;
}

float Button::line_height() const {
    const Font* font = look_font();
    return font != nullptr && !_text.empty() ? font->line_metrics(font_size()).line_height : 0.0f;
}

Vec2 Button::content_min_size() const {
    const float gap = icon_width() > 0.0f ? look_constant("h_separation", 4.0f) : 0.0f;
    const Vec2 content{icon_width() + gap + text_width(), line_height()};
    // Measured with "normal" in every state, so hovering or pressing does not resize the button.
    // With an icon 16 wide, a gap of 4 and text 50 wide, the content is 70 wide before the style's
    // own minimum; the icon's height is not counted.
    const StyleBox* box = look_style("normal");
    return content + (box != nullptr ? box->min_size() : Vec2{});
}

FloatRect Button::content_rect() const {
    const StyleBox* box = style();
    return box != nullptr ? box->content_rect(rect()) : rect();
}

void Button::draw_self(Canvas& canvas) const {
    if (const StyleBox* box = style()) box->draw(canvas, rect());
    const FloatRect area = content_rect();
    if (_text.empty()) {
        draw_icon(canvas, area);
        return;
    }
    const float icon = icon_width();
    draw_icon(canvas, {area.x, area.y, icon, area.h});
    const float gap = icon > 0.0f ? look_constant("h_separation", 4.0f) : 0.0f;
    draw_text(canvas, {area.x + icon + gap, area.y, area.w - icon - gap, area.h});
}

void Button::draw_icon(Canvas& canvas, FloatRect area) const {
    if (!_icon || area.w <= 0.0f) return;
    const Vec2 natural{static_cast<float>(_icon->width()), static_cast<float>(_icon->height())};
    canvas.draw_texture(*_icon, ImageView::fitted(natural, area), state_colour("icon"));
}

void Button::draw_text(Canvas& canvas, FloatRect area) const {
    const Font* font = look_font();
    Root* owner = root();
    if (font == nullptr || owner == nullptr) return;
    const float x = Label::aligned(_text_align, area.x, area.w, text_width());
    // Centres the line in the area, then goes down to its baseline: with y 10, height 30, line
    // height 20 and baseline 15 this gives 10 + 5 + 15 = 30.
    const float baseline =
        area.y + (area.h - line_height()) * 0.5f + font->line_metrics(font_size()).baseline;
    owner->text_renderer(*font).draw_line(canvas, _text, {x, baseline}, font_size(), state_colour("font"));
}

}  // namespace foldwick::ui
