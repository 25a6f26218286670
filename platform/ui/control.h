#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/signal.h"
#include "platform/gfx/colour.h"
#include "platform/gfx/float_rect.h"
#include "platform/gfx/vec2.h"
#include "platform/ui/control_ref.h"
#include "platform/ui/edges.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/pointer_filter.h"
#include "platform/ui/size_flags.h"

namespace foldwick {
class Canvas;
class Font;
class Texture;
}  // namespace foldwick

namespace foldwick::ui {

class Root;
class StyleBox;
class Theme;

// One retained control of the interface tree. A control owns its children and
// draws them after itself, later children above earlier ones. Rectangles are in
// interface units of the root's coordinate space (not relative to the parent).
//
// Layout runs in passes started by the root: first every control's minimum size,
// bottom-up (`content_min_size` of a control sees its children's sizes already
// done), then rectangles top-down (`arrange_children` places the children inside
// the rectangle the control was given). A plain control places its children by
// their anchors and offsets; containers place them by their own rules.
//
// Removal is deferred: `destroy` hides a control at once and the root deletes it
// after the current event, so a control may destroy itself or its parents from
// inside its own callbacks.
class Control {
public:
    // Which way a control grows from its anchored rectangle when that is smaller than its minimum size.
    enum class Grow { BEGIN, END, BOTH };

