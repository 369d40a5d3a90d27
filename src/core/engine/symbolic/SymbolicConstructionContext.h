#pragma once
// The stateful companion of an engine's symbolic constructions. It supplies
// the exact values that have no inputs to come from: free parameters (u, v,
// θ, d, r, c and φ with subscripts, each valued at the quantity it stands
// for), the placement of free points relative to the run's origin, and names
// for intermediate values. It keeps the run's known edges (the constraints
// constructions used and the auxiliary edges of its parameters), reports the
// parameters to its notifier, and normalises measurements of figures that
// nothing fixes in place or orientation.
//
// One run of the plan is one generation of parameters: RestartParameters
// before the run starts every name again from subscript 0, so an unchanged
// figure gets the same names run after run.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/NameGenerator.h"
#include "engine/construct/run_mark.h"
#include "engine/graph/gob_list.h"
#include "engine/graph/gobject.h"
#include "engine/symbolic/AddedVariableNotifier.h"
#include "engine/symbolic/NumericChoices.h"
#include "engine/symbolic/ReplayEvaluation.h"
#include "engine/symbolic/SymExactRecipe.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymLine.h"
#include "geom/SymPoint.h"

class constraint_engine;
class gintersection;
class NameSpaceArray;
class s_line;
class s_point;
class SymbolicGraphAccess;
class SymBasicGeomObj;

class SymbolicConstructionContext
{
public:
    // The generators check their names against the variable-name group (may
    // be null) and own no member of it.
    explicit SymbolicConstructionContext(NameSpaceArray* variableNames = nullptr);
    SymbolicConstructionContext(const SymbolicConstructionContext&) = delete;
    SymbolicConstructionContext& operator=(const SymbolicConstructionContext&) = delete;
    ~SymbolicConstructionContext();

    // The engine whose object list and plan the context reads; set by the
    // engine after its own initialisation.
    void SetEngine(constraint_engine* engine) { m_engine = engine; }
    constraint_engine* GetEngine() const { return m_engine; }
    // The symbolic side of the graph objects (not owned; may be null).
    void SetGraphAccess(SymbolicGraphAccess* access);
    SymbolicGraphAccess* GetGraphAccess() const { return m_access; }

    // --- Names for intermediate values ---------------------------------------
    // 0 and 1 come back unchanged and use no name; anything else, a bare
    // variable included, becomes an intermediate variable with the next
    // name of its generator (d, θ or φ).
    SymScalar NameAsDistance(const SymScalar& expression, int id = 0);
    SymScalar NameAsAngle(const SymScalar& expression, int id = 0);
    SymScalar ValueOf(const SymScalar& expression, int id = 0);
    // The d-name NameAsDistance would draw next, and drawing it without a
    // value (for a formula kept from the last run that holds it already).
    SCName PeekDistanceName() const { return m_dNames.PeekName(); }
    // Draws the next d-name when it is expected; false draws nothing.
    bool TakeDistanceNameIf(const SCName& expected);
    // The same for a name drawn with subscript index, when drawing it passed
    // over no taken name (else index is -1).
    bool TakeDistanceNameIf(const SCName& expected, std::int32_t index);
    std::int32_t DistanceNameCount() const { return m_dNames.GetCounter(); }
    // Both components named, x by a u-name, y by a v-name (no 0/1 test).
    void NameVectorComponents(SymVector& vector, int id = 0);
    // Spellings of the graph's symbolic side.
    SymScalar AsIntermediate(const SymScalar& expression, bool flag)
    {
        return ValueOf(expression, flag ? 1 : 0);
    }

