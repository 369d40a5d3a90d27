#pragma once

#include <wx/gdicmn.h>

// A rectangle of real coordinates (page millimetres, model units or device
// pixels before rounding), half-open: it covers x to x + width and y to
// y + height with the right and bottom edges outside. Width and height are
// kept non-negative by the two-point constructor.
class RealRect
{
public:
    RealRect() = default;
    RealRect(double x_, double y_, double width_, double height_)
        : x(x_), y(y_), width(width_), height(height_)
    {
    }
    // The rectangle spanned by two corners, in either order.
    RealRect(const wxRealPoint& a, const wxRealPoint& b);

    // The left and top edges are inside, the right and bottom edges outside.
    bool Contains(double px, double py) const;
    // Grows the rectangle just enough to reach the point.
    void Include(double px, double py);
    // The smallest rectangle holding both.
    static RealRect Union(const RealRect& a, const RealRect& b);
    void Union(const RealRect& other) { *this = Union(*this, other); }
    // The middle, each coordinate truncated toward zero to a whole number.
    wxRealPoint GetCentre() const;
    // Width and height multiplied by f, keeping the middle.
    void ScaleAboutCentre(double f);
    // Whether both rectangles fall on the same cells of a grid of `step`: the
    // truncations of x, y, width and height divided by step agree.
    bool SameAtResolution(const RealRect& other, double step) const;
    bool IsEqual(const RealRect& other, double tolerance) const { return SameAtResolution(other, tolerance); }

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};
