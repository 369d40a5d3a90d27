/*
 * Ties an object to fixed coefficients through one-ended edges and tests whether the object still
 * matches them. Each constructor sets a weight equal to the number of independent values its curve
 * has: two for a line, three for a circle, five for a conic.
 */
#include "engine/graph/gline_equation.h"

gline_equation::gline_equation(gobject* line, const s_line& equation)
    : edge(line, nullptr), equation_(equation)
{
    set_weight(2);
}

bool gline_equation::is_satisfied(const SCReal& tolerance) const
{
    // Both sides are local copies, so normalising leaves equation_ as it was given. Without it,
    // (0, 2, 4) and (0, 1, 2) would differ although they describe one line.
    s_line kept = equation_;
    s_line current = first()->as_line();
    kept.Normalize();
    current.Normalize();
    return Fabs(kept.n.x - current.n.x) <= tolerance && Fabs(kept.n.y - current.n.y) <= tolerance &&
           Fabs(kept.c - current.c) <= tolerance;
}

gcircle_equation::gcircle_equation(gobject* circle, const s_circle& equation)
    : edge(circle, nullptr), equation_(equation)
{
    set_weight(3);
}

bool gcircle_equation::is_satisfied(const SCReal& tolerance) const
{
    const s_circle current = first()->as_circle();
    return s_vector::Distance(equation_.centre, current.centre) <= tolerance &&
           Fabs(equation_.radius - current.radius) <= tolerance;
}

gellipse_equation::gellipse_equation(gobject* conic, const s_ellipse& equation)
    : edge(conic, nullptr), equation_(equation)
{
    set_weight(5);
}
