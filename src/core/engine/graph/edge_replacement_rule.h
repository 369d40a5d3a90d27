#pragma once
// One graph rewrite rule: a small pattern graph with a distinguished
// constraint (the seed) that is matched against a stuck figure around one
// real constraint. When the pattern matches and the rule's conditions hold,
// the real constraint is switched off and an equivalent constraint between
// two other matched objects takes its place, as long as that lets one end of
// the switched-off constraint be built. The rules' own pattern graphs have no
// replacer and are never planned.

#include <cmath>

#include "engine/graph/constraint_engine.h"
#include "engine/graph/gobject.h"
#include "expr/core/SymScalar.h"

class edge_replacement_rule
{
public:
    edge_replacement_rule() = default;
    edge_replacement_rule(const edge_replacement_rule&) = delete;
    edge_replacement_rule& operator=(const edge_replacement_rule&) = delete;
    virtual ~edge_replacement_rule();

    // The whole attempt of this rule on one real constraint.
    virtual bool try_replace(constraint_engine& engine, edge& real_edge);
    // Switches the matched real constraint off.
    virtual bool apply(constraint_engine& engine);
    // Restores what apply and the verification changed.
    virtual bool undo(constraint_engine& engine);
    // Builds the replacement from the matched real objects; false when no
    // sound replacement exists (a value that is not finite).
    virtual bool create_replacement_edge() = 0;
    // Adds the replacement to the engine as a temporary constraint.
    virtual bool commit(constraint_engine& engine);
    virtual bool after_apply() { return true; }
    // The conditions tested after a match and before apply.
    virtual bool admissible();

    void set_pattern_edge(edge* seed) { seed_ = edge_ptr(seed); }
    void set_replacement_edge(edge* replacement) { replacement_ = edge_ptr(replacement); }
    void set_joined_pair(gobject* a, gobject* b)
    {
        joined_a_ = gobject_ptr(a);
        joined_b_ = gobject_ptr(b);
    }
    const edge_ptr& replacement() const { return replacement_; }
    const constraint_engine& pattern() const { return pattern_; }

    // The first live constraint of the kind (type code) on the object,
    // joining it to `other` when other is given; null when there is none.
    static const edge* live_edge_of(const gobject* object, int code, const gobject* other = nullptr);

protected:
    // Adds a pattern object to the pattern graph (owned there).
    template <class T> T* add_pattern(T* object)
    {
        pattern_.add_gobject(object);
        return object;
    }
    // The real object matched to a pattern object.
    static gobject* real(const gobject* pattern_object) { return pattern_object->match_partner(); }
    template <class T> static T* real_as(const gobject* pattern_object)
    {
        return static_cast<T*>(pattern_object->match_partner());
    }
    // The exact value a matched constraint keeps; a plain numeric constraint
    // gives its number as a real constant.
    static SymScalar stored_value(const gobject* real_edge);
    // Whether a replacement value is a finite number.
    static bool finite(const SymScalar& value)
    {
        const SCReal v = value.GetValue();
        return v.IsFinite() && std::isfinite(v.x);
    }

    constraint_engine pattern_;
    edge_ptr seed_;
    edge_ptr replacement_;
    gobject_ptr joined_a_;
    gobject_ptr joined_b_;
    bool lifted1_ = false;
    bool lifted2_ = false;

private:
    bool match_seed(constraint_engine& engine, edge& e, gobject* p1, gobject* p2, gobject* q1, gobject* q2);
    bool verify();
    bool end_constructible(const gobject* pattern_end, bool& lifted);
};

// The matching helpers the rules share; they pair pattern objects with real
// ones through the objects' match-partner fields.
namespace graph_match {

void clear_match_partners(const gob_list& list);
// The unpaired pattern edge with the most paired ends, first in list order
// among equals; null when every pattern edge is paired.
edge* next_pattern_edge(const gob_list& pattern_list);
// Extends the pairing to the whole pattern by backtracking over the real
// list; false leaves the pairing as it was before the call.
bool extend_match(const gob_list& real_list, const gob_list& pattern_list);
int bound_end_count(const edge& pattern_edge);
bool match_compatible(const edge& candidate, const edge& pattern_edge);

} // namespace graph_match
