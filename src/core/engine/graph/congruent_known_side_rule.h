#pragma once
// A congruence of two sides, one of them of known length: with AB congruent
// to AC and the distance A-B equal to s, the distance A-C is s too; with PQ
// congruent to AC (no shared end) and the distance P-Q equal to s, so is
// A-C. The congruence's hold on C gives way to that distance, which a chain
// of congruences passes on side by side (a rhombus given by one side and
// three congruences plans as one given by four distances, whichever sides
// the congruences join).

#include "engine/graph/edge_replacement_rule.h"

class congruent_known_side_rule : public edge_replacement_rule
{
public:
    // Matches the distance from an end C to a congruence of AB and AC (or
    // of PQ and AC) when a live distance constraint joins A and B (P and
    // Q); the distance C-congruence is switched off and the distance
    // A-C = |AB| takes its place.
    bool try_replace(constraint_engine& engine, edge& real_edge) override;
    bool create_replacement_edge() override;

private:
    gobject* shared_ = nullptr; // A
    gobject* end_ = nullptr;    // C
    SymScalar length_;
};
