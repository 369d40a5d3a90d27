/*
 * Stores the conic of an equation edge in its target, first comparing axis directions so that the
 * target's orientation carries over from one run to the next.
 */
#include "engine/construct/construct_ellipse_equation.h"

#include "engine/graph/gline_equation.h"

construct_ellipse_equation::construct_ellipse_equation(gellipse* target, edge* equation)
    : target_(target), equation_(equation)
{
}

construct_ellipse_equation::~construct_ellipse_equation()
{
    equation_.Reset();
    target_.Reset();
}

void construct_ellipse_equation::invalidate()
{
    invalidate_with_target(*target_);
}

s_ellipse construct_ellipse_equation::oriented_like(const s_ellipse& equation, const s_ellipse& current)
{
    s_ellipse out = equation;
    const s_vector was = current.point2 - current.point1;
    const s_vector now = out.point2 - out.point1;
    // A negative dot product means the first axes differ by more than a right angle. Perpendicular
    // axes give 0 and keep the equation's own direction.
    if (s_vector::Dot(was, now) < SCReal(0))
        out.FlipOrientation();
    return out;
}

void construct_ellipse_equation::construct()
{
    const auto* equation = dynamic_cast<const gellipse_equation*>(equation_.Get());
    if (equation == nullptr) {
        invalidate();
        return;
    }
    target_->set_conic(oriented_like(equation->equation(), target_->conic()));
    target_->mark_stored();
}
