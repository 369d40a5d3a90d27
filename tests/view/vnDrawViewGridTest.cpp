/*
 * Checks the geometry and settings behind the grid: the visible rectangle, the number of
 * subdivisions per tick step, the parameters read from an axis item, and the detection of style
 * changes. The subdivision cases are computed from the tick step measured on the painted view, so
 * they follow the canvas size instead of assuming one.
 */
#include <cmath>

#include "view/ViewTestFixture.h"

namespace {

class DrawViewGridTest : public ViewTestFixture
{
protected:
    // The major tick step in pixels for the visible rectangle.
    double StepPixels(bool decimal)
    {
        // The tick spacing is in drawing units; dividing it by the width of one pixel in those
        // units gives pixels.
        const wxRect visible = view->GetVisibleRect(false);
        return Zoom().AxisTickSpacing(visible.width, visible.height, decimal ? 1 : 0).x /
               Zoom().GetPixelSize().x.x;
    }
};

TEST_F(DrawViewGridTest, VisibleRectIsTheWindowOrThePrintableArea)
{
    Paint();
    EXPECT_EQ(view->GetVisibleRect(false), wxRect(0, 0, kWidth, kHeight));
    wxRect paper, printable;
    ASSERT_TRUE(view->GetPageRects(paper, printable));
    EXPECT_EQ(view->GetVisibleRect(true), printable);

    vnDrawView bare;
    EXPECT_EQ(bare.GetVisibleRect(false), wxRect(0, 0, 0, 0));
    EXPECT_EQ(bare.ChooseSubdivisions(999, 10, true, false), 999); // no zoom: the setting itself
}

TEST_F(DrawViewGridTest, SubdivisionsAreTheFinestWhoseIntervalIsWideEnough)
{
    Paint();
    const double decimalStep = StepPixels(true);
    const double piStep = StepPixels(false);
    // Keeps the limits below usable: a step of 20 pixels still gives fitting(20, 10) = 1, a
    // minimum of at least one pixel.
    ASSERT_GE(decimalStep, 20);
    ASSERT_GE(piStep, 20);
    // Just narrow enough for n intervals, or just too narrow for them.
    const auto fitting = [](double step, int n) { return static_cast<int>(std::floor(step / n)) - 1; };
    // For a step of 100 pixels and n = 10 the intervals are 10 wide: a minimum of 9 fits and 11
    // fails, while 5 intervals of 20 still fit.
    const auto failing = [](double step, int n) { return static_cast<int>(std::ceil(step / n)) + 1; };
    const struct
    {
        // 999 lets the view choose, trying 10, 5, 2 for decimal steps and 8, 4, 2 otherwise.
        // Another count is used as it stands or, if its intervals are too narrow, gives 0.
        int setting;
        bool decimal;
        int minPixels;
        int expected;
    } cases[] = {
        {999, true, fitting(decimalStep, 10), 10},
        {999, true, failing(decimalStep, 10), 5},
        {999, true, failing(decimalStep, 5), 2},
        {999, true, failing(decimalStep, 2), 0},
        {999, false, fitting(piStep, 8), 8},
        {999, false, failing(piStep, 8), 4},
        {999, false, failing(piStep, 4), 2},
        {999, false, failing(piStep, 2), 0},
        {3, true, fitting(decimalStep, 3), 3},
        {3, true, failing(decimalStep, 3), 0},
        {0, true, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(view->ChooseSubdivisions(c.setting, c.minPixels, c.decimal, false), c.expected)
            << c.setting << " " << c.decimal << " " << c.minPixels;
}

TEST_F(DrawViewGridTest, AxisParametersComeFromTheAxisItemOnly)
{
    auto axis = std::make_shared<vnLineAxis>(
        Engine().AddLine(SymScalar(SCReal(0)), SymScalar(SCReal(1)), SymScalar(SCReal(0)), false), 0);
    Items().Add(axis);
    axis->GetDisplayProperties()->SetAxisUnits(2);
    axis->GetDisplayProperties()->SetAxisSubdivisions(4);
    // These start values differ from the expected ones, so the checks prove that the call wrote
    // all three.
    int units = -1, subdivisions = -1;
    bool decimal = true;
    EXPECT_TRUE(vnDrawView::GetAxisGridParameters(axis, units, subdivisions, decimal));
    EXPECT_EQ(units, 2);
    EXPECT_EQ(subdivisions, 4);
    EXPECT_FALSE(decimal);

    // A point and a null reference both have to reset the outputs, not leave the axis values of 2,
    // 4 and false in them.
    for (const vnItemRef& other : {vnItemRef(Point(1, 1)), vnItemRef()}) {
        EXPECT_FALSE(vnDrawView::GetAxisGridParameters(other, units, subdivisions, decimal));
        EXPECT_EQ(units, 0);
        EXPECT_EQ(subdivisions, 0);
        EXPECT_TRUE(decimal);
    }
}

TEST_F(DrawViewGridTest, GridStyleChangeIsReportedOnce)
{
    // The result is ignored: this call only takes note of the current style, so that the next has
    // nothing to report.
    view->GridStyleChanged();
    EXPECT_FALSE(view->GridStyleChanged());
    view->GetGridProperties().SetLineColour(*wxRED);
    EXPECT_TRUE(view->GridStyleChanged());
    EXPECT_FALSE(view->GridStyleChanged());
}

} // namespace
