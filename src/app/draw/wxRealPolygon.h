#pragma once

#include <vector>

#include <wx/gdicmn.h>

#include "draw/RealRect.h"

// Polygon of real-valued device points, kept by the recorded polygon shapes
// for their bounds and their inside test. The list is open unless Close made
// its last point a copy of its first.
class wxRealPolygon
{
public:
    void AddPoint(const wxRealPoint& p) { m_points.push_back(p); }
    // Appends a copy of the first point unless there are fewer than two
    // points or the polygon is closed already.
    void Close();
    // More than two points and the last one equal to the first.
    bool IsClosed() const;

    // Least x and y and the extents over all points; all 0 for fewer than two points.
    RealRect GetBoundingBox() const;
    // Even-odd rule over the ring of the first n - 1 points (the list is taken
    // as closed, so an open list loses its last edge); false for fewer than two
    // points. The point is nudged by -1e-10 in x and y first, so that a point
    // on an edge of an axis-parallel rectangle is inside on the right and
    // bottom edges and outside on the left and top ones.
    bool Contains(const wxRealPoint& p) const;

    void Translate(double dx, double dy);

    int GetCount() const { return static_cast<int>(m_points.size()); }
    const wxRealPoint& operator[](int i) const { return m_points[static_cast<size_t>(i)]; }

private:
    std::vector<wxRealPoint> m_points;
};
