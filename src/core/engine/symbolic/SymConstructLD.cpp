/*
 * Builds exact lines from distances, incidences and tangencies, each after its numeric
 * construction has drawn the line that settles orientation and free directions. The line fixed by
 * two objects does most of the work: BuildLine picks a formula, and for two distinct incident
 * points it first tries to keep or rename the formula already stored. A recipe on the target
 * remembers that formula's inputs, choices and drawn name, and the replay and repeat tests rely on
 * it. The per-run flags in m_through and the thread's input list carry data between these steps
 * and are reset once a build ends.
 */
#include "engine/symbolic/SymConstructLD.h"

#include <vector>

#include "engine/construct/numeric_primitives.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "geom/SymBaseVector.h"
#include "geom/s_line.h"

namespace {

bool IsCentred(const gobject& o)
{
    const int kind = o.effective_kind();
    return kind == gobject::kCodeCircle || kind == gobject::kCodePoint;
}

// The inputs of the line through two points being built (one construction
// at a time on a thread).
std::vector<SymScalar>& LineInputs()
{
    // The list outlives a single call, so construct clears it on each way out after BuildLine;
    // otherwise it would hold on to expression trees of a finished line.
    thread_local std::vector<SymScalar> inputs;
    return inputs;
}

// The exact centre of a circle's centre object (a point), else the circle.
const gobject* CentreObjectOf(const gobject* circle)
{
    const gobject* centre = circle->part(0);
    return centre != nullptr && centre->type_code() == gobject::kCodePoint ? centre : circle;
}

} // namespace

void SymConstructLD::construct()
{
    construct_l_d::construct();
    const SymBasicGeomObj* reference = SymbolicPartOf(given_.Get());
    SymConstructionFormulas* formulas = GetFormulas();
    if (!target_->is_valid() || reference == nullptr || formulas == nullptr)
        return;
    const SymScalar d = EdgeDistanceTerm(*edge_, side_);
    const int kind = given_->effective_kind();
    SymLine line;
    // A point or circle leaves the line's direction open, so the drawn line is passed in to supply
    // it. A reference line already has a direction and needs only the signed offset.
    if (kind == gobject::kCodeCircle || kind == gobject::kCodePoint) {
        const SymPoint p = reference->SymbolicPoint();
        line = edge_->type_code() == gobject::kCodeIncidence
                   ? formulas->LineThroughPointFreeDirection(target_->as_line(), p)
                   : formulas->LineAtDistanceFromPoint(target_->as_line(), d, p);
    } else if (kind == gobject::kCodeLine || kind == gobject::kCodeSegment) {
        line = formulas->OffsetLine(reference->SymbolicLine(), d);
    } else {
        invalidate();
        return;
    }
    StoreExactLine(*target_, line);
}

