/*
 * Solves for the parameter value that brings a curve through a dragged point, and builds the
 * constructions and transformed images of function graphs, polar curves and parametric curves.
 * Each curve keeps its given formulas beside a prepared form from which its parameters are
 * collected, so a change of formula must be followed by a new collection. A solve varies one
 * parameter, puts the variables back and reports success as status 2; storing the answer is left
 * to the caller. A drag checks the solved end value against a path through midpoints, so that the
 * curve does not jump to a distant solution.
 */
#include "engine/symbolic/SymDraggableCurve.h"

#include <algorithm>
#include <utility>

#include "algebra/MVNewtonSolver.h"
#include "algebra/SCApproximateDerivative.h"
#include "algebra/SymScalarFunction.h"
#include "algebra/SymScalarMVEvaluator.h"
#include "algebra/UnknownDomainRootFinder.h"
#include "algebra/UseVariableInstanceFunctional.h"
#include "engine/construct/construct_transformation_image.h"
#include "engine/construct/construction_rule.h"
#include "engine/graph/constraint_engine.h"
#include "engine/symbolic/SymConstructFunctionEquation.h"
#include "engine/symbolic/SymConstructTransformationImage.h"
#include "engine/symbolic/SymGTransform.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymLine.h"
#include "geom/SymTransform.h"

namespace {

// Numeric functions set the variables they evaluate; a solve puts back the
// values it found so that nothing moves before the caller stores an answer.
class VariableValueGuard
{
public:
    explicit VariableValueGuard(const SymScalar& variable) { keep(variable); }
    VariableValueGuard(const VariableValueGuard&) = delete;
    VariableValueGuard& operator=(const VariableValueGuard&) = delete;
    ~VariableValueGuard()
    {
        // Restoring in reverse order means that a variable kept twice ends with its earliest
        // value.
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it)
            it->first.SetValue(it->second);
    }

    void keep(const SymScalar& variable)
    {
        if (variable.GetNode() != nullptr)
            kept_.emplace_back(variable, variable.GetNode()->NumericValue());
    }

private:
    std::vector<std::pair<SymScalar, SCReal>> kept_;
};

SCReal derivative_at(SCFunction& function, const SCReal& x)
{
    SCApproximateDerivative derivative(&function, 1);
    return derivative.Evaluate(x);
}

// The bounds are a starting bracket handed to a finder that may also grow it. The root is usable
// only when status is 2, which callers must test.
SCReal root_search(SCFunction& function, const SCReal& lo, const SCReal& hi, SCReal& root, int& status)
{
    UnknownDomainBisectionRootFinder finder(
        &function, lo, hi, SCReal(SymDraggableCurve::kRootTolerance),
        SCReal(SymDraggableCurve::kRootTolerance), SymDraggableCurve::kRootRounds,
        SCReal(SymDraggableCurve::kRootGrowth), SymDraggableCurve::kRootDomain);
    status = finder.FindRoot(root);
    return root;
}

} // namespace

// Works on its own rebuilt formula and resolves generic functions before simplifying, so that the
// parameters are later collected from the resolved form.
SymScalar prepared_drag_formula(const SymScalar& formula)
{
    SymScalar prepared = formula;
    prepared.Rebuild();
    ReplaceGenericFunctionsFunctional resolve;
    resolve.Apply(prepared);
    return prepared.GetNode()->SimplifiedCopy();
}

// ---- SymDraggableCurve

void SymDraggableCurve::collect_parameters(const std::vector<SymScalar>& prepared, const SymScalar& variable)
{
    // One list gathers the variables of all the formulas, leaving out the curve's own: a*x + b
    // gives a and b but not x. Collecting again may change the order, so an index should not be
    // kept across a change of formula.
    SymScalarList found;
    for (const SymScalar& f : prepared)
        f.GetVariablesExcept(found, variable);
    parameters_.clear();
    SymScalarListIterator it(found);
    for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar())
        parameters_.push_back(*v);
}

