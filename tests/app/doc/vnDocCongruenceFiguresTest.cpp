// Classic figures a teacher fixes with congruent sides (and, beside them,
// with parallels, perpendiculars and a tangent), each drawn both ways round
// and built through the document's constraint operations: every constraint
// is taken, and every exact result evaluates to what the solved points
// give, as drawn, at new values of the figure's variables and when the
// figure is saved and opened again.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "doc/LadderFixture.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnItem.h"
#include "doc/vnDocEquivalence.h"
#include "doc/xml/vnDocIO.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"
#include "geom/s_vector.h"
#include "support/SymValueTestSupport.h"
#include "xml/XercesTestEnvironment.h"

namespace {

constexpr double kTolerance = 1e-9;

using Points = std::vector<std::shared_ptr<vnPoint>>;
using Segments = std::vector<std::shared_ptr<vnLineSegment>>;

class CongruenceFiguresTest : public LadderFixture
{
protected:
    // One figure: how it is drawn (flip 1 or -1 mirrors it), which points
    // each distance measure joins (by drawing order), and the values it is
    // given afterwards.
    struct Figure
    {
        const char* name;
        std::function<void(double flip)> build;
        std::vector<std::pair<int, int>> measured;
        std::vector<std::pair<const wchar_t*, double>> values;
    };

    static SymExpression ResultOf(const vnItemPtr& measure)
    {
        const auto* result = dynamic_cast<const vnItemSymbolicResult*>(measure.get());
        return result != nullptr ? result->GetCurrentResult().value.GetExpression(0) : SymExpression();
    }
    static double Corner(const vnItemPtr& p, const vnItemPtr& c, const vnItemPtr& q)
    {
        const s_vector u = At(p) - At(c);
        const s_vector v = At(q) - At(c);
        return std::atan2(std::abs(Cross(u, v).x), s_vector::Dot(u, v).x);
    }
    Points PointsAt(const std::vector<std::pair<double, double>>& places)
    {
        Points points;
        for (const auto& [x, y] : places)
            points.push_back(Point(x, y));
        return points;
    }
    // The closed polygon through the points, side i from point i to i + 1.
    Segments Sides(const Points& p)
    {
        Segments sides;
        for (std::size_t i = 0; i < p.size(); ++i)
            sides.push_back(Segment(p[i], p[(i + 1) % p.size()]));
        return sides;
    }
    // The angle at `at` between the sides s1 (towards t1) and s2 (towards
    // t2), named and valued as drawn.
    vnItemRef AngleAt(const std::shared_ptr<vnLineSegment>& s1, const vnItemPtr& t1,
                      const std::shared_ptr<vnLineSegment>& s2, const vnItemPtr& t2, const vnItemPtr& at,
                      const wchar_t* name)
    {
        return doc->AddAngleConstraint(Quadrant(s1, At(t1) - At(at), s2, At(t2) - At(at)), s1, s2,
                                       Named(name, Corner(t1, at, t2)));
    }
    // The figure's points in drawing order.
    static std::vector<vnItemPtr> PointsOf(vnDoc& figure)
    {
        std::vector<vnItemPtr> points;
        for (const vnItemPtr& item : figure.GetItemSet()->DrawOrder())
            if (std::dynamic_pointer_cast<vnPoint>(item))
                points.push_back(item);
        return points;
    }

    // Each exact distance of the figure against the distance of its solved
    // points.
    static void ExpectExactAsSolved(vnDoc& figure, const Figure& row, const std::string& when)
    {
        const std::vector<vnItemPtr> points = PointsOf(figure);
        std::vector<vnItemPtr> measures;
        for (const vnItemPtr& item : figure.GetItemSet()->DrawOrder())
            if (std::dynamic_pointer_cast<vnDistanceMeasure>(item))
                measures.push_back(item);
        ASSERT_EQ(measures.size(), row.measured.size()) << when;
        figure.UpdateSymbolicResults(true);
        const auto values = figure.GetVariableValueMap();
        for (std::size_t k = 0; k < measures.size(); ++k) {
            const auto [i, j] = row.measured[k];
            ASSERT_LT(static_cast<std::size_t>(std::max(i, j)), points.size()) << when;
            const SymExpression exact = ResultOf(measures[k]);
            ASSERT_TRUE(exact.IsScalar()) << when << ": measure " << k;
            const s_vector d = At(points[j]) - At(points[i]);
            EXPECT_NEAR(ValueWith(exact.ToScalar(), values), std::hypot(d.x.x, d.y.x), kTolerance)
                << when << ": exact |P" << i << " P" << j << "| against the solved points";
        }
    }

