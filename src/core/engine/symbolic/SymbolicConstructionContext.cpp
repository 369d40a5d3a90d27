/*
 * Hands out the free parameters and names of an exact run and keeps what the run records: known
 * edges, intersection records and notices. The first free point becomes the origin; later ones sit
 * at a distance and angle from it, or keep the last run's formula when names and numbers still
 * match. Measurements borrow the same state, marking the origin and one angle until Reset clears
 * the marks. StartNewGeneration drops the run's state, while Mark, CanRollBackTo and RollBackTo
 * cut the lists back to an earlier length, so the lists must only grow at their ends between those
 * calls.
 */
#include "engine/symbolic/SymbolicConstructionContext.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "algebra/SymScalarFunctional.h"
#include "engine/NameSpace.h"
#include "engine/construct/construction.h"
#include "engine/construct/construction_list.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gintersection.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymDirectionBetweenPoints.h"
#include "engine/symbolic/SymbolicGraphAccess.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "geom/s_line.h"
#include "geom/s_point.h"

namespace {

// Points closer than this to the origin get coordinates, not a polar offset.
constexpr double kSamePosition = 1e-8;

constexpr int kCodeEquationFirst = 80; // coordinates
constexpr int kCodeEquationLast = 86;  // parametric equations
constexpr int kCodeVectorDifference = 69;

// The test is strict on both sides and false for a value that is not finite, so a distance that
// could not be computed does not count as coinciding.
bool IsNearlyZero(const SCReal& x)
{
    return x.IsFinite() && x.x < kSamePosition && x.x > -kSamePosition;
}

bool EndsOn(const edge& e, const gobject* const axes[2])
{
    // Empty axis slots are skipped first. An edge may have no second end, and without the null
    // test that missing end would equal an empty slot and count as touching an axis.
    for (int i = 0; i < 2; ++i)
        if (axes[i] != nullptr && (e.first() == axes[i] || e.second() == axes[i]))
            return true;
    return false;
}

bool IsDistanceLike(int code)
{
    return code == gobject::kCodeIncidence || code == gobject::kCodeTangency ||
           code == gobject::kCodeDistance;
}

} // namespace

SymbolicConstructionContext::SymbolicConstructionContext(NameSpaceArray* variableNames)
    : m_uNames(L"u", variableNames), m_vNames(L"v", variableNames), m_thetaNames(L"\u03B8", variableNames),
      m_dNames(L"d", variableNames), m_rNames(L"r", variableNames), m_cNames(L"c", variableNames),
      m_phiNames(L"\u03C6", variableNames)
{
}

SymbolicConstructionContext::~SymbolicConstructionContext()
{
    // The engine may be gone already: its plan is not read here.
    StartNewGeneration();
}

// The notifier gets the same access, so both must be changed together through this call.
void SymbolicConstructionContext::SetGraphAccess(SymbolicGraphAccess* access)
{
    m_access = access;
    m_notifier.SetGraphAccess(access);
}

// --- Names for intermediate values ---------------------------------------------

SymScalar SymbolicConstructionContext::Named(SubscriptNameGenerator& names, const SymScalar& expression,
                                             int id)
{
    // Zero and one stay bare and draw no name, so the pool's counter does not move for them and
    // later formulas can still simplify on them.
    if (expression.IsZero() || expression.IsOne())
        return expression;
    // The name becomes a variable carrying the expression's present number, and the intermediate
    // node pairs it with the full expression. Both scalars start with the same value, so reading
    // either gives the same number.
    const SymScalar variable(DrawNext(names), expression.GetValue());
    return SymScalar(new RVIntermediateVariable(variable, expression, id != 0), expression.GetValue());
}

SymScalar SymbolicConstructionContext::NameAsDistance(const SymScalar& expression, int id)
{
    return Named(m_dNames, expression, id);
}

SymScalar SymbolicConstructionContext::NameAsAngle(const SymScalar& expression, int id)
{
    return Named(m_thetaNames, expression, id);
}

SymScalar SymbolicConstructionContext::ValueOf(const SymScalar& expression, int id)
{
    return Named(m_phiNames, expression, id);
}

void SymbolicConstructionContext::NameVectorComponents(SymVector& vector, int id)
{
    // Both components are read before SetComponents replaces them. Unlike Named, this draws one u
    // and one v even when a component is 0 or 1, so a vector takes a name from both pools whatever
    // its value.
    const SymScalar x = vector.GetX();
    const SymScalar y = vector.GetY();
    const SymScalar u(DrawNext(m_uNames), x.GetValue());
    const SymScalar v(DrawNext(m_vNames), y.GetValue());
    vector.SetComponents(SymScalar(new RVIntermediateVariable(u, x, id != 0), x.GetValue()),
                         SymScalar(new RVIntermediateVariable(v, y, id != 0), y.GetValue()));
}

// --- New free parameters ----------------------------------------------------------

SymScalar SymbolicConstructionContext::NewVariable(SubscriptNameGenerator& names, const SCReal& value,
                                                   SCName* drawn)
{
    // Set even when a fixed value is returned, because the caller goes on to build with it and
    // StartNewGeneration skips its clean-up while this flag is false.
    m_issued = true;
    // A fixed value serves one request only. It draws no name, adds nothing to m_parameters and
    // leaves *drawn untouched, so callers that count parameters see no growth.
    if (m_fixNext != 0) {
        m_fixNext = 0;
        return m_fixed;
    }
    const SCName name = DrawNext(names);
    if (drawn != nullptr)
        *drawn = name;
    SymScalar parameter(name, value);
    m_parameters.push_back(parameter);
    // The watch also serves once: it copies the next parameter really created, and
    // WatchedParameter hands that copy out afterwards.
    if (m_watchNext != 0) {
        m_watchNext = 0;
        m_watched = parameter;
        m_hasWatched = 1;
    }
    return parameter;
}

// Watching and fixing exclude each other, so arming one disarms the other. An earlier watched
// parameter is forgotten here, and WatchedParameter answers false until a new one is created.
void SymbolicConstructionContext::WatchNextParameter()
{
    m_fixNext = 0;
    m_watchNext = 1;
    m_hasWatched = 0;
}