SCReal SymDraggableCurve::parameter_value(int i) const
{
    if (!has_parameter(i))
        return SCReal(0);
    const RValue* node = parameter_ref(i).GetNode();
    return node != nullptr ? node->NumericValue() : SCReal(0);
}

void SymDraggableCurve::set_parameter_value(int i, const SCReal& value)
{
    if (has_parameter(i))
        parameters_[static_cast<size_t>(i)].SetValue(value);
}

// Matches by canonical comparison and returns -1 when the curve does not depend on the parameter.
int SymDraggableCurve::index_of_parameter(const SymScalar& parameter) const
{
    const CanonicalComparison canonical;
    for (int i = 0; i < parameter_count(); ++i)
        if (parameter_ref(i).Compare(parameter, canonical) == 0)
            return i;
    return -1;
}

SymScalar SymDraggableCurve::parameter_at(int i) const
{
    return has_parameter(i) ? parameter_ref(i) : SymScalar(0);
}

// Zeros can hide parameters from one another. In a*sin(b*x) with a and b both zero, neither
// derivative differs from zero, so no parameter would seem to move the curve; starting both at 1
// avoids this.
void SymDraggableCurve::start_parameters()
{
    for (int i = 0; i < parameter_count(); ++i) {
        const SCReal value = parameter_value(i);
        if (value.IsFinite() && value.x == 0.0)
            set_parameter_value(i, SCReal(1));
    }
}

// The equation's root in one parameter is the answer to a solve. Function graphs and polar curves
// supply their own; this default is zero everywhere.
SymScalar SymDraggableCurve::drag_equation(const SCReal& /*a*/, const SCReal& /*b*/) const
{
    return SymScalar(0);
}

SCReal SymDraggableCurve::solve_parameter(int i, const SCReal& a, const SCReal& b, int& status)
{
    // Status starts as failure, so an index out of range is reported as such.
    status = 1;
    if (!has_parameter(i))
        return SCReal(0);
    const SymScalar& p = parameter_ref(i);
    // The guard must outlive the search, since evaluating g overwrites the parameter.
    VariableValueGuard guard(p);
    SymScalarFunction g(drag_equation(a, b), p);
    SCReal root(0);
    return root_search(g, SCReal(-1), SCReal(1), root, status);
}

// Searches close to p0, so a drag follows the nearby solution. On failure it returns p0, which
// leaves the curve where it was.
SCReal SymDraggableCurve::solve_parameter_near(int i, const SCReal& p0, const SCReal& a, const SCReal& b,
                                               int& status)
{
    status = 1;
    if (!has_parameter(i))
        return p0;
    const SymScalar& p = parameter_ref(i);
    VariableValueGuard guard(p);
    SymScalarFunction g(drag_equation(a, b), p);
    const SCReal m = derivative_at(g, p0);
    const SCReal v = g.Evaluate(p0);
    if (v.IsFinite() && v.x == 0.0) {
        // Already on the target.
        status = 2;
        return p0;
    }
    SCReal lo(-1);
    SCReal hi(1);
    if (m.IsWithinRange() && !(Fabs(m) < SCReal(1e-8))) {
        // Goes one and a half Newton steps, so that for a nearly straight g the root lies inside
        // the bracket and not on its edge. For g = 2p - 6 at p0 = 1, v is -4 and m is 2, so p1 is
        // 4 and the bracket 1 to 4 holds the root 3. A flat or unusable slope leaves the bracket
        // at -1 to 1.
        const SCReal p1 = p0 - SCReal(1.5) * v / m;
        if (p1.IsFinite()) {
            lo = p0.x < p1.x ? p0 : p1;
            hi = p0.x < p1.x ? p1 : p0;
        }
    }
    SCReal root = p0;
    root_search(g, lo, hi, root, status);
    return status == 2 ? root : p0;
}

