/*
 * Runs the numeric construction, then gives the point the exact focus that matches the chosen
 * numeric one. The numeric foci fix the order, so the index means the same on both sides. An early
 * return leaves the exact part unchanged.
 */
#include "engine/symbolic/SymConstructCConicFocus.h"

#include "engine/graph/gellipse.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymGBasicEllipse.h"
#include "geom/SymEllipse.h"
#include "geom/s_ellipse.h"

#include <utility>

void SymConstructCConicFocus::construct()
{
    construct_c_conic_focus::construct();
    gobject* point = target().Get();
    const auto* numeric = dynamic_cast<const gellipse*>(conic().Get());
    const SymGBasicEllipse* exact = gobject_as_SymGBasicEllipse(conic().Get());
    SymBasicGeomObj* part = SymbolicPartOf(point);
    if (numeric == nullptr || exact == nullptr || part == nullptr || !exact->HasExactConic() ||
        !point->is_valid())
        return;
    const s_ellipse& n = numeric->conic();
    if (n.kind != SymEllipse::kEllipse && n.kind != SymEllipse::kHyperbola && n.kind != SymEllipse::kParabola)
        return;
    s_point n0, n1;
    n.GetFoci(n0, n1);
    SymEllipse e = exact->GetSymEllipse();
    SymPoint f0, f1;
    e.ComputeFoci(f0, f1, n0, n1);
    // Focus 0 is the one that evaluates nearer to the numeric focus 0.
    const s_point v0 = f0.ToNumericPoint();
    // With numeric foci at (-3, 0) and (3, 0), an f0 that evaluates to (3, 0) is nearer to n1 and
    // the two are swapped.
    if (s_vector::Distance(v0, n1) < s_vector::Distance(v0, n0))
        std::swap(f0, f1);
    part->SetSymbolicPoint(chosen_index() == 0 ? f0 : f1);
    point->set_state(gobject::kExactDone);
}
