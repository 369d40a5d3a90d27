#pragma once
// The graph rewriting a planner asks for when it is stuck: Replace rewrites
// the engine's graph at most once and answers whether it did.

#include "engine/graph/constraint_engine.h"

class EdgeReplacer : public edge_replacer
{
public:
    virtual bool Replace(constraint_engine& engine) = 0;
    bool replace(constraint_engine& engine) override { return Replace(engine); }
};
