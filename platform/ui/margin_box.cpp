/*
 * New margins alter both minimum size and child placement, so they request layout.
 */
#include "platform/ui/margin_box.h"

namespace foldwick::ui {

MarginBox::MarginBox(Edges margins) : _margins(margins) {}

void MarginBox::set_margins(Edges margins) {
    _margins = margins;
    queue_layout();
}

}  // namespace foldwick::ui
