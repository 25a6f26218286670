#pragma once

#include <ostream>
#include <vector>

#include "platform/gfx/float_rect.h"
#include "platform/gfx/vec2.h"
#include "platform/ui/control.h"

namespace foldwick {

// Rectangles and points in failure messages.
inline void PrintTo(const FloatRect& rect, std::ostream* out) {
    *out << "(" << rect.x << ", " << rect.y << ", " << rect.w << ", " << rect.h << ")";
}

inline void PrintTo(const Vec2& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

}  // namespace foldwick

namespace foldwick::ui::test {

// A control that keeps the pointer events routed to it and says it used them when told to.
class Probe : public Control {
public:
    explicit Probe(PointerFilter filter = PointerFilter::STOP, bool is_using = false) : _is_using(is_using) {
        set_pointer_filter(filter);
    }

    bool on_pointer(const PointerEvent& event) override {
        events.push_back(event);
        return _is_using;
    }

    // The events routed to the probe, in order.
    std::vector<PointerEvent> events;

private:
    bool _is_using;
};

}  // namespace foldwick::ui::test