    Control();
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Appends `child` above the existing children and returns it.
    template <typename T>
    T& add(std::unique_ptr<T> child) {
        T& added = *child;
        adopt(std::move(child));
        return added;
    }
    // Makes a child of type T from `args`, appends it and returns it.
    template <typename T, typename... Args>
    T& make(Args&&... args) {
        return add(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Hides the control now; the root deletes it after the current event or before the next layout.
    void destroy();
    // Destroys every child.
    void destroy_children();
    // True once `destroy` was called.
    bool is_destroyed() const { return _is_destroyed; }
    // Deletes the destroyed controls of this subtree now; the root does it after each event.
    void flush_destroyed();
    // The parent, or null for a top control.
    Control* parent() const { return _parent; }
    // The children, in drawing order; destroyed ones stay listed until they are flushed.
    const std::vector<std::unique_ptr<Control>>& children() const { return _children; }
    // The root this control's tree belongs to, or null.
    Root* root() const;
    // A reference that empties when this control goes.
    ControlRef reference() const { return {const_cast<Control*>(this), _life}; }

    // The rectangle given by the last layout, in root units.
    FloatRect rect() const { return _rect; }
    // The smallest size the control may have, set by its user.
    Vec2 min_size() const { return _min_size; }
    // Sets the smallest size the control may have.
    void set_min_size(Vec2 size);
    // The larger of `min_size` and what the content needs, as of the last layout.
    Vec2 combined_min_size() const { return _combined_min_size; }
    // How containers size the control horizontally.
    const SizeFlags& horizontal() const { return _horizontal; }
    // Sets how containers size the control horizontally.
    void set_horizontal(SizeFlags flags);
    // How containers size the control vertically.
    const SizeFlags& vertical() const { return _vertical; }
    // Sets how containers size the control vertically.
    void set_vertical(SizeFlags flags);
    // Anchors as fractions of the parent's rectangle: (0, 0, 0, 0) pins the top-left corner.
    const Edges& anchors() const { return _anchors; }
    // Offsets in units added to the anchored edges.
    const Edges& offsets() const { return _offsets; }
    // Places the control by anchors and offsets inside a parent that is not a container.
    void place(Edges anchors, Edges offsets);
    // Fills the parent's rectangle.
    void fill_parent() { place({0, 0, 1, 1}, {}); }
    // Sets which way the control grows when its minimum is larger than its anchored rectangle.
    void set_grow(Grow horizontal, Grow vertical);

    // True unless hidden.
    bool is_visible() const { return _is_visible; }
    // Shows or hides the control and its subtree.
    void set_visible(bool visible);
    // True when this control and every ancestor are visible.
    bool is_visible_in_tree() const;

    // What the control does with pointer events.
    PointerFilter pointer_filter() const { return _pointer_filter; }
    // Sets what the control does with pointer events.
    void set_pointer_filter(PointerFilter filter) { _pointer_filter = filter; }
    // The text shown when the pointer rests on the control; empty for none.
    const std::string& tooltip() const { return _tooltip; }
    // Sets the tooltip text.
    void set_tooltip(std::string text) { _tooltip = std::move(text); }
    // True while the pointer is over the control (or over a child that passes events on to it).
    bool is_hovered() const { return _is_hovered; }

    // Sets the look for this subtree; lookups missing in it go on to the ancestors' looks.
    void set_theme(std::shared_ptr<const Theme> theme);
    // The look set on this control itself, or null.
    const std::shared_ptr<const Theme>& theme() const { return _theme; }
    // Looks up this control's look at `owner` instead of its parent (pop-ups and tooltips).
    void set_look_owner(const Control& owner) { _look_owner = owner.reference(); }
    // The theme kind this control reads its look under ("Button", "Panel", ...).
    std::string_view kind() const { return _kind.empty() ? default_kind() : std::string_view(_kind); }
    // Reads the look under another kind, as a variation of the usual one; empty restores it.
    void set_kind(std::string kind);

    // A style box of this control's kind from the nearest look that has it, or null.
    const StyleBox* look_style(std::string_view item) const;
    // A colour of this control's kind from the nearest look that has it, or `fallback`.
    Colour look_colour(std::string_view item, Colour fallback) const;
    // A texture of this control's kind from the nearest look that has it, or null.
    const Texture* look_texture(std::string_view item) const;
    // A number of this control's kind from the nearest look that has it, or `fallback`.
    float look_constant(std::string_view item, float fallback) const;
    // The font of this control's kind from the nearest look that has one, or null.
    const Font* look_font() const;
    // The font size of this control's kind from the nearest look that has one, or `fallback`.
    float look_font_size(float fallback) const;

    // Asks the root to lay the tree out again before the next event or frame.
    void queue_layout();
    // True when something changed since the last layout of this control's tree.
    bool needs_layout() const;

    // Layout pass 1 for this subtree: recomputes the minimum sizes, children first.
    // True when any of them changed.
    bool update_min_sizes();
    // Layout pass 2 for this subtree: takes `rect` and places the children inside it.
    void apply_rect(FloatRect rect);
    // Draws the control and its visible children.
    void draw(Canvas& canvas) const;

    // Emitted by the root for every pointer press routed to this control, wheel steps
    // included, before the control handles it; whether it is enabled does not matter.
    Signal<PointerButton> pointer_pressed;

    // The visible control topmost under `point` that takes pointer events, or null.
    Control* hit(Vec2 point);
    // Handles one pointer event routed to it; true when the control used it.
    virtual bool on_pointer(const PointerEvent& event);
    // Called by the root after the pointer came over the control or left it.
    virtual void on_hover_changed(bool) {}
    // Called by the root when a pointer press it captured ends elsewhere (a drag was taken over).
    virtual void on_capture_lost() {}
    // Offered a drag that started with a press on a descendant at `press_position`
    // and has now moved to `motion`; true takes the pointer over from the descendant.
    virtual bool take_drag(const PointerEvent&, Vec2) { return false; }

protected:
    // The theme kind of this class.
    virtual std::string_view default_kind() const { return "Control"; }
    // Layout pass 1: the size the content needs; children's minimum sizes are up to date.
    virtual Vec2 content_min_size() const;
    // Layout pass 2: places the children inside `rect()`; anchors and offsets by default.
    virtual void arrange_children();
    // Draws the control itself, below its children.
    virtual void draw_self(Canvas&) const {}
    // Draws over the control's children.
    virtual void draw_over(Canvas&) const {}
    // Draws the visible children in order.
    void draw_children(Canvas& canvas) const;
    // Whether children are cut to this control's rectangle, for drawing and for hits.
    virtual bool clips_children() const { return false; }
    // Gives `child` the part of `cell` its size flags ask for.
    static void fit_child(Control& child, FloatRect cell);
    // The largest minimum size among the visible children.
    Vec2 stacked_min_size() const;
    // Fits every visible child into the same `cell`, one over the other.
    void stack_children(FloatRect cell);
    // The children that take part in layout, in order.
    std::vector<Control*> laid_out_children() const;
    // True for a child that takes part in layout: visible and not destroyed.
    static bool is_laid_out(const Control& child) { return child._is_visible && !child._is_destroyed; }
    // The rectangle anchors and offsets give inside `parent`, grown to the minimum size.
    FloatRect anchored_rect(FloatRect parent) const;
    // A handle that expires when this control is deleted; check it after emitting a
    // signal whose slots might delete the whole tree.
    std::weak_ptr<const void> life() const { return _life; }

private:
    friend class HoverSet;
    friend class Root;

    void adopt(std::unique_ptr<Control> child);
    Control& top();
    const Control& top() const;
    const Control* look_parent() const;
    template <typename Found, typename Find>
    Found find_look(Find find) const;

    Control* _parent = nullptr;
    std::vector<std::unique_ptr<Control>> _children;
    Root* _root = nullptr;
    std::shared_ptr<const void> _life;

    FloatRect _rect;
    Vec2 _min_size;
    Vec2 _combined_min_size;
    SizeFlags _horizontal;
    SizeFlags _vertical;
    Edges _anchors;
    Edges _offsets;
    Grow _grow_horizontal = Grow::END;
    Grow _grow_vertical = Grow::END;

    bool _is_visible = true;
    bool _is_destroyed = false;
    bool _has_destroyed_child = false;
    bool _needs_layout = true;
    bool _is_hovered = false;
    PointerFilter _pointer_filter = PointerFilter::PASS;
    std::string _tooltip;

    std::shared_ptr<const Theme> _theme;
    ControlRef _look_owner;
    std::string _kind;
};

}  // namespace foldwick::ui
