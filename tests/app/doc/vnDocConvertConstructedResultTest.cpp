// Convert to Constraint on results measured on constructed items. A triangle
// ABC with |AB| = a, |AC| = b and the angle θ at A; its circumcentre O from
// the perpendicular bisectors of AB and AC and their intersection; the
// circumcircle about O through A; the centroid G from two medians. The
// circumradius (or |OG|) made a constraint over-determines the figure; with
// b relaxed the new value fixes b, and the figure is solved with the
// circle as drawn, a and θ as they were, and every exact result giving what
// the solved coordinates give: acute and obtuse, after a new value and
// after a save and reopen.
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "doc/AtOnceResultsFixture.h"
#include "doc/DocTestFixture.h"
#include "doc/OlympiadTriangle.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnItem.h"
#include "doc/vnDocEquivalence.h"
#include "doc/xml/vnDocIO.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "geom/s_circle.h"
#include "geom/s_vector.h"
#include "geom/vqAngleQuadrant.h"
#include "support/SymValueTestSupport.h"
#include "xml/XercesTestEnvironment.h"

namespace {

constexpr double kTolerance = 1e-7;
using olympiad::Corner;
using olympiad::kTheta;
using olympiad::Length;

class ConvertConstructedResultTest : public AtOnceResultsFixture<DocTestFixture>
{
protected:
    static s_point At(const vnItemRef& point) { return point.lock()->GetSCGObject()->as_point(); }
    static SymExpression ResultOf(const vnItemRef& measure)
    {
        const auto* result = dynamic_cast<const vnItemSymbolicResult*>(measure.lock().get());
        return result != nullptr ? result->GetCurrentResult().value.GetExpression(0) : SymExpression();
    }
    static std::wstring NameOf(const vnItemRef& measure)
    {
        const auto* result = dynamic_cast<const vnItemSymbolicResult*>(measure.lock().get());
        return result != nullptr ? result->GetNameText() : std::wstring();
    }
    // The names of the variables a formula holds.
    static std::set<std::wstring> NamesIn(const SymScalar& formula)
    {
        SymScalarList variables;
        formula.GetDeepVariables(variables, false);
        std::set<std::wstring> names;
        for (SymScalarListIterator it(variables); SymScalar* v = it.NextScalar();)
            names.insert(v->GetText(0));
        return names;
    }
    // The formula is one in a, θ and the new constraint's value, not a
    // number the search found.
    static void ExpectFormulaInAThetaAnd(const SymScalar& formula, const std::wstring& value,
                                         const std::string& when)
    {
        const std::set<std::wstring> names = NamesIn(formula);
        std::string held;
        for (const std::wstring& name : names)
            held += (held.empty() ? "" : ", ") + std::string(wxString(name).utf8_str());
        EXPECT_EQ(names.count(L"a"), 1u) << when << ": the formula holds " << held;
        EXPECT_EQ(names.count(kTheta), 1u) << when << ": the formula holds " << held;
        EXPECT_EQ(names.count(value), 1u) << when << ": the formula holds " << held;
    }
    static double ValueIn(vnDoc& d, const vnItemRef& measure)
    {
        const SymExpression e = ResultOf(measure);
        return e.IsScalar() ? ValueWith(e.ToScalar(), d.GetVariableValueMap()) : std::nan("");
    }
    // The name of the variable a value constraint holds.
    static std::wstring ValueName(const vnItemRef& constraint)
    {
        const vnItemPtr valued = constraint.lock();
        if (const auto* radius = dynamic_cast<const vnCircleRadiusConstraint*>(valued.get()))
            return radius->GetValueText();
        if (const auto* distance = dynamic_cast<const vnDistanceConstraint*>(valued.get()))
            return distance->GetValueText();
        return {};
    }

    struct Triangle
    {
        vnItemRef a, b, c, o, g;
        vnItemRef ab, bc;
        vnItemRef circle;
        vnItemRef sideB;
        vnItemRef radius, og;
    };

