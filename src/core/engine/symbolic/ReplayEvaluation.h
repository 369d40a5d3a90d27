#pragma once
// Brings trees up to date while a run replays with new numbers (see
// SymConstruction::ReplayNumbers). The replay gives each parameter its
// number before any tree that holds it is evaluated, and a tree built by a
// construction holds only parameters drawn up to it; so within one replay a
// node, once evaluated, keeps its value, and a later tree that shares it
// takes that value without walking below it again. Such nodes are marked by
// the evaluation stamp of the replay's pass, with their value cached, as a
// pass of FreshValue leaves them. Below that, the walk is the re-evaluation
// of SCRealReevaluateFunctional: a node whose operand handles already hold
// the values of the variables as they are now is not entered, and each node
// walked records what it read for the next walk.

#include <cstdint>

#include "algebra/SymScalarFunctional.h"
#include "expr/core/SymScalar.h"

class RValue;

class ReplayEvaluation : public RecurseFirstSymScalarFunctional
{
public:
    // A new pass: nothing evaluated in it yet.
    void Begin();
    bool EnterIntermediateVariables() const override { return true; }
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;

private:
    // The node's value is final for this replay.
    void Stamp(RValue& node, const SCReal& value) const;

    std::int64_t m_pass = 0;
    // The variables read so far under the node being walked.
    std::uint64_t m_gathered = 0;
};
