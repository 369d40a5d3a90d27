#include <gtest/gtest.h>

#include "doc/output/PlotStyle.h"

TEST(PlotStyle, FreshStyleHasTheDefaultCurvesAndNoTitleColour)
{
    const PlotStyle style;
    EXPECT_EQ(style.GetCurveColour(8), wxColour(204, 50, 50));
    EXPECT_EQ(style.GetCurveColour(6), wxColour(173, 234, 234));
    EXPECT_EQ(style.GetCurveWidth(0), 2);
    EXPECT_EQ(style.axesWidth, 1);
    EXPECT_FALSE(style.GetTitleColour().IsOk());
}

TEST(PlotStyle, ACopyDoesNotFollowItsSource)
{
    const PlotStyle source;
    PlotStyle copy = source;
    copy.SetCurveStyle(3, wxColour(1, 2, 3), 5, 101);
    EXPECT_EQ(source.GetCurveColour(3), wxColour(255, 0, 0));
    EXPECT_EQ(source.GetCurveWidth(3), 2);
    EXPECT_EQ(copy.GetCurveColour(3), wxColour(1, 2, 3));
    EXPECT_EQ(copy.GetCurvePenStyle(3), 101);
}

TEST(PlotStyle, CurvesBeyondTheTenthHaveFixedAnswersAndCannotBeSet)
{
    PlotStyle style;
    const PlotStyle before = style;
    style.SetCurveStyle(10, *wxBLUE, 7, 102);
    EXPECT_TRUE(style == before);
    EXPECT_FALSE(style.GetCurveColour(10).IsOk());
    EXPECT_EQ(style.GetCurvePenStyle(10), 100);
    EXPECT_EQ(style.GetCurveWidth(10), 2);
}
