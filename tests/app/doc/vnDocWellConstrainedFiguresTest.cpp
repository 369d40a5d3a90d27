// Classic figures of a lesson, built through the document's operations as
// a teacher draws them. Each is well constrained: every constraint is
// accepted, and the exact results evaluate, at the variables' values, to
// what the solved coordinates give, on both sides of each branch.
#include <cmath>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "doc/LadderFixture.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnItem.h"
#include "doc/items/vnLocus.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocUndo.h"
#include "doc/xml/vnDocIO.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"
#include "geom/s_vector.h"
#include "geom/vqAngleQuadrant.h"
#include "support/SymValueTestSupport.h"
#include "xml/XercesTestEnvironment.h"

namespace {

constexpr double kTolerance = 1e-9;

// The rhombus of one side s, three congruences and its angle at A, drawn
// counter-clockwise or clockwise; its congruences joined so that the
// group's chain runs from AB on or back towards it, or first joins the
// opposite sides AB and CD, each pair named either way; the length given on
// AB or on another side; the length, the congruences and the angle given in
// any order (a file holds the angle first).
struct RhombusJoin
{
    const char* name;
    int pairs[3][2]; // sides by number: 0 AB, 1 BC, 2 CD, 3 DA
    int known = 0;   // the side whose length is s
    // The orders below it is built in; null for all of them.
    const char* orders = nullptr;
};
constexpr RhombusJoin kRhombusJoins[] = {
    {"from AB on", {{0, 1}, {1, 2}, {2, 3}}},
    {"back to AB", {{3, 2}, {2, 1}, {1, 0}}},
    {"back to AB, each pair the other way", {{2, 3}, {1, 2}, {0, 1}}},
    {"from AB on, the length on BC", {{0, 1}, {1, 2}, {2, 3}}, 1},
    {"back to AB, the length on DA", {{3, 2}, {2, 1}, {1, 0}}, 3},
    {"opposite sides first, CD to AB", {{2, 0}, {1, 2}, {3, 0}}, 0, "sca asc"},
    {"opposite sides first, AB to CD", {{0, 2}, {1, 2}, {3, 0}}, 0, "sca asc"}};
// s: the length of AB; c: the congruences; a: the angle at A.
constexpr const char* kRhombusOrders[] = {"sca", "csa", "asc"};

class WellConstrainedFiguresTest : public LadderFixture
{
protected:
    // The rhombus of a join and an order below, and the check of its exact
    // results against its points.
    void BuildRhombus(const RhombusJoin& join, const std::string& order, double flip);
    void ExpectRhombus(vnDoc& figure, const std::string& when);
    // A formula's value with each of the document's variables put in.
    double ValueNow(const SymScalar& formula) const { return ValueWith(formula, doc->GetVariableValueMap()); }
    static SymExpression ResultOf(const vnItemRef& measure)
    {
        const auto* result = dynamic_cast<const vnItemSymbolicResult*>(measure.lock().get());
        return result != nullptr ? result->GetCurrentResult().value.GetExpression(0) : SymExpression();
    }
    // The exact coordinates a coordinate measure holds, evaluated now.
    s_point PointNow(const vnItemRef& measure) const
    {
        const SymExpression e = ResultOf(measure);
        const auto* v = dynamic_cast<const SymVector*>(e.Get());
        if (v == nullptr)
            return s_point(SCReal(std::nan("")), SCReal(std::nan("")));
        return s_point(SCReal(ValueNow(v->GetX())), SCReal(ValueNow(v->GetY())));
    }
    // The variables of the exact coordinates that are not the document's
    // own (a free parameter of the engine's), space-separated.
    std::wstring StrayVariables(const vnItemRef& measure) const
    {
        const SymExpression e = ResultOf(measure);
        const auto* v = dynamic_cast<const SymVector*>(e.Get());
        if (v == nullptr)
            return L"(not a point)";
        const auto values = doc->GetVariableValueMap();
        std::wstring stray;
        for (const SymScalar& coordinate : {v->GetX(), v->GetY()}) {
            SymScalarList variables;
            coordinate.GetVariables(variables);
            SymScalarListIterator it(variables);
            for (SymScalar* variable = it.FirstScalar(); variable != nullptr; variable = it.NextScalar())
                if (!values.contains(variable->GetText(15)))
                    stray += variable->GetText(15) + L" ";
        }
        return stray;
    }
    double ScalarNow(const vnItemRef& measure) const
    {
        const SymExpression e = ResultOf(measure);
        return e.IsScalar() ? ValueNow(e.ToScalar()) : std::nan("");
    }
    static void ExpectAt(const s_point& exact, const s_point& drawn, const std::string& what)
    {
        EXPECT_NEAR(exact.x.x, drawn.x.x, kTolerance) << what;
        EXPECT_NEAR(exact.y.x, drawn.y.x, kTolerance) << what;
    }
    static double Length(const s_vector& v) { return std::hypot(v.x.x, v.y.x); }
    // A locus's parametric point at the parameter's value t, the other
    // variables at their values.
    s_point LocusAt(const vnItemRef& locus, double t) const
    {
        const auto traced = std::dynamic_pointer_cast<vnLocus>(locus.lock());
        SymScalar parameter;
        if (!traced || !traced->HasParametricForm() || !traced->GetFormulaParameter(parameter))
            return s_point(SCReal(std::nan("")), SCReal(std::nan("")));
        const auto at = [&](const SymScalar& formula) {
            SymScalar e = formula.GetNode()->Substitute(parameter, SymScalar(SCReal(t)), 0);
            return ValueNow(e);
        };
        return s_point(SCReal(at(traced->GetParametricX())), SCReal(at(traced->GetParametricY())));
    }
};

// View > Axes; the ladder's foot on the x-axis and its top on the y-axis;
// its length L and its angle phi to the x-axis, its direction phi or its
// slope m (Constrain > Slope, a number). The foot then stands at L cos phi
// from the corner and the top at L sin phi; by the slope, at
// L / sqrt(1 + m^2) and L |m| / sqrt(1 + m^2).
TEST_F(WellConstrainedFiguresTest, LadderOnTheAxesTakesItsAngle)
{
    struct Case
    {
        const char* figure;
        s_point foot, top;
        Lean lean;
        std::vector<std::pair<double, double>> values; // (L, phi); by the slope, L
    };
    const Case cases[] = {
        {"angle, first quadrant",
         s_point(4.5, -0.8),
         s_point(-0.8, 4.1),
         Lean::kAngle,
         {{5, 0.4}, {3, 1.3}, {5, 0.9}}},
        // Its direction from foot to top in each quadrant, turned within
        // the quadrant it was drawn in.
        {"direction, second quadrant",
         s_point(4.5, -0.8),
         s_point(-0.8, 4.1),
         Lean::kDirection,
         {{5, 2.0}, {3, 2.9}, {6, 1.7}}},
        {"direction, first quadrant",
         s_point(-4.2, 0.3),
         s_point(0.4, 3.6),
         Lean::kDirection,
         {{5, 0.4}, {3, 1.3}, {6, 0.9}}},
        {"direction, fourth quadrant",
         s_point(-3.9, 0.5),
         s_point(0.2, -4.4),
         Lean::kDirection,
         {{5, 5.0}, {3, 6.1}, {6, 5.5}}},
        {"direction, third quadrant",
         s_point(4.1, 0.2),
         s_point(-0.3, -3.8),
         Lean::kDirection,
         {{5, 3.5}, {3, 4.5}, {6, 4.0}}},
        // Constrain > Slope on the rung: falling or rising, the foot on
        // either side of the corner and the top above or below it.
        {"slope, foot right, top up",
         s_point(4.5, -0.8),
         s_point(-0.8, 4.1),
         Lean::kSlope,
         {{5, 0}, {3, 0}, {6.5, 0}}},
        {"slope, foot left, top up",
         s_point(-4.2, 0.3),
         s_point(0.4, 3.6),
         Lean::kSlope,
         {{5, 0}, {3, 0}, {6.5, 0}}},
        {"slope, foot left, top down",
         s_point(-3.9, 0.5),
         s_point(0.2, -4.4),
         Lean::kSlope,
         {{5, 0}, {3, 0}, {6.5, 0}}},
        {"slope, foot right, top down",
         s_point(4.1, 0.2),
         s_point(-0.3, -3.8),
         Lean::kSlope,
         {{5, 0}, {3, 0}, {6.5, 0}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.figure);
        doc->ClearContents();
        doc->EnsureAxes();
        Ladder ladder;
        doc->GetAxes(ladder.floor, ladder.wall);
        BuildLadder(ladder, test.foot, test.top, test.lean);
        if (HasFatalFailure())
            continue;
        // Placed as drawn: the foot on the x-axis on its side of the corner.
        EXPECT_NEAR(At(ladder.foot).y.x, 0, kTolerance);
        EXPECT_NEAR(At(ladder.top).x.x, 0, kTolerance);
        EXPECT_GT(At(ladder.foot).x.x * test.foot.x.x, 0);
        EXPECT_GT(At(ladder.top).y.x * test.top.y.x, 0);
        const vnItemRef foot = doc->AddCoordinateMeasure(ladder.foot);
        const vnItemRef top = doc->AddCoordinateMeasure(ladder.top);
        doc->UpdateSymbolicResults(true);
        // A slope is a number, the rung's as drawn; an angle or a direction
        // is the variable phi.
        const bool bySlope = test.lean == Lean::kSlope;
        const s_vector rung = At(ladder.top) - At(ladder.foot);
        const double slope = rung.y.x / rung.x.x;
        // A ladder drawn turning clockwise from the floor takes its angle
        // the other way round: 2 pi - phi.
        const auto values = doc->GetVariableValueMap();
        const auto angle = values.find(L"\u03C6");
        ASSERT_EQ(angle != values.end(), !bySlope);
        const bool clockwise = test.lean == Lean::kAngle && angle->second > std::numbers::pi;
        for (const auto& [length, given] : test.values) {
            const double phi = bySlope ? slope : given;
            const double value = clockwise ? 2 * std::numbers::pi - phi : phi;
            ASSERT_TRUE(doc->SetVariableValue(L"L", length) &&
                        (bySlope || doc->SetVariableValue(L"\u03C6", value)));
            const std::string at =
                "L = " + std::to_string(length) + (bySlope ? ", m = " : ", phi = ") + std::to_string(phi);
            if (test.lean != Lean::kAngle) {
                // From the foot to the top along the direction phi, or the
                // foot and the top on their sides of the corner at the run
                // and the rise of the slope m.
                const double run = bySlope ? length / std::hypot(1.0, phi) : -length * std::cos(phi);
                const double rise =
                    bySlope ? length * std::abs(phi) / std::hypot(1.0, phi) : length * std::sin(phi);
                ExpectAt(At(ladder.foot), s_point(bySlope ? std::copysign(run, test.foot.x.x) : run, 0),
                         at + ": foot");
                ExpectAt(At(ladder.top), s_point(0, bySlope ? std::copysign(rise, test.top.y.x) : rise),
                         at + ": top");
                // In the figure's variables alone: no free parameter left.
                for (const vnItemRef& end : {foot, top})
                    EXPECT_EQ(StrayVariables(end), L"") << at << ": " << ResultOf(end).GetText(6);
            } else {
                EXPECT_NEAR(std::abs(At(ladder.foot).x.x), length * std::abs(std::cos(phi)), kTolerance)
                    << at;
            }
            EXPECT_NEAR(Length(At(ladder.top) - At(ladder.foot)), length, kTolerance) << at;
            EXPECT_NEAR(At(ladder.foot).y.x, 0, kTolerance) << at;
            EXPECT_NEAR(At(ladder.top).x.x, 0, kTolerance) << at;
            ExpectAt(PointNow(foot), At(ladder.foot), at + ": foot");
            ExpectAt(PointNow(top), At(ladder.top), at + ": top");
        }
    }
}

// Draw > Point A, two infinite lines through it, the first of direction 0
// and the second perpendicular to it; the ladder BC with B on the first and
// C on the second, its length L and its angle phi to the first line; then
// Constrain > Coordinates pins the corner. The midpoint's locus over phi is
// the circle about the corner of radius L/2, and the point a third of the
// way from the foot B to the top C draws the ellipse with semi-axes 2L/3
// along the first line and L/3 along the second.
TEST_F(WellConstrainedFiguresTest, LadderWithItsCornerPinnedSlidesOnItsLines)
{
    struct Case
    {
        const char* figure;
        s_point corner, foot, top;
    };
    const Case cases[] = {
        {"foot right, top up", s_point(1, 1), s_point(4.6, 1.4), s_point(0.7, 4.8)},
        {"foot left, top down", s_point(-1, 2), s_point(-5.2, 2.3), s_point(-0.6, -1.5)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.figure);
        doc->ClearContents();
        auto a = AddPointStep(test.corner.x.x, test.corner.y.x);
        const vnItemRef first = doc->AddLineInfinite(s_line(s_vector(0.1, 1), test.corner), {});
        ASSERT_TRUE(Accepted(doc->AddIncidence(a, first)));
        const vnItemRef second = doc->AddLineInfinite(s_line(s_vector(1, -0.2), test.corner), {});
        ASSERT_TRUE(Accepted(doc->AddIncidence(a, second)));
        ASSERT_TRUE(Accepted(doc->AddDirectionConstraint(first, 0, Number(0))));
        ASSERT_TRUE(Accepted(doc->AddPerpendicularConstraint(first, second)));
        Ladder ladder;
        ladder.floor = first;
        ladder.wall = second;
        BuildLadder(ladder, test.foot, test.top);
        ASSERT_TRUE(Accepted(doc->AddCoordinateConstraint(a, Pair(test.corner.x.x, test.corner.y.x))));

        auto middle = Point(At(ladder.foot).x.x, At(ladder.top).y.x);
        ASSERT_FALSE(doc->AddMidpointConstraint(ladder.foot, ladder.top, middle).expired());
        auto third = Point(At(ladder.top).x.x, At(ladder.top).y.x);
        const vnValueRef oneThird(SymExpression(SymScalar(1) / SymScalar(3)), 0);
        ASSERT_FALSE(doc->AddPointProportionality(ladder.rung, third, oneThird).expired());
        const SymScalar phi(std::wstring(L"\u03C6"), SCReal(0.5));
        const vnItemRef circle = doc->AddLocus(middle, phi, SCReal(0.1), SCReal(1.4), false);
        const vnItemRef ellipse = doc->AddLocus(third, phi, SCReal(0.1), SCReal(1.4), false);
        ASSERT_FALSE(circle.expired() || ellipse.expired());
        doc->ResolveAndUpdate();

        const vnItemRef foot = doc->AddCoordinateMeasure(ladder.foot);
        const vnItemRef top = doc->AddCoordinateMeasure(ladder.top);
        doc->UpdateSymbolicResults(true);
        for (const auto& [length, angle] : {std::pair{5.0, 0.4}, std::pair{3.0, 1.3}, std::pair{5.0, 0.8}}) {
            ASSERT_TRUE(doc->SetVariableValue(L"L", length) && doc->SetVariableValue(L"\u03C6", angle));
            const std::string at = "L = " + std::to_string(length) + ", phi = " + std::to_string(angle);
            ExpectAt(At(a), test.corner, at + ": the corner stays");
            EXPECT_NEAR(Length(At(ladder.top) - At(ladder.foot)), length, kTolerance) << at;
            EXPECT_NEAR(At(ladder.foot).y.x, test.corner.y.x, kTolerance) << at;
            EXPECT_NEAR(At(ladder.top).x.x, test.corner.x.x, kTolerance) << at;
            ExpectAt(PointNow(foot), At(ladder.foot), at + ": foot");
            ExpectAt(PointNow(top), At(ladder.top), at + ": top");
            for (const double t : {0.2, 0.7, 1.2}) {
                const s_vector m = LocusAt(circle, t) - test.corner;
                EXPECT_NEAR(Length(m), length / 2, kTolerance)
                    << at << ", t = " << t << ": the midpoint's circle";
                const s_vector e = LocusAt(ellipse, t) - test.corner;
                const double u = e.x.x / (2 * length / 3);
                const double v = e.y.x / (length / 3);
                EXPECT_NEAR(u * u + v * v, 1, kTolerance) << at << ", t = " << t << ": the third's ellipse";
            }
        }
    }
}

// The foot's distance from the wall given as well is one constraint too
// many: the conflict names one value that over-determines the figure with
// it, the length or the angle (not an incidence, which the lesson keeps),
// and relaxing it is enough for the figure to be solved.
TEST_F(WellConstrainedFiguresTest, AnOverDeterminedLadderNamesWhatToRelax)
{
    doc->EnsureAxes();
    Ladder ladder;
    doc->GetAxes(ladder.floor, ladder.wall);
    BuildLadder(ladder, s_point(4.5, -0.8), s_point(-0.8, 4.1));
    const vnItemRef pin = doc->AddDistanceConstraint(ladder.foot, ladder.wall.lock(), Number(3));
    ASSERT_FALSE(pin.expired());
    const auto report = doc->TakeConflictReport();
    ASSERT_TRUE(report);
    vnItemRefList named;
    ASSERT_EQ(doc->FindConflictingConstraints(pin, named), vnDoc::kNamed);
    ASSERT_EQ(named.size(), 1u);
    const vnItemPtr culprit = named.front().lock();
    EXPECT_TRUE(culprit == ladder.angle.lock() || culprit == ladder.length.lock())
        << "named " << culprit->GetTypeName();
    EXPECT_TRUE(doc->HasUnconstructedObjects());
    doc->MarkForRelax(named.front());
    EXPECT_FALSE(doc->HasUnconstructedObjects()) << "relaxing the named angle lets the figure be solved";
    // Relaxed on trial, it is left out: nothing more needs relaxing.
    EXPECT_EQ(doc->FindConflictingConstraints(pin, named), vnDoc::kFigureSolves);
    EXPECT_TRUE(named.empty());
    doc->ClearRelaxMarks();
    report->undo->Rollback();
}

void WellConstrainedFiguresTest::BuildRhombus(const RhombusJoin& join, const std::string& order, double flip)
{
    auto a = Point(0, 0);
    auto b = Point(4, 0.3);
    auto c = Point(6.1, 2.9 * flip);
    auto d = Point(1.8, 3.2 * flip);
    const std::shared_ptr<vnLineSegment> sides[] = {Segment(a, b), Segment(b, c), Segment(c, d),
                                                    Segment(d, a)};
    const s_vector ab = At(b) - At(a);
    const s_vector ad = At(d) - At(a);
    const double alpha = std::atan2(std::abs(Cross(ab, ad).x), s_vector::Dot(ab, ad).x);
    for (const char step : order) {
        if (step == 's') {
            const vnItemPtr corners[] = {a, b, c, d};
            ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(corners[join.known],
                                                            corners[(join.known + 1) % 4], Named(L"s", 4))));
        }
        if (step == 'c') {
            for (const auto& [first, second] : join.pairs)
                ASSERT_TRUE(Accepted(doc->AddCongruenceConstraint(sides[first], sides[second], true)));
        }
        if (step == 'a') {
            ASSERT_TRUE(Accepted(doc->AddAngleConstraint(Quadrant(sides[0], ab, sides[3], ad), sides[0],
                                                         sides[3], Named(L"\u03B1", alpha))));
        }
    }
    doc->AddDistanceMeasure(a, c);
    doc->AddDistanceMeasure(b, d);
    doc->AddDistanceMeasure(c, d);
}

