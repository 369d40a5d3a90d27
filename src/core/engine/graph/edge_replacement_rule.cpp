/*
 * Runs a rewrite rule from the first pairing of its seed with a real constraint to the new
 * constraint being counted in the engine. try_replace hands the two ends to match_seed, which
 * grows the pairing over the pattern by backtracking, tests the rule's conditions, switches the
 * constraint off and checks that an end can now be built; commit then adds the replacement. The
 * pairing lives in the objects' own partner fields, so real() and undo give the right objects only
 * until the next match_seed clears them. Apply and undo must stay exact mirrors, since both adjust
 * the same counters.
 */
#include "engine/graph/edge_replacement_rule.h"

#include <memory>
#include <vector>

#include "engine/construct/construction.h"
#include "engine/graph/gob_list.h"
#include "engine/symbolic/SymEdge.h"

edge_replacement_rule::~edge_replacement_rule()
{
    // The handles are let go before the pattern graph that the seed and the joined pair belong to
    // is emptied.
    seed_.Reset();
    replacement_.Reset();
    joined_a_.Reset();
    joined_b_.Reset();
    pattern_.clear();
}

const edge* edge_replacement_rule::live_edge_of(const gobject* object, int code, const gobject* other)
{
    // A null other accepts an edge to anything; object itself is dereferenced and must not be
    // null.
    for (const edge* e = object->first_edge(); e != nullptr; e = object->next_edge(*e))
        if (e->is_live() && e->type_code() == code && (other == nullptr || e->other_end(object) == other))
            return e;
    return nullptr;
}

SymScalar edge_replacement_rule::stored_value(const gobject* real_edge)
{
    // The symbolic form is tried first so that an exact value is not reduced to its number. An
    // object that is no edge gives zero.
    if (const auto* exact = dynamic_cast<const SymEdge*>(real_edge))
        return exact->Value();
    const auto* e = dynamic_cast<const edge*>(real_edge);
    return SymScalar(e != nullptr ? e->edge_value() : SCReal(0));
}

// ---- Matching ----

