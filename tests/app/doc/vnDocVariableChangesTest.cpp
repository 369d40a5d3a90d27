// A variable's value changed by any route: the Real results, plots and tables
// that use it follow, undo brings the old value back, and the container
// keeps no variable the figure no longer has.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <numbers>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "doc/DocTestFixture.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnNgon.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnPolygon.h"
#include "doc/items/vnTableBox.h"
#include "doc/vnDocSolutionCheck.h"
#include "doc/xml/vnDocIO.h"
#include "engine/ConstraintCheck.h"
#include "engine/GeometryEngine.h"
#include "engine/SCVariableChangeHandler.h"
#include "engine/VariableValueArray.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"

#include <wx/strconv.h>
#include <wx/app.h>
#include <wx/dataobj.h>
#include <wx/docview.h>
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

TEST_F(VariableChangesTest, RealResultsFollowEveryRouteOfAVariableChange)
{
    // Figures whose size is one variable, at 3, with Real measures of them:
    // build makes the figure and its measures, read answers their numbers
    // now (found again each time: undo rebuilds the items), expected the
    // numbers at a value of the variable.
    struct Figure
    {
        const char* name;
        std::wstring variable;
        std::function<void()> build;
        std::function<std::vector<double>()> read;
        std::function<std::vector<double>(double)> expected;
    };
    const auto areaAndPerimeter = [this] {
        const auto areas = ItemsOf<vnAreaMeasure>();
        const auto perimeters = ItemsOf<vnPerimeterMeasure>();
        if (areas.size() != 1 || perimeters.size() != 1)
            return std::vector<double>();
        return std::vector<double>{Number(areas[0]), Number(perimeters[0])};
    };
    const auto measureAreaAndPerimeter = [this](const vnItemRef& shape) {
        ASSERT_FALSE(shape.expired());
        const vnItemRef area = doc->AddAreaMeasure(shape, 1);
        const vnItemRef perimeter = doc->AddPerimeterMeasure(shape, 1);
        ASSERT_FALSE(area.expired());
        ASSERT_FALSE(perimeter.expired());
        // As the drawing view does after making a measure.
        doc->UpdateItemSymbolicResult(area, false);
        doc->UpdateItemSymbolicResult(perimeter, false);
    };
    const Figure figures[] = {
        {"circle of radius r", L"r", [&] { measureAreaAndPerimeter(CircleOfRadius()); }, areaAndPerimeter,
         [](double r) {
             return std::vector<double>{std::numbers::pi * r * r, 2 * std::numbers::pi * r};
         }},
        // A regular hexagon whose centre is s from its corners.
        {"hexagon of side s", L"s",
         [&] {
             const auto centre = Point(0, 0);
             const auto corner = Point(3, 0);
             ASSERT_FALSE(doc->AddNgon(centre, corner, vnValueRef(SymExpression(SymScalar(6)), 0), true)
                              .expired());
             ASSERT_FALSE(doc->AddDistanceConstraint(centre, corner, Named(L"s", 3)).expired());
             const auto polygons = ItemsOf<vnPolygon>();
             ASSERT_EQ(polygons.size(), 1u);
             measureAreaAndPerimeter(polygons[0]);
         },
         areaAndPerimeter,
         [](double s) { return std::vector<double>{3 * std::sqrt(3.0) / 2 * s * s, 6 * s}; }},
        // A right triangle with legs a and 4: its third side.
        {"right triangle with leg a", L"a",
         [&] {
             const auto a = Point(0, 0);
             const auto b = Point(3, 0);
             const auto c = Point(0, 4);
             ASSERT_FALSE(doc->AddPerpendicularConstraint(Segment(a, b), Segment(a, c)).expired());
             Segment(b, c);
             ASSERT_FALSE(doc->AddDistanceConstraint(a, b, Named(L"a", 3)).expired());
             ASSERT_FALSE(doc->AddDistanceConstraint(a, c, vnValueRef(L"4", 0)).expired());
             ASSERT_FALSE(doc->AddDistanceMeasure(b, c, 1).expired());
         },
         [this] {
             const auto sides = ItemsOf<vnDistanceMeasure>();
             return sides.size() == 1 ? std::vector<double>{Number(sides[0])} : std::vector<double>();
         },
         [](double a) { return std::vector<double>{std::sqrt(a * a + 16)}; }},
    };
    // Each route changes the variable from 3 and returns the value it holds
    // afterwards.
    struct Route
    {
        const char* name;
        std::function<double(const std::wstring&)> change;
    };
    const Route routes[] = {
        {"the operation as a named step",
         [this](const std::wstring& v) {
             EXPECT_TRUE(doc->SetVariableValue(v, 2, "Set Variable Value"));
             return 2.0;
         }},
        {"the operation outside any step, as a slider's",
         [this](const std::wstring& v) {
             EXPECT_TRUE(doc->SetVariableValue(v, 4.5, wxString(), vnDoc::VariableRoute::kContinuous));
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
    const auto near = [](const std::vector<double>& found, const std::vector<double>& wanted) {
        if (found.size() != wanted.size())
            return false;
        for (std::size_t i = 0; i < found.size(); ++i)
            if (!(std::fabs(found[i] - wanted[i]) < 1e-9))
                return false;
        return true;
    };
    for (const Figure& figure : figures) {
        for (const Route& route : routes) {
            SCOPED_TRACE(std::string(figure.name) + ", " + route.name);
            ReplaceDocument();
            figure.build();
            doc->UpdateAll(true);
            ASSERT_TRUE(near(figure.read(), figure.expected(3))) << testing::PrintToString(figure.read());

            const double value = route.change(figure.variable);
            ASSERT_NEAR(Value(figure.variable), value, 1e-12);
            EXPECT_TRUE(near(figure.read(), figure.expected(value)))
                << testing::PrintToString(figure.read()) << " wanted "
                << testing::PrintToString(figure.expected(value));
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
        {"the operation as a named step",
         [this] { return doc->SetVariableValue(L"r", 2, "Set Variable Value") ? 2.0 : NAN; }},
        {"the operation outside any step, as a slider's",
         [this] {
             return doc->SetVariableValue(L"r", 4.5, wxString(), vnDoc::VariableRoute::kContinuous) ? 4.5
                                                                                                 : NAN;
         }},
        {"record handed to the engine",
         [this] {
             Variables().Get(L"r").value.SetValue(SCReal(1.25));
             return Variables().ApplyToEngine(L"r") ? 1.25 : NAN;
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

namespace {

// An engine whose first report of changed variables fails with an exception;
// every later report reaches the document as the engine's own reports do.
class FailingOnceReports : public SCVariableChangeHandler
{
public:
    explicit FailingOnceReports(vnDoc* doc) : m_doc(doc) {}
    void OnVariablesChanged(int code) override
    {
        if (!m_failed) {
            m_failed = true;
            throw std::runtime_error("the engine failed");
        }
        m_doc->OnEngineVariablesChanged(code);
    }

private:
    vnDoc* m_doc;
    bool m_failed = false;
};

} // namespace

TEST_F(VariableChangesTest, AfterAChangeTheEngineFailedInTablesStillFollowTheVariables)
{
    ASSERT_FALSE(doc->AddDistanceConstraint(Point(0, 0), Point(2, 0), Named(L"a", 2)).expired());
    ASSERT_FALSE(doc->AddDistanceConstraint(Point(0, 1), Point(6.5, 1), Named(L"b", 6.5)).expired());
    vnVariable a;
    ASSERT_TRUE(Variables().Find(L"a", a));
    vnResult result(SymExpression(SymScalar(L"a", SCReal(2)) * SymScalar(L"b", SCReal(6.5))),
                    kResultComplete);
    result.name = SCName(L"f");
    auto data = std::make_shared<vnTableData>();
    data->SetVariable(a);
    data->rowCount = 1;
    data->start = 1;
    data->end = 1;
    data->AddResult(result);
    const auto table =
        std::dynamic_pointer_cast<vnTableBox>(doc->AddTableBox(RealRect(0, 0, 100, 100), data).lock());
    ASSERT_TRUE(table);
    GeometryEngine& engine = *doc->GetGeometryEngine();
    engine.SetVariableChangeHandler(std::make_unique<FailingOnceReports>(doc));

    EXPECT_THROW(doc->SetVariableValue(L"b", 4, "Set Variable Value"), std::runtime_error);
    // The engine changes b by itself (as a drag does) and says so: the
    // table computes f = a b at a = 1 with the new value.
    VariableValueArray values;
    Variables().FillEngineList(values);
    for (int i = 0; i < values.Count(); ++i)
        if (values.NameAt(i).GetText() == L"b")
            values.SetValueAt(i, SCReal(5));
    engine.SetVariableValues(values);
    EXPECT_DOUBLE_EQ(Value(L"b"), 5);
    EXPECT_EQ(table->GetTable()->GetCellValue(0, 1).ToStdString(), "5.000000");
}

namespace {

// Figures and values they cannot have: a triangle with AB = a (3), AC = 5
// and the angle 1.1 at A, its third side BC measured as a number; and a
// right triangle at A with AB = 3 and the hypotenuse BC = c (5).
class ImpossibleValueTest : public VariableChangesTest
{
protected:
    void BuildTriangle()
    {
        doc->SetCodec(nullptr);
        const auto a = AddPointStep(0, 0);
        const auto b = Point(3, 0);
        const auto c = Point(5 * std::cos(1.1), 5 * std::sin(1.1));
        const auto ab = Segment(a, b);
        const auto ac = Segment(a, c);
        Segment(b, c);
        ASSERT_FALSE(doc->AddDistanceConstraint(a, b, Named(L"a", 3)).expired());
        ASSERT_FALSE(doc->AddDistanceConstraint(a, c, vnValueRef(L"5", 0)).expired());
        ASSERT_FALSE(doc->AddAngleConstraint(0, ab, ac, vnValueRef(L"1.1", 0)).expired());
        ASSERT_FALSE(doc->AddDistanceMeasure(b, c, 1).expired());
        Settled();
    }
    // The same triangle drawn as the Draw menu draws it: points with their
    // labels.
    void DrawTriangle()
    {
        doc->SetCodec(nullptr);
        const vnItemRef a = doc->AddPoint(s_point(0, 0), SCReal(0));
        const vnItemRef b = doc->AddPoint(s_point(3, 0), SCReal(0));
        const vnItemRef c = doc->AddPoint(s_point(5 * std::cos(1.1), 5 * std::sin(1.1)), SCReal(0));
        const vnItemRef ab = doc->AddLineSegment(a, b);
        const vnItemRef ac = doc->AddLineSegment(a, c);
        ASSERT_FALSE(doc->AddLineSegment(b, c).expired());
        ASSERT_FALSE(doc->AddDistanceConstraint(a, b, Named(L"a", 3)).expired());
        ASSERT_FALSE(doc->AddDistanceConstraint(a, c, vnValueRef(L"5", 0)).expired());
        ASSERT_FALSE(doc->AddAngleConstraint(0, ab, ac, vnValueRef(L"1.1", 0)).expired());
        ASSERT_FALSE(doc->AddDistanceMeasure(b, c, 1).expired());
        Settled();
    }
    void BuildRightTriangle()
    {
        doc->SetCodec(nullptr);
        const auto a = AddPointStep(0, 0);
        const auto b = Point(3, 0);
        const auto c = Point(0, 4);
        ASSERT_FALSE(doc->AddPerpendicularConstraint(Segment(a, b), Segment(a, c)).expired());
        Segment(b, c);
        ASSERT_FALSE(doc->AddDistanceConstraint(a, b, vnValueRef(L"3", 0)).expired());
        ASSERT_FALSE(doc->AddDistanceConstraint(b, c, Named(L"c", 5)).expired());
        ASSERT_FALSE(doc->AddDistanceMeasure(a, c, 1).expired());
        Settled();
    }
    void Settled()
    {
        doc->UpdateAll(true);
        doc->Modify(false);
    }

    // The places of the figure's points, in drawing order, to six decimals.
    std::string Points()
    {
        std::ostringstream text;
        for (const auto& point : ItemsOf<vnPoint>()) {
            const s_point p = GetPointLocation(point->GetSCGObject());
            text << std::round(p.x.x * 1e6) / 1e6 << ',' << std::round(p.y.x * 1e6) / 1e6 << ' ';
        }
        return text.str();
    }
    // The figure's one Real distance measure: its result now.
    vnResult Measured()
    {
        const auto measures = ItemsOf<vnDistanceMeasure>();
        return measures.size() == 1 ? measures[0]->GetCurrentResult() : vnResult();
    }
    // The length of the side the measure is of, from the points.
    double MeasuredFromPoints(std::size_t first, std::size_t second)
    {
        const auto points = ItemsOf<vnPoint>();
        if (points.size() != 3)
            return NAN;
        const s_point p = GetPointLocation(points[first]->GetSCGObject());
        const s_point q = GetPointLocation(points[second]->GetSCGObject());
        return std::hypot(p.x.x - q.x.x, p.y.x - q.y.x);
    }
};

} // namespace

TEST_F(ImpossibleValueTest, AValueTheFigureCannotHaveIsRefusedOnEveryRouteThatCanSaySo)
{
    const struct
    {
        const char* figure;
        std::wstring variable;
        double value;
        vnDoc::VariableRoute route;
        bool said;
        // At a = 0 the side's ends meet: a construction degenerates.
        bool degenerates = false;
    } cases[] = {
        {"triangle, a = -3, typed", L"a", -3, vnDoc::VariableRoute::kTyped, true},
        {"triangle, a = 0, typed", L"a", 0, vnDoc::VariableRoute::kTyped, true, true},
        {"triangle, a = -3, asked by the link", L"a", -3, vnDoc::VariableRoute::kRequested, false},
        {"right triangle, c = 2, typed", L"c", 2, vnDoc::VariableRoute::kTyped, true},
        {"right triangle, c = 2, asked by the link", L"c", 2, vnDoc::VariableRoute::kRequested, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.figure);
        ReplaceDocument();
        if (test.variable == L"a")
            BuildTriangle();
        else
            BuildRightTriangle();
        const double old = Value(test.variable);
        const std::string figure = Points();
        const vnResult measured = Measured();
        ASSERT_EQ(measured.kind, kResultComplete);
        const std::size_t entries = History().GetCount();
        messages.clear();

        EXPECT_FALSE(doc->SetVariableValue(test.variable, test.value, "Set Input", test.route));
        EXPECT_DOUBLE_EQ(Value(test.variable), old);
        EXPECT_EQ(Points(), figure);
        EXPECT_EQ(History().GetCount(), entries);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_FALSE(doc->IsWithoutSolution());
        const vnResult after = Measured();
        ASSERT_EQ(after.kind, kResultComplete);
        EXPECT_EQ(after.value2.GetExpression(0).GetText(15), measured.value2.GetExpression(0).GetText(15));
        if (test.said) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], test.degenerates
                                       ? "The value was not taken: with it a construction of the figure "
                                         "degenerates (the objects that define it fall together)."
                                       : "The value was not taken: the figure has no solution with it.");
        } else {
            EXPECT_TRUE(messages.empty());
        }
        // A value the figure can have is still taken.
        EXPECT_TRUE(doc->SetVariableValue(test.variable, test.variable == L"a" ? 7 : 6, "Set Input", test.route));
        EXPECT_EQ(History().GetCount(), entries + 1);
    }
    // The third side follows the figure: evaluated at a = 7 and from the
    // points.
    ReplaceDocument();
    BuildTriangle();
    ASSERT_TRUE(doc->SetVariableValue(L"a", 7, "Set Input"));
    const double side = std::sqrt(49 + 25 - 70 * std::cos(1.1));
    EXPECT_NEAR(MeasuredFromPoints(1, 2), side, 1e-9);
    EXPECT_NEAR(Number(ItemsOf<vnDistanceMeasure>().at(0)), side, 1e-9);
}

TEST_F(ImpossibleValueTest, ASliderThroughValuesWithoutASolutionShowsNoNumbersAndSavesOnlyValuesThatHeld)
{
    BuildTriangle();
    constexpr auto kSlider = vnDoc::VariableRoute::kContinuous;
    ASSERT_TRUE(doc->SetVariableValue(L"a", 4, wxString(), kSlider));
    const double side = std::sqrt(16 + 25 - 40 * std::cos(1.1));
    ASSERT_NEAR(Number(ItemsOf<vnDistanceMeasure>().at(0)), side, 1e-9);

    // Through values the figure cannot have: taken, without a message, and
    // the Real result says it has no value.
    for (const double value : {-1.0, -3.0}) {
        SCOPED_TRACE(value);
        messages.clear();
        EXPECT_TRUE(doc->SetVariableValue(L"a", value, wxString(), kSlider));
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(doc->IsWithoutSolution());
        EXPECT_DOUBLE_EQ(Value(L"a"), value);
        const vnResult result = Measured();
        EXPECT_NE(result.kind, kResultComplete);
        EXPECT_TRUE(result.value2.IsEmpty());
        EXPECT_EQ(result.text, L"(No value)");
    }
    // Saved meanwhile, the figure is the one at the value that last held.
    const std::string path = folder / "slider.xml";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_FALSE(doc->IsWithoutSolution());
    EXPECT_DOUBLE_EQ(Value(L"a"), 4);
    EXPECT_NEAR(Number(ItemsOf<vnDistanceMeasure>().at(0)), side, 1e-9);
    vnDoc* reopened = NewDocument();
    reopened->SetCodec(nullptr);
    ASSERT_TRUE(reopened->OnOpenDocument(path));
    EXPECT_DOUBLE_EQ(reopened->GetVariableContainer()->Get(L"a").value.GetValue().x, 4);
    delete reopened;

    // Back through them to a value that holds: the numbers are there again.
    ASSERT_TRUE(doc->SetVariableValue(L"a", -2, wxString(), kSlider));
    ASSERT_TRUE(doc->IsWithoutSolution());
    ASSERT_TRUE(doc->SetVariableValue(L"a", 6, wxString(), kSlider));
    EXPECT_FALSE(doc->IsWithoutSolution());
    const double longer = std::sqrt(36 + 25 - 60 * std::cos(1.1));
    EXPECT_NEAR(Number(ItemsOf<vnDistanceMeasure>().at(0)), longer, 1e-9);
    EXPECT_NEAR(MeasuredFromPoints(1, 2), longer, 1e-9);
}

TEST_F(ImpossibleValueTest, AValueThatMakesTheTwoPointsOfABisectorMeetIsRefusedAsADragThatDoesIs)
{
    // The bisector of A and B, with B at distance a from A and a point C on
    // the far side: at a = 0 the bisector has no direction of its own.
    const auto build = [this] {
        doc->SetCodec(nullptr);
        const auto a = AddPointStep(0, 0);
        const auto b = Point(3, 0);
        Point(1, 2);
        ASSERT_FALSE(doc->AddPerpendicularBisector(a, b).expired());
        ASSERT_FALSE(doc->AddDistanceConstraint(a, b, Named(L"a", 3)).expired());
        Settled();
    };
    const struct
    {
        const char* route;
        vnDoc::VariableRoute how;
        bool said;
    } cases[] = {
        {"typed", vnDoc::VariableRoute::kTyped, true},
        {"asked by the link", vnDoc::VariableRoute::kRequested, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.route);
        ReplaceDocument();
        build();
        const std::string figure = Points();
        const std::size_t entries = History().GetCount();
        messages.clear();
        EXPECT_FALSE(doc->SetVariableValue(L"a", 0, "Set Input", test.how)) << "the bisector's points met";
        EXPECT_DOUBLE_EQ(Value(L"a"), 3);
        EXPECT_EQ(Points(), figure);
        EXPECT_EQ(History().GetCount(), entries);
        EXPECT_FALSE(doc->IsWithoutSolution());
        if (test.said) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find("degenerates"), std::string::npos) << messages[0];
        } else {
            EXPECT_TRUE(messages.empty());
        }
        // Values near it are taken.
        EXPECT_TRUE(doc->SetVariableValue(L"a", 0.5, "Set Input", test.how));
        EXPECT_TRUE(doc->SetVariableValue(L"a", 5, "Set Input", test.how));
    }
    // An animation passes over the value: the document has no solution
    // there, and the next value places the figure again.
    ReplaceDocument();
    build();
    constexpr auto kSlider = vnDoc::VariableRoute::kContinuous;
    ASSERT_TRUE(doc->SetVariableValue(L"a", 1, wxString(), kSlider));
    ASSERT_FALSE(doc->IsWithoutSolution());
    EXPECT_TRUE(doc->SetVariableValue(L"a", 0, wxString(), kSlider));
    EXPECT_TRUE(doc->IsWithoutSolution());
    EXPECT_TRUE(doc->SetVariableValue(L"a", 0.5, wxString(), kSlider));
    EXPECT_FALSE(doc->IsWithoutSolution());
    EXPECT_DOUBLE_EQ(Value(L"a"), 0.5);
}

TEST_F(ImpossibleValueTest, AnExactResultIsComparedWithTheFigureOnlyAtValuesWhereTheFigureHasASolution)
{
    BuildTriangle();
    const auto points = ItemsOf<vnPoint>();
    ASSERT_EQ(points.size(), 3u);
    const vnItemRef exact = doc->AddDistanceMeasure(points[1], points[2], 0);
    ASSERT_FALSE(exact.expired());
    doc->UpdateItemSymbolicResult(exact, false);
    const auto* holder = dynamic_cast<const vnItemSymbolicResult*>(exact.lock().get());
    ASSERT_NE(holder, nullptr);
    // The third side by the law of cosines, in the variable a.
    const SymScalar a(L"a", SCReal(3));
    const SymExpression law(Sqrt(a * a + SymScalar(SCReal(25)) - SymScalar(SCReal(10 * std::cos(1.1))) * a));
    constexpr auto kSlider = vnDoc::VariableRoute::kContinuous;
    // At a = 4, then at a = -1 where the figure has no solution and stays
    // where it had one (a = 4), then at a = 6 on the far side. At a = -1 the
    // formula reads a number the held figure does not show, and the Real
    // result has none: there is nothing to compare it with.
    const struct
    {
        double a;
        bool solved;
    } cases[] = {{4, true}, {-1, false}, {6, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.a);
        ASSERT_TRUE(doc->SetVariableValue(L"a", test.a, wxString(), kSlider));
        ASSERT_EQ(doc->IsWithoutSolution(), !test.solved);
        const std::map<std::wstring, double> values = doc->GetResultManager()->VariableValues();
        std::vector<double> formula, figure;
        if (!test.solved) {
            EXPECT_FALSE(holder->TwinNumbers(law, values, formula, figure))
                << "the formula reads " << (formula.empty() ? NAN : formula[0]) << " against the held figure's "
                << (figure.empty() ? NAN : figure[0]);
            continue;
        }
        const double side = std::sqrt(test.a * test.a + 25 - 10 * test.a * std::cos(1.1));
        ASSERT_TRUE(holder->TwinNumbers(law, values, formula, figure));
        ASSERT_EQ(formula.size(), 1u);
        ASSERT_EQ(figure.size(), 1u);
        EXPECT_NEAR(formula[0], side, 1e-9);
        EXPECT_NEAR(figure[0], side, 1e-9);
        // The item's own exact result is the figure's there too.
        const vnResult result = holder->GetCurrentResult();
        ASSERT_EQ(result.kind, kResultComplete);
        ASSERT_TRUE(holder->TwinNumbers(result.value2.GetExpression(0), values, formula, figure));
        EXPECT_NEAR(formula.at(0), side, 1e-9);
    }
}

namespace {

// A view of the document that counts the transforms of the whole model it
// is told of, as the drawing view takes them to rescale itself.
class TransformCountingView : public wxView
{
public:
    explicit TransformCountingView(vnDoc* doc)
    {
        Bind(vnEVT_DOC_MODEL_TRANSFORMED, [this](wxCommandEvent&) { ++transforms; });
        SetDocument(doc);
    }
    // Leaves the document without asking it to close.
    ~TransformCountingView() override
    {
        if (m_viewDocument)
            m_viewDocument->GetViews().DeleteObject(this);
        m_viewDocument = nullptr;
    }
    void OnDraw(wxDC*) override {}
    int transforms = 0;
};

} // namespace

TEST_F(ImpossibleValueTest, ARefusedValueLeavesTheViewWhereItWas)
{
    // A segment AB = a free to move, its only length: a new length rescales
    // the whole figure, which the view is told of so that the drawing keeps
    // its size.
    doc->SetCodec(nullptr);
    const auto a = AddPointStep(0, 0);
    const auto b = Point(3, 0);
    Segment(a, b);
    ASSERT_FALSE(doc->AddDistanceConstraint(a, b, Named(L"a", 3)).expired());
    Settled();
    auto view = std::make_unique<TransformCountingView>(doc);
    const auto settle = [] {
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
    };
    settle();
    ASSERT_EQ(ItemsOf<vnDistanceConstraint>().size(), 1u);
    const struct
    {
        const char* route;
        std::function<bool()> refused;
    } routes[] = {
        {"typed in the pane", [this] { return doc->SetVariableValue(L"a", -3, "Set Variable Value"); }},
        {"asked by the link",
         [this] { return doc->SetVariableValue(L"a", -3, "Set Input", vnDoc::VariableRoute::kRequested); }},
        {"typed on the drawing",
         [this] {
             return doc->SetDistanceConstraintValue(ItemsOf<vnDistanceConstraint>().at(0), vnValueRef(L"-3", 0),
                                                    true);
         }},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.route);
        view->transforms = 0;
        EXPECT_FALSE(route.refused());
        settle();
        EXPECT_EQ(view->transforms, 0);
    }
    // A value that is taken tells the view of the rescaled figure.
    view->transforms = 0;
    ASSERT_TRUE(doc->SetDistanceConstraintValue(ItemsOf<vnDistanceConstraint>().at(0), vnValueRef(L"6", 0), true));
    settle();
    EXPECT_GT(view->transforms, 0);
}

namespace {

// The triangle's whole state, each part on its own so that a difference
// names the part: every variable with its value, range and lock, every
// point's place and the Real measure's number, all to the last bit, and the
// document as written.
struct WholeFigure
{
    std::string variables;
    std::string numbers;
    std::string text;
};

// The first line where the written texts differ, with both versions of it;
// empty when they are the same. The document writes UTF-16.
std::string FirstDifference(const std::string& after, const std::string& before)
{
    const auto lines = [](const std::string& bytes) {
        std::vector<std::string> found;
        std::istringstream in(wxString(bytes.data(), wxMBConvUTF16LE(), bytes.size()).utf8_string());
        for (std::string line; std::getline(in, line);)
            found.push_back(line);
        return found;
    };
    const std::vector<std::string> a = lines(after), b = lines(before);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
        if (x != y)
            return "line " + std::to_string(i + 1) + ": " + x + " instead of " + y;
    }
    return after == before ? std::string() : "the same lines in other bytes";
}

// Document text of a figure whose point element never closes.
const std::string kBrokenFigure = "<vn><document><point id=\"1\" x=\"0\" y=\"0\"</document></vn>";

} // namespace

TEST_F(ImpossibleValueTest, ARefusalLeavesTheWholeFigureAsItWasOnEveryRoute)
{
    const auto whole = [this] {
        WholeFigure state;
        std::ostringstream variables;
        variables.precision(17);
        for (const auto& [name, record] : Variables().GetEntries())
            variables << wxString(name).utf8_string() << '=' << record.value.GetValue().x << " ["
                      << record.minimum.x << ',' << record.maximum.x << "] " << record.locked << '\n';
        state.variables = variables.str();
        std::ostringstream numbers;
        numbers.precision(17);
        for (const auto& point : ItemsOf<vnPoint>()) {
            const s_point p = GetPointLocation(point->GetSCGObject());
            numbers << p.x.x << ',' << p.y.x << ' ';
        }
        for (const auto& measure : ItemsOf<vnDistanceMeasure>())
            numbers << "| " << Number(measure);
        state.numbers = numbers.str();
        state.text = Text();
        return state;
    };
    const auto expectSame = [](const WholeFigure& after, const WholeFigure& before) {
        EXPECT_EQ(after.variables, before.variables);
        EXPECT_EQ(after.numbers, before.numbers);
        EXPECT_EQ(FirstDifference(after.text, before.text), "");
    };
    // What a drag does at each move of A, in the step the drag mode keeps
    // open from the press to the release.
    const auto dragFirstPoint = [this] {
        Select({ItemsOf<vnPoint>().at(0)});
        doc->DragSelection(s_point(0, 0), s_point(1, 0.5), s_point(0, 0), s_point(1, 0.5));
    };
    // A paste or a link's Load XML of a figure that does not read, in the
    // step its caller opens.
    const auto brokenLoad = [this] {
        wxCustomDataObject data(wxDataFormat(wxT("XML")));
        data.SetData(kBrokenFigure.size(), kBrokenFigure.data());
        vnDocUndo step(doc, "Load XML");
        EXPECT_FALSE(vnDocIO().LoadXmlText(*doc, data));
    };
    // A figure file that does not read, opened into this figure.
    const auto brokenFile = [this] { EXPECT_FALSE(doc->LoadFileBytes(kBrokenFigure, false, wxString())); };
    constexpr auto kTyped = vnDoc::VariableRoute::kTyped;
    constexpr auto kRequested = vnDoc::VariableRoute::kRequested;
    const struct
    {
        const char* route;
        // Run in the open step of a drag, which the release closes after
        // the refusal.
        bool inDrag;
        std::function<void()> before;
        double value;
        vnDoc::VariableRoute given;
    } cases[] = {
        {"typed in the pane, a = -3", false, nullptr, -3, kTyped},
        {"asked by the link, a = 0", false, nullptr, 0, kRequested},
        {"asked by the link during a drag, a = 0", true, dragFirstPoint, 0, kRequested},
        {"typed during a drag, a = -3", true, dragFirstPoint, -3, kTyped},
        {"asked by the link after a broken Load XML, a = -2", false, brokenLoad, -2, kRequested},
        {"asked by the link after a broken Load XML, a = 0", false, brokenLoad, 0, kRequested},
        {"asked by the link after a broken Load XML, a = 1e308", false, brokenLoad, 1e308, kRequested},
        {"typed after a broken Load XML, a = -2", false, brokenLoad, -2, kTyped},
        {"asked by the link after a broken file, a = -2", false, brokenFile, -2, kRequested},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.route);
        ReplaceDocument();
        DrawTriangle();
        std::optional<vnDocUndo> drag;
        if (test.inDrag)
            drag.emplace(doc, "Drag");
        const WholeFigure start = whole();
        if (test.before) {
            test.before();
            // A drag moves the figure; a broken load leaves it as it was.
            if (!test.inDrag)
                expectSame(whole(), start);
        }
        const WholeFigure before = whole();
        const std::size_t entries = History().GetCount();
        const bool modified = doc->IsModified();

        EXPECT_FALSE(doc->SetVariableValue(L"a", test.value, test.inDrag ? wxString() : wxString("Set Input"),
                                           test.given));
        expectSame(whole(), before);
        EXPECT_EQ(doc->IsModified(), modified);
        if (drag) {
            // The drag goes on with what it was moving, and the release keeps
            // it: it is the step the history gets.
            doc->DragSelection(s_point(1, 0.5), s_point(2, 1), s_point(1, 0.5), s_point(2, 1));
            const s_point a = GetPointLocation(ItemsOf<vnPoint>().at(0)->GetSCGObject());
            EXPECT_NEAR(a.x.x, 2, 1e-9);
            EXPECT_NEAR(a.y.x, 1, 1e-9);
            const WholeFigure dragged = whole();
            doc->DragSelectedItems();
            drag->Commit();
            drag.reset();
            const WholeFigure released = whole();
            expectSame(released, dragged);
            EXPECT_NE(released.numbers, start.numbers);
            EXPECT_EQ(History().GetCount(), entries + 1);
            EXPECT_EQ(CurrentStepName(), "Drag");
        } else {
            EXPECT_EQ(History().GetCount(), entries);
        }
        // Nothing of the refusal lingers: a value the figure can have is
        // taken, as one step of its own that undo takes back.
        EXPECT_EQ(doc->GetUndoNesting(), 0);
        const WholeFigure settled = whole();
        const std::size_t steps = History().GetCount();
        EXPECT_TRUE(doc->SetVariableValue(L"a", 7, "Set Input", test.given));
        EXPECT_DOUBLE_EQ(Value(L"a"), 7);
        EXPECT_EQ(History().GetCount(), steps + 1);
        const double side = std::sqrt(49 + 25 - 70 * std::cos(1.1));
        EXPECT_NEAR(MeasuredFromPoints(1, 2), side, 1e-9);
        // The undo snapshot holds the figure as the document writes it.
        ASSERT_TRUE(History().Undo());
        EXPECT_EQ(FirstDifference(whole().text, settled.text), "");
    }
}

