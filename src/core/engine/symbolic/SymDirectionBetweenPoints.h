#pragma once
// The direction from one point to another as a constraint edge: its value is
// the direction angle of the vector from the first end to the second. The
// construction context makes one for the angle parameter of every free point
// placed from the origin; it lives in the context's known-edge list and the
// notifier's store, never in the planner's graph, and serves as a probe for
// looking a direction up.

#include "engine/graph/gobject.h"
#include "engine/symbolic/SymEdge.h"

class SymDirectionBetweenPoints : public edge, public SymEdge
{
public:
    void accept(gobjectVisitor& visitor) override;
    static constexpr int kTypeCode = 99;
    static constexpr int kSolverCategory = 47;

    SymDirectionBetweenPoints(gobject* a, gobject* b, const SymScalar& value);

    int type_code() const override { return kTypeCode; }
    int solver_category() const override { return kSolverCategory; }
    SymScalar Value() const override { return m_value; }
    void visit_expressions(SymScalarFunctional& functional) override;

private:
    SymScalar m_value;
};
