/*
 * Routes pointer events through three stacked control layers, and lays out and draws those layers.
 * An event is converted from pixels to units after a layout, dispatched, and followed by the
 * removal of destroyed controls. A button press that a control handles captures the pointer until
 * the last held button is released; hover and tooltips follow the same hit tests. Handlers may
 * destroy the whole tree, so dispatch carries a weak reference to _life that tells whether the
 * root still exists.
 */
#include "platform/ui/root.h"

#include <algorithm>

#include "platform/gfx/canvas.h"
#include "platform/text/text_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/pointer_input.h"

namespace foldwick::ui {

namespace {

// Gives each button its own bit, LEFT 2 and RIGHT 4, so _buttons_down can hold several at once.
unsigned bit_of(PointerButton button) { return 1u << static_cast<unsigned>(button); }

void collect_shown_buttons(const Control& control, std::vector<const Button*>& buttons) {
    // A hidden or destroyed control cuts off its whole subtree; a disabled button is left out, but
    // its children are still searched.
    if (control.is_destroyed() || !control.is_visible()) return;
    const auto* button = dynamic_cast<const Button*>(&control);
    if (button != nullptr && !button->is_disabled()) buttons.push_back(button);
    for (const std::unique_ptr<Control>& child : control.children()) collect_shown_buttons(*child, buttons);
}

}  // namespace

Root::Root() : _life(std::make_shared<char>()) {
    for (Control* layer : {&_content, &_popups, &_tooltips}) {
        layer->_root = this;
        // The layers cover the whole area, so one that took events itself would block everything
        // beneath it.
        layer->set_pointer_filter(PointerFilter::IGNORE);
    }
}

Root::~Root() = default;

Control& Root::open_popup(std::unique_ptr<Control> popup, const Control& owner) {
    // The popup lives in its own layer, not under its owner, so the look has to be linked
    // explicitly.
    popup->set_look_owner(owner);
    hide_tooltip();
    return _popups.add(std::move(popup));
}

TextRenderer& Root::text_renderer(const Font& font) {
    // Renderers are keyed by font address and built on first use. Each is held by pointer, so
    // references handed out stay valid when the map grows.
    std::unique_ptr<TextRenderer>& renderer = _text_renderers[&font];
    if (!renderer) renderer = std::make_unique<TextRenderer>(font);
    return *renderer;
}

void Root::close_popups() { _popups.destroy_children(); }

bool Root::has_popup() const {
    // Closed popups remain children until the next flush, so counting children would report one
    // already dismissed.
    return std::any_of(_popups.children().begin(), _popups.children().end(),
                       [](const auto& popup) { return !popup->is_destroyed(); });
}

void Root::set_viewport(Vec2 pixels) {
    _viewport = pixels;
    // layout() handles all three layers when any one asks, so marking the content is enough.
    _content.queue_layout();
}

void Root::set_scale(float scale) {
    // Zero would break the divisions in size() and to_units().
    _scale = scale > 0.0f ? scale : 1.0f;
    _content.queue_layout();
}

// A 1920 x 1080 viewport at scale 1.5 is 1280 x 720 units.
Vec2 Root::size() const { return {_viewport.x / _scale, _viewport.y / _scale}; }

Vec2 Root::to_units(Vec2 screen) const { return {screen.x / _scale, screen.y / _scale}; }

Vec2 Root::to_screen(Vec2 units) const { return {units.x * _scale, units.y * _scale}; }

std::vector<const Button*> Root::shown_buttons() const {
    std::vector<const Button*> buttons;
    for (const Control* layer : {&_content, &_popups}) collect_shown_buttons(*layer, buttons);
    return buttons;
}

bool Root::handle(const PointerEvent& event) {
    const std::weak_ptr<const void> alive = _life;
    // Hit tests need current rectangles, so pending layout is done before dispatch.
    layout();
    const bool consumed = dispatch(event.at(to_units(event.position)), alive);
    // The flush touches members, so it must not run once a handler has destroyed this root.
    if (!alive.expired()) flush_destroyed();
    return consumed;
}

bool Root::handle_input(const InputEvent& event) {
    // Releases made while another window has the focus may not arrive here, so the capture ends
    // now.
    if (event.type == InputEvent::Type::FOCUS_LOST) cancel_capture();
    // Nothing stays highlighted, nor shows its tooltip, under a pointer that went away.
    if (event.type == InputEvent::Type::POINTER_LEFT && !_is_capturing) set_hovered({}, false);
    const std::weak_ptr<const void> alive = _life;
    bool consumed = false;
    for (const PointerEvent& pointer : PointerInput::from(event)) {
        if (alive.expired()) break;
        // The call stands left of the || so that a second wheel event is still handled after the
        // first was consumed.
        consumed = handle(pointer) || consumed;
    }
    return consumed;
}

bool Root::dispatch(const PointerEvent& event, const std::weak_ptr<const void>& alive) {
    _pointer = event.position;
    switch (event.kind) {
        case PointerEvent::Kind::PRESS:
            return press(event, alive);
        case PointerEvent::Kind::RELEASE:
            return release(event, alive);
        case PointerEvent::Kind::MOTION:
            return motion(event, alive);
    }
    return false;
}

bool Root::press(const PointerEvent& event, const std::weak_ptr<const void>& alive) {
    hide_tooltip();
    // Lasts until set_hovered() finds a different tooltip owner, so a pressed control does not
    // bring its tooltip back by itself.
    _is_tooltip_held_back = true;
    if (_is_capturing) {
        if (Control* captured = _captured.get()) deliver(*captured, event, alive);
        // Every further button prolongs the capture. Wheel steps have no release, so they must not
        // set a bit.
        if (event.is_button_press() && !alive.expired()) _buttons_down |= bit_of(event.button);
        return true;
    }
    update_hover(event.position, event.is_from_touch);
    Control* target = hit(event.position);
    // A press outside an open popup only closes the popups; it is swallowed before the control
    // beneath can react.
    if (has_popup() && (target == nullptr || &target->top() != &_popups)) {
        close_popups();
        return true;
    }
    const Routed routed = route(target, event, alive);
    // Without a handler, as when a STOP control declines the press, there is nothing to capture. A
    // wheel step would have no release to end a capture.
    if (alive.expired() || routed.handler == nullptr || !event.is_button_press()) return routed.is_consumed;
    _is_capturing = true;
    _captured = routed.handler->reference();
    _press_position = event.position;
    _buttons_down = bit_of(event.button);
    return true;
}

bool Root::release(const PointerEvent& event, const std::weak_ptr<const void>& alive) {
    if (!_is_capturing) return route(hit(event.position), event, alive).is_consumed;
    // With left and right held the mask is 6; releasing left leaves 4, so the capture goes on
    // until right is released too.
    _buttons_down &= ~bit_of(event.button);
    const bool is_last = _buttons_down == 0;
    if (is_last) _is_capturing = false;
    Control* captured = _captured.get();
    // The capture is cleared before the control is called, because the handler may start something
    // new or destroy this root.
    if (is_last) _captured = {};
    if (captured != nullptr) captured->on_pointer(event);
    if (!is_last || alive.expired()) return true;
    if (event.is_from_touch) {
        // A lifted finger no longer points at anything, so the hover is emptied instead of
        // recomputed.
        set_hovered({}, true);
    } else {
        update_hover(event.position, false);
    }
    return true;
}

void Root::cancel_capture() {
    if (!_is_capturing) return;
    Control* captured = _captured.get();
    _is_capturing = false;
    _captured = {};
    _buttons_down = 0;
    // The control hears this in place of a release, after the capture state is already clear.
    if (captured != nullptr) captured->on_capture_lost();
}

bool Root::motion(const PointerEvent& event, const std::weak_ptr<const void>& alive) {
    update_hover(event.position, event.is_from_touch);
    if (!_is_capturing) return route(hit(event.position), event, alive).is_consumed;
    if (Control* captured = _captured.get()) hand_over_drag(*captured, event);
    // Read again because an ancestor may just have taken the drag; this motion then goes to the
    // new holder.
    if (Control* captured = _captured.get()) captured->on_pointer(event);
    return true;
}

Root::Routed Root::route(Control* target, const PointerEvent& event, const std::weak_ptr<const void>& alive) {
    Routed routed;
    // Climbs from the target towards the layer until a control handles the event. A STOP control
    // consumes what it declines and ends the climb, except for wheel steps, which go on so that an
    // ancestor can still use them.
    for (Control* control = target; control != nullptr; control = control->parent()) {
        const PointerFilter filter = control->pointer_filter();
        if (filter == PointerFilter::IGNORE) continue;
        if (deliver(*control, event, alive)) return {true, control};
        // Expiry is tested first, as the control may be gone with the tree. Reporting no handler
        // keeps press() from starting a capture.
        if (alive.expired() || control->is_destroyed()) return {true, nullptr};
        if (filter == PointerFilter::STOP) {
            routed.is_consumed = true;
            if (!event.is_wheel()) break;
        }
    }
    return routed;
}

// A slot of `pointer_pressed` may destroy the control, or the whole tree, before it handles the press.
bool Root::deliver(Control& control, const PointerEvent& event, const std::weak_ptr<const void>& alive) {
    if (event.kind == PointerEvent::Kind::PRESS) {
        control.pointer_pressed.emit(event.button);
        // False here means only "not handled"; route() repeats these checks and stops climbing.
        if (alive.expired() || control.is_destroyed()) return false;
    }
    return control.on_pointer(event);
}

Control* Root::hit(Vec2 point) {
    // Topmost layer first, the reverse of the drawing order.
    for (Control* layer : {&_tooltips, &_popups, &_content}) {
        if (Control* found = layer->hit(point)) return found;
    }
    return nullptr;
}

void Root::hand_over_drag(Control& captured, const PointerEvent& event) {
    for (Control* ancestor = captured.parent(); ancestor != nullptr; ancestor = ancestor->parent()) {
        // The nearest ancestor is asked first. Once one accepts, it becomes the captured control
        // before the old one is told of its loss.
        if (ancestor->take_drag(event, _press_position)) {
            _captured = ancestor->reference();
            captured.on_capture_lost();
            return;
        }
    }
}

std::vector<ControlRef> Root::hover_chain(Vec2 point) {
    std::vector<ControlRef> chain;
    // During a capture only the captured control can be hovered, and only while the pointer is
    // over it.
    if (_is_capturing) {
        Control* captured = _captured.get();
        if (captured != nullptr && captured->rect().contains(point)) chain.push_back(captured->reference());
        return chain;
    }
    for (Control* control = hit(point); control != nullptr; control = control->parent()) {
        if (control->pointer_filter() == PointerFilter::IGNORE) continue;
        chain.push_back(control->reference());
        // The STOP control itself belongs to the chain; its ancestors do not.
        if (control->pointer_filter() == PointerFilter::STOP) break;
    }
    return chain;
}

void Root::update_hover(Vec2 point, bool is_from_touch) { set_hovered(hover_chain(point), is_from_touch); }

// Touches leave no pointer behind, so they never wait for a tooltip.
void Root::set_hovered(std::vector<ControlRef> chain, bool is_from_touch) {
    _hovered.change_to(std::move(chain));
    Control* owner = is_from_touch ? nullptr : _hovered.first_with_tooltip();
    // Moving about within the same owner keeps its elapsed wait and any tooltip already shown.
    if (owner == _tooltip_for.get()) return;
    hide_tooltip();
    _tooltip_for = owner != nullptr ? owner->reference() : ControlRef{};
    _tooltip_wait = 0.0f;
    _is_tooltip_held_back = false;
}

void Root::update(float seconds) {
    Control* owner = _tooltip_for.get();
    if (owner == nullptr || _is_capturing) return;
    // An overlay opened or a control moved under a resting pointer: the hover goes to what lies there now.
    layout();
    std::vector<ControlRef> chain = hover_chain(_pointer);
    const bool still_under = std::any_of(
        chain.begin(), chain.end(), [owner](const ControlRef& control) { return control.get() == owner; });
    if (!still_under) {
        set_hovered(std::move(chain), false);
        return;
    }
    // While held back or already showing, the wait does not advance.
    if (_is_tooltip_held_back || _tooltip_panel.get() != nullptr) return;
    _tooltip_wait += seconds;
    if (_tooltip_wait >= TOOLTIP_DELAY) show_tooltip(*owner);
}

void Root::show_tooltip(const Control& owner) {
    auto panel = std::make_unique<Panel>();
    panel->set_kind("Tooltip");
    // Panels take events by default. Since the tooltip layer is hit first, a tooltip under the
    // pointer would steal the hover from its owner.
    panel->set_pointer_filter(PointerFilter::IGNORE);
    panel->set_look_owner(owner);
    Label& text = panel->make<Label>(owner.tooltip());
    text.set_kind("Tooltip");
    // The panel is not in a layer yet, so layout() has not measured it, and its size is needed for
    // the placement below.
    panel->update_min_sizes();
    const Vec2 area = size();
    const Vec2 box = panel->combined_min_size();
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires: a box 300
    // wide in an area of 200 starts at x 0.
    const float x = std::clamp(_pointer.x + TOOLTIP_OFFSET.x, 0.0f, std::max(area.x - box.x, 0.0f));
    const float y = std::clamp(_pointer.y + TOOLTIP_OFFSET.y, 0.0f, std::max(area.y - box.y, 0.0f));
    panel->place({}, {x, y, x, y});
    _tooltip_panel = _tooltips.add(std::move(panel)).reference();
}

void Root::hide_tooltip() {
    if (Control* panel = _tooltip_panel.get()) panel->destroy();
    _tooltip_panel = {};
}

std::string Root::shown_tooltip() const {
    Control* panel = _tooltip_panel.get();
    if (panel == nullptr || panel->children().empty()) return {};
    // The cast relies on show_tooltip() making a Label the panel's first child.
    return static_cast<const Label&>(*panel->children().front()).text();
}

Control* Root::hovered() const { return _hovered.first(); }

void Root::flush_destroyed() {
    for (Control* layer : {&_content, &_popups, &_tooltips}) layer->flush_destroyed();
}

void Root::layout() {
    flush_destroyed();
    Control* layers[] = {&_content, &_popups, &_tooltips};
    if (std::none_of(std::begin(layers), std::end(layers),
                     [](Control* layer) { return layer->_needs_layout; })) {
        return;
    }
    // Cleared before the passes, so a request made during them is kept for the next layout.
    for (Control* layer : layers) layer->_needs_layout = false;
    const FloatRect area{0.0f, 0.0f, size().x, size().y};
    // Receiving a width can change a minimum size, as with wrapped text, so sizes are measured
    // again after placement. The first pass always places; later ones stop once nothing changed,
    // and the limit ends layouts that never settle.
    for (int pass = 0; pass < MAX_LAYOUT_PASSES; ++pass) {
        bool changed = false;
        // The update stands left of the || so that every layer is measured, even after one has
        // changed.
        for (Control* layer : layers) changed = layer->update_min_sizes() || changed;
        if (pass > 0 && !changed) break;
        for (Control* layer : layers) layer->apply_rect(area);
    }
}

void Root::draw(Canvas& canvas) {
    layout();
    canvas.push();
    // Controls draw in units; this scale turns them into pixels.
    canvas.scale({_scale, _scale});
    for (Control* layer : {&_content, &_popups, &_tooltips}) layer->draw(canvas);
    canvas.pop();
}

}  // namespace foldwick::ui
