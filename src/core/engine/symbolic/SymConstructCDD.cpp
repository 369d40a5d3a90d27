/*
 * Places a target at given distances from two objects. The numeric base runs first, then
 * BuildTwoDistancePoint writes the same place as a formula of the objects' exact values, chosen by
 * which objects are straight. The three construct methods share that builder and hand it the
 * edges, sides and branch through TwoDistanceInputs, so the base has to run before it. The result
 * goes into the target's symbolic part and kExactDone is set. The plain and given-radius kinds
 * then record directions with the context. The plain kind also keeps its trees and choices, so
 * ReplayNumbers can re-evaluate them without a new build.
 */
#include "engine/symbolic/SymConstructCDD.h"

#include "engine/construct/construct_c_d_d_d.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymEdge.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymBaseVector.h"

namespace {

// The exact pieces of the two objects the target is placed from.
struct TwoObjects
{
    // The flags tell which pieces are filled: a straight object sets its line and leaves its
    // centre default, a round one does the reverse. The circles are filled either way.
    bool straight1 = false;
    bool straight2 = false;
    SymPoint c1, c2;
    SymLine l1, l2;
    SymCircle circle1, circle2;
};

// Returns false, with out untouched, when either object has no symbolic part.
bool ReadObjects(const gobject& o1, const gobject& o2, TwoObjects& out)
{
    const auto* p1 = dynamic_cast<const SymBasicGeomObj*>(&o1);
    const auto* p2 = dynamic_cast<const SymBasicGeomObj*>(&o2);
    if (p1 == nullptr || p2 == nullptr)
        return false;
    out.straight1 = !is_round(o1);
    out.straight2 = !is_round(o2);
    if (out.straight1)
        out.l1 = p1->SymbolicLine();
    else
        out.c1 = p1->SymbolicPoint();
    if (out.straight2)
        out.l2 = p2->SymbolicLine();
    else
        out.c2 = p2->SymbolicPoint();
    // An object not stored as a circle gets radius 0, so a point can stand in as a circle of no
    // size. Only the touching case reads these, and there both objects are round.
    out.circle1 =
        SymCircle(p1->SymbolicPoint(),
                  p1->stored_kind() == SymBasicGeomObj::kCircle ? p1->SymbolicScalar() : SymScalar(0));
    out.circle2 =
        SymCircle(p2->SymbolicPoint(),
                  p2->stored_kind() == SymBasicGeomObj::kCircle ? p2->SymbolicScalar() : SymScalar(0));
    return true;
}

// Takes the exact value when the edge is symbolic, else its number as a constant. A null edge
// gives radius 0, which passes the finite test; a false return means the radius cannot be used.
bool ExactRadiusOfEdge(const edge_ptr& radius, SymScalar& out)
{
    const auto* exact = dynamic_cast<const SymEdge*>(radius.Get());
    out = exact != nullptr ? exact->Value() : SymScalar(radius ? radius->numeric_value() : SCReal(0));
    return out.GetValue().IsFinite();
}

// The fields of the numeric two-object step that the exact step reads.
struct TwoDistanceInputs
{
    // Members ending in 1 belong together, as do those ending in 2. The pointers are borrowed from
    // the construction's handles, so this is meant to live no longer than the call that fills it.
    const edge* edge1;
    const edge* edge2;
    int side1;
    int side2;
    int branch;
    const gobject* object1;
    const gobject* object2;
    gcirc* target;
    // The numeric step found both loci to be one line.
    bool oneLine;
};

// Touching loci share a single point, so there is no branch to choose: circles of radius 2 and 3
// with centres 5 apart meet once, 2 from the first centre. The test reads the recorded relations,
// not the numbers.
bool TouchingPoint(const SymbolicConstructionContext& context, const TwoDistanceInputs& in)
{
    return context.FindEdgeOfKind(in.object1, in.object2, gobject::kCodeTangency) != nullptr &&
           context.IsIncident(in.target, in.object1) && context.IsIncident(in.target, in.object2);
}

// The exact point at the two distances, on the numeric step's sides and
// branch. `radius` and `adjust` serve the free-radius kind: its radius
// moves when a line's offset misses the circle about the other centre.
void BuildTwoDistancePoint(SymConstruction& self, const TwoDistanceInputs& in, bool touching, SymPoint& out,
                           SymScalar* radius)
{
    // Returning here leaves out as the caller set it, which is the target's present exact point.
    SymbolicConstructionContext* context = self.GetContext();
    SymConstructionFormulas* formulas = self.GetFormulas();
    TwoObjects o;
    if (context == nullptr || formulas == nullptr || !ReadObjects(*in.object1, *in.object2, o))
        return;
    SymScalar t1 = self.EdgeDistanceTerm(*in.edge1, in.side1);
    SymScalar t2 = self.EdgeDistanceTerm(*in.edge2, in.side2);
    // The incidence formulas take no distance term for the line the target lies on. With a free
    // radius the general formulas are kept, because the term itself may be moved below.
    const bool incidence1 = radius == nullptr && in.edge1->type_code() == gobject::kCodeIncidence;
    const bool incidence2 = radius == nullptr && in.edge2->type_code() == gobject::kCodeIncidence;
    const int b = in.branch;
    int flag = 0;
    bool known = false;
    if (o.straight1 && o.straight2) {
        // On one line the two distances leave the target where the numeric
        // step put it: a new parameter along the line, as the crossing of
        // parallel lines has no formula.
        if (in.oneLine)
            out = formulas->PointOnOffsetLineAtFreeParameter(o.l1, t1, in.target->as_point());
        else
            out = incidence1 && incidence2
                      ? formulas->LineIntersection(o.l1, o.l2)
                      : formulas->PointAtDistancesFromLines(o.l1, t1, o.l2, t2, SymPoint());
    } else if (o.straight1) {
        // Distance from the round object's centre to the line, which decides whether the offset
        // line reaches the circle of radius t2.
        const SymScalar e = context->DistanceToLine(in.object2, in.object1, known);
        // Has to precede the formula below: it changes t1, t2 and the radius in place, so that the
        // crossing is built from terms that meet. The circle's term goes in as p and the line's as
        // q, the latter with its coefficient turned by the side.
        if (radius != nullptr) {
            const int k1 = radius_coefficient(*in.edge1, *in.target, in.side1);
            const int k2 = radius_coefficient(*in.edge2, *in.target, in.side2);
            SymConstructCDDFreeRadius::AdjustFreeRadius(e, t2, t1, *radius, k2, -in.side1 * k1);
        }
        out = incidence1 ? formulas->LineCircleIntersection(o.c2, t2, o.l1, e, b, flag)
                         : formulas->PointAtDistancesFromLineAndPoint(o.c2, t2, o.l1, t1, e, b, flag);
    } else if (o.straight2) {
        // The formulas want the centre before the line. Here that is already the order of the
        // objects, so the branch goes in with the opposite sign to the case where the line comes
        // first.
        const SymScalar e = context->DistanceToLine(in.object1, in.object2, known);
        out = incidence2 ? formulas->LineCircleIntersection(o.c1, t1, o.l2, e, -b, flag)
                         : formulas->PointAtDistancesFromLineAndPoint(o.c1, t1, o.l2, t2, e, -b, flag);
    } else if (touching) {
        out = formulas->TouchingPointOfCircles(o.circle1, o.circle2);
    } else {
        const SymScalar D = context->DistanceBetween(in.object1, in.object2, known);
        out = formulas->CircleCircleIntersection(o.c1, t1, o.c2, t2, D, -b, flag, in.target->as_point());
    }
}

// Names the coordinates, stores the point and marks the target current.
void StoreNamedPoint(SymbolicConstructionContext& context, SymBasicGeomObj& part, gobject& target, SymPoint p)
{
    // The state is set last because RecordDirectionToPoint reads kExactDone as proof that an
    // object's exact value belongs to this run.
    context.NameVectorComponents(p, 0);
    part.SetSymbolicCentre(p);
    target.set_state(gobject::kExactDone);
}

bool IsCentred(const gobject& o)
{
    const int kind = o.effective_kind();
    return kind == gobject::kCodeCircle || kind == gobject::kCodePoint;
}

// The recorders read the angle of the normal, so a line whose normal is held in another form
// yields no directions.
bool HasPolarNormal(const SymLine& line)
{
    return line.GetNormal().RepresentationKind() == SymBaseVector::kPolar;
}

// An object without a symbolic part gives a default-built line.
SymLine ExactLineOf(const gobject& o)
{
    const auto* part = dynamic_cast<const SymBasicGeomObj*>(&o);
    return part != nullptr ? part->SymbolicLine() : SymLine();
}

// The direction from w to the target along the line whose polar normal is
// known, when w has its exact value in this run.
void RecordDirectionToPoint(SymbolicConstructionContext& context, gobject* w, gobject* target,
                            const SymLine& line)
{
    if (w == nullptr || !w->has_state(gobject::kExactDone) || !HasPolarNormal(line))
        return;
    // The normal's angle fixes the direction only up to a half turn: a normal at 90 degrees leaves
    // 0 or 180. Both ends are therefore passed along with it.
    context.RecordAngle(w, target, context.ChordDirection(w, target, line.GetNormal().Angle()));
}

// The directions to the target from the other objects on the line.
void RecordDirectionsAlongLine(SymbolicConstructionContext& context, const gobject& v, gobject* target,
                               const SymLine& line)
{
    // Spares the walk over the edges when no direction could come of it; RecordDirectionToPoint
    // repeats the test because it is also called on its own.
    if (!HasPolarNormal(line))
        return;
    for (edge* e = v.first_edge(); e != nullptr; e = v.next_edge(*e)) {
        gobject* w = e->other_end(&v);
        if (e->type_code() == gobject::kCodeIncidence && w != nullptr && w != target)
            RecordDirectionToPoint(context, w, target, line);
    }
}

// The relations a point placed on or at a centred object and a second
// object creates: directions along the lines it lies on, from a circle's
// centre through a touching line, and from the target to a circle's centre.
void RecordCentredAndOther(SymbolicConstructionContext& context, const edge& onCentred, gobject* centred,
                           const edge& onOther, gobject* other, gobject* target)
{
    // The incidence in question is the target's on the centred object. When the other object is
    // centred too, the block for lines is skipped and just the direction to this object's centre
    // can be recorded.
    const bool incidence = onCentred.type_code() == gobject::kCodeIncidence;
    const int kind = centred->effective_kind();
    if (!IsCentred(*other)) {
        if (onOther.type_code() == gobject::kCodeIncidence)
            RecordDirectionsAlongLine(context, *other, target, ExactLineOf(*other));
        if (kind == gobject::kCodeCircle && incidence)
            context.RecordTangentDirections(target, centred, other);
    }
    if (incidence && (kind == gobject::kCodeCircle || kind == 1)) {
        // The direction needs the centre as an object of its own, so nothing is recorded when the
        // first part is absent or is not a point.
        gobject* centre = centred->part(0);
        if (centre != nullptr && centre->type_code() == gobject::kCodePoint)
            context.RecordDirectionToApex(target, centre);
    }
}

// The direction relations the new point creates with its two objects.
void RecordTwoDistanceRelations(SymbolicConstructionContext& context, const TwoDistanceInputs& in)
{
    // The inputs hold const pointers, while the recording helpers take the objects as non-const.
    auto* o1 = const_cast<gobject*>(in.object1);
    auto* o2 = const_cast<gobject*>(in.object2);
    gobject* target = in.target;
    // With two centred objects the first one plays the centred part and the second is passed as
    // the other.
    if (IsCentred(*o1)) {
        RecordCentredAndOther(context, *in.edge1, o1, *in.edge2, o2, target);
    } else if (IsCentred(*o2)) {
        RecordCentredAndOther(context, *in.edge2, o2, *in.edge1, o1, target);
    } else {
        if (in.edge1->type_code() == gobject::kCodeIncidence)
            RecordDirectionsAlongLine(context, *o1, target, ExactLineOf(*o1));
        if (in.edge2->type_code() == gobject::kCodeIncidence)
            RecordDirectionsAlongLine(context, *o2, target, ExactLineOf(*o2));
        if (in.edge1->type_code() == gobject::kCodeIncidence &&
            in.edge2->type_code() == gobject::kCodeIncidence)
            for (const gobject* o : {in.object1, in.object2})
                if (o->type_code() == gobject::kCodeCongruence3)
                    context.RecordCongruenceDirections(o);
    }
}

} // namespace

