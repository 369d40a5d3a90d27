/*
 * Answers numeric and exact queries on a curve held as two formulas in one parameter over a
 * checked finite range. Numeric queries evaluate the formulas at a number: the nearest point comes
 * from minimising a distance function over the range, and the tangent from two nearby curve
 * points. Exact queries go to the formulas object, and tangent_at_point links the two sides by
 * finding the parameter numerically first. Formulas can be given out live or with the other
 * variables frozen, which is done on deep copies so that the curve keeps its own. Images are new
 * curves with mapped formulas in the same parameter, linked back to their source.
 */
#include "engine/symbolic/SymGParametricCurve.h"

#include <cmath>
#include <stdexcept>

#include "algebra/IntermediateVariableFunctionals.h"
#include "algebra/MinFinder.h"
#include "algebra/SimplificationMorphers.h"
#include "algebra/UseVariableInstanceFunctional.h"
#include "engine/construct/construct_transformation_image.h"
#include "engine/construct/construction_rule.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/constraint_engine.h"
#include "engine/symbolic/SymConstructTransformationImage.h"
#include "engine/symbolic/SymGTransform.h"
#include "expr/calculus/ImplicitizeRValue.h"
#include "expr/core/RValue.h"
#include "geom/SymTransform.h"
#include "geom/numeric_primitives.h"

// ---- SymGAbstractParametricCurve

s_point SymGAbstractParametricCurve::project(const s_point& p) const
{
    SCReal scratch(0);
    return nearest_point(p, scratch);
}

s_point SymGAbstractParametricCurve::project_flagged(const s_point& p, int& flag) const
{
    flag = 0;
    return project(p);
}

// ---- SymGParametricCurve

bool is_valid_curve_range(const SCReal& tmin, const SCReal& tmax)
{
    return tmin.IsFinite() && tmax.IsFinite() && tmin.x < tmax.x;
}

namespace {

void require_range(const SCReal& tmin, const SCReal& tmax)
{
    if (!is_valid_curve_range(tmin, tmax))
        throw std::invalid_argument("curve parameter range must be finite with tmin < tmax");
}

} // namespace

SymGParametricCurve::SymGParametricCurve(SymConstructionFormulas* formulas, const SymScalar& x,
                                         const SymScalar& y, const SymScalar& t, const SCReal& tmin,
                                         const SCReal& tmax)
    : SymGCurve(formulas), tmin_(0), tmax_(0), formulas_(x, y, t)
{
    // The bounds hold placeholder zeros until the check has passed. A bad range throws here, so no
    // curve with an unusable range comes into being.
    require_range(tmin, tmax);
    tmin_ = tmin;
    tmax_ = tmax;
}

SymGParametricCurve::SymGParametricCurve(SymConstructionFormulas* formulas, const SymScalar& t,
                                         const SCReal& tmin, const SCReal& tmax)
    : SymGParametricCurve(formulas, SymScalar(0), SymScalar(0), t, tmin, tmax)
{
}

void SymGParametricCurve::set_range(const SCReal& tmin, const SCReal& tmax)
{
    // Checking before either assignment is what keeps the old range intact when the new one is
    // refused.
    require_range(tmin, tmax);
    tmin_ = tmin;
    tmax_ = tmax;
}

void SymGParametricCurve::image_from_transform_parametric(SymGParametricCurve& image, const SymTransform& map,
                                                          bool inverse) const
{
    image.set_curve_formulas(formulas_.Transformed(inverse ? map.Inverse() : map));
    // The bounds are copied without a check because this curve's own range has already passed one.
    image.tmin_ = tmin_;
    image.tmax_ = tmax_;
}

bool SymGParametricCurve::make_construction(std::unique_ptr<construction>& out, bool create)
{
    if (counter() == 0)
        return answer_rule<null_construction>(out, create, this);
    // An image link made by image_under has weight 2, which is the counter value expected here.
    if (counter() != 2)
        return false;
    edge* p = first_unprocessed_edge();
    gobject* t = nullptr;
    gobject* other = nullptr;
    bool sourceSide = false;
    // The order of the conditions matters: image_link_parts fills t, other and sourceSide, and the
    // rule may read them only after it has succeeded.
    return edge_category(p) == 29 && image_link_parts(p, t, other, sourceSide) &&
           answer_rule<SymConstructTransformationImage>(out, create, GetFormulas(), t, other, this,
                                                        sourceSide);
}

gobject* SymGParametricCurve::image_under(constraint_engine& engine, gobject& transformation,
                                          image_collector* collector)
{
    // Looking for an existing image first keeps repeated calls from adding a second curve for the
    // same transformation.
    if (gobject* found = engine.find_image(transformation, *this))
        return found;
    const SymGTransform* map = SymbolicTransformOf(&transformation);
    if (map == nullptr)
        return nullptr;
    // The mapping needs an exact transformation; without one the method has already returned null.
    // The image reuses the parameter variable and the range, so equal parameter values on both
    // curves give corresponding points.
    const SymParametricCurve mapped = formulas_.Transformed(map->GetSymTransform());
    gobject_ptr image(
        new SymGParametricCurve(GetFormulas(), mapped.GetX(), mapped.GetY(), parameter(), tmin_, tmax_));
    image->copy_display_flags(*this);
    // The links are made only once the engine has accepted the image, so a refused curve leaves no
    // link behind and the caller gets null.
    if (!engine.add_gobject(image.Get()))
        return nullptr;
    engine.link_images(transformation, *this, *image, 2);
    if (collector != nullptr)
        collector->collect(image, gobject_ptr(this), 1);
    return image.Get();
}

