/*
 * Checks exact conics at two levels. A bare SymGBasicEllipse is asked for points, parameters,
 * tangents, coefficients and equations, and the answers are compared with closed forms or with the
 * numeric conic. SymGCentralConic is then placed in small hand-built figures, where
 * make_construction has to pick a step from the attached edges, the counter and the held flag. The
 * steps are only chosen there and never run. The last test covers new conics of the same kind,
 * images under a translation, and exact values rewritten from numeric ones.
 */
#include "engine/symbolic/SymGCentralConic.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/gconic_focus.h"
#include "engine/graph/gimage.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gline_equation.h"
#include "engine/graph/gon_curve.h"
#include "engine/graph/gpoint.h"
#include "engine/symbolic/SymConstructCentralConicFocus.h"
#include "engine/symbolic/SymConstructConicEquation.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymLine.h"
#include "geom/SymTransform.h"
#include "geom/s_ellipse.h"

#include "geom/GeomTestSupport.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The context comes first since formulas is initialised with its address, and members are built in
// declaration order.
struct Formulas
{
    SymbolicConstructionContext context;
    SymConstructionFormulas formulas{&context};
};

SymPoint Exact(double x, double y)
{
    return SymPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y)));
}

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

double Value(const SymScalar& s)
{
    return s.GetValue().x;
}

// A bare exact conic part holding the given conic.
std::unique_ptr<SymGBasicEllipse> Part(SymConstructionFormulas* formulas, const SymEllipse& conic)
{
    auto part = std::make_unique<SymGBasicEllipse>(formulas);
    part->SetSymEllipse(conic);
    return part;
}

