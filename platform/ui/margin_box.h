#pragma once

#include "platform/ui/control.h"
#include "platform/ui/edges.h"

namespace foldwick::ui {

// Keeps its children the given margins away from its edges; draws nothing.
class MarginBox : public Control {
public:
    // A box with `margins` on its four sides.
    explicit MarginBox(Edges margins = {});

    // The space kept on each side.
    const Edges& margins() const { return _margins; }
    // Sets the space kept on each side.
    void set_margins(Edges margins);

protected:
    std::string_view default_kind() const override { return "MarginBox"; }
    Vec2 content_min_size() const override { return stacked_min_size() + _margins.size(); }
    void arrange_children() override { stack_children(_margins.shrink(rect())); }

private:
    Edges _margins;
};

}  // namespace foldwick::ui