void SymConstructCDD::RecordRelations()
{
    SymbolicConstructionContext* context = GetContext();
    if (context == nullptr || !given_a_ || !given_b_)
        return;
    // The initializer is positional and must follow the member order of TwoDistanceInputs. Swapped
    // sides or swapped objects would still compile.
    RecordTwoDistanceRelations(*context, {edge_a_.Get(), edge_b_.Get(), side_a_, side_b_, branch_,
                                          given_a_.Get(), given_b_.Get(), target_.Get(), loci_coincide()});
}

void SymConstructCDD::RecordDirectionsAlongLine(const gobject& line, const SymLine& exact)
{
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function, and the call with four arguments would not compile.
    if (SymbolicConstructionContext* context = GetContext())
        ::RecordDirectionsAlongLine(*context, line, target_.Get(), exact);
}

void SymConstructCDD::RecordDirectionToPoint(gobject* point, const SymLine& line)
{
    if (SymbolicConstructionContext* context = GetContext())
        ::RecordDirectionToPoint(*context, point, target_.Get(), line);
}

// Passes the given objects on untested; BuildSymbolicPoint and construct check them before coming
// here.
bool SymConstructCDD::IsTouchingPoint() const
{
    const SymbolicConstructionContext* context = GetContext();
    return context != nullptr &&
           TouchingPoint(*context, {edge_a_.Get(), edge_b_.Get(), side_a_, side_b_, branch_, given_a_.Get(),
                                    given_b_.Get(), target_.Get(), loci_coincide()});
}