// True when each variable in the value has one of the allowed names, so a value without variables
// passes as well.
bool OnlyVariablesNamed(const SymScalar& value, std::initializer_list<const wchar_t*> allowed)
{
    SymScalarList variables;
    value.GetVariables(variables);
    SymScalarListIterator it(variables);
    for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar()) {
        // One matching name is enough for a variable. The first variable without a match ends the
        // search.
        bool ok = false;
        for (const wchar_t* name : allowed)
            ok = ok || v->GetText(15) == name;
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

TEST(SymGBasicEllipse, PointsAndParametersOfEllipseAndHyperbola)
{
    Formulas f;
    const double pi = std::acos(-1.0);
    // Centre (0, 0), axis end (2, 0), second-axis square +1 or -1.
    const auto ellipse =
        Part(&f.formulas, SymEllipse(&f.formulas, Exact(0, 0), Exact(2, 0), SymScalar(1), 0));
    EXPECT_TRUE(NearPoint(ellipse->point_at_parameter(Pi() / SymScalar(2)).ToNumericPoint(), 0, 1));
    // The ellipse is followed as (2 cos t, sin t), so (0, 1) belongs to pi / 2.
    EXPECT_NEAR(Value(ellipse->parameter_of_point(Exact(0, 1))), pi / 2, 1e-12);
    // Below the axis the angle is taken up by a full turn.
    EXPECT_NEAR(Value(ellipse->parameter_of_point(Exact(0, -1))), 3 * pi / 2, 1e-12);

    const auto hyperbola =
        Part(&f.formulas, SymEllipse(&f.formulas, Exact(0, 0), Exact(2, 0), SymScalar(-1), 1));
    EXPECT_TRUE(NearPoint(hyperbola->point_at_parameter(SymScalar(0)).ToNumericPoint(), 2, 0));
    // These values fit (2 / cos t, tan t). At pi / 4, 1 / cos t is sqrt 2 and the tangent is 1,
    // which gives (2 sqrt 2, 1).
    EXPECT_TRUE(NearPoint(hyperbola->point_at_parameter(Pi() / SymScalar(4)).ToNumericPoint(),
                          2 * std::sqrt(2.0), 1));
    EXPECT_NEAR(Value(hyperbola->parameter_of_point(Exact(2 * std::sqrt(2.0), 1))), pi / 4, 1e-12);
}

TEST(SymGBasicEllipse, ParameterOfPointInvertsThePointOnTurnedConics)
{
    Formulas f;
    // Axes along (3, 4) about (1, 2); a parabola with vertex (1, 2) and
    // focus (4, 6).
    const std::vector<std::pair<const char*, SymEllipse>> conics = {
        {"ellipse", SymEllipse(&f.formulas, Exact(1, 2), Exact(4, 6), SymScalar(4), 0)},
        {"hyperbola", SymEllipse(&f.formulas, Exact(1, 2), Exact(4, 6), SymScalar(-4), 1)},
        {"parabola", SymEllipse(&f.formulas, Exact(4, 6), Exact(1, 2))},
    };
    for (const auto& [name, conic] : conics) {
        SCOPED_TRACE(name);
        const auto part = Part(&f.formulas, conic);
        // At 2.5 the cosine is negative, so the hyperbola point lies on the branch away from the
        // axis end. The parameter must still come back as 2.5 and not be folded onto the near
        // branch.
        for (double t : {-1.1, 0.3, 0.7, 2.5}) {
            const s_point p = part->point_at_parameter(SymScalar(SCReal(t))).ToNumericPoint();
            // The point goes back in as plain numbers, so the parameter has to be worked out from
            // its position and cannot be read off a formula in t.
            double back = Value(part->parameter_of_point(Exact(p.x.x, p.y.x)));
            // Ellipse parameters come back in one positive turn, so -1.1 returns as about 5.183
            // and a full turn is taken off before comparing. Wrapping the name in a string makes
            // this a comparison of text and not of pointers.
            if (std::string(name) == "ellipse" && t < 0)
                back -= 2 * std::acos(-1.0);
            EXPECT_NEAR(back, t, 1e-9) << t;
        }
    }
}

TEST(SymGBasicEllipse, CoefficientsAndTangentsAgreeWithTheCurve)
{
    Formulas f;
    // The last row is x^2 + 4y^2 - 2x - 3 = 0 written as 1, 4, 0, -1, 0, -3, so the coefficient of
    // x goes in halved.
    const std::vector<std::pair<const char*, SymEllipse>> conics = {
        {"ellipse", SymEllipse(&f.formulas, Exact(1, 2), Exact(4, 6), SymScalar(4), 0)},
        {"hyperbola", SymEllipse(&f.formulas, Exact(1, 2), Exact(4, 6), SymScalar(-4), 1)},
        {"parabola", SymEllipse(&f.formulas, Exact(4, 6), Exact(1, 2))},
        // (x - 1)^2 / 4 + y^2 = 1 given by its coefficients only.
        {"coefficients", SymEllipse(&f.formulas, SymScalar(1), SymScalar(4), SymScalar(0), SymScalar(-1),
                                    SymScalar(0), SymScalar(-3))},
    };
    for (const auto& [name, conic] : conics) {
        SCOPED_TRACE(name);
        const auto part = Part(&f.formulas, conic);
        SymScalar k[6];
        part->conic_coefficients(k);
        // Proportional to the coefficients of the numeric conic.
        const s_ellipse numeric = conic.ToNumeric();
        // Two coefficient sets describe the same conic when they are multiples of each other, and
        // then the absolute dot product equals the product of the lengths. For 1, 4, 0, -1, 0, -3
        // and the same set times -2, nk is 27, nn is 108 and dot is -54, while sqrt(27 * 108) is
        // 54. Scale and sign therefore drop out.
        double nk = 0, nn = 0, dot = 0;
        for (int i = 0; i < 6; ++i) {
            const double a = Value(k[i]), b = numeric.GetCoefficient(i).x;
            nk += a * a;
            nn += b * b;
            dot += a * b;
        }
        // The tolerance grows with the lengths, so the check is relative and a scaled coefficient
        // set is judged equally strictly.
        EXPECT_NEAR(std::abs(dot), std::sqrt(nk * nn), 1e-9 * std::sqrt(nk * nn));

        // The tangent passes through the point and is perpendicular to the
        // curve's direction there.
        for (double t : {0.4, 1.3}) {
            const SymVector s = part->point_at_parameter(SymScalar(SCReal(t)));
            const s_point p = s.ToNumericPoint();
            // The direction of the curve is estimated from two points a small parameter step to
            // either side of t.
            const s_point ahead = part->point_at_parameter(SymScalar(SCReal(t + 1e-6))).ToNumericPoint();
            const s_point behind = part->point_at_parameter(SymScalar(SCReal(t - 1e-6))).ToNumericPoint();
            const s_line tangent = part->tangent_at_point(SymPoint(s)).ToNumericNormalized();
            // The line is normalized, so evaluating it at p gives the signed distance from p.
            EXPECT_NEAR(s_line::Evaluate(p, tangent).x, 0, 1e-9) << t;
            const s_vector along = (ahead - behind).Normalized();
            // The vector of a line is its normal, and both vectors have length 1, so the dot
            // product is the cosine of the angle between them. The tolerance is looser than for
            // the distance because the direction comes from a finite difference.
            EXPECT_NEAR(s_vector::Dot(along, tangent.GetVector()).x, 0, 1e-6) << t;
        }
    }
}

TEST(SymGBasicEllipse, ImplicitEquationWithNumbersHasNoFigureVariables)
{
    Formulas f;
    // Stands for a variable of the figure. The ellipse has its centre at (a, 0) and its axis end
    // at (a + 2, 0), so its exact equation must depend on a.
    const SymScalar a = Var(L"a", 1);
    const auto part =
        Part(&f.formulas, SymEllipse(&f.formulas, SymPoint(a, SymScalar(0)),
                                     SymPoint(a + SymScalar(2), SymScalar(0)), SymScalar(1), 0));
    SymScalar exact, numbers;
    ASSERT_TRUE(part->implicit_equation(exact, true));
    // With false the figure's variables are replaced by their numbers. Since a is 1, the curve is
    // (X - 1)^2 / 4 + Y^2 = 1 and only X and Y remain.
    ASSERT_TRUE(part->implicit_equation(numbers, false));
    EXPECT_TRUE(exact.Contains(a));
    EXPECT_TRUE(OnlyVariablesNamed(numbers, {L"X", L"Y"}));
    EXPECT_FALSE(numbers.Contains(a));
    // A conic never written answers the unit circle.
    SymGBasicEllipse fresh(&f.formulas);
    // The default conic still answers questions about points, so a caller that must know whether a
    // conic was written has to ask HasExactConic.
    EXPECT_FALSE(fresh.HasExactConic());
    EXPECT_TRUE(NearPoint(fresh.point_at_parameter(SymScalar(0)).ToNumericPoint(), 1, 0));
    EXPECT_EQ(fresh.owner_kind(), SymGCurve::kNoOwner);
}

namespace {

// The edge kinds that Add can attach. For the two dependency kinds the direction matters: To runs
// from the point to the conic, From runs from the conic to the point.
enum Tie { kOnCurve, kFocus0, kFocus1, kImage, kDependencyTo, kDependencyFrom, kEquation };

// A central conic on three free points with edges tied to it by hand: the
// rule reads only the edges, the counter and the placement bits.
class ConicRuleFigure
{
public:
    ConicRuleFigure(SymConstructionFormulas* formulas, int kind)
    {
        // The points (0, 0), (1, 2) and (2, 4) are collinear. That does no harm here, because no
        // construction is run on the figure.
        for (int i = 0; i < 3; ++i)
            members_.emplace_back(new gpoint(s_point(i, 2 * i)));
        conic = RefCountPtr<SymGCentralConic>(
            new SymGCentralConic(formulas, members_[0].Get(), members_[1].Get(), members_[2].Get(), kind));
    }
    ~ConicRuleFigure()
    {
        // The destructor body runs before the members are released, so the edges leave their
        // endpoints while the conic and the points still exist.
        for (const edge_ptr& e : edges_)
            e->detach();
    }

    // Ties the given point (a new one for a null point) by the edge kind.
    gobject* Add(Tie tie, gobject* point = nullptr)
    {
        if (point == nullptr) {
            // The x coordinate is the number of members so far, so added points stand apart: the
            // first is at (3, 1), the next at (4, 1).
            members_.emplace_back(new gpoint(s_point(members_.size(), 1)));
            point = members_.back().Get();
        }
        gobject* c = conic.Get();
        edge* e = nullptr;
        switch (tie) {
        case kOnCurve:
            e = new gon_curve(point, c, gon_curve::kDefaultMode);
            break;
        case kFocus0:
            e = new gconic_focus(point, c, 0);
            break;
        case kFocus1:
            e = new gconic_focus(point, c, 1);
            break;
        case kImage:
            e = new gimage(point, c, false, 0);
            break;
        case kDependencyTo:
            e = new gdependency(point, c);
            break;
        case kDependencyFrom:
            e = new gdependency(c, point);
            break;
        case kEquation:
            // An equation edge is built on the conic alone. The point stays in the member list
            // without being tied by this edge.
            e = new gellipse_equation(c, s_ellipse());
            break;
        }
        edges_.emplace_back(e);
        e->attach_to_endpoints();
        // The counter has to be brought up to date after each tie, because make_construction
        // depends on it.
        conic->recount();
        // Returning the point lets a test tie the same one a second time in another role.
        return point;
    }

    RefCountPtr<SymGCentralConic> conic;

private:
    std::vector<gobject_ptr> members_;
    std::vector<edge_ptr> edges_;
};

} // namespace

TEST(SymGCentralConic, ConstructionRuleByCounterAndEdges)
{
    // One row of the rule: the ties in the order they are attached, and the exact class of
    // construction they must lead to.
    struct Case
    {
        const char* name;
        std::vector<Tie> ties;
        const std::type_info* expected; // null: no construction
        bool held = false;
        bool exactParabola = false;
    };
    const std::type_info* none = nullptr;
    // The kinds of edges decide together with their number. Three points and one point with two
    // foci both have three edges but lead to different classes, and three points with a focus lead
    // to none. A held conic gets the null construction while it is free and nothing in the rows
    // where it has ties.
    const std::vector<Case> cases = {
        {"free", {}, &typeid(null_construction)},
        {"one point", {kOnCurve}, &typeid(SymConstructCentralConicOncurve)},
        {"two points", {kOnCurve, kOnCurve}, &typeid(SymConstructCentralConicOncurve2)},
        {"one focus", {kFocus0}, &typeid(SymConstructCentralConicFocus)},
        {"image, then one focus", {kImage, kFocus0}, &typeid(SymConstructCentralConicFocus)},
        {"two images, then one point", {kImage, kImage, kOnCurve}, none},
        {"three points", {kOnCurve, kOnCurve, kOnCurve}, &typeid(SymConstructCentralConicOncurve3)},
        {"point and focus", {kOnCurve, kFocus1}, &typeid(SymConstructCentralConicOncurveFocus)},
        {"four points", {kOnCurve, kOnCurve, kOnCurve, kOnCurve}, &typeid(SymConstructCentralConicOncurve4)},
        {"two foci", {kFocus0, kFocus1}, &typeid(SymConstructCentralConicFocusFocus)},
        {"equation", {kEquation}, &typeid(SymConstructConicEquation)},
        {"point and two foci",
         {kOnCurve, kFocus0, kFocus1},
         &typeid(SymConstructCentralConicOncurveFocusFocus)},
        {"parabola with point and two foci", {kOnCurve, kFocus0, kFocus1}, none, false, true},
        {"five points",
         {kOnCurve, kOnCurve, kOnCurve, kOnCurve, kOnCurve},
         &typeid(SymConstructCentralConicOncurve5)},
        {"three points and a focus", {kOnCurve, kOnCurve, kOnCurve, kFocus0}, none},
        {"derived from its only edge", {kDependencyTo}, &typeid(null_construction)},
        {"deriving its only edge", {kDependencyFrom}, none},
        {"held", {}, &typeid(null_construction), true},
        {"held with one point", {kOnCurve}, none, true},
        {"held with point and focus", {kOnCurve, kFocus0}, none, true},
    };
    Formulas f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConicRuleFigure figure(&f.formulas, 0);
        // Writes a parabola with focus (0, 1) and vertex (0, 0). Its ties equal those of the row
        // before it, so the refusal can only come from the shape.
        if (c.exactParabola)
            figure.conic->SetSymEllipse(SymEllipse(&f.formulas, Exact(0, 1), Exact(0, 0)));
        figure.conic->set_placement(gobject::kHeld, c.held);
        for (Tie t : c.ties)
            figure.Add(t);
        // Add recounts after each tie, but a row without ties never calls it, and the held flag
        // was set after the conic was made.
        figure.conic->recount();
        std::unique_ptr<construction> k;
        const bool answered = figure.conic->make_construction(k, true);
        ASSERT_EQ(answered, c.expected != nullptr);
        if (c.expected != nullptr) {
            ASSERT_NE(k, nullptr);
            // typeid compares the exact dynamic type, so a class derived from the expected one
            // would fail.
            EXPECT_EQ(typeid(*k), *c.expected);
            std::unique_ptr<construction> unasked;
            // With false the method only says whether a construction exists and leaves the pointer
            // empty.
            EXPECT_TRUE(figure.conic->make_construction(unasked, false));
            EXPECT_EQ(unasked, nullptr);
        }
    }
}

