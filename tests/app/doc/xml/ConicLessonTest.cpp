// The conic-section lesson: every exact result equals its own Real twin, the
// number Convert to Real of the same item gives, at every position of the
// table (each quadrant of the ellipse, both branches of the hyperbola), at
// each value set, after a Real -> Symbolic round trip and after a save and
// reopen (there the figure's measure of the item, which Convert to Real
// shows, read without converting); formulas stay in the figure's own
// variables.

#include "doc/xml/DocXmlElementsFixture.h"

#include "doc/AtOnceResultsFixture.h"
#include "doc/ConicLesson.h"

#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/vnDocResults.h"
#include "expr/nary/SymScalarList.h"
#include "support/SymValueTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kTolerance = 1e-7;

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// A formula as text, cut short: some run to thousands of characters.
std::string FormulaText(const SymExpression& e)
{
    constexpr std::size_t kShown = 400;
    const std::string text = e.IsScalar() ? Narrow(e.ToScalar().GetText(15)) : "(no scalar)";
    return text.size() > kShown ? text.substr(0, kShown) + "..." : text;
}

vnItemRef ItemNamed(vnDoc& d, const std::wstring& name)
{
    for (const vnItemPtr& item : d.GetItemSet()->DrawOrder())
        if (conic::ResultName(item) == name)
            return item;
    return {};
}

// The names of the variables a formula is written in.
std::set<std::wstring> VariablesOf(const SymExpression& e)
{
    std::set<std::wstring> names;
    if (!e.IsScalar())
        return names;
    SymScalarList used;
    e.ToScalar().GetVariables(used);
    SymScalarListIterator it(used);
    for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar())
        names.insert(v->GetText(15));
    return names;
}

class ConicLessonTest : public AtOnceResultsFixture<DocXmlElementsFixture>
{
protected:
    // A fresh document for one position of the table.
    vnDoc& Fresh()
    {
        delete std::exchange(doc, NewDocument());
        doc->SetCodec(io);
        return *doc;
    }

    // The figure's variables and the engine's own parameters (a point's
    // place on its curve) at their numbers now: what a formula is read at.
    static std::map<std::wstring, double> ValuesNow(vnDoc& d)
    {
        return d.GetResultManager()->VariableValues();
    }

    // Each exact result at the variables' values against its Real twin:
    // Convert to Real of the item, then back to Symbolic, whose formula
    // gives the same number again.
    static void ExpectRealTwins(vnDoc& d, const std::vector<conic::Measure>& measures,
                                const std::string& when)
    {
        const std::map<std::wstring, double> values = ValuesNow(d);
        for (const conic::Measure& m : measures) {
            const std::string at = when + ", " + m.what;
            vnResult exact;
            ASSERT_TRUE(d.FindMeasurementResult(m.name, exact)) << at;
            ASSERT_EQ(exact.kind, kResultComplete) << at;
            const SymExpression formula = exact.value2.GetExpression(0);
            ASSERT_TRUE(formula.IsScalar()) << at;
            const double value = ValueWith(formula.ToScalar(), values);

            d.ConvertMeasurement(ItemNamed(d, m.name));
            vnResult real;
            ASSERT_TRUE(d.FindMeasurementResult(m.name, real)) << at;
            ASSERT_EQ(real.kind, kResultComplete) << at;
            ASSERT_FALSE(real.settings.exact) << at << ": not converted to Real";
            const double twin = ValueWith(real.value2.GetExpression(0).ToScalar(), {});
            ASSERT_TRUE(std::isfinite(twin)) << at;
            EXPECT_NEAR(value, twin, kTolerance * std::max(1.0, std::fabs(twin)))
                << at << ": " << FormulaText(formula);

            d.ConvertMeasurement(ItemNamed(d, m.name));
            vnResult again;
            ASSERT_TRUE(d.FindMeasurementResult(m.name, again)) << at;
            ASSERT_EQ(again.kind, kResultComplete) << at;
            const SymExpression back = again.value2.GetExpression(0);
            ASSERT_TRUE(back.IsScalar()) << at << ", Real -> Symbolic";
            EXPECT_NEAR(ValueWith(back.ToScalar(), values), twin, kTolerance * std::max(1.0, std::fabs(twin)))
                << at << ", Real -> Symbolic: " << FormulaText(back);
        }
    }

    // Each exact result at the variables' values against the number the
    // figure measures for the same item, the number Convert to Real shows,
    // read without converting: for the document read back, whose Convert
    // round trip the document it was saved from has been through.
    static void ExpectFigureTwins(vnDoc& d, const std::vector<conic::Measure>& measures, const std::string& when)
    {
        const std::map<std::wstring, double> values = ValuesNow(d);
        for (const conic::Measure& m : measures) {
            const std::string at = when + ", " + m.what;
            const auto holder = std::dynamic_pointer_cast<vnItemSymbolicResult>(ItemNamed(d, m.name).lock());
            ASSERT_TRUE(holder) << at;
            const vnResult exact = holder->GetCurrentResult();
            ASSERT_EQ(exact.kind, kResultComplete) << at;
            const SymExpression formula = exact.value2.GetExpression(0);
            ASSERT_TRUE(formula.IsScalar()) << at;
            const std::vector<double> figure = holder->FigureNumbers();
            ASSERT_EQ(figure.size(), 1u) << at << ": the figure gives no measure";
            EXPECT_NEAR(ValueWith(formula.ToScalar(), values), figure[0],
                        kTolerance * std::max(1.0, std::fabs(figure[0])))
                << at << ": " << FormulaText(formula);
        }
    }