// Leaves out unchanged when a given object is missing. The null radius marks the terms as fixed,
// so the incidence formulas may be used.
void SymConstructCDD::BuildSymbolicPoint(SymPoint& out)
{
    if (!given_a_ || !given_b_)
        return;
    const TwoDistanceInputs in{edge_a_.Get(),  edge_b_.Get(),  side_a_,       side_b_,        branch_,
                               given_a_.Get(), given_b_.Get(), target_.Get(), loci_coincide()};
    BuildTwoDistancePoint(*this, in, IsTouchingPoint(), out, nullptr);
}

namespace {

bool IsPointOrStraight(const gobject& o)
{
    const int kind = o.effective_kind();
    return kind == gobject::kCodePoint || kind == gobject::kCodeLine || kind == gobject::kCodeSegment;
}

// Apart by more than the formulas take for one place (they place a point
// about two centres that meet at a free angle).
bool CentresApart(const gobject& a, const gobject& b)
{
    // Only two points can be centres that meet, so other pairs count as apart. A distance of 0.5
    // passes, 1e-7 does not, and neither does a distance that is not finite.
    if (a.effective_kind() != gobject::kCodePoint || b.effective_kind() != gobject::kCodePoint)
        return true;
    const SCReal d = s_vector::Distance(a.as_point(), b.as_point());
    return d.IsFinite() && d > SCReal(1e-6);
}

} // namespace