// Solves for the end point first, then checks that value along the straight path from (x0, y0) to
// (x1, y1).
SCReal SymDraggableCurve::drag_parameter(int i, const SCReal& p0, const SCReal& x0, const SCReal& y0,
                                         const SCReal& x1, const SCReal& y1, int& status)
{
    const SCReal q = solve_parameter_near(i, p0, x1, y1, status);
    if (status != 2)
        return q;
    return refine_drag(i, p0, q, x0, y0, x1, y1, 0);
}

// Solves for the midpoint and from there for the end. If that agrees with q, then q is kept;
// otherwise the equation has several roots and each half of the path is refined by itself. A
// failed solve also keeps q. Two calls per level mean up to 2 to the power kRefineDepth pieces, so
// raising that constant is costly.
SCReal SymDraggableCurve::refine_drag(int i, const SCReal& p0, const SCReal& q, const SCReal& x0,
                                      const SCReal& y0, const SCReal& x1, const SCReal& y1, int depth)
{
    if (depth >= kRefineDepth)
        return q;
    const SCReal mx = (x0 + x1) * SCReal(0.5);
    const SCReal my = (y0 + y1) * SCReal(0.5);
    int status = 1;
    const SCReal pm = solve_parameter_near(i, p0, mx, my, status);
    if (status != 2)
        return q;
    const SCReal pe = solve_parameter_near(i, pm, x1, y1, status);
    if (status != 2)
        return q;
    if (!(Fabs(pe - q) > SCReal(kPathTolerance)))
        return q;
    // The second half starts from the refined midpoint value, not from pm, so a correction in the
    // first half carries on to the end.
    const SCReal pm2 = refine_drag(i, p0, pm, x0, y0, mx, my, depth + 1);
    return refine_drag(i, pm2, pe, mx, my, x1, y1, depth + 1);
}

// Picks the parameter to which the curve's height at t is most sensitive. For a*x + b at t = 3 the
// slopes are 3 and 1, so a wins; at t = 0.5 they are 0.5 and 1, so b does. Ties keep the earlier
// one. The result is 0 also when no parameter qualifies, so it does not prove that a choice was
// made.
int SymDraggableCurve::choose_parameter(const SCReal& t, const SymScalarList& excluded)
{
    const SymScalar e = drag_equation(t, SCReal(0));
    int chosen = 0;
    SCReal best(0);
    for (int i = 0; i < parameter_count(); ++i) {
        const SymScalar& p = parameter_ref(i);
        if (excluded.ContainsEqual(p))
            continue;
        VariableValueGuard guard(p);
        SymScalarFunction g(e, p);
        const SCReal s = Fabs(derivative_at(g, parameter_value(i)));
        if (s.IsFinite() && s.x > best.x) {
            best = s;
            chosen = i;
        }
    }
    return chosen;
}

// ---- SymGDraggableParametricCurve's solves

SCReal SymGDraggableParametricCurve::solve_parameter(int i, const SCReal& x, const SCReal& y, int& status)
{
    // Starts from the parameter's present value instead of the fixed bracket that the general
    // solve uses.
    return solve_parameter_near(i, parameter_value(i), x, y, status);
}

SCReal SymGDraggableParametricCurve::solve_parameter_near(int i, const SCReal& p0, const SCReal& x,
                                                          const SCReal& y, int& status)
{
    status = 1;
    if (!has_parameter(i))
        return p0;
    // The curve's variable is a second unknown, because the target may be met at another t than
    // before. Its starting guess is the point of the present curve nearest to the target.
    SCReal t0 = tmin();
    nearest_point(s_point(x, y), t0);
    const SymScalar& t = drag_.GetParameter();
    const SymScalar& p = parameter_ref(i);
    VariableValueGuard guard(t);
    guard.keep(p);
    // Two equations, x and y, are solved for two unknowns. The order of functions must match
    // target, and the order of unknowns must match solution. For (r*cos t, r*sin t) with r = 2 and
    // target (0, 3), t starts at a quarter turn and r comes out as 3.
    SymScalarList functions;
    functions.Append(drag_.GetX());
    functions.Append(drag_.GetY());
    SymScalarList unknowns;
    unknowns.Append(t);
    unknowns.Append(p);
    SymScalarMVEvaluator evaluator(functions, unknowns);
    MVNewtonSolver newton(&evaluator);
    const SCReal target[2] = {x, y};
    SCReal solution[2] = {t0, p0};
    status =
        newton.Solve(target, solution, kNewtonIterations, SCReal(kNewtonTolerance), SCReal(kNewtonTolerance));
    // Only the parameter is returned; the solved t is dropped.
    return status == 2 ? solution[1] : p0;
}