s_point SymGParametricCurve::point_at(const SCReal& t) const
{
    // The parameter is not held to the range, which lets the tangent step sample just past tmax.
    const SymScalar& v = formulas_.GetParameter();
    return s_point(formulas_.GetX().ValueAt(v, t), formulas_.GetY().ValueAt(v, t));
}

s_point SymGParametricCurve::nearest_point(const s_point& p, SCReal& t) const
{
    DistanceFromParametricCurveFunction distance(SymPoint(formulas_.GetX(), formulas_.GetY()),
                                                 formulas_.GetParameter(), p);
    // The tolerance scales with the range: for t from 0 to 10 the search stops at about 0.005.
    const SCReal tolerance = (tmax_ - tmin_) * SCReal(0.0005);
    GoldenSectionMinFinder finder(&distance, tmin_, tmax_, MinFinder::kMinimum, tolerance);
    SCReal found = tmin_;
    SCReal value(0);
    finder.FindMin(found, value);
    // The point is computed from the same number that t receives, so the caller's parameter and
    // point agree.
    t = found;
    return point_at(found);
}

s_line SymGParametricCurve::tangent_at(const s_point& /*p*/, const SCReal& t) const
{
    // For a range of 0 to 10 the step is 0.01. The point argument is not needed because t alone
    // fixes the place on the curve.
    return numeric_curve_tangent(*this, t, (tmax_ - tmin_) * SCReal(0.001));
}

SymVector SymGParametricCurve::point_at_parameter(const SymScalar& t) const
{
    return formulas_.PointAt(t);
}

SymLine SymGParametricCurve::tangent_at_parameter(const SymScalar& t) const
{
    return formulas_.TangentLine(t);
}

SymLine SymGParametricCurve::tangent_at_point(const SymPoint& s) const
{
    // The exact point is reduced to numbers to find its parameter, so the tangent is built at a
    // numeric t even when the point's coordinates contain variables.
    SCReal t = tmin_;
    nearest_point(s.ToNumericPoint(), t);
    return tangent_at_parameter(SymScalar(t));
}

// The order is fixed: copy, refresh the numbers, replace the other variables by them, then
// substitute and simplify. With a = 2 and b = 3, the formula a t + b becomes 2 t + 3, and later
// changes of a or b no longer reach it.
SymScalar frozen_curve_formula(const SymScalar& formula, const SymScalar& t)
{
    SymScalar f = formula;
    f.DeepCopy();
    // The cached numbers of a deep copy are those of the source handles; the
    // frozen values must be the variables' own.
    f.Reevaluate();
    SCReplaceVariablesExceptFunctional replace(t);
    replace.Apply(f);
    NullMorpher none;
    SimplifyAndSubstituteIVFunctional substitute(none);
    substitute.Apply(f);
    return f.GetNode()->SimplifiedCopy();
}

bool SymGParametricCurve::coordinate_formulas(SymScalar& x, SymScalar& y, bool as_stored) const
{
    // The stored form keeps the other variables live, so it still follows their changes, unlike
    // the frozen form below.
    if (as_stored) {
        x = formulas_.GetX();
        y = formulas_.GetY();
        x.Rebuild();
        y.Rebuild();
        return true;
    }
    x = frozen_curve_formula(formulas_.GetX(), formulas_.GetParameter());
    y = frozen_curve_formula(formulas_.GetY(), formulas_.GetParameter());
    return true;
}

bool SymGParametricCurve::implicit_equation(SymScalar& out, bool keep_variables) const
{
    SymScalar x = formulas_.GetX();
    SymScalar y = formulas_.GetY();
    if (!keep_variables) {
        // Frozen on copies: the kept formulas stay as they are.
        x.DeepCopy();
        y.DeepCopy();
        x.Reevaluate();
        y.Reevaluate();
        // The curve parameter must survive the replacement, since it is the variable the implicit
        // form is to eliminate. Unlike in frozen_curve_formula, nothing is simplified here.
        SCReplaceVariablesExceptFunctional replace(formulas_.GetParameter());
        replace.Apply(x);
        replace.Apply(y);
    }
    out = SymScalar(new ImplicitizeRValue(x, y, formulas_.GetParameter()));
    return true;
}

// ---- DistanceFromParametricCurveFunction

DistanceFromParametricCurveFunction::DistanceFromParametricCurveFunction(const SymPoint& curve,
                                                                         const SymScalar& t,
                                                                         const s_point& target)
    : curve_(curve), parameter_(t), target_(target)
{
}

SCReal DistanceFromParametricCurveFunction::Evaluate(SCReal t)
{
    // An indeterminate x ends the evaluation before y is computed, so the search receives that
    // value instead of a distance. For target (0, 0) and curve point (3, 4) the result is 5.
    const SCReal x = curve_.GetX().ValueAt(parameter_, t);
    if (x.IsIndeterminate())
        return x;
    const SCReal y = curve_.GetY().ValueAt(parameter_, t);
    if (y.IsIndeterminate())
        return y;
    const SCReal dx = x - target_.x;
    const SCReal dy = y - target_.y;
    return Sqrt(dx * dx + dy * dy);
}

std::unique_ptr<SCFunction> DistanceFromParametricCurveFunction::Clone() const
{
    // The copy is built from the same curve, parameter and target, which are the whole state of
    // the function.
    return std::make_unique<DistanceFromParametricCurveFunction>(curve_, parameter_, target_);
}

s_line numeric_curve_tangent(const gobject& curve, const SCReal& t, const SCReal& h)
{
    const s_point p0 = curve.point_at(t);
    // A forward difference: on (t, t^2) at t = 1 with h = 0.01 the points are (1, 1) and (1.01,
    // 1.0201), so the slope is 2.01 where the exact one is 2.
    const s_point p1 = curve.point_at(t + h);
    return line_through_points(p0, p1, s_line(SCReal(1), SCReal(0), SCReal(0)));
}
