/*
 * Checks the boxes that show a plot or a table. Changes to results go in through the box, and the
 * tests read them back from the shared data and from the box's own plot or grid. Update and rename
 * find results by name, so the name given to Named decides what is touched. The drawing tests
 * render into memory bitmaps and look at pixels for the plot and at the grid's sizes for the
 * table.
 */
#include <map>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "expr/core/SymScalar.h"
#include "plots/vnPlot.h"
#include "plots/vnTable.h"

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
    data->AddResult(Named(L"f", T()));
    data->AddResult(Named(L"g", T() * SymScalar(2)));
    vnPlotBox box(RealRect(0, 0, 100, 50), data, 200, 100);
    EXPECT_EQ(box.GetDisplayKind(), 30);
    EXPECT_EQ(box.GetCategory(), 99);
    EXPECT_EQ(box.GetPlotData(), data);
    EXPECT_TRUE(box.UsesVariables({L"s", L"t"}));
    EXPECT_FALSE(box.UsesVariables({L"s"}));

    box.UpdateResult(Named(L"g", T() * SymScalar(3)));
    // The second result is now 3t, so t = 2 gives 6; the old 2t would have given 4.
    EXPECT_DOUBLE_EQ(data->GetResultScalar(1).ValueAt(T(), SCReal(2)).x, 6);
    box.RenameResult(L"g", L"h");
    EXPECT_EQ(data->GetResultName(1), L"h");
    // False means that results are left: f and h both still contain t.
    EXPECT_FALSE(box.RemoveInvalidExpressions());

    box.RemoveExpression(data->GetResult(0));
    EXPECT_EQ(data->GetResultCount(), 1);
    // Two layers come before the curves, and one curve is left, hence 3.
    EXPECT_EQ(box.GetPlot()->GetLayerCount(), 3);
    // A result that no longer holds the plotted variable goes; then none is left.
    box.UpdateResult(Named(L"h", SymScalar(4)));
    EXPECT_TRUE(box.RemoveInvalidExpressions());
    EXPECT_EQ(data->GetResultCount(), 0);
}

TEST(PlotBoxes, DrawTheirCurvesIntoTheAreaWithTheViewTheDataHasNow)
{
    auto data = std::make_shared<vnPlotData>();
    data->SetVariable(Variable());
    data->AddResult(Named(L"f", T()));
    // x and y both run from 0 to 10, so pixel (50, 50) stands for (5, 5), which lies on y = t.
    data->SetViewRect(0, 0, 10, 10, 100, 100);
    vnPlotBox box(RealRect(0, 0, 100, 100), data, 100, 100);
    auto draw = [&](const wxRect& area) {
        wxBitmap bitmap(area.width, area.height);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        box.DrawPlot(dc, area, 255);
        // The bitmap has to leave the device context before its pixels are read.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    auto marked = [](const wxImage& image, int x, int y) {
        int n = 0;
        // Five neighbouring pixels of the row are tried, which leaves room for rounding; x must
        // stay two pixels away from the image's edges.
        for (int d = -2; d <= 2; ++d)
            n += image.GetRed(x + d, y) != 255 || image.GetGreen(x + d, y) != 255;
        return n;
    };
    // The diagonal y = t crosses the middle of the area.
    EXPECT_GT(marked(draw(wxRect(0, 0, 100, 100)), 50, 50), 0);

    // The box image stores a new view before it draws: centred on (2, 4),
    // the diagonal passes (3, 3) at pixel (150, 150), not the middle.
    data->SetViewRect(0, 2, 4, 4, 200, 200);
    // x now runs from 0 to 4 and y from 2 to 6, at 50 pixels to the unit. (3, 3) is 3 units from
    // the left and 3 from the top, hence (150, 150). At the middle, x = 2, the curve is down at y
    // = 2, on the bottom edge.
    const wxImage moved = draw(wxRect(0, 0, 200, 200));
    EXPECT_GT(marked(moved, 150, 150), 0);
    EXPECT_EQ(marked(moved, 100, 100), 0);
}

