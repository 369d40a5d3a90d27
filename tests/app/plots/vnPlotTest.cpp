#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "geom/SymVector.h"
#include "plots/PlotFixture.h"
#include "plots/mpScale.h"

using plottest::DarkNear;
using plottest::IsDark;
using plottest::Named;
using plottest::Screenshot;
using plottest::Settle;
using plottest::VariableX;
using plottest::X;

namespace {

std::shared_ptr<vnPlotData> DataOver(std::initializer_list<vnResult> results, double start = 0,
                                     double end = 1)
{
    auto data = std::make_shared<vnPlotData>();
    data->SetVariable(VariableX());
    data->start = start;
    data->end = end;
    for (const vnResult& r : results)
        data->AddResult(r);
    return data;
}

vnVariablePlot* CurveAt(vnPlot& plot, int index)
{
    return dynamic_cast<vnVariablePlot*>(plot.GetLayer(index));
}

class Plots : public plottest::PlotFixture
{
};

} // namespace

TEST_F(Plots, ShowsAxesAndTheCurveWhereTheMappingPutsItAndPansWithTheDrag)
{
    auto shown = DataOver({Named(L"f", SymScalar(2) * X() - SymScalar(1))});
    shown->SetViewRect(-0.25, -1.5, 1.5, 3, 400, 300);
    vnPlot& p = Open(shown, 400, 300);
    p.Refresh();
    Settle();
    wxImage image = Screenshot(&p);
    if (const char* path = std::getenv("CORVANE_PLOT_SHOT"))
        image.SaveFile(path, wxBITMAP_TYPE_PNG);

    const wxPoint low = p.ModelToPixel(0, -1);
    const wxPoint high = p.ModelToPixel(1, 1);
    EXPECT_EQ(low, wxPoint(67, 250));
    EXPECT_EQ(high, wxPoint(333, 50));
    EXPECT_TRUE(DarkNear(image, low.x, low.y, 1));
    EXPECT_TRUE(DarkNear(image, high.x, high.y, 1));
    // The axes: y = 0 along row 150, x = 0 down column 67, with tick labels.
    int axisRow = 0, axisColumn = 0, labels = 0;
    for (int x = 0; x < 400; ++x)
        axisRow += IsDark(image, x, 150);
    for (int y = 0; y < 300; ++y)
        axisColumn += IsDark(image, 67, y) || IsDark(image, 66, y);
    for (int y = 155; y < 170; ++y)
        for (int x = 120; x < 400; ++x)
            labels += IsDark(image, x, y);
    EXPECT_GT(axisRow, 350);
    EXPECT_GT(axisColumn, 250);
    EXPECT_GT(labels, 10);

    // A left drag of 40 pixels in pan mode moves the curve 40 pixels.
    p.SetPanMode();
    wxUIActionSimulator sim;
    sim.MouseMove(p.ClientToScreen(wxPoint(200, 100)));
    Settle(3);
    sim.MouseDown();
    Settle(3);
    sim.MouseMove(p.ClientToScreen(wxPoint(220, 100)));
    Settle(3);
    sim.MouseMove(p.ClientToScreen(wxPoint(240, 100)));
    Settle(3);
    sim.MouseUp();
    Settle();
    EXPECT_EQ(p.ModelToPixel(0, -1), low + wxPoint(40, 0));
    image = Screenshot(&p);
    EXPECT_TRUE(DarkNear(image, low.x + 40, low.y, 1));
    EXPECT_TRUE(DarkNear(image, high.x + 40, high.y, 1));
}

TEST_F(Plots, TwoResultsGiveFourLayersScalesFirstAndCurveStylesInOrder)
{
    vnPlot& p = Open(DataOver({Named(L"f", X()), Named(L"g", X() * X())}), 300, 200);
    ASSERT_EQ(p.GetLayerCount(), 4);
    EXPECT_NE(dynamic_cast<mpScaleX*>(p.GetLayer(0)), nullptr);
    EXPECT_EQ(p.GetLayer(0)->GetName(), "x");
    EXPECT_NE(dynamic_cast<mpScaleY*>(p.GetLayer(1)), nullptr);
    for (int i = 0; i < 2; ++i) {
        const vnVariablePlot* curve = CurveAt(p, 2 + i);
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->GetPen().GetColour(), data->plotStyle.GetCurveColour(i));
        EXPECT_EQ(curve->GetPen().GetWidth(), data->plotStyle.GetCurveWidth(i));
    }
    EXPECT_EQ(CurveAt(p, 2)->GetName(), "f");
    EXPECT_EQ(CurveAt(p, 3)->GetName(), "g");
}

