#pragma once
// Small helpers of the vertex kinds' construction rules, shared by the numeric
// and the symbolic kinds: a rule answers "yes" and, only when asked to
// create, hands out a new construction of the kind it chose.

#include <memory>
#include <utility>

#include "engine/construct/construction.h"
#include "engine/graph/gobject.h"

// Answers a rule with a construction of kind T built from args (built only
// when create is set).
template <class T, class... Args>
bool answer_rule(std::unique_ptr<construction>& out, bool create, Args&&... args)
{
    if (create)
        out = std::make_unique<T>(std::forward<Args>(args)...);
    return true;
}

// The category an edge takes part in the rules with; -1 for a missing edge.
inline int edge_category(const edge* e)
{
    return e != nullptr ? e->derived_category() : -1;
}