void WellConstrainedFiguresTest::ExpectRhombus(vnDoc& figure, const std::string& when)
{
    // The points and the measures of |AC|, |BD| and |CD|, in the order they
    // were drawn.
    std::vector<vnItemPtr> points, measures;
    for (const vnItemPtr& item : figure.GetItemSet()->DrawOrder()) {
        if (std::dynamic_pointer_cast<vnPoint>(item))
            points.push_back(item);
        if (std::dynamic_pointer_cast<vnDistanceMeasure>(item))
            measures.push_back(item);
    }
    ASSERT_EQ(points.size(), 4u) << when;
    ASSERT_EQ(measures.size(), 3u) << when;
    figure.UpdateSymbolicResults(true);
    const auto values = figure.GetVariableValueMap();
    const double s = values.at(L"s");
    const double angle = values.at(L"\u03B1");
    const std::string at = when + " at s = " + std::to_string(s) + ", alpha = " + std::to_string(angle);
    const double drawn[] = {Length(At(points[2]) - At(points[0])), Length(At(points[3]) - At(points[1])),
                            Length(At(points[3]) - At(points[2]))};
    const double rhombus[] = {2 * s * std::cos(angle / 2), 2 * s * std::sin(angle / 2), s};
    const char* const what[] = {"|AC|", "|BD|", "|CD|"};
    for (int i = 0; i < 3; ++i) {
        const SymExpression exact = ResultOf(measures[i]);
        ASSERT_TRUE(exact.IsScalar()) << at << ": " << what[i];
        const double number = ValueWith(exact.ToScalar(), values);
        EXPECT_NEAR(number, drawn[i], kTolerance) << at << ": exact " << what[i] << " as drawn";
        EXPECT_NEAR(number, rhombus[i], kTolerance) << at << ": exact " << what[i] << " of a rhombus";
    }
}