    // The formulas of the measures by name.
    static std::map<std::wstring, SymExpression> Formulas(vnDoc& d,
                                                          const std::vector<conic::Measure>& measures)
    {
        std::map<std::wstring, SymExpression> formulas;
        for (const conic::Measure& m : measures) {
            vnResult result;
            if (d.FindMeasurementResult(m.name, result))
                formulas[m.name] = result.value2.GetExpression(0);
        }
        return formulas;
    }

    // The reopened document's formulas are those of the document it was
    // saved from: equal at other values of the figure's variables too (each
    // a tenth larger; the engine's own parameters as their formulas hold
    // them), where a formula with a number frozen in place of a variable, or
    // another branch's formula, differs.
    static void ExpectSameFormulas(vnDoc& saved, vnDoc& back, const std::vector<conic::Measure>& measures,
                                   const std::string& when)
    {
        std::map<std::wstring, double> moved = saved.GetVariableValueMap();
        for (auto& [name, value] : moved)
            value *= 1.1;
        const std::map<std::wstring, SymExpression> before = Formulas(saved, measures);
        const std::map<std::wstring, SymExpression> after = Formulas(back, measures);
        for (const conic::Measure& m : measures) {
            const auto b = before.find(m.name);
            const auto a = after.find(m.name);
            ASSERT_TRUE(b != before.end() && a != after.end()) << when << ", " << m.what;
            ASSERT_TRUE(b->second.IsScalar() && a->second.IsScalar()) << when << ", " << m.what;
            const double x = ValueWith(b->second.ToScalar(), moved);
            EXPECT_NEAR(ValueWith(a->second.ToScalar(), moved), x, kTolerance * std::max(1.0, std::fabs(x)))
                << when << ", " << m.what << ": before " << FormulaText(b->second) << "\nreopened "
                << FormulaText(a->second);
        }
    }
};

// Where the point on the ellipse is put, (a cos phi, b sin phi), for a and
// c as built; then a and c are set to the second value set.
struct EllipsePosition
{
    const char* name;
    double phi;
};

const EllipsePosition kEllipsePositions[] = {
    {"first quadrant", 0.7},
    {"second quadrant", 2.4},
    {"third quadrant, near the left end of the major axis", 3.3},
    {"fourth quadrant", 5.2},
};

struct ValueSet
{
    const char* name;
    double a;
    double c;
};

const ValueSet kEllipseValues[] = {{"a = 6, c = 2", 6, 2}, {"a = 5.208, c = 3.125", 5.208, 3.125}};

} // namespace

TEST_F(ConicLessonTest, EllipseFocalAnglesAndDistancesAreTheirRealTwinsInEveryQuadrantAndAfterReopening)
{
    for (const EllipsePosition& position : kEllipsePositions) {
        vnDoc& d = Fresh();
        const std::vector<conic::Measure> measures =
            conic::BuildEllipse(d, kEllipseValues[0].a, kEllipseValues[0].c, position.phi);
        ASSERT_EQ(measures.size(), 4u);
        for (const ValueSet& set : kEllipseValues) {
            ASSERT_TRUE(d.SetVariableValue(L"a", set.a)) << position.name;
            ASSERT_TRUE(d.SetVariableValue(L"c", set.c)) << position.name;
            d.UpdateAll(false);
            const std::string when = std::string(position.name) + ", " + set.name;
            ExpectRealTwins(d, measures, when);
            vnDoc& back = Reopened(d);
            ExpectSameFormulas(d, back, measures, when);
            ExpectFigureTwins(back, measures, when + ", reopened");
        }
    }
}

TEST_F(ConicLessonTest, HyperbolaFocalAnglesAreTheirRealTwinsOnBothBranchesAndAfterReopening)
{
    const std::pair<int, double> positions[] = {{1, 0.6}, {1, -0.9}, {-1, 0.8}, {-1, -0.5}};
    for (const auto& [branch, u] : positions) {
        vnDoc& d = Fresh();
        const std::vector<conic::Measure> measures = conic::BuildHyperbola(d, 2, 3, branch, u);
        const std::string when =
            (branch > 0 ? "right branch, u = " : "left branch, u = ") + std::to_string(u);
        ExpectRealTwins(d, measures, when);
        vnDoc& back = Reopened(d);
        ExpectSameFormulas(d, back, measures, when);
        ExpectFigureTwins(back, measures, when + ", reopened");
    }
}

// With the point's distance from the axis constrained to t, the point's
// place on the parabola is a function of t: its distances are written in p
// and t, at every value of t and after reopening.
TEST_F(ConicLessonTest, ParabolaDistancesAreWrittenInTheFiguresVariablesAndAreTheirRealTwins)
{
    for (const bool byDistance : {false, true}) {
        vnDoc& d = Fresh();
        const std::vector<conic::Measure> measures = conic::BuildParabola(d, 1.5, 2.5, byDistance);
        const std::string how = byDistance ? "distance to the axis = t" : "free point";
        for (const double t : {2.5, 3.0}) {
            if (byDistance) {
                ASSERT_TRUE(d.SetVariableValue(L"t", t));
                d.UpdateAll(false);
            }
            const std::string when = how + ", t = " + std::to_string(t);
            ExpectRealTwins(d, measures, when);
            if (byDistance) {
                for (const conic::Measure& m : measures) {
                    if (m.what.find('|') == std::string::npos)
                        continue;
                    vnResult result;
                    ASSERT_TRUE(d.FindMeasurementResult(m.name, result));
                    const SymExpression formula = result.value2.GetExpression(0);
                    EXPECT_EQ(VariablesOf(formula).count(L"t"), 1u)
                        << when << ", " << m.what << ": " << FormulaText(formula);
                }
            }
            vnDoc& back = Reopened(d);
            ExpectSameFormulas(d, back, measures, when);
            ExpectFigureTwins(back, measures, when + ", reopened");
        }
    }
}