// Coinciding loci and meeting centres are ruled out because their formulas carry a free parameter,
// which re-evaluating the tree would leave at its old value. Dereferences both given objects, so
// they must be set.
bool SymConstructCDD::Replayable() const
{
    return target_->type_code() == gobject::kCodePoint && IsPointOrStraight(*given_a_) &&
           IsPointOrStraight(*given_b_) && CentresApart(*given_a_, *given_b_) && !loci_coincide() &&
           !IsTouchingPoint();
}

// The replay record is cleared before anything can fail, so an early return leaves the
// construction unreplayable and not tied to trees of an earlier run.
void SymConstructCDD::construct()
{
    // The trees of the last run are let go as a build replaces them.
    m_replayable = false;
    for (SymScalar& stored : m_stored)
        stored = SymScalar(static_cast<RValue*>(nullptr));
    m_choices.Clear();
    construct_c_d_d::construct();
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    SymbolicConstructionContext* context = GetContext();
    if (!target_->is_valid() || part == nullptr || context == nullptr || !given_a_ || !given_b_)
        return;
    // Must be a named local placed before the build: choices are noted into m_choices while it
    // lives, which here is until the function returns.
    const NoteChoicesScope noting(context, m_choices);
    // Starts from the point already held, so a build that returns early stores that point again.
    SymPoint p = part->SymbolicPoint();
    BuildSymbolicPoint(p);
    StoreNamedPoint(*context, *part, *target_, p);
    RecordRelations();
    // A full list may lack some choices, and a replay could then miss one that has changed.
    if (m_choices.IsFull() || !Replayable())
        return;
    // Taken after StoreNamedPoint, so these are the nodes the part really holds; ReplayNumbers
    // compares them by identity.
    m_stored[0] = part->scalar(0);
    m_stored[1] = part->scalar(1);
    m_sides[0] = side_a_;
    m_sides[1] = side_b_;
    m_branch = branch_;
    m_replayable = true;
}

// Comparing nodes catches a part whose scalars were replaced since the last build: equal numbers
// in a different tree do not count as the same formula.
bool SymConstructCDD::ReplayNumbers()
{
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    SymbolicConstructionContext* context = GetContext();
    // The side of an incidence does not enter its distance term.
    if (!m_replayable || part == nullptr || context == nullptr ||
        (!is_incidence(*edge_a_) && side_a_ != m_sides[0]) ||
        (!is_incidence(*edge_b_) && side_b_ != m_sides[1]) || branch_ != m_branch ||
        part->scalar(0).GetNode() != m_stored[0].GetNode() ||
        part->scalar(1).GetNode() != m_stored[1].GetNode())
        return false;
    // Gives the target its new position before the remaining tests. If one of them fails, the
    // numbers have moved but the exact part has not been re-evaluated, and the false return
    // reports that.
    construct_c_d_d::construct();
    if (!target_->is_valid() || !CentresApart(*given_a_, *given_b_) || loci_coincide() ||
        !m_choices.Hold(context->ReplayEvaluator()))
        return false;
    // Same trees, new numbers: nothing is built or named here, and the relations are not recorded
    // again.
    context->Reevaluate(*part);
    target_->set_state(gobject::kExactDone);
    return true;
}

