/*
 * Checks the axis-aligned box: how it is built and grown, what it contains, and how it meets or
 * clips lines, segments and circles. Touching counts as meeting. Clipping reports through an
 * accepted flag, which has to be read before the returned segment is used. Comparisons against the
 * lower and upper bounds treat infinite and indeterminate values differently, which the last test
 * spells out.
 */
#include "geom/s_region.h"
#include "geom/s_circle.h"
#include "geom/s_line.h"

#include "geom/GeomTestSupport.h"

namespace {

const s_region kUnitBox(0, 0, 1, 1);

} // namespace

TEST(s_region, OnlyTheTwoPointConstructorOrdersItsBounds)
{
    const s_region spanned(s_point(3, 1), s_point(1, 4));
    EXPECT_EQ(spanned.GetMinCorner(), s_point(1, 1));
    EXPECT_EQ(spanned.GetMaxCorner(), s_point(3, 4));
    // Corner 1 is the upper left (minX, maxY) and corner 2 the lower right (maxX, minY).
    EXPECT_EQ(spanned.GetCorner1(), s_point(1, 4));
    EXPECT_EQ(spanned.GetCorner2(), s_point(3, 1));
    EXPECT_EQ(spanned.valid, 1);

    // Bounds given as numbers are stored as they are, and an inverted box contains nothing.
    const s_region inverted(5, 5, 1, 1);
    EXPECT_EQ(inverted.minX, SCReal(5));
    for (const s_point& p : {s_point(3, 3), s_point(5, 5), s_point(1, 1)})
        EXPECT_FALSE(inverted.Contains(p));

    const s_region ranges(SCRealRange(-1, 2), SCRealRange(3, 4));
    EXPECT_EQ(ranges.GetXRange().max, SCReal(2));
    EXPECT_EQ(ranges.GetYRange().min, SCReal(3));
    EXPECT_EQ(s_region().valid, 0);
}

TEST(s_region, ExtendStartsFromTheFirstPointOfAnEmptyBox)
{
    s_region box;
    // A default box is not valid yet, so the first point replaces both bounds; otherwise the
    // default bounds would be merged into the result.
    box.Extend(s_point(2, 3));
    EXPECT_EQ(box.GetMinCorner(), s_point(2, 3));
    EXPECT_EQ(box.GetMaxCorner(), s_point(2, 3));
    // A box without width or height gets 0.1 added to its upper bounds, and the lower ones stay.
    box.EnsureMinimumExtent();
    EXPECT_TRUE(NearPoint(box.GetMaxCorner(), 2.1, 3.1));

    box.Extend(s_point(-1, 5));
    box.Extend(s_point(0, 0));
    EXPECT_EQ(box.GetMinCorner(), s_point(-1, 0));
    // The widened 2.1 survives, since neither added point goes beyond it in x.
    EXPECT_TRUE(NearPoint(box.GetMaxCorner(), 2.1, 5));
}

TEST(s_region, ContainsHasNoToleranceButOutcodesDo)
{
    EXPECT_TRUE(kUnitBox.Contains(s_point(1, 1)));
    // 4e-15 is several steps of a double near 1, so the point really is outside, yet small enough
    // for the outcode to ignore.
    const s_point justOutside(1 + 1e-15 * 4, 1);
    EXPECT_FALSE(kUnitBox.Contains(justOutside));
    EXPECT_EQ(RegionOutcode(justOutside.x, justOutside.y, kUnitBox), 0);
    // The bits are 8 for left, 4 for right, 2 for below and 1 for above, and they add up at
    // corners.
    EXPECT_EQ(RegionOutcode(-1, 0.5, kUnitBox), 8);
    EXPECT_EQ(RegionOutcode(2, -1, kUnitBox), 4 + 2);
    EXPECT_EQ(RegionOutcode(0.5, 2, kUnitBox), 1);
    // Kind-aware below, stored double above: minus infinity is left of the box.
    EXPECT_EQ(RegionOutcode(SCReal(SCReal::kMinusInfinity), 0.5, kUnitBox), 8);
    EXPECT_EQ(SignWithTolerance(1e-13), 0);
    EXPECT_EQ(SignWithTolerance(-1e-11), -1);
}

TEST(s_region, IntersectionTests)
{
    EXPECT_TRUE(kUnitBox.Intersects(s_region(1, 0, 2, 1))); // touching
    EXPECT_FALSE(kUnitBox.Intersects(s_region(1.1, 0, 2, 1)));

    EXPECT_TRUE(kUnitBox.IntersectsSegment(s_point(0, 2), s_point(2, 0)));      // through the corner
    EXPECT_TRUE(kUnitBox.IntersectsSegment(s_point(-1, 0.5), s_point(2, 0.5))); // across
    EXPECT_TRUE(kUnitBox.IntersectsSegment(s_point(0.5, 0.5), s_point(9, 9)));  // from inside
    EXPECT_FALSE(kUnitBox.IntersectsSegment(s_point(0, 3), s_point(3, 0)));

    EXPECT_FALSE(kUnitBox.IntersectsLine(s_line(0, 1, -2)));  // y = 2
    EXPECT_TRUE(kUnitBox.IntersectsLine(s_line(0, 1, -1)));   // y = 1, on the first corner
    EXPECT_TRUE(kUnitBox.IntersectsLine(s_line(1, 1, -1)));   // diagonal
    EXPECT_TRUE(kUnitBox.IntersectsLine(s_line(0, -1, 0.5))); // unnormalised sign flip
}

