#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "doc/output/vnVisualOutputData.h"
#include "geom/SymVector.h"
#include "plots/PlotTestSupport.h"
#include "plots/mpWindow.h"

using plottest::Named;
using plottest::VariableX;
using plottest::X;

TEST(VisualOutputData, UpdateReplacesEveryEntryOfTheNameRemoveOnlyTheFirst)
{
    vnPlotData data;
    data.AddResult(Named(L"f", SymScalar(1)));
    data.AddResult(Named(L"g", SymScalar(2)));
    data.AddResult(Named(L"f", SymScalar(3)));

    data.UpdateResult(Named(L"f", SymScalar(7)));
    ASSERT_EQ(data.GetResultCount(), 3);
    EXPECT_EQ(data.GetResultScalar(0).GetText(15), L"7");
    EXPECT_EQ(data.GetResultScalar(1).GetText(15), L"2");
    EXPECT_EQ(data.GetResultScalar(2).GetText(15), L"7");

    data.RemoveResult(Named(L"f", SymExpression()));
    ASSERT_EQ(data.GetResultCount(), 2);
    EXPECT_EQ(data.GetResultName(0), L"g");
    EXPECT_EQ(data.GetResultName(1), L"f");

    // Out of range: empty answers, and nothing removed.
    EXPECT_EQ(data.GetResultName(5), L"");
    EXPECT_TRUE(data.GetResultScalar(-1).IsZero());
    data.RemoveResultAt(2);
    EXPECT_EQ(data.GetResultCount(), 2);
}

TEST(VisualOutputData, TitlesComeFromTheStyleOrTheResultsOrTheVariable)
{
    vnPlotData plot;
    vnTableData table;
    plot.SetVariable(vnVariable(SCName(L"t"), SymScalar(L"t", SCReal(0)), false));
    table.SetVariable(plot.GetVariable());
    EXPECT_EQ(plot.GetTitle(), "t");
    EXPECT_EQ(table.GetTitle(), "t");

    for (vnVisualOutputData* data :
         {static_cast<vnVisualOutputData*>(&plot), static_cast<vnVisualOutputData*>(&table)}) {
        data->AddResult(Named(L"f", SymScalar(1)));
        data->AddResult(Named(L"g", SymScalar(2)));
    }
    EXPECT_EQ(plot.GetTitle(), wxString::FromUTF8("f, g vs t"));
    EXPECT_EQ(table.GetTitle(), wxString::FromUTF8("f, g vs t"));

    plot.plotStyle.title = "Heights";
    table.textStyle.title = "Widths";
    EXPECT_EQ(plot.GetTitle(), "Heights");
    EXPECT_EQ(table.GetTitle(), "Widths");
    EXPECT_EQ(table.GetStyleTitle(), "Widths");
}

TEST(VisualOutputData, ScalarOfAVectorResultIsEmpty)
{
    vnPlotData data;
    data.AddResult(Named(L"v", SymExpression(SymVector(SymScalar(1), SymScalar(2)))));
    data.AddResult(Named(L"s", X() * SymScalar(2)));
    // The empty scalar is the integer 0.
    EXPECT_TRUE(data.GetResultScalar(0).IsZero());
    bool isScalar = true;
    data.GetResultScalar(0, isScalar);
    EXPECT_FALSE(isScalar);
    EXPECT_DOUBLE_EQ(data.GetResultScalar(1).ValueAt(X(), SCReal(3)).x, 6);
}

TEST(VisualOutputData, TableResetsKeepWhatEachIsMeantToKeep)
{
    vnTableData table;
    table.SetVariable(VariableX());
    table.AddResult(Named(L"f", SymScalar(1)));
    table.rowCount = 12;
    table.start = 1;
    table.end = 5;
    table.SetColumnWidth(1, 120);
    table.textStyle.title = "kept";

    // The base reset empties only the results.
    table.vnVisualOutputData::Reset();
    EXPECT_EQ(table.GetResultCount(), 0);
    EXPECT_EQ(table.rowCount, 12);
    EXPECT_EQ(table.end, 5);
    EXPECT_EQ(table.GetColumnWidth(1), 120);
    EXPECT_EQ(table.textStyle.title, "kept");

    table.Reset();
    EXPECT_EQ(table.rowCount, 0);
    EXPECT_EQ(table.start, 0);
    EXPECT_EQ(table.end, 0);
    EXPECT_EQ(table.GetColumnWidth(1), 80);
    EXPECT_EQ(table.GetRowHeight(3), 25);
    EXPECT_EQ(table.textStyle.title, "kept");
    EXPECT_EQ(table.GetVariableName(), L"x");
}

TEST(VisualOutputData, ViewValuesAreRefusedOrClampedIntoTheUsableRange)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    vnPlotData data;
    data.SetViewRect(0, 0, 4, 2, 400, 100);
    double sx = 0, sy = 0, cx = 0, cy = 0;
    data.GetScale(sx, sy);
    data.GetPan(cx, cy);
    EXPECT_DOUBLE_EQ(sx, 100);
    EXPECT_DOUBLE_EQ(sy, 50);
    EXPECT_DOUBLE_EQ(cx, 2);
    EXPECT_DOUBLE_EQ(cy, 1);
    double x, y, w, h;
    data.GetViewRect(200, 100, x, y, w, h);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(w, 2);

    // Rectangles without area or with a side that is no number change nothing.
    for (const double side : {0.0, inf, nan}) {
        data.SetViewRect(0, 0, side, 1, 400, 100);
        data.SetViewRect(0, 0, 1, side, 400, 100);
    }
    data.GetScale(sx, sy);
    EXPECT_DOUBLE_EQ(sx, 100);
    EXPECT_DOUBLE_EQ(sy, 50);

    // Scales stay within their limits, from any setter.
    data.SetScale(1e300, 1e-300);
    data.GetScale(sx, sy);
    EXPECT_EQ(sx, kPlotMaxScale);
    EXPECT_EQ(sy, kPlotMinScale);
    data.SetViewRect(0, 0, 1e-20, 1e20, 400, 100);
    data.GetScale(sx, sy);
    EXPECT_EQ(sx, kPlotMaxScale);
    EXPECT_EQ(sy, kPlotMinScale);
    data.SetScale(inf, nan);
    data.GetScale(sx, sy);
    EXPECT_EQ(sx, kPlotMaxScale);

    data.SetPan(1e300, -inf);
    data.GetPan(cx, cy);
    EXPECT_EQ(cx, vnPlotData::kMaxViewCoordinate);
    // The centre of the huge rectangle above was clamped; -inf leaves it.
    EXPECT_EQ(cy, vnPlotData::kMaxViewCoordinate);
}
