#pragma once
// Lines at exact distances from one or two objects, and the parallel at a
// distance. Each is its numeric construction with the symbolic mix-in: built
// from the formulas object and then the numeric arguments. The numeric step
// places the line and keeps the sides and the branch; the exact step reads
// them and stores the exact line.

#include "engine/construct/construct_l_d.h"
#include "engine/symbolic/NumericChoices.h"
#include "engine/symbolic/SymConstruction.h"
#include "expr/names/SCName.h"
#include "geom/SymLine.h"
#include "geom/s_line.h"

class SymConstructLD : public SymConstructionOn<construct_l_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructLDD : public SymConstructionOn<construct_l_d_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    // Unless an end is neither a point nor a circle, which the exact step
    // refuses.
    bool HasNumericStep() const override;
    // 0 with the line in out, 1 when an object is neither a point nor a
    // circle: the line through two points, the tangent at a point of a
    // circle, else the line at the two distance terms.
    int BuildLine(SymLine& out);
    // The tangent of the circle at the point, when the target touches the
    // circle and the point lies on it; oriented like the numeric line.
    bool TangentAtTouchingPoint(const gobject& point, const SymBasicGeomObj& pointPart, const gobject& circle,
                                const SymBasicGeomObj& circlePart, SymLine& out);
    // A line through the same two points by the same incidences and branch,
    // where the last run left it and holding the formula that run left,
    // with its edges consumed as then.
    bool repeats(const construction& previous) const override;
    void note_run() override;
    void take_run_of(const construction& previous) override;
    // A line through two points: its formula holds no parameter of its own
    // and only re-evaluates.
    bool ReplayNumbers() override;

private:
    // What BuildLine did for a line through two points: built it from the
    // inputs and choices (drawing name for its constant when named), or
    // kept the formula the target holds from the last run. The inputs wait
    // in a scratch list of the file, which keeps its storage between runs.
    struct ThroughTwoPoints
    {
        bool built = false;
        bool kept = false;
        bool renamed = false;
        int choices = 0;
        bool named = false;
        SCName name;
        // The name's subscript when drawing it passed over no taken name.
        std::int32_t index = -1;
    };
    // Whether the target's recipe says a build would give the formula it
    // holds; when so, the name that build would draw is drawn.
    bool KeepsLine(SymBasicGeomObj& own);
    // Whether the recipe says a build would give the formula the target
    // holds but for the name of its constant, which an earlier name drawn
    // since has moved on: then the constant takes the name a build would
    // draw now, around the definition it has, and the rest is kept.
    bool RenamesLine(SymBasicGeomObj& own);
    void RecordLine(SymBasicGeomObj& own);
    // The trees just stored (or kept) through two points, for ReplayNumbers.
    void NoteStored(const SymBasicGeomObj& own);

    ThroughTwoPoints m_through;
    // The trees the last exact run stored through two points, and its branch.
    // Null handles until a run fills them.
    SymScalar m_stored[3] = {SymScalar(static_cast<RValue*>(nullptr)),
                             SymScalar(static_cast<RValue*>(nullptr)),
                             SymScalar(static_cast<RValue*>(nullptr))};
    int m_storedBranch = 0;
    // The choices the numbers made in building those trees.
    NumericChoices m_choices;
    bool m_replayable = false;
    s_line m_seen;
    bool m_seenLine = false;
};

class SymConstructLParallelD : public SymConstructionOn<construct_l_parallel_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
