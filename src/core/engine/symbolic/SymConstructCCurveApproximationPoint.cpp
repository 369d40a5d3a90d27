/*
 * Runs the numeric construction, then stores the base curve's exact point at the parameter of the
 * sample's node. If the approximation or the exact point cannot be had, the stored value stays as
 * it was.
 */
#include "engine/symbolic/SymConstructCCurveApproximationPoint.h"

#include "engine/graph/gon_curve.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructPOnCurve.h"
#include "engine/symbolic/SymGCurveApproximation.h"

void SymConstructCCurveApproximationPoint::construct()
{
    construct_c_curve_approximation_point::construct();
    const auto* sample = dynamic_cast<const gcurve_approximation_point*>(sample_.Get());
    const auto* approximation =
        sample != nullptr ? dynamic_cast<const SymGCurveApproximation*>(far_end(sample_)) : nullptr;
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    if (approximation == nullptr || part == nullptr)
        return;
    const SymScalar s = approximation->IndexScalar(sample->node());
    SymPoint p;
    // With start 0 and step 1/4, node 3 is taken at parameter 3/4.
    if (ExactPointAtParameter(approximation->curve(), approximation->start() + s * approximation->step(), p))
        part->SetSymbolicPoint(p);
}
