/*
 * Builds exact tangent lines to a conic: with a free direction, at an angle to a line, along a
 * direction, or through a point. For each, refresh reads the choices (side, orientation, branch)
 * from the line as drawn, and construct then uses them to pick one exact tangent, so refresh has
 * to come first. The first three reduce to a normal (a, b) handed to StoreTangentWithNormal, while
 * the tangent through a point is found from the point's polar line. A case that cannot be solved
 * invalidates the construction and stores no line.
 */
#include "engine/symbolic/SymConstructLTangentEllipse.h"

#include "engine/graph/gangle.h"
#include "engine/graph/gconic_focus.h"
#include "engine/graph/gdirection.h"
#include "engine/graph/gellipse.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymGBasicEllipse.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymGSegment.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymEllipse.h"
#include "geom/s_ellipse.h"

namespace {

constexpr int kOnCurve = 70;
constexpr int kConicFocus = 59;

// The line as the drawing holds it exactly, else its numbers.
s_line DrawnLine(const gline& line)
{
    const auto* part = dynamic_cast<const SymBasicGeomObj*>(&line);
    if (part != nullptr && part->stored_kind() == SymBasicGeomObj::kLine)
        return part->SymbolicLine().ToNumeric();
    return line.as_line();
}

// The conic as the drawing holds it: exactly once a construction stored it,
// else (a figure just read, whose conic is built later in the same plan) its
// numbers.
s_ellipse NumericConic(const gobject* conic)
{
    const SymGBasicEllipse* exact = gobject_as_SymGBasicEllipse(conic);
    if (exact != nullptr && exact->HasExactConic())
        return exact->GetSymEllipse().ToNumeric();
    if (const auto* numeric = dynamic_cast<const gellipse*>(conic))
        return numeric->conic();
    return exact != nullptr ? exact->GetSymEllipse().ToNumeric() : s_ellipse();
}

// Zero counts as negative here, so the result is never 0 and can be used directly as a multiplier.
int SignOf(const SCReal& x)
{
    return x > SCReal(0) ? 1 : -1;
}

} // namespace

// ---- free direction

SymConstructLTangentEllipse::SymConstructLTangentEllipse(SymConstructionFormulas* formulas, gline* target,
                                                         edge* tangency)
    : SymConstruction(formulas), tangency_(tangency), target_(target)
{
}

SymConstructLTangentEllipse::~SymConstructLTangentEllipse()
{
    target_.Reset();
    conic_.Reset();
    tangency_.Reset();
}

// Has to read the target while it still holds the drawn line, since StoreLine later replaces both
// its exact and its numeric form.
void SymConstructLTangentEllipse::refresh()
{
    conic_ = tangency_ ? gobject_ptr(tangency_->other_end(target_.Get())) : gobject_ptr();
    const SymGBasicEllipse* exact = gobject_as_SymGBasicEllipse(conic_.Get());
    if (exact == nullptr)
        return;
    const s_ellipse conic = NumericConic(conic_.Get());
    const s_point centre = conic.GetCentre();
    // The sign depends on which way the normal points, not just on where the line lies. With the
    // centre at the origin, (1, 0, -5) gives -1 because -5 > 0 fails, while the same line written
    // (-1, 0, 5) gives +1.
    const s_line drawn = DrawnLine(*target_);
    // +1 when the centre lies on the positive side of the drawn line.
    side_ = drawn.c > -s_vector::Dot(drawn.GetVector(), centre) ? 1 : -1;
    // For a hyperbola the sign is turned round, so read side_ as the choice passed to
    // TangentLineWithNormal and not as the plain side of the centre.
    const bool hyperbola = exact->HasExactConic() ? exact->GetSymEllipse().Kind() == SymEllipse::kHyperbola
                                                  : conic.kind == s_ellipse::kHyperbola;
    if (hyperbola)
        side_ = -side_;
}