    // |BC| = c, AB congruent to CA, the apex angle alpha at A; A above BC,
    // or below when flip is -1.
    void BuildIsosceles(double flip)
    {
        const Points p = PointsAt({{0.3, 3 * flip}, {-2, 0}, {2.2, 0.1}});
        const Segments side = Sides(p);
        ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(p[1], p[2], Named(L"c", 4))));
        ASSERT_TRUE(Accepted(doc->AddCongruenceConstraint(side[0], side[2], true)));
        ASSERT_TRUE(Accepted(AngleAt(side[0], p[1], side[2], p[2], p[0], L"\u03B1")));
    }

    // Builds the figure both ways round; checks it as drawn, opened again
    // from its file (and given its first value there), and at each value.
    void Run(const Figure& row)
    {
        const auto io = std::make_shared<vnDocIO>();
        for (const double flip : {1.0, -1.0}) {
            SCOPED_TRACE(std::string(row.name) + (flip > 0 ? ", drawn one way" : ", drawn mirrored"));
            doc->ClearContents();
            doc->SetCodec(io);
            row.build(flip);
            if (HasFatalFailure())
                return;
            const std::vector<vnItemPtr> points = PointsOf(*doc);
            for (const auto& [i, j] : row.measured)
                doc->AddDistanceMeasure(points.at(i), points.at(j));
            ExpectExactAsSolved(*doc, row, "drawn");
            const std::string path = folder / "figure.xml";
            ASSERT_TRUE(doc->OnSaveDocument(path));
            std::unique_ptr<vnDoc> reopened(NewDocument());
            reopened->SetCodec(io);
            ASSERT_TRUE(reopened->OnOpenDocument(path));
            ExpectExactAsSolved(*reopened, row, "reopened");
            const auto label = [](const wchar_t* name, double value) {
                return std::string("at ") + (name[0] < 128 ? std::string(1, char(name[0])) : "alpha") +
                       " = " + std::to_string(value);
            };
            const auto& [first, firstValue] = row.values.front();
            EXPECT_TRUE(reopened->SetVariableValue(first, firstValue)) << "reopened, refused";
            ExpectExactAsSolved(*reopened, row, "reopened, " + label(first, firstValue));
            for (const auto& [name, value] : row.values) {
                const std::string at = label(name, value);
                EXPECT_TRUE(doc->SetVariableValue(name, value)) << at << " refused";
                ExpectExactAsSolved(*doc, row, at);
            }
        }
    }
};

