/*
 * Checks that plot and table boxes pass document changes on to their data, and that what they draw
 * follows. Each test fills a data object with the variable t and some named results, wraps it in a
 * box, then updates, renames or removes results and reads the effect back through the data, the
 * curve layers or the grid. Drawing goes into a bitmap in memory, where pixels, curve pieces or
 * the sizes used during rendering are examined.
 */
#include <map>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "expr/core/SymScalar.h"

namespace {

vnResult Named(const std::wstring& name, const SymExpression& value)
{
    vnResult result(value, kResultComplete);
    result.name = SCName(name);
    return result;
}

// The document's variable t; results use its very node.
const SymScalar& T()
{
    // Static, so each call returns the same node and the curves depend on the very variable that
    // Variable() hands to the data.
    static const SymScalar t(L"t", SCReal(0));
    return t;
}

vnVariable Variable()
{
    return vnVariable(SCName(L"t"), T(), false);
}

} // namespace

TEST(PlotBoxes, ForwardResultsAndTellWhenNoExpressionIsLeft)
{
    auto data = std::make_shared<vnPlotData>();
    data->SetVariable(Variable());
    // Results keep the order in which they are added: f has index 0 and g index 1 in the checks
    // below.
    data->AddResult(Named(L"f", T()));
    data->AddResult(Named(L"g", SymScalar(2)));
    vnPlotBox box(RealRect(0, 0, 100, 50), data, 200, 100);
    EXPECT_EQ(box.GetDisplayKind(), 30);
    EXPECT_EQ(box.GetCategory(), 99);
    EXPECT_EQ(box.GetPlotData(), data);
    EXPECT_TRUE(box.UsesVariables({L"s", L"t"}));
    EXPECT_FALSE(box.UsesVariables({L"s"}));

    // The result is matched by name, so only the value at index 1 is replaced.
    box.UpdateResult(Named(L"g", SymScalar(3)));
    EXPECT_EQ(data->GetResultValue(1).GetExpression(0).GetText(15), L"3");
    box.RenameResult(L"g", L"h");
    EXPECT_EQ(data->GetResultName(1), L"h");
    EXPECT_FALSE(box.RemoveInvalidExpressions());

    // A result that no longer holds a scalar is removed; then none is left.
    box.RemoveExpression(data->GetResult(0));
    EXPECT_EQ(data->GetResultCount(), 1);
    box.UpdateResult(Named(L"h", SymExpression()));
    // The return value tells that no expression is left: it was false above while f and h still
    // held scalars, and is true now that the last one goes.
    EXPECT_TRUE(box.RemoveInvalidExpressions());
    EXPECT_EQ(data->GetResultCount(), 0);
}

TEST(PlotBoxes, DrawsItsCurvesIntoTheArea)
{
    auto data = std::make_shared<vnPlotData>();
    data->SetVariable(Variable());
    data->AddResult(Named(L"f", T()));
    // The view covers 10 by 10 units on 100 by 100 pixels, so one unit takes 10 pixels and the
    // point t = 5, y = 5 falls on pixel (50, 50).
    data->SetViewRect(0, 0, 10, 10, 100, 100);
    vnPlotBox box(RealRect(0, 0, 100, 100), data, 100, 100);
    wxBitmap bitmap(100, 100);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    box.DrawPlot(dc, wxRect(0, 0, 100, 100), true);
    // The bitmap has to be released from the device context before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    // The diagonal y = t crosses the middle of the area.
    int marked = 0;
    // Five neighbouring pixels are tried, from 48 to 52, so that rounding by a pixel or two does
    // not matter. A pixel counts as drawn when its red or green differs from the white background.
    for (int d = -2; d <= 2; ++d)
        marked += image.GetRed(50 + d, 50) != 255 || image.GetGreen(50 + d, 50) != 255;
    EXPECT_GT(marked, 0);
}