// Each way of building the rhombus: the exact diagonals and far side are
// the rhombus's, 2 s cos(alpha/2), 2 s sin(alpha/2) and s, and what the
// solved points give, at new values of s and alpha, as drawn and when the
// figure is saved and opened again (the file's plan is made in one go and
// may place the rhombus from another corner).
TEST_F(WellConstrainedFiguresTest, ARhombusOfCongruencesSolvesWhicheverWayItsChainRuns)
{
    const auto io = std::make_shared<vnDocIO>();
    for (const auto& join : kRhombusJoins)
        for (const char* order : kRhombusOrders)
            for (const double flip : {1.0, -1.0}) {
                if (join.orders != nullptr && std::string(join.orders).find(order) == std::string::npos)
                    continue;
                SCOPED_TRACE(std::string(join.name) + ", " + order +
                             (flip > 0 ? ", counter-clockwise" : ", clockwise"));
                doc->ClearContents();
                doc->SetCodec(io);
                BuildRhombus(join, order, flip);
                if (HasFatalFailure())
                    return;
                const std::string path = folder / "rhombus.xml";
                ASSERT_TRUE(doc->OnSaveDocument(path));
                std::unique_ptr<vnDoc> reopened(NewDocument());
                reopened->SetCodec(io);
                ASSERT_TRUE(reopened->OnOpenDocument(path));
                ExpectRhombus(*reopened, "reopened");
                for (const auto& [name, value] :
                     {std::pair{L"s", 3.0}, {L"\u03B1", 0.7}, {L"\u03B1", 2.2}, {L"s", 5.0}}) {
                    ASSERT_TRUE(doc->SetVariableValue(name, value)) << value;
                    ExpectRhombus(*doc, "drawn");
                    ASSERT_TRUE(reopened->SetVariableValue(name, value)) << "reopened, " << value;
                    ExpectRhombus(*reopened, "reopened");
                }
            }
}