// Figures whose exact results used to be wrong, or whose values used to be
// refused.
TEST_F(CongruenceFiguresTest, FiguresFixedByCongruentSidesSolveExactly)
{
    const Figure figures[] = {
        // |AB| = s, AB congruent to BC and BC to CA: C is found on the
        // perpendicular bisector of AB (one congruence) at |AB| from B
        // (the other), so its exact place needs the distance from B to
        // that bisector.
        {"equilateral triangle by two congruences",
         [this](double flip) {
             const Points p = PointsAt({{0, 0}, {4, 0.1}, {2.1, 3.3 * flip}});
             const Segments side = Sides(p);
             ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(p[0], p[1], Named(L"s", 4))));
             ASSERT_TRUE(Accepted(doc->AddCongruenceConstraint(side[0], side[1], true)));
             ASSERT_TRUE(Accepted(doc->AddCongruenceConstraint(side[1], side[2], true)));
         },
         {{0, 2}, {1, 2}},
         {{L"s", 3}, {L"s", 6}}},
        // The same with the congruences named the other way round: C is
        // then the first end of the bisector's segments, not the second.
        {"equilateral triangle by two congruences named the other way",
         [this](double flip) {
             const Points p = PointsAt({{0, 0}, {4, 0.1}, {2.1, 3.3 * flip}});
             const Segments side = Sides(p);
             ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(p[0], p[1], Named(L"s", 4))));
             ASSERT_TRUE(Accepted(doc->AddCongruenceConstraint(side[2], side[1], true)));
             ASSERT_TRUE(Accepted(doc->AddCongruenceConstraint(side[1], side[0], true)));
         },
         {{0, 2}, {1, 2}},
         {{L"s", 3}, {L"s", 6}}},
        // |AB| = p, |BC| = q, AB congruent to DA and BC to CD, the angle at
        // A: C lies on the perpendicular bisector of BD.
        {"kite by two congruences and its angle",
         [this](double flip) {
             const Points p = PointsAt({{0, 0}, {3, 1.1 * flip}, {6, 0.2}, {3.1, -1.3 * flip}});
             const Segments side = Sides(p);
             ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(p[0], p[1], Named(L"p", 3))));
             ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(p[1], p[2], Named(L"q", 3))));
             ASSERT_TRUE(Accepted(doc->AddCongruenceConstraint(side[0], side[3], true)));
             ASSERT_TRUE(Accepted(doc->AddCongruenceConstraint(side[1], side[2], true)));
             ASSERT_TRUE(Accepted(AngleAt(side[0], p[1], side[3], p[3], p[0], L"\u03B1")));
         },
         {{0, 2}, {1, 3}},
         {{L"p", 3.5}, {L"\u03B1", 0.6}, {L"q", 4}}},
        // |BC| = c, AB congruent to CA, the apex angle at A: any apex angle
        // below a half turn has its triangle, the sharp and the wide one.
        {"isosceles triangle by a congruence and its apex angle",
         [this](double flip) { BuildIsosceles(flip); },
         {{0, 1}, {0, 2}},
         {{L"c", 3}, {L"\u03B1", 0.6}, {L"\u03B1", 2.3}}},
    };
    for (const Figure& figure : figures) {
        Run(figure);
        if (HasFatalFailure())
            return;
    }
}

// The isosceles triangle is solved by sliding its apex along the bisector
// of BC until the apex angle holds: its legs are then c / (2 sin(alpha/2))
// as formulas in c and alpha, not numbers the search found.
TEST_F(CongruenceFiguresTest, TheLegsOfAnIsoscelesTriangleAreFormulasInItsBaseAndApexAngle)
{
    for (const double flip : {1.0, -1.0}) {
        SCOPED_TRACE(flip > 0 ? "apex above" : "apex below");
        doc->ClearContents();
        BuildIsosceles(flip);
        if (HasFatalFailure())
            return;
        const std::vector<vnItemPtr> p = PointsOf(*doc);
        const vnItemRef leg = doc->AddDistanceMeasure(p.at(0), p.at(1));
        for (const auto& [name, value] : {std::pair{L"c", 3.0}, {L"\u03B1", 0.6}, {L"\u03B1", 2.3}}) {
            ASSERT_TRUE(doc->SetVariableValue(name, value)) << value;
            doc->UpdateSymbolicResults(true);
            const SymExpression exact = ResultOf(leg.lock());
            ASSERT_TRUE(exact.IsScalar()) << value;
            SymScalarList variables;
            exact.ToScalar().GetVariables(variables);
            std::wstring names;
            SymScalarListIterator it(variables);
            for (SymScalar* variable = it.FirstScalar(); variable != nullptr; variable = it.NextScalar())
                names += variable->GetText(15) + L" ";
            EXPECT_NE(names.find(L"\u03B1"), std::wstring::npos)
                << "the leg holds alpha, at " << value << ": " << std::string(names.begin(), names.end());
            const auto values = doc->GetVariableValueMap();
            EXPECT_NEAR(ValueWith(exact.ToScalar(), values),
                        values.at(L"c") / (2 * std::sin(values.at(L"\u03B1") / 2)), kTolerance)
                << "at " << value;
        }
    }
}