    // --- New free parameters (each marks the context as having issued) -------
    // Coordinates where the point stands (a conic's focus or centre that a
    // point on the curve places): a place against the plane's own origin
    // and axes, as a free line's constant is (see NewLineOffsetParameter).
    SymPoint NewPointParameters(const s_point& p);
    // The first angle parameter of a run is the normalising-angle candidate.
    SymScalar NewAngleParameter(const SCReal& value);
    // A θ-named parameter that is no candidate for the normalising angle:
    // the directions an angle measurement leaves free, which never enter a
    // figure's values.
    SymScalar NewDirectionParameter(const SCReal& value);
    SymScalar NewDistanceParameter(const SCReal& value);
    // The constant of a line whose direction is known and whose place is
    // free: a distance of the line from the plane's origin, not from the
    // run's origin point, so a measurement that holds it is not read with
    // that point moved to the origin.
    SymScalar NewLineOffsetParameter(const SCReal& value);
    // Marked positive for the simplifier.
    SymScalar NewRadiusParameter(const SCReal& value);
    SymScalar NewCurveParameter(const SCReal& value);
    // The graph's spelling: a new θ-named parameter.
    SymScalar NewParameter(const SCReal& value) { return NewAngleParameter(value); }

    // --- Free objects ---------------------------------------------------------
    // The exact position of a free point: the run's first free point is the
    // origin with (u, v) parameters; later ones are the origin plus a
    // distance parameter in a direction parameter, or get their own (u, v)
    // when they sit on the origin or the origin has no exact value.
    void PlaceFreePoint(const gobject_ptr& target);
    // A free point that PlaceFreePoint built in the run the context holds,
    // moved since: its parameters take the numbers a build would give them
    // now. False, with nothing changed, when a build now would place it
    // otherwise (at coordinates rather than from the origin, or the other
    // way) or the part no longer holds that build's formula.
    bool ReplayFreePoint(const gobject_ptr& target, SymBasicGeomObj& part);
    // cos θ · x + sin θ · y + c = 0 with new θ and c valued at the line.
    SymLine FreeLine(const s_line& line);

    // --- Known-edge list (each marks the context as having issued) ----------
    void AddKnownEdge(edge* e);
    void RecordCoordinates(gobject* point, const SymVector& coordinates);
    void RecordDistance(gobject* a, gobject* b, const SymScalar& value);
    // A direction between points when a or b is a point, else an angle.
    void RecordAngle(gobject* a, gobject* b, const SymScalar& value);
    // The first known edge of the probe's solver category joining the
    // probe's two ends, in either order; null when none.
    edge* FindAddedEdge(const edge& probe) const;
    const gob_list& KnownEdges() const { return m_knownEdges; }
    // Intersection records (a, b, point) in the known-edge list: a new one;
    // the point of the first whose two objects are a and b in either order;
    // every member equal to old replaced by replacement.
    void AddIntersectionEdge(gobject* a, gobject* b, gobject* point);
    gobject* FindFunctionEdge(const gobject* a, const gobject* b) const;
    // The exact line of a line recorded as determined by the two objects
    // (the chord of contact of two tangents from a point joins their
    // touching points); false when none is recorded or it has no exact line.
    bool KnownFunctionLine(const gobject* a, const gobject* b, SymLine& out) const;
    void UpdateFunctionEdges(const gobject* old, gobject* replacement);
    // See SymbolicGraphAccess::ParameterOfPointOnCurve; false without access.
    bool ParameterOfPointOnCurve(const gobject& point, const gobject& curve, SymScalar& out) const;

