#include "draw/wxRealPolygon.h"

#include <algorithm>

namespace {
// Points are shifted by this before the crossing test so that a point on a
// horizontal edge or a vertex is decided the same way for every edge.
constexpr double kContainsShift = 1e-10;
} // namespace

bool wxRealPolygon::IsClosed() const
{
    return m_points.size() > 2 && m_points.back() == m_points.front();
}

void wxRealPolygon::Close()
{
    if (m_points.size() < 2 || IsClosed())
        return;
    m_points.push_back(m_points.front());
}

RealRect wxRealPolygon::GetBoundingBox() const
{
    if (m_points.size() < 2)
        return RealRect(0, 0, 0, 0);
    double minX = m_points.front().x, maxX = minX;
    double minY = m_points.front().y, maxY = minY;
    for (const wxRealPoint& p : m_points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return RealRect(minX, minY, maxX - minX, maxY - minY);
}

bool wxRealPolygon::Contains(const wxRealPoint& p) const
{
    const size_t n = m_points.size();
    if (n < 2)
        return false;
    const double ys = p.y - kContainsShift;
    const double xs = p.x - kContainsShift;
    bool inside = false;
    // The ring of points 0 .. n-2; its first edge runs from point n-2 to point 0.
    const size_t ring = n - 1;
    for (size_t i = 0, j = ring - 1; i < ring; j = i++) {
        const wxRealPoint& a = m_points[j];
        const wxRealPoint& b = m_points[i];
        if ((a.y >= ys) == (b.y >= ys))
            continue;
        const bool aRight = a.x >= xs;
        const bool bRight = b.x >= xs;
        if (aRight && bRight) {
            inside = !inside;
        } else if (aRight != bRight) {
            const double xAtY = a.x + (ys - a.y) * (b.x - a.x) / (b.y - a.y);
            if (xAtY >= xs)
                inside = !inside;
        }
    }
    return inside;
}

void wxRealPolygon::Translate(double dx, double dy)
{
    for (wxRealPoint& p : m_points) {
        p.x += dx;
        p.y += dy;
    }
}