// Returns 1 for an input that is not a point or circle, which makes construct invalidate the
// target. On 0 the line is either in out or, with the kept or renamed flag set, already on the
// target.
int SymConstructLDD::BuildLine(SymLine& out)
{
    SymbolicConstructionContext* context = GetContext();
    SymConstructionFormulas* formulas = GetFormulas();
    if (!IsCentred(*object_a_) || !IsCentred(*object_b_))
        return 1;
    const SymBasicGeomObj* part1 = SymbolicPartOf(object_a_.Get());
    const SymBasicGeomObj* part2 = SymbolicPartOf(object_b_.Get());
    if (context == nullptr || formulas == nullptr || part1 == nullptr || part2 == nullptr)
        return 0;
    const SymPoint p1 = part1->SymbolicPoint();
    const SymPoint p2 = part2->SymbolicPoint();

    const int code1 = edge_a_->type_code();
    const int code2 = edge_b_->type_code();
    if (code1 == gobject::kCodeIncidence && code2 == gobject::kCodeIncidence) {
        // A line already recorded as determined by the two objects is this
        // line: its exact form is taken, turned to the drawn orientation
        // (which the formula through the two points follows too).
        SymLine recorded;
        if (context->KnownFunctionLine(object_a_.Get(), object_b_.Get(), recorded)) {
            const s_line drawn = target_->as_line();
            const s_line known = recorded.ToNumeric();
            // Both signs describe the same points, so the sign of the normals' product is enough
            // to choose the one that agrees with the drawing.
            out = s_vector::Dot(known.n, drawn.n) > SCReal(0) ? recorded : recorded.Negated();
            return 0;
        }
        // Through two points that meet the line keeps its drawn direction,
        // as the numeric step keeps it: a new angle parameter through the
        // point, where the normal of the two points would be zero.
        if (!PointsApart(*object_a_, *object_b_)) {
            out = formulas->LineThroughPointFreeDirection(target_->as_line(), p1);
            return 0;
        }
        SymScalar s, t;
        const bool distanceKnown = context->KnownDistance(object_a_.Get(), object_b_.Get(), s);
        bool bothCoordinates = context->FindKnownCoordinates(object_a_.Get()) != nullptr &&
                               context->FindKnownCoordinates(object_b_.Get()) != nullptr;
        // Finding the entries is not enough: the coordinates must also be obtainable for both
        // objects. The vector only receives them, and just the success of the calls is used.
        if (bothCoordinates) {
            SymVector scratch;
            bothCoordinates = context->KnownCoordinates(object_a_.Get(), scratch) &&
                              context->KnownCoordinates(object_b_.Get(), scratch);
        }
        // The angle is asked for only when the coordinates are not both known, so the formula gets
        // at most one of these two aids.
        const bool angleKnown = !bothCoordinates && context->KnownAngle(object_a_.Get(), object_b_.Get(), t);
        // The two low bits hold the known facts and the rest holds the branch: branch 1 with a
        // known distance and no angle gives 5. Recipes with different choices must not match, even
        // with equal inputs.
        m_through.choices = branch_ * 4 + (distanceKnown ? 1 : 0) + (angleKnown ? 2 : 0);
        std::vector<SymScalar>& inputs = LineInputs();
        inputs.clear();
        // The order is fixed: both coordinates of the first point, both of the second, then
        // distance and angle if known. InputsAsRecorded depends on the points filling the first
        // four places, and a single fifth entry is told apart by the choices.
        inputs.push_back(p1.GetX());
        inputs.push_back(p1.GetY());
        inputs.push_back(p2.GetX());
        inputs.push_back(p2.GetY());
        if (distanceKnown)
            inputs.push_back(s);
        if (angleKnown)
            inputs.push_back(t);
        SymBasicGeomObj* own = SymbolicPartOf(target_.Get());
        // Keeping is tried before renaming because it changes nothing on the line. Renaming serves
        // a formula that still matches but cannot have its old distance name again.
        if (own != nullptr && KeepsLine(*own)) {
            m_through.kept = true;
            return 0;
        }
        if (own != nullptr && RenamesLine(*own))
            return 0;
        // Count and next name are read before the formula is made, since making it may draw a
        // name. Comparing the counts afterwards shows whether one was drawn.
        const std::int32_t drawnBefore = context->DistanceNameCount();
        m_through.name = context->PeekDistanceName();
        out = formulas->LineThroughTwoPoints(p1, p2, branch_, s, distanceKnown, t, angleKnown);
        m_through.named = context->DistanceNameCount() != drawnBefore;
        // The index belongs to one name, so it is noted only when exactly one was drawn.
        if (context->DistanceNameCount() == drawnBefore + 1)
            m_through.index = drawnBefore;
        // Only this formula sets the flag. Lines made in the other ways get no recipe and are not
        // replayed.
        m_through.built = true;
        return 0;
    }
    if (code1 == gobject::kCodeIncidence && code2 == gobject::kCodeTangency &&
        TangentAtTouchingPoint(*object_a_, *part1, *object_b_, *part2, out))
        return 0;
    if (code1 == gobject::kCodeTangency && code2 == gobject::kCodeIncidence &&
        TangentAtTouchingPoint(*object_b_, *part2, *object_a_, *part1, out))
        return 0;
    // The distance terms read the edges' values only.
    const SymScalar d1 = EdgeDistanceTerm(*edge_a_, side_a_);
    const SymScalar d2 = EdgeDistanceTerm(*edge_b_, side_b_);
    // Two centres that meet (a point and a circle about it, or one point
    // reached by two distances) tell the line no direction: the numeric step
    // keeps the drawn one, and so does the exact line, a new angle at the
    // first distance from the point, where the two-point formula would
    // divide by the squared distance between them.
    if (distance_centres_meet(object_a_->as_point(), object_b_->as_point())) {
        out = formulas->LineAtDistanceFromPoint(target_->as_line(), d1, p1);
        return 0;
    }
    int flag = 0;
    out = formulas->LineAtDistancesFromTwoPoints(p1, d1, p2, d2, branch_, flag);
    return 0;
}

