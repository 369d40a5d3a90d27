/*
 * Gives a midpoint or dividing point its exact coordinates by solving one linear relation for
 * whichever of the three points is the target. The numeric base runs first, then the inputs' exact
 * points are combined and kExactDone is set. A target without a symbolic part keeps just its
 * numeric result.
 */
#include "engine/symbolic/SymConstructMidpoint.h"

#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymEdge.h"
#include "engine/symbolic/SymGSegment.h"
#include "expr/numbers/RVReal.h"

void SymConstructMidpoint::construct()
{
    construct_mid_point::construct();
    SymBasicGeomObj* part = SymbolicPartOf(target().Get());
    if (part == nullptr)
        return;
    const SymPoint a = exact_point_of(first_.Get());
    const SymPoint b = exact_point_of(second_.Get());
    // Here the target is an end and a is the midpoint: a = 3, b = 1 gives 2 * 3 - 1 = 5.
    if (is_midpoint_ == 0)
        part->SetSymbolicPoint(SymScalar(2) * a - b);
    else
        part->SetSymbolicPoint(a / SymScalar(2) + b / SymScalar(2));
    target()->set_state(gobject::kExactDone);
}

void SymConstructProportionalpoint::construct()
{
    construct_proportional_point::construct();
    SymBasicGeomObj* part = SymbolicPartOf(target().Get());
    if (part == nullptr || !ratio())
        return;
    SymScalar r;
    if (const auto* exact = dynamic_cast<const SymEdge*>(ratio().Get())) {
        r = exact->Value();
    } else {
        const SCReal value = ratio()->numeric_value();
        // Without an exact edge, the ratio's current number is wrapped as a scalar.
        r = SymScalar(new RVReal(value), value);
    }
    const SymPoint x = exact_point_of(first_.Get());
    const SymPoint y = exact_point_of(second_.Get());
    const SymScalar one(1);
    switch (mode()) {
    case kTargetA: {
        // r = 1 puts the dividing point on the far end: no point to build.
        if (r.IsOne()) {
            if (is_valid())
                invalidate();
            return;
        }
        // Solves x = (1 - r) * target + r * y: r = 1/4, x = 1, y = 4 gives h = 4/3 and target 0.
        const SymScalar h = one / (one - r);
        part->SetSymbolicPoint(h * x - (r * h) * y);
        break;
    }
    case kTargetB: {
        // A zero ratio puts the dividing point on the near end wherever the target lies, and 1 / r
        // below would divide by zero.
        if (r.IsZero()) {
            if (is_valid())
                invalidate();
            return;
        }
        const SymScalar h = one / r;
        part->SetSymbolicPoint(h * x - ((one - r) * h) * y);
        break;
    }
    default:
        part->SetSymbolicPoint((one - r) * x + r * y);
        break;
    }
    target()->set_state(gobject::kExactDone);
}
