/*
 * Finds tangents by reducing each question to a simpler one: a point object to its parameter, a
 * parameter to an exact point, and that point to the curve kind's own tangent_at_point.
 */
#include "engine/symbolic/SymGCurve.h"

#include "engine/graph/gobject.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymbolicConstructionContext.h"

SymLine SymGCurve::tangent_at_object(const gobject& point) const
{
    SymScalar parameter;
    // The curve part is no graph object itself, so this cross-cast succeeds only when the whole
    // object also is one.
    const auto* curve = dynamic_cast<const gobject*>(this);
    const SymbolicConstructionContext* context =
        GetFormulas() != nullptr ? GetFormulas()->GetContext() : nullptr;
    if (curve == nullptr || context == nullptr ||
        !context->ParameterOfPointOnCurve(point, *curve, parameter)) {
        // Scalar 3 holds the point's stored parameter; a point without an exact part falls back to
        // 0.
        const auto* stored = dynamic_cast<const SymBasicGeomObj*>(&point);
        parameter = stored != nullptr ? stored->scalar(3) : SymScalar(0);
    }
    return tangent_at_parameter(parameter);
}

SymLine SymGCurve::tangent_at_parameter(const SymScalar& t) const
{
    return tangent_at_point(SymPoint(point_at_parameter(t)));
}