int SymGDraggableParametricCurve::choose_parameter(const SCReal& t, const SymScalarList& excluded)
{
    SymScalar x = drag_.GetX();
    SymScalar y = drag_.GetY();
    x.Rebuild();
    y.Rebuild();
    const SymScalar& variable = drag_.GetParameter();
    SCReal dxdt(0);
    SCReal dydt(0);
    {
        VariableValueGuard guard(variable);
        SymScalarFunction fx(x, variable);
        SymScalarFunction fy(y, variable);
        dxdt = derivative_at(fx, t);
        dydt = derivative_at(fy, t);
    }
    // Fixing t as a number first leaves p as the variable being differentiated in the loop below.
    const SymScalar at(t);
    const SymScalar xt = x.GetNode()->Substitute(variable, at, 0);
    const SymScalar yt = y.GetNode()->Substitute(variable, at, 0);
    int chosen = 0;
    SCReal best(0);
    for (int i = 0; i < parameter_count(); ++i) {
        const SymScalar& p = parameter_ref(i);
        if (excluded.ContainsEqual(p))
            continue;
        VariableValueGuard guard(p);
        const SCReal value = parameter_value(i);
        SymScalarFunction fx(xt, p);
        SymScalarFunction fy(yt, p);
        // The cross product with the tangent measures how far a parameter moves the curve
        // sideways; motion along the tangent only slides points on it. For x = t + a, y = b the
        // tangent is (1, 0), so a scores 0 and b scores 1.
        const SCReal s = Fabs(derivative_at(fx, value) * dydt - derivative_at(fy, value) * dxdt);
        if (s.IsFinite() && s.x > best.x) {
            best = s;
            chosen = i;
        }
    }
    return chosen;
}

// ---- SymGPolarFunction's solves

SCReal SymGPolarFunction::solve_parameter(int i, const SCReal& x, const SCReal& y, int& status)
{
    // Turns the target into an angle and a distance from the origin, which the general solve takes
    // as a and b. The angle is that of the nearest curve point, not the target's own direction.
    // Target (3, 4) asks for a radius of 5 there.
    SCReal theta = tmin();
    nearest_point(s_point(x, y), theta);
    return SymDraggableCurve::solve_parameter(i, theta, Sqrt(x * x + y * y), status);
}

SCReal SymGPolarFunction::solve_parameter_near(int i, const SCReal& p0, const SCReal& x, const SCReal& y,
                                               int& status)
{
    SCReal theta = tmin();
    nearest_point(s_point(x, y), theta);
    return SymDraggableCurve::solve_parameter_near(i, p0, theta, Sqrt(x * x + y * y), status);
}

SymDraggableCurve* AsDraggableCurve(gobject* object)
{
    if (object == nullptr)
        return nullptr;
    // A new draggable curve type must be added to this switch, or it is treated as not draggable
    // even though the cast would succeed.
    switch (object->type_code()) {
    case SymGFunction::kTypeCode:
    case SymGPolarFunction::kTypeCode:
    case SymGDraggableParametricCurve::kTypeCode:
        return dynamic_cast<SymDraggableCurve*>(object);
    default:
        return nullptr;
    }
}

// ---- SymGFunction