    // --- Known quantities -----------------------------------------------------
    // Each lookup asks the planner's graph first (the user's constraints) and
    // then the known-edge list. Distances share their category with
    // incidences and tangencies; directions between points are only ever
    // known edges.
    // The exact value of a distance, angle, direction or direction between
    // points; 0 for every other edge.
    SymScalar EdgeValue(const edge& e) const;
    // A direction edge as a vector ((1, m) in slope form, else the unit polar
    // vector of its angle), a vector difference's vector, else (0, 0).
    SymVector EdgeDirection(const edge& e) const;
    edge* FindEdgeOfKind(const gobject* v, const gobject* other, int typeCode) const;
    bool IsIncident(const gobject* v, const gobject* other) const;
    edge* FindKnownDistance(const gobject* a, const gobject* b) const;
    // A direction between points when a or b is a point or circle, else an angle.
    edge* FindKnownAngle(const gobject* a, const gobject* b) const;
    edge* FindKnownCoordinates(const gobject* point) const;
    edge* FindKnownDirection(const gobject* line) const;
    edge* FindKnownAnimation(const gobject* object, const gobject* curve) const;
    // A known distance turned into the distance between the cores (a
    // circle's centre); a point or circle against a line takes the sign of
    // its side.
    bool KnownDistance(const gobject* a, const gobject* b, SymScalar& out) const;
    bool KnownCoordinates(const gobject* point, SymVector& out) const;
    bool KnownDirection(const gobject* line, SymScalar& out) const;
    bool KnownSlopeDirection(const gobject* line, SymScalar& out) const;
    bool AnimationParameterOf(const gobject* point, const gobject* curve, SymScalar& out) const;
    SymScalar CurveParameterOf(const gobject* point, const gobject* curve);
    // The exact distance of the two objects' values by kind; 0 for kinds
    // it does not cover.
    SymScalar SymbolicDistance(const gobject* a, const gobject* b) const;
    // The distance between the cores of the edge's ends that the edge implies.
    SymScalar DistanceValue(const edge& e) const;
    // Known, else computed, named and (when both have exact values) recorded.
    SymScalar DistanceBetween(const gobject* a, const gobject* b, bool& known);
    SymScalar DistanceToLine(const gobject* a, const gobject* line, bool& known);
    SymPoint FootFromOrigin(const SymLine& line);
    SymPoint PointOnLineFromOrigin(const SymLine& line, const s_point& p);

    // --- Directions and angles --------------------------------------------------
    // Directions are angles in [0, 2 pi); a direction between points from a
    // to b is that of b - a.
    bool KnownAngle(const gobject* a, const gobject* b, SymScalar& out);
    SymScalar ChordDirection(const gobject* a, const gobject* b, const SymScalar& mean) const;
    bool DirectionFromApex(const gobject* a, const gobject* b, const gobject* apex, SymScalar& out);
    bool DirectionViaApex(const gobject* a, const gobject* b, SymScalar& out);
    bool DirectionFromApexAndNeighbour(const gobject* a, const gobject* apex, const gobject* c,
                                       SymScalar& out);
    bool ApexDirectionViaNeighbour(const gobject* a, const gobject* apex, SymScalar& out);
    bool DirectionToApex(const gobject* a, const gobject* apex, SymScalar& out);
    bool AngleBetween(const gobject* a, const gobject* b, SymScalar& out);
    void RecordDirection(gobject* a, gobject* b, SymScalar angle);
    void RecordDirectionToApex(gobject* a, gobject* apex);
    // For two segments with a shared endpoint: the directions from that
    // endpoint to the other two ends, where they can be deduced.
    void RecordCongruenceDirections(const gobject* congruence);
    void RecordTangentDirections(gobject* a, const gobject* circle, const gobject* line);
    bool SegmentAngleBySine(const gobject* s1, const gobject* s2, SymScalar& out) const;
    bool SegmentAngleBySineEitherWay(const gobject* s1, const gobject* s2, SymScalar& out) const;
    bool SegmentAngleByCosines(const gobject* s1, const gobject* s2, SymScalar& out) const;

    // Exact values of the symbolic parts (through the graph access): a
    // point's (a circle's centre), a line's, a circle's radius; false, or
    // 0 for the radius, when there is none.
    // An object the current run left without a value (not valid) has none:
    // what its part holds is from a run before, in parameters that may no
    // longer be this generation's.
    bool HasExactValue(const gobject* object) const;
    bool ExactPoint(const gobject* object, SymPoint& out) const;
    bool ExactLine(const gobject* object, SymLine& out) const;
    SymScalar ExactRadius(const gobject* object) const;

    // --- Consumed edges -------------------------------------------------------
    // Whether the planner consumed the edge for some construction of the
    // engine's current plan (taken from the plan at each restart).
    bool HasConsumedRecord() const { return m_engine != nullptr; }
    bool IsConsumedEdge(const edge* e) const;