// A true result also promises that the context and the target's symbolic part exist; StoreLine and
// the construct methods use both without testing again. On false the construction is already
// invalidated and the caller just returns.
bool SymConstructLTangentEllipse::ExactConic(SymEllipse& out)
{
    const SymGBasicEllipse* exact = gobject_as_SymGBasicEllipse(conic_.Get());
    if (exact == nullptr || GetContext() == nullptr || SymbolicPartOf(target_.Get()) == nullptr) {
        invalidate();
        return false;
    }
    // A conic the plan places as it stands (a free conic, as a figure just
    // read may place it) has had no exact conic written: its numbers are
    // the conic, as the branch was judged from them.
    out = exact->HasExactConic() ? exact->GetSymEllipse()
                                 : SymEllipse::FromNumeric(GetFormulas(), NumericConic(conic_.Get()));
    return true;
}

// The numbers are derived from the exact line, so the two forms of the target agree. Call it only
// after ExactConic has returned true.
void SymConstructLTangentEllipse::StoreLine(const SymLine& line)
{
    SymbolicPartOf(target_.Get())->SetSymbolicLine(line);
    target_->set_geometry(line.ToNumericNormalized());
    mark_constructed();
}

// The normal (a, b) fixes the direction only. An ellipse has two parallel tangents for it, and
// side_ picks one relative to that normal, so callers must pass a normal pointing the way refresh
// assumed; a reversed one would select the opposite tangent.
void SymConstructLTangentEllipse::StoreTangentWithNormal(const SymEllipse& conic, const SymScalar& a,
                                                         const SymScalar& b)
{
    SymConstructionFormulas& formulas = *GetFormulas();
    const SymScalar s = formulas.Named(formulas.DirectionForm(conic, a, b));
    const SymScalar r = formulas.Named(conic.NegDeterminant());
    int fail = 0;
    const SymLine tangent = formulas.TangentLineWithNormal(conic, a, b, s, r, side_, fail);
    if (fail != 0) {
        invalidate();
        return;
    }
    StoreLine(tangent);
}

void SymConstructLTangentEllipse::construct()
{
    SymEllipse conic;
    if (!ExactConic(conic))
        return;
    const s_line drawn = DrawnLine(*target_);
    // The angle parameter starts at the drawn line's normal, so (Cos, Sin) initially points the
    // same way as the normal from which side_ was judged.
    const SymScalar theta = GetContext()->NewAngleParameter(s_vector::Angle(drawn.GetVector()));
    StoreTangentWithNormal(conic, Cos(theta), Sin(theta));
}

// ---- at an angle

SymConstructLTangentEllipseAngle::SymConstructLTangentEllipseAngle(SymConstructionFormulas* formulas,
                                                                   gline* target, edge* tangency, edge* angle)
    : SymConstructLTangentEllipse(formulas, target, tangency), angle_(angle)
{
}

SymConstructLTangentEllipseAngle::~SymConstructLTangentEllipseAngle()
{
    reference_.Reset();
    angle_.Reset();
}

void SymConstructLTangentEllipseAngle::refresh()
{
    SymConstructLTangentEllipse::refresh();
    reference_ = angle_ ? gobject_ptr(angle_->other_end(target_.Get())) : gobject_ptr();
    const auto* angle = dynamic_cast<const gangle*>(angle_.Get());
    const bool counterClockwise = angle != nullptr && (angle->orientation() & gangle::kCounterClockwise) != 0;
    // The sense is reversed when the target is the edge's first end. A counter-clockwise angle
    // thus gives false with the target first and true with it second; construct negates alpha on
    // false.
    orient_ = angle_ && angle_->first() == target_.Get() ? !counterClockwise : counterClockwise;
}