void SymbolicConstructionContext::FixNextParameter(const SymScalar& value)
{
    m_watchNext = 0;
    m_fixed = value;
    m_fixNext = 1;
}

// Disarms a pending watch as well as a pending fix, but leaves m_hasWatched alone, so a parameter
// already caught can still be read.
void SymbolicConstructionContext::StopFixing()
{
    m_watchNext = 0;
    m_fixNext = 0;
}

bool SymbolicConstructionContext::WatchedParameter(SymScalar& out) const
{
    if (m_hasWatched == 0)
        return false;
    out = m_watched;
    return true;
}

SymPoint SymbolicConstructionContext::NewPointParameters(const s_point& p)
{
    // The x parameter is requested in a statement of its own before y, so a pending fix or watch
    // falls on x and the u is listed before the v.
    const SymScalar u = NewLineOffset(m_uNames, p.x);
    const SymScalar v = NewLineOffset(m_vNames, p.y);
    return SymPoint(u, v);
}

void SymbolicConstructionContext::NoteAngleParameter(const SymScalar& theta)
{
    // The first angle of a generation becomes the one that measurements may turn to zero; later
    // angles are only listed. PrepareMeasurement can replace this choice by the angle that its
    // expression holds.
    if (!m_normalisingChosen) {
        m_normalisingAngle = theta;
        m_normalisingChosen = true;
    }
    m_angleParameters.Append(theta);
}

SymScalar SymbolicConstructionContext::NewAngleParameter(const SCReal& value)
{
    const SymScalar theta = NewVariable(m_thetaNames, value);
    NoteAngleParameter(theta);
    return theta;
}

// Draws from the same pool as NewAngleParameter but is not noted as an angle, so
// PrepareMeasurement does not consider it for normalising.
SymScalar SymbolicConstructionContext::NewDirectionParameter(const SCReal& value)
{
    return NewVariable(m_thetaNames, value);
}

SymScalar SymbolicConstructionContext::NewDistanceParameter(const SCReal& value)
{
    return NewVariable(m_dNames, value);
}

SymScalar SymbolicConstructionContext::NewLineOffsetParameter(const SCReal& value)
{
    return NewLineOffset(m_dNames, value);
}

SymScalar SymbolicConstructionContext::NewLineOffset(SubscriptNameGenerator& names, const SCReal& value)
{
    // The size before the request tells whether a parameter was created. With 5 parameters before
    // and 6 after, index 5 is noted; after a fixed value the size is still 5 and the loop in
    // NotePlacedOnPlane runs zero times.
    const std::size_t before = m_parameters.size();
    SymScalar offset = NewVariable(names, value);
    // A fixed value is no free parameter of this run.
    NotePlacedOnPlane(before);
    return offset;
}

// Stores positions in m_parameters, not copies. They are added in rising order, which lets
// RollBackTo drop the stale ones from the back. PrepareMeasurement leaves an expression
// unnormalised if it holds one of these parameters.
void SymbolicConstructionContext::NotePlacedOnPlane(std::size_t from)
{
    for (std::size_t at = from; at < m_parameters.size(); ++at)
        m_placedOnPlane.push_back(at);
}

SymScalar SymbolicConstructionContext::NewRadiusParameter(const SCReal& value)
{
    const SymScalar r = NewVariable(m_rNames, value);
    // The sign class is set on the node, so every formula that shares this node sees the radius as
    // non-negative.
    r.GetNode()->SetSignClass(RValue::kSignNonNegative);
    return r;
}

SymScalar SymbolicConstructionContext::NewCurveParameter(const SCReal& value)
{
    return NewVariable(m_phiNames, value);
}

// --- Free objects -------------------------------------------------------------------

bool SymbolicConstructionContext::ParametersMatch(const SymExactRecipe& recipe,
                                                  const SubscriptNameGenerator* const pools[2],
                                                  const SCReal values[2])
{
    // Tells whether a build now would give the two parameters the recipe already holds. The drawn
    // numbers, the nodes' numbers, the scalars' own numbers and the next free names must all
    // agree. The counters reached by peeking stay in m_peekedNext for KeepParameter, so nothing
    // may draw from these pools in between.
    const auto& parameters = recipe.Parameters();
    const auto& names = recipe.Names();
    const auto& numbers = recipe.Numbers();
    if (parameters.size() != 2 || names.size() != 2 || numbers.size() != 2)
        return false;
    for (std::size_t i = 0; i < 2; ++i) {
        // The two names come from different pools, so peeking both before
        // drawing either answers what a build would draw.
        if (!SymExactRecipe::SameNumber(values[i], numbers[i]) ||
            !SymExactRecipe::SameNumber(parameters[i].GetNode()->NumericValue(), numbers[i]) ||
            !SymExactRecipe::SameNumber(parameters[i].GetValue(), numbers[i]) ||
            !(pools[i]->PeekName(&m_peekedNext[i]) == names[i]))
            return false;
    }
    return true;
}

SymScalar SymbolicConstructionContext::KeepParameter(SubscriptNameGenerator& names,
                                                     const SymExactRecipe& recipe, int i)
{
    // Stands in for NewVariable when a formula is kept: the name is taken, the pool moves on and
    // the parameter is listed, so later objects get the names they would get after a fresh build.
    // It relies on m_peekedNext from a ParametersMatch that answered true.
    const auto at = static_cast<std::size_t>(i);
    m_issued = true;
    const std::int32_t before = names.GetCounter();
    names.TakePeeked(recipe.Names()[at], m_peekedNext[at]);
    NoteDrawn(names, before);
    m_parameters.push_back(recipe.Parameters()[at]);
    return recipe.Parameters()[at];
}

bool SymbolicConstructionContext::TakeDistanceNameIf(const SCName& expected, std::int32_t index)
{
    // The quick way holds only while the counter stands exactly at index, for then the candidate
    // name is known without peeking. A negative index or another counter falls back to the full
    // comparison.
    if (index < 0 || m_dNames.GetCounter() != index)
        return TakeDistanceNameIf(expected);
    // The name at the counter is expected's; a taken one would be passed over.
    const NameSpace* group = m_dNames.GetGroup();
    if (group != nullptr && group->ContainsText(NameText(kDistancePool, index)))
        return false;
    // The counter moves by exactly one, from index to index + 1, so no name is passed over and
    // NoteDrawn has nothing to record.
    m_dNames.TakePeeked(expected, index + 1);
    return true;
}

