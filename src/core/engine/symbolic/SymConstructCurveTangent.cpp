/*
 * Draws the tangent numerically, then replaces the drawn line with the exact tangent at the point,
 * turned to agree with the first one. An animated point takes its new parameter before either step
 * reads it.
 */
#include "engine/symbolic/SymConstructCurveTangent.h"

#include "engine/graph/gbasic_geomobj.h"
#include "engine/graph/gline.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymGCurve.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/s_line.h"

void SymConstructCurveTangent::construct()
{
    SymbolicConstructionContext* context = GetContext();
    SymScalar t;
    auto* point = dynamic_cast<gbasic_geomobj*>(point_.Get());
    if (context != nullptr && point != nullptr && context->AnimationParameterOf(point, curve_.Get(), t)) {
        // The numeric tangent is taken at the animated place.
        t.Reevaluate();
        point->save_previous();
        point->set_parameter(t.GetValue());
    }
    construct_curve_tangent::construct();

    const auto* curve = dynamic_cast<const SymGCurve*>(curve_.Get());
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    if (curve == nullptr || part == nullptr)
        return;
    SymLine line = curve->tangent_at_object(*point_);
    // Opposite vectors give a negative product. Changing the sign of all three coefficients keeps
    // the same points on the line and reverses only its direction.
    const SCReal d = s_vector::Dot(target_->as_line().GetVector(), line.ToNumeric().GetVector());
    if (d < SCReal(0))
        line = SymLine(-line.GetA(), -line.GetB(), -line.GetConstant());
    part->SetSymbolicLine(line);
    SymScalar a = line.GetA(), b = line.GetB(), c = line.GetConstant();
    // The drawn line reads plain numbers, so the coefficients are brought up to date first.
    a.Reevaluate();
    b.Reevaluate();
    c.Reevaluate();
    s_line drawn(a.GetValue(), b.GetValue(), c.GetValue());
    drawn.Normalize();
    target_->set_geometry(drawn);
    target_->set_state(gobject::kExactDone);
}