    // The olympiad triangle with its circumcircle; the medians from A and B
    // meeting at G. Calculate: the circumradius and |OG|.
    Triangle Build(vnDoc& d, const s_point& a, const s_point& b, const s_point& c)
    {
        const olympiad::Triangle base = olympiad::Build(d, a, b, c);
        Triangle t;
        t.a = base.a;
        t.b = base.b;
        t.c = base.c;
        t.ab = base.ab;
        t.bc = base.bc;
        t.sideB = base.sideB;
        t.o = base.o;
        t.circle = base.circle;
        t.g = olympiad::AddCentroid(d, base, a, b, c);
        t.radius = d.AddCircleRadiusMeasure(t.circle);
        t.og = d.AddDistanceMeasure(t.o, t.g);
        d.UpdateAll(false);
        EXPECT_FALSE(d.HasUnconstructedObjects());
        return t;
    }

    // What the drawing shows for the triangle and its circle.
    struct Drawn
    {
        double a, b, theta, radius, og, oc;
    };
    static Drawn Measure(const Triangle& t)
    {
        const s_point a = At(t.a), b = At(t.b), c = At(t.c), o = At(t.o), g = At(t.g);
        return {Length(a, b), Length(a, c), Corner(b, a, c), Length(o, a), Length(o, g), Length(o, c)};
    }

    // The circle's own centre and radius against O and |OA|, O and G where
    // their constructions put them, and the exact results at the values.
    void ExpectSolved(vnDoc& d, const Triangle& t, const std::string& when)
    {
        ASSERT_FALSE(d.HasUnconstructedObjects()) << when;
        const Drawn now = Measure(t);
        const s_circle circle = t.circle.lock()->GetSCGObject()->as_circle();
        EXPECT_NEAR(Length(circle.centre, At(t.o)), 0, kTolerance) << when << ": the circle's centre is O";
        EXPECT_NEAR(circle.radius.x, now.radius, kTolerance) << when << ": the circle passes through A";
        EXPECT_NEAR(now.oc, now.radius, kTolerance) << when << ": C lies on the circumcircle";
        const s_point a = At(t.a), b = At(t.b), c = At(t.c);
        const s_point centroid((a.x.x + b.x.x + c.x.x) / 3, (a.y.x + b.y.x + c.y.x) / 3);
        EXPECT_NEAR(Length(At(t.g), centroid), 0, kTolerance) << when << ": G is the centroid";
        const std::map<std::wstring, double> values = d.GetVariableValueMap();
        EXPECT_NEAR(values.at(L"a"), now.a, kTolerance) << when;
        EXPECT_NEAR(values.at(kTheta), now.theta, kTolerance) << when;
        // |OG| made a constraint holds its own value.
        const std::wstring held = ValueName(t.og);
        EXPECT_NEAR(held.empty() ? ValueIn(d, t.og) : values.at(held), now.og, kTolerance) << when << ": exact |OG|";
        EXPECT_NEAR(ValueIn(d, sideB), now.b, kTolerance) << when << ": exact |AC|";
    }

    // Converts the measure, keeps the new constraint and relaxes b; answers
    // the name of the new constraint's value.
    std::wstring ConvertRelaxingB(Triangle& t, vnItemRef& measure)
    {
        EXPECT_TRUE(doc->ConvertMeasurementToConstraint(measure));
        const auto report = doc->TakeConflictReport();
        EXPECT_TRUE(report) << "the new constraint over-determines the triangle";
        if (!report)
            return {};
        const vnItemRef added = report->item;
        vnItemRefList named;
        EXPECT_EQ(doc->FindConflictingConstraints(added, named), vnDoc::kNamed);
        doc->MarkForRelax(t.sideB);
        EXPECT_FALSE(doc->HasUnconstructedObjects()) << "relaxing b lets the new constraint hold";
        EXPECT_EQ(doc->FindConflictingConstraints(added, named), vnDoc::kFigureSolves)
            << named.size() << " still named: OK stays greyed";
        doc->ClearRelaxMarks();
        doc->RelaxItem(vnItemRefList{t.sideB});
        report->undo.reset();
        doc->UpdateAll(false);
        measure = added;
        sideB = doc->AddDistanceMeasure(t.a, t.c);
        doc->UpdateAll(false);
        return ValueName(added);
    }