namespace graph_match {

void clear_match_partners(const gob_list& list)
{
    list.for_each_all([](gobject& object) { object.set_match_partner(nullptr); });
}

int bound_end_count(const edge& pattern_edge)
{
    // An edge may have a first end only, so the second is tested for null and the result runs from
    // 0 to 2.
    int count = pattern_edge.first()->match_partner() != nullptr ? 1 : 0;
    if (pattern_edge.second() != nullptr && pattern_edge.second()->match_partner() != nullptr)
        ++count;
    return count;
}

edge* next_pattern_edge(const gob_list& pattern_list)
{
    edge* best = nullptr;
    // Starting below zero lets an edge with no paired end be chosen when nothing better exists.
    int best_count = -1;
    pattern_list.for_each_all([&](gobject& object) {
        if (!object.is_edge() || object.match_partner() != nullptr)
            return;
        auto& e = static_cast<edge&>(object);
        const int count = bound_end_count(e);
        if (count > best_count) {
            best = &e;
            best_count = count;
        }
    });
    return best;
}

bool match_compatible(const edge& candidate, const edge& pattern_edge)
{
    if (!pattern_edge.same_kind(candidate))
        return false;
    // Counts the pattern ends still unpaired; a paired one must already have its partner among the
    // candidate's ends. With P paired and L1 not, needed is 1: an incidence from the real P to an
    // unpaired line has one free end and passes, while one to a line already taken has none and is
    // refused. This keeps two pattern lines from landing on the same real line.
    int needed = 0;
    const gobject* p1 = pattern_edge.first()->match_partner();
    if (p1 == nullptr)
        ++needed;
    else if (p1 != candidate.first() && p1 != candidate.second())
        return false;
    if (pattern_edge.second() != nullptr) {
        const gobject* p2 = pattern_edge.second()->match_partner();
        if (p2 == nullptr)
            ++needed;
        else if (p2 != candidate.first() && p2 != candidate.second())
            return false;
    }
    if (needed == 0)
        return true;
    int free_ends = candidate.first()->match_partner() == nullptr ? 1 : 0;
    if (candidate.second() != nullptr && candidate.second()->match_partner() == nullptr)
        ++free_ends;
    return free_ends >= needed;
}

namespace {

void pair(gobject& a, gobject& b)
{
    a.set_match_partner(&b);
    b.set_match_partner(&a);
}

// Pairs the pattern vertex with a free end of the candidate of its kind.
bool bind_free_end(edge& candidate, gobject& pattern_vertex, std::vector<gobject*>& undo_list)
{
    gobject* end = nullptr;
    if (candidate.first()->match_partner() == nullptr && pattern_vertex.same_kind(*candidate.first()))
        end = candidate.first();
    else if (candidate.second() != nullptr && candidate.second()->match_partner() == nullptr &&
             pattern_vertex.same_kind(*candidate.second()))
        end = candidate.second();
    if (end == nullptr)
        return false;
    // The vertex goes on the undo list only once it is paired here, so a failed candidate never
    // releases pairs made at an earlier depth.
    pair(pattern_vertex, *end);
    undo_list.push_back(&pattern_vertex);
    return true;
}

void unbind_match(edge& candidate, edge& pattern_edge, const std::vector<gobject*>& undo_list)
{
    candidate.set_match_partner(nullptr);
    pattern_edge.set_match_partner(nullptr);
    for (gobject* v : undo_list) {
        // The real object is reached through the pattern vertex, so its field must be cleared
        // before the vertex loses the link.
        if (v->match_partner() != nullptr)
            v->match_partner()->set_match_partner(nullptr);
        v->set_match_partner(nullptr);
    }
}

bool try_candidate(gobject& object, edge& p, const gob_list& real_list, const gob_list& pattern_list)
{
    if (!object.is_edge())
        return false;
    auto& c = static_cast<edge&>(object);
    if (!match_compatible(c, p))
        return false;
    std::vector<gobject*> undo_list;
    pair(c, p);
    bool bound = true;
    if (p.first()->match_partner() == nullptr)
        bound = bind_free_end(c, *p.first(), undo_list);
    if (bound && p.second() != nullptr && p.second()->match_partner() == nullptr)
        bound = bind_free_end(c, *p.second(), undo_list);
    // Recurses into extend_match for the remaining pattern edges. If binding or any deeper step
    // fails, the pairs made here are taken back and the caller tries the next candidate.
    if (bound && extend_match(real_list, pattern_list))
        return true;
    unbind_match(c, p, undo_list);
    return false;
}

} // namespace

bool extend_match(const gob_list& real_list, const gob_list& pattern_list)
{
    // The depth is the number of pattern edges, a handful.
    edge* p = next_pattern_edge(pattern_list);
    if (p == nullptr)
        return true;
    // Once one end is paired, a fitting candidate must touch its real partner, so that object's
    // own edges are searched instead of the whole figure.
    const gobject* anchor = nullptr;
    if (p->first()->match_partner() != nullptr)
        anchor = p->first()->match_partner();
    else if (p->second() != nullptr && p->second()->match_partner() != nullptr)
        anchor = p->second()->match_partner();
    const gob_list* candidates = anchor != nullptr ? anchor->edge_list() : &real_list;
    if (candidates == nullptr)
        return false;
    for (SCListNode* node = candidates->GetFirstNode(); node != nullptr; node = candidates->next_node(node))
        if (try_candidate(*gob_list::object_at(node), *p, real_list, pattern_list))
            return true;
    return false;
}

} // namespace graph_match

// ---- The attempt ----

bool edge_replacement_rule::try_replace(constraint_engine& engine, edge& real_edge)
{
    if (!seed_ || !seed_->same_kind(real_edge))
        return false;
    gobject* p1 = seed_->first();
    gobject* p2 = seed_->second();
    gobject* r1 = real_edge.first();
    gobject* r2 = real_edge.second();
    // The pattern may tell the two ends apart, as when only P lies on L1, so the ends are tried in
    // both orders. A true result means the constraint is already switched off.
    bool matched = match_seed(engine, real_edge, p1, p2, r1, r2);
    if (!matched)
        matched = match_seed(engine, real_edge, p1, p2, r2, r1);
    if (!matched)
        return false;
    if (commit(engine))
        return true;
    // The match had been applied, so a refused replacement must give back the counters and the
    // holds.
    undo(engine);
    return false;
}

bool edge_replacement_rule::match_seed(constraint_engine& engine, edge& e, gobject* p1, gobject* p2,
                                       gobject* q1, gobject* q2)
{
    if ((p1 == nullptr) != (q1 == nullptr) || (p2 == nullptr) != (q2 == nullptr))
        return false;
    if (p1 != nullptr && !p1->same_kind(*q1))
        return false;
    if (p2 != nullptr && !p2->same_kind(*q2))
        return false;
    // Partners left by an earlier attempt, successful or not, would otherwise count as bound ends.
    graph_match::clear_match_partners(engine.objects());
    graph_match::clear_match_partners(pattern_.objects());
    // Pairing the seed beforehand keeps next_pattern_edge from choosing it and gives the search
    // its anchors.
    seed_->set_match_partner(&e);
    e.set_match_partner(seed_.Get());
    if (p1 != nullptr) {
        p1->set_match_partner(q1);
        q1->set_match_partner(p1);
    }
    if (p2 != nullptr) {
        p2->set_match_partner(q2);
        q2->set_match_partner(p2);
    }
    if (!graph_match::extend_match(engine.objects(), pattern_.objects()))
        return false;
    if (!admissible())
        return false;
    // The constraint has to be off before verify, which asks whether an end can be built without
    // it.
    apply(engine);
    if (!verify()) {
        undo(engine);
        return false;
    }
    return true;
}