TEST(s_region, IntersectsCircleTestsTheOutline)
{
    struct Case
    {
        s_circle circle;
        bool meets;
    };
    // Only the outline counts, so a disc that swallows the whole box does not meet it. In the last
    // row the two near corners are about 4.03 from the centre and the far ones about 5.02, so
    // radius 5 passes between them.
    const Case cases[] = {
        {{0.5, 0.5, 10}, false},                          // disc covers the box
        {{0.5, 0.5, 0.6}, true}, {{0.5, 0.5, 0.1}, true}, // centre inside, small circle
        {{0.5, 2, 0.5}, false},  {{0.5, 2, 1}, true},     // touches the top side
        {{3, 3, 1}, false},      {{1.5, 1.5, 1}, true},   // some corners inside, some out
        {{-4, 0.5, 5}, true},                             // centre outside, disc covers the near corners
    };
    for (const Case& c : cases)
        EXPECT_EQ(kUnitBox.IntersectsCircle(c.circle), c.meets)
            << c.circle.centre.x.x << "," << c.circle.centre.y.x << " r " << c.circle.radius.x;
}

TEST(s_region, ClipToRegionCutsSegmentsAtTheBox)
{
    struct Case
    {
        s_segment segment;
        bool accepted;
        double x0, y0, x1, y1;
    };
    // In the last row y = x + 1 meets the box only at (0, 1), which is accepted as a segment of
    // zero length.
    const Case cases[] = {
        {{-1, 0.5, 2, 0.5}, true, 0, 0.5, 1, 0.5},
        {{0.2, 0.3, 0.4, 0.5}, true, 0.2, 0.3, 0.4, 0.5}, // inside
        {{-1, -1, 2, 2}, true, 0, 0, 1, 1},               // diagonal through corners
        {{0.5, -1, 0.5, 3}, true, 0.5, 0, 0.5, 1},
        {{-1, 0, 1, 2}, true, 0, 1, 0, 1}, // touches at a corner only
    };
    for (const Case& c : cases) {
        bool accepted = false;
        const s_segment clipped = c.segment.ClipToRegion(kUnitBox, accepted);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_TRUE(NearPoint(clipped.GetPoint1(), c.x0, c.y0));
        EXPECT_TRUE(NearPoint(clipped.GetPoint2(), c.x1, c.y1));
    }

    bool accepted = true;
    // The end points have outcodes 9 and 5, which share the bit for above, so no cutting is
    // needed.
    s_segment(-1, 2, 2, 2).ClipToRegion(kUnitBox, accepted); // both above: rejected at once
    EXPECT_FALSE(accepted);
    // Set to true again, so that a false left from the previous call cannot pass this check.
    accepted = true;
    // The outcodes 8 and 1 share no bit, so the segment has to be cut first: at x = 0 it is
    // already at y = 2.17, above the box.
    s_segment(-1, 0.5, 0.5, 3).ClipToRegion(kUnitBox, accepted); // misses the corner region
    EXPECT_FALSE(accepted);

    const s_segment infinite(s_point(PlusInfinity(), 0), s_point(0.5, 0.5));
    accepted = true;
    // An infinite end point cannot be cut by interpolation, so the segment is refused and returned
    // as it was.
    const s_segment unchanged = infinite.ClipToRegion(kUnitBox, accepted);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(unchanged.GetPoint1(), infinite.GetPoint1());
    EXPECT_EQ(unchanged.GetPoint2(), infinite.GetPoint2());
}

TEST(s_region, ClipLineReturnsTheChordInsideTheBox)
{
    bool accepted = false;
    s_segment chord = kUnitBox.ClipLine(s_line(1, 0, -0.5), accepted); // x = 0.5
    EXPECT_TRUE(accepted);
    // The chord runs with the line's normal on its left: a normal of (1, 0) gives a chord going
    // down, and (0, 1) below gives one going right.
    EXPECT_TRUE(NearPoint(chord.p1, 0.5, 1));
    EXPECT_TRUE(NearPoint(chord.p2, 0.5, 0));

    chord = kUnitBox.ClipLine(s_line(0, 1, -0.25), accepted); // y = 0.25
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(NearPoint(chord.p1, 0, 0.25));
    EXPECT_TRUE(NearPoint(chord.p2, 1, 0.25));

    chord = kUnitBox.ClipLine(s_line(1, 1, -1.5), accepted); // cuts off the top right corner
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(NearPoint(chord.p1, 0.5, 1));
    EXPECT_TRUE(NearPoint(chord.p2, 1, 0.5));

    kUnitBox.ClipLine(s_line(0, 1, -2), accepted);
    EXPECT_FALSE(accepted);
    // No normal: the reciprocal of 0 makes the chord infinite.
    kUnitBox.ClipLine(s_line(0, 0, 1), accepted);
    EXPECT_FALSE(accepted);
}

TEST(s_region, UpperBoundsUseStoredDoublesLowerBoundsUseKinds)
{
    // > compares stored doubles (plus infinity stores 1); < respects kinds.
    const s_region box(0, 0, 3, 3);
    const SCReal minusInfinity(SCReal::kMinusInfinity);
    // The result depends on the bound being at least 1: plus infinity is compared as its stored 1.
    EXPECT_TRUE(box.Contains(s_point(PlusInfinity(), 1)));  // 1 > 3 is false
    EXPECT_FALSE(box.Contains(s_point(minusInfinity, 1)));  // below every finite value
    EXPECT_TRUE(box.Contains(s_point(Indeterminate(), 1))); // neither test holds

    s_region grown = box;
    // Growing follows the same comparisons: the stored 1 does not exceed 3, so maxX stays, while
    // minus infinity is below 0 and replaces minY.
    grown.Extend(s_point(PlusInfinity(), minusInfinity));
    EXPECT_EQ(grown.maxX, SCReal(3));
    EXPECT_EQ(grown.minY.kind, SCReal::kMinusInfinity);
}
