#pragma once
// A circle with an exact centre and radius standing on its own, for tests of
// what the engine reads from circles before it adds them itself.

#include "engine/graph/gbasic_circle.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "support/SymValueTestSupport.h"

class exact_circle : public gbasic_circle, public SymGCirc
{
public:
    exact_circle(SymConstructionFormulas* formulas, double x, double y, const SymScalar& r)
        : gbasic_circle(s_circle(SCReal(x), SCReal(y), r.GetValue())), SymGCirc(formulas, kCircle)
    {
        SetSymbolicCircle(SymCircle(SymPoint(Real(x), Real(y)), r));
    }
};
