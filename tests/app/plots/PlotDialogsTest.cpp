/*
 * Checks the dialogs that define plots and tables and the dialogs that edit their properties, from
 * the first state of the controls to the values written into the data. Some tests create the
 * controls and call Validate directly. Others run the whole dialog, with prompts->script changing
 * the controls in place of a user and prompts->answer choosing the button. Refused input is
 * recognised by the last message that prompts recorded, so each check reads it right after the
 * failing Validate. The definition tests share a document of three expressions and three
 * variables, while the properties tests build their data without one.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

#include "doc/output/vnVisualOutputData.h"
#include "plots/PlotDocFixture.h"
#include "plots/vnOutputChoice.h"
#include "plots/vnPlotDialog.h"
#include "plots/vnPlotPropertiesDialog.h"
#include "plots/vnTableDialog.h"
#include "plots/vnTablePropertiesDialog.h"

namespace {

wxArrayString Entries(const wxListBox& list)
{
    return list.GetStrings();
}

// Returns the same type as the list box does, so EXPECT_EQ compares whole lists, order included.
wxArrayString Names(std::initializer_list<const char*> names)
{
    wxArrayString array;
    for (const char* name : names)
        array.Add(name);
    return array;
}

// Variables s (no result depends on it), t and x; f = 2x and g = x + t over
// x, h = t^2 over t.
class DefinitionDialogs : public plottest::PlotDocFixture
{
protected:
    // Results are listed in the order they are added here: f, g, h. The two numbers of a variable
    // are its limits, which the dialogs offer as start and end, such as 1 and 3 for x. With s
    // first among the variables, a new dialog opens on one that has no results.
    void SetUp() override
    {
        PlotDocFixture::SetUp();
        AddNamedExpression(L"f", L"2*x", SymScalar(2) * Var(L"x"));
        AddNamedExpression(L"g", L"x+t", Var(L"x") + Var(L"t"));
        AddNamedExpression(L"h", L"t^2", Var(L"t") * Var(L"t"));
        AddVariable(L"s", 0, 1);
        AddVariable(L"t", -1, 2);
        AddVariable(L"x", 1, 3);
    }

    // In wxWidgets, setting a selection from code sends no event, so the handler is called by
    // hand. Without that call the result list and the limits would still be those of the previous
    // variable.
    template <class Dialog> static void Choose(Dialog& dialog, const char* variable)
    {
        dialog.GetVariableChoice()->SetStringSelection(variable);
        dialog.OnVariableSelected();
    }
};

TEST_F(DefinitionDialogs, ListOnlyTheResultsOfTheChosenVariable)
{
    vnTableDialog dialog(doc, nullptr);
    ASSERT_TRUE(dialog.CreateControls());
    EXPECT_EQ(dialog.GetVariableChoice()->GetStringSelection(), "s");
    EXPECT_TRUE(dialog.GetResultList()->IsEmpty());
    EXPECT_FALSE(dialog.GetOkButton()->IsEnabled());

    Choose(dialog, "x");
    EXPECT_EQ(Entries(*dialog.GetResultList()), Names({"f", "g"}));
    EXPECT_TRUE(dialog.GetOkButton()->IsEnabled());
    EXPECT_EQ(dialog.GetStartField()->GetValue(), "1");
    EXPECT_EQ(dialog.GetEndField()->GetValue(), "3");

    // g depends on t too and stays selected; f does not and goes.
    dialog.GetResultList()->SetSelection(0);
    dialog.GetResultList()->SetSelection(1);
    Choose(dialog, "t");
    EXPECT_EQ(Entries(*dialog.GetResultList()), Names({"g", "h"}));
    EXPECT_EQ(SelectedTexts(*dialog.GetResultList()), Names({"g"}));
    EXPECT_EQ(dialog.GetStartField()->GetValue(), "-1");

    vnPlotDialog plot(doc, nullptr, "Create Plot");
    ASSERT_TRUE(plot.CreateControls());
    EXPECT_EQ(plot.GetTitle(), "Create Plot");
    EXPECT_FALSE(plot.GetOkButton()->IsEnabled());
    // Nothing was selected under s, so the first result of x is picked, which is f.
    Choose(plot, "x");
    EXPECT_EQ(SelectedTexts(*plot.GetResultList()), Names({"f"}));
}

TEST_F(DefinitionDialogs, AMissingLayoutOrDocumentShowsNothing)
{
    // Without a document both edit calls return false before anything is shown, which the count of
    // 0 confirms.
    vnTableDialog table(nullptr, nullptr);
    EXPECT_FALSE(table.EditNewTable(std::make_shared<vnTableData>()));
    vnPlotDialog plot(nullptr, nullptr, "Create Plot");
    EXPECT_FALSE(plot.EditNewPlot(std::make_shared<vnPlotData>()));
    EXPECT_EQ(prompts->shown, 0);
}

TEST_F(DefinitionDialogs, TableInputIsCheckedOnOk)
{
    vnTableDialog dialog(doc, nullptr);
    ASSERT_TRUE(dialog.CreateControls());
    Choose(dialog, "x");
    const wxString rowsMessage =
        "The number of rows in a table must be an integer greater than zero and less than 5001.";
    // Covers just below and just above the range, digits followed by a letter, a negative number,
    // a far larger one and an empty field. The same message answers them all.
    for (const char* rows : {"0", "5001", "12a", "-3", "99999", ""}) {
        dialog.GetRowCountField()->ChangeValue(rows);
        EXPECT_FALSE(dialog.Validate()) << rows;
        EXPECT_EQ(prompts->LastMessage(), rowsMessage) << rows;
    }
    EXPECT_EQ(prompts->messages.back().caption, "Table Error");
    // Both ends of the allowed range, 1 and 5000, are accepted.
    for (const char* rows : {"1", "5000"}) {
        dialog.GetRowCountField()->ChangeValue(rows);
        EXPECT_TRUE(dialog.Validate()) << rows;
    }
    // The row count is still 5000 and the start still 1, so the end field alone causes the
    // refusal.
    dialog.GetEndField()->ChangeValue("ten");
    EXPECT_FALSE(dialog.Validate());
    EXPECT_EQ(prompts->LastMessage(), "The variable limits must be numeric.");

    // Limits in the wrong order are not refused: Validate swaps them and writes them back to the
    // fields, so 5 and 1 become 1 and 5.
    dialog.GetStartField()->ChangeValue("5");
    dialog.GetEndField()->ChangeValue("1");
    EXPECT_TRUE(dialog.Validate());
    EXPECT_EQ(dialog.GetStartField()->GetValue(), "1");
    EXPECT_EQ(dialog.GetEndField()->GetValue(), "5");
    // Formulas of numbers are numbers.
    dialog.GetStartField()->ChangeValue("1/2");
    dialog.GetEndField()->ChangeValue("2*pi");
    EXPECT_TRUE(dialog.Validate()) << prompts->LastMessage();
}

TEST_F(DefinitionDialogs, PlotInputIsCheckedOnOk)
{
    vnPlotDialog dialog(doc, nullptr, "Create Plot");
    ASSERT_TRUE(dialog.CreateControls());
    // The dialog is still on s, which has no results, so nothing can be selected yet.
    EXPECT_FALSE(dialog.Validate());
    EXPECT_EQ(prompts->LastMessage(), "Please select at least one measurement to plot.");
    EXPECT_EQ(prompts->messages.back().caption, "Plot Error");
    Choose(dialog, "x");
    // An empty field and the letter e both count as not numeric. Equal ends get a message of their
    // own, since a domain of no width cannot be plotted.
    const struct
    {
        const char *start, *end, *message;
    } refused[] = {
        {"", "1", "The domain must be numeric."},
        {"0", "e", "The domain must be numeric."},
        {"2", "2", "The start and the end of the domain must differ."},
    };
    for (const auto& c : refused) {
        dialog.GetStartField()->ChangeValue(c.start);
        dialog.GetEndField()->ChangeValue(c.end);
        EXPECT_FALSE(dialog.Validate()) << c.start << " " << c.end;
        EXPECT_EQ(prompts->LastMessage(), c.message);
    }
    dialog.GetStartField()->ChangeValue("5");
    dialog.GetEndField()->ChangeValue("1");
    EXPECT_TRUE(dialog.Validate());
    EXPECT_EQ(dialog.GetStartField()->GetValue(), "1");
    // Formulas of numbers are numbers; a formula of a variable is not.
    dialog.GetStartField()->ChangeValue("-pi/4");
    dialog.GetEndField()->ChangeValue("sqrt(2)");
    EXPECT_TRUE(dialog.Validate()) << prompts->LastMessage();
    vnPlotData data;
    // The formulas reach the data as numbers: -pi/4 is about -0.785 and sqrt(2) about 1.414.
    EXPECT_TRUE(dialog.ApplyToPlotData(data));
    EXPECT_NEAR(data.start, -0.785398163397448, 1e-12);
    EXPECT_NEAR(data.end, 1.4142135623731, 1e-12);
    // The start still holds the valid -pi/4, so the refusal comes from the variable in the end
    // field.
    dialog.GetEndField()->ChangeValue("2*x");
    EXPECT_FALSE(dialog.Validate());
    EXPECT_EQ(prompts->LastMessage(), "The domain must be numeric.");
}

TEST_F(DefinitionDialogs, ANewTableTakesTheChoicesAndEvaluates)
{
    // The script receives the dialog being run and acts before it ends. Casting to a reference
    // throws if a dialog of another type appears, so a wrong one cannot go unnoticed.
    prompts->script = [](wxDialog& d) {
        auto& dialog = dynamic_cast<vnTableDialog&>(d);
        Choose(dialog, "x");
        dialog.GetRowCountField()->ChangeValue("3");
    };
    auto data = std::make_shared<vnTableData>();
    vnTableDialog dialog(doc, nullptr);
    ASSERT_TRUE(dialog.EditNewTable(data));
    EXPECT_EQ(data->GetVariableName(), L"x");
    EXPECT_EQ(data->rowCount, 3);
    EXPECT_DOUBLE_EQ(data->start, 1);
    EXPECT_DOUBLE_EQ(data->end, 3);
    ASSERT_EQ(data->GetResultCount(), 1);
    EXPECT_EQ(data->GetResultName(0), L"f");
    // f is 2x, so 1.5 gives 3. This shows that the stored result still depends on the variable
    // stored beside it.
    EXPECT_DOUBLE_EQ(EvaluateAt(data->GetResultScalar(0), data->GetVariable(), 1.5), 3);
}

TEST_F(DefinitionDialogs, AnExistingTableOfALaterVariableKeepsItsResultsAndRange)
{
    auto data = std::make_shared<vnTableData>();
    {
        // Choosing t also selects its first result, so the new table starts with g alone.
        prompts->script = [](wxDialog& d) { Choose(dynamic_cast<vnTableDialog&>(d), "t"); };
        vnTableDialog dialog(doc, nullptr);
        ASSERT_TRUE(dialog.EditNewTable(data));
    }
    // These values differ from the limits of t, which are -1 and 2, so the script can tell whether
    // the fields were filled from the table or from the variable.
    data->rowCount = 7;
    data->start = 0;
    data->end = 10;
    data->SetColumnWidth(1, 99);
    prompts->script = [](wxDialog& d) {
        auto& dialog = dynamic_cast<vnTableDialog&>(d);
        // The variable of an existing table is fixed. The dialog must show t here, although a new
        // dialog would open on s.
        EXPECT_FALSE(dialog.GetVariableChoice()->IsEnabled());
        EXPECT_EQ(dialog.GetVariableChoice()->GetStringSelection(), "t");
        EXPECT_EQ(SelectedTexts(*dialog.GetResultList()), Names({"g"}));
        EXPECT_EQ(dialog.GetRowCountField()->GetValue(), "7");
        EXPECT_EQ(dialog.GetStartField()->GetValue(), "0.000000");
        EXPECT_EQ(dialog.GetEndField()->GetValue(), "10.000000");
        // Adds h, the second entry, to the g that is already selected.
        dialog.GetResultList()->SetSelection(1);
    };
    vnTableDialog dialog(doc, nullptr);
    EXPECT_TRUE(dialog.EditExistingTable(data));
    ASSERT_EQ(data->GetResultCount(), 2);
    EXPECT_EQ(data->GetResultName(1), L"h");
    EXPECT_EQ(data->rowCount, 7);
    // Adding a result leaves the width stored for column 1 as it was.
    EXPECT_EQ(data->GetColumnWidth(1), 99);

    // Nothing found to add: the results stay.
    prompts->script = [](wxDialog& d) {
        // wxNOT_FOUND clears the selection. The call then returns false and the table keeps both
        // of its results.
        dynamic_cast<vnTableDialog&>(d).GetResultList()->SetSelection(wxNOT_FOUND);
    };
    vnTableDialog again(doc, nullptr);
    EXPECT_FALSE(again.EditExistingTable(data));
    EXPECT_EQ(data->GetResultCount(), 2);
}

TEST_F(DefinitionDialogs, AnUnchangedPlotSelectionKeepsResultsAndView)
{
    auto data = std::make_shared<vnPlotData>();
    prompts->script = [](wxDialog& d) { Choose(dynamic_cast<vnPlotDialog&>(d), "x"); };
    {
        vnPlotDialog dialog(doc, nullptr, "Create Plot");
        ASSERT_TRUE(dialog.EditNewPlot(data));
    }
    // Gives the plot a view of its own, 3 wide, so that the checks below can tell a kept view from
    // a reset one.
    data->SetBoundary(1, 2, 3, 4);
    prompts->script = [](wxDialog& d) { dynamic_cast<vnPlotDialog&>(d).GetEndField()->ChangeValue("9"); };
    {
        vnPlotDialog dialog(doc, nullptr, "Edit Plot");
        // False means the set of results did not change, not that nothing was stored: the new end
        // of 9 is in the data, and the view is still 3 wide.
        EXPECT_FALSE(dialog.EditExistingPlot(data));
    }
    double x, y, w, h;
    data->GetBoundary(x, y, w, h);
    EXPECT_DOUBLE_EQ(w, 3);
    EXPECT_DOUBLE_EQ(data->end, 9);

    prompts->script = [](wxDialog& d) { dynamic_cast<vnPlotDialog&>(d).GetResultList()->SetSelection(1); };
    vnPlotDialog dialog(doc, nullptr, "Edit Plot");
    // Selecting g as well changes the results, so the call returns true and the old view is
    // dropped, leaving a width of 0.
    EXPECT_TRUE(dialog.EditExistingPlot(data));
    EXPECT_EQ(data->GetResultCount(), 2);
    data->GetBoundary(x, y, w, h);
    EXPECT_DOUBLE_EQ(w, 0);
}

TEST_F(DefinitionDialogs, ANameThatIsBothAMeasurementAndAnExpressionIsTheMeasurement)
{
    vnResultSettings settings;
    // SetUp already added an expression named f, so the name now has two possible meanings.
    settings.name = SCName(L"f");
    auto a = Point(0, 0), b = Point(3, 4);
    Items().Add(std::make_shared<vnDistanceMeasure>(names, resultHandler, settings, a, b, 1, nullptr));
    vnResult found;
    ASSERT_TRUE(FindOutputResult(*doc, "f", found));
    // The distance from (0, 0) to (3, 4) is sqrt(9 + 16) = 5, a number that the expression 2x
    // would not give.
    EXPECT_DOUBLE_EQ(found.GetValue().GetExpression(0).ToScalar().GetValue().x, 5);
}

// ---- Properties dialogs ----

class PropertiesDialogs : public plottest::PlotDocFixture
{
protected:
    // Joins the labels in grid order and ends each with a semicolon. A search for "Graph of c1;"
    // therefore cannot match c11, and two labels in one search text must be neighbours.
    static wxString CategoryLabels(wxPropertyGrid& grid)
    {
        wxString labels;
        for (wxPropertyGridIterator it = grid.GetIterator(wxPG_ITERATE_CATEGORIES); !it.AtEnd(); ++it)
            labels += (*it)->GetLabel() + ";";
        return labels;
    }
};

// Curve i is the constant i and is named c0, c1 and so on. The boundary is corner, width and
// height, so x runs from -1 to 1 and y from -2 to 2.
std::shared_ptr<vnPlotData> PlotOf(int curves)
{
    auto data = std::make_shared<vnPlotData>();
    data->SetVariable(vnVariable(SCName(L"x"), SymScalar(L"x", SCReal(0)), false));
    for (int i = 0; i < curves; ++i) {
        vnResult result(SymExpression(SymScalar(i)), kResultComplete);
        result.name = SCName(L"c" + std::to_wstring(i));
        data->AddResult(result);
    }
    data->SetBoundary(-1, -2, 2, 4);
    return data;
}

TEST_F(PropertiesDialogs, APlotHasOneCategoryPerCurve)
{
    vnPlotPropertiesDialog none(nullptr, PlotOf(0), "Properties of");
    EXPECT_EQ(CategoryLabels(*none.GetGrid()), "Graph Title;Axes;Bounds;");

    vnPlotPropertiesDialog twelve(nullptr, PlotOf(12), "Properties of");
    wxPropertyGrid& grid = *twelve.GetGrid();
    EXPECT_TRUE(CategoryLabels(grid).Contains("Graph of c0;Graph of c1;"));
    // The last curve comes directly before Bounds, so the curve categories lie between the axes
    // and the bounds.
    EXPECT_TRUE(CategoryLabels(grid).Contains("Graph of c11;Bounds;"));
    // The style keeps ten curves: the rows of the eleventh on take no edits.
    EXPECT_FALSE(grid.GetPropertyByName("GraphColor9")->HasFlag(wxPG_PROP_READONLY));
    EXPECT_TRUE(grid.GetPropertyByName("GraphColor10")->HasFlag(wxPG_PROP_READONLY));
    EXPECT_TRUE(grid.GetPropertyByName("GraphThickness11")->HasFlag(wxPG_PROP_READONLY));
}

TEST_F(PropertiesDialogs, PlotBoundsMustBeNumbersInOrder)
{
    vnPlotPropertiesDialog dialog(nullptr, PlotOf(1), "Properties of");
    wxPropertyGrid& grid = *dialog.GetGrid();
    EXPECT_TRUE(dialog.Validate());
    // MaxX is -1 + 2 = 1, so these stand for text that is no number, a minimum equal to the
    // maximum and one above it.
    for (const char* minX : {"abc", "1", "3"}) {
        grid.SetPropertyValue("MinX", minX);
        EXPECT_FALSE(dialog.Validate()) << minX;
        EXPECT_EQ(prompts->LastMessage(),
                  "There is an error with the graph bounds.  Please make sure all min "
                  "values are less than the max values.");
    }
    EXPECT_EQ(prompts->messages.back().caption, "Error in bounds");
}

TEST_F(PropertiesDialogs, PlotOkWritesTheRowsAndCancelNothing)
{
    auto data = PlotOf(1);
    // A copy taken before the first run, to compare the whole style after the cancel.
    const PlotStyle before = data->plotStyle;
    prompts->script = [](wxDialog& d) {
        wxPropertyGrid& grid = *dynamic_cast<vnPlotPropertiesDialog&>(d).GetGrid();
        grid.SetPropertyValue("MinX", "-4");
        grid.SetPropertyValue("MaxY", "10");
        grid.SetPropertyValue("GraphTitle", "Heights");
        grid.SetPropertyValue("GraphStyle0", 103L);
        grid.SetPropertyValue("GraphThickness0", 4L);
        grid.SetPropertyValue("AxesThickness", 3L);
    };
    // The cancelled run uses the same script and the same data as the OK run below, so the button
    // makes the difference.
    prompts->answer = wxID_CANCEL;
    {
        vnPlotPropertiesDialog dialog(nullptr, data, "Properties of");
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    }
    EXPECT_EQ(data->plotStyle, before);
    double x, y, w, h;
    data->GetBoundary(x, y, w, h);
    EXPECT_DOUBLE_EQ(x, -1);

    prompts->answer = wxID_OK;
    vnPlotPropertiesDialog dialog(nullptr, data, "Properties of");
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    data->GetBoundary(x, y, w, h);
    EXPECT_DOUBLE_EQ(x, -4);
    // The rows hold minimum and maximum while the data holds corner and size. MaxX stays 1, so the
    // width is 1 - (-4) = 5; MinY stays -2, so the height is 10 - (-2) = 12.
    EXPECT_DOUBLE_EQ(w, 5);
    EXPECT_DOUBLE_EQ(y, -2);
    EXPECT_DOUBLE_EQ(h, 12);
    EXPECT_EQ(data->plotStyle.title, "Heights");
    EXPECT_EQ(data->plotStyle.GetCurvePenStyle(0), 103);
    EXPECT_EQ(data->plotStyle.GetCurveWidth(0), 4);
    EXPECT_EQ(data->plotStyle.axesWidth, 3);
    // An unset title colour comes back black from the font row.
    EXPECT_EQ(data->plotStyle.titleColour, *wxBLACK);
}

// Holds a variable, a row count and limits but no results, which is enough for the properties
// dialog.
std::shared_ptr<vnTableData> TableOf(const wchar_t* variable)
{
    auto data = std::make_shared<vnTableData>();
    data->SetVariable(vnVariable(SCName(variable), SymScalar(variable, SCReal(0)), false));
    data->rowCount = 10;
    data->start = 0;
    data->end = 1;
    return data;
}

TEST_F(PropertiesDialogs, TableRowsNameTheVariableAndCheckTheData)
{
    vnTablePropertiesDialog dialog(nullptr, TableOf(L"t"), "Table Properties");
    wxPropertyGrid& grid = *dialog.GetGrid();
    EXPECT_EQ(grid.GetPropertyByName("min")->GetLabel(), "t Min");
    EXPECT_EQ(grid.GetPropertyByName("max")->GetLabel(), "t Max");
    EXPECT_EQ(CategoryLabels(grid), "Table Title;Display;Data;");
    EXPECT_TRUE(dialog.Validate());

    const wxString input =
        "There is an error with your input.  Please make sure all values are valid numbers.";
    const wxString bounds =
        "There is an error with the table bounds.  Please make sure the min value is less "
        "than the max value.";
    const wxString rows =
        "The number of rows in a table must be an integer greater than zero and less than 5001.";
    // Each case breaks one rule: a minimum that is no number, equal bounds, then row counts above,
    // below and just under the range. The row cases use the valid bounds 0 and 0.5, so no other
    // message can come first.
    const struct
    {
        const char *min, *max;
        long rows;
        wxString message;
    } cases[] = {
        {"a", "1", 10, input},  {"0", "0", 10, bounds}, {"0", "0.5", 5001, rows},
        {"0", "0.5", -3, rows}, {"0", "0.5", 0, rows},
    };
    for (const auto& c : cases) {
        grid.SetPropertyValue("min", c.min);
        grid.SetPropertyValue("max", c.max);
        grid.SetPropertyValue("rows", c.rows);
        EXPECT_FALSE(dialog.Validate()) << c.min << " " << c.max << " " << c.rows;
        EXPECT_EQ(prompts->LastMessage(), c.message);
    }
    EXPECT_EQ(prompts->messages.back().caption, "Validation Error");
    // The bounds are still 0 and 0.5 from the last case, so correcting the row count makes the
    // input valid again.
    grid.SetPropertyValue("rows", 5000L);
    EXPECT_TRUE(dialog.Validate());
}

TEST_F(PropertiesDialogs, TableOkWritesTheRowsAndCancelNothing)
{
    auto data = TableOf(L"x");
    prompts->script = [](wxDialog& d) {
        wxPropertyGrid& grid = *dynamic_cast<vnTablePropertiesDialog&>(d).GetGrid();
        // The choices are set by position, but the data stores other numbers: the third vertical
        // choice ends up as 0x400 and the second horizontal one as 0x900.
        grid.GetPropertyByName("vert")->SetChoiceSelection(2);
        grid.GetPropertyByName("horz")->SetChoiceSelection(1);
        grid.SetPropertyValue("labels", false);
        grid.SetPropertyValue("rows", 12L);
        grid.SetPropertyValue("max", "4.5");
        grid.SetPropertyValue("title", "Values");
    };
    prompts->answer = wxID_CANCEL;
    {
        vnTablePropertiesDialog dialog(nullptr, data, "Table Properties");
        dialog.ShowModal();
    }
    // The table still has the 10 rows it was built with, not the 12 from the script.
    EXPECT_EQ(data->rowCount, 10);
    EXPECT_TRUE(data->textStyle.showRowLabels);

    prompts->answer = wxID_OK;
    vnTablePropertiesDialog dialog(nullptr, data, "Table Properties");
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(data->textStyle.verticalAlignment, 0x400);
    EXPECT_EQ(data->textStyle.horizontalAlignment, 0x900);
    EXPECT_FALSE(data->textStyle.showRowLabels);
    EXPECT_EQ(data->rowCount, 12);
    EXPECT_DOUBLE_EQ(data->end, 4.5);
    EXPECT_EQ(data->textStyle.title, "Values");
}

} // namespace