// Handles a point that lies on the circle the target touches: the tangent there is perpendicular
// to the radius. Without both the tangency edge and the recorded incidence it returns false, and
// the caller goes on to the distance formulas.
bool SymConstructLDD::TangentAtTouchingPoint(const gobject& point, const SymBasicGeomObj& pointPart,
                                             const gobject& circle, const SymBasicGeomObj& circlePart,
                                             SymLine& out)
{
    SymbolicConstructionContext* context = GetContext();
    if (context == nullptr ||
        context->FindEdgeOfKind(target_.Get(), &circle, gobject::kCodeTangency) == nullptr ||
        !context->IsIncident(&point, &circle))
        return false;
    const SymPoint p = pointPart.SymbolicPoint();
    SymScalar t;
    // The radius direction serves as the normal. A known angle gives it as a unit vector;
    // otherwise it is the difference of the two points, whose length is the radius.
    SymVector n = context->KnownAngle(CentreObjectOf(&circle), &point, t)
                      ? SymVector(new SymPolarVector(SymScalar(1), t))
                      : SymVector(p - circlePart.SymbolicPoint());
    // The constant makes the line pass through p. With the centre at the origin and p = (2, 0),
    // the normal (2, 0) gives c = -4, so the centre evaluates to -4.
    SymScalar c = DotProduct(n.Negated(), p);
    // As built, the centre lies on the negative side. If the drawn line has it on the positive
    // side, normal and constant are both negated to match.
    if (s_line::Evaluate(circle.as_point(), target_->as_line()) > SCReal(0)) {
        n = n.Negated();
        c = -c;
    }
    out = SymLine(n, c);
    return true;
}

bool SymConstructLDD::HasNumericStep() const
{
    return object_a_ && object_b_ && IsCentred(*object_a_) && IsCentred(*object_b_);
}

// Runs the numeric step, lets BuildLine choose the exact form, then finishes in one of three ways:
// the formula was kept, it was renamed in place, or a new line has to be stored. Replay stays off
// unless NoteStored is reached.
void SymConstructLDD::construct()
{
    // The trees of the last run are let go as a build replaces them.
    m_replayable = false;
    for (SymScalar& stored : m_stored)
        stored = SymScalar(static_cast<RValue*>(nullptr));
    construct_l_d_d::construct();
    if (!target_->is_valid() || SymbolicPartOf(target_.Get()) == nullptr || GetContext() == nullptr ||
        SymbolicPartOf(object_a_.Get()) == nullptr || SymbolicPartOf(object_b_.Get()) == nullptr)
        return;
    SymLine line;
    // BuildLine sets flags only on the paths that use them, so those of an earlier run must be
    // gone before it starts.
    m_through = ThroughTwoPoints();
    // The choices of a build; a formula kept from an earlier run keeps the
    // choices noted when it was built.
    NumericChoices noted;
    int status = 0;
    {
        const NoteChoicesScope noting(GetContext(), noted);
        status = BuildLine(line);
    }
    if (m_through.built)
        m_choices = noted;
    // An input the formulas cannot take leaves the target without an exact
    // value: no symbolic bit, so no later step relates to a stale line.
    if (status != 0) {
        LineInputs().clear();
        invalidate();
        return;
    }
    SymBasicGeomObj* own = SymbolicPartOf(target_.Get());
    if (m_through.kept) {
        // The target is valid here, so storing its own formula again would
        // only mark it current.
        target_->set_state(gobject::kExactDone);
        // The stored handles were emptied at the start of this run, so even an unchanged line has
        // to be noted again to remain replayable.
        NoteStored(*own);
        LineInputs().clear();
        return;
    }
    if (m_through.renamed) {
        target_->set_state(gobject::kExactDone);
        // The target already carries the new constant. The recipe is recorded again to hold the
        // new name, and this must come before m_through and the inputs are reset, because it reads
        // both.
        RecordLine(*own);
        NoteStored(*own);
        m_through = ThroughTwoPoints();
        LineInputs().clear();
        return;
    }
    if (StoreExactLine(*target_, line)) {
        if (m_through.built) {
            // Recording reads the trees from the target, so it can only follow a successful store.
            RecordLine(*own);
            NoteStored(*own);
        } else {
            // A recipe left from an earlier two-point build would describe a line the target no
            // longer holds.
            own->recipe().Clear();
        }
    }
    m_through = ThroughTwoPoints();
    LineInputs().clear();
}

