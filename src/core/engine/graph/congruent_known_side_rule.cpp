#include "engine/graph/congruent_known_side_rule.h"

#include "engine/graph/gcongruence.h"
#include "engine/symbolic/SymDistance.h"

bool congruent_known_side_rule::try_replace(constraint_engine& engine, edge& real_edge)

{
    if (real_edge.type_code() != gobject::kCodeDistance || real_edge.first() == nullptr ||
        real_edge.second() == nullptr)
        return false;
    auto* congruence = dynamic_cast<gcongruence3*>(real_edge.second());
    if (congruence == nullptr)
        congruence = dynamic_cast<gcongruence3*>(real_edge.first());
    if (congruence == nullptr || !congruence->is_live())
        return false;
    gobject* end = real_edge.other_end(congruence);
    gobject* shared = congruence->shared_endpoint();
    gobject* other = end == congruence->first_end()    ? congruence->second_end()
                     : end == congruence->second_end() ? congruence->first_end()
                                                       : nullptr;
    if (other == nullptr || shared == nullptr || (shared->is_processed() && end->is_processed()))
        return false;
    const edge* known = live_edge_of(shared, gobject::kCodeDistance, other);
    if (known == nullptr)
        return false;
    shared_ = shared;
    end_ = end;
    length_ = stored_value(known);
    if (!finite(length_) || length_.GetValue() < SCReal(0))
        return false;
    if (!create_replacement_edge() || !engine.can_add(replacement().Get()))
        return false;
    // The congruence no longer holds C; the distance from A does.
    real_edge.set_state(gobject::kProcessed);
    const int w = real_edge.weight();
    real_edge.first()->add_to_counter(-w);
    real_edge.second()->add_to_counter(-w);
    edge* r = replacement().Get();
    engine.init_gobject(r);
    r->set_temporary(true);
    r->first()->add_to_counter(r->weight());
    r->second()->add_to_counter(r->weight());
    return true;
}

bool congruent_known_side_rule::create_replacement_edge()
{
    if (shared_ == nullptr || end_ == nullptr)
        return false;
    // Its number follows the length's formula when a variable changes.
    set_replacement_edge(new SymDerivedDistance(shared_, end_, length_));
    return true;
}
