/*
 * Places a point on an ellipse or hyperbola exactly, with one free parameter measured along the
 * axis. refresh finds the conic at the far end of the tie, so it has to run before construct.
 * construct projects the drawn position onto the axis to value the parameter, builds the exact
 * point from it and moves the target there.
 */
#include "engine/symbolic/SymConstructCTouchesEllipse.h"

#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymGBasicEllipse.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymEllipse.h"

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
    SymVector w = a.Perpendicular();
    // Unit length makes the root below the actual distance from the axis.
    w.Normalize();

    // Where the point is drawn now, seen along the axis and across it.
    const s_point drawn = target_->as_point();
    const s_vector offset = drawn - m.ToNumericPoint();
    const s_vector an = a.ToNumeric();
    const SCReal length2 = s_vector::Dot(an, an);
    // Written as a negation so that a NaN is refused along with a zero axis, which could not be
    // divided by.
    if (!(length2.x > 0)) {
        invalidate();
        return;
    }
    SCReal lambda = s_vector::Dot(offset, an) / length2;
    if (!lambda.IsFinite() || !std::isfinite(lambda.x)) {
        invalidate();
        return;
    }
    // An ellipse's points lie within the vertices; rounding must not push
    // the root's radicand below zero.
    if (conic.Kind() == SymEllipse::kEllipse)
        lambda = SCReal(std::clamp(lambda.x, -1.0, 1.0));
    const SymScalar u = context->NewDistanceParameter(lambda);
    // The side of the axis the point is on picks the root's sign.
    const int side = s_vector::Dot(offset, w.ToNumeric()).x < 0 ? -1 : 1;
    // Example: with half-axis 5, s = 9 and a point drawn 3 along and 2 across, u is 0.6 and the
    // root is sqrt(9 * 0.64) = 2.4. A point drawn on the axis itself takes the positive root.
    const SymScalar root = Sqrt(s * (SymScalar(1) - Pow(u, SymScalar(2))));
    const SymPoint p(m + u * a + SymScalar(side) * root * w);
    part->SetSymbolicPoint(p);
    // The drawn point need not lie on the conic, so it is moved to match the exact one; in the
    // example it goes from 2 to 2.4 across.
    target_->set_center(p.ToNumericPoint());
    target_->set_state(gobject::kExactDone);
    mark_constructed();
}
