#include <algorithm>
#include <cmath>

#include "view/ViewTestFixture.h"

namespace {

class DrawViewGridTest : public ViewTestFixture
{
protected:
    static bool Inked(const wxImage& image, int x, int y)
    {
        return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() &&
               (image.GetRed(x, y) < 200 || image.GetGreen(x, y) < 200 || image.GetBlue(x, y) < 200);
    }
    // How many pixels of the column (or row) are not near white.
    static int InkedInColumn(const wxImage& image, int x)
    {
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            count += Inked(image, x, y);
        return count;
    }
    // Draws only the ticks of the axes the orientation names on white.
    wxImage PaintTicks(int orientation)
    {
        wxBitmap bitmap(kWidth, kHeight, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            FixedMetricsDC surface(&dc);
            view->DrawAxisTicks(surface, vnDisplayProperties(), false, orientation);
        }
        return bitmap.ConvertToImage();
    }
    double MajorStep(bool decimal)
    {
        const wxRect visible = view->GetVisibleRect(false);
        return Zoom().AxisTickSpacing(visible.width, visible.height, decimal ? 1 : 0).x;
    }

    // The major tick step in pixels for the visible rectangle.
    double StepPixels(bool decimal)
    {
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
    ASSERT_GE(decimalStep, 20);
    ASSERT_GE(piStep, 20);
    // Just narrow enough for n intervals, or just too narrow for them.
    const auto fitting = [](double step, int n) { return static_cast<int>(std::floor(step / n)) - 1; };
    const auto failing = [](double step, int n) { return static_cast<int>(std::ceil(step / n)) + 1; };
    const struct
    {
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
    int units = -1, subdivisions = -1;
    bool decimal = true;
    EXPECT_TRUE(vnDrawView::GetAxisGridParameters(axis, units, subdivisions, decimal));
    EXPECT_EQ(units, 2);
    EXPECT_EQ(subdivisions, 4);
    EXPECT_FALSE(decimal);

    for (const vnItemRef& other : {vnItemRef(Point(1, 1)), vnItemRef()}) {
        EXPECT_FALSE(vnDrawView::GetAxisGridParameters(other, units, subdivisions, decimal));
        EXPECT_EQ(units, 0);
        EXPECT_EQ(subdivisions, 0);
        EXPECT_TRUE(decimal);
    }
}

TEST_F(DrawViewGridTest, GridStyleChangeIsReportedOnce)
{
    view->GridStyleChanged();
    EXPECT_FALSE(view->GridStyleChanged());
    view->GetGridProperties().SetLineColour(*wxRED);
    EXPECT_TRUE(view->GridStyleChanged());
    EXPECT_FALSE(view->GridStyleChanged());
}

TEST_F(DrawViewGridTest, GridLinesFallOnEveryMajorStepAndStayAcrossRepaints)
{
    Paint(); // sets up the zoom as a first paint does
    EXPECT_EQ(InkedInColumn(Paint(), kWidth / 2), 0) << "the grid is off by default";

    view->GetGridProperties().SetVisible(true);
    const double step = MajorStep(true);
    for (int pass = 0; pass < 2; ++pass) { // the second paint copies the kept cell
        const wxImage image = Paint();
        int lines = 0;
        for (int k = -100; k <= 100; ++k) {
            const int x = Zoom().ToPixel(s_point(SCReal(k * step), SCReal(0))).x;
            if (x < 1 || x >= kWidth - 1)
                continue;
            ++lines;
            EXPECT_GT(InkedInColumn(image, x), kHeight * 9 / 10) << "pass " << pass << " line " << k;
        }
        EXPECT_GE(lines, 2);
        // Halfway between two major lines only minor lines or nothing: most of
        // the column is white.
        const int between = Zoom().ToPixel(s_point(SCReal(step * 0.55), SCReal(0))).x;
        EXPECT_LT(InkedInColumn(image, between), kHeight / 2);
    }
}

TEST_F(DrawViewGridTest, TicksSkipTheOriginAndNumberTheMajorSteps)
{
    Paint();
    EXPECT_EQ(InkedInColumn(PaintTicks(3), kWidth / 2), 0) << "no ticks while the axes are off";

    view->GetAxesProperties().SetVisible(true);
    view->GetAxesProperties().SetAxisSubdivisions(2);
    const wxImage image = PaintTicks(1);
    const wxPoint origin = Zoom().ToPixel(s_point(0, 0));
    const double step = MajorStep(true);
    const int major = 2 * std::max(view->GetAxesProperties().GetPen(11).GetWidth(), 1);
    // Nothing at the origin, ticks across the axis at the first major step on
    // both sides, minor ticks halfway including next to the origin.
    EXPECT_FALSE(Inked(image, origin.x, origin.y - major));
    for (double at : {step, -step, step / 2, -step / 2}) {
        const wxPoint p = Zoom().ToPixel(s_point(SCReal(at), SCReal(0)));
        if (p.x < 0 || p.x >= kWidth)
            continue;
        EXPECT_TRUE(Inked(image, p.x, origin.y)) << at;
    }
    const wxPoint first = Zoom().ToPixel(s_point(SCReal(step), SCReal(0)));
    EXPECT_TRUE(Inked(image, first.x, origin.y - major + 1));
    EXPECT_FALSE(Inked(image, Zoom().ToPixel(s_point(SCReal(step / 2), SCReal(0))).x, origin.y - major))
        << "minor ticks are shorter";
    // The number below the tick.
    int numberInk = 0;
    for (int y = origin.y + major + 1; y < origin.y + major + 30; ++y)
        for (int x = first.x - 15; x <= first.x + 15; ++x)
            numberInk += Inked(image, x, y);
    EXPECT_GT(numberInk, 0);
    // Only the horizontal axis was asked for: nothing on the vertical one.
    const wxPoint up = Zoom().ToPixel(s_point(SCReal(0), SCReal(MajorStep(true))));
    EXPECT_FALSE(Inked(image, origin.x, up.y));
}

} // namespace