namespace {

SymScalar substituted(const SymScalar& e, const SymScalar& variable, const SymScalar& value)
{
    return e.GetNode()->Substitute(variable, value, 0);
}

SymScalar simplified(const SymScalar& e)
{
    return e.GetNode()->SimplifiedCopy();
}

// The name of the parameter of a function graph's image that is no longer a
// function graph.
SymScalar new_image_parameter()
{
    return SymScalar(std::wstring(L"T"), SCReal(0));
}

constexpr double kImageParameterRange = 10.0;

} // namespace

SymGFunction::SymGFunction(SymConstructionFormulas* formulas, const SymScalar& f, const SymScalar& x)
    : SymGCurve(formulas), drag_(0), f_(f), x_(x)
{
    collect();
}

// Must run after every change of f_ or x_, or drags would go on solving the old formula.
void SymGFunction::collect()
{
    drag_ = prepared_drag_formula(f_);
    collect_parameters({drag_}, x_);
}

void SymGFunction::set_function(const SymScalar& f)
{
    f_ = f;
    collect();
}

void SymGFunction::redefine(const SymScalar& f, const SymScalar& x)
{
    f_ = f;
    x_ = x;
    collect();
}

// A single edge of category 42 leads to the equation rule, and a count of two with category 29 to
// the image rule. Other combinations leave the curve unanswered.
bool SymGFunction::make_construction(std::unique_ptr<construction>& out, bool create)
{
    edge* p = first_unprocessed_edge();
    if (counter() == 1 && edge_category(p) == 42)
        return answer_rule<SymConstructFunctionEquation>(out, create, GetFormulas(), this, p);
    if (counter() != 2 || edge_category(p) != 29)
        return false;
    gobject* t = nullptr;
    gobject* other = nullptr;
    bool sourceSide = false;
    if (!image_link_parts(p, t, other, sourceSide))
        return false;
    // Computed back from its image only through a map that keeps graphs.
    if (sourceSide && (t == nullptr || (t->type_code() != 30 && t->type_code() != 33)))
        return false;
    return answer_rule<SymConstructTransformationImage>(out, create, GetFormulas(), t, other, this,
                                                        sourceSide);
}

// Shifting right by a means reading f at x - a. For f = x^2 moved by (3, 1) the result is (x -
// 3)^2 + 1.
SymScalar SymGFunction::translated_function(const SymVector& by) const
{
    const SymScalar shifted = simplified(x_ - by.GetX());
    return simplified(substituted(f_, x_, shifted) + by.GetY());
}

// Maps x back through the dilatation, evaluates f there and scales the height, so k must not be
// zero. For f = x^2, centre (1, 0) and k = 2, u is (x + 1) / 2 and the image is (x + 1)^2 / 2;
// point (3, 9) goes to (5, 18), which satisfies it.
SymScalar SymGFunction::dilated_function(const SymVector& centre, const SymScalar& k) const
{
    const SymScalar one(1);
    const SymScalar u = simplified((x_ - (one - k) * centre.GetX()) / k);
    return simplified(k * substituted(f_, x_, u) + (one - k) * centre.GetY());
}

void SymGFunction::image_from_translation(SymGFunction& image, const SymVector& by, bool inverse) const
{
    image.set_function(translated_function(inverse ? SymVector(-by.GetX(), -by.GetY()) : by));
}

void SymGFunction::image_from_dilatation(SymGFunction& image, const SymVector& centre, const SymScalar& k,
                                         bool inverse) const
{
    // Undoing a dilatation is a dilatation about the same centre with factor 1 / k.
    image.set_function(dilated_function(centre, inverse ? SymScalar(1) / k : k));
}

void SymGFunction::image_from_transform(SymGDraggableParametricCurve& image, const SymTransform& map,
                                        bool inverse) const
{
    // A general map can turn a graph so that one x has several heights. The graph is therefore
    // written as (T, f(T)) and mapped as a parametric curve.
    const SymScalar T = new_image_parameter();
    const SymParametricCurve graph(T, simplified(substituted(f_, x_, T)), T);
    const SymParametricCurve mapped = graph.Transformed(inverse ? map.Inverse() : map);
    image.set_formulas(mapped.GetX(), mapped.GetY(), T);
}

