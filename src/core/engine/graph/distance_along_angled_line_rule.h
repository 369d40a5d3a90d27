#pragma once
// A chord at a known angle to a line: with P on the line L1, P and Q on the
// line S, and the angle between S and L1 known, the distance P-Q is L
// exactly when Q lies at L |sin a| from L1. The distance P-Q gives way to
// that distance from Q to L1, which a point on a second known line (the
// ladder's top on the wall) can be built from. The angle comes from an
// angle constraint between S and L1, or from a direction of S together with
// a direction or a given equation of L1 (an axis among them).

#include "engine/graph/edge_replacement_rule.h"

class distance_along_angled_line_rule : public edge_replacement_rule
{
public:
    distance_along_angled_line_rule();
    // Matches only a distance whose two ends lie on one line-like object
    // that carries an angle or a direction: most distances of a stuck
    // figure are passed over before the pattern is matched.
    bool try_replace(constraint_engine& engine, edge& real_edge) override;
    bool create_replacement_edge() override;
    // Besides the base: the angle between the two lines is known exactly.
    bool admissible() override;

    // The exact sine of the angle between the line-like objects s and l,
    // from the constraints' stored values; false when they do not give it.
    static bool exact_sine(const gobject* s, const gobject* l, SymScalar& out);

private:
    gobject* p_;
    gobject* q_;
    gobject* l1_;
    gobject* s_;
    edge* pq_;
};
