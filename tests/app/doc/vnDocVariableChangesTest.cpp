// A variable's value changed by any route: the Real results, plots and tables
// that use it follow, undo brings the old value back, and the container
// keeps no variable the figure no longer has.
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "doc/DocTestFixture.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "engine/VariableValueArray.h"

#include <wx/strconv.h>
#include <wx/utils.h>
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
    // The measure's result once its evaluation has ended (bounded far above
    // any evaluation of these small figures).
    static vnResult Finished(const vnItemRef& item)
    {
        const auto measure = std::dynamic_pointer_cast<vnAreaMeasure>(item.lock());
        if (!measure)
            return vnResult();
        vnResult result = measure->GetCurrentResult();
        for (int i = 0; i < 3000 && result.kind != kResultComplete; ++i) {
            wxMilliSleep(10);
            result = measure->GetCurrentResult();
        }
        return result;
    }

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

TEST_F(VariableChangesTest, ASavedExactResultCarriesTheValuesTheVariablesHaveNow)
{
    // The numbers that a saved file gives the variable r inside the stored
    // results ("variable-value" attributes of its "ci" elements).
    const auto storedValues = [](vnDoc* document, const std::string& path) {
        EXPECT_TRUE(document->OnSaveDocument(path));
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The file is UTF-16 text.
        const std::string text = wxString(bytes.data(), wxMBConvUTF16(), bytes.size()).utf8_string();
        std::vector<double> values;
        const std::regex ci(R"re(<ci variable-value = "([^"]*)">r</ci>)re");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), ci); it != std::sregex_iterator(); ++it)
            values.push_back(std::stod((*it)[1].str()));
        return values;
    };
    // Each route changes r from 3 and returns the value it holds afterwards.
    const std::pair<const char*, std::function<double()>> routes[] = {
        {"value box", [this] { return doc->SetVariableValue(L"r", 2, "Set Variable Value") ? 2.0 : NAN; }},
        {"slider or animation step", [this] { return doc->SetVariableValue(L"r", 4.5) ? 4.5 : NAN; }},
        {"record handed to the engine",
         [this] {
             Variables().Get(L"r").value.SetValue(SCReal(1.25));
             return Variables().ApplyToEngine(L"r") ? 1.25 : NAN;
         }},
        {"engine values",
         [this] {
             VariableValueArray values;
             doc->GetEngineVariables(values);
             for (int i = 0; i < values.Count(); ++i)
                 if (values.NameAt(i).GetText() == L"r")
                     values.SetValueAt(i, SCReal(3.75));
             doc->SetVariableValues(values);
             return 3.75;
         }},
        {"undo",
         [this] {
             EXPECT_TRUE(doc->SetVariableValue(L"r", 2.5, "Set Variable Value"));
             EXPECT_TRUE(doc->SetVariableValue(L"r", 5, "Set Variable Value"));
             return doc->GetCommandProcessor()->Undo() ? 2.5 : NAN;
         }},
    };
    for (const auto& [name, change] : routes) {
        SCOPED_TRACE(name);
        ReplaceDocument();
        const vnItemRef circle = CircleOfRadius();
        const vnItemRef area = doc->AddAreaMeasure(circle, 0);
        ASSERT_FALSE(area.expired());
        doc->UpdateItemSymbolicResult(area, false);
        ASSERT_EQ(Finished(area).kind, kResultComplete);
        const std::string path = folder / "figure.xml";
        const std::vector<double> measured = storedValues(doc, path);
        ASSERT_FALSE(measured.empty()) << "no exact result in terms of r";
        for (const double value : measured)
            EXPECT_DOUBLE_EQ(value, 3);

        const double now = change();
        ASSERT_DOUBLE_EQ(Value(L"r"), now);
        const auto areas = ItemsOf<vnAreaMeasure>();
        ASSERT_EQ(areas.size(), 1u);
        ASSERT_EQ(Finished(areas[0]).kind, kResultComplete);
        const std::vector<double> saved = storedValues(doc, path);
        ASSERT_FALSE(saved.empty());
        for (const double value : saved)
            EXPECT_DOUBLE_EQ(value, now);
        // A fresh load of the file stores the same values again.
        vnDoc* reopened = NewDocument();
        reopened->SetCodec(nullptr);
        ASSERT_TRUE(reopened->OnOpenDocument(path));
        const std::vector<double> again = storedValues(reopened, folder / "again.xml");
        EXPECT_EQ(again, saved);
        // The result read back follows the variable as the figure's own do.
        std::swap(doc, reopened);
        ASSERT_TRUE(doc->SetVariableValue(L"r", 5));
        const auto read = ItemsOf<vnAreaMeasure>();
        std::swap(doc, reopened);
        ASSERT_EQ(read.size(), 1u);
        const SymExpression readArea = read[0]->GetCurrentResult().value2.GetExpression(0);
        ASSERT_TRUE(readArea.IsScalar());
        SymScalar number(readArea.ToScalar());
        number.Reevaluate();
        EXPECT_NEAR(number.GetValue().x, 25 * std::numbers::pi, 1e-9);
        delete reopened;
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