void SymConstructCDDRadius::construct()
{
    // The radius is read before the numeric step, so one that is not finite invalidates the target
    // without the base running.
    SymScalar v;
    if (!ExactRadiusOfEdge(radius_source_, v)) {
        invalidate();
        return;
    }
    construct_c_d_d_radius::construct();
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    SymbolicConstructionContext* context = GetContext();
    if (!target_->is_valid() || part == nullptr || context == nullptr || !given_a_ || !given_b_)
        return;
    part->SetSymbolicScalar(v, 1);
    // The flag is raised while the point is built and then put back to what it was. A return added
    // between here and the restoring call would leave it raised on a target that did not have it.
    const bool known = target_->has_display(gobject::kGivenRadius);
    target_->set_display(gobject::kGivenRadius);
    const TwoDistanceInputs in{edge_a_.Get(),  edge_b_.Get(),  side_a_,       side_b_,        branch_,
                               given_a_.Get(), given_b_.Get(), target_.Get(), loci_coincide()};
    SymPoint p = part->SymbolicPoint();
    // No radius is handed over, since a given radius must not move to make the loci meet.
    BuildTwoDistancePoint(*this, in, TouchingPoint(*context, in), p, nullptr);
    StoreNamedPoint(*context, *part, *target_, p);
    target_->set_display(gobject::kGivenRadius, known);
    RecordTwoDistanceRelations(*context, in);
}

// Solves for the change x of the radius that makes the loci just touch. Too far apart: e=10, p=3,
// q=2 with both coefficients 1 gives x=2.5, so p=5.5 and q=4.5 add up to 10. Offset beyond the
// circle: e=1, p=2, q=9, kp=1, kq=-1 gives x=3, so q=6 equals e+p. When the coefficients cancel, x
// stays 0 and the gap remains; loci that already meet return untouched.
void SymConstructCDDFreeRadius::AdjustFreeRadius(SymScalar e, SymScalar& p, SymScalar& q, SymScalar& radius,
                                                 int kp, int kq)
{
    SymScalar x(0);
    if (e.GetValue() > (p + q).GetValue()) {
        if (kq + kp != 0)
            x = ((e - p) - q) / SymScalar(kq + kp);
    } else if (q.GetValue() > (e + p).GetValue()) {
        if (kq - kp != 0)
            x = ((e - q) + p) / SymScalar(kq - kp);
    } else {
        return;
    }
    p = p + SymScalar(kp) * x;
    q = q + SymScalar(kq) * x;
    radius = radius + x;
}

// Passing the radius by address lets the builder move it, so on return it may be the parameter
// plus a correction.
void SymConstructCDDFreeRadius::BuildSymbolicPoint(SymPoint& out, SymScalar& radius)
{
    if (!given_a_ || !given_b_)
        return;
    const TwoDistanceInputs in{edge_a_.Get(),  edge_b_.Get(),  side_a_,       side_b_,        branch_,
                               given_a_.Get(), given_b_.Get(), target_.Get(), loci_coincide()};
    BuildTwoDistancePoint(*this, in, false, out, &radius);
}

void SymConstructCDDFreeRadius::construct()
{
    construct_c_d_d_free_radius::construct();
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    SymbolicConstructionContext* context = GetContext();
    if (!target_->is_valid() || part == nullptr || context == nullptr)
        return;
    // The parameter starts at the radius the numeric step found and is stored before the build.
    // The notifier receives the parameter itself, before any correction is added to it.
    SymScalar rho = context->NewRadiusParameter(target_->as_circle().radius);
    part->SetSymbolicScalar(rho, 1);
    if (context->Notifier().Accepts(rho))
        context->Notifier().OnRadius(gobject_ptr(target_.Get()), rho);
    SymPoint p = part->SymbolicPoint();
    BuildSymbolicPoint(p, rho);
    part->SetSymbolicCentre(p);
    // Stored a second time because the build may have replaced rho by a corrected expression;
    // without this the radius would not match the centre.
    part->SetSymbolicScalar(rho, 1);
    target_->set_state(gobject::kExactDone);
}
