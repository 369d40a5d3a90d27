#pragma once
// A small planner over directions that answers one question exactly: the
// angle between two lines of a figure, when the figure's angle constraints
// fix it. Each line-like object of the figure becomes a direction vertex
// whose value is the angle of its normal; the figure's angle constraints are
// copied between those vertices; planning and running the graph gives every
// direction an exact value, free directions a new angle parameter. The
// answer is the difference of the two lines' values, accepted only when no
// free parameter is left in it.

#include <memory>

#include "engine/graph/constraint_engine.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"

class SymbolicConstructionContext;

class angle_constraint_engine : public constraint_engine
{
public:
    // The context names the free direction parameters (not owned; may be null).
    explicit angle_constraint_engine(SymbolicConstructionContext* context);
    ~angle_constraint_engine() override;

    // Builds the direction graph from the live objects of the figure's
    // planner, which is only read.
    void build_from_incidences(const constraint_engine& figure);
    // The exact angle from line 1 to line 2; false when it cannot be told.
    bool measure_angle(const gobject* line1, const gobject* line2, SymScalar& out);
    // Without relations to give up there is nothing left to try.
    gobject* when_stuck() override { return nullptr; }

    // The direction vertex of a figure object, or null.
    gobject* line_vertex(const gobject* object) const;
    // A new free direction parameter valued at the angle, kept in the list
    // the answers are checked against.
    SymScalar new_parameter(const SCReal& angle);
    const SymScalarList& parameters() const { return parameters_; }

private:
    SymScalarList parameters_;
    SymbolicConstructionContext* context_; // not owned
};
