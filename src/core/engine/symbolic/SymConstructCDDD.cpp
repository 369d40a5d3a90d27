/*
 * Builds the exact circle that meets three conditions, one per given object. The numeric base
 * places the target first; BuildSymbolicCircle then gathers each input's exact pieces, distance
 * term, side and radius coefficient, and picks a formula by how many inputs are centred. Within a
 * case, special layouts such as mutual tangency are tried before the general formula. A status of
 * 0 lets construct store the circle and set kExactDone, while a nonzero one invalidates the target
 * even though the numeric step succeeded.
 */
#include "engine/symbolic/SymConstructCDDD.h"

#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "geom/s_line.h"
#include "geom/s_point.h"

namespace {

bool IsCentredInput(const gobject& o)
{
    const int kind = o.effective_kind();
    return kind == gobject::kCodeCircle || kind == gobject::kCodePoint;
}

// The exact pieces of one input and its share of the condition.
struct Input
{
    // One entry per given object, in the order a, b, c. A centred input fills point and circle,
    // the others fill line; the case split decides which may be read.
    const gobject* object = nullptr;
    const edge* link = nullptr;
    SymScalar t;
    int b = 0;
    int side = 1;
    SymPoint point;
    SymCircle circle;
    SymLine line;
};

} // namespace

// Needs six relations: the three given objects touch pairwise and the target touches each of them.
// The handles are dereferenced, so they must be set.
bool SymConstructCDDD::AllMutuallyTangent() const
{
    const gobject* a = given_a_.Get();
    const gobject* b = given_b_.Get();
    const gobject* c = given_c_.Get();
    return a->is_tangent_to(b) && b->is_tangent_to(c) && c->is_tangent_to(a) && target_->is_tangent_to(a) &&
           target_->is_tangent_to(b) && target_->is_tangent_to(c);
}

// Unlike AllMutuallyTangent, this does not ask p and q to touch each other, so it suits two lines
// and a circle touching both.
bool SymConstructCDDD::TouchesBothAndAll(const gobject* v, const gobject* p, const gobject* q) const
{
    return v->is_tangent_to(p) && v->is_tangent_to(q) && target_->is_tangent_to(given_a_.Get()) &&
           target_->is_tangent_to(given_b_.Get()) && target_->is_tangent_to(given_c_.Get());
}

bool SymConstructCDDD::IsIncidentTangentPair(const edge* e1, const edge* e2) const
{
    // Swaps the local pointers only, so the pair is recognised in either order and the caller's
    // edges stay as they were.
    if (e2->type_code() == gobject::kCodeIncidence && e1->type_code() == gobject::kCodeTangency)
        std::swap(e1, e2);
    if (e1->type_code() != gobject::kCodeIncidence || e2->type_code() != gobject::kCodeTangency)
        return false;
    // The pair counts when the object the target lies on is itself on the object the target
    // touches, which fixes where the target touches it.
    const gobject* on = e1->other_end(target_.Get());
    const gobject* touched = e2->other_end(target_.Get());
    return on != nullptr && touched != nullptr && on->is_incident_to(touched);
}

bool SymConstructCDDD::HasIncidentTangentPair() const
{
    const edge* a = edge_a_.Get();
    const edge* b = edge_b_.Get();
    const edge* c = edge_c_.Get();
    return IsIncidentTangentPair(a, b) || IsIncidentTangentPair(b, c) || IsIncidentTangentPair(a, c);
}

// Handles a circle through two points that touches a line at one of them. The point on the line
// goes in first as the touching point: touching the x axis at (0,0) and passing through (2,2)
// gives centre (0,2) and radius 2. If neither point is on the line it returns false with out and
// flag untouched, so the caller can go on to other formulas.
bool SymConstructCDDD::TryCircleTangentAtPoint(const gobject* p, const gobject* q, const gobject* l,
                                               SymCircle& out, int& flag) const
{
    if (!target_->is_incident_to(p) || !target_->is_incident_to(q) || !target_->is_tangent_to(l))
        return false;
    const SymBasicGeomObj* pp = SymbolicPartOf(p);
    const SymBasicGeomObj* qp = SymbolicPartOf(q);
    const SymBasicGeomObj* lp = SymbolicPartOf(l);
    if (pp == nullptr || qp == nullptr || lp == nullptr || GetFormulas() == nullptr)
        return false;
    if (l->is_incident_to(p))
        out = GetFormulas()->CircleTangentToLineAtPoint(pp->SymbolicPoint(), qp->SymbolicPoint(),
                                                        lp->SymbolicLine(), flag);
    else if (l->is_incident_to(q))
        out = GetFormulas()->CircleTangentToLineAtPoint(qp->SymbolicPoint(), pp->SymbolicPoint(),
                                                        lp->SymbolicLine(), flag);
    else
        return false;
    return true;
}