// Opened again, the rhombus takes a new side and a new angle, also after a
// constraint added to it is undone and done again: the points follow s and
// alpha, and the exact results still give what they give.
TEST_F(WellConstrainedFiguresTest, AReopenedRhombusOfCongruencesTakesANewSide)
{
    const auto io = std::make_shared<vnDocIO>();
    doc->SetCodec(io);
    BuildRhombus(kRhombusJoins[0], "sca", 1);
    if (HasFatalFailure())
        return;
    const std::string path = folder / "rhombus.xml";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    std::unique_ptr<vnDoc> reopened(NewDocument());
    reopened->SetCodec(io);
    ASSERT_TRUE(reopened->OnOpenDocument(path));
    ASSERT_TRUE(reopened->SetVariableValue(L"s", 3));
    ExpectRhombus(*reopened, "reopened");
    ASSERT_TRUE(reopened->SetVariableValue(L"\u03B1", 0.6));
    ExpectRhombus(*reopened, "reopened");
    // The direction of AB, which turns the whole figure: the plan is made
    // again with it, without it and with it.
    vnItemPtr ab;
    for (const vnItemPtr& item : reopened->GetItemSet()->DrawOrder())
        if (!ab && std::dynamic_pointer_cast<vnLineSegment>(item))
            ab = item;
    ASSERT_TRUE(ab);
    const vnItemRef direction = reopened->AddDirectionConstraint(ab, 1, Named(L"\u03B8", 0.2));
    ASSERT_FALSE(direction.expired());
    ASSERT_FALSE(reopened->TakeConflictReport());
    const std::pair<const wchar_t*, double> values[] = {{L"s", 4.5}, {L"\u03B1", 1.9}};
    ASSERT_TRUE(reopened->SetVariableValue(values[0].first, values[0].second));
    ExpectRhombus(*reopened, "with the direction");
    ASSERT_TRUE(reopened->GetCommandProcessor()->Undo());
    ASSERT_TRUE(reopened->SetVariableValue(values[1].first, values[1].second));
    ExpectRhombus(*reopened, "with the direction undone");
    ASSERT_TRUE(reopened->SetVariableValue(L"s", 2.5));
    ExpectRhombus(*reopened, "with the direction undone");
    ASSERT_TRUE(reopened->GetCommandProcessor()->Redo());
    ASSERT_TRUE(reopened->SetVariableValue(L"s", 3.5));
    ExpectRhombus(*reopened, "with the direction done again");
    ASSERT_TRUE(reopened->SetVariableValue(L"\u03B1", 0.9));
    ExpectRhombus(*reopened, "with the direction done again");
}

