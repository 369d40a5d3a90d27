/*
 * Builds lines at an exact angle to a reference line, either with a free offset or at a distance
 * from a point or circle. The numeric construction runs first, and the exact formula then uses its
 * orientation and side. The second kind also remembers the stored trees and the choices made while
 * building, so a later run with the same choices can re-evaluate those trees and skip the build.
 */
#include "engine/symbolic/SymConstructLA.h"

#include "engine/construct/construct_c_d_d_d.h"
#include "engine/graph/gangle.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/s_line.h"

namespace {

bool IsStraightKind(int kind)
{
    return kind == gobject::kCodeLine || kind == gobject::kCodeSegment;
}

// The exact angle value of the edge, plus pi when its add-pi flag is set.
SymScalar AngleWithTurn(const SymbolicConstructionContext& context, const edge& angle)
{
    SymScalar a = context.EdgeValue(angle);
    if (const auto* numeric = dynamic_cast<const gangle*>(&angle);
        numeric != nullptr && (numeric->orientation() & gangle::kSignsAgree) != 0)
        a = a + Pi();
    return a;
}

// The add-pi bit of the angle edge's orientation.
int TurnOf(const edge& angle)
{
    const auto* numeric = dynamic_cast<const gangle*>(&angle);
    return numeric != nullptr ? numeric->orientation() & gangle::kSignsAgree : 0;
}

// The constant of the target's numeric line with a unit normal.
SCReal DrawnConstant(const gobject& target)
{
    // The line is copied, so normalizing it leaves the target's own line unchanged.
    s_line drawn = target.as_line();
    drawn.Normalize();
    return drawn.c;
}

} // namespace

void SymConstructLA::construct()
{
    construct_l_a::construct();
    SymbolicConstructionContext* context = GetContext();
    const SymBasicGeomObj* reference = SymbolicPartOf(reference_.Get());
    const SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    if (context == nullptr || part == nullptr)
        return;
    // The sign is turned once here and again in the call below. Orientation 0 therefore passes
    // minus the angle and other values pass plus the angle, the same sense as in SymConstructLAD.
    SymScalar a = AngleWithTurn(*context, *angle_edge_);
    if (orientation_ != 0)
        a = -a;
    const int stored = part->stored_kind();
    if (reference == nullptr || !IsStraightKind(reference_->effective_kind()) ||
        (stored != SymBasicGeomObj::kLine && stored != gobject::kCodeSegment)) {
        invalidate();
        return;
    }
    StoreExactLine(*target_, GetFormulas()->LineAtAngleFreeOffset(reference->SymbolicLine(), -a,
                                                                  DrawnConstant(*target_)));
}

bool SymConstructLAD::HasNumericStep() const
{
    if (reference_ == nullptr || distance_object_ == nullptr || SymbolicPartOf(reference_.Get()) == nullptr ||
        SymbolicPartOf(distance_object_.Get()) == nullptr || !IsStraightKind(reference_->effective_kind()))
        return false;
    const int kind = distance_object_->effective_kind();
    return kind == gobject::kCodeCircle || kind == gobject::kCodePoint;
}

void SymConstructLAD::construct()
{
    // The trees of the last run are let go as a build replaces them.
    m_replayable = false;
    for (SymScalar& stored : m_stored)
        stored = SymScalar(static_cast<RValue*>(nullptr));
    m_choices.Clear();
    construct_l_a_d::construct();
    SymbolicConstructionContext* context = GetContext();
    const SymBasicGeomObj* reference = SymbolicPartOf(reference_.Get());
    const SymBasicGeomObj* object = SymbolicPartOf(distance_object_.Get());
    if (!target_->is_valid() || context == nullptr || reference_ == nullptr || distance_object_ == nullptr)
        return;
    // The scope has to be open before the first exact term is made, so that choices made on the
    // way to the line are noted in m_choices.
    const NoteChoicesScope noting(context, m_choices);
    const SymScalar d = EdgeDistanceTerm(*distance_edge_, side_);
    // The angle without the added pi is kept apart for the far endpoint's distance, whose sign is
    // chosen separately.
    const SymScalar a0 = context->EdgeValue(*angle_edge_);
    SymScalar a = AngleWithTurn(*context, *angle_edge_);
    if (orientation_ == 0)
        a = -a;
    const int kind = distance_object_->effective_kind();
    if (reference == nullptr || object == nullptr || !IsStraightKind(reference_->effective_kind()) ||
        (kind != gobject::kCodeCircle && kind != gobject::kCodePoint)) {
        invalidate();
        return;
    }
    SymLine line;
    // An incidence puts the line through the point itself, so the distance term d is left out of
    // the formula.
    if (distance_edge_->type_code() == gobject::kCodeIncidence) {
        RecordFarEndpointDistance(a0);
        line = GetFormulas()->LineThroughPointAtAngle(reference->SymbolicLine(), a, object->SymbolicPoint());
    } else {
        line =
            GetFormulas()->LineAtAngleAndDistance(object->SymbolicPoint(), a, reference->SymbolicLine(), d);
    }
    const SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    // A full choice list may lack some choice of this build, so the line is stored but not marked
    // for replay.
    if (!StoreExactLine(*target_, line) || part == nullptr || m_choices.IsFull())
        return;
    for (int i = 0; i < 3; ++i)
        m_stored[i] = part->scalar(i);
    m_side = side_;
    m_orientation = orientation_;
    m_turn = TurnOf(*angle_edge_);
    m_replayable = true;
}

// Refreshes the numbers of the last built line without making new trees. False means the stored
// formula cannot stand for this run: a choice differs, the target holds other trees, or the
// numeric step did not give a valid line.
bool SymConstructLAD::ReplayNumbers()
{
    SymBasicGeomObj* own = SymbolicPartOf(target_.Get());
    SymbolicConstructionContext* context = GetContext();
    // The side of an incidence does not enter its distance term.
    if (!m_replayable || own == nullptr || context == nullptr ||
        (!is_incidence(*distance_edge_) && side_ != m_side) || orientation_ != m_orientation ||
        TurnOf(*angle_edge_) != m_turn)
        return false;
    // Nodes are compared by identity. If another step has stored a different formula on the
    // target, re-evaluating it would not repeat this construction.
    for (int i = 0; i < 3; ++i)
        if (own->scalar(i).GetNode() != m_stored[i].GetNode())
            return false;
    construct_l_a_d::construct();
    if (!target_->is_valid() || !m_choices.Hold(context->ReplayEvaluator()))
        return false;
    context->Reevaluate(*own);
    target_->set_state(gobject::kExactDone);
    return true;
}

void SymConstructLAD::RecordFarEndpointDistance(const SymScalar& angle)
{
    SymbolicConstructionContext* context = GetContext();
    gobject* p = distance_object_.Get();
    if (context == nullptr || p == nullptr || reference_->type_code() != gobject::kCodeSegment)
        return;
    gobject* q = nullptr;
    // An object that is neither end of the segment leaves q null, and no distance is recorded.
    if (reference_->part(0) == p)
        q = reference_->part(1);
    else if (reference_->part(1) == p)
        q = reference_->part(0);
    SymScalar s;
    if (q == nullptr || !q->has_state(gobject::kExactDone) || !context->KnownDistance(p, q, s))
        return;
    // The height of Q over a line through P is |PQ| sin(angle): a length of 2 at an angle of pi/6
    // gives 1. The choice that follows settles which side counts as positive.
    s = s * Sin(angle);
    if (context->Choose(NumericChoices::kFarEndSign, *q, *target_, s) != 0)
        s = -s;
    context->RecordDistance(q, target_.Get(), s);
}