TEST(SymGCentralConic, FociRowsRefuseASharedPointAndPassTheImageEdge)
{
    Formulas f;
    {
        // The point on the curve is itself the first focus.
        ConicRuleFigure figure(&f.formulas, 0);
        gobject* p = figure.Add(kOnCurve);
        // The counter still reaches 5, as the assertion below shows. The same ties on separate
        // points do get a construction in the table above, so it is the shared point that is
        // refused.
        figure.Add(kFocus0, p);
        figure.Add(kFocus1);
        ASSERT_EQ(figure.conic->counter(), 5);
        std::unique_ptr<construction> k;
        EXPECT_FALSE(figure.conic->make_construction(k, true));
    }
    {
        ConicRuleFigure figure(&f.formulas, 0);
        gobject* p = figure.Add(kOnCurve);
        // A point and a second focus are accepted when they are separate points, so again only the
        // sharing leads to the refusal.
        figure.Add(kFocus1, p);
        std::unique_ptr<construction> k;
        EXPECT_FALSE(figure.conic->make_construction(k, true));
    }
    // A parabola placed from its two foci keeps the image edge set aside.
    for (int kind : {0, 2}) {
        SCOPED_TRACE(kind);
        ConicRuleFigure figure(&f.formulas, kind);
        // Kind 2 is given a parabola and kind 0 the default conic, so the same three edges are
        // tried on both shapes.
        figure.conic->set_conic(kind == 2 ? s_ellipse(s_point(0, 1), s_point(0, 0)) : s_ellipse());
        figure.Add(kImage);
        figure.Add(kFocus0);
        figure.Add(kFocus1);
        std::unique_ptr<construction> k;
        ASSERT_TRUE(figure.conic->make_construction(k, true));
        auto* shell = dynamic_cast<SymConstructCentralConicFocusFocus*>(k.get());
        ASSERT_NE(shell, nullptr);
        // The step for the parabola carries the image edge along, while the step for kind 0 has a
        // null link.
        EXPECT_EQ(shell->image_link() != nullptr, kind == 2);
    }
}

