/*
 * Keeps the tree of controls and runs layout, look lookup, drawing and hit tests over it. Setters
 * that affect layout only flag the top of the tree. `update_min_sizes` then stores minimum sizes
 * from the leaves up, and `apply_rect` hands rectangles down using those stored sizes, so the
 * passes must run in that order. `destroy` merely marks a control, which layout, drawing, hits and
 * references skip from then on; `flush_destroyed` deletes it later.
 */
#include "platform/ui/control.h"

#include <algorithm>

#include "platform/gfx/canvas.h"
#include "platform/ui/theme.h"

namespace foldwick::ui {

namespace {

Vec2 max_of(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

// One axis of an anchored rectangle: the edges from anchors and offsets, widened
// to `minimum` in the direction `grow` says.
std::pair<float, float> anchored_span(float start, float length, float anchor_begin, float anchor_end,
                                      float offset_begin, float offset_end, float minimum,
                                      Control::Grow grow) {
    float begin = start + anchor_begin * length + offset_begin;
    float end = start + anchor_end * length + offset_end;
    // Example: a parent from 0 to 200, both anchors 0.5, offsets -20 and 20 give 80 to 120. A
    // minimum of 60 leaves 20 missing, so BEGIN yields 60 to 120, END 80 to 140 and BOTH 70 to
    // 130. The result may reach outside the parent.
    const float missing = minimum - (end - begin);
    if (missing > 0.0f) {
        if (grow == Control::Grow::BEGIN) begin -= missing;
        if (grow == Control::Grow::END) end += missing;
        if (grow == Control::Grow::BOTH) {
            begin -= missing * 0.5f;
            end += missing * 0.5f;
        }
    }
    return {begin, end - begin};
}

// The offset and length of a child of minimum `minimum` in a cell along one axis.
std::pair<float, float> aligned_span(float start, float length, float minimum, Align align) {
    if (align == Align::FILL) return {start, length};
    // Capped so that the child stays within a cell shorter than its minimum. In a cell from 10 to
    // 110, a child of minimum 40 starts at 10 for BEGIN, 40 for CENTRE and 70 for END.
    const float size = std::min(minimum, length);
    if (align == Align::CENTRE) return {start + (length - size) * 0.5f, size};
    if (align == Align::END) return {start + length - size, size};
    return {start, size};
}

}  // namespace

Control* ControlRef::get() const {
    // The life handle is tested first, because the pointer dangles once it has expired. A control
    // marked destroyed counts as gone although it still exists until the flush.
    if (_life.expired() || _control->is_destroyed()) return nullptr;
    return _control;
}

// The allocated char carries no data; only its lifetime matters, as it ends with the control.
Control::Control() : _life(std::make_shared<char>()) {}

Control::~Control() = default;

void Control::adopt(std::unique_ptr<Control> child) {
    // Set before queueing, so that the layout flag lands on the top of the tree the child has
    // joined.
    child->_parent = this;
    _children.push_back(std::move(child));
    queue_layout();
}

void Control::destroy() {
    if (_is_destroyed) return;
    _is_destroyed = true;
    for (Control* ancestor = _parent; ancestor != nullptr; ancestor = ancestor->_parent) {
        // Leaves a trail from the top down to this control, which lets `flush_destroyed` skip
        // subtrees that have nothing to delete.
        ancestor->_has_destroyed_child = true;
    }
    queue_layout();
}

void Control::destroy_children() {
    for (auto& child : _children) child->destroy();
}

void Control::flush_destroyed() {
    if (!_has_destroyed_child) return;
    _has_destroyed_child = false;
    // Taken out first, so that destructors never see a half-erased vector.
    std::vector<std::unique_ptr<Control>> doomed;
    for (auto& child : _children) {
        if (child->_is_destroyed) doomed.push_back(std::move(child));
    }
    std::erase(_children, nullptr);
    // Only surviving children are searched; a doomed child takes its whole subtree with it when
    // `doomed` goes out of scope at the end.
    for (auto& child : _children) child->flush_destroyed();
}

Control& Control::top() {
    Control* control = this;
    while (control->_parent != nullptr) control = control->_parent;
    return *control;
}

const Control& Control::top() const { return const_cast<Control*>(this)->top(); }

Root* Control::root() const { return top()._root; }

void Control::set_min_size(Vec2 size) {
    _min_size = size;
    queue_layout();
}

void Control::set_horizontal(SizeFlags flags) {
    _horizontal = flags;
    queue_layout();
}

void Control::set_vertical(SizeFlags flags) {
    _vertical = flags;
    queue_layout();
}

void Control::place(Edges anchors, Edges offsets) {
    _anchors = anchors;
    _offsets = offsets;
    queue_layout();
}

void Control::set_grow(Grow horizontal, Grow vertical) {
    _grow_horizontal = horizontal;
    _grow_vertical = vertical;
    queue_layout();
}

void Control::set_visible(bool visible) {
    if (_is_visible == visible) return;
    _is_visible = visible;
    queue_layout();
}

bool Control::is_visible_in_tree() const {
    for (const Control* control = this; control != nullptr; control = control->_parent) {
        if (!control->_is_visible || control->_is_destroyed) return false;
    }
    return true;
}

void Control::set_theme(std::shared_ptr<const Theme> theme) {
    _theme = std::move(theme);
    queue_layout();
}

void Control::set_kind(std::string kind) {
    _kind = std::move(kind);
    queue_layout();
}

const Control* Control::look_parent() const {
    // A look owner replaces the parent for as long as it lives; once it is gone, the lookup falls
    // back to the parent.
    if (Control* owner = _look_owner.get()) return owner;
    return _parent;
}

// Every look from this control up for this kind, then the same looks for Theme::ALL.
template <typename Found, typename Find>
Found Control::find_look(Find find) const {
    for (std::string_view kind : {this->kind(), Theme::ALL}) {
        // The whole chain is searched for the control's own kind before Theme::ALL gets a turn, so
        // an entry for the kind on a distant ancestor beats a general one set on this very
        // control.
        for (const Control* control = this; control != nullptr; control = control->look_parent()) {
            if (!control->_theme) continue;
            // A null pointer or an empty optional means "keep looking". An optional holding 0
            // counts as found, so a look can set a number to zero without getting the fallback.
            if (Found found = find(*control->_theme, kind)) return found;
        }
    }
    return Found{};
}

const StyleBox* Control::look_style(std::string_view item) const {
    return find_look<const StyleBox*>(
        [item](const Theme& theme, std::string_view kind) { return theme.style(kind, item); });
}

Colour Control::look_colour(std::string_view item, Colour fallback) const {
    auto found = find_look<std::optional<Colour>>(
        [item](const Theme& theme, std::string_view kind) { return theme.colour(kind, item); });
    return found.value_or(fallback);
}

const Texture* Control::look_texture(std::string_view item) const {
    return find_look<const Texture*>(
        [item](const Theme& theme, std::string_view kind) { return theme.texture(kind, item); });
}

float Control::look_constant(std::string_view item, float fallback) const {
    auto found = find_look<std::optional<float>>(
        [item](const Theme& theme, std::string_view kind) { return theme.constant(kind, item); });
    return found.value_or(fallback);
}

const Font* Control::look_font() const {
    return find_look<const Font*>([](const Theme& theme, std::string_view kind) { return theme.font(kind); });
}

float Control::look_font_size(float fallback) const {
    auto found = find_look<std::optional<float>>(
        [](const Theme& theme, std::string_view kind) { return theme.font_size(kind); });
    return found.value_or(fallback);
}

// Only the top's flag counts, and `needs_layout` reads the same one, so a change anywhere marks
// the whole tree.
void Control::queue_layout() { top()._needs_layout = true; }

bool Control::needs_layout() const { return top()._needs_layout; }

bool Control::update_min_sizes() {
    bool changed = false;
    for (auto& child : _children) {
        // The call stands left of `||` so that it runs for each child taking part, even after a
        // change was found; the other way round, later siblings would keep stale sizes.
        if (is_laid_out(*child)) changed = child->update_min_sizes() || changed;
    }
    // Must follow the loop, because containers compute their content size from the children's new
    // minimums.
    const Vec2 combined = max_of(_min_size, content_min_size());
    changed = changed || !(combined == _combined_min_size);
    _combined_min_size = combined;
    return changed;
}

void Control::apply_rect(FloatRect rect) {
    // Stored before arranging, since `arrange_children` reads the control's own rectangle to place
    // the children.
    _rect = rect;
    arrange_children();
}

Vec2 Control::content_min_size() const { return {}; }

void Control::arrange_children() {
    for (auto& child : _children) {
        if (is_laid_out(*child)) child->apply_rect(child->anchored_rect(_rect));
    }
}

FloatRect Control::anchored_rect(FloatRect parent) const {
    auto [x, w] = anchored_span(parent.x, parent.w, _anchors.left, _anchors.right, _offsets.left,
                                _offsets.right, _combined_min_size.x, _grow_horizontal);
    auto [y, h] = anchored_span(parent.y, parent.h, _anchors.top, _anchors.bottom, _offsets.top,
                                _offsets.bottom, _combined_min_size.y, _grow_vertical);
    return {x, y, w, h};
}

void Control::fit_child(Control& child, FloatRect cell) {
    // This is the size stored by the first pass; `fit_child` does not measure anything itself.
    const Vec2 minimum = child._combined_min_size;
    auto [x, w] = aligned_span(cell.x, cell.w, minimum.x, child._horizontal.align);
    auto [y, h] = aligned_span(cell.y, cell.h, minimum.y, child._vertical.align);
    child.apply_rect({x, y, w, h});
}

std::vector<Control*> Control::laid_out_children() const {
    std::vector<Control*> items;
    for (const auto& child : _children) {
        if (is_laid_out(*child)) items.push_back(child.get());
    }
    return items;
}

Vec2 Control::stacked_min_size() const {
    Vec2 size;
    for (const auto& child : _children) {
        if (is_laid_out(*child)) size = max_of(size, child->_combined_min_size);
    }
    return size;
}

void Control::stack_children(FloatRect cell) {
    for (auto& child : _children) {
        if (is_laid_out(*child)) fit_child(*child, cell);
    }
}

void Control::draw(Canvas& canvas) const {
    if (!_is_visible || _is_destroyed) return;
    draw_self(canvas);
    if (clips_children()) {
        canvas.push_clip(_rect);
        draw_children(canvas);
        canvas.pop_clip();
    } else {
        draw_children(canvas);
    }
    // Comes after the clip is popped, so what is drawn over the children is not cut to this
    // control's rectangle by its own clip.
    draw_over(canvas);
}

void Control::draw_children(Canvas& canvas) const {
    for (const auto& child : _children) child->draw(canvas);
}

Control* Control::hit(Vec2 point) {
    if (!_is_visible || _is_destroyed) return nullptr;
    const bool inside = _rect.contains(point);
    // Without clipping, the search goes on even when the point is outside, because children may
    // reach beyond their parent's rectangle.
    if (clips_children() && !inside) return nullptr;
    // Runs against the drawing order, so that of overlapping children the one drawn last is found
    // first.
    for (auto child = _children.rbegin(); child != _children.rend(); ++child) {
        if (Control* found = (*child)->hit(point)) return found;
    }
    // IGNORE excludes only the control itself; its children were already tried above.
    return inside && _pointer_filter != PointerFilter::IGNORE ? this : nullptr;
}

bool Control::on_pointer(const PointerEvent&) { return false; }

}  // namespace foldwick::ui