    // Converts the measure with b relaxed, as ConvertRelaxingB, and checks
    // that the figure stays as drawn: the new constraint keeps the measure's
    // value, a, θ and b stay. Answers the new value's name; before and after
    // are what the drawing showed.
    std::wstring ConvertKeepingTheFigure(Triangle& t, vnItemRef& measure, double Drawn::*kept, Drawn& before,
                                         Drawn& after)
    {
        before = Measure(t);
        const std::wstring name = ConvertRelaxingB(t, measure);
        if (name.empty())
            return name;
        const std::map<std::wstring, double> values = doc->GetVariableValueMap();
        EXPECT_EQ(values.count(name), 1u);
        if (values.count(name) == 1) {
            EXPECT_NEAR(values.at(name), before.*kept, kTolerance) << "the new constraint keeps its value";
        }
        ExpectSolved(*doc, t, "converted");
        after = Measure(t);
        EXPECT_NEAR(after.a, before.a, kTolerance);
        EXPECT_NEAR(after.theta, before.theta, kTolerance);
        EXPECT_NEAR(after.b, before.b, kTolerance) << "the figure as drawn";
        EXPECT_NEAR(after.*kept, before.*kept, kTolerance);
        return name;
    }

    // The figure read back from its file is solved, and the measure gives
    // the value there.
    void ExpectReadBack(const vnItemRef& measure, double value, const std::wstring& held = {})
    {
        vnDoc& back = Reopened(*doc);
        EXPECT_FALSE(back.HasUnconstructedObjects());
        vnResult result;
        ASSERT_TRUE(back.FindMeasurementResult(NameOf(measure), result));
        const SymScalar formula = result.value2.GetExpression(0).ToScalar();
        EXPECT_NEAR(ValueWith(formula, back.GetVariableValueMap()), value, kTolerance) << "reopened";
        if (!held.empty())
            ExpectFormulaInAThetaAnd(formula, held, "reopened");
    }

    vnItemRef sideB;
};

struct Drawing
{
    const char* name;
    s_point a, b, c;
    // A second circumradius, and |OG|, that the triangle takes on the same
    // branch.
    double radiusFactor;
};

const Drawing kDrawings[] = {
    {"acute", s_point(-2, 1), s_point(3, 0), s_point(0, 4), 1.1},
    {"obtuse at A", s_point(-2, 1), s_point(3, 0), s_point(-4, 3), 1.1},
};

} // namespace

TEST_F(ConvertConstructedResultTest, CircumradiusBecomesAConstraintWhenBIsRelaxed)
{
    for (const Drawing& drawing : kDrawings) {
        SCOPED_TRACE(drawing.name);
        delete std::exchange(doc, NewDocument());
        doc->SetCodec(io);
        Triangle t = Build(*doc, drawing.a, drawing.b, drawing.c);
        Drawn before{}, after{};
        const std::wstring r = ConvertKeepingTheFigure(t, t.radius, &Drawn::radius, before, after);
        ASSERT_FALSE(r.empty());

        // Read back from its file, the figure is solved as it was saved and
        // |OG| reads the same.
        ExpectReadBack(t.og, after.og);

        ASSERT_TRUE(doc->SetVariableValue(r, before.radius * drawing.radiusFactor));
        doc->UpdateAll(false);
        ExpectSolved(*doc, t, "new radius");
        EXPECT_NEAR(Measure(t).radius, before.radius * drawing.radiusFactor, kTolerance);
        EXPECT_NEAR(Measure(t).theta, before.theta, kTolerance);
    }
}

// The lengths b that give |OG| = d with a and θ kept: with A at the origin,
// B = (a, 0) and C = b (cos θ, sin θ), G - O is linear in b, so |OG|² = d²
// is a quadratic in b. Its positive real roots, either order.
std::vector<double> SidesForCentroidDistance(double a, double theta, double d)
{
    const double c = std::cos(theta), s = std::sin(theta);
    // G - O = (b c / 3 - a / 6, b k + a c / (2 s)).
    const double k = s / 3 - 1 / (2 * s);
    const double qa = c * c / 9 + k * k;
    const double qb = 2 * (-a * c / 18 + k * a * c / (2 * s));
    const double qc = a * a / 36 + a * a * c * c / (4 * s * s) - d * d;
    const double disc = qb * qb - 4 * qa * qc;
    std::vector<double> roots;
    if (disc < 0)
        return roots;
    for (const double sign : {-1.0, 1.0})
        if (const double r = (-qb + sign * std::sqrt(disc)) / (2 * qa); r > 0)
            roots.push_back(r);
    return roots;
}

