#pragma once
// The figure's edge replacer: rewrite rules over the exact constraint
// kinds, tried in a fixed order on each live, unconsumed constraint, most
// recently added first.

#include <memory>

#include "engine/graph/EdgeReplacer.h"

class edge_replacement_rule;

class SymbolicEdgeReplacer : public EdgeReplacer
{
public:
    static constexpr int kRuleCount = 10;

    SymbolicEdgeReplacer();
    ~SymbolicEdgeReplacer() override;

    bool Replace(constraint_engine& engine) override;
    edge_replacement_rule& rule(int i) { return *rules_[i]; }

private:
    std::unique_ptr<edge_replacement_rule> rules_[kRuleCount];
};
