// A variable's value changed by any route: the Real results, plots and tables
// that use it follow, undo brings the old value back, and the container
// keeps no variable the figure no longer has.
#include <cmath>
#include <functional>
#include <numbers>

#include "doc/DocTestFixture.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "plots/vnPlot.h"
#include "plots/vnTable.h"
#include "plots/vnVariablePlot.h"

namespace {

class VariableChangesTest : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        Prepare();
    }
    // Snapshots in the document format, which keeps constraints and
    // variables; the first step stores the state the figure starts from.
    void Prepare()
    {
        doc->SetCodec(nullptr);
        vnDocUndo start(doc, "Start");
        start.Commit();
    }
    void ReplaceDocument()
    {
        delete doc;
        doc = NewDocument();
        Prepare();
    }

    static vnValueRef Named(const wchar_t* name, double value)
    {
        return vnValueRef(SymExpression(SymScalar(name, SCReal(value))), 0);
    }
    static double Number(const vnItemPtr& item)
    {
        const SymExpression value = item->GetResult(0).value.GetExpression(0);
        return value.IsScalar() ? value.ToScalar().GetValue().x : NAN;
    }
    double Value(const std::wstring& name) { return Variables().Get(name).value.GetValue().x; }

    vnItemRef CircleOfRadius()
    {
        const auto circle = Circle(Point(0, 0), Point(3, 0));
        EXPECT_FALSE(doc->AddCircleRadiusConstraint(circle, Named(L"r", 3)).expired());
        return circle;
    }
};

} // namespace

TEST_F(VariableChangesTest, RealAreaAndPerimeterFollowEveryRouteOfAVariableChange)
{
    // Figures whose size is one variable, at 3, with their area and
    // perimeter.
    struct Figure
    {
        const char* name;
        std::wstring variable;
        std::function<vnItemRef()> build;
        double (*area)(double);
        double (*perimeter)(double);
    };
    const Figure figures[] = {
        {"circle", L"r", [this] { return CircleOfRadius(); },
         [](double r) { return std::numbers::pi * r * r; },
         [](double r) { return 2 * std::numbers::pi * r; }},
    };
    // Each route changes the variable from 3 and returns the value it holds
    // afterwards.
    struct Route
    {
        const char* name;
        std::function<double(const std::wstring&)> change;
    };
    const Route routes[] = {
        {"value box",
         [this](const std::wstring& v) {
             EXPECT_TRUE(doc->SetVariableValue(v, 2, "Set Variable Value"));
             return 2.0;
         }},
        {"slider or animation step",
         [this](const std::wstring& v) {
             EXPECT_TRUE(doc->SetVariableValue(v, 4.5));
             return 4.5;
         }},
        {"record handed to the engine",
         [this](const std::wstring& v) {
             Variables().Get(v).value.SetValue(SCReal(1.5));
             EXPECT_TRUE(Variables().ApplyToEngine(v));
             return 1.5;
         }},
        {"undo",
         [this](const std::wstring& v) {
             EXPECT_TRUE(doc->SetVariableValue(v, 2, "Set Variable Value"));
             EXPECT_TRUE(doc->SetVariableValue(v, 5, "Set Variable Value"));
             EXPECT_TRUE(doc->GetCommandProcessor()->Undo());
             return 2.0;
         }},
    };
    for (const Figure& figure : figures) {
        for (const Route& route : routes) {
            SCOPED_TRACE(std::string(figure.name) + ", " + route.name);
            ReplaceDocument();
            const vnItemRef shape = figure.build();
            ASSERT_FALSE(shape.expired());
            const vnItemRef area = doc->AddAreaMeasure(shape, 1);
            const vnItemRef perimeter = doc->AddPerimeterMeasure(shape, 1);
            ASSERT_FALSE(area.expired());
            ASSERT_FALSE(perimeter.expired());
            // As the drawing view does after making a measure.
            doc->UpdateItemSymbolicResult(area, false);
            doc->UpdateItemSymbolicResult(perimeter, false);
            ASSERT_NEAR(Number(area.lock()), figure.area(3), 1e-9);

            const double value = route.change(figure.variable);
            ASSERT_NEAR(Value(figure.variable), value, 1e-12);
            // Undo rebuilds the items: the measures are found again.
            const auto areas = ItemsOf<vnAreaMeasure>();
            const auto perimeters = ItemsOf<vnPerimeterMeasure>();
            ASSERT_EQ(areas.size(), 1u);
            ASSERT_EQ(perimeters.size(), 1u);
            EXPECT_NEAR(Number(areas[0]), figure.area(value), 1e-9);
            EXPECT_NEAR(Number(perimeters[0]), figure.perimeter(value), 1e-9);
        }
    }
}