// Reuses an image that already exists, so asking twice does not add a second curve. Translations
// and dilatations keep the image a function graph; other maps give a parametric curve on a fixed
// range of T. Null means that there is no exact map or that the engine did not take the image.
gobject* SymGFunction::image_under(constraint_engine& engine, gobject& transformation,
                                   image_collector* collector)
{
    if (gobject* found = engine.find_image(transformation, *this))
        return found;
    const SymGTransform* map = SymbolicTransformOf(&transformation);
    if (map == nullptr)
        return nullptr;
    gobject_ptr image;
    const auto* central = dynamic_cast<const SymGCentralTransform*>(map);
    if (const auto* shift = dynamic_cast<const SymGTranslation*>(map)) {
        image = new SymGFunction(GetFormulas(), translated_function(shift->TranslationVector()), x_);
    } else if (map->IsDilatation() && central != nullptr) {
        image =
            new SymGFunction(GetFormulas(), dilated_function(central->Centre(), central->Parameter()), x_);
    } else {
        const SymScalar T = new_image_parameter();
        const SymParametricCurve graph(T, simplified(substituted(f_, x_, T)), T);
        const SymParametricCurve mapped = graph.Transformed(map->GetSymTransform());
        image = new SymGDraggableParametricCurve(GetFormulas(), mapped.GetX(), mapped.GetY(), T,
                                                 SCReal(-kImageParameterRange), SCReal(kImageParameterRange));
    }
    image->copy_display_flags(*this);
    if (!engine.add_gobject(image.Get()))
        return nullptr;
    // Linked only after the engine has accepted the image, so a rejected one leaves no link
    // behind.
    engine.link_images(transformation, *this, *image, 2);
    if (collector != nullptr)
        collector->collect(image, gobject_ptr(this), 1);
    return image.Get();
}

s_point SymGFunction::point_at(const SCReal& t) const
{
    return s_point(t, f_.ValueAt(x_, t));
}

// Takes the curve point straight above or below p, not the closest one by distance. For x^2 and p
// = (2, 0) that is (2, 4).
s_point SymGFunction::nearest_point(const s_point& p, SCReal& t) const
{
    t = p.x;
    return point_at(p.x);
}

s_line SymGFunction::tangent_at(const s_point& /*p*/, const SCReal& t) const
{
    return numeric_curve_tangent(*this, t, SCReal(kTangentStep));
}

SymVector SymGFunction::point_at_parameter(const SymScalar& t) const
{
    return SymVector(t, substituted(f_, x_, t));
}

SymLine SymGFunction::tangent_at_parameter(const SymScalar& t) const
{
    const SymScalar d = substituted(f_.Derivative(x_), x_, t);
    return SymLine(SymVector(d, SymScalar(-1)), point_at_parameter(t));
}

SymLine SymGFunction::tangent_at_point(const SymPoint& s) const
{
    SCReal t(0);
    nearest_point(s.ToNumericPoint(), t);
    // The position enters as a plain number, so the tangent does not carry the formulas of s.
    return tangent_at_parameter(SymScalar(t));
}

bool SymGFunction::coordinate_formulas(SymScalar& x, SymScalar& y, bool as_stored) const
{
    if (as_stored) {
        x = x_;
        y = f_;
        x.Rebuild();
        y.Rebuild();
        return true;
    }
    x = frozen_curve_formula(x_, x_);
    y = frozen_curve_formula(f_, x_);
    return true;
}

bool SymGFunction::implicit_equation(SymScalar& out, bool keep_variables) const
{
    SymScalar f = f_;
    if (!keep_variables) {
        // The deep copy comes first because the replacement changes the formula in place and must
        // not reach f_.
        f.DeepCopy();
        f.Reevaluate();
        SCReplaceVariablesExceptFunctional replace(x_);
        replace.Apply(f);
    }
    out = simplified(MakeEquation(SymScalar(std::wstring(L"Y"), SCReal(0)), f));
    return true;
}