TEST_F(ImpossibleValueTest, TheFigureASliderLeftWithoutASolutionComesBackWhereItHeldForTheNextStep)
{
    // A perpendicular through D to the segment CD meets the circle about C
    // through A while t (AB and BD) is small; from t = 3.3 on it misses the
    // circle, and the slider leaves the points where those values took them.
    // The next step's snapshot puts the figure back at t = 0.5, where it last
    // held: solved again from where the slider left it, the intersection
    // found no place and the figure passed for one with a solution.
    doc->SetCodec(nullptr);
    const vnItemRef a = doc->AddPoint(s_point(-4.978, 0.38), SCReal(0));
    const vnItemRef b = doc->AddPoint(s_point(-0.113, 3.822), SCReal(0));
    const vnItemRef c = doc->AddPoint(s_point(-0.768, 5.183), SCReal(0));
    ASSERT_FALSE(doc->AddDistanceConstraint(a, b, Named(L"t", 5.959)).expired());
    const vnItemRef d = doc->AddPoint(s_point(2.094, 3.696), SCReal(0));
    const vnItemRef cd = doc->AddLineSegment(c, d);
    ASSERT_FALSE(doc->AddDistanceConstraint(b, d, Named(L"t", 2.21)).expired());
    ASSERT_FALSE(doc->AddPerpendicularLine(cd, d).expired());
    const auto lines = ItemsOf<vnLineInfinite>();
    ASSERT_EQ(lines.size(), 1u);
    const vnItemRef circle = doc->AddCircle(c, a);
    ASSERT_FALSE(doc->AddIntersection(lines[0], circle).expired());
    Settled();
    const GeometryEngine& engine = *doc->GetGeometryEngine();

    constexpr auto kSlider = vnDoc::VariableRoute::kContinuous;
    ASSERT_TRUE(doc->SetVariableValue(L"t", 0.5, wxString(), kSlider));
    ASSERT_FALSE(doc->IsWithoutSolution());
    const std::string held = Points();
    for (const double value : {3.3, 6.2, 9.0}) {
        ASSERT_TRUE(doc->SetVariableValue(L"t", value, wxString(), kSlider));
        ASSERT_TRUE(doc->IsWithoutSolution()) << value;
    }
    Text();
    EXPECT_FALSE(doc->IsWithoutSolution());
    EXPECT_DOUBLE_EQ(Value(L"t"), 0.5);
    EXPECT_EQ(Points(), held);
    EXPECT_TRUE(UnmetConstraints(engine).empty()) << UnmetConstraints(engine).size() << " unmet";
}