// |OG| made a constraint with b relaxed: b enters both O (through the
// bisector of AC) and G (through the medians), so the new value ties them in
// one equation in b. C slides along its side from A while |OG| is brought to
// its value: the figure stays as drawn, a and θ stay, and a new value moves
// C to the root nearest where it was. Both roots of the quadratic are sides
// of a triangle: drawn near the smaller one and near the larger one, b is
// the root of its own branch.
TEST_F(ConvertConstructedResultTest, CentroidDistanceBecomesAConstraintWhenBIsRelaxed)
{
    const Drawing drawings[] = {kDrawings[0], kDrawings[1],
                                {"acute, b the larger root", s_point(-2, 1), s_point(3, 0), s_point(1.5, 6.5), 1.1}};
    for (const Drawing& drawing : drawings) {
        SCOPED_TRACE(drawing.name);
        delete std::exchange(doc, NewDocument());
        doc->SetCodec(io);
        Triangle t = Build(*doc, drawing.a, drawing.b, drawing.c);
        Drawn before{}, after{};
        const std::wstring d = ConvertKeepingTheFigure(t, t.og, &Drawn::og, before, after);
        ASSERT_FALSE(d.empty());

        // b solved from the quadratic is a formula in a, θ and d, as the
        // exact |AC| then is; in the file as well.
        ExpectFormulaInAThetaAnd(ResultOf(sideB).ToScalar(), d, "converted");
        ExpectReadBack(sideB, after.b, d);

        // A new value: b is the root of the quadratic nearest the old b.
        const double target = before.og * drawing.radiusFactor;
        const std::vector<double> roots = SidesForCentroidDistance(before.a, before.theta, target);
        ASSERT_FALSE(roots.empty());
        double nearest = roots.front();
        for (const double root : roots)
            if (std::fabs(root - before.b) < std::fabs(nearest - before.b))
                nearest = root;
        ASSERT_TRUE(doc->SetVariableValue(d, target));
        doc->UpdateAll(false);
        ExpectSolved(*doc, t, "new |OG|");
        ExpectFormulaInAThetaAnd(ResultOf(sideB).ToScalar(), d, "new |OG|");
        const Drawn moved = Measure(t);
        EXPECT_NEAR(moved.og, target, kTolerance);
        EXPECT_NEAR(moved.a, before.a, kTolerance);
        EXPECT_NEAR(moved.theta, before.theta, kTolerance);
        EXPECT_NEAR(moved.b, nearest, kTolerance) << roots.size() << " roots: the branch the figure shows";

        // New a and θ: the formula follows them to the root nearest b.
        const double a2 = before.a * 1.2, theta2 = before.theta * 0.9;
        const std::vector<double> roots2 = SidesForCentroidDistance(a2, theta2, target);
        ASSERT_FALSE(roots2.empty());
        double nearest2 = roots2.front();
        for (const double root : roots2)
            if (std::fabs(root - moved.b) < std::fabs(nearest2 - moved.b))
                nearest2 = root;
        ASSERT_TRUE(doc->SetVariableValue(L"a", a2));
        ASSERT_TRUE(doc->SetVariableValue(kTheta, theta2));
        doc->UpdateAll(false);
        ExpectSolved(*doc, t, "new a and θ");
        ExpectFormulaInAThetaAnd(ResultOf(sideB).ToScalar(), d, "new a and θ");
        const Drawn turned = Measure(t);
        EXPECT_NEAR(turned.og, target, kTolerance);
        EXPECT_NEAR(turned.a, a2, kTolerance);
        EXPECT_NEAR(turned.theta, theta2, kTolerance);
        EXPECT_NEAR(turned.b, nearest2, kTolerance) << roots2.size() << " roots: the branch the figure shows";
        ExpectReadBack(sideB, turned.b, d);
    }
}

