/*
 * Checks the arrows, arrow heads, arcs and placed texts of vqDC by the shapes they record and, in
 * places, by the pixels they leave. The fixture starts a recording before each test body; Shapes
 * ends it and hands back what was recorded. Expected boxes count both end pixels.
 */
#include "draw/vqDC.h"

#include <gtest/gtest.h>

#include "DrawTestCanvas.h"

namespace {

class ArrowDrawing : public ::testing::Test
{
protected:
    ArrowDrawing() : dc(&canvas.DC())
    {
        // This is smaller than the clip region, which reaches on to x = 149; the clipped shaft
        // below ends there.
        dc.SetVisibleRect(wxRect(0, 0, 100, 100));
        // With width 0 the recorded bounds are the bare geometry, with nothing added for the pen.
        dc.SetPen(wxPen(*wxBLACK, 0));
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.BeginRecording(0);
    }
    // Ends the recording, so a test that wants to record more afterwards has to call
    // BeginRecording again.
    const vqShapeSet& Shapes()
    {
        dc.EndRecording();
        return dc.GetRecorder().GetCurrentSet();
    }

    DrawTestCanvas canvas;
    vqDC dc;
};

s_point P(double x, double y)
{
    return s_point(x, y);
}

} // namespace

TEST_F(ArrowDrawing, ArrowShorterThanItsHeadShowsNothing)
{
    // The shaft is 5 long and the head 10, so nothing is drawn; a length of exactly 10 is enough.
    EXPECT_FALSE(dc.DrawArrow(P(0, 0), P(5, 0), vqDC::kArrowFilled, 4, 10));
    EXPECT_EQ(Shapes().GetCount(), 0u);
    dc.BeginRecording(0);
    EXPECT_TRUE(dc.DrawArrow(P(0, 0), P(10, 0), vqDC::kArrowFilled, 4, 10));
    EXPECT_EQ(Shapes().GetCount(), 2u); // shaft and head
}

TEST_F(ArrowDrawing, FilledHeadIsTheTriangleBehindTheTip)
{
    EXPECT_TRUE(dc.DrawArrow(P(0, 50), P(50, 50), vqDC::kArrowFilled, 4, 10));
    const vqShapeSet& shapes = Shapes();
    ASSERT_EQ(shapes.GetCount(), 2u);
    // Corners (50, 50), (40, 46) and (40, 54).
    EXPECT_EQ(shapes.GetShape(1).GetBounds(), wxRect(40, 46, 11, 9));
    // At x = 44 the triangle reaches from about 47.6 to 52.4, so this pixel is interior and not
    // edge.
    EXPECT_TRUE(shapes.GetShape(1).Intersects(wxRect(44, 50, 1, 1), false));
    EXPECT_TRUE(DrawTestCanvas::IsDark(canvas.Snapshot(), 44, 50));
}

TEST_F(ArrowDrawing, HeadOutsideTheRegionIsLeftOffTheClippedShaft)
{
    EXPECT_FALSE(dc.DrawArrow(P(50, 50), P(5000, 50), vqDC::kArrowOpen, 4, 10));
    const vqShapeSet& shapes = Shapes();
    ASSERT_EQ(shapes.GetCount(), 1u);
    // The shaft keeps x = 50 to 149, which is 100 pixels.
    EXPECT_EQ(shapes.GetBounds(), wxRect(50, 50, 100, 1));
}

TEST_F(ArrowDrawing, HeadWingsTurnByTheHalfAngle)
{
    // Real tip: wings at (100 - 8.66, 100 -+ 5), rounded.
    dc.DrawArrowHead(P(100, 100), s_vector(1, 0), 30, 10, vqDC::kArrowOpen);
    // Integer tip: wing offsets truncated to (-8, -+5).
    dc.DrawDeviceArrowHead(wxPoint(50, 50), s_vector(1, 0), 30, 10, vqDC::kArrowFilled);
    const vqShapeSet& shapes = Shapes();
    // The open head records one segment for each wing, the filled head a single polygon.
    ASSERT_EQ(shapes.GetCount(), 3u);
    EXPECT_EQ(shapes.GetShape(0).GetBounds(), wxRect(91, 95, 10, 6));
    EXPECT_EQ(shapes.GetShape(1).GetBounds(), wxRect(91, 100, 10, 6));
    // Corners (42, 45), (42, 55) and (50, 50) give 9 by 11 pixels.
    EXPECT_EQ(shapes.GetShape(2).GetBounds(), wxRect(42, 45, 9, 11));
}

TEST_F(ArrowDrawing, ArcAndPlacedText)
{
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawArc(P(60.4, 50), P(50, 39.6), P(50, 50));
    dc.DrawTextAt("far", P(5000, 5000));
    dc.DrawTextAt("Ab", P(20.6, 70.2));
    const vqShapeSet& shapes = Shapes();
    ASSERT_EQ(shapes.GetCount(), 2u);
    // The ends round to (60, 50) and (50, 40), a quarter circle of radius 10. The text far outside
    // recorded nothing, hence two shapes.
    EXPECT_EQ(shapes.GetShape(0).GetBounds(), wxRect(50, 40, 11, 11));
    wxCoord w = 0, h = 0;
    canvas.DC().GetTextExtent("Ab", &w, &h);
    EXPECT_EQ(shapes.GetShape(1).GetBounds(), wxRect(21, 70, w, h));
    EXPECT_TRUE(DrawTestCanvas::AnyInk(canvas.Snapshot(), wxRect(21, 70, w, h)));
}
