// Exact results that the figure confirms. An olympiad figure is built
// through the document's own operations: a triangle ABC with |AB| = a,
// |AC| = b and the angle θ at A, the orthocentre H from two altitudes, the
// circumcentre O from two perpendicular bisectors and the circumcircle, the
// incircle, a circle made tangent to the three sides. At
// value sets on both sides of every branch (acute, A obtuse, B obtuse, θ
// past π) every exact result, taken at the variables' values, gives what the
// figure's own coordinates give: read at once, after a save and reopen, and
// through a table column. A formula made stale on purpose is derived anew on
// every route that reads it.

#include "doc/xml/DocXmlElementsFixture.h"

#include "doc/AtOnceResultsFixture.h"
#include "doc/OlympiadTriangle.h"

#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/items/vnAngle.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "doc/vnDocEquivalence.h"
#include "expr/core/RValue.h"
#include "geom/vqAngleQuadrant.h"
#include "plots/vnPlot.h"
#include "plots/vnTable.h"
#include "plots/vnVariablePlot.h"
#include "support/SymValueTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

const wchar_t* const kTheta = L"\u03b8";
constexpr double kPi = 3.141592653589793;

s_point At(const vnItemRef& point)
{
    return GetPointLocation(point.lock()->GetSCGObject());
}

// The angle between the rays from the corner to p and to q, in [0, π].
double Corner(const vnItemRef& p, const vnItemRef& corner, const vnItemRef& q)
{
    const s_vector u = At(p) - At(corner);
    const s_vector v = At(q) - At(corner);
    return std::atan2(std::abs(Cross(u, v).x), s_vector::Dot(u, v).x);
}

double Length(const vnItemRef& p, const vnItemRef& q)
{
    const s_vector d = At(p) - At(q);
    return std::hypot(d.x.x, d.y.x);
}

// The angle item's quadrant for the rays from the corner towards toward1
// along line1 and towards toward2 along line2.
int Quadrant(const vnItemRef& line1, const vnItemRef& toward1, const vnItemRef& line2,
             const vnItemRef& toward2, const vnItemRef& corner)
{
    const s_vector r1 = At(toward1) - At(corner);
    const s_vector r2 = At(toward2) - At(corner);
    return QuadrantNumber(vqAngleQuadrant(
        s_vector::Dot(LineDirection(line1.lock()->GetSCGObject().GetNumericLine()), r1) > SCReal(0),
        s_vector::Dot(LineDirection(line2.lock()->GetSCGObject().GetNumericLine()), r2) > SCReal(0)));
}

// A formula's value with each of the document's variables put in by its
// number, as a table's row puts them in.
double ValueAt(const SymExpression& formula, const std::map<std::wstring, double>& values)
{
    if (!formula.IsScalar())
        return NAN;
    return ValueWith(formula.ToScalar(), values);
}

std::string FormulaText(const vnResult& result)
{
    const SymExpression e = result.value2.GetExpression(0);
    const std::wstring text = e.IsScalar() ? e.ToScalar().GetText(15) : L"(none)";
    return std::string(text.begin(), text.end());
}

// The figure and, for each exact result, the quantity the figure's own
// coordinates give.
struct Olympiad
{
    vnItemRef a, b, c, h, o;
    olympiad::Incircle incircle;
    std::wstring inradius;
    // Exact result names and how the figure measures each.
    std::vector<std::pair<std::wstring, std::function<double()>>> results;
};

std::wstring ResultNameOf(const vnItemRef& item)
{
    const auto result = std::dynamic_pointer_cast<vnItemSymbolicResult>(item.lock());
    return result ? result->GetNameText() : std::wstring();
}

// One value set: a, b and θ, reached by small steps of θ as Play takes it.
struct ValueSet
{
    const char* name;
    double a;
    double b;
    double theta;
};

const ValueSet kValueSets[] = {
    {"all acute", 5, 5.5, 1.0},        {"A obtuse", 5, 5.5, 2.2},      {"B obtuse, H outside", 3, 8, 0.6},
    {"theta past pi", 5, 5.5, 5.2936}, {"back to acute", 5, 5.5, 1.2},
};