// Below the least |OG| that any b gives, no place of C meets the
// constraint: O and G are left without a solution, and are not drawn where
// |OG| would be wrong.
TEST_F(ConvertConstructedResultTest, ACentroidDistanceNoSideGivesLeavesNoSolution)
{
    Triangle t = Build(*doc, kDrawings[0].a, kDrawings[0].b, kDrawings[0].c);
    const Drawn before = Measure(t);
    const std::wstring d = ConvertRelaxingB(t, t.og);
    ASSERT_FALSE(d.empty());
    // |OG|² is a quadratic in b; its least value over b.
    const double c = std::cos(before.theta), s = std::sin(before.theta), a = before.a;
    const double k = s / 3 - 1 / (2 * s);
    const double qa = c * c / 9 + k * k;
    const double qb = 2 * (-a * c / 18 + k * a * c / (2 * s));
    const double least = a * a / 36 + a * a * c * c / (4 * s * s) - qb * qb / (4 * qa);
    ASSERT_GT(least, 0);
    doc->SetVariableValue(d, std::sqrt(least) / 2);
    doc->UpdateAll(false);
    const auto valid = [](const vnItemRef& item) {
        const vnItemPtr locked = item.lock();
        const SCGObject object = locked ? locked->GetSCGObject() : SCGObject();
        return object && object->is_valid();
    };
    const bool placed = valid(t.o) && valid(t.g);
    EXPECT_FALSE(placed && std::fabs(Measure(t).og - std::sqrt(least) / 2) > kTolerance)
        << "|OG| drawn as " << Measure(t).og << " where it cannot be " << std::sqrt(least) / 2;
    EXPECT_FALSE(placed);
}

// The external angle at B, between AB produced beyond B and BC, made a
// constraint with b relaxed: C comes to rest where the angle holds, which
// is where it was drawn.
TEST_F(ConvertConstructedResultTest, ExternalAngleBecomesAConstraintWhenBIsRelaxed)
{
    for (const Drawing& drawing : kDrawings) {
        SCOPED_TRACE(drawing.name);
        delete std::exchange(doc, NewDocument());
        doc->SetCodec(io);
        Triangle t = Build(*doc, drawing.a, drawing.b, drawing.c);
        const s_point a = At(t.a), b = At(t.b), c = At(t.c);
        vnItemRef angle = doc->AddAngleMeasure(olympiad::Quadrant(t.ab, b - a, t.bc, c - b), t.ab, t.bc);
        ASSERT_FALSE(angle.expired());
        doc->UpdateAll(false);
        const Drawn before = Measure(t);
        const double external = std::acos(-1.0) - Corner(a, b, c);
        ConvertRelaxingB(t, angle);
        ExpectSolved(*doc, t, "converted");
        const Drawn after = Measure(t);
        EXPECT_NEAR(after.a, before.a, kTolerance);
        EXPECT_NEAR(after.theta, before.theta, kTolerance);
        EXPECT_NEAR(after.b, before.b, kTolerance) << "the triangle as drawn";
        EXPECT_NEAR(std::acos(-1.0) - Corner(At(t.a), At(t.b), At(t.c)), external, kTolerance);
    }
}

// The one freedom that relaxing b gives takes one constraint, not two: with
// |OG| kept, the circumradius made a constraint as well over-determines the
// triangle again. The conflict names what it cannot keep, and relaxing what
// it names is enough for the figure to be solved.
TEST_F(ConvertConstructedResultTest, ASecondConstraintOnTheFreedNamesWhatItOverDetermines)
{
    Triangle t = Build(*doc, kDrawings[0].a, kDrawings[0].b, kDrawings[0].c);
    ASSERT_FALSE(ConvertRelaxingB(t, t.og).empty());
    ASSERT_FALSE(doc->HasUnconstructedObjects());
    ASSERT_TRUE(doc->ConvertMeasurementToConstraint(t.radius));
    const auto report = doc->TakeConflictReport();
    ASSERT_TRUE(report) << "one freedom cannot hold |OG| and R both";
    vnItemRefList named;
    ASSERT_EQ(doc->FindConflictingConstraints(report->item, named), vnDoc::kNamed);
    ASSERT_FALSE(named.empty());
    for (const vnItemRef& item : named)
        doc->MarkForRelax(item);
    EXPECT_FALSE(doc->HasUnconstructedObjects()) << "relaxing what is named lets the figure be solved";
    EXPECT_EQ(doc->FindConflictingConstraints(report->item, named), vnDoc::kFigureSolves);
    doc->ClearRelaxMarks();
    report->undo->Rollback();
}