// Figures beside them that solved exactly already and must stay so.
TEST_F(CongruenceFiguresTest, FiguresFixedByParallelsPerpendicularsAndTangentsSolveExactly)
{
    const Figure figures[] = {
        {"parallelogram by two sides, its angle and two parallels",
         [this](double flip) {
             const Points p = PointsAt({{0, 0}, {4, 0.2}, {5.5, 2.9 * flip}, {1.4, 2.6 * flip}});
             const Segments side = Sides(p);
             ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(p[0], p[1], Named(L"a", 4))));
             ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(p[0], p[3], Named(L"b", 3))));
             ASSERT_TRUE(Accepted(AngleAt(side[0], p[1], side[3], p[3], p[0], L"\u03B1")));
             ASSERT_TRUE(Accepted(doc->AddParallelConstraint(side[0], side[2], true)));
             ASSERT_TRUE(Accepted(doc->AddParallelConstraint(side[1], side[3], true)));
         },
         {{0, 2}, {1, 3}},
         {{L"a", 3}, {L"\u03B1", 0.6}, {L"\u03B1", 2.3}, {L"b", 5}}},
        {"right triangle by a perpendicular",
         [this](double flip) {
             const Points p = PointsAt({{0, 0}, {4, 0.1}, {4.2, 3.1 * flip}});
             const Segments side = Sides(p);
             ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(p[0], p[1], Named(L"a", 4))));
             ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(p[1], p[2], Named(L"b", 3))));
             ASSERT_TRUE(Accepted(doc->AddPerpendicularConstraint(side[0], side[1])));
         },
         {{0, 2}},
         {{L"a", 3}, {L"b", 6}}},
        {"square by three perpendiculars and a congruence",
         [this](double flip) {
             const Points p = PointsAt({{0, 0}, {4, 0.2}, {3.8, 4.1 * flip}, {-0.1, 3.9 * flip}});
             const Segments side = Sides(p);
             ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(p[0], p[1], Named(L"s", 4))));
             ASSERT_TRUE(Accepted(doc->AddPerpendicularConstraint(side[0], side[1])));
             ASSERT_TRUE(Accepted(doc->AddPerpendicularConstraint(side[1], side[2])));
             ASSERT_TRUE(Accepted(doc->AddPerpendicularConstraint(side[2], side[3])));
             ASSERT_TRUE(Accepted(doc->AddCongruenceConstraint(side[0], side[1], true)));
         },
         {{0, 2}, {1, 3}},
         {{L"s", 3}, {L"s", 6}}},
        {"trapezoid by three sides, its angle and a parallel",
         [this](double flip) {
             const Points p = PointsAt({{0, 0}, {6, 0.2}, {4.5, 3 * flip}, {1.2, 2.9 * flip}});
             const Segments side = Sides(p);
             ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(p[0], p[1], Named(L"a", 6))));
             ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(p[2], p[3], Named(L"c", 3))));
             ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(p[0], p[3], Named(L"d", 3))));
             ASSERT_TRUE(Accepted(AngleAt(side[0], p[1], side[3], p[3], p[0], L"\u03B1")));
             ASSERT_TRUE(Accepted(doc->AddParallelConstraint(side[0], side[2], true)));
         },
         {{1, 2}, {0, 2}},
         {{L"a", 7}, {L"\u03B1", 0.9}, {L"c", 2}}},
        {"tangent from an external point",
         [this](double flip) {
             const Points p = PointsAt({{0, 0}, {2, 0}, {6, 0.5}, {0.5, 1.9 * flip}});
             const auto circle = Circle(p[0], p[1]);
             const auto pt = Segment(p[2], p[3]);
             ASSERT_TRUE(Accepted(doc->AddCircleRadiusConstraint(circle, Named(L"r", 2))));
             ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(p[0], p[2], Named(L"d", 6))));
             ASSERT_TRUE(Accepted(doc->AddIncidence(p[3], circle)));
             ASSERT_TRUE(Accepted(doc->AddTangency(pt, circle, p[3])));
         },
         {{2, 3}, {0, 3}},
         {{L"r", 3}, {L"d", 8}}},
    };
    for (const Figure& figure : figures) {
        Run(figure);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