    // --- Measurement normalisation -------------------------------------------
    // Marks the origin point's coordinates and the normalising angle to be
    // read as zero, unless the expression holds a parameter that places
    // something against the plane's own origin and axes (a free line's
    // constant, a conic's focus or a point at its own coordinates): that
    // part would stay where it is while the rest of the figure moved. An
    // expression that has no number so normalised but has one where the
    // figure stands is left unmarked.
    void PrepareMeasurement(const SymScalar& expression);
    // Clears the zero marks that PrepareMeasurement set, and evaluates again
    // at the figure's numbers the expressions it evaluated under them.
    void Reset();
    int CountPositionFixers() const;
    int CountRotationFixers() const;
    // Between these, a batch of measurements of a figure that does not
    // change: the two counts above walk the engine's objects once for the
    // whole batch rather than once for each measurement. Batches nest.
    void BeginMeasurementBatch() { ++m_measurementBatch; }
    void EndMeasurementBatch();
    bool TouchesAxis() const;
    bool OriginPoint(SymVector& out) const;
    bool NormalisingAngle(SymScalar& out) const;

    // --- Run control ----------------------------------------------------------
    // Names from subscript 0 again, the known edges and the notifier emptied,
    // marks cleared; only when something was issued since the last restart.
    void RestartParameters();

    // A replay of the run with new numbers begins; Reevaluate brings a
    // target's trees up to date within it, and RefreshValues, at its end,
    // every value the context holds (parameters, known edges, reported
    // edges).
    void BeginReplay() { m_replay.Begin(); }
    // The choices the numbers make from here on are noted in the record
    // given, until it is taken back with null (see NumericChoices).
    void NoteChoicesIn(NumericChoices* choices) { m_choices = choices; }
    NumericChoices* NotingChoicesIn() const { return m_choices; }
    // The choice of the kind (see NumericChoices::Outcome), noted when a
    // record takes it.
    int Choose(NumericChoices::Kind kind, const gobject& a, const gobject& b, const SymScalar& value) const;
    void Reevaluate(SymBasicGeomObj& part);
    SymScalarFunctional& ReplayEvaluator() { return m_replay; }
    void RefreshValues();

    // --- Standing runs ------------------------------------------------------------
    // The state after the construction that just ran (the target's part of
    // the mark is the engine's to fill).
    run_mark Mark() const;
    // Whether the context still holds the run the mark was taken in, with
    // every name it had drawn by then still free and none skipped, so that
    // RollBackTo gives what running the plan up to the mark again would.
    bool CanRollBackTo(const run_mark& mark) const;
    // Back to the mark: what was issued after it is dropped and the
    // counters stand where they stood.
    void RollBackTo(const run_mark& mark);
    // The two halves of RestartParameters: the plan's consumed edges taken
    // afresh (the last ones kept for ConsumedAsBefore), and the names from
    // subscript 0 again with everything issued dropped.
    void TakeConsumedEdges();
    void StartNewGeneration();
    // Whether the plan, as TakeConsumedEdges last took it, consumes the edge
    // just as the plan taken before it did.
    bool ConsumedAsBefore(const edge* e) const;

    bool HasIssued() const { return m_issued; }
    StoreAddedVariablesNotifier& Notifier() { return m_notifier; }
    const gobject_ptr& Origin() const { return m_origin; }
    // Whether this run has placed its first free point, the origin.
    bool OriginPlaced() const { return m_originPlaced && m_origin; }
    const SymScalarList& AngleParameters() const { return m_angleParameters; }
    // Every free parameter of this run (directions of angle measurements
    // included), in the order drawn: the very variables its formulas hold.
    const std::vector<SymScalar>& Parameters() const { return m_parameters; }