void SymConstructLTangentEllipseAngle::construct()
{
    SymEllipse conic;
    const SymBasicGeomObj* reference = SymbolicPartOf(reference_.Get());
    if (reference == nullptr) {
        invalidate();
        return;
    }
    if (!ExactConic(conic))
        return;
    SymScalar alpha = GetContext()->EdgeValue(*angle_);
    // A half turn leaves the tangent's direction alone but reverses its normal, and with it the
    // meaning of side_. An angle of 30 degrees becomes 210, or -210 once negated.
    const auto* angle = dynamic_cast<const gangle*>(angle_.Get());
    if (angle != nullptr && (angle->orientation() & gangle::kSignsAgree) != 0)
        alpha = alpha + Pi();
    if (!orient_)
        alpha = -alpha;
    // Only the normal of this auxiliary line is used. Its constant is dropped, so the conic's
    // point merely gives it somewhere to pass through.
    const SymLine auxiliary =
        GetFormulas()->LineThroughPointAtAngle(reference->SymbolicLine(), alpha, conic.GetPoint1());
    StoreTangentWithNormal(conic, auxiliary.GetA(), auxiliary.GetB());
}

// ---- in a direction

SymConstructLTangentEllipseDirection::SymConstructLTangentEllipseDirection(SymConstructionFormulas* formulas,
                                                                           gline* target, edge* tangency,
                                                                           edge* direction)
    : SymConstructLTangentEllipse(formulas, target, tangency), direction_(direction)
{
}

SymConstructLTangentEllipseDirection::~SymConstructLTangentEllipseDirection()
{
    direction_.Reset();
}

void SymConstructLTangentEllipseDirection::refresh()
{
    SymConstructLTangentEllipse::refresh();
    // Edges that are not in slope form keep +1, and their vector is used as it comes.
    orient_ = 1;
    const auto* direction = dynamic_cast<const gdirection*>(direction_.Get());
    if (direction == nullptr || !direction->slope_form())
        return;
    const s_vector u = direction->as_vector();
    // The direction turned a quarter turn counter-clockwise: u = (3, 4) gives (-0.8, 0.6). If the
    // target's normal is (0.8, -0.6), the dot product is -1 and so is orient_.
    const s_vector normal(-u.y / u.Length(), u.x / u.Length());
    orient_ = SignOf(s_vector::Dot(normal, target_->as_line().GetVector()));
}

void SymConstructLTangentEllipseDirection::construct()
{
    SymEllipse conic;
    if (!ExactConic(conic))
        return;
    const SymVector v = SymScalar(orient_) * GetContext()->EdgeDirection(*direction_);
    // Uses the same quarter turn as refresh, (-y, x); the two must stay alike for orient_ to be
    // right.
    StoreTangentWithNormal(conic, -v.GetY(), v.GetX());
}

// ---- through a point

SymConstructLTangentEllipseTP::SymConstructLTangentEllipseTP(SymConstructionFormulas* formulas, gline* target,
                                                             edge* tangency, edge* through)
    : SymConstructLTangentEllipse(formulas, target, tangency), through_(through)
{
}

SymConstructLTangentEllipseTP::~SymConstructLTangentEllipseTP()
{
    point_.Reset();
    through_.Reset();
}

void SymConstructLTangentEllipseTP::refresh()
{
    SymConstructLTangentEllipse::refresh();
    point_ = through_ ? gobject_ptr(through_->other_end(target_.Get())) : gobject_ptr();
    // With either end absent, branch_ keeps its earlier value.
    if (!conic_ || !point_)
        return;
    branch_ = SymConstructionFormulas::TangentBranch(
        NumericConic(conic_.Get()), exact_point_of(point_.Get()).ToNumericPoint(), DrawnLine(*target_));
}

