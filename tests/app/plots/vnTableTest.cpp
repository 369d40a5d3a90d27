#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/grid.h>

#include "engine/VariableValueArray.h"
#include "geom/SymVector.h"
#include "plots/PlotTestSupport.h"
#include "plots/vnTable.h"

using plottest::Named;
using plottest::Settle;
using plottest::VariableX;
using plottest::X;

namespace {

std::shared_ptr<vnTableData> TableOver(std::initializer_list<vnResult> results, int rows, double start,
                                       double end)
{
    auto data = std::make_shared<vnTableData>();
    data->SetVariable(VariableX());
    data->rowCount = rows;
    data->start = start;
    data->end = end;
    for (const vnResult& r : results)
        data->AddResult(r);
    return data;
}

class Tables : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        Settle(2);
    }

    vnTable& Open(std::shared_ptr<vnTableData> data)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "table");
        table = new vnTable(std::move(data), frame, true, false);
        return *table;
    }

    static std::vector<wxString> Column(const vnTable& t, int column)
    {
        std::vector<wxString> texts;
        for (int r = 0; r < t.GetNumberRows(); ++r)
            texts.push_back(t.GetCellValue(r, column));
        return texts;
    }

    wxFrame* frame = nullptr;
    vnTable* table = nullptr;
};

using Texts = std::vector<wxString>;

TEST_F(Tables, FillTheVariableAndEachResultOverTheRange)
{
    vnTable& t = Open(TableOver({Named(L"f", X() * X())}, 5, 0, 1));
    ASSERT_EQ(t.GetNumberRows(), 5);
    ASSERT_EQ(t.GetNumberCols(), 2);
    EXPECT_EQ(t.GetColLabelValue(0), "x");
    EXPECT_EQ(t.GetColLabelValue(1), "f");
    EXPECT_EQ(Column(t, 0), (Texts{"0.000000", "0.250000", "0.500000", "0.750000", "1.000000"}));
    EXPECT_EQ(Column(t, 1), (Texts{"0.000000", "0.062500", "0.250000", "0.562500", "1.000000"}));
    EXPECT_TRUE(t.IsReadOnly(2, 1) || !t.IsEditable());

    // The range read backwards, and one row holding the start alone.
    t.GetTableData()->start = 2;
    t.GetTableData()->end = 0;
    t.GetTableData()->rowCount = 3;
    t.Rebuild();
    EXPECT_EQ(Column(t, 0), (Texts{"2.000000", "1.000000", "0.000000"}));
    t.GetTableData()->rowCount = 1;
    t.Rebuild();
    EXPECT_EQ(Column(t, 0), (Texts{"2.000000"}));
}

TEST_F(Tables, UndefinedValuesShowAsIndeterminate)
{
    vnTable& t = Open(TableOver({Named(L"l", Log(X()))}, 3, -1, 1));
    EXPECT_EQ(t.GetCellValue(0, 1), "Indeterminate");
    EXPECT_EQ(t.GetCellValue(2, 1), "0.000000");
}

TEST_F(Tables, AResultWithoutAScalarLeavesItsColumnEmpty)
{
    vnTable& t = Open(TableOver({Named(L"v", SymExpression(SymVector(X(), X())))}, 2, 0, 1));
    EXPECT_EQ(t.GetColLabelValue(1), "v");
    EXPECT_EQ(Column(t, 0), (Texts{"", ""}));
    EXPECT_EQ(Column(t, 1), (Texts{"", ""}));
}

TEST_F(Tables, StyleSetsRowLabelsAndStoredSizesOnTheirOwnRows)
{
    auto data = TableOver({Named(L"f", X())}, 10, 0, 1);
    data->SetRowHeight(11, 40);
    data->SetColumnWidth(1, 120);
    vnTable& t = Open(data);
    EXPECT_EQ(t.GetRowLabelSize(), 82);
    data->textStyle.showRowLabels = false;
    // Twelve rows now: the stored heights land on the rows they belong to.
    data->rowCount = 12;
    t.ApplyStyle();
    ASSERT_EQ(t.GetNumberRows(), 12);
    EXPECT_EQ(t.GetRowLabelSize(), 0);
    EXPECT_EQ(t.GetRowSize(11), 40);
    EXPECT_EQ(t.GetRowSize(9), vnTableData::kDefaultRowHeight);
    EXPECT_EQ(t.GetColSize(1), 120);
}

TEST_F(Tables, ARowCountBeyondTheLimitIsClampedBeforeRowsAreMade)
{
    vnTable& t = Open(TableOver({}, 99999, 0, 1));
    EXPECT_EQ(t.GetNumberRows(), vnTable::kMaxRows);
    t.GetTableData()->rowCount = -3;
    t.Rebuild();
    EXPECT_EQ(t.GetNumberRows(), 0);
}

TEST_F(Tables, FollowTheValuesOfTheVariablesTheyUse)
{
    SymScalar a(L"a", SCReal(2));
    vnTable& t = Open(TableOver({Named(L"f", a * X())}, 2, 0, 1));
    EXPECT_EQ(t.GetCellValue(1, 1), "2.000000");
    VariableValueArray values;
    values.Resize(1);
    values.SetEntryAt(0, SymScalar(L"y", SCReal(0)));
    EXPECT_FALSE(t.UsesVariable(values));
    values.SetEntryAt(0, X());
    EXPECT_TRUE(t.UsesVariable(values));

    // The figure's current value of a replaces the one the result was
    // computed with.
    t.ApplyVariableValues({{L"a", 5}});
    EXPECT_EQ(t.GetCellValue(1, 1), "5.000000");
}

TEST_F(Tables, RowsVaryOverTheirVariableWithTheOtherVariablesAtTheirCurrentValues)
{
    // The result came back from an evaluation with nodes of its own: an x
    // other than the table's, taken at 2.5, and b at an old value.
    const SymScalar x(L"x", SCReal(2.5));
    const SymScalar b(L"b", SCReal(6.5));
    vnTable& t = Open(TableOver({Named(L"f", x * b + x)}, 3, 1, 3));
    EXPECT_EQ(Column(t, 1), (Texts{"7.500000", "15.000000", "22.500000"}));

    // b holds 4 now.
    t.ApplyVariableValues({{L"b", 4}, {L"x", 2.5}});
    EXPECT_EQ(Column(t, 1), (Texts{"5.000000", "10.000000", "15.000000"}));
    // The result the table was handed keeps its own numbers.
    EXPECT_DOUBLE_EQ(b.GetValue().x, 6.5);
}

TEST_F(Tables, ARightClickOnACellReachesTheParent)
{
    vnTable& t = Open(TableOver({Named(L"f", X())}, 2, 0, 1));
    int clicks = 0;
    wxPoint at;
    frame->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, [&](wxGridEvent& event) {
        ++clicks;
        at = event.GetPosition();
    });
    wxGridEvent click(t.GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, &t, 1, 1, 30, 40);
    t.GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(at, wxPoint(30, 40));
}

} // namespace
