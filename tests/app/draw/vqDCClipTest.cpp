#include "draw/vqDC.h"

#include <vector>

#include <gtest/gtest.h>

#include "DrawTestCanvas.h"

namespace {

// A 200 x 200 canvas whose visible rectangle is its upper-left 100 x 100:
// the clip region then runs from -50 to 149 in x and y.
class ClippedDrawing : public ::testing::Test
{
protected:
    ClippedDrawing() : dc(&canvas.DC())
    {
        dc.SetVisibleRect(wxRect(0, 0, 100, 100));
        dc.SetPen(wxPen(*wxBLACK, 0)); // width 0: recorded bounds are the bare geometry
        dc.BeginRecording(0);
    }

    // Stops recording and returns the shapes recorded.
    const vqShapeSet& Shapes()
    {
        dc.EndRecording();
        return dc.GetRecorder().GetCurrentSet();
    }
    bool Hit(int x, int y) { return dc.GetRecorder().Intersects(wxRect(x, y, 1, 1), 0); }

    DrawTestCanvas canvas;
    vqDC dc;
};

s_point P(double x, double y)
{
    return s_point(x, y);
}

} // namespace

TEST_F(ClippedDrawing, ClipRegionOfAnUnsetVisibleRectIsHuge)
{
    vqDC unset(&canvas.DC());
    s_region region;
    ASSERT_TRUE(unset.GetClipRegion(region));
    EXPECT_EQ(region.minX.x, -150);
    EXPECT_EQ(region.minY.x, -150);
    EXPECT_EQ(region.maxX.x, 99949);
    EXPECT_EQ(region.maxY.x, 99949);
}

TEST_F(ClippedDrawing, LinesAreCutToTheClipRegionBeforeRounding)
{
    const struct
    {
        s_point a, b;
        int shapes;
        wxRect bounds;
    } cases[] = {
        {P(10, 10), P(20, 20), 1, wxRect(10, 10, 11, 11)},
        {P(-1000, 50), P(1000, 50), 1, wxRect(-50, 50, 200, 1)},
        {P(-1000, -1000), P(-900, -1000), 0, wxRect()},
        // Both ends inside the grown region: only rounded, halves away from zero.
        {P(10.5, 20), P(20, -0.5), 1, wxRect(wxPoint(11, -1), wxPoint(20, 20))},
    };
    dc.EndRecording();
    for (const auto& c : cases) {
        dc.BeginRecording(0);
        dc.DrawLine(c.a, c.b);
        dc.EndRecording();
        const vqShapeSet& shapes = dc.GetRecorder().GetCurrentSet();
        ASSERT_EQ(static_cast<int>(shapes.GetCount()), c.shapes) << c.a.x.x << "," << c.a.y.x;
        if (c.shapes) {
            EXPECT_EQ(shapes.GetBounds(), c.bounds) << c.a.x.x << "," << c.a.y.x;
        }
    }
}

TEST_F(ClippedDrawing, ClipSwitchOffPassesLinesAndCirclesUncut)
{
    dc.SetClipToVisible(false);
    dc.DrawLine(P(-1000, 50), P(1000, 50));
    dc.DrawCircle(P(5000, 5000), 10);
    const vqShapeSet& shapes = Shapes();
    ASSERT_EQ(shapes.GetCount(), 2u);
    EXPECT_EQ(shapes.GetShape(0).GetBounds(), wxRect(-1000, 50, 2001, 1));
}

TEST_F(ClippedDrawing, CircleOutsideTheRegionIsSkipped)
{
    dc.DrawCircle(P(5000, 5000), 10);
    dc.DrawCircle(P(50, 50), 20.7); // radius truncated
    const vqShapeSet& shapes = Shapes();
    ASSERT_EQ(shapes.GetCount(), 1u);
    EXPECT_EQ(shapes.GetBounds(), wxRect(30, 30, 40, 40));
}

TEST_F(ClippedDrawing, PolylineFallsApartIntoPiecesInsideTheRegion)
{
    dc.DrawClippedPolyline({P(0, 0), P(300, 0), P(300, 50), P(0, 50)});
    const vqShapeSet& shapes = Shapes();
    ASSERT_EQ(shapes.GetCount(), 2u);
    EXPECT_EQ(shapes.GetShape(0).GetBounds(), wxRect(0, 0, 150, 2));
    EXPECT_EQ(shapes.GetShape(1).GetBounds(), wxRect(0, 50, 150, 2));
    EXPECT_TRUE(Hit(100, 0));
    EXPECT_FALSE(Hit(200, 0));
    EXPECT_FALSE(Hit(149, 25)); // the vertical part at x = 300 is gone, no edge joins the pieces
}

