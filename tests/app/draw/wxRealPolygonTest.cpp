/*
 * Checks closing, bounding box and point containment of wxRealPolygon, including how containment
 * depends on whether Close was called first.
 */
#include "draw/wxRealPolygon.h"

#include <initializer_list>

#include <gtest/gtest.h>

namespace {

// Leaves the list open as given; tests that need a ring call Close themselves.
wxRealPolygon Polygon(std::initializer_list<wxRealPoint> points)
{
    wxRealPolygon polygon;
    for (const wxRealPoint& p : points)
        polygon.AddPoint(p);
    return polygon;
}

} // namespace

TEST(wxRealPolygon, CloseRepeatsTheFirstPointOnceFromTwoPointsOn)
{
    const struct
    {
        const char* name;
        wxRealPolygon polygon;
        int count;
        bool closed;
    } cases[] = {
        {"one point", Polygon({{1, 1}}), 1, false},
        {"two equal points", Polygon({{1, 1}, {1, 1}}), 3, true},
        {"a triangle", Polygon({{0, 0}, {4, 0}, {0, 4}}), 4, true},
        {"already closed", Polygon({{0, 0}, {4, 0}, {0, 4}, {0, 0}}), 4, true},
    };
    // Rows are copied, because Close changes the polygon and the table is const.
    for (auto c : cases) {
        c.polygon.Close();
        EXPECT_EQ(c.polygon.GetCount(), c.count) << c.name;
        EXPECT_EQ(c.polygon.IsClosed(), c.closed) << c.name;
    }
}

TEST(wxRealPolygon, BoundingBoxNeedsTwoPoints)
{
    const RealRect box = Polygon({{3, -1}, {-2, 5}, {0, 0}}).GetBoundingBox();
    EXPECT_EQ(box.x, -2);
    EXPECT_EQ(box.y, -1);
    EXPECT_EQ(box.width, 5);
    EXPECT_EQ(box.height, 6);
    // One point gives a box of zeros, not one placed at (3, 4).
    const RealRect single = Polygon({{3, 4}}).GetBoundingBox();
    EXPECT_EQ(single.x, 0);
    EXPECT_EQ(single.width, 0);
}

TEST(wxRealPolygon, PointsOnTheEdgesOfASquare)
{
    wxRealPolygon square = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    square.Close();
    // Right and bottom edges belong to the square, left and top ones do not, so a point on an edge
    // shared by two neighbouring squares is not claimed twice.
    const struct
    {
        wxRealPoint p;
        bool inside;
    } cases[] = {
        {{5, 5}, true},   {{10, 5}, true}, // right edge
        {{5, 10}, true},                   // bottom edge
        {{0, 5}, false},  {{5, 0}, false}, // left and top edges
        {{11, 5}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(square.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(Polygon({{5, 5}}).Contains(wxRealPoint(5, 5)));
}

TEST(wxRealPolygon, AnOpenListLosesItsLastEdge)
{
    // Without Close the ring is the first three points: (0,0), (10,0), (10,10).
    const wxRealPolygon open = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // The remaining triangle holds points with x greater than y, so (8, 2) is inside and (2, 8) is
    // lost with the fourth corner.
    EXPECT_TRUE(open.Contains(wxRealPoint(8, 2)));
    EXPECT_FALSE(open.Contains(wxRealPoint(2, 8)));
}
