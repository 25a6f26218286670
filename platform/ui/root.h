#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/gfx/vec2.h"
#include "platform/ui/control.h"
#include "platform/ui/control_ref.h"
#include "platform/ui/hover_set.h"
#include "platform/ui/pointer_event.h"

namespace foldwick {
class Canvas;
class Font;
struct InputEvent;
class TextRenderer;
}  // namespace foldwick

namespace foldwick::ui {

class Button;

// The top of one interface: lays its tree out in a virtual area of (viewport /
// scale) units, draws it magnified by the scale, and routes pointer events.
//
// It holds three layers, bottom to top: the content the interface builds, open
// pop-ups, and the tooltip. Layout runs lazily before each event and each frame
// when something changed: pass 1 computes minimum sizes bottom-up, pass 2 gives
// rectangles top-down; the two repeat (at most MAX_LAYOUT_PASSES times) while
// minimum sizes still change, because wrapped text and flowing rows learn their
// height only from the width they were given.
//
// Routing: a pointer event goes to the topmost visible control under it that does
// not ignore pointers, then up through its ancestors while they let it pass and
// have not used it (each control on the way reports a press through its
// `pointer_pressed` before it handles it); a STOP control ends the walk, except that wheel steps a STOP
// control did not use go on up to scroll an enclosing scroll area. The event is
// consumed (kept from the game) when a control used it or the walk met a STOP
// control. A control that uses a button press captures the pointer: motion and
// releases go to it until every button is up, and an ancestor may take the drag
// over (a scroll area dragged by its content). A press outside open pop-ups
// closes them and is consumed. Destroyed controls are deleted after each event;
// a callback may even delete the root itself.
class Root {
public:
    // How many times layout may repeat in one go.
    static constexpr int MAX_LAYOUT_PASSES = 4;
    // Seconds the pointer rests on a control before its tooltip shows.
    static constexpr float TOOLTIP_DELAY = 0.5f;
    // Where a tooltip appears relative to the pointer, in units.
    static constexpr Vec2 TOOLTIP_OFFSET = {12.0f, 18.0f};

    Root();
    ~Root();
    Root(const Root&) = delete;
    Root& operator=(const Root&) = delete;

    // The visible, enabled buttons of the content and the pop-ups, in drawing order (topmost last).
    std::vector<const Button*> shown_buttons() const;

    // The layer the interface builds in; set the shared look here.
    Control& content() { return _content; }
    // Adds `popup` above everything, looking up its look at `owner`; returns it.
    // The caller places it; a press outside it, or `close_popups`, destroys it.
    Control& open_popup(std::unique_ptr<Control> popup, const Control& owner);
    // Destroys every open pop-up.
    void close_popups();
    // True while a pop-up is open.
    bool has_popup() const;

    // Sets the viewport size in screen pixels.
    void set_viewport(Vec2 pixels);
    // Sets the magnification from units to screen pixels (values at or below 0 count as 1).
    void set_scale(float scale);
    // The magnification from units to screen pixels.
    float scale() const { return _scale; }
    // The layout area in units: viewport / scale.
    Vec2 size() const;
    // A screen point in units.
    Vec2 to_units(Vec2 screen) const;
    // The screen point of a point in units.
    Vec2 to_screen(Vec2 units) const;

    // Routes one pointer event given in screen pixels; true when the interface consumed it.
    bool handle(const PointerEvent& event);
    // Routes the pointer events of a window input event; true when the interface consumed any.
    // Losing the window's focus ends a capture.
    bool handle_input(const InputEvent& event);
    // Ends a pointer capture without a release, as when the window loses the pointer.
    void cancel_capture();
    // Advances the tooltip timer by `seconds` of real time.
    void update(float seconds);
    // Lays the tree out if anything changed since the last layout.
    void layout();
    // Lays out if needed and draws every layer, magnified by the scale.
    void draw(Canvas& canvas);

    // Draws the text of this root's controls in `font`; one renderer per font, made on first use.
    TextRenderer& text_renderer(const Font& font);

    // The control the pointer hovers (the first that takes events on its way up), or null.
    Control* hovered() const;
    // The text of the tooltip on show, or empty.
    std::string shown_tooltip() const;

private:
    struct Routed {
        bool is_consumed = false;
        Control* handler = nullptr;
    };

    bool dispatch(const PointerEvent& event, const std::weak_ptr<const void>& alive);
    bool press(const PointerEvent& event, const std::weak_ptr<const void>& alive);
    bool release(const PointerEvent& event, const std::weak_ptr<const void>& alive);
    bool motion(const PointerEvent& event, const std::weak_ptr<const void>& alive);
    Routed route(Control* target, const PointerEvent& event, const std::weak_ptr<const void>& alive);
    bool deliver(Control& control, const PointerEvent& event, const std::weak_ptr<const void>& alive);
    Control* hit(Vec2 point);
    void hand_over_drag(Control& captured, const PointerEvent& event);
    void update_hover(Vec2 point, bool is_from_touch);
    void set_hovered(std::vector<ControlRef> chain, bool is_from_touch);
    std::vector<ControlRef> hover_chain(Vec2 point);
    void show_tooltip(const Control& owner);
    void hide_tooltip();
    void flush_destroyed();

    std::shared_ptr<const void> _life;
    std::map<const Font*, std::unique_ptr<TextRenderer>> _text_renderers;
    Vec2 _viewport;
    float _scale = 1.0f;

    Vec2 _pointer;
    bool _is_capturing = false;
    ControlRef _captured;
    Vec2 _press_position;
    unsigned _buttons_down = 0;
    HoverSet _hovered;

    ControlRef _tooltip_for;
    float _tooltip_wait = 0.0f;
    bool _is_tooltip_held_back = false;
    ControlRef _tooltip_panel;

    Control _content;
    Control _popups;
    Control _tooltips;
};

}  // namespace foldwick::ui