TEST(TableBoxes, DrawnAtScaleTwoDoubleTheirSizesAndRestoreThem)
{
    auto data = std::make_shared<vnTableData>();
    data->SetVariable(Variable());
    data->rowCount = 3;
    // With three rows ending at t = 2, the last row, index 2, shows f = 2 × 2 = 4 in column 1.
    data->end = 2;
    data->AddResult(Named(L"f", T() * SymScalar(2)));
    data->SetColumnWidth(1, 60);
    vnTableBox box(RealRect(0, 0, 100, 50), data);
    EXPECT_EQ(box.GetDisplayKind(), 31);
    EXPECT_EQ(box.GetTableData(), data);
    vnTable& grid = *box.GetTable();
    ASSERT_EQ(grid.GetNumberRows(), 3);
    EXPECT_EQ(grid.GetCellValue(2, 1), "4");

    // A snapshot of all the sizes that scaling touches, taken before, during and after drawing so
    // that the three can be compared.
    struct Sizes
    {
        int cellFont, labelFont, columnLabel, rowLabel;
        std::map<int, int> widths, heights;
    };
    auto sizesOf = [](const vnTable& g) {
        Sizes s{g.GetDefaultCellFont().GetPointSize(),
                g.GetLabelFont().GetPointSize(),
                g.GetColLabelSize(),
                g.GetRowLabelSize(),
                {},
                {}};
        for (int c = 0; c < g.GetNumberCols(); ++c)
            s.widths[c] = g.GetColSize(c);
        for (int r = 0; r < g.GetNumberRows(); ++r)
            s.heights[r] = g.GetRowSize(r);
        return s;
    };
    const Sizes before = sizesOf(grid);
    // Starts at zero, so if the hook below never ran, the comparisons with the doubled font sizes
    // would fail.
    Sizes during{};
    // The doubled sizes have to be caught while the grid is rendering, because they are restored
    // by the time DrawTable returns.
    grid.onRender = [&](const vnTable& g) { during = sizesOf(g); };

    box.SetScale(2);
    wxBitmap bitmap(400, 300);
    wxMemoryDC dc(bitmap);
    // The last argument is the alpha for the grid's colours, 153 out of 255 or 60 percent.
    box.DrawTable(dc, wxPoint(0, 0), 153);
    EXPECT_EQ(during.cellFont, before.cellFont * 2);
    EXPECT_EQ(during.labelFont, before.labelFont * 2);
    EXPECT_EQ(during.columnLabel, before.columnLabel * 2);
    EXPECT_EQ(during.rowLabel, before.rowLabel * 2);
    for (const auto& [c, w] : before.widths)
        EXPECT_EQ(during.widths[c], w * 2) << c;
    for (const auto& [r, h] : before.heights)
        EXPECT_EQ(during.heights[r], h * 2) << r;

    const Sizes after = sizesOf(grid);
    EXPECT_EQ(after.cellFont, before.cellFont);
    EXPECT_EQ(after.labelFont, before.labelFont);
    EXPECT_EQ(after.columnLabel, before.columnLabel);
    EXPECT_EQ(after.rowLabel, before.rowLabel);
    EXPECT_EQ(after.widths, before.widths);
    EXPECT_EQ(after.heights, before.heights);
    // The colours keep the alpha until the next drawing.
    EXPECT_EQ(grid.GetGridLineColour().Alpha(), 153);
    EXPECT_EQ(grid.GetDefaultCellTextColour().Alpha(), 153);
    EXPECT_EQ(grid.GetLabelBackgroundColour().Alpha(), 153);
}