// Returns 0 when out holds a usable circle. Missing inputs give 1, otherwise the status is what
// the chosen formula left in flag.
int SymConstructCDDD::BuildSymbolicCircle(SymCircle& out)
{
    SymConstructionFormulas* formulas = GetFormulas();
    if (formulas == nullptr || !given_a_ || !given_b_ || !given_c_)
        return 1;
    const gobject* objects[] = {given_a_.Get(), given_b_.Get(), given_c_.Get()};
    const edge* edges[] = {edge_a_.Get(), edge_b_.Get(), edge_c_.Get()};
    Input in[3];
    for (int i = 0; i < 3; ++i) {
        in[i].object = objects[i];
        in[i].link = edges[i];
        in[i].side = side(i);
        in[i].t = InputTerm(*edges[i], *target_, *objects[i], in[i].side);
    }
    for (int i = 0; i < 3; ++i)
        in[i].b = radius_coefficient(*edges[i], *target_, in[i].side);
    // Lists of indices into in, keeping the given order. Each input lands in exactly one, so nc +
    // ns is 3 and the entries read in each case below exist.
    int centred[3], straight[3];
    int nc = 0, ns = 0;
    for (int i = 0; i < 3; ++i) {
        const SymBasicGeomObj* part = SymbolicPartOf(objects[i]);
        if (part == nullptr)
            return 1;
        if (IsCentredInput(*objects[i])) {
            in[i].point = part->SymbolicPoint();
            in[i].circle = part->SymbolicCircle();
            centred[nc++] = i;
        } else {
            in[i].line = part->SymbolicLine();
            straight[ns++] = i;
        }
    }
    const int branch = configuration();
    int flag = 0;
    // Three incident points need no side or branch, so they come first. Signs differ by formula:
    // the general one takes the radius coefficients negated, the touching-circles one as they are.
    if (nc == 3) {
        const Input &p1 = in[0], &p2 = in[1], &p3 = in[2];
        if (IsPointIncidence(*edges[0], *target_) && IsPointIncidence(*edges[1], *target_) &&
            IsPointIncidence(*edges[2], *target_))
            out = formulas->CircleThroughThreePoints(p1.point, p2.point, p3.point);
        else if (AllMutuallyTangent())
            out = formulas->CircleTouchingThreeTouchingCircles(p1.circle, p1.b, p2.circle, p2.b, p3.circle,
                                                               p3.b, branch, target_->as_point(), flag);
        else
            out = formulas->CircleFromThreeCentres(p1.point, p1.t, -p1.b, p2.point, p2.t, -p2.b, p3.point,
                                                   p3.t, -p3.b, branch, flag, HasIncidentTangentPair());
    } else if (nc == 2) {
        // The tangent-at-a-point layout is tried first; when it does not apply, flag is still 0
        // for the formulas after it.
        const Input &a = in[centred[0]], &b = in[centred[1]], &l = in[straight[0]];
        SymCircle special;
        if (TryCircleTangentAtPoint(a.object, b.object, l.object, special, flag))
            out = special;
        else if (AllMutuallyTangent())
            out =
                formulas->CircleTouchingTwoTouchingCirclesAndLine(a.circle, a.b, b.circle, b.b, l.line, flag);
        else
            out = formulas->CircleFromTwoCentresAndLine(a.point, a.t, a.b, b.point, b.t, b.b, l.line, l.t,
                                                        l.b, -l.side, branch, flag, false);
    } else if (nc == 1) {
        const Input &k = in[centred[0]], &la = in[straight[0]], &lb = in[straight[1]];
        // The given circle sits in the angle of the two lines, and a second circle touching all
        // three can lie on either side of it, so a sign has to be read from the drawing.
        if (TouchesBothAndAll(k.object, la.object, lb.object)) {
            // Which side of the given circle, along the first line, the drawn
            // target lies on; read from the numbers of the current figure.
            const s_line n = la.line.ToNumeric();
            const SCReal len = Sqrt(n.n.x * n.n.x + n.n.y * n.n.y);
            const s_point q = k.circle.Centre().ToNumericPoint();
            const s_point pt = target_->as_point();
            // Projects the step from the given centre to the target onto the line's direction, the
            // unit normal turned by a quarter turn. With normal (0,2) that direction is (-1,0): a
            // target 3 to the left gives 3 and sign 1, one 3 to the right gives -3 and sign -1.
            // Exactly 0 counts as -1.
            const SCReal along = (-n.n.y / len) * (pt.x - q.x) + (n.n.x / len) * (pt.y - q.y);
            const int sign = along > SCReal(0) ? 1 : -1;
            out = formulas->CircleInAngleTouchingInscribedCircle(k.circle, la.line, sign, lb.line, flag);
        } else {
            // The two incidence flags tell the formula whether the centred object lies on each
            // line. As in the other cases with lines, the sides go in negated.
            out = formulas->CircleFromCentreAndTwoLines(
                k.point, k.t, k.b, la.line, la.t, la.b, -la.side, k.object->is_incident_to(la.object),
                lb.line, lb.t, lb.b, -lb.side, k.object->is_incident_to(lb.object), branch, flag, false);
        }
    } else {
        // No branch is passed here: the three sides select the circle.
        out = formulas->CircleFromThreeLines(in[0].line, in[0].t, in[0].b, -in[0].side, in[1].line, in[1].t,
                                             in[1].b, -in[1].side, in[2].line, in[2].t, in[2].b, -in[2].side,
                                             flag);
    }
    return flag;
}

void SymConstructCDDD::construct()
{
    construct_c_d_d_d::construct();
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    if (!target_->is_valid() || part == nullptr)
        return;
    // A placeholder for the formulas to overwrite; it is stored only after a status of 0.
    SymCircle circle(SymScalar(0), SymScalar(0), SymScalar(0));
    if (BuildSymbolicCircle(circle) != 0) {
        // No admissible exact circle: the target keeps no exact value of
        // this run, so nothing may record relations to it.
        invalidate();
        return;
    }
    // Centre and radius are stored together, and the state follows so that it vouches for both.
    part->SetSymbolicCircle(circle);
    target_->set_state(gobject::kExactDone);
}