TEST_F(Plots, WithoutResultsBothAxesShowAndTheViewStaysEmpty)
{
    auto empty = DataOver({});
    vnPlot& p = Open(empty, 300, 200);
    EXPECT_EQ(p.GetLayerCount(), 2);
    double x, y, w, h;
    empty->GetBoundary(x, y, w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    p.Refresh();
    Settle();
    const wxImage image = Screenshot(&p);
    // Centre (0, 0) at scale 1: both axes through the middle.
    int row = 0, column = 0;
    for (int i = 0; i < 300; ++i)
        row += IsDark(image, i, 100);
    for (int i = 0; i < 200; ++i)
        column += IsDark(image, 150, i);
    EXPECT_GT(row, 250);
    EXPECT_GT(column, 170);
}

TEST_F(Plots, RebuildWidensAFlatUnionOfCurves)
{
    struct Case
    {
        SymScalar value;
        double start, end;
        double x, y, w, h;
    } const cases[] = {
        // A constant: one unit above and below.
        {SymScalar(3), 0, 10, 0, 2, 10, 2},
        // A wide range: 1 % of the width when that is more.
        {SymScalar(3), 0, 400, 0, -1, 400, 8},
        // No range at all: both sides.
        {X(), 4, 4, 3, -1, 2, 2},
    };
    for (const Case& c : cases) {
        auto flat = DataOver({Named(L"f", c.value)}, c.start, c.end);
        wxFrame* host = new wxFrame(nullptr, wxID_ANY, "flat");
        new vnPlot(host, flat);
        host->Destroy();
        double x, y, w, h;
        flat->GetBoundary(x, y, w, h);
        EXPECT_DOUBLE_EQ(x, c.x) << c.end;
        EXPECT_DOUBLE_EQ(y, c.y) << c.end;
        EXPECT_DOUBLE_EQ(w, c.w) << c.end;
        EXPECT_DOUBLE_EQ(h, c.h) << c.end;
    }
}

TEST_F(Plots, ResultNotificationsChangeTheDataAndTheirCurves)
{
    vnPlot& p = Open(DataOver({Named(L"a", X()), Named(L"b", SymScalar(2)), Named(L"a", X() * SymScalar(3))}),
                     300, 200);
    ASSERT_EQ(p.GetLayerCount(), 5);
    vnVariablePlot* first = CurveAt(p, 2);

    // A changed result rebinds its curves without a rebuild.
    p.OnResultChanged(Named(L"a", X() * SymScalar(5)));
    EXPECT_EQ(CurveAt(p, 2), first);
    EXPECT_DOUBLE_EQ(first->ValueAt(1), 5);
    EXPECT_DOUBLE_EQ(CurveAt(p, 4)->ValueAt(1), 5);
    EXPECT_DOUBLE_EQ(CurveAt(p, 3)->ValueAt(1), 2);

    p.OnResultRenamed(L"b", L"c");
    EXPECT_EQ(CurveAt(p, 3)->GetName(), "c");
    EXPECT_EQ(CurveAt(p, 2)->GetName(), "a");
    EXPECT_EQ(data->GetResultName(1), L"c");
    p.OnResultRenamed(L"nothing", L"d");
    EXPECT_EQ(data->GetResultName(0), L"a");

    // Removal takes the first of the name and rebuilds.
    p.OnResultRemoved(Named(L"a", SymExpression()));
    ASSERT_EQ(p.GetLayerCount(), 4);
    EXPECT_EQ(CurveAt(p, 2)->GetName(), "c");
    EXPECT_EQ(CurveAt(p, 3)->GetName(), "a");
}

TEST_F(Plots, DropsExactlyTheCurvesThatLostTheVariable)
{
    auto three = DataOver(
        {Named(L"f", SymScalar(1)), Named(L"v", SymExpression(SymVector(X(), X()))), Named(L"h", X() * X())});
    vnPlot& p = Open(three, 300, 200);
    EXPECT_FALSE(p.DropCurvesWithoutVariable());
    ASSERT_EQ(three->GetResultCount(), 1);
    EXPECT_EQ(three->GetResultName(0), L"h");
    // The layers stay until the next rebuild.
    EXPECT_EQ(p.GetLayerCount(), 5);

    p.OnResultChanged(Named(L"h", SymScalar(4)));
    EXPECT_TRUE(p.DropCurvesWithoutVariable());
    EXPECT_EQ(three->GetResultCount(), 0);
}

TEST_F(Plots, EveryMouseEventReachesTheParentWithAndWithoutAMode)
{
    vnPlot& p = Open(DataOver({Named(L"f", X())}), 300, 200);
    int seen = 0;
    frame->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) { ++seen; });
    frame->Bind(wxEVT_MOTION, [&](wxMouseEvent&) { ++seen; });
    frame->Bind(wxEVT_RIGHT_UP, [&](wxMouseEvent&) { ++seen; });
    wxUIActionSimulator sim;
    sim.MouseMove(p.ClientToScreen(wxPoint(100, 100)));
    Settle(3);
    sim.MouseClick();
    Settle(3);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    Settle();
    EXPECT_GE(seen, 3);

    p.SetZoomBoxMode();
    seen = 0;
    Mouse(wxEVT_LEFT_DOWN, wxPoint(50, 50), true);
    Mouse(wxEVT_MOTION, wxPoint(60, 60), true);
    EXPECT_EQ(seen, 2);
}
