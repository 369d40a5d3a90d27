/*
 * Checks which shapes of a vqShapeSet a query rectangle hits, and what bounds the set reports.
 * Both the hit table and the bounds table store a small function that fills an empty set, so a row
 * describes its shape and the expected answer in one place. The hit rows run as a parameterised
 * test, one set per row. The remaining tests cover the empty set, moving a set and replaying it
 * without a drawing context.
 */
#include "draw/vqShapeSet.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Builder = std::function<void(vqShapeSet&)>;

// Takes the adding method as a member pointer, so that the same three points can be stored as a
// polygon, a solid polygon or an open polyline and differences in the answer come from the kind of
// shape.
void Triangle(vqShapeSet& s, void (vqShapeSet::*add)(int, const wxPoint[], int, int, int))
{
    // Right triangle with legs on the axes through (0, 0), (40, 0), (0, 40).
    const wxPoint points[] = {{0, 0}, {40, 0}, {0, 40}};
    (s.*add)(3, points, 0, 0, 1);
}

// One row of the hit table: build fills an empty set, query and outlineOnly are passed to
// Intersects, and hit is the answer expected. With outlineOnly a solid shape counts by its edge,
// so a query wholly inside it misses.
struct HitCase
{
    const char* name;
    Builder build;
    wxRect query;
    bool outlineOnly;
    bool hit;
};

// Many rows come in pairs that differ in one thing, which shows where a rule turns. A pen of 3
// reaches a segment starting at x = 3 from the query at the origin, but not one starting at 4. The
// arc rows have radius 10 round (50, 50): 45 degrees lies near (57, 43), on the sweep, and the
// opposite point near (43, 57) is off it. The triangle's closing edge runs from (0, 40) to (0, 0),
// so a query around (0, 20) hits the polygon and misses the polyline.
const HitCase kHitCases[] = {
    {"solid rect overlapped", [](vqShapeSet& s) { s.AddSolidRect(wxRect(10, 10, 5, 5)); },
     wxRect(14, 14, 3, 3), false, true},
    {"solid rect by a zero-width query", [](vqShapeSet& s) { s.AddSolidRect(wxRect(10, 10, 5, 5)); },
     wxRect(12, 12, 0, 3), false, false},
    {"segment start within the pen width", [](vqShapeSet& s) { s.AddSegment(3, 0, 20, 0, 3); },
     wxRect(0, 0, 1, 1), false, true},
    {"segment start beyond the pen width", [](vqShapeSet& s) { s.AddSegment(4, 0, 20, 0, 3); },
     wxRect(0, 0, 1, 1), false, false},
    {"segment crossing the query", [](vqShapeSet& s) { s.AddSegment(0, 0, 20, 20, 0); }, wxRect(8, 8, 4, 4),
     false, true},
    {"segment by a zero-width query grown by its pen", [](vqShapeSet& s) { s.AddSegment(0, 5, 20, 5, 1); },
     wxRect(10, 5, 0, 0), false, true},
    {"circle from a query inside it", [](vqShapeSet& s) { s.AddCircle(50, 50, 20, 1); }, wxRect(48, 48, 4, 4),
     false, false},
    {"circle on its line", [](vqShapeSet& s) { s.AddCircle(50, 50, 20, 1); }, wxRect(69, 49, 2, 2), false,
     true},
    {"solid circle from a query inside it", [](vqShapeSet& s) { s.AddSolidCircle(50, 50, 20, 1); },
     wxRect(48, 48, 4, 4), false, true},
    {"solid circle inside, outline only", [](vqShapeSet& s) { s.AddSolidCircle(50, 50, 20, 1); },
     wxRect(48, 48, 4, 4), true, false},
    {"solid circle in its square's corner", [](vqShapeSet& s) { s.AddSolidCircle(50, 50, 20, 0); },
     wxRect(31, 31, 2, 2), false, false},
    {"arc on its sweep", [](vqShapeSet& s) { s.AddArc(60, 50, 50, 40, 50, 50, 0); }, wxRect(56, 42, 3, 3),
     false, true},
    {"arc's circle off its sweep", [](vqShapeSet& s) { s.AddArc(60, 50, 50, 40, 50, 50, 0); },
     wxRect(42, 56, 3, 3), false, false},
    {"elliptical arc on its curve",
     [](vqShapeSet& s) { s.AddEllipticalArc(0, 0, 40, 40, 40, 20, 20, 0, 0, 90, 1); }, wxRect(33, 5, 3, 3),
     false, true},
    {"elliptical arc by a zero-width query",
     [](vqShapeSet& s) { s.AddEllipticalArc(0, 0, 40, 40, 40, 20, 20, 0, 0, 90, 1); }, wxRect(40, 20, 0, 5),
     false, false},
    {"solid polygon from a query inside", [](vqShapeSet& s) { Triangle(s, &vqShapeSet::AddSolidPolygon); },
     wxRect(5, 5, 3, 3), false, true},
    {"solid polygon from a query enclosing it",
     [](vqShapeSet& s) { Triangle(s, &vqShapeSet::AddSolidPolygon); }, wxRect(-5, -5, 60, 60), false, true},
    {"solid polygon inside, outline only", [](vqShapeSet& s) { Triangle(s, &vqShapeSet::AddSolidPolygon); },
     wxRect(5, 5, 3, 3), true, false},
    {"polygon from a query inside", [](vqShapeSet& s) { Triangle(s, &vqShapeSet::AddPolygon); },
     wxRect(5, 5, 3, 3), false, false},
    // Only its edges count: enclosing them hits, being enclosed by them does not.
    {"polygon from a query enclosing it", [](vqShapeSet& s) { Triangle(s, &vqShapeSet::AddPolygon); },
     wxRect(-5, -5, 60, 60), false, true},
    {"polygon on its closing edge", [](vqShapeSet& s) { Triangle(s, &vqShapeSet::AddPolygon); },
     wxRect(-1, 19, 3, 3), false, true},
    {"polyline on the missing closing edge", [](vqShapeSet& s) { Triangle(s, &vqShapeSet::AddPolyLine); },
     wxRect(-1, 19, 3, 3), false, false},
    {"polyline on its first edge", [](vqShapeSet& s) { Triangle(s, &vqShapeSet::AddPolyLine); },
     wxRect(19, -1, 3, 3), false, true},
    {"polygon of one point",
     [](vqShapeSet& s) {
         // One point has neither edge nor area, so even a query that covers it misses.
         const wxPoint p[] = {{5, 5}};
         s.AddSolidPolygon(1, p, 0, 0, 1);
     },
     wxRect(0, 0, 20, 20), false, false},
};

