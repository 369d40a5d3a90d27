#pragma once
// The mix-in that makes a numeric construction symbolic. A symbolic
// construction derives first from its numeric construction kind and second
// from SymConstruction, which links it to the engine's formulas object and,
// through it, to the construction context. After its target is built, a kind
// that records hands the target's used constraints to the context
// (RecordKnownEdges); a kind that restarts starts the context's parameters
// again before its refresh.

#include <utility>

#include "engine/construct/construction.h"
#include "engine/graph/gobject.h"
#include "expr/core/SymScalar.h"

class SymBasicGeomObj;
class SymConstructionFormulas;
class SymLine;
class SymbolicConstructionContext;

class SymConstruction
{
public:
    explicit SymConstruction(SymConstructionFormulas* formulas) : m_formulas(formulas) {}

    // Appends to the context's known edges every constraint edge of the
    // target, in the target's edge-list order, that the planner consumed for
    // the plan and whose other end is missing (a one-ended constraint) or
    // already has its exact value in this run. A null target records nothing.
    virtual void RecordKnownEdges(const gobject_ptr& target);

    SymbolicConstructionContext* GetContext() const;
    SymConstructionFormulas* GetFormulas() const { return m_formulas; }

    // Distance terms: the exact distance between the cores (a circle's
    // centre, a point, a line) of an incidence, tangency or distance edge's
    // ends. side is the numeric construction's side sign of the edge; a
    // positive side reads as one object inside the other.
    SymScalar EdgeDistanceTerm(const edge& e, int side) const;
    // From a centred end to a straight one (the line is not read).
    SymScalar CentreLineDistanceTerm(const edge& e, const gobject& centred, const gobject& line,
                                     int side) const;
    SymScalar CentreCentreDistanceTerm(const edge& e, const gobject& first, const gobject& second,
                                       int side) const;
    // The input's own share of the edge's condition, for a target whose
    // radius is not given yet.
    SymScalar InputTerm(const edge& e, const gobject& target, const gobject& input, int side) const;
    SymScalar CircleInputTerm(const edge& e, const gobject& input, const SymScalar& targetRadius,
                              int side) const;
    SymScalar LineInputTerm(const edge& e, const gobject& target, const gobject& input, int side) const;
    // Whether the edge puts a point on the circle.
    static bool IsPointIncidence(const edge& e, const gobject& circle);

    // The numeric step alone, for a run whose exact values nobody reads (the
    // tentative run of a drag, which only moves the figure around the
    // grabbed objects). A kind answers HasNumericStep when its numeric
    // base places the target just as its whole construct does and its exact
    // step changes no number beyond rounding; ConstructNumeric then runs
    // that base and touches neither the context nor the exact values.
    virtual bool HasNumericStep() const { return false; }
    virtual void ConstructNumeric() {}

    // A run of the same plan, with the same branches, after the figure only
    // moved: the numeric step places the target again, the parameters the
    // last exact run drew take the numbers a build would give them now, and
    // the target's formulas (the very trees of that run) re-evaluate. False
    // when the kind cannot tell that a build now would make the same
    // formulas; the plan then runs in full.
    virtual bool ReplayNumbers() { return false; }

protected:
    // Symbolic constructions are deleted as constructions, never through the mix-in.
    ~SymConstruction() = default;
    SymConstruction(const SymConstruction&) = default;
    SymConstruction& operator=(const SymConstruction&) = default;

    // RestartParameters on the context, when there is one.
    void RestartContextParameters();
    // The symbolic part of a graph object, or null.
    static SymBasicGeomObj* SymbolicPartOf(gobject* object);
    static const SymBasicGeomObj* SymbolicPartOf(const gobject* object);
    // The exact radius held by a circle's symbolic part; 0 for anything else.
    static SymScalar ExactRadiusOf(const gobject& object);
    // The exact value of an edge (0 without a context or for non-distances).
    SymScalar EdgeValueOf(const edge& e) const;
    // Stores the exact line in the target's symbolic part and marks it
    // current for this run. A target the numeric step left unplaced takes
    // the line only when it evaluates to finite numbers. False when nothing
    // was stored.
    static bool StoreExactLine(gobject& target, const SymLine& line);
    // For a run that stands: whether the plan consumes each edge of the
    // target as the plan of the last run did, so that the known edges the
    // run recorded are the ones it would record now.
    bool EdgesConsumedAsBefore(const gobject& target) const;

private:
    // Whether the planner consumed the edge: the plan's record when the
    // context reads one, else this construction's own record.
    bool WasConsumed(const edge* e) const;

    SymConstructionFormulas* m_formulas; // not owned
};

// A symbolic construction kind on a numeric base: the formulas object comes
// first, then the numeric base's arguments. Records says whether
// after_construct records the target's known edges, Restarts whether refresh
// first restarts the context's parameters. construct stays the numeric
// base's until the kind gives its exact step.
template <class NumericBase, bool Records, bool Restarts>
class SymConstructionOn : public NumericBase, public SymConstruction
{
public:
    template <class... Args>
    explicit SymConstructionOn(SymConstructionFormulas* formulas, Args&&... args)
        : NumericBase(std::forward<Args>(args)...), SymConstruction(formulas)
    {
    }

    void after_construct() override
    {
        if constexpr (Records)
            RecordKnownEdges(this->target());
    }
    void refresh() override
    {
        if constexpr (Restarts)
            RestartContextParameters();
        NumericBase::refresh();
    }
    void ConstructNumeric() override { NumericBase::construct(); }
    // The exact step issues what a replay must bring up to date.
    bool issues_nothing() const override { return false; }
};