// Keeps the three trees and the branch they were built for; ReplayNumbers compares both before it
// reuses anything.
void SymConstructLDD::NoteStored(const SymBasicGeomObj& own)
{
    for (int i = 0; i < 3; ++i)
        m_stored[i] = own.scalar(i);
    m_storedBranch = branch_;
    m_replayable = true;
}

namespace {

// Whether the line's recipe was built from the two points' very trees at
// the numbers they hold now, and from known quantities that are variables
// still at their numbers: then its trees hold their values already.
bool InputsAsRecorded(const SymExactRecipe& recipe, const SymBasicGeomObj& a, const SymBasicGeomObj& b)
{
    const std::vector<SymScalar>& inputs = recipe.Inputs();
    if (inputs.size() < 4)
        return false;
    const SymScalar* now[4] = {&a.scalar(0), &a.scalar(1), &b.scalar(0), &b.scalar(1)};
    // Both the tree and its number must agree. An equal number in a different tree counts as a
    // change, and so does the same tree with a new number.
    for (std::size_t i = 0; i < 4; ++i)
        if (inputs[i].GetNode() != now[i]->GetNode() ||
            !SymExactRecipe::SameNumber(inputs[i].GetValue(), now[i]->GetValue()))
            return false;
    for (std::size_t i = 4; i < inputs.size(); ++i)
        if (inputs[i].GetNode() == nullptr || inputs[i].GetNode()->Kind() != RValue::kVariable ||
            !SymExactRecipe::SameNumber(inputs[i].GetNode()->NumericValue(), inputs[i].GetValue()))
            return false;
    return true;
}

} // namespace

// Has two ways to succeed. If the inputs are the recorded trees at their recorded numbers, the
// line is already current; otherwise its trees are re-evaluated and the recipe takes the new
// numbers. It returns false when points meet, the branch or trees differ, or a noted choice no
// longer holds.
bool SymConstructLDD::ReplayNumbers()
{
    SymBasicGeomObj* own = SymbolicPartOf(target_.Get());
    SymbolicConstructionContext* context = GetContext();
    if (!m_replayable || own == nullptr || context == nullptr || branch_ != m_storedBranch ||
        !PointsApart(*object_a_, *object_b_))
        return false;
    for (int i = 0; i < 3; ++i)
        if (own->scalar(i).GetNode() != m_stored[i].GetNode())
            return false;
    construct_l_d_d::construct();
    if (!target_->is_valid() || !m_choices.Hold(context->ReplayEvaluator()))
        return false;
    target_->set_state(gobject::kExactDone);
    SymExactRecipe& recipe = own->recipe();
    const SymBasicGeomObj* a = SymbolicPartOf(object_a_.Get());
    const SymBasicGeomObj* b = SymbolicPartOf(object_b_.Get());
    // Asks whether the recipe still describes the trees on the target. If it does not, the line
    // may still be re-evaluated, but the recipe is left alone.
    const bool held =
        recipe.GetKind() == SymExactRecipe::kLineThroughTwoPoints && recipe.OutputNodesHeld(*own);
    if (held && a != nullptr && b != nullptr && InputsAsRecorded(recipe, *a, *b))
        return true;
    // This has to come before the recipe is renumbered, which reads the named constant's new value
    // from the tree.
    context->Reevaluate(*own);
    // The recipe takes the new numbers, the named constant's among them.
    if (held) {
        const auto* named = dynamic_cast<const RVIntermediateVariable*>(own->scalar(2).GetNode());
        if (recipe.Names().empty()) {
            recipe.Renumber(*own, context->ReplayEvaluator());
        } else if (named != nullptr && named->GetVariable().GetNode() != nullptr) {
            const SCReal number = named->GetVariable().GetNode()->NumericValue();
            recipe.Renumber(*own, context->ReplayEvaluator(), &number, 1);
        } else {
            // The recipe lists a name but the constant no longer carries one, so there is no
            // number to give it. An empty recipe makes the next full run build the line again.
            recipe.Clear();
        }
    }
    return true;
}

