#pragma once
// Brings trees up to date while a run replays with new numbers (see
// SymConstruction::ReplayNumbers). The replay gives each parameter its
// number before any tree that holds it is evaluated, and a tree built by
// a construction holds only parameters drawn up to it; so within one
// replay a node, once evaluated, keeps its value, and a later tree that
// shares it takes that value without walking below it again. Nodes are
// marked by the evaluation stamp of the replay's pass, with their value
// cached, as a pass of FreshValue leaves them.

#include <cstdint>

#include "algebra/SymScalarFunctional.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"

class ReplayEvaluation : public RecurseFirstSymScalarFunctional
{
public:
    // A new pass: nothing evaluated in it yet.
    void Begin() { m_pass = ++EvaluationCounter; }
    bool EnterIntermediateVariables() const override { return true; }
    void Apply(SymScalar& handle) override
    {
        RValue* node = handle.GetNode();
        if (node == nullptr)
            return;
        if (m_pass != 0 && node->GetEvaluationStamp() == m_pass) {
            handle.SetCachedValue(node->GetCachedValue());
            return;
        }
        RecurseFirstSymScalarFunctional::Apply(handle);
        node->SetCachedValue(handle.GetValue());
        node->SetEvaluationStamp(m_pass);
    }
    void Visit(SymScalar& handle) override { handle.SetValue(handle.GetNode()->NumericValue()); }

private:
    std::int64_t m_pass = 0;
};
