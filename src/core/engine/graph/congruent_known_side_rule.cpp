#include "engine/graph/congruent_known_side_rule.h"

#include "engine/graph/gcongruence.h"
#include "engine/symbolic/SymDistance.h"

namespace {

// The segment of a four-point congruence that does not end at `end`.
const gobject* other_segment(const gcongruence& congruence, const gobject* end)
{
    const gobject* first = congruence.part(0);
    const gobject* second = congruence.part(1);
    if (first == nullptr || second == nullptr)
        return nullptr;
    return first->part(0) == end || first->part(1) == end ? second : first;
}

} // namespace

bool congruent_known_side_rule::try_replace(constraint_engine& engine, edge& real_edge)

{
    if (real_edge.type_code() != gobject::kCodeDistance || real_edge.first() == nullptr ||
        real_edge.second() == nullptr)
        return false;
    gcongruence* congruence = dynamic_cast<gcongruence*>(real_edge.second());
    if (congruence == nullptr)
        congruence = dynamic_cast<gcongruence*>(real_edge.first());
    if (congruence == nullptr || !congruence->is_live())
        return false;
    gobject* end = real_edge.other_end(congruence);
    // The side through C whose length the congruence fixes (from A to C),
    // and the side of known length it is congruent to (P to Q).
    gobject* shared = nullptr;
    const gobject* p = nullptr;
    const gobject* q = nullptr;
    if (const auto* three = dynamic_cast<const gcongruence3*>(congruence)) {
        shared = three->shared_endpoint();
        p = shared;
        q = end == three->first_end()    ? three->second_end()
            : end == three->second_end() ? three->first_end()
                                         : nullptr;
    } else if (dynamic_cast<const gcongruence4*>(congruence) != nullptr) {
        shared = congruence->partner_of(end);
        if (const gobject* known_side = other_segment(*congruence, end)) {
            p = known_side->part(0);
            q = known_side->part(1);
        }
    }
    if (p == nullptr || q == nullptr || shared == nullptr || (shared->is_processed() && end->is_processed()))
        return false;
    const edge* known = live_edge_of(p, gobject::kCodeDistance, q);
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
