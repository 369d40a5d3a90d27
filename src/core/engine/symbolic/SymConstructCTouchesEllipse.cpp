/*
 * Puts a point on an ellipse or hyperbola in exact form and takes its drawn position from that
 * exact value. The first construction lets the point slide along the curve by a parameter read off
 * the current drawing; the second picks a crossing of the conic with a line. Both need refresh to
 * fetch their inputs from the tie edges before construct runs, and the second also saves there
 * which crossing was showing. Its construct tries in turn a recorded point, an asymptotic
 * direction, a known common point, a tangency and the full intersection.
 */
#include "engine/symbolic/SymConstructCTouchesEllipse.h"

#include "engine/graph/gellipse.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymGBasicEllipse.h"
#include "engine/symbolic/SymGSegment.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymEllipse.h"
#include "geom/SymQuadraticForm.h"
#include "geom/s_ellipse.h"

#include <algorithm>
#include <cmath>

SymConstructCTouchesEllipse::SymConstructCTouchesEllipse(SymConstructionFormulas* formulas, gcirc* target,
                                                         edge* tie)
    : SymConstruction(formulas), tie_(tie), target_(target)
{
}

void SymConstructCTouchesEllipse::refresh()
{
    conic_ = tie_ ? gobject_ptr(tie_->other_end(target_.Get())) : gobject_ptr();
}

void SymConstructCTouchesEllipse::construct()
{
    const SymGBasicEllipse* exact = gobject_as_SymGBasicEllipse(conic_.Get());
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    SymbolicConstructionContext* context = GetContext();
    if (exact == nullptr || part == nullptr || context == nullptr || !exact->HasExactConic()) {
        invalidate();
        return;
    }
    const SymEllipse conic = exact->GetSymEllipse();
    if (conic.Kind() != SymEllipse::kEllipse && conic.Kind() != SymEllipse::kHyperbola) {
        invalidate();
        return;
    }
    const SymPoint m = conic.GetPoint1();
    const SymScalar s = conic.GetAxisSquare();
    const SymVector a = conic.GetPoint2() - m;
    // Only w is made a unit vector: u counts whole lengths of a, while the root over s is already
    // a length.
    SymVector w = a.Perpendicular();
    w.Normalize();

    // Where the point is drawn now, seen along the axis and across it.
    const s_point drawn = target_->as_point();
    const s_vector offset = drawn - m.ToNumericPoint();
    const s_vector an = a.ToNumeric();
    const SCReal length2 = s_vector::Dot(an, an);
    // The negated comparison rejects a NaN length as well as zero, ahead of the division below.
    if (!(length2.x > 0)) {
        invalidate();
        return;
    }
    // Projection on the axis in units of its length: offset (3, 2.4) and axis (5, 0) give 15 / 25
    // = 0.6.
    SCReal lambda = s_vector::Dot(offset, an) / length2;
    if (!lambda.IsFinite() || !std::isfinite(lambda.x)) {
        invalidate();
        return;
    }
    // An ellipse's points lie within the vertices; rounding must not push
    // the root's radicand below zero.
    if (conic.Kind() == SymEllipse::kEllipse)
        lambda = SCReal(std::clamp(lambda.x, -1.0, 1.0));
    // The parameter is created after the last point where this method can give up, so a failed run
    // adds none to the context.
    const SymScalar u = context->NewDistanceParameter(lambda);
    // The side of the axis the point is on picks the root's sign.
    const int side = s_vector::Dot(offset, w.ToNumeric()).x < 0 ? -1 : 1;
    // With a = (5, 0), s = 9 and u = 0.6 the root is sqrt(9 * 0.64) = 2.4, so the point is (3,
    // 2.4) or (3, -2.4) from the centre. A negative s pairs with u beyond 1: s = -9 and u = 1.25
    // give 2.25.
    const SymScalar root = Sqrt(s * (SymScalar(1) - Pow(u, SymScalar(2))));
    const SymPoint p(m + u * a + SymScalar(side) * root * w);
    part->SetSymbolicPoint(p);
    target_->set_center(p.ToNumericPoint());
    target_->set_state(gobject::kExactDone);
    mark_constructed();
}

// ---- SymConstructCTouchesEllipseOnLine

namespace {

constexpr int kOnCurve = 70;
constexpr int kEllipseTangency = 58;
// Normals whose cross product is below this run in one direction.
constexpr double kParallelTolerance = 1e-8;

// Either edge type counts as lying on the object.
bool OnObject(const gobject& point, const gobject* object)
{
    return point.has_edge_of_type_to(object, gobject::kCodeIncidence) ||
           point.has_edge_of_type_to(object, kOnCurve);
}

} // namespace

SymConstructCTouchesEllipseOnLine::SymConstructCTouchesEllipseOnLine(SymConstructionFormulas* formulas,
                                                                     gcirc* target, edge* onConic,
                                                                     edge* onLine)
    : SymConstruction(formulas), onConic_(onConic), onLine_(onLine), target_(target)
{
}

SymConstructCTouchesEllipseOnLine::~SymConstructCTouchesEllipseOnLine()
{
    target_.Reset();
    line_.Reset();
    conic_.Reset();
    onLine_.Reset();
    onConic_.Reset();
}

// Callers multiply two of these values and look at the sign, so only agreement of sign matters.
// Without a conic, a line or a numeric ellipse the answer is 1.
int SymConstructCTouchesEllipseOnLine::BranchOf(const SymPoint& p) const
{
    s_ellipse conic;
    if (!conic_ || !line_ || !GetEngineConicEllipse(*conic_, conic))
        return 1;
    return SymConstructionFormulas::LineConicBranchValue(p.ToNumericPoint(), line_->as_line(), conic);
}