TEST_F(VariableChangesTest, AChangeWithALabelIsOneUndoStepAndAnUnknownNameChangesNothing)
{
    CircleOfRadius();
    doc->Modify(false);
    const size_t steps = History().GetCount();
    EXPECT_FALSE(doc->SetVariableValue(L"nothing", 2, "Set Input"));
    EXPECT_EQ(History().GetCount(), steps);
    EXPECT_FALSE(doc->IsModified());

    EXPECT_TRUE(doc->SetVariableValue(L"r", 5, "Set Input"));
    EXPECT_EQ(History().GetCount(), steps + 1);
    EXPECT_EQ(CurrentStepName(), "Set Input");
    EXPECT_TRUE(doc->IsModified());
    // Steps of an animation are no steps of the history.
    EXPECT_TRUE(doc->SetVariableValue(L"r", 4));
    EXPECT_EQ(History().GetCount(), steps + 1);

    ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    EXPECT_DOUBLE_EQ(Value(L"r"), 3);
    ASSERT_TRUE(doc->GetCommandProcessor()->Redo());
    EXPECT_DOUBLE_EQ(Value(L"r"), 5);
}

TEST_F(VariableChangesTest, UndoingTheConstraintOfAVariableTakesTheVariableAway)
{
    std::shared_ptr<vnCircle> circle;
    {
        vnDocUndo drawn(doc, "Add Circle");
        circle = Circle(Point(0, 0), Point(3, 0));
        drawn.Commit();
    }
    ASSERT_FALSE(doc->AddCircleRadiusConstraint(circle, Named(L"r", 3)).expired());
    ASSERT_EQ(Variables().GetEntries().count(L"r"), 1u);
    ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    EXPECT_EQ(Variables().GetEntries().count(L"r"), 0u);
}

TEST_F(VariableChangesTest, PlotsAndTablesUseTheCurrentValuesOfEveryVariable)
{
    // Two variables, a and b, each the length of a segment.
    ASSERT_FALSE(doc->AddDistanceConstraint(Point(0, 0), Point(2, 0), Named(L"a", 2)).expired());
    ASSERT_FALSE(doc->AddDistanceConstraint(Point(0, 1), Point(6.5, 1), Named(L"b", 6.5)).expired());
    vnVariable a;
    ASSERT_TRUE(Variables().Find(L"a", a));

    // A result as an evaluation hands it back: nodes of its own, b at the
    // value it had then, and a at the value of the last drag.
    const SymScalar ownA(L"a", SCReal(2));
    const SymScalar ownB(L"b", SCReal(6.5));
    vnResult result(SymExpression(ownA * ownB + ownA), kResultComplete);
    result.name = SCName(L"f");

    auto tableData = std::make_shared<vnTableData>();
    tableData->SetVariable(a);
    tableData->rowCount = 3;
    tableData->start = 1;
    tableData->end = 3;
    tableData->AddResult(result);
    const auto table =
        std::dynamic_pointer_cast<vnTableBox>(doc->AddTableBox(RealRect(0, 0, 100, 100), tableData).lock());
    ASSERT_TRUE(table);

    auto plotData = std::make_shared<vnPlotData>();
    plotData->SetVariable(a);
    plotData->start = 0;
    plotData->end = 3;
    plotData->AddResult(result);
    const auto plot = std::dynamic_pointer_cast<vnPlotBox>(
        doc->AddPlotBox(RealRect(0, 0, 100, 100), plotData, 100, 100).lock());
    ASSERT_TRUE(plot);

    ASSERT_TRUE(doc->SetVariableValue(L"b", 4, "Set Variable Value"));
    // f = a b + a with b = 4, at a = 1, 2, 3.
    const vnTable& grid = *table->GetTable();
    EXPECT_EQ(grid.GetCellValue(0, 1), "5.000000");
    EXPECT_EQ(grid.GetCellValue(1, 1), "10.000000");
    EXPECT_EQ(grid.GetCellValue(2, 1), "15.000000");
    const auto* curve = dynamic_cast<const vnVariablePlot*>(plot->GetPlot()->GetLayer(2));
    ASSERT_TRUE(curve);
    EXPECT_DOUBLE_EQ(curve->ValueAt(3), 15);
    EXPECT_NEAR(curve->GetMaxY(), 15, 1); // an estimate from a walk
}