bool SymbolicConstructionContext::TakeDistanceNameIf(const SCName& expected)
{
    // Peeking leaves the pool as it was, so a refusal costs no name and the caller can still draw
    // normally. Only a match moves the counter.
    std::int32_t next = 0;
    if (!(m_dNames.PeekName(&next) == expected))
        return false;
    const std::int32_t before = m_dNames.GetCounter();
    m_dNames.TakePeeked(expected, next);
    NoteDrawn(m_dNames, before);
    return true;
}

void SymbolicConstructionContext::RecordFreePoint(SymBasicGeomObj& part, SymExactRecipe::Kind kind,
                                                  const SymScalar* inputs, std::size_t count,
                                                  const SymScalar& first, const SymScalar& second,
                                                  const SymPoint& position)
{
    SymExactRecipe& recipe = part.recipe();
    // A graph access that stores elsewhere leaves nothing to keep.
    if (part.scalar(0).GetNode() != position.GetX().GetNode() ||
        part.scalar(1).GetNode() != position.GetY().GetNode()) {
        recipe.Clear();
        return;
    }
    // The inputs are the origin's coordinates, or none for a point at its own coordinates. The
    // names come from m_drawn, which NewVariable filled while this point was being built, so the
    // recipe has to be recorded before another free point draws.
    recipe.Begin(kind, 0);
    recipe.AddInputs(inputs, count);
    recipe.AddParameter(first, m_drawn[0], first.GetValue());
    recipe.AddParameter(second, m_drawn[1], second.GetValue());
    recipe.Finish(part, 2);
}

SymPoint SymbolicConstructionContext::PlaceAtCoordinates(const gobject_ptr& target, SymBasicGeomObj* part,
                                                         bool& kept)
{
    const s_point at = target->as_point();
    const SubscriptNameGenerator* const pools[2] = {&m_uNames, &m_vNames};
    const SCReal values[2] = {at.x, at.y};
    // Remembered before either branch adds parameters, so that the u and v of this point can be
    // noted below by position.
    const std::size_t before = m_parameters.size();
    kept = part != nullptr &&
           part->recipe().Matches(SymExactRecipe::kFreePointAtCoordinates, 0, nullptr, 0, *part) &&
           ParametersMatch(part->recipe(), pools, values);
    // A kept point has the parameters it had: the same names and numbers.
    const SymPoint p =
        kept
            ? SymPoint(KeepParameter(m_uNames, part->recipe(), 0), KeepParameter(m_vNames, part->recipe(), 1))
            : SymPoint(NewVariable(m_uNames, at.x, &m_drawn[0]), NewVariable(m_vNames, at.y, &m_drawn[1]));
    // Only the origin moves with the figure's place; another point at its
    // own coordinates (one on the origin's place) stays where it is.
    if (target != m_origin)
        NotePlacedOnPlane(before);
    // Recording and reporting happen for a kept point too, because the known edges and notices are
    // emptied with each new generation and have to be filled again.
    RecordCoordinates(target.Get(), p);
    m_notifier.ReportCoordinates(target, p);
    return p;
}

void SymbolicConstructionContext::PlaceFreePoint(const gobject_ptr& target)
{
    if (!target)
        return;
    target->set_state(gobject::kContextMark);
    // Only a part the access stores into can keep its formula from run to run.
    SymBasicGeomObj* part = m_access != nullptr ? dynamic_cast<SymBasicGeomObj*>(target.Get()) : nullptr;
    bool kept = false;
    SymPoint position;
    SymPoint origin;
    // Coordinates are used for the first point, without graph access, when the origin has no exact
    // position, or when the target lies on the origin. In the last case the offset has length near
    // zero and its angle would mean nothing. The order of the tests keeps m_origin and m_access
    // from being used while empty.
    if (!m_originPlaced || !m_origin || !m_access || !m_access->SymbolicPoint(*m_origin, origin) ||
        IsNearlyZero(s_vector::Distance(target->as_point(), m_origin->as_point()))) {
        // Only the first free point of a generation becomes the origin. Later points that reach
        // this branch take coordinates but leave the origin as it is.
        if (!m_originPlaced) {
            m_origin = target;
            m_originPlaced = true;
        }
        position = PlaceAtCoordinates(target, part, kept);
        if (m_access)
            m_access->SetSymbolicPosition(*target, position);
        if (part != nullptr && !kept)
            RecordFreePoint(*part, SymExactRecipe::kFreePointAtCoordinates, nullptr, 0, position.GetX(),
                            position.GetY(), position);
        return;
    }
    // The offset is measured from the origin's exact position, read as numbers. For an origin at
    // (1, 2) and a target at (4, 6), delta is (3, 4) and d is 5; with cosine 0.6 and sine 0.8 the
    // formula gives back 1 + 3 = 4 and 2 + 4 = 6.
    const SymScalar inputs[2] = {origin.GetX(), origin.GetY()};
    const s_vector delta = target->as_point() - origin.ToNumericPoint();
    const SCReal values[2] = {delta.Length(), s_vector::Angle(delta)};
    const SubscriptNameGenerator* const pools[2] = {&m_dNames, &m_thetaNames};
    // The same offset from the same origin under the same names: the formula
    // the point holds is the one a build would make.
    kept = part != nullptr &&
           part->recipe().Matches(SymExactRecipe::kFreePointFromOrigin, 0, inputs, 2, *part) &&
           ParametersMatch(part->recipe(), pools, values);
    const SymScalar d =
        kept ? KeepParameter(m_dNames, part->recipe(), 0) : NewVariable(m_dNames, values[0], &m_drawn[0]);
    // A length is never negative, and the formulas may rely on it. A kept d needs no such step,
    // since its node is the one that was classed when it was built.
    if (!kept)
        d.GetNode()->SetSignClass(RValue::kSignNonNegative);
    const SymScalar theta = kept ? KeepParameter(m_thetaNames, part->recipe(), 1)
                                 : NewVariable(m_thetaNames, values[1], &m_drawn[1]);
    // Done for a kept angle as well: the list of angles is emptied with each generation, and
    // without this entry a measurement could not turn the figure by it.
    NoteAngleParameter(theta);
    // A kept point reuses the trees stored in its part, so objects built on those nodes in the
    // last run still share them.
    position = kept ? SymPoint(part->scalar(0), part->scalar(1))
                    : SymPoint(origin.GetX() + d * Cos(theta), origin.GetY() + d * Sin(theta));
    RecordAngle(m_origin.Get(), target.Get(), theta);
    RecordDistance(m_origin.Get(), target.Get(), d);
    if (m_notifier.Accepts(theta))
        m_notifier.OnDirectionBetweenPoints(m_origin, target, theta);
    if (m_notifier.Accepts(d))
        m_notifier.OnDistance(m_origin, target, d);
    m_access->SetSymbolicPosition(*target, position);
    if (part != nullptr && !kept)
        RecordFreePoint(*part, SymExactRecipe::kFreePointFromOrigin, inputs, 2, d, theta, position);
}

