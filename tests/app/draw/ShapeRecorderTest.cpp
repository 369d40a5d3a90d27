/*
 * Checks how a ShapeRecorder files shapes under integer targets and answers queries about them.
 * Start opens a recording on one target, SetTarget moves on to another and Stop closes it; bounds,
 * hit tests and target lists are then read from the stored sets. Shapes are added straight to the
 * recorder, so no window or drawing context is needed.
 */
#include "draw/ShapeRecorder.h"

#include <gtest/gtest.h>

namespace {
const wxRect kEverywhere(-1000, -1000, 5000, 5000);
}

TEST(ShapeRecorder, IdleRecorderKeepsNothing)
{
    ShapeRecorder recorder;
    // No Start came before, so the shape is dropped and even a query over kEverywhere finds
    // nothing.
    recorder.AddSolidRect(wxRect(0, 0, 5, 5));
    EXPECT_EQ(recorder.GetBounds(), wxRect(0, 0, 0, 0));
    EXPECT_TRUE(recorder.GetTargetIds().empty());
    EXPECT_FALSE(recorder.Intersects(kEverywhere));
}

TEST(ShapeRecorder, ReturningToATargetContinuesItsShapes)
{
    ShapeRecorder recorder;
    recorder.Start(1);
    recorder.AddSolidRect(wxRect(0, 0, 5, 5));
    recorder.SetTarget(2);
    recorder.AddSolidRect(wxRect(100, 100, 5, 5));
    recorder.SetTarget(1);
    // Target 1 gets its stored set back as the current one, so the next shape joins the first.
    ASSERT_EQ(recorder.GetCurrentSet().GetCount(), 1u);
    recorder.AddSolidRect(wxRect(20, 0, 5, 5));
    recorder.Stop();

    // Columns 0 to 4 and 20 to 24 together span 25 pixels.
    EXPECT_EQ(recorder.GetBounds(1), wxRect(0, 0, 25, 5));
    EXPECT_EQ(recorder.GetBounds(2), wxRect(100, 100, 5, 5));
    EXPECT_EQ(recorder.GetBounds(), wxRect(0, 0, 105, 105));
    EXPECT_EQ(recorder.GetTargetIdsHit(wxRect(101, 101, 1, 1)), std::set<int>({2}));
    EXPECT_TRUE(recorder.Intersects(wxRect(21, 1, 1, 1), 1));
    EXPECT_FALSE(recorder.Intersects(wxRect(21, 1, 1, 1), 2));
    // Target 7 was never recorded; the answer is a plain false.
    EXPECT_FALSE(recorder.Intersects(wxRect(21, 1, 1, 1), 7));
}

TEST(ShapeRecorder, EmptyTargetsAreListedOnlyWhenLeftBySetTarget)
{
    ShapeRecorder recorder;
    recorder.Start(1);
    recorder.SetTarget(2); // leaves an empty set under 1
    recorder.SetTarget(3);
    recorder.AddSegment(0, 0, 10, 0, 1);
    recorder.SetTarget(4);
    recorder.Stop(); // 4 is empty: not stored
    EXPECT_EQ(recorder.GetTargetIds(), std::set<int>({1, 2, 3}));
    EXPECT_FALSE(recorder.Intersects(kEverywhere, 1));
    EXPECT_EQ(recorder.GetBounds(1), wxRect(0, 0, 0, 0));

    // A new recording discards the old one.
    recorder.Start(9);
    recorder.Stop();
    EXPECT_TRUE(recorder.GetTargetIds().empty());
}

TEST(ShapeRecorder, OutlineQueryLeavesInteriorsOutExceptForAnyTarget)
{
    ShapeRecorder recorder;
    recorder.Start(5);
    recorder.AddSolidCircle(50, 50, 20, 1);
    recorder.Stop();
    // The box lies at the centre of a circle of radius 20, far from the outline, so only a test
    // that counts interiors can hit it.
    const wxRect inside(49, 49, 2, 2);
    EXPECT_TRUE(recorder.Intersects(inside, 5));
    EXPECT_FALSE(recorder.IntersectsOutline(inside, 5));
    EXPECT_TRUE(recorder.IntersectsOutline(inside, -1));
}

TEST(ShapeRecorder, CollapseToBoundsMakesThePartPickAsOneBox)
{
    ShapeRecorder recorder;
    recorder.Start(0);
    recorder.AddSegment(0, 0, 10, 0, 0);
    recorder.AddSegment(0, 10, 10, 10, 0);
    recorder.CollapseToBounds();
    recorder.Stop();
    // The lines run at y = 0 and y = 10, so (5, 5) is hit only because one box has replaced them.
    EXPECT_TRUE(recorder.Intersects(wxRect(5, 5, 1, 1), 0)); // between the two lines
    EXPECT_EQ(recorder.GetBounds(0), wxRect(0, 0, 11, 11));
}

TEST(ShapeRecorder, CopiesShareShapesAndTranslateMovesEveryTarget)
{
    ShapeRecorder recorder;
    recorder.Start(0);
    recorder.AddSolidRect(wxRect(0, 0, 5, 5));
    recorder.SetTarget(1);
    recorder.AddSegment(0, 20, 10, 20, 0);
    recorder.Stop();
    ShapeRecorder copy = recorder;
    copy.Translate(100, 0);
    EXPECT_EQ(copy.GetBounds(0), wxRect(100, 0, 5, 5));
    // The segment from x = 0 to 10 now covers 100 to 110 at y = 20.
    EXPECT_TRUE(copy.Intersects(wxRect(105, 20, 1, 1), 1));
    EXPECT_EQ(copy.GetTargetIds(), recorder.GetTargetIds());
}