TEST_F(ClippedDrawing, PolylineEnteringTheRegionStartsAtTheCrossing)
{
    dc.DrawClippedPolyline({P(-1000, 10), P(10, 10), P(10, 40)});
    dc.DrawClippedPolyline({P(-1000, 10), P(-1000, 500)}); // wholly outside: one empty piece
    const vqShapeSet& shapes = Shapes();
    ASSERT_EQ(shapes.GetCount(), 2u);
    EXPECT_EQ(shapes.GetShape(0).GetBounds().GetLeft(), -50);
    EXPECT_EQ(shapes.GetShape(1).GetBounds(), wxRect(0, 0, 0, 0));
    EXPECT_FALSE(DrawTestCanvas::AnyInk(canvas.Snapshot(), wxRect(0, 0, 5, 5)));
}

TEST_F(ClippedDrawing, FilledTriangleReachingFarOutIsCutAlongTheSide)
{
    dc.SetBrush(*wxBLACK_BRUSH);
    const s_point triangle[] = {P(10, 10), P(10, 90), P(1000, 50)};
    dc.DrawClippedCurve(3, triangle, 0, 0, true);
    const s_point outside[] = {P(-500, -500), P(-400, -500), P(-400, -400)};
    dc.DrawClippedCurve(3, outside, 0, 0, true);
    const vqShapeSet& shapes = Shapes();
    ASSERT_EQ(shapes.GetCount(), 1u);
    EXPECT_EQ(shapes.GetBounds().GetLeft(), 10);
    EXPECT_EQ(shapes.GetBounds().GetRight(), 149);
    EXPECT_TRUE(Hit(60, 50)); // inside the filled quadrilateral

    const wxImage image = canvas.Snapshot();
    EXPECT_TRUE(DrawTestCanvas::IsDark(image, 140, 50));
    EXPECT_TRUE(DrawTestCanvas::IsWhite(image, 160, 50));
}

TEST_F(ClippedDrawing, PolygonInsideIsDrawnWithItsOwnRoundedPoints)
{
    const s_point square[] = {P(10.4, 10.6), P(30, 10), P(30, 30), P(10, 30)};
    dc.DrawClippedCurve(4, square, 0, 0, false);
    const vqShapeSet& shapes = Shapes();
    ASSERT_EQ(shapes.GetCount(), 1u);
    EXPECT_EQ(shapes.GetBounds(), wxRect(10, 10, 21, 21));
}

TEST_F(ClippedDrawing, CircleNearTheWindowIsOneDeviceEllipse)
{
    dc.DrawConic(P(10, 10), s_vector(80, 80));
    const vqShapeSet& shapes = Shapes();
    ASSERT_EQ(shapes.GetCount(), 1u);
    // The toolkit's centre of the box (10, 10, 80, 80) is (49, 49).
    EXPECT_EQ(shapes.GetBounds(), wxRect(9, 9, 80, 80));
    EXPECT_TRUE(DrawTestCanvas::IsDark(canvas.Snapshot(), 10, 50));
}

// The arcs of circles that leave the region: where a person looks, the
// visible part of the outline is there and the part beyond the region is not.
TEST_F(ClippedDrawing, CircleLeavingTheRegionKeepsOnlyItsArcsInside)
{
    const struct
    {
        const char* name;
        s_point centre;
        double r;
        wxPoint drawn[2];
        wxPoint blank;
    } cases[] = {
        // Crosses only the bottom side y = 149.
        {"bottom only", P(50, 95), 60, {{50, 35}, {110, 95}}, {50, 155}},
        // Crosses the bottom and the right side near the corner.
        {"corner", P(140, 140), 30, {{119, 119}, {110, 140}}, {170, 140}},
    };
    for (const auto& c : cases) {
        DrawTestCanvas fresh;
        vqDC circleDC(&fresh.DC());
        circleDC.SetVisibleRect(wxRect(0, 0, 100, 100));
        const double r = c.r;
        circleDC.DrawConic(P(c.centre.x.x - r, c.centre.y.x - r), s_vector(2 * r, 2 * r));
        const wxImage image = fresh.Snapshot();
        for (const wxPoint& p : c.drawn)
            EXPECT_TRUE(DrawTestCanvas::AnyInk(image, wxRect(p.x - 1, p.y - 1, 3, 3)))
                << c.name << " " << p.x << "," << p.y;
        EXPECT_FALSE(DrawTestCanvas::AnyInk(image, wxRect(c.blank.x - 1, c.blank.y - 1, 3, 3))) << c.name;
    }
}