bool SymbolicConstructionContext::ReplayFreePoint(const gobject_ptr& target, SymBasicGeomObj& part)
{
    // Puts the target's present numbers into the formula it already holds, without drawing names
    // or recording edges. False means that the formula no longer describes what a build would
    // make, and the caller has to build instead; every such test comes before the first change, so
    // a refusal leaves the recipe untouched.
    SymExactRecipe& recipe = part.recipe();
    if (!target || !m_origin || m_access == nullptr || recipe.Parameters().size() != 2 ||
        !recipe.OutputNodesHeld(part))
        return false;
    SCReal values[2];
    if (recipe.GetKind() == SymExactRecipe::kFreePointAtCoordinates) {
        // The origin itself; a point built on the origin's place may have
        // left it, and a build would then place it from the origin.
        if (m_origin != target)
            return false;
        const s_point at = target->as_point();
        values[0] = at.x;
        values[1] = at.y;
    } else if (recipe.GetKind() == SymExactRecipe::kFreePointFromOrigin) {
        SymPoint origin;
        if (m_origin == target || !m_access->SymbolicPoint(*m_origin, origin) ||
            IsNearlyZero(s_vector::Distance(target->as_point(), m_origin->as_point())))
            return false;
        // The stored trees refer to the origin's nodes as they were at the build. If the origin
        // now has other nodes, new numbers would not reach this formula, so identity of nodes is
        // required and equal values are not enough.
        const std::vector<SymScalar>& inputs = recipe.Inputs();
        if (inputs.size() != 2 || inputs[0].GetNode() != origin.GetX().GetNode() ||
            inputs[1].GetNode() != origin.GetY().GetNode())
            return false;
        const s_vector delta = target->as_point() - origin.ToNumericPoint();
        values[0] = delta.Length();
        values[1] = s_vector::Angle(delta);
    } else {
        return false;
    }
    // Where it stood (from where the origin stood): its trees hold their
    // values already.
    const auto standsAt = [&recipe](std::size_t i, const SCReal& value) {
        return SymExactRecipe::SameNumber(value, recipe.Numbers()[i]) &&
               SymExactRecipe::SameNumber(recipe.Parameters()[i].GetNode()->NumericValue(), value);
    };
    // The shortcut needs both parameters unmoved and each input to be a plain variable whose node
    // agrees with its scalar. An input that is itself a formula goes the long way. A point at
    // coordinates has no inputs, so the last test holds for it at once.
    if (standsAt(0, values[0]) && standsAt(1, values[1]) &&
        std::all_of(recipe.Inputs().begin(), recipe.Inputs().end(), [](const SymScalar& input) {
            return input.GetNode() != nullptr && input.GetNode()->Kind() == RValue::kVariable &&
                   SymExactRecipe::SameNumber(input.GetNode()->NumericValue(), input.GetValue());
        }))
        return true;
    // Both parameters get their numbers before the stored trees are walked, since each coordinate
    // of a point placed from the origin depends on both d and theta. Renumber comes last, so the
    // recipe matches the new place the next time it is compared.
    for (std::size_t i = 0; i < 2; ++i) {
        SymScalar parameter = recipe.Parameters()[i];
        parameter.SetValue(values[i]);
    }
    part.ReevaluateStored(m_replay);
    recipe.Renumber(part, m_replay);
    return true;
}

SymLine SymbolicConstructionContext::FreeLine(const s_line& line)
{
    // Works on a normalised copy, so the caller's line is unchanged and the offset c belongs to a
    // normal of length one, as the cosine and sine of theta form one.
    s_line normal = line;
    normal.Normalize();
    m_issued = true;
    // The angle is requested before the offset, so a pending fix or watch falls on theta. Only c
    // is noted as placed on the plane; theta is listed as an angle and may serve for normalising.
    const SymScalar theta = NewAngleParameter(s_line::Angle(normal));
    const SymScalar c = NewLineOffset(m_cNames, normal.c);
    return SymLine(SymVector(Cos(theta), Sin(theta)), c);
}

// --- Known-edge list ------------------------------------------------------------------

void SymbolicConstructionContext::Hold(const edge* e)
{
    // Adds one entry for an edge with a single end and two otherwise. The number of ends therefore
    // differs from the number of edges, and a mark has to store both.
    m_knownEnds.emplace_back(e->first());
    if (e->second() != nullptr)
        m_knownEnds.emplace_back(e->second());
}

void SymbolicConstructionContext::AddKnownEdge(edge* e)
{
    m_issued = true;
    if (e == nullptr)
        return;
    // The list, the order and the index must grow together: CanRollBackTo compares the first two
    // by size, and RollBackTo uses the order to find what to take out of the index. A null edge is
    // ignored, so the Record methods can pass on whatever the access returns.
    m_knownEdges.append(e);
    m_knownOrder.push_back(e);
    m_knownEdgeIndex[MakeKnownEdgeKey(e->first(), e->second(), e->solver_category())].push_back(e);
    Hold(e);
}

