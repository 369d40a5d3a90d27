/*
 * Offsets the base's exact point by the edge's exact vector, after the numeric step has run.
 */
#include "engine/symbolic/SymConstructPVectorDifference.h"

#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymCoordinates.h"
#include "engine/symbolic/SymGSegment.h"

void SymConstructPVectorDifference::construct()
{
    construct_p_vector_difference::construct();
    SymBasicGeomObj* part = SymbolicPartOf(target().Get());
    const auto* difference = dynamic_cast<const SymVectorDifference*>(difference_edge().Get());
    if (part == nullptr || difference == nullptr)
        return;
    SymVector v = difference->exact_difference();
    // The sign depends on which end is sought: with vector (3, 1) and base (5, 5), a first-end
    // target lands at (2, 4), otherwise at (8, 6).
    if (target_is_first())
        v = v.Negated();
    part->SetSymbolicPoint(exact_point_of(base().Get()) + v);
    target()->set_state(gobject::kExactDone);
}