    // A point that a constraint set aside fixes (one_parameter_cluster):
    // the next parameter the run issues is kept for WatchedParameter, or
    // takes the given value in place of a new variable. StopFixing ends
    // either after the point's construction.
    void WatchNextParameter();
    void FixNextParameter(const SymScalar& value);
    void StopFixing();
    // The parameter issued since WatchNextParameter; false when none was.
    bool WatchedParameter(SymScalar& out) const;

private:
    SymScalar Named(SubscriptNameGenerator& names, const SymScalar& expression, int id);
    // A new variable with the next name of the pool; drawn, when given,
    // receives that name.
    SymScalar NewVariable(SubscriptNameGenerator& names, const SCReal& value, SCName* drawn = nullptr);
    // A new variable of the pool that places something against the plane's
    // own origin and axes (a line's constant, see NewLineOffsetParameter).
    SymScalar NewLineOffset(SubscriptNameGenerator& names, const SCReal& value);
    // The parameters from the given place in m_parameters on are such
    // places (see m_placedOnPlane).
    void NotePlacedOnPlane(std::size_t from);
    // The bookkeeping of a new angle parameter: the normalising candidate
    // and the list of angle parameters.
    void NoteAngleParameter(const SymScalar& theta);
    // Coordinate parameters for the point, recorded and reported; the
    // point's own (kept) when its recipe still holds (part may be null).
    SymPoint PlaceAtCoordinates(const gobject_ptr& target, SymBasicGeomObj* part, bool& kept);
    // Parameter i of a recipe ParametersMatch accepted: its pool draws the
    // name it peeked.
    SymScalar KeepParameter(SubscriptNameGenerator& names, const SymExactRecipe& recipe, int i);
    // The recipe of a free point just built from inputs with the two drawn
    // parameters; cleared when the part does not hold position.
    void RecordFreePoint(SymBasicGeomObj& part, SymExactRecipe::Kind kind, const SymScalar* inputs,
                         std::size_t count, const SymScalar& first, const SymScalar& second,
                         const SymPoint& position);
    // Whether the recipe's two parameters are what the pools would name next
    // and the numbers they would take.
    bool ParametersMatch(const SymExactRecipe& recipe, const SubscriptNameGenerator* const pools[2],
                         const SCReal values[2]);

    // Ends of the line-equation edges with the axis flag (up to two).
    void AxisLines(const gobject* out[2]) const;
    void Hold(const edge* e);
    // The planner's edge of the category between a and b, else a known one.
    edge* FindKnown(const gobject* a, const gobject* b, int category) const;
    // The apex direction from m to a, also through the point a congruence
    // stands for.
    bool DirectionFromApexOf(const gobject* apex, const gobject* a, SymScalar& out);
    // The orientation of the exact angle of two segments from the numeric
    // angle object of the two.
    static SymScalar OrientBySegments(const gobject* s1, const gobject* s2, SymScalar value);