SymbolicConstructionContext::KnownEdgeKey
SymbolicConstructionContext::MakeKnownEdgeKey(const gobject* a, const gobject* b, int category)
{
    // Orders the two ends by address, so an edge from a to b and one from b to a share a key and a
    // lookup need not know the direction. std::less gives a consistent order even for unrelated
    // pointers, which a bare comparison does not promise.
    return std::less<const gobject*>()(a, b) ? KnownEdgeKey(a, b, category) : KnownEdgeKey(b, a, category);
}

edge* SymbolicConstructionContext::FindIndexedEdge(const gobject* a, const gobject* b, int category) const
{
    // Answers the earliest added edge that is still live. A key may remain with an empty list
    // after a rollback, and the loop then falls through to null.
    const auto found = m_knownEdgeIndex.find(MakeKnownEdgeKey(a, b, category));
    if (found == m_knownEdgeIndex.end())
        return nullptr;
    for (edge* e : found->second)
        if (e->is_live())
            return e;
    return nullptr;
}

void SymbolicConstructionContext::AddIntersectionEdge(gobject* a, gobject* b, gobject* point)
{
    m_issued = true;
    const gobject_ptr record(new gintersection(a, b, point));
    m_knownEdges.append(record.Get());
    // The position is taken before the record joins m_knownOrder, so it is the record's own index
    // there. With 4 known objects the record gets 4, and a rollback to 4 drops it because 4 >= 4.
    // The record is not entered in the edge index, so only FindFunctionEdge finds it.
    m_intersections.emplace_back(m_knownOrder.size(), static_cast<gintersection*>(record.Get()));
    m_knownOrder.push_back(record.Get());
}

gobject* SymbolicConstructionContext::FindFunctionEdge(const gobject* a, const gobject* b) const
{
    // The earliest live record that answers for the pair wins, so with two records for the same
    // pair the later one is reached only when the first is no longer live.
    for (const auto& [at, record] : m_intersections)
        if (record->is_live())
            if (gobject* point = record->intersection_of(a, b))
                return point;
    return nullptr;
}

bool SymbolicConstructionContext::KnownFunctionLine(const gobject* a, const gobject* b, SymLine& out) const
{
    // The object recorded for the pair is read as a line here. When the access has no exact line
    // for it the answer is false, and out should then not be used.
    const gobject* line = FindFunctionEdge(a, b);
    return line != nullptr && m_access != nullptr && m_access->SymbolicLine(*line, out);
}

void SymbolicConstructionContext::UpdateFunctionEdges(const gobject* old, gobject* replacement)
{
    // The records are edited in place, which cutting lists back cannot undo. The new lineage makes
    // CanRollBackTo refuse every mark taken before this change.
    ++m_lineage;
    for (const auto& [at, record] : m_intersections)
        record->replace_member(old, replacement);
}

void SymbolicConstructionContext::RecordCoordinates(gobject* point, const SymVector& coordinates)
{
    m_issued = true;
    if (m_access && point)
        AddKnownEdge(m_access->NewCoordinates(point, coordinates));
}

void SymbolicConstructionContext::RecordDistance(gobject* a, gobject* b, const SymScalar& value)
{
    m_issued = true;
    if (m_access && a)
        AddKnownEdge(m_access->NewDistance(a, b, value));
}

void SymbolicConstructionContext::RecordAngle(gobject* a, gobject* b, const SymScalar& value)
{
    m_issued = true;
    if (a == nullptr)
        return;
    // One point among the ends is enough to make this a direction between points, which is created
    // here directly. An angle between other objects comes from the access, so without an access it
    // is not recorded.
    const bool betweenPoints =
        a->type_code() == gobject::kCodePoint || (b != nullptr && b->type_code() == gobject::kCodePoint);
    if (betweenPoints)
        AddKnownEdge(new SymDirectionBetweenPoints(a, b, value));
    else if (m_access)
        AddKnownEdge(m_access->NewAngle(a, b, value));
}

edge* SymbolicConstructionContext::FindAddedEdge(const edge& probe) const
{
    // Only the probe's ends and category are compared, not its value, so the edge found may state
    // another number for the same pair.
    return FindIndexedEdge(probe.first(), probe.second(), probe.solver_category());
}

bool SymbolicConstructionContext::ParameterOfPointOnCurve(const gobject& point, const gobject& curve,
                                                          SymScalar& out) const
{
    return m_access && m_access->ParameterOfPointOnCurve(point, curve, out);
}

void SymbolicConstructionContext::TakeConsumedEdges()
{
    // The last run's list is kept for comparison and its storage reused for the new one.
    m_consumedBefore.swap(m_consumed);
    m_consumed.clear();
    if (m_engine == nullptr)
        return;
    m_engine->current_plan().for_each([this](const construction& c) {
        for (const edge_ptr& e : c.consumed_edges())
            m_consumed.push_back(e.Get());
    });
    // Sorted because the difference below and both binary searches need one common order, the one
    // given by std::less.
    std::sort(m_consumed.begin(), m_consumed.end(), std::less<const edge*>());
    m_consumedChanged.clear();
    // Leaves the edges found in just one of the two plans. If A and B were consumed before and B
    // and C are now, the result is A and C, and ConsumedAsBefore is false for those two only.
    std::set_symmetric_difference(m_consumed.begin(), m_consumed.end(), m_consumedBefore.begin(),
                                  m_consumedBefore.end(), std::back_inserter(m_consumedChanged),
                                  std::less<const edge*>());
}

bool SymbolicConstructionContext::IsConsumedEdge(const edge* e) const
{
    return std::binary_search(m_consumed.begin(), m_consumed.end(), e, std::less<const edge*>());
}

// --- Measurement normalisation -----------------------------------------------------------