// The height of the graph at a, less the wanted height b. For p*x^2 with a = 2 and b = 12 this is
// 4p - 12, with root 3.
SymScalar SymGFunction::drag_equation(const SCReal& a, const SCReal& b) const
{
    SymScalar drag = drag_;
    drag.Rebuild();
    return substituted(drag, x_, SymScalar(a)) - SymScalar(b);
}

// ---- SymGPolarFunction

SymParametricCurve SymGPolarFunction::polar_formulas(const SymScalar& r, const SymScalar& theta)
{
    return SymParametricCurve(r * Cos(theta), r * Sin(theta), theta);
}

// The base class receives the Cartesian form for drawing, while r is kept apart because drags
// solve for the radius alone.
SymGPolarFunction::SymGPolarFunction(SymConstructionFormulas* formulas, const SymScalar& r,
                                     const SymScalar& theta, const SCReal& thetaMin, const SCReal& thetaMax)
    : SymGParametricCurve(formulas, r * Cos(theta), r * Sin(theta), theta, thetaMin, thetaMax), drag_(0),
      r_(r)
{
    collect();
}

void SymGPolarFunction::collect()
{
    drag_ = prepared_drag_formula(r_);
    collect_parameters({drag_}, parameter());
}

void SymGPolarFunction::set_radius_formula(const SymScalar& r)
{
    r_ = r;
    set_curve_formulas(polar_formulas(r, parameter()));
    collect();
}

void SymGPolarFunction::redefine(const SymScalar& r, const SymScalar& theta)
{
    r_ = r;
    // The curve formulas must be set before collecting, because collect reads the curve's variable
    // through parameter() and would otherwise leave out the old angle instead of the new one.
    set_curve_formulas(polar_formulas(r, theta));
    collect();
}

bool SymGPolarFunction::make_construction(std::unique_ptr<construction>& out, bool create)
{
    edge* p = first_unprocessed_edge();
    return counter() == 1 && edge_category(p) == 42 &&
           answer_rule<SymConstructFunctionEquation>(out, create, GetFormulas(), this, p);
}

SymScalar SymGPolarFunction::drag_equation(const SCReal& a, const SCReal& b) const
{
    // The same residual as for a function graph, with an angle for a and a radius for b.
    SymScalar drag = drag_;
    drag.Rebuild();
    return substituted(drag, parameter(), SymScalar(a)) - SymScalar(b);
}

// ---- SymGDraggableParametricCurve

SymGDraggableParametricCurve::SymGDraggableParametricCurve(SymConstructionFormulas* formulas,
                                                           const SymScalar& x, const SymScalar& y,
                                                           const SymScalar& t, const SCReal& tmin,
                                                           const SCReal& tmax)
    : SymGParametricCurve(formulas, x, y, t, tmin, tmax), drag_(x, y, t)
{
    collect();
}

void SymGDraggableParametricCurve::collect()
{
    drag_ = SymParametricCurve(prepared_drag_formula(x_formula()), prepared_drag_formula(y_formula()),
                               parameter());
    // Parameters come from both coordinates, so one that occurs in y alone can be dragged as well.
    collect_parameters({drag_.GetX(), drag_.GetY()}, parameter());
}

void SymGDraggableParametricCurve::set_formulas(const SymScalar& x, const SymScalar& y, const SymScalar& t)
{
    set_curve_formulas(SymParametricCurve(x, y, t));
    collect();
}

bool SymGDraggableParametricCurve::make_construction(std::unique_ptr<construction>& out, bool create)
{
    edge* p = first_unprocessed_edge();
    // A lone edge of another category is refused here and not passed on; the general curve's rules
    // are tried only for other counts.
    if (counter() == 1)
        return edge_category(p) == 42 &&
               answer_rule<SymConstructFunctionEquation>(out, create, GetFormulas(), this, p);
    return SymGParametricCurve::make_construction(out, create);
}