    SubscriptNameGenerator m_uNames;
    SubscriptNameGenerator m_vNames;
    SubscriptNameGenerator m_thetaNames;
    SubscriptNameGenerator m_dNames;
    SubscriptNameGenerator m_rNames;
    SubscriptNameGenerator m_cNames;
    SubscriptNameGenerator m_phiNames;
    StoreAddedVariablesNotifier m_notifier;
    gob_list m_knownEdges;
    // The known edges by their unordered pair of ends and category, in the
    // order they became known, so that finding one does not walk them all.
    using KnownEdgeKey = std::tuple<const gobject*, const gobject*, int>;
    struct KnownEdgeKeyHash
    {
        std::size_t operator()(const KnownEdgeKey& key) const
        {
            const std::hash<const void*> hash;
            std::size_t h = hash(std::get<0>(key));
            h ^= hash(std::get<1>(key)) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
            h ^= static_cast<std::size_t>(std::get<2>(key)) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
            return h;
        }
    };
    // Looked up, never walked: hashed.
    std::unordered_map<KnownEdgeKey, std::vector<edge*>, KnownEdgeKeyHash> m_knownEdgeIndex;
    static KnownEdgeKey MakeKnownEdgeKey(const gobject* a, const gobject* b, int category);
    edge* FindIndexedEdge(const gobject* a, const gobject* b, int category) const;
    std::vector<gobject_ptr> m_knownEnds; // keeps the known edges' ends alive
    // The known-edge list's entries in its order, for dropping its tail.
    std::vector<gobject*> m_knownOrder;
    // The intersection records among them with their places in that order,
    // so that finding one walks these alone.
    std::vector<std::pair<std::size_t, gintersection*>> m_intersections;
    bool m_issued = false;
    // The names the last free point's build drew; the counters after the
    // names ParametersMatch peeked.
    SCName m_drawn[2];
    std::int32_t m_peekedNext[2] = {0, 0};
    bool m_originPlaced = false;
    bool m_normalisingChosen = false;
    gobject_ptr m_origin;
    SymScalar m_normalisingAngle;
    SymScalarList m_angleParameters;
    std::vector<SymScalar> m_parameters;
    // Where in m_parameters the parameters that place something against the
    // plane's own origin and axes stand, in increasing order: the line
    // constants NewLineOffsetParameter drew, the coordinates
    // NewPointParameters drew and those of a free point other than the
    // origin placed at its coordinates. A measurement that holds one is
    // read where the figure stands (PrepareMeasurement).
    std::vector<std::size_t> m_placedOnPlane;
    SymScalar m_watched;
    SymScalar m_fixed;
    uint8_t m_watchNext = 0;
    uint8_t m_fixNext = 0;
    uint8_t m_hasWatched = 0;
    ReplayEvaluation m_replay;
    NumericChoices* m_choices = nullptr;     // not owned
    SymScalarList m_marked;                  // the variables PrepareMeasurement set to zero
    SymScalarList m_evaluatedMarked;         // the expressions evaluated while they read zero
    constraint_engine* m_engine = nullptr;   // not owned
    SymbolicGraphAccess* m_access = nullptr; // not owned
    // Sorted identities of the plan's consumed edges, never followed; the
    // storage is kept from run to run. The previous plan's as well.
    std::vector<const edge*> m_consumed;
    std::vector<const edge*> m_consumedBefore;
    // The edges in one of the two and not the other, sorted.
    std::vector<const edge*> m_consumedChanged;
    // The run marks belong to: a new one at each full restart and at each
    // change of what was issued other than adding to it.
    std::uint64_t m_lineage = 1;
    // A pool passed over a taken name since the last full restart.
    bool m_skipped = false;
    // The open measurement batches and the fixer counts taken in them (-1
    // before the first measurement of the batch needs them).
    int m_measurementBatch = 0;
    mutable int m_batchPositionFixers = -1;
    mutable int m_batchRotationFixers = -1;
    // The texts of each pool's names by subscript, built once.
    mutable std::vector<std::wstring> m_nameTexts[run_mark::kPools];
    const std::wstring& NameText(int pool, std::int32_t n) const;
    static constexpr int kDistancePool = 3; // m_dNames in Pool's order
    // The pools in the order of a mark's counters.
    SubscriptNameGenerator* Pool(int i);
    const SubscriptNameGenerator* Pool(int i) const;
    // Notes a pool that passed over a taken name on its way from before.
    void NoteDrawn(const SubscriptNameGenerator& names, std::int32_t before);
    // The pool's next name, noted as drawn.
    SCName DrawNext(SubscriptNameGenerator& names);
};

// Notes the choices an exact step or a measurement makes into its record
// while in scope; the record noted in before (a measurement's, when a step
// runs within it) takes them again after.
class NoteChoicesScope
{
public:
    NoteChoicesScope(SymbolicConstructionContext* context, NumericChoices& choices)
        : m_context(context), m_before(SetVectorChoiceObserver(&choices)),
          m_contextBefore(context != nullptr ? context->NotingChoicesIn() : nullptr)
    {
        choices.Clear();
        if (m_context != nullptr)
            m_context->NoteChoicesIn(&choices);
    }
    ~NoteChoicesScope()
    {
        SetVectorChoiceObserver(m_before);
        if (m_context != nullptr)
            m_context->NoteChoicesIn(m_contextBefore);
    }
    NoteChoicesScope(const NoteChoicesScope&) = delete;
    NoteChoicesScope& operator=(const NoteChoicesScope&) = delete;

private:
    SymbolicConstructionContext* m_context;
    SymVectorChoiceObserver* m_before;
    NumericChoices* m_contextBefore;
};
