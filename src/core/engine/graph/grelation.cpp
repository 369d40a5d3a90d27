/*
 * Ties a three-member relation into the graph and picks which member to construct. attach first
 * fills in a missing third member, then makes a dependency edge to each member present;
 * make_construction later reads those edges to find the member that was processed and passes its
 * index to build.
 */
#include "engine/graph/grelation.h"

#include "engine/construct/construction.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gincidence.h"

grelation::grelation(gobject* first, gobject* second, gobject* third) : gmember_triple(first, second, third)
{
}

grelation::~grelation()
{
    for (int i = 2; i >= 0; --i)
        dependencies_[i].Reset();
}

void grelation::detach()
{
    for (edge_ptr& e : dependencies_)
        e.Reset();
}

void grelation::attach(constraint_engine& engine)
{
    if (!members_[2]) {
        gobject_ptr result = create_result(engine);
        // The result becomes a member only once the engine has accepted it; otherwise the slot
        // stays empty and gets no edge.
        if (result && engine.add_gobject(result.Get()))
            members_[2] = result;
    }
    for (int i = 0; i < 3; ++i) {
        dependencies_[i].Reset();
        if (!members_[i])
            continue;
        dependencies_[i] = edge_ptr(new gdependency(this, members_[i].Get()));
        engine.init_gobject(dependencies_[i].Get());
    }
}

bool grelation::make_construction(std::unique_ptr<construction>& out, bool create)
{
    // Three edges of weight 2 count 6, so 4 means that exactly one has been processed.
    if (counter() != 4)
        return false;
    if (!create)
        return true;
    // With the counter at 4, neither edge 2 nor edge 1 being processed leaves member 0.
    int target = 0;
    if (dependencies_[2] && dependencies_[2]->is_processed())
        target = 2;
    else if (dependencies_[1] && dependencies_[1]->is_processed())
        target = 1;
    out = build(target);
    return true;
}
