/*
 * Places a conic by running the numeric construction first, then giving the equation's exact conic
 * that result's kind and axis direction and drawing the target again from it.
 */
#include "engine/symbolic/SymConstructConicEquation.h"

#include "engine/symbolic/SymGBasicEllipse.h"
#include "engine/symbolic/SymLineEquation.h"

void SymConstructConicEquation::construct()
{
    construct_ellipse_equation::construct();
    gellipse& target = target_conic();
    const auto* equation = dynamic_cast<const SymEllipseEquation*>(equation_edge());
    SymGBasicEllipse* exact = gobject_as_SymGBasicEllipse(&target);
    if (!target.is_valid() || equation == nullptr || exact == nullptr)
        return;
    // Every run starts again from the equation, so the orientation is
    // compared with this run's numeric conic.
    SymEllipse e = equation->exact_conic();
    const s_ellipse placed = target.conic();
    if (placed.kind >= s_ellipse::kEllipse && placed.kind <= s_ellipse::kParabola)
        e.SetKind(placed.kind);
    const s_ellipse evaluated = e.ToNumeric();
    const s_vector u1 = placed.point2 - placed.point1;
    const s_vector u2 = evaluated.point2 - evaluated.point1;
    // Opposite axis directions, such as (1, 0) placed and (-1, 0) evaluated with product -1, flip
    // the exact axes; a product of zero leaves them as they are.
    if (s_vector::Dot(u1, u2) < SCReal(0))
        e.FlipAxes();
    exact->SetSymEllipse(e);
    target.set_conic(e.ToNumeric());
    target.set_state(gobject::kExactDone);
}