namespace {

// The line's named constant, while its variable still stands for the number
// the recipe drew the name at; else null.
const RVIntermediateVariable* NamedConstantHeld(const SymBasicGeomObj& own, const SymExactRecipe& recipe)
{
    // Both the variable's node and the handle that refers to it must show the recorded number.
    // Callers check first that the recipe has a name, since its first number is read here without
    // a test.
    const auto* named = dynamic_cast<const RVIntermediateVariable*>(own.scalar(2).GetNode());
    if (named == nullptr || named->GetVariable().GetNode() == nullptr ||
        !SymExactRecipe::SameNumber(named->GetVariable().GetNode()->NumericValue(), recipe.Numbers()[0]) ||
        !SymExactRecipe::SameNumber(named->GetVariable().GetValue(), recipe.Numbers()[0]))
        return nullptr;
    return named;
}

} // namespace

// Tells whether the stored formula can serve this run as it is: same kind, choices, inputs and
// trees. A formula that drew no name needs nothing more.
bool SymConstructLDD::KeepsLine(SymBasicGeomObj& own)
{
    SymbolicConstructionContext* context = GetContext();
    const SymExactRecipe& recipe = own.recipe();
    const std::vector<SymScalar>& inputs = LineInputs();
    if (context == nullptr || !recipe.Matches(SymExactRecipe::kLineThroughTwoPoints, m_through.choices,
                                              inputs.data(), inputs.size(), own))
        return false;
    if (recipe.Names().empty())
        return true;
    const RVIntermediateVariable* named = NamedConstantHeld(own, recipe);
    if (named == nullptr)
        return false;
    // Asked last, after the other tests have passed, so that a name is not taken for a line that
    // will be rebuilt. On refusal BuildLine tries RenamesLine.
    return context->TakeDistanceNameIf(recipe.Names()[0], recipe.NameIndices()[0]);
}

// Reuses a matching formula whose distance name has to be drawn afresh. Exactly one name is
// required, because only the line's constant is replaced here.
bool SymConstructLDD::RenamesLine(SymBasicGeomObj& own)
{
    SymbolicConstructionContext* context = GetContext();
    const SymExactRecipe& recipe = own.recipe();
    const std::vector<SymScalar>& inputs = LineInputs();
    if (context == nullptr || recipe.Names().size() != 1 ||
        !recipe.Matches(SymExactRecipe::kLineThroughTwoPoints, m_through.choices, inputs.data(),
                        inputs.size(), own))
        return false;
    const RVIntermediateVariable* named = NamedConstantHeld(own, recipe);
    if (named == nullptr)
        return false;
    // Drawn as the build draws it, from the same definition.
    const std::int32_t drawnBefore = context->DistanceNameCount();
    // The name is read before NameAsDistance draws it; RecordLine later writes it into the new
    // recipe.
    m_through.name = context->PeekDistanceName();
    const SymScalar constant = context->NameAsDistance(named->GetDefinition(), named->GetFlag() ? 1 : 0);
    m_through.named = context->DistanceNameCount() != drawnBefore;
    if (context->DistanceNameCount() == drawnBefore + 1)
        m_through.index = drawnBefore;
    // The form is passed back unchanged, so the line keeps its shape and only its constant is new.
    own.SetSymbolicScalar(constant, own.form());
    m_through.renamed = true;
    return true;
}

// Writes down what the line was made from, so that a later run can recognise it. The choices, the
// inputs and any drawn name go in first, and Finish closes the entry with the line's three
// scalars.
void SymConstructLDD::RecordLine(SymBasicGeomObj& own)
{
    SymExactRecipe& recipe = own.recipe();
    recipe.Begin(SymExactRecipe::kLineThroughTwoPoints, m_through.choices);
    recipe.AddInputs(LineInputs().data(), LineInputs().size());
    if (m_through.named) {
        const auto* named = dynamic_cast<const RVIntermediateVariable*>(own.scalar(2).GetNode());
        // A name was drawn but did not end up as the line's constant, so the recipe could not
        // follow it; with no recipe the next run builds anew.
        if (named == nullptr || named->GetVariable().GetNode() == nullptr) {
            recipe.Clear();
            return;
        }
        recipe.AddNamedValue(m_through.name, named->GetVariable().GetNode()->NumericValue(), m_through.index);
    }
    recipe.Finish(own, 3);
}