void SymbolicConstructionContext::AxisLines(const gobject* out[2]) const
{
    // Fills at most two slots with the lines that carry an axis equation. Slots not found stay
    // null, which EndsOn allows for.
    out[0] = out[1] = nullptr;
    if (m_engine == nullptr || m_access == nullptr)
        return;
    int found = 0;
    gob_list_iterator it(m_engine->objects());
    for (gobject* object = it.first_live(); object != nullptr && found < 2; object = it.next_live())
        if (object->type_code() == gobject::kCodeLineEquation && object->is_edge() &&
            m_access->IsAxisLineEquation(static_cast<const edge&>(*object)))
            out[found++] = static_cast<const edge*>(object)->first();
}

void SymbolicConstructionContext::EndMeasurementBatch()
{
    // Batches may nest: going from 2 to 1 keeps the counts, and going from 1 to 0 sets them to -1,
    // meaning not counted. A call with no open batch does nothing.
    if (m_measurementBatch > 0 && --m_measurementBatch == 0)
        m_batchPositionFixers = m_batchRotationFixers = -1;
}

int SymbolicConstructionContext::CountPositionFixers() const
{
    if (m_engine == nullptr)
        return 0;
    // Inside a batch the first count is reused, so objects added or removed before the batch ends
    // do not show in the answer.
    if (m_measurementBatch > 0 && m_batchPositionFixers >= 0)
        return m_batchPositionFixers;
    const gobject* axes[2];
    AxisLines(axes);
    int count = 0;
    gob_list_iterator it(m_engine->objects());
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live()) {
        const int code = object->type_code();
        if (code >= kCodeEquationFirst && code <= kCodeEquationLast) {
            const bool axis = code == gobject::kCodeLineEquation && object->is_edge() && m_access &&
                              m_access->IsAxisLineEquation(static_cast<const edge&>(*object));
            // The axes' own equations are left out, since they would otherwise count as fixing a
            // figure that is still free to move. One point with given coordinates and one circle
            // tangent to an axis make 2.
            if (!axis)
                ++count;
        } else if (IsDistanceLike(code) && object->is_edge() &&
                   EndsOn(static_cast<const edge&>(*object), axes)) {
            ++count;
        }
    }
    if (m_measurementBatch > 0)
        m_batchPositionFixers = count;
    return count;
}

int SymbolicConstructionContext::CountRotationFixers() const
{
    if (m_engine == nullptr)
        return 0;
    if (m_measurementBatch > 0 && m_batchRotationFixers >= 0)
        return m_batchRotationFixers;
    // Counts what ties the figure's direction: directions, vector differences, and angles with an
    // axis line at one end. An angle between two other lines turns with the figure and is not
    // counted.
    const gobject* axes[2];
    AxisLines(axes);
    int count = 0;
    gob_list_iterator it(m_engine->objects());
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live()) {
        const int code = object->type_code();
        if (code == gobject::kCodeDirection || code == kCodeVectorDifference)
            ++count;
        else if (code == gobject::kCodeAngle && object->is_edge() &&
                 EndsOn(static_cast<const edge&>(*object), axes))
            ++count;
    }
    if (m_measurementBatch > 0)
        m_batchRotationFixers = count;
    return count;
}

bool SymbolicConstructionContext::TouchesAxis() const
{
    if (m_engine == nullptr)
        return false;
    // Asks the same question as the second half of CountPositionFixers, but stops at the first
    // match and does not use the batch's stored count.
    const gobject* axes[2];
    AxisLines(axes);
    gob_list_iterator it(m_engine->objects());
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live())
        if (IsDistanceLike(object->type_code()) && object->is_edge() &&
            EndsOn(static_cast<const edge&>(*object), axes))
            return true;
    return false;
}

bool SymbolicConstructionContext::OriginPoint(SymVector& out) const
{
    // The origin may be moved for a measurement only if nothing at all fixes the figure's
    // position, so a single fixer makes this false.
    if (!m_originPlaced || !m_origin || m_access == nullptr || CountPositionFixers() != 0)
        return false;
    SymPoint p;
    if (!m_access->SymbolicPoint(*m_origin, p))
        return false;
    out = p;
    return true;
}

bool SymbolicConstructionContext::NormalisingAngle(SymScalar& out) const
{
    // Needs a chosen angle and a figure whose direction nothing fixes. PrepareMeasurement chooses
    // anew for each expression, so the answer depends on the last one prepared.
    if (!m_normalisingChosen || CountRotationFixers() != 0)
        return false;
    out = m_normalisingAngle;
    return true;
}

void SymbolicConstructionContext::PrepareMeasurement(const SymScalar& expression)
{
    // Counts the listed angles that the expression holds and remembers the first of them. Turning
    // is allowed for exactly one: with two, setting the first to zero would leave the other
    // measured against a direction the reader cannot see, so the flag becomes false.
    int occurring = 0;
    SymScalarListIterator it(m_angleParameters);
    for (SymScalar* theta = it.FirstScalar(); theta != nullptr; theta = it.NextScalar()) {
        if (!expression.Contains(*theta, true))
            continue;
        if (occurring++ == 0)
            m_normalisingAngle = *theta;
    }
    m_normalisingChosen = occurring == 1;

    // An expression that holds a parameter tied to the plane itself, such as a free line's offset,
    // keeps the figure's place, so no mark is set for it.
    for (const std::size_t at : m_placedOnPlane)
        if (at < m_parameters.size() && expression.Contains(m_parameters[at], true))
            return;

    SymVector origin;
    const bool moves = OriginPoint(origin);
    SymScalar theta;
    // One position fixer still allows turning, while moving the origin needs none. With 2 or more
    // the figure is neither moved nor turned.
    const bool turns = NormalisingAngle(theta) && CountPositionFixers() < 2;
    if (!moves && !turns)
        return;
    const auto mark = [&]() {
        if (moves) {
            SymScalar x = origin.GetX();
            SymScalar y = origin.GetY();
            x.SetMark();
            y.SetMark();
            m_marked.Append(x);
            m_marked.Append(y);
        }
        if (turns) {
            theta.SetMark();
            m_marked.Append(theta);
        }
    };
    mark();
    // Remembered so that Reset can walk the expression again once the marks are gone and restore
    // the numbers in the nodes it shares with the figure.
    m_evaluatedMarked.Append(expression);
    // A formula may divide by what vanishes only where the figure stands
    // moved to the origin and turned to the first direction (a tangent of a
    // parabola whose axis then lies along the horizontal): one that has a
    // number where the figure stands keeps the figure's own place when the
    // normalised one has none.
    SymScalar probe(expression);
    probe.Reevaluate();
    if (probe.GetValue().IsFinite())
        return;
    // The normalised place gave no finite number, so the marks are taken off and the expression is
    // tried where the figure stands. If that is finite, the marks stay off; if neither place gives
    // a number, the normalised form is put back.
    Reset();
    probe.Reevaluate();
    if (probe.GetValue().IsFinite())
        return;
    mark();
    probe.Reevaluate();
}

