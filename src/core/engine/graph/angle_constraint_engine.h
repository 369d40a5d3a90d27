#pragma once
// A small planner over directions that answers one question exactly: the
// angle between two lines of a figure, when the figure fixes it. Its
// vertices are directions: that of each line-like object of the figure (the
// angle of its normal) and that of the line through two points (the angle of
// the vector from the first to the second). Its edges are facts about them
// taken from the figure: angle and direction constraints, points on a line,
// points on a circle or a regular polygon, tangents, congruences, equal
// distances, reflections and pairs of tangents. Planning and running the
// graph gives every direction an exact value, free directions a new angle
// parameter; the answer is the difference of the two lines' values,
// accepted only when no free parameter is left in it.

#include <cstdint>
#include <vector>

#include "engine/graph/constraint_engine.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"

class AEVertex;
class NumericChoices;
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
    // The exact angle from line 1 to line 2; false (out untouched) when it
    // cannot be told. The graph built once serves any number of
    // measurements while the figure keeps its objects: each takes the
    // figure's current numbers and plans and runs the graph afresh.
    bool measure_angle(const gobject* line1, const gobject* line2, SymScalar& out);
    // The same, also noting into the record the numeric choices the answer
    // depends on (the sense of a parallel, a perpendicular or a stated
    // direction); recorded false, and nothing noted, when some choice it
    // depends on cannot be told again from the numbers alone (the
    // directions of isosceles triangles and bisectors are placed by their
    // values).
    bool measure_angle(const gobject* line1, const gobject* line2, SymScalar& out, NumericChoices& choices,
                       bool& recorded);
    // Lets the measurements with a record (above) share one run of the
    // graph while the caller passes the same key: the figure's numbers and
    // formulas stand. A run is shared only when its outcome did not depend
    // on the lines measured (it gave up no fact to get unstuck, which it
    // does away from them) and it noted no numeric choice; every answer
    // is then the one a run of its own would give. Another key forgets the
    // run; key 0 shares none.
    void share_runs_while(std::uint64_t key);
    // How many times the graph was planned and run.
    std::uint64_t runs() const { return runs_; }
    // Gives up the isosceles relation, away from the measured directions,
    // whose least constrained direction is least constrained, until a
    // direction can be built; null when none is left.
    gobject* when_stuck() override;

    // Lookups and builders of the graph.
    // The direction vertex of a figure object, or null.
    gobject* line_vertex(const gobject* object) const;
    // The direction through two figure points, either order, or null.
    AEVertex* find_segment(const gobject* a, const gobject* b) const;
    // find_segment, else a new direction from a to b.
    AEVertex* get_segment(gobject* a, gobject* b);
    void add_isosceles(AEVertex* leg1, AEVertex* leg2, AEVertex* base);
    // kind 0: parallel (equal or opposite), 1: perpendicular.
    void add_same_direction(AEVertex* first, AEVertex* second, int kind);
    void add_bisector(AEVertex* a, AEVertex* b, AEVertex* m);

    // A new free direction parameter valued at the angle, kept in the list
    // the answers are checked against.
    SymScalar new_parameter(const SCReal& angle);
    const SymScalarList& parameters() const { return parameters_; }
    SymbolicConstructionContext* context() const { return context_; }

private:
    // Forgets what an earlier measurement left: its parameters, the wanted
    // marks, the turned dependencies and the numbers read from the figure.
    void restart();
    // Plans and runs the graph for the angle between q and r; false when
    // some direction cannot be built.
    bool run_for(AEVertex* q, AEVertex* r);
    // The answer of the last run, when no free parameter is left in it.
    bool answer_of(const AEVertex* q, const AEVertex* r, SymScalar& out) const;
    void pair_incidences(const gobject& carrier, int edge_code, bool points_only, int creator);
    void add_congruence_facts(const gobject& congruence);
    void add_equal_distance_facts(const gobject& point);
    void add_reflection_facts(const gobject& reflection);
    void add_tangent_pair_facts(const gobject& circle);
    void add_ngon_facts(const gobject& ngon);

    SymScalarList parameters_;
    SymbolicConstructionContext* context_; // not owned
    std::uint64_t runs_ = 0;
    // The key of share_runs_while, and whether the last run serves every
    // measurement under it.
    std::uint64_t share_key_ = 0;
    bool shared_run_ = false;
    // Set when a run's when_stuck looked at a fact that it would give up
    // or keep by the lines measured.
    bool stuck_by_lines_ = false;
};

// Builds one fact of the direction graph from two objects that share a
// carrier (a circle, a line or a regular polygon).
class IncidenceBasedConstraintCreator
{
public:
    virtual ~IncidenceBasedConstraintCreator() = default;
    virtual void create(angle_constraint_engine& engine, const gobject& carrier, gobject* x,
                        gobject* y) const = 0;
};

// Two points on a circle: an isosceles triangle with its centre.
class CircleIncidenceConstraintCreator : public IncidenceBasedConstraintCreator
{
public:
    void create(angle_constraint_engine& engine, const gobject& carrier, gobject* x,
                gobject* y) const override;
};

// Two points on a line: their direction is perpendicular to its normal.
class LineIncidenceConstraintCreator : public IncidenceBasedConstraintCreator
{
public:
    void create(angle_constraint_engine& engine, const gobject& carrier, gobject* x,
                gobject* y) const override;
};

// Two vertices of a regular polygon: an isosceles triangle with its centre.
class NgonIncidenceConstraintCreator : public IncidenceBasedConstraintCreator
{
public:
    void create(angle_constraint_engine& engine, const gobject& carrier, gobject* x,
                gobject* y) const override;
};