TEST_F(ImpossibleValueTest, ASliderThroughValuesWithoutASolutionComesBackToTheSameFigure)
{
    // A slider or an animation takes values the figure cannot have (no
    // message may interrupt it). Slid back to a value it had, the figure is
    // the one it was there; a value then typed or asked for that it cannot
    // have either is refused and leaves the figure at the last value it had.
    constexpr auto kSlider = vnDoc::VariableRoute::kContinuous;
    const struct
    {
        const char* route;
        std::function<void()> after;
        // Back at a = 3 (where the figure started) rather than at a = 2.
        bool atStart;
    } cases[] = {
        {"slid back to a = 3", [this] { EXPECT_TRUE(doc->SetVariableValue(L"a", 3, wxString(), kSlider)); },
         true},
        {"then a = -3 typed",
         [this] {
             EXPECT_FALSE(
                 doc->SetVariableValue(L"a", -3, "Set Variable Value", vnDoc::VariableRoute::kTyped));
         },
         false},
        {"then a = 0 asked by the link",
         [this] {
             EXPECT_FALSE(doc->SetVariableValue(L"a", 0, "Set Input", vnDoc::VariableRoute::kRequested));
         },
         false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.route);
        ReplaceDocument();
        DrawTriangle();
        const std::string startPoints = Points();
        const std::string startText = Text();
        ASSERT_TRUE(doc->SetVariableValue(L"a", 2, wxString(), kSlider));
        const std::string points = Points();
        const std::string text = Text();
        for (const double value : {-1.0, -4.0}) {
            EXPECT_TRUE(doc->SetVariableValue(L"a", value, wxString(), kSlider));
            EXPECT_TRUE(doc->IsWithoutSolution()) << value;
        }
        test.after();
        EXPECT_FALSE(doc->IsWithoutSolution());
        EXPECT_DOUBLE_EQ(Value(L"a"), test.atStart ? 3 : 2);
        EXPECT_EQ(Points(), test.atStart ? startPoints : points);
        EXPECT_EQ(FirstDifference(Text(), test.atStart ? startText : text), "");
    }
}