void SymbolicConstructionContext::Reset()
{
    // The marks are cleared before the expressions are walked again, since a walk with a mark
    // still set would store the normalised numbers once more.
    SymScalarListIterator it(m_marked);
    for (SymScalar* marked = it.FirstScalar(); marked != nullptr; marked = it.NextScalar())
        marked->ClearMark();
    m_marked.DeleteAll();
    // A measurement's expression shares its subtrees with the figure's
    // formulas, and each node keeps the number its last walk gave it: read
    // with the origin's coordinates at zero, a later run building on such a
    // node (a translation by a vector from the origin) placed its image where
    // the normalised figure has it.
    SymScalarListIterator evaluated(m_evaluatedMarked);
    for (SymScalar* expression = evaluated.FirstScalar(); expression != nullptr;
         expression = evaluated.NextScalar())
        expression->Reevaluate();
    m_evaluatedMarked.DeleteAll();
}

// --- Run control -------------------------------------------------------------------------

void SymbolicConstructionContext::RestartParameters()
{
    // The consumed edges are read from the engine's plan first and then the run's state is
    // dropped. The destructor calls only the second step because it must not touch the engine.
    TakeConsumedEdges();
    StartNewGeneration();
}

void SymbolicConstructionContext::StartNewGeneration()
{
    SetChoiceDigest(0);
    // Nothing was issued since the last restart, so the lists are already empty and the work can
    // be skipped. The choice digest is reset before this test and so starts at 0 in either case.
    if (!m_issued)
        return;
    // A new lineage makes marks of the finished run unusable, even if the new run happens to grow
    // its lists to the same lengths.
    ++m_lineage;
    m_skipped = false;
    for (int i = 0; i < run_mark::kPools; ++i)
        Pool(i)->Reset();
    m_knownEdges.clear();
    m_knownOrder.clear();
    m_intersections.clear();
    m_knownEdgeIndex.clear();
    m_knownEnds.clear();
    m_issued = false;
    Reset();
    m_originPlaced = false;
    m_normalisingChosen = false;
    m_angleParameters.DeleteAll();
    m_parameters.clear();
    m_placedOnPlane.clear();
    m_notifier.Clear();
}

// --- Standing runs ------------------------------------------------------------------

SubscriptNameGenerator* SymbolicConstructionContext::Pool(int i)
{
    // The order of this table is the meaning of a pool number: the counters in a run_mark, the
    // cached texts in NameText and kDistancePool all depend on it, so they have to change
    // together.
    SubscriptNameGenerator* const pools[run_mark::kPools] = {&m_uNames, &m_vNames, &m_thetaNames, &m_dNames,
                                                             &m_rNames, &m_cNames, &m_phiNames};
    return pools[i];
}

const SubscriptNameGenerator* SymbolicConstructionContext::Pool(int i) const
{
    return const_cast<SymbolicConstructionContext*>(this)->Pool(i);
}

const std::wstring& SymbolicConstructionContext::NameText(int pool, std::int32_t n) const
{
    // Texts are made once and cached by number. Asking for n = 3 with an empty cache makes the
    // four texts 0 to 3. n must not be negative, and the returned reference holds only until the
    // same pool's cache grows again.
    std::vector<std::wstring>& texts = m_nameTexts[pool];
    while (texts.size() <= static_cast<std::size_t>(n))
        texts.push_back(Pool(pool)->NameAt(static_cast<std::int32_t>(texts.size())).GetText());
    return texts[static_cast<std::size_t>(n)];
}

void SymbolicConstructionContext::NoteDrawn(const SubscriptNameGenerator& names, std::int32_t before)
{
    // A draw normally moves the counter by one. From 4 to 5 nothing was passed over; from 4 to 6 a
    // taken name was, and the run can no longer be rolled back, because a counter alone does not
    // tell which numbers were really used.
    if (names.GetCounter() != before + 1)
        m_skipped = true;
}

SCName SymbolicConstructionContext::DrawNext(SubscriptNameGenerator& names)
{
    const std::int32_t before = names.GetCounter();
    const SCName name = names.NextName();
    NoteDrawn(names, before);
    return name;
}

void SymbolicConstructionContext::Reevaluate(SymBasicGeomObj& part)
{
    part.ReevaluateStored(m_replay);
}

void SymbolicConstructionContext::RefreshValues()
{
    // A scalar carries its own number beside its node's, so the copies kept in the parameter list,
    // the angle list, the normalising angle, the known edges and the notifier's edges all have to
    // be visited, even where they share nodes.
    for (SymScalar& parameter : m_parameters)
        m_replay.Apply(parameter);
    SymScalarListIterator angles(m_angleParameters);
    for (SymScalar* theta = angles.FirstScalar(); theta != nullptr; theta = angles.NextScalar())
        m_replay.Apply(*theta);
    m_replay.Apply(m_normalisingAngle);
    gob_list_iterator known(m_knownEdges);
    for (gobject* object = known.first_all(); object != nullptr; object = known.next_all())
        object->visit_expressions(m_replay);
    gob_list_iterator reported(m_notifier.StoredEdges());
    for (gobject* object = reported.first_all(); object != nullptr; object = reported.next_all())
        object->visit_expressions(m_replay);
}