// Remembers the numeric line after a run, but only when it is valid and both edges are incidences.
// These are the runs that repeats can recognise.
void SymConstructLDD::note_run()
{
    m_seenLine = target_->is_valid() && edge_a_->type_code() == gobject::kCodeIncidence &&
                 edge_b_->type_code() == gobject::kCodeIncidence;
    if (m_seenLine)
        m_seen = target_->as_line();
}

// Takes over the line seen by the previous step, so that a later comparison has something to
// compare with even though this object did not run itself.
void SymConstructLDD::take_run_of(const construction& previous)
{
    construction::take_run_of(previous);
    if (const auto* then = dynamic_cast<const SymConstructLDD*>(&previous)) {
        m_seen = then->m_seen;
        m_seenLine = then->m_seenLine;
    }
}

// Tells whether a run would give the line that is already there. The previous step must have had
// the same target, edges, objects, branch and sides, the points must still be apart, and the drawn
// line and its recipe must be unchanged.
bool SymConstructLDD::repeats(const construction& previous) const
{
    const auto* then = dynamic_cast<const SymConstructLDD*>(&previous);
    if (then == nullptr || !then->m_seenLine || then->target_ != target_ || then->edge_a_ != edge_a_ ||
        then->edge_b_ != edge_b_ || then->object_a_ != object_a_ || then->object_b_ != object_b_ ||
        then->branch_ != branch_ || then->side_a_ != side_a_ || then->side_b_ != side_b_ ||
        edge_a_->type_code() != gobject::kCodeIncidence || edge_b_->type_code() != gobject::kCodeIncidence ||
        GetContext() == nullptr || !PointsApart(*object_a_, *object_b_))
        return false;
    // The target's present coefficients are compared with those seen after the previous run, so a
    // line moved in the meantime does not count as a repeat.
    const s_line line = target_->as_line();
    if (!SymExactRecipe::SameNumber(line.n.x, then->m_seen.n.x) ||
        !SymExactRecipe::SameNumber(line.n.y, then->m_seen.n.y) ||
        !SymExactRecipe::SameNumber(line.c, then->m_seen.c))
        return false;
    const SymBasicGeomObj* own = SymbolicPartOf(target_.Get());
    if (own == nullptr || own->recipe().GetKind() != SymExactRecipe::kLineThroughTwoPoints ||
        !own->recipe().StillHeld(*own))
        return false;
    // A drawn name adds a condition: the constant must still be that variable, and both its node
    // and its handle must show the recorded number.
    if (!own->recipe().Names().empty()) {
        const auto* named = dynamic_cast<const RVIntermediateVariable*>(own->scalar(2).GetNode());
        if (named == nullptr || named->GetVariable().GetNode() == nullptr ||
            !SymExactRecipe::SameNumber(named->GetVariable().GetNode()->NumericValue(),
                                        own->recipe().Numbers()[0]) ||
            !SymExactRecipe::SameNumber(named->GetVariable().GetValue(), own->recipe().Numbers()[0]))
            return false;
    }
    return EdgesConsumedAsBefore(*target_);
}

// Offsets the given line by the edge's exact value. The numeric step comes first, and its side and
// orientation decide the two signs below.
void SymConstructLParallelD::construct()
{
    construct_l_parallel_d::construct();
    const SymBasicGeomObj* reference = SymbolicPartOf(given_.Get());
    SymbolicConstructionContext* context = GetContext();
    if (!target_->is_valid() || reference == nullptr || context == nullptr)
        return;
    SymScalar d = context->EdgeValue(*edge_);
    // Side -1 measures towards the other side of the reference: a value of 3 becomes an offset of
    // -3. Other values leave the sign alone.
    if (side_ == -1)
        d = -d;
    SymLine line = GetFormulas()->OffsetLine(reference->SymbolicLine(), d);
    // Reverses the line in place: normal (0, 1) with constant -3 becomes (0, -1) with 3, which
    // still describes y = 3.
    if (same_orientation_ == 0)
        line = SymLine(line.GetNormal().Negated(), -line.GetConstant());
    StoreExactLine(*target_, line);
}