void SymConstructLTangentEllipseTP::construct()
{
    SymEllipse conic;
    if (!point_) {
        invalidate();
        return;
    }
    if (!ExactConic(conic))
        return;
    SymConstructionFormulas& formulas = *GetFormulas();
    SymbolicConstructionContext& context = *GetContext();
    const s_ellipse numeric = conic.ToNumeric();
    const SymPoint p = exact_point_of(point_.Get());
    const s_point pn = p.ToNumericPoint();
    const SymScalar x = p.GetX(), y = p.GetY();
    // In the polar below, c3, c4 and c5 act as half the xy, x and y coefficients. For x^2 + y^2 -
    // 25 = 0 and P = (10, 0) it gives 10x - 25 = 0, or x = 2.5, which cuts the circle at the two
    // touching points.
    const SymScalar c1 = conic.Coefficient1(), c2 = conic.Coefficient2(), c3 = conic.Coefficient3();
    const SymScalar c4 = conic.Coefficient4(), c5 = conic.Coefficient5(), c6 = conic.Coefficient6();
    // The polar line of P.
    const SymScalar a = formulas.Named(c1 * x + c3 * y + c4);
    const SymScalar b = formulas.Named(c3 * x + c2 * y + c5);
    const SymScalar c = formulas.Named(c4 * x + c5 * y + c6);
    SymLine polar(a, b, c);

    // Whether P lies on the conic is read from the graph's edges and not measured, so rounding
    // cannot change the case.
    const auto* focus = dynamic_cast<const gconic_focus*>(point_->edge_to(conic_.Get()));
    const bool onConic = point_->has_edge_of_type_to(conic_.Get(), kOnCurve) ||
                         (numeric.kind == s_ellipse::kParabola && focus != nullptr &&
                          focus->type_code() == kConicFocus && focus->focus_index() == 0);
    // The polar of a point on the conic is the tangent there, so only its orientation is left to
    // settle. For the circle above and P = (3, 4) it is 3x + 4y - 25 = 0.
    if (onConic) {
        if (SignOf(s_vector::Dot(polar.ToNumeric().GetVector(), target_->as_line().GetVector())) < 0)
            polar = SymLine(-a, -b, -c);
        StoreLine(polar);
        return;
    }

    SymPoint t1, t2;
    int fail = 0;
    // The polar meets the conic where the tangents from P touch it. For P inside an ellipse it
    // misses the curve, and no such tangent exists.
    formulas.LineConicIntersection(conic, polar, &t1, &t2, &fail);
    if (fail != 0) {
        invalidate();
        return;
    }
    const auto touching = [&formulas](const SymPoint& q) {
        return SymPoint(formulas.Named(q.GetX()), formulas.Named(q.GetY()));
    };
    // The tangent on the remembered branch, judged by the rule that chose
    // the branch from the drawn line, and oriented as the drawn line runs.
    SymPoint touch = touching(t1);
    SymLine line = formulas.LineFromPointPair(p, touch);
    // Only the first candidate is tested; when it fails, the second is taken without a test, and
    // only then are its coordinates named.
    if (SymConstructionFormulas::TangentBranch(numeric, pn, line.ToNumeric()) != branch_) {
        touch = touching(t2);
        line = formulas.LineFromPointPair(p, touch);
    }
    if (SignOf(s_vector::Dot(line.ToNumeric().GetVector(), DrawnLine(*target_).GetVector())) < 0)
        line = SymLine(-line.GetA(), -line.GetB(), -line.GetConstant());
    // Stored after the last use of DrawnLine, which would otherwise return the new line and make
    // the orientation test meaningless.
    StoreLine(line);

    // The touching point, for the point on this line and the conic and for
    // a second tangent from P.
    const gobject_ptr touchObject(new SymGPoint(&formulas, touch));
    context.AddIntersectionEdge(conic_.Get(), target_.Get(), touchObject.Get());
    // An object already filed under the conic and P is taken as the other tangent's touching
    // point, and the polar is recorded as the line joining the two. Otherwise this touching point
    // is filed there, ready for the next tangent.
    if (gobject* first = context.FindFunctionEdge(conic_.Get(), point_.Get())) {
        const gobject_ptr polarObject(new SymGLine(&formulas, polar));
        context.AddIntersectionEdge(touchObject.Get(), first, polarObject.Get());
    } else {
        context.AddIntersectionEdge(conic_.Get(), point_.Get(), touchObject.Get());
    }
}
