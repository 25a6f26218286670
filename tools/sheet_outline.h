#pragma once

namespace foldwick {

// A point of a generated frame, in texture pixels.
struct SheetPoint {
    double x;
    double y;
};

// A place on a sheet's outline and the unit normal there that points into the sheet.
struct OutlinePoint {
    SheetPoint at;
    SheetPoint inward;
};

// The outline of a paper sheet: a rectangle with slightly rounded corners,
// walked clockwise from the start of its top edge.
class SheetOutline {
public:
    SheetOutline(double left, double top, double right, double bottom);

    // Length of the whole outline.
    double length() const;
    // The point `s` pixels along the outline, for `s` from 0 to `length()`.
    OutlinePoint point(double s) const;

private:
    double _left;
    double _top;
    double _right;
    double _bottom;
};

}  // namespace foldwick
