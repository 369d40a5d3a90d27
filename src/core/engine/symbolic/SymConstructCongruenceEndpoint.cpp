/*
 * Adds exact values to two numerically built congruence objects: a circle about C with radius
 * |AB|, and the perpendicular bisector of AB. Each method runs its numeric base first and stops
 * early when that result is invalid or a symbolic part is absent. The exact-done state is set
 * last, after the exact values are stored.
 */
#include "engine/symbolic/SymConstructCongruenceEndpoint.h"

#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymDistance.h"
#include "expr/core/SymScalar.h"
#include "geom/SymPoint.h"

void SymConstructCongruenceEndpoint::construct()
{
    construct_congruence_endpoint::construct();
    if (!distance_->is_valid())
        return;
    const SymBasicGeomObj* a = SymbolicPartOf(a_.Get());
    const SymBasicGeomObj* b = SymbolicPartOf(b_.Get());
    const SymBasicGeomObj* c = SymbolicPartOf(c_.Get());
    SymBasicGeomObj* congruence = SymbolicPartOf(congruence_.Get());
    auto* distance = dynamic_cast<SymDistance*>(distance_.Get());
    if (a == nullptr || b == nullptr || c == nullptr || congruence == nullptr || distance == nullptr)
        return;
    // The reference length |AB| exactly, about the exact centre C.
    const SymPoint p = a->SymbolicPoint();
    const SymPoint q = b->SymbolicPoint();
    // For A = (1, 1) and B = (4, 5) the differences are 3 and 4, and the stored distance is 5.
    const SymScalar dx = q.GetX() - p.GetX();
    const SymScalar dy = q.GetY() - p.GetY();
    distance->set_value(Sqrt(dx * dx + dy * dy));
    congruence->SetSymbolicPoint(c->SymbolicPoint());
    congruence_->set_state(gobject::kExactDone);
}

void SymConstructCongruenceMidpoint::construct()
{
    construct_congruence_midpoint::construct();
    if (!congruence_->is_valid() || GetFormulas() == nullptr)
        return;
    const SymBasicGeomObj* a = SymbolicPartOf(a_.Get());
    const SymBasicGeomObj* b = SymbolicPartOf(b_.Get());
    SymBasicGeomObj* congruence = SymbolicPartOf(congruence_.Get());
    if (a == nullptr || b == nullptr || congruence == nullptr)
        return;
    // Points equally far from A and B form this line, so it needs no separate length.
    congruence->SetSymbolicLine(
        GetFormulas()->PerpendicularBisectorLine(a->SymbolicPoint(), b->SymbolicPoint()));
    congruence_->set_state(gobject::kExactDone);
}