bool edge_replacement_rule::admissible()
{
    // A rule that names no joined pair has no condition here. Otherwise both objects must be
    // matched, not yet processed and not already joined to each other.
    if (!joined_a_ || !joined_b_)
        return true;
    const gobject* a = real(joined_a_.Get());
    const gobject* b = real(joined_b_.Get());
    if (a == nullptr || b == nullptr)
        return false;
    if (a->is_processed() || b->is_processed())
        return false;
    return !a->is_joined_to(b);
}

bool edge_replacement_rule::apply(constraint_engine& /*engine*/)
{
    edge* e = real_as<edge>(seed_.Get());
    e->set_state(gobject::kProcessed);
    const int w = e->weight();
    e->first()->add_to_counter(-w);
    if (e->second() != nullptr)
        e->second()->add_to_counter(-w);
    return after_apply();
}

bool edge_replacement_rule::end_constructible(const gobject* pattern_end, bool& lifted)
{
    lifted = false;
    gobject* v = pattern_end != nullptr ? pattern_end->match_partner() : nullptr;
    if (v == nullptr)
        return false;
    // An end that receives the replacement does not count as freed. In a rule whose seed is P-Q
    // and whose joined pair is Q and L1, only P can pass.
    if ((joined_a_ && v == real(joined_a_.Get())) || (joined_b_ && v == real(joined_b_.Get())))
        return false;
    // A held end is tried without its hold, which is worth 2 on the counter. On success the hold
    // stays lifted and the mark tells undo to restore it; on failure it is put back at once.
    if (v->has_placement(gobject::kHeld)) {
        v->set_placement(gobject::kHeld, false);
        v->add_to_counter(-2);
        lifted = true;
    }
    std::unique_ptr<construction> none;
    if (v->make_construction(none, false))
        return true;
    if (lifted) {
        v->set_placement(gobject::kHeld);
        v->add_to_counter(2);
    }
    lifted = false;
    return false;
}

bool edge_replacement_rule::verify()
{
    // Both ends are tested before the results are combined, so both marks are set afresh for this
    // attempt.
    const bool first = end_constructible(seed_->first(), lifted1_);
    const bool second = end_constructible(seed_->second(), lifted2_);
    return first || second;
}

bool edge_replacement_rule::undo(constraint_engine& /*engine*/)
{
    edge* e = real_as<edge>(seed_.Get());
    e->set_state(gobject::kProcessed, false);
    const int w = e->weight();
    // For an end with counter 5, a weight of 1 and a hold, apply gives 4 and lifting gives 2; here
    // it returns to 3 and then, with the hold, to 5.
    e->first()->add_to_counter(w);
    if (e->second() != nullptr)
        e->second()->add_to_counter(w);
    const gobject* ends[2] = {seed_->first(), seed_->second()};
    bool* marks[2] = {&lifted1_, &lifted2_};
    for (int i = 0; i < 2; ++i) {
        if (!*marks[i] || ends[i] == nullptr || ends[i]->match_partner() == nullptr)
            continue;
        gobject* v = ends[i]->match_partner();
        v->set_placement(gobject::kHeld);
        v->add_to_counter(2);
        *marks[i] = false;
    }
    return true;
}

bool edge_replacement_rule::commit(constraint_engine& engine)
{
    if (!create_replacement_edge() || !replacement_)
        return false;
    edge* r = replacement_.Get();
    // The rule keeps its own use; the object list takes another. A
    // replacement that duplicates a live constraint is not added.
    if (!engine.can_add(r))
        return false;
    engine.init_gobject(r);
    r->set_temporary(true);
    // The weight taken off the seed's ends is matched by weight on the replacement's ends. When
    // P-Q gives way to Q-L1 with equal weights, P ends lower, Q unchanged and L1 higher.
    r->first()->add_to_counter(r->weight());
    if (r->second() != nullptr)
        r->second()->add_to_counter(r->weight());
    return true;
}
