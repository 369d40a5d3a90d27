#pragma once
// Lines at an exact angle to another line, alone (a new offset parameter) or
// also at a distance from a point or circle. Each is its numeric
// construction with the symbolic mix-in: built from the formulas object and
// then the numeric arguments. The numeric step keeps the turning sense and
// the side; the exact step reads them and stores the exact line.

#include "engine/construct/construct_l_a.h"
#include "engine/symbolic/NumericChoices.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructLA : public SymConstructionOn<construct_l_a, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructLAD : public SymConstructionOn<construct_l_a_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    // Unless the inputs are of kinds the exact step refuses.
    bool HasNumericStep() const override;
    // For a line through a segment's end P at the angle to that segment:
    // records the signed distance of the segment's other end Q from the
    // target, |PQ| sin(angle), when |PQ| is known and Q has its exact value.
    void RecordFarEndpointDistance(const SymScalar& angle);
    // The line's formula holds no parameter of its own: it re-evaluates
    // while the side, the turning sense and the choices the numbers made
    // come out as in the last build.
    bool ReplayNumbers() override;

private:
    // What the last exact run built, for ReplayNumbers. Null handles until
    // a run fills them.
    SymScalar m_stored[3] = {SymScalar(static_cast<RValue*>(nullptr)),
                             SymScalar(static_cast<RValue*>(nullptr)),
                             SymScalar(static_cast<RValue*>(nullptr))};
    NumericChoices m_choices;
    int m_side = 0;
    int m_orientation = 0;
    int m_turn = 0;
    bool m_replayable = false;
};