TEST(TableBoxes, ForwardResultsToTheirData)
{
    auto data = std::make_shared<vnTableData>();
    data->SetVariable(Variable());
    data->AddResult(Named(L"f", SymScalar(1)));
    // Two results may share a name. Updating and renaming then reach both of them, while
    // RemoveResult at the end takes out just one.
    data->AddResult(Named(L"f", SymScalar(1)));
    vnTableBox box(RealRect(0, 0, 10, 10), data);
    EXPECT_TRUE(box.UsesVariables({L"t"}));
    box.UpdateResult(Named(L"f", SymScalar(5)));
    EXPECT_EQ(data->GetResultValue(0).GetExpression(0).GetText(15), L"5");
    EXPECT_EQ(data->GetResultValue(1).GetExpression(0).GetText(15), L"5");
    box.RenameResult(L"f", L"g");
    EXPECT_TRUE(data->HasResult(L"g"));
    EXPECT_FALSE(data->HasResult(L"f"));
    // The value passed here is empty, so the entry is found by its name and not by its value.
    data->RemoveResult(Named(L"g", SymExpression()));
    EXPECT_EQ(data->GetResultCount(), 1);
}

TEST(PlotBoxes, EachCurveFollowsItsResultAndTheVariablesItUses)
{
    // The product a * t holds this very node, so setting its value later changes the expression of
    // f without a new result being added.
    SymScalar a(L"a", SCReal(1));
    auto data = std::make_shared<vnPlotData>();
    data->SetVariable(Variable());
    data->start = 0;
    data->end = 2;
    data->AddResult(Named(L"f", a * T()));
    data->AddResult(Named(L"g", SymScalar(1)));
    vnPlotBox box(RealRect(0, 0, 100, 100), data, 100, 100);
    // Held by reference, so the later checks see each change without fetching the layers again.
    // Layers follow the order of the results: f first, then g.
    const auto& layers = box.GetPlot()->GetLayers();
    ASSERT_EQ(layers.size(), 2u);
    // Over t from 0 to 2 with a = 1, the largest value of a * t is 1 × 2 = 2. Once a is 3 it
    // becomes 6.
    EXPECT_DOUBLE_EQ(layers[0].GetMaxY(), 2);

    // A new value of a reaches the curve that uses a, not the other.
    a.SetValue(SCReal(3));
    // Setting the value is not enough on its own: the box is told which variables changed, by
    // name, and recomputes the curves that use them.
    box.UpdateVariables({L"a"});
    EXPECT_DOUBLE_EQ(layers[0].GetMaxY(), 6);
    EXPECT_DOUBLE_EQ(layers[1].GetMaxY(), 1);

    box.UpdateResult(Named(L"g", SymScalar(5)));
    EXPECT_DOUBLE_EQ(layers[1].ValueAt(0), 5);
    EXPECT_DOUBLE_EQ(layers[0].ValueAt(1), 3);
    box.RenameResult(L"g", L"h");
    EXPECT_EQ(layers[1].GetName(), L"h");
    // Renaming a result that does not exist leaves the other names alone.
    box.RenameResult(L"nothing", L"k");
    EXPECT_EQ(layers[0].GetName(), L"f");
}

TEST(PlotBoxes, ACurveIsDrawnOnlyWhereItIsDefined)
{
    auto data = std::make_shared<vnPlotData>();
    data->SetVariable(Variable());
    // The square root of t over [-1, 1]: nothing left of the middle.
    data->AddResult(Named(L"f", Sqrt(T())));
    // Two units span 100 pixels, so t = 0 lies at x = 50 and t = 1 at x = 100.
    data->SetViewRect(-1, -1, 2, 2, 100, 100);
    vnPlotBox box(RealRect(0, 0, 100, 100), data, 100, 100);
    wxBitmap bitmap(100, 100);
    wxMemoryDC dc(bitmap);
    box.DrawPlot(dc, wxRect(0, 0, 100, 100), true);
    dc.SelectObject(wxNullBitmap);
    // Pieces are in pixels and are read after drawing. The undefined left half must give no piece
    // of its own and must not be joined to the curve as if it were zero.
    const auto& pieces = box.GetPlot()->GetLayers().front().GetPieces();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_GE(pieces[0].front().x, 50);
    EXPECT_EQ(pieces[0].back().x, 100);
}