class ConfirmedResultsTest : public AtOnceResultsFixture<DocXmlElementsFixture>
{
protected:
    // Draw > Segment A(-2, 1) -> B(3, 0) -> C(0, 4) -> A; |AB| = a, |AC| = b,
    // the angle θ at A; the altitudes through C and B meeting at H, HB and
    // HC; the perpendicular bisectors of AB and AC meeting at O, the circle
    // about O through A. Calculate: ∠BHC, the angle of the two altitudes,
    // the angle at B, |OH|, |BH|, the circumradius and the inradius.
    Olympiad Build(vnDoc& d)
    {
        Olympiad f;
        vnItemRef hb, hc, altitudeC, altitudeB;
        const olympiad::Triangle t =
            olympiad::Build(d, s_point(-2, 1), s_point(3, 0), s_point(0, 4), [&](olympiad::Triangle& t) {
                altitudeC = olympiad::LineMadeBy(d, [&] { d.AddPerpendicularLine(t.ab, t.c); });
                altitudeB = olympiad::LineMadeBy(d, [&] { d.AddPerpendicularLine(t.ca, t.b); });
                EXPECT_FALSE(altitudeC.expired() || altitudeB.expired());
                f.h = d.AddIntersection(altitudeC, altitudeB);
                EXPECT_FALSE(f.h.expired());
                hb = d.AddLineSegment(f.h, t.b);
                hc = d.AddLineSegment(f.h, t.c);
            });
        f.a = t.a;
        f.b = t.b;
        f.c = t.c;
        f.o = t.o;
        const vnItemRef ab = t.ab;
        const vnItemRef bc = t.bc;
        const vnItemRef circumcircle = t.circle;
        f.incircle = olympiad::AddIncircle(d, t, s_point(-2, 1), s_point(3, 0), s_point(0, 4));
        d.UpdateAll(false);

        const auto add = [&f](const vnItemRef& measure, std::function<double()> figure) {
            EXPECT_FALSE(measure.expired());
            f.results.emplace_back(ResultNameOf(measure), std::move(figure));
        };
        const Olympiad& g = f;
        add(d.AddAngleMeasure(Quadrant(hb, f.b, hc, f.c, f.h), hb, hc),
            [&g] { return Corner(g.b, g.h, g.c); });
        // The altitudes' own angle: the figure's is the Real measure of the
        // same quadrant.
        const vnItemRef realAltitudes =
            d.AddAngleMeasure(Quadrant(altitudeC, f.c, altitudeB, f.b, f.h), altitudeC, altitudeB, 1);
        add(d.AddAngleMeasure(Quadrant(altitudeC, f.c, altitudeB, f.b, f.h), altitudeC, altitudeB),
            [realAltitudes] {
                return ValueAt(realAltitudes.lock()->GetResult(0).value2.GetExpression(0), {});
            });
        add(d.AddAngleMeasure(Quadrant(ab, f.a, bc, f.c, f.b), ab, bc),
            [&g] { return Corner(g.a, g.b, g.c); });
        add(d.AddDistanceMeasure(f.o, f.h), [&g] { return Length(g.o, g.h); });
        add(d.AddDistanceMeasure(f.b, f.h), [&g] { return Length(g.b, g.h); });
        add(d.AddCircleRadiusMeasure(circumcircle), [&g] { return Length(g.o, g.a); });
        f.inradius = ResultNameOf(d.AddCircleRadiusMeasure(f.incircle.circle));
        d.UpdateAll(false);
        return f;
    }

    // Takes θ to the value by steps of at most 0.1, as Play does, after a
    // and b.
    static void Reach(vnDoc& d, const ValueSet& set)
    {
        ASSERT_TRUE(d.SetVariableValue(L"a", set.a)) << set.name;
        ASSERT_TRUE(d.SetVariableValue(L"b", set.b)) << set.name;
        double theta = d.GetVariableValueMap().at(kTheta);
        while (std::fabs(set.theta - theta) > 1e-12) {
            theta += std::clamp(set.theta - theta, -0.1, 0.1);
            ASSERT_TRUE(d.SetVariableValue(kTheta, theta, wxString(), vnDoc::VariableRoute::kContinuous))
                << set.name << " at " << theta;
        }
        d.UpdateAll(false);
    }