// Holds no state of its own: it just carries the row, and the test body makes its own set.
class ShapeHit : public ::testing::TestWithParam<HitCase>
{
};

} // namespace

TEST_P(ShapeHit, FollowsItsShapesRule)
{
    const HitCase& c = GetParam();
    vqShapeSet set;
    c.build(set);
    EXPECT_EQ(set.Intersects(c.query, c.outlineOnly), c.hit) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeHit, ::testing::ValuesIn(kHitCases));

TEST(vqShapeSet, EmptySetHasEmptyBoundsAndIsNeverHit)
{
    vqShapeSet set;
    EXPECT_EQ(set.GetBounds(), wxRect(0, 0, 0, 0));
    // The query covers the origin, so the empty bounds at (0, 0) must not be taken for something
    // to hit.
    EXPECT_FALSE(set.Intersects(wxRect(-1000, -1000, 5000, 5000), false));
}

TEST(vqShapeSet, BoundsOfEachShapeAndTheirUnion)
{
    // The expected sizes count both end pixels for segments, arcs and polygons. The segment with a
    // pen of 2 spans x from 4 - 2 = 2 to 10 + 2 = 12, which is 11 wide, and y from 18 to 24, which
    // is 7 high. The circle is 2 * (10 + 2) = 24 wide. The half arc with a pen of 1 spans x from
    // 39 to 61 and y from 39 to 51, so it is 23 by 13.
    const struct
    {
        const char* name;
        Builder build;
        wxRect bounds;
    } cases[] = {
        {"segment grown by its pen", [](vqShapeSet& s) { s.AddSegment(10, 20, 4, 22, 2); },
         wxRect(2, 18, 11, 7)},
        {"circle with its pen", [](vqShapeSet& s) { s.AddCircle(50, 50, 10, 2); }, wxRect(38, 38, 24, 24)},
        // A quarter from three o'clock to twelve passes no further axis point.
        {"quarter arc", [](vqShapeSet& s) { s.AddArc(60, 50, 50, 40, 50, 50, 0); }, wxRect(50, 40, 11, 11)},
        // Half a turn from three o'clock to nine passes twelve o'clock.
        {"half arc", [](vqShapeSet& s) { s.AddArc(60, 50, 40, 50, 50, 50, 1); }, wxRect(39, 39, 23, 13)},
        {"polygon", [](vqShapeSet& s) { Triangle(s, &vqShapeSet::AddPolygon); }, wxRect(0, 0, 41, 41)},
        // Clipping can leave pieces of no points or one point: they must not
        // stretch the bounds to the origin.
        {"empty and one-point pieces beside a segment",
         [](vqShapeSet& s) {
             const wxPoint p[] = {{60, 70}};
             s.AddPolyLine(0, p, 0, 0, 1);
             s.AddPolyLine(1, p, 0, 0, 1);
             s.AddSegment(60, 70, 62, 70, 0);
         },
         wxRect(60, 70, 3, 2)},
        {"union",
         [](vqShapeSet& s) {
             // The union runs from the first rectangle's corner to the far corner of the second:
             // 10 + 5 = 15 and 20 + 5 = 25.
             s.AddSolidRect(wxRect(0, 0, 2, 2));
             s.AddSolidRect(wxRect(10, 20, 5, 5));
         },
         wxRect(0, 0, 15, 25)},
    };
    for (const auto& c : cases) {
        vqShapeSet set;
        c.build(set);
        EXPECT_EQ(set.GetBounds(), c.bounds) << c.name;
    }
}

TEST(vqShapeSet, TranslateMovesPolygonPointsAndBoundsTogether)
{
    vqShapeSet set;
    Triangle(set, &vqShapeSet::AddPolygon);
    // Bounds and points have to move together. If the bounds moved alone, the check of the bounds
    // would pass but the query at the new corner would find no edge.
    set.Translate(5, 0);
    EXPECT_EQ(set.GetBounds(), wxRect(5, 0, 41, 41));
    EXPECT_TRUE(set.Intersects(wxRect(44, -1, 3, 3), false));  // the moved corner (45, 0)
    EXPECT_FALSE(set.Intersects(wxRect(-1, 39, 3, 3), false)); // the old corner (0, 40)
}

TEST(vqShapeSet, HighlightWithoutDrawingContextDoesNothing)
{
    vqShapeSet set;
    set.AddSolidRect(wxRect(0, 0, 4, 4));
    set.AddSolidCircle(10, 10, 3, 1);
    Triangle(set, &vqShapeSet::AddSolidPolygon);
    set.DrawHighlighted(nullptr, *wxRED, 2);
    // Highlighting reads the set and does not use it up, so the three shapes are still there
    // afterwards.
    EXPECT_EQ(set.GetCount(), 3u);
}
