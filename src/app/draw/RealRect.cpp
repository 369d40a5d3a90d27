/*
 * Builds, grows, merges, scales and compares rectangles of real coordinates.
 */
#include "draw/RealRect.h"

#include <algorithm>
#include <cmath>

RealRect::RealRect(const wxRealPoint& a, const wxRealPoint& b)
    : x(a.x), y(a.y), width(b.x - a.x), height(b.y - a.y)
{
    // Corners (5, 1) and (2, 4) first give width -3, which becomes 3 with x moved to 2.
    if (width < 0) {
        width = -width;
        x = b.x;
    }
    if (height < 0) {
        height = -height;
        y = b.y;
    }
}

bool RealRect::Contains(double px, double py) const
{
    return px >= x && py >= y && py - y < height && px - x < width;
}

void RealRect::Include(double px, double py)
{
    // The point may end up exactly on the right or bottom edge, which Contains counts as outside.
    if (px < x) {
        width += x - px;
        x = px;
    } else if (px > x + width) {
        width = px - x;
    }
    if (py < y) {
        height += y - py;
        y = py;
    } else if (py > y + height) {
        height = py - y;
    }
}

RealRect RealRect::Union(const RealRect& a, const RealRect& b)
{
    RealRect c;
    c.x = std::min(a.x, b.x);
    c.y = std::min(a.y, b.y);
    c.width = std::max(a.x + a.width, b.x + b.width) - c.x;
    c.height = std::max(a.y + a.height, b.y + b.height) - c.y;
    return c;
}

wxRealPoint RealRect::GetCentre() const
{
    // A middle of 3.5 becomes 3, and -3.5 becomes -3.
    return wxRealPoint(std::trunc(x + width / 2), std::trunc(y + height / 2));
}

void RealRect::ScaleAboutCentre(double f)
{
    const double w = width * f, h = height * f;
    // Half of the lost size goes to each side: width 10 scaled by 0.5 moves x by 2.5.
    x += (width - w) / 2;
    y += (height - h) / 2;
    width = w;
    height = h;
}

bool RealRect::SameAtResolution(const RealRect& other, double step) const
{
    // Truncation makes the cell around zero twice as wide: with step 1, -0.9 and 0.9 agree but 0.9
    // and 1.1 differ.
    auto cells = [step](double v) { return std::trunc(v / step); };
    return cells(x) == cells(other.x) && cells(y) == cells(other.y) && cells(width) == cells(other.width) &&
           cells(height) == cells(other.height);
}