TEST(TableBoxes, DrawnAtScaleTwoDoubleTheirSizesAndRestoreThem)
{
    auto data = std::make_shared<vnTableData>();
    data->SetVariable(Variable());
    data->rowCount = 3;
    data->end = 2;
    data->AddResult(Named(L"f", T() * SymScalar(2)));
    data->SetColumnWidth(1, 60);
    vnTableBox box(RealRect(0, 0, 100, 50), data);
    EXPECT_EQ(box.GetDisplayKind(), 31);
    EXPECT_EQ(box.GetTableData(), data);
    vnTable& grid = *box.GetTable();
    ASSERT_EQ(grid.GetNumberRows(), 3);
    // Row 2 is the last of three and stands at the end value t = 2, so 2t is shown as 4.
    EXPECT_EQ(grid.GetCellValue(2, 1), "4.000000");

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
    // Has to be taken before the scale is set, as both the doubled and the restored sizes are
    // measured against it.
    const Sizes before = sizesOf(grid);
    Sizes during{};
    // The sizes are back to normal when DrawTable returns, so the doubled ones can only be caught
    // from inside the rendering.
    grid.onRender = [&](const vnTable& g) { during = sizesOf(g); };

    box.SetScale(2);
    wxBitmap bitmap(400, 300);
    wxMemoryDC dc(bitmap);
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
    // Two results may share a name; update and rename then reach both of them.
    data->AddResult(Named(L"f", SymScalar(1)));
    vnTableBox box(RealRect(0, 0, 10, 10), data);
    EXPECT_TRUE(box.UsesVariables({L"t"}));
    box.UpdateResult(Named(L"f", SymScalar(5)));
    EXPECT_EQ(data->GetResultValue(0).GetExpression(0).GetText(15), L"5");
    EXPECT_EQ(data->GetResultValue(1).GetExpression(0).GetText(15), L"5");
    box.RenameResult(L"f", L"g");
    EXPECT_TRUE(data->HasResult(L"g"));
    EXPECT_FALSE(data->HasResult(L"f"));
    // The value passed is an empty expression, so the match goes by name, and just one of the two
    // results called g is removed.
    data->RemoveResult(Named(L"g", SymExpression()));
    EXPECT_EQ(data->GetResultCount(), 1);
}

TEST(PlotBoxes, EachCurveFollowsItsResultAndTheVariablesItUses)
{
    SymScalar a(L"a", SCReal(1));
    auto data = std::make_shared<vnPlotData>();
    data->SetVariable(Variable());
    data->start = 0;
    data->end = 2;
    data->AddResult(Named(L"f", a * T()));
    data->AddResult(Named(L"g", T() + SymScalar(1)));
    vnPlotBox box(RealRect(0, 0, 100, 100), data, 100, 100);
    const vnPlot& plot = *box.GetPlot();
    ASSERT_EQ(plot.GetLayerCount(), 4);
    // Result i is drawn by layer 2 + i. The cast gives null if that layer is no vnVariablePlot.
    auto curve = [&](int i) { return dynamic_cast<vnVariablePlot*>(plot.GetLayer(2 + i)); };
    EXPECT_NEAR(curve(0)->GetMaxY(), 2, 0.2); // an estimate from a walk

    // A new value of a reaches the curve that uses it.
    box.UpdateVariables({{L"a", 3}});
    // With a = 3, f = a * t is 3 at t = 1; g = t + 1 does not use a and stays at 2.
    EXPECT_DOUBLE_EQ(curve(0)->ValueAt(1), 3);
    EXPECT_DOUBLE_EQ(curve(1)->ValueAt(1), 2);

    box.UpdateResult(Named(L"g", T() * SymScalar(5)));
    EXPECT_DOUBLE_EQ(curve(1)->ValueAt(1), 5);
    box.RenameResult(L"g", L"h");
    EXPECT_EQ(curve(1)->GetName(), "h");
    box.RenameResult(L"nothing", L"k");
    EXPECT_EQ(curve(0)->GetName(), "f");
}