void SymConstructCTouchesEllipseOnLine::refresh()
{
    conic_ = onConic_ ? gobject_ptr(onConic_->other_end(target_.Get())) : gobject_ptr();
    line_ = onLine_ ? gobject_ptr(onLine_->other_end(target_.Get())) : gobject_ptr();
    // Needs the conic and line set just above, and has to run before construct moves the target,
    // or the crossing that was showing is lost.
    branch_ = BranchOf(exact_point_of(target_.Get()));
}

// Walks the line's edges and stops at the first point that also lies on the conic; out is left
// untouched when there is none.
bool SymConstructCTouchesEllipseOnLine::FindKnownCommonPoint(SymPoint* out) const
{
    if (!line_ || !conic_)
        return false;
    for (const edge* e = line_->first_edge(); e != nullptr; e = line_->next_edge(*e)) {
        if (e->type_code() != gobject::kCodeIncidence && e->type_code() != kOnCurve)
            continue;
        const gobject* other = e->other_end(line_.Get());
        // The target hangs on the same line and conic, so it must be skipped or it would be found
        // as its own answer. Points without an exact value in place are passed over too.
        if (other == nullptr || other == target_.Get() || !other->has_state(gobject::kExactDone) ||
            !OnObject(*other, conic_.Get()))
            continue;
        *out = exact_point_of(other);
        return true;
    }
    return false;
}

void SymConstructCTouchesEllipseOnLine::Place(const SymPoint& p)
{
    if (SymBasicGeomObj* part = SymbolicPartOf(target_.Get()))
        part->SetSymbolicCentre(p);
    target_->set_center(p.ToNumericPoint());
    target_->set_state(gobject::kExactDone);
    mark_constructed();
}

void SymConstructCTouchesEllipseOnLine::construct()
{
    const SymGBasicEllipse* exact = gobject_as_SymGBasicEllipse(conic_.Get());
    const SymBasicGeomObj* linePart = SymbolicPartOf(line_.Get());
    SymbolicConstructionContext* context = GetContext();
    SymConstructionFormulas* formulas = GetFormulas();
    if (exact == nullptr || linePart == nullptr || context == nullptr || formulas == nullptr) {
        invalidate();
        return;
    }
    const SymEllipse conic = exact->GetSymEllipse();
    const SymLine line = linePart->SymbolicLine();

    // A touching point that a tangent through a point recorded.
    if (gobject* recorded = context->FindFunctionEdge(conic_.Get(), line_.Get())) {
        // The saved branch is not consulted here. The target gets its exact point before the
        // function edges are updated with it.
        Place(exact_point_of(recorded));
        context->UpdateFunctionEdges(recorded, target_.Get());
        return;
    }

    const SymScalar a = line.GetA(), b = line.GetB(), c = line.GetConstant();
    const SymScalar c1 = conic.Coefficient1(), c2 = conic.Coefficient2(), c3 = conic.Coefficient3();
    const SymScalar c4 = conic.Coefficient4(), c5 = conic.Coefficient5();
    // The diameter conjugate to the line's direction.
    SymScalar q3 = c4.IsZero() && c5.IsZero() ? SymScalar(0) : b * c4 - a * c5;
    q3 = formulas->Named(q3);
    // These are the conic's half gradient dotted with the line's direction (b, -a). For x^2 + y^2
    // = 25 and y = 3, with a = 0 and b = 1, they give 1, 0 and 0, the line x = 0, which halves the
    // chord.
    const SymScalar q1 = formulas->Named(b * c1 - a * c3);
    const SymScalar q2 = formulas->Named(b * c3 - a * c2);
    const SymLine diameter(q1, q2, q3);

    // Here the diameter has no usable crossing with the line, so the midpoint route below cannot
    // serve. For x^2 - y^2 = 1 and x - y = 1 the normals are (-1, 1) and (1, -1), whose cross
    // product is 0.
    if (Fabs(Cross(diameter.ToNumeric().GetVector(), line.ToNumeric().GetVector())) <
        SCReal(kParallelTolerance)) {
        // An asymptotic direction: one crossing at most.
        SymVector first, second;
        int singular = 0;
        const int found =
            formulas->SolveQuadraticFormSystem(conic.GetQuadraticForm(), a, b, c, first, second, singular);
        if (singular != 0 || found < 1) {
            invalidate();
            return;
        }
        Place(SymPoint(first));
        return;
    }

    // The two crossings lie symmetrically about this point, so one of them yields the other
    // without a new root.
    const SymPoint middle = formulas->LineIntersection(line, diameter);
    SymPoint known;
    if (FindKnownCommonPoint(&known)) {
        // With middle (0, 3) and known (4, 3) the other crossing is (-4, 3). The known one is
        // taken only when it is on the saved branch.
        const SymPoint other(SymScalar(2) * middle - known);
        Place(BranchOf(known) * branch_ > 0 ? known : other);
        return;
    }
    // On a tangent both crossings fall together, so the midpoint is the touching point itself.
    if (conic_->has_edge_of_type_to(line_.Get(), kEllipseTangency)) {
        Place(middle);
        return;
    }
    SymPoint x1, x2;
    int fail = 0;
    formulas->LineConicIntersection(conic, line, &x1, &x2, &fail);
    if (fail != 0) {
        invalidate();
        return;
    }
    // Testing x1 is enough: when its branch does not agree with the saved one, x2 is taken.
    Place(BranchOf(x1) * branch_ > 0 ? x1 : x2);
}
