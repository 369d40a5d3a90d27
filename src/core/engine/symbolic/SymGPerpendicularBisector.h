#pragma once
// The perpendicular-bisector and angle-bisector relations as the engine
// holds them: the numeric relation with the formulas handle. The result line
// they make when attached is a symbolic line whose exact coefficients start
// as the numbers of the numeric line, until the first run computes them.

#include "engine/graph/gangle_bisector.h"
#include "engine/graph/gperpendicular_bisector.h"
#include "engine/symbolic/SymGeomObj.h"

class SymGPerpendicularBisector : public gperpendicular_bisector, public SymGeomObj
{
public:
    void accept(gobjectVisitor& visitor) override;
    SymGPerpendicularBisector(SymConstructionFormulas* formulas, gbasic_geomobj* a, gbasic_geomobj* b,
                              gline* line = nullptr);

protected:
    std::unique_ptr<construction> build(int target) override;
    grelation* clone_on(gobject* a, gobject* b, gobject* line) const override;
    gobject_ptr create_result(constraint_engine& engine) override;
};

class SymGAngleBisector : public gangle_bisector, public SymGeomObj
{
public:
    void accept(gobjectVisitor& visitor) override;
    SymGAngleBisector(SymConstructionFormulas* formulas, gline* first, gline* second, gline* line,
                      int firstFlag, int secondFlag);

protected:
    std::unique_ptr<construction> build(int target) override;
    grelation* clone_on(gobject* first, gobject* second, gobject* line) const override;
    gobject_ptr create_result(constraint_engine& engine) override;
};