    // Each result of the document, by name, against the figure.
    static void ExpectConfirmed(vnDoc& d, const Olympiad& figure, const std::string& when)
    {
        const std::map<std::wstring, double> values = d.GetVariableValueMap();
        for (const auto& [name, measured] : figure.results) {
            vnResult result;
            ASSERT_TRUE(d.FindMeasurementResult(name, result)) << when;
            ASSERT_EQ(result.kind, kResultComplete) << when;
            const double drawn = measured();
            EXPECT_NEAR(ValueAt(result.value2.GetExpression(0), values), drawn, 1e-7)
                << when << ": " << std::string(name.begin(), name.end()) << " = " << FormulaText(result);
        }
    }
};

} // namespace

TEST_F(ConfirmedResultsTest, EveryExactResultIsTheFiguresOnBothSidesOfEveryBranchAndAfterReopening)
{
    const Olympiad figure = Build(*doc);
    ASSERT_EQ(figure.results.size(), 6u);
    ExpectConfirmed(*doc, figure, "as built");
    for (const ValueSet& set : kValueSets) {
        Reach(*doc, set);
        ExpectConfirmed(*doc, figure, set.name);

        // The same figure read back from its file shows the same results;
        // the original's coordinates are the ones saved.
        std::string bytes;
        ASSERT_TRUE(doc->WriteBytes(bytes, false));
        delete std::exchange(reopened, NewDocument());
        reopened->SetCodec(io);
        ASSERT_TRUE(reopened->ReadBytes(bytes));
        ExpectConfirmed(*reopened, figure, std::string(set.name) + ", reopened");
    }
}

// The inradius read from the triangle's own coordinates, twice its area
// over its perimeter, on both sides of every branch: past θ = π the
// formula of the radius changes sign, and the radius stays non-negative.
TEST_F(ConfirmedResultsTest, TheInradiusIsTheTrianglesOnBothSidesOfAStraightAngle)
{
    const Olympiad figure = Build(*doc);
    for (const ValueSet& set : kValueSets) {
        Reach(*doc, set);
        vnResult result;
        ASSERT_TRUE(doc->FindMeasurementResult(figure.inradius, result)) << set.name;
        ASSERT_EQ(result.kind, kResultComplete) << set.name;
        const double twiceArea = std::abs(Cross(At(figure.b) - At(figure.a), At(figure.c) - At(figure.a)).x);
        const double inradius = twiceArea / (Length(figure.a, figure.b) + Length(figure.b, figure.c) +
                                             Length(figure.c, figure.a));
        EXPECT_NEAR(ValueAt(result.value2.GetExpression(0), doc->GetVariableValueMap()), inradius, 1e-7)
            << set.name << ": " << FormulaText(result);
    }
}

// A table of ∠BHC against θ made while the triangle is acute; then θ = 0.6
// and b = 8 are typed (B obtuse, H outside): each row gives the angle the
// figure draws at that θ.
TEST_F(ConfirmedResultsTest, ATableColumnGivesTheFiguresAngleInEveryRow)
{
    const Olympiad figure = Build(*doc);
    Reach(*doc, kValueSets[0]);
    vnVariable theta;
    ASSERT_TRUE(Variables().Find(kTheta, theta));
    vnResult angle;
    ASSERT_TRUE(doc->FindMeasurementResult(figure.results[0].first, angle));
    auto data = std::make_shared<vnTableData>();
    data->SetVariable(theta);
    data->rowCount = 3;
    data->start = 0.5;
    data->end = 0.7;
    data->AddResult(angle);
    const auto table =
        std::dynamic_pointer_cast<vnTableBox>(doc->AddTableBox(RealRect(0, 0, 100, 100), data).lock());
    ASSERT_TRUE(table);
    ASSERT_TRUE(doc->SetVariableValue(kTheta, 0.6));
    ASSERT_TRUE(doc->SetVariableValue(L"b", 8));
    ASSERT_GT(Corner(figure.a, figure.b, figure.c), kPi / 2) << "B obtuse";
    std::vector<std::string> cells;
    for (int row = 0; row < 3; ++row)
        cells.push_back(table->GetTable()->GetCellValue(row, 1).ToStdString());
    for (int row = 0; row < 3; ++row) {
        const double value = 0.5 + 0.1 * row;
        ASSERT_TRUE(doc->SetVariableValue(kTheta, value));
        EXPECT_NEAR(std::stod(cells[row]), figure.results[0].second(), 1e-5) << "theta = " << value;
    }
}