// More of a teacher's figures, drawn both ways round: each built from its
// drawing, measured, and checked at a few values against where its points
// stand.
TEST_F(WellConstrainedFiguresTest, TeachersFiguresAreAcceptedAndSolved)
{
    struct Case
    {
        const char* figure;
        // Builds the figure; answers the measures and how each is read off
        // the points.
        std::function<void(std::vector<std::pair<vnItemRef, std::function<double()>>>&)> build;
        std::vector<std::pair<const wchar_t*, double>> values;
    };
    const auto corner = [](const vnItemPtr& p, const vnItemPtr& c, const vnItemPtr& q) {
        const s_vector u = At(p) - At(c);
        const s_vector v = At(q) - At(c);
        return std::atan2(std::abs(Cross(u, v).x), s_vector::Dot(u, v).x);
    };
    const auto distance = [](const vnItemPtr& p, const vnItemPtr& q) { return Length(At(q) - At(p)); };
    // A side and the angle at its first end between it and the next side.
    const auto angleAt = [&](const std::shared_ptr<vnLineSegment>& s1, const vnItemPtr& toward1,
                             const std::shared_ptr<vnLineSegment>& s2, const vnItemPtr& toward2,
                             const vnItemPtr& at, const wchar_t* name) {
        return doc->AddAngleConstraint(Quadrant(s1, At(toward1) - At(at), s2, At(toward2) - At(at)), s1, s2,
                                       Named(name, corner(toward1, at, toward2)));
    };
    std::vector<Case> cases;
    std::list<std::string> figures;
    for (const double flip : {1.0, -1.0}) {
        cases.push_back(
            {flip > 0 ? "rhombus of four sides s, counter-clockwise" : "rhombus of four sides s, clockwise",
             [&, flip](auto& checks) {
                 auto a = Point(0, 0);
                 auto b = Point(4, 0.3);
                 auto c = Point(6.1, 2.9 * flip);
                 auto d = Point(1.8, 3.2 * flip);
                 auto ab = Segment(a, b);
                 Segment(b, c);
                 Segment(c, d);
                 auto da = Segment(d, a);
                 for (const auto& [p, q] :
                      {std::pair{a, b}, std::pair{b, c}, std::pair{c, d}, std::pair{d, a}})
                     ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(p, q, Named(L"s", 4))));
                 ASSERT_TRUE(Accepted(angleAt(ab, b, da, d, a, L"\u03B1")));
                 checks.push_back({doc->AddDistanceMeasure(b, d), [=] { return distance(b, d); }});
                 checks.push_back({doc->AddDistanceMeasure(a, c), [=] { return distance(a, c); }});
             },
             {{L"s", 3}, {L"\u03B1", 0.7}, {L"\u03B1", 2.2}, {L"s", 5}}});
        cases.push_back(
            {flip > 0 ? "triangle from a side and its two angles, above" : "triangle ..., below",
             [&, flip](auto& checks) {
                 auto a = Point(0, 0);
                 auto b = Point(5, 0.4);
                 auto c = Point(1.7, 3.1 * flip);
                 auto ab = Segment(a, b);
                 auto bc = Segment(b, c);
                 auto ca = Segment(c, a);
                 ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(a, b, Named(L"c", 5))));
                 ASSERT_TRUE(Accepted(angleAt(ab, b, ca, c, a, L"\u03B1")));
                 ASSERT_TRUE(Accepted(angleAt(ab, a, bc, c, b, L"\u03B2")));
                 checks.push_back({doc->AddDistanceMeasure(a, c), [=] { return distance(a, c); }});
                 checks.push_back({doc->AddDistanceMeasure(b, c), [=] { return distance(b, c); }});
             },
             {{L"c", 3}, {L"\u03B1", 0.3}, {L"\u03B2", 1.9}, {L"\u03B1", 1.0}}});
    }
    // A point P on the circle about O2 of radius r, in the direction theta
    // from O1, the centre of another circle: the ray from O1 meets the
    // circle twice, and P stays on the side (near or far) it was drawn on.
    // O2 lies in each quadrant seen from O1; the segment is drawn from O1
    // to P, or from P to O1 (its direction then turned by pi).
    const auto wrapped = [](double angle) {
        return angle >= 2 * std::numbers::pi ? angle - 2 * std::numbers::pi : angle;
    };
    for (const double bearing : {0.6, 2.2, 3.7, 5.3}) {
        for (const bool far : {false, true}) {
            const bool reversed = bearing > 3;
            const double turn = reversed ? std::numbers::pi : 0;
            const std::string figure = std::string("point in a direction from another centre, ") +
                                       (far ? "far" : "near") + " side, O2 at " + std::to_string(bearing) +
                                       (reversed ? ", drawn to the centre" : "");
            figures.push_back(figure);
            cases.push_back(
                {figures.back().c_str(),
                 [&, bearing, far, reversed, turn](auto& checks) {
                     auto o1 = Point(0.5, -0.4);
                     auto a1 = Point(1.7, 0.2);
                     doc->AddCircle(o1, a1);
                     auto o2 = Point(0.5 + 5 * std::cos(bearing), -0.4 + 5 * std::sin(bearing));
                     auto b2 = Point(At(o2).x.x + 2.5, At(o2).y.x);
                     const vnItemRef c2 = doc->AddCircle(o2, b2);
                     ASSERT_TRUE(Accepted(doc->AddCircleRadiusConstraint(c2, Named(L"r", 2.5))));
                     // Drawn near the ray at 0.1 from the bearing.
                     const double theta = bearing + 0.1;
                     const double half = std::sqrt(6.25 - 25 * std::sin(0.1) * std::sin(0.1));
                     const double along = 5 * std::cos(0.1) + (far ? half : -half);
                     auto p =
                         Point(0.5 + along * std::cos(theta) + 0.05, -0.4 + along * std::sin(theta) - 0.04);
                     auto ray = reversed ? Segment(p, o1) : Segment(o1, p);
                     ASSERT_TRUE(Accepted(
                         doc->AddDirectionConstraint(ray, 1, Named(L"\u03B8", wrapped(theta + turn)))));
                     ASSERT_TRUE(Accepted(doc->AddIncidence(p, c2)));
                     checks.push_back({doc->AddDistanceMeasure(o1, p), [=] { return distance(o1, p); }});
                     checks.push_back({doc->AddDistanceMeasure(a1, p), [=] { return distance(a1, p); }});
                     checks.push_back({doc->AddDistanceMeasure(o2, p), [=] { return distance(o2, p); }});
                     // Where P stands, seen from O1, is the direction asked.
                     checks.push_back({doc->AddDistanceMeasure(o1, p), [=, this] {
                                           const s_vector u = At(p) - At(o1);
                                           const double asked =
                                               doc->GetVariableValueMap().at(L"\u03B8") - turn;
                                           return Length(u) * std::cos(std::atan2(u.y.x, u.x.x) - asked);
                                       }});
                 },
                 {{L"\u03B8", wrapped(bearing + 0.1 + turn)},
                  {L"\u03B8", wrapped(bearing + 0.3 + turn)},
                  {L"r", 3},
                  {L"\u03B8", wrapped(bearing - 0.35 + turn)},
                  {L"r", 2}}});
        }
    }
    // The order in which the congruences join the sides: each side to the
    // next, or each pair named the other way round, as the Constrain menu
    // hands over a selection.
    const struct
    {
        const char* name;
        int pairs[3][2]; // sides by number: 0 AB, 1 BC, 2 CD, 3 DA
    } joins[] = {{"side to next side", {{0, 1}, {1, 2}, {2, 3}}},
                 {"side to previous side", {{1, 0}, {2, 1}, {3, 2}}}};
    for (const auto& join : joins)
        for (const double flip : {1.0, -1.0}) {
            // The same rhombus given by its side s, three congruences that
            // make the other sides equal to it, and its angle at A.
            figures.push_back(std::string("rhombus of one side and three congruences, ") + join.name +
                              (flip > 0 ? ", counter-clockwise" : ", clockwise"));
            cases.push_back(
                {figures.back().c_str(),
                 [&, flip, join](auto& checks) {
                     auto a = Point(0, 0);
                     auto b = Point(4, 0.3);
                     auto c = Point(6.1, 2.9 * flip);
                     auto d = Point(1.8, 3.2 * flip);
                     auto ab = Segment(a, b);
                     auto bc = Segment(b, c);
                     auto cd = Segment(c, d);
                     auto da = Segment(d, a);
                     ASSERT_TRUE(Accepted(doc->AddDistanceConstraint(a, b, Named(L"s", 4))));
                     const std::shared_ptr<vnLineSegment> sides[] = {ab, bc, cd, da};
                     for (const auto& [first, second] : join.pairs)
                         ASSERT_TRUE(
                             Accepted(doc->AddCongruenceConstraint(sides[first], sides[second], true)));
                     ASSERT_TRUE(Accepted(angleAt(ab, b, da, d, a, L"\u03B1")));
                     checks.push_back({doc->AddDistanceMeasure(b, d), [=] { return distance(b, d); }});
                     checks.push_back({doc->AddDistanceMeasure(a, c), [=] { return distance(a, c); }});
                     checks.push_back({doc->AddDistanceMeasure(c, d), [=] { return distance(c, d); }});
                     // A rhombus, not a figure folded onto A: its diagonals are
                     // 2 s cos(alpha/2) and 2 s sin(alpha/2).
                     const auto given = [this](const wchar_t* name) {
                         return doc->GetVariableValueMap().at(name);
                     };
                     checks.push_back({doc->AddDistanceMeasure(a, c),
                                       [=] { return 2 * given(L"s") * std::cos(given(L"\u03B1") / 2); }});
                     checks.push_back({doc->AddDistanceMeasure(b, d),
                                       [=] { return 2 * given(L"s") * std::sin(given(L"\u03B1") / 2); }});
                 },
                 {{L"s", 3}, {L"\u03B1", 0.7}, {L"\u03B1", 2.2}, {L"s", 5}}});
        }
    for (const Case& test : cases) {
        SCOPED_TRACE(test.figure);
        doc->ClearContents();
        std::vector<std::pair<vnItemRef, std::function<double()>>> checks;
        test.build(checks);
        if (HasFatalFailure())
            return;
        doc->UpdateSymbolicResults(true);
        for (const auto& [name, value] : test.values) {
            ASSERT_TRUE(doc->SetVariableValue(name, value)) << std::wstring(name) << " = " << value;
            for (std::size_t i = 0; i < checks.size(); ++i) {
                const auto& [measure, drawn] = checks[i];
                EXPECT_NEAR(ScalarNow(measure), drawn(), kTolerance)
                    << "check " << i << " at " << std::wstring(name) << " = " << value;
            }
        }
    }
}

} // namespace
