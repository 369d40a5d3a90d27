/*
 * Gives a point placed by coordinates its exact value: the numeric step runs first, and only a
 * valid result receives the edge's exact coordinates and the exact_done state.
 */
#include "engine/symbolic/SymConstructCD.h"

#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymCoordinates.h"

void SymConstructCCoordinates::construct()
{
    construct_c_coordinates::construct();
    const gobject_ptr point = target();
    SymBasicGeomObj* part = SymbolicPartOf(point.Get());
    const auto* coordinates = dynamic_cast<const SymCoordinates*>(coordinates_edge().Get());
    if (!point->is_valid() || part == nullptr || coordinates == nullptr)
        return;
    part->SetSymbolicCentre(SymPoint(coordinates->exact_coordinates()));
    point->set_state(gobject::kExactDone);
}