// A formula that no longer describes the figure, put in place of a result,
// is derived anew wherever the result is read: its label, Get Output and the
// output pane, a table cell, a plot sample and the file.
TEST_F(ConfirmedResultsTest, AStaleFormulaIsDerivedAnewOnEveryRoute)
{
    const Olympiad figure = Build(*doc);
    Reach(*doc, kValueSets[2]);
    const std::wstring name = figure.results[0].first;
    vnResult fresh;
    ASSERT_TRUE(doc->FindMeasurementResult(name, fresh));
    vnVariable theta;
    ASSERT_TRUE(Variables().Find(kTheta, theta));
    auto tableData = std::make_shared<vnTableData>();
    tableData->SetVariable(theta);
    tableData->rowCount = 1;
    tableData->start = tableData->end = theta.value.GetValue().x;
    tableData->AddResult(fresh);
    const auto table =
        std::dynamic_pointer_cast<vnTableBox>(doc->AddTableBox(RealRect(0, 0, 100, 100), tableData).lock());
    auto plotData = std::make_shared<vnPlotData>();
    plotData->SetVariable(theta);
    plotData->start = 0.5;
    plotData->end = 0.7;
    plotData->AddResult(fresh);
    const auto plot = std::dynamic_pointer_cast<vnPlotBox>(
        doc->AddPlotBox(RealRect(0, 0, 100, 100), plotData, 100, 100).lock());
    ASSERT_TRUE(table && plot);

    vnItemPtr measure;
    for (const vnItemPtr& item : Items().DrawOrder())
        if (ResultNameOf(item) == name)
            measure = item;
    ASSERT_TRUE(measure);
    const double drawn = figure.results[0].second();
    const double thetaNow = theta.value.GetValue().x;
    const std::map<std::wstring, double> values = doc->GetVariableValueMap();
    const std::pair<const char*, std::function<double()>> routes[] = {
        {"label", [&] { return ValueAt(measure->GetResult(0).value2.GetExpression(0), values); }},
        {"Get Output",
         [&] {
             vnResult result;
             EXPECT_TRUE(doc->FindMeasurementResult(name, result));
             return ValueAt(result.value2.GetExpression(0), values);
         }},
        {"table cell",
         [&] {
             doc->UpdatePlotsAndTables();
             return std::stod(table->GetTable()->GetCellValue(0, 1).ToStdString());
         }},
        {"plot sample",
         [&] {
             doc->UpdatePlotsAndTables();
             const auto* curve = dynamic_cast<const vnVariablePlot*>(plot->GetPlot()->GetLayer(2));
             return curve ? curve->ValueAt(thetaNow) : NAN;
         }},
        {"file",
         [&] {
             std::string bytes;
             EXPECT_TRUE(doc->WriteBytes(bytes, false));
             delete std::exchange(reopened, NewDocument());
             reopened->SetCodec(io);
             EXPECT_TRUE(reopened->ReadBytes(bytes));
             // Read as the file holds it: the reopened document's own check
             // would mend a stale formula the file kept.
             for (const vnItemPtr& item : reopened->GetItemSet()->DrawOrder())
                 if (auto* result = dynamic_cast<vnItemSymbolicResult*>(item.get());
                     result != nullptr && result->GetNameText() == name)
                     return ValueAt(result->GetGenerator().GetResult(false).value2.GetExpression(0), values);
             return double(NAN);
         }},
    };
    auto* holder = dynamic_cast<vnItemSymbolicResult*>(measure.get());
    ASSERT_TRUE(holder);
    for (const auto& [route, read] : routes) {
        // θ + 1: the angle's number once the figure left the branch it was
        // derived on.
        holder->GetGenerator().SetResult(
            vnValueRef(SymExpression(SymScalar(kTheta, SCReal(thetaNow)) + SymScalar(1)), 0));
        EXPECT_NEAR(read(), drawn, 1e-5) << route;
    }
}