TEST_F(ImpossibleValueTest, SavedAfterAPlayAPointOnACurveHasItsPlaceAtTheValueThatHeld)
{
    // A point on an ellipse, a given distance from a focus, with the tangent
    // through it to a circle of radius s: every value of the play below
    // leaves the point without a place. Saved, the figure goes back to the
    // value that last held, where the point has its place again.
    constexpr auto kSlider = vnDoc::VariableRoute::kContinuous;
    // Each step as an edit makes it: one undo step and one resolve.
    const auto step = [this](const std::function<vnItemRef()>& make) {
        vnDocUndo undo(doc, "Step");
        vnDocResolveConstraints batch(doc);
        const vnItemRef made = make();
        EXPECT_FALSE(made.expired());
        undo.Commit();
        return made;
    };
    const auto point = [&](double x, double y) {
        return step([&] { return doc->AddPoint(s_point(x, y), SCReal(0)); });
    };
    const vnItemRef p1 = point(-2.869, -1.093);
    const vnItemRef p2 = point(-0.891, 4.1);
    const vnItemRef p3 = point(-5.812, -3.092);
    const vnItemRef ellipse = step([&] { return doc->AddEllipse(p1, p2, p3); });
    const vnItemRef circle = step([&] { return doc->AddCircle(p3, p1); });
    vnItemRef onEllipse;
    step([&] {
        onEllipse = doc->AddPoint(s_point(-1.627, -1.8), SCReal(0));
        return doc->AddIncidence(onEllipse, ellipse);
    });
    step([&] { return doc->AddTangentToCurve(circle, onEllipse); });
    step([&] { return doc->AddIncidence(p2, circle); });
    step([&] { return doc->AddDistanceConstraint(onEllipse, p1, Named(L"d", 7.308)); });
    step([&] { return doc->AddCircleRadiusConstraint(circle, Named(L"s", 4.896)); });
    const GeometryEngine& engine = *doc->GetGeometryEngine();
    ASSERT_TRUE(FigureStateOf(engine).unsolved.empty());
    const SCGObject object = onEllipse.lock()->GetSCGObject();
    const s_point placed = GetPointLocation(object);
    const double held = Value(L"s");

    for (int i = 0; i <= 7; ++i)
        doc->SetVariableValue(L"s", 0.5 + (9 - 0.5) * i / 7, wxString(), kSlider);
    ASSERT_TRUE(doc->IsWithoutSolution());
    ASSERT_FALSE(object->has_value());

    ASSERT_TRUE(doc->OnSaveDocument(folder / "played.xml"));
    EXPECT_FALSE(doc->IsWithoutSolution());
    EXPECT_DOUBLE_EQ(Value(L"s"), held);
    EXPECT_TRUE(object->has_value()) << "the point on the ellipse has no place at the value that held";
    EXPECT_TRUE(FigureStateOf(engine).unsolved.empty());
    EXPECT_TRUE(FigureStateOf(engine).unmet.empty());
    const s_point back = GetPointLocation(object);
    EXPECT_NEAR(back.x.x, placed.x.x, 1e-9);
    EXPECT_NEAR(back.y.x, placed.y.x, 1e-9);
}