run_mark SymbolicConstructionContext::Mark() const
{
    // Holds only lengths, counters and flags, no copies of the lists. It is enough because a run
    // adds at the ends, so the state at this moment is a prefix of any later state with the same
    // lineage.
    run_mark mark;
    mark.lineage = m_lineage;
    for (int i = 0; i < run_mark::kPools; ++i)
        mark.counters[i] = Pool(i)->GetCounter();
    mark.known_edges = m_knownEdges.count_all();
    mark.known_ends = m_knownEnds.size();
    mark.notifier_edges = m_notifier.EdgeCount();
    mark.notifier_ends = m_notifier.EndCount();
    mark.angle_parameters = m_angleParameters.GetCount();
    mark.parameters = m_parameters.size();
    mark.origin_placed = m_originPlaced;
    mark.normalising_chosen = m_normalisingChosen;
    mark.choices = ChoiceDigest();
    return mark;
}

bool SymbolicConstructionContext::CanRollBackTo(const run_mark& mark) const
{
    // Each length in the mark must still be reached, the lineage must be the same and no name may
    // have been passed over. Equal sizes of m_knownOrder and m_knownEdges are needed because
    // RollBackTo cuts both at the same position.
    if (mark.lineage != m_lineage || m_skipped || !m_issued || mark.known_edges > m_knownEdges.count_all() ||
        m_knownOrder.size() != static_cast<std::size_t>(m_knownEdges.count_all()) ||
        mark.known_ends > m_knownEnds.size() || mark.notifier_edges > m_notifier.EdgeCount() ||
        mark.notifier_ends > m_notifier.EndCount() || mark.angle_parameters > m_angleParameters.GetCount() ||
        mark.parameters > m_parameters.size())
        return false;
    // A name taken since would be passed over by a run now.
    for (int i = 0; i < run_mark::kPools; ++i) {
        const SubscriptNameGenerator* names = Pool(i);
        if (names->GetGroup() == nullptr)
            continue;
        // Only names drawn before the mark are tested, as those after it are given back. Since no
        // draw skipped a number, they are exactly the numbers from 0 up to the stored counter.
        for (std::int32_t n = 0; n < mark.counters[i]; ++n)
            if (names->GetGroup()->ContainsText(NameText(i, n)))
                return false;
    }
    return true;
}

void SymbolicConstructionContext::RollBackTo(const run_mark& mark)
{
    // Call only after CanRollBackTo has accepted the mark: the cuts below assume that no list is
    // shorter than the mark says. Setting the counters back lets the run draw the same names
    // again.
    for (int i = 0; i < run_mark::kPools; ++i)
        Pool(i)->SetCounter(mark.counters[i]);
    // The index lists each known edge under its key in the order of the
    // list, so the dropped ones are the last of theirs. Keys left without
    // edges stay, empty, for the run to fill again.
    for (std::size_t i = m_knownOrder.size(); i-- > static_cast<std::size_t>(mark.known_edges);) {
        const gobject* object = m_knownOrder[i];
        // Entries that are not edges have no place in the index. The loop runs from the newest
        // down: with 7 known and a mark at 4 it visits 6, 5 and 4. It reads the ends of the
        // dropped edges, so it must come before the list is truncated.
        if (!object->is_edge())
            continue;
        const auto* e = static_cast<const edge*>(object);
        const auto found =
            m_knownEdgeIndex.find(MakeKnownEdgeKey(e->first(), e->second(), e->solver_category()));
        if (found == m_knownEdgeIndex.end())
            continue;
        std::vector<edge*>& listed = found->second;
        if (!listed.empty() && listed.back() == e) {
            listed.pop_back();
        } else {
            // The search runs from the back to remove the latest entry of this edge. A reverse
            // iterator's base lies one element further on, so it is advanced once before
            // conversion to point at the entry itself.
            const auto at = std::find(listed.rbegin(), listed.rend(), e);
            if (at != listed.rend())
                listed.erase(std::next(at).base());
        }
    }
    m_knownOrder.resize(static_cast<std::size_t>(mark.known_edges));
    // Positions rise along this list, so popping from the back until one lies below the new size
    // removes exactly the records that were dropped.
    while (!m_intersections.empty() && m_intersections.back().first >= m_knownOrder.size())
        m_intersections.pop_back();
    m_knownEdges.truncate(mark.known_edges);
    m_knownEnds.erase(m_knownEnds.begin() + static_cast<std::ptrdiff_t>(mark.known_ends), m_knownEnds.end());
    m_notifier.Truncate(mark.notifier_edges, mark.notifier_ends);
    m_parameters.resize(mark.parameters);
    while (!m_placedOnPlane.empty() && m_placedOnPlane.back() >= mark.parameters)
        m_placedOnPlane.pop_back();
    // Both ways leave the first angles in their old order. Going from 20 to 15 drops 5 and pops
    // them one by one; going from 20 to 3 drops 17, so the 3 to keep are copied and put back
    // instead.
    const std::int32_t drop = m_angleParameters.GetCount() - mark.angle_parameters;
    if (drop <= 8) {
        SymScalar last;
        for (std::int32_t i = 0; i < drop; ++i)
            m_angleParameters.PopLast(last);
    } else {
        SymScalarList kept;
        SymScalarListIterator it(m_angleParameters);
        std::int32_t i = 0;
        for (SymScalar* theta = it.FirstScalar(); theta != nullptr && i < mark.angle_parameters;
             theta = it.NextScalar(), ++i)
            kept.Append(*theta);
        m_angleParameters.DeleteAll();
        m_angleParameters.TakeAll(kept);
    }
    // Marks left by a measurement are cleared and its expressions walked again, so the continued
    // run builds on the figure's own numbers.
    Reset();
    m_originPlaced = mark.origin_placed;
    m_normalisingChosen = mark.normalising_chosen;
    // Stays set even for a mark at the very start, so that the next restart does its full
    // clean-up.
    m_issued = true;
    SetChoiceDigest(mark.choices);
}

bool SymbolicConstructionContext::ConsumedAsBefore(const edge* e) const
{
    // True for an edge that both plans consumed and also for one that neither did. An empty
    // difference answers for every edge without a search.
    return m_consumedChanged.empty() ||
           !std::binary_search(m_consumedChanged.begin(), m_consumedChanged.end(), e,
                               std::less<const edge*>());
}
