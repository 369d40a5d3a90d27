/*
 * Gives the target the exact line of its equation edge after the numeric step, which stands alone
 * when either lacks an exact part.
 */
#include "engine/symbolic/SymConstructLEquation.h"

#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymLineEquation.h"

void SymConstructLEquation::construct()
{
    construct_l_equation::construct();
    const auto* equation = dynamic_cast<const SymLineEquation*>(equation_edge().Get());
    SymBasicGeomObj* part = SymbolicPartOf(target().Get());
    if (equation == nullptr || part == nullptr)
        return;
    SymLine line = equation->exact_line();
    // Negating 2x - y + 3 = 0 gives -2x + y - 3 = 0: same points, opposite normal.
    if (flip()) {
        const SymScalar c = -line.GetConstant();
        const SymScalar b = -line.GetB();
        const SymScalar a = -line.GetA();
        line = SymLine(a, b, c);
    }
    part->SetSymbolicLine(line);
    target()->set_state(gobject::kExactDone);
}