TEST_F(ClippedDrawing, CircleEnclosingTheRegionIsFilledButHasNoArc)
{
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawConic(P(50 - 1000, 50 - 1000), s_vector(2000, 2000));
    dc.DrawConic(P(5000, 5000), s_vector(20, 20)); // far outside, meets no side line
    const vqShapeSet& shapes = Shapes();
    ASSERT_EQ(shapes.GetCount(), 1u); // the interior only
    EXPECT_TRUE(Hit(60, 60));
    EXPECT_TRUE(DrawTestCanvas::IsDark(canvas.Snapshot(), 100, 100));
    EXPECT_TRUE(canvas.DC().GetBrush().IsTransparent()); // left selected by the clipped path
}

TEST_F(ClippedDrawing, ClipSwitchOffDrawsTheWholeEllipse)
{
    dc.SetClipToVisible(false);
    dc.DrawConic(P(50 - 1000, 50 - 1000), s_vector(2000, 2000));
    const vqShapeSet& shapes = Shapes();
    ASSERT_EQ(shapes.GetCount(), 1u);
    // Centre (49, 49) as the toolkit centres the box (-950, -950, 2000, 2000).
    EXPECT_EQ(shapes.GetBounds(), wxRect(-951, -951, 2000, 2000));
}

TEST_F(ClippedDrawing, NearlyCoincidentArcEndsGiveAChord)
{
    // About 0.03 degree apart, seen from the centre: a chord, recorded as a segment.
    dc.DrawEllipticArcBetween(wxPoint(0, 0), wxSize(200, 200), P(100, 0), P(99.95, 0.0000125), P(100, 100),
                              false);
    // A quarter: an arc, not recorded.
    dc.DrawEllipticArcBetween(wxPoint(0, 0), wxSize(200, 200), P(200, 100), P(100, 0), P(100, 100), false);
    const vqShapeSet& shapes = Shapes();
    ASSERT_EQ(shapes.GetCount(), 1u);
    EXPECT_EQ(shapes.GetBounds(), wxRect(100, 0, 1, 1));
    EXPECT_TRUE(
        DrawTestCanvas::AnyInk(canvas.Snapshot(), wxRect(168, 28, 5, 5))); // the quarter at 45 degrees
}

// Arcs of large circles are stroked only where they run inside the clip
// region: what shows is the same arc, and nothing is drawn past the region.
TEST_F(ClippedDrawing, LargeArcIsStrokedOnlyInsideTheRegion)
{
    const struct
    {
        const char* name;
        wxPoint start, end, centre;
        std::vector<wxPoint> drawn;
        std::vector<wxPoint> blank;
    } cases[] = {
        // From 70 to 110 degrees of a circle of radius 1000 whose top is
        // (50, 50); beyond x = 149 it leaves the region.
        {"top", {392, 110}, {-292, 110}, {50, 1050}, {{50, 50}, {10, 51}, {140, 54}}, {{175, 58}, {195, 61}}},
        // The same circle whole (equal ends).
        {"whole circle", {50, 50}, {50, 50}, {50, 1050}, {{50, 50}, {10, 51}, {140, 54}}, {{175, 58}}},
        // Through angle 0: from 350 to 10 degrees about a centre far left.
        {"through zero", {35, 224}, {35, -124}, {-950, 50}, {{50, 50}, {49, 10}, {45, 140}}, {{42, 175}}},
        // The lower side of the circle: its circle crosses the region, the
        // arc does not.
        {"far side", {-890, 1392}, {990, 1392}, {50, 1050}, {}, {{50, 50}, {10, 51}}},
    };
    for (const auto& c : cases) {
        DrawTestCanvas fresh;
        vqDC arcDC(&fresh.DC());
        arcDC.SetVisibleRect(wxRect(0, 0, 100, 100));
        arcDC.SetPen(wxPen(*wxBLACK, 1));
        arcDC.SetBrush(*wxTRANSPARENT_BRUSH);
        arcDC.BeginRecording(0);
        arcDC.DrawDeviceArc(c.start.x, c.start.y, c.end.x, c.end.y, c.centre.x, c.centre.y);
        arcDC.EndRecording();
        const wxImage image = fresh.Snapshot();
        for (const wxPoint& p : c.drawn)
            EXPECT_TRUE(DrawTestCanvas::AnyInk(image, wxRect(p.x - 1, p.y - 1, 3, 3)))
                << c.name << " " << p.x << "," << p.y;
        for (const wxPoint& p : c.blank)
            EXPECT_FALSE(DrawTestCanvas::AnyInk(image, wxRect(p.x - 1, p.y - 1, 3, 3)))
                << c.name << " " << p.x << "," << p.y;
        // The recorded shape is the whole arc, for picking.
        EXPECT_EQ(arcDC.GetRecorder().GetCurrentSet().GetCount(), 1u) << c.name;
    }
}