TEST(SymGCentralConic, ImagesAndCopiesAreSymbolicConics)
{
    Formulas f;
    ConicRuleFigure figure(&f.formulas, 1);
    gobject_ptr a(new gpoint(s_point(0, 0))), b(new gpoint(s_point(1, 0))), c(new gpoint(s_point(0, 1)));
    // The new conic must keep the kind and the formulas of its source and still be symbolic,
    // although it stands on plain numeric points.
    gobject_ptr same(figure.conic->new_same_kind(a.Get(), b.Get(), c.Get()));
    const auto* symbolic = dynamic_cast<SymGCentralConic*>(same.Get());
    ASSERT_NE(symbolic, nullptr);
    EXPECT_EQ(symbolic->kind(), 1);
    EXPECT_EQ(symbolic->GetFormulas(), &f.formulas);
    EXPECT_EQ(symbolic->owner_kind(), gobject::kCodeCentralConic);

    // The exact image under a map, and the numbers following a moved conic.
    const auto source = Part(&f.formulas, SymEllipse(&f.formulas, Exact(0, 0), Exact(2, 0), SymScalar(1), 0));
    SymGBasicEllipse image(&f.formulas);
    source->image_from_transform(image, SymTranslation(Exact(3, 1)), false);
    EXPECT_TRUE(image.HasExactConic());
    EXPECT_TRUE(NearPoint(image.GetSymEllipse().ToNumeric().GetCentre(), 3, 1));
    // The last argument selects the inverse map, so the centre goes to (-3, -1). The result is
    // built from the source and replaces what image held, since moving the earlier image back
    // would have given (0, 0).
    source->image_from_transform(image, SymTranslation(Exact(3, 1)), true);
    EXPECT_TRUE(NearPoint(image.GetSymEllipse().ToNumeric().GetCentre(), -3, -1));

    figure.conic->SetSymEllipse(SymEllipse(&f.formulas, Exact(0, 0), Exact(2, 0), SymScalar(1), 0));
    // The centre is (5, 5) and the second axis ends at (5, 7), so its half-length is 2 and its
    // square 4.
    figure.conic->set_conic(s_ellipse(s_point(5, 5), s_point(8, 5), s_point(5, 7), 0));
    // Rewrites the exact conic from the numeric one. Before this call it still has its centre at
    // (0, 0) and an axis square of 1.
    figure.conic->follow_numeric();
    EXPECT_TRUE(NearPoint(figure.conic->GetSymEllipse().GetPoint1().ToNumericPoint(), 5, 5));
    EXPECT_NEAR(Value(figure.conic->GetSymEllipse().GetAxisSquare()), 4, 1e-12);
}
