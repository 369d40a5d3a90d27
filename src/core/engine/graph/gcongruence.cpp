/*
 * Makes two segments equally long through an auxiliary object joined to their endpoints by
 * constraints. The base class holds the segments and does removal, copying and constraint lookup,
 * reaching the derived classes' slots through constraints() and constraint_count(). After attach
 * has filled the slots, make_construction finds the consumed constraint and from it the endpoint
 * to place and the points that fix its position. part_hook uses the same slot index to choose what
 * the object's own numeric record holds.
 */
#include "engine/graph/gcongruence.h"

#include "engine/construct/construct_congruence_endpoint.h"
#include "engine/construct/numeric_primitives.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gdistance.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gsegment.h"

#include <stdexcept>

// ---- gcongruence

gcongruence::gcongruence(gobject* first, gobject* second) : first_(first), second_(second)
{
    if (first == nullptr || second == nullptr)
        throw std::invalid_argument("a congruence needs two segments");
}

bool gcongruence::has_value() const
{
    // A congruence made without segments (the bare base) answers its own flag.
    return (!first_ || first_->has_value()) && (!second_ || second_->has_value()) && gobject::has_value();
}

bool gcongruence::propagate_removal()
{
    if (has_state(kRemoveMark))
        return false;
    if (!((first_ && first_->has_state(kRemoveMark)) || (second_ && second_->has_state(kRemoveMark))))
        return false;
    set_state(kRemoveMark);
    return true;
}

void gcongruence::propagate_group_mark()
{
    for (const gobject_ptr& s : {first_, second_})
        if (!s || !(s->is_selected() || s->has_display(kGroupMark)))
            return;
    set_display(kGroupMark);
}

void gcongruence::detach()
{
    // For the bare base this is null with a count of 0, so the loop does not touch it.
    edge_ptr* slots = constraints();
    for (int i = 0; i < constraint_count(); ++i)
        slots[i].Reset();
}

void gcongruence::mark_dependent()
{
    set_state(kRemoveMark);
    edge_ptr* slots = constraints();
    // Slots are empty before attach and after detach, hence the test.
    for (int i = 0; i < constraint_count(); ++i)
        if (slots[i])
            slots[i]->set_state(kRemoveMark);
}

gobject* gcongruence::copy_for(constraint_engine& target)
{
    if (cached_copy() != nullptr)
        return cached_copy();
    if (!first_ || !second_)
        return nullptr;
    gobject* a = first_->copy_for(target);
    gobject* b = second_->copy_for(target);
    auto* sa = dynamic_cast<gsegment*>(a);
    auto* sb = dynamic_cast<gsegment*>(b);
    // dynamic_cast passes null through, so this catches a failed segment copy as well as an object
    // that is no segment.
    if (sa == nullptr || sb == nullptr)
        return nullptr;
    // The shared endpoint is looked up among the copies, so the new object refers to points of the
    // target and not to those of this engine. The four-point kind ignores it.
    gobject_ptr copy(make_like(a, b, sa->common_endpoint(*sb)));
    if (!copy)
        return nullptr;
    copy->set_list_state(list_state());
    return register_value_copy(*this, copy, target);
}

gobject* gcongruence::part(int index) const
{
    return index == 0 ? first_.Get() : index == 1 ? second_.Get() : nullptr;
}

gsegment* gcongruence::first_segment() const
{
    return dynamic_cast<gsegment*>(first_.Get());
}

gsegment* gcongruence::second_segment() const
{
    return dynamic_cast<gsegment*>(second_.Get());
}

int gcongruence::constraint_index(const gobject* e)
{
    edge_ptr* slots = constraints();
    // Without the null test a null argument would match a slot that is still empty.
    for (int i = 0; i < constraint_count(); ++i)
        if (e != nullptr && slots[i].Get() == e)
            return i;
    return -1;
}

// ---- gcongruence3

namespace {

// Returns null when the given point does not end the segment, which the constructor of
// gcongruence3 turns into an exception.
gobject* other_end_of(const gobject* segment, const gobject* shared)
{
    gobject* p = segment->part(0);
    gobject* q = segment->part(1);
    if (p == shared)
        return q;
    if (q == shared)
        return p;
    return nullptr;
}

} // namespace

// The base constructor runs first and throws on a null segment, so other_end_of can dereference
// both. The three endpoints are held as plain pointers.
gcongruence3::gcongruence3(gobject* first, gobject* second, gobject* shared)
    : gcongruence(first, second), a_(shared), b_(other_end_of(first, shared)),
      c_(other_end_of(second, shared))
{
    if (shared == nullptr || b_ == nullptr || c_ == nullptr)
        throw std::invalid_argument("the shared endpoint must end both segments");
}

edge* gcongruence3::new_incidence(gobject* point)
{
    return new gincidence(point, this);
}

edge* gcongruence3::new_distance(gobject* point)
{
    return new gdistance(point, this, SCReal(0));
}

construction* gcongruence3::new_endpoint_construction(gobject* p, gobject* q, gobject* r, edge* distance)
{
    return new construct_congruence_endpoint(p, q, r, distance, this);
}

construction* gcongruence3::new_midpoint_construction(gobject* p, gobject* q)
{
    return new construct_congruence_midpoint(p, q, this);
}

void gcongruence3::attach(constraint_engine& engine)
{
    constraints_[0] = edge_ptr(new_incidence(a_));
    constraints_[1] = edge_ptr(new_distance(b_));
    constraints_[2] = edge_ptr(new_distance(c_));
    for (edge_ptr& e : constraints_)
        engine.init_gobject(e.Get());
}

// Works at counter 2, when one constraint has been consumed; which one decides the endpoint to
// place. With create false it only answers that the rule applies and leaves out untouched.
bool gcongruence3::make_construction(std::unique_ptr<construction>& out, bool create)
{
    if (counter() != 2 || !constraints_[0])
        return false;
    if (!create)
        return true;
    if (constraints_[0]->is_processed())
        out.reset(new_midpoint_construction(b_, c_));
    else if (constraints_[1]->is_processed())
        out.reset(new_endpoint_construction(a_, c_, a_, constraints_[1].Get()));
    else
        out.reset(new_endpoint_construction(a_, b_, a_, constraints_[2].Get()));
    return true;
}

// Stores A as a point when B or C is being placed, and the bisector of BC when A is: B at (0, 0)
// and C at (4, 0) give the line x = 2. Another constraint has index -1 and changes nothing.
void gcongruence3::part_hook(gobject* constraint)
{
    const int i = constraint_index(constraint);
    if (i == 1 || i == 2)
        set_point(a_->as_point());
    else if (i == 0)
        set_geometry(perpendicular_bisector_line(b_->as_point(), c_->as_point(), as_line()));
}

// ---- gcongruence4

gobject* gcongruence4::end(int i) const
{
    // Indices 0 and 1 are the ends of the first segment, 2 and 3 those of the second, so i ^ 1 is
    // the other end of the same segment.
    const gobject* s = part(i / 2);
    return s != nullptr ? s->part(i % 2) : nullptr;
}

edge* gcongruence4::new_distance(gobject* point)
{
    return new gdistance(point, this, SCReal(0));
}

construction* gcongruence4::new_endpoint_construction(gobject* p, gobject* q, gobject* r, edge* distance)
{
    return new construct_congruence_endpoint(p, q, r, distance, this);
}

void gcongruence4::attach(constraint_engine& engine)
{
    for (int i = 0; i < 4; ++i) {
        constraints_[i] = edge_ptr(new_distance(end(i)));
        engine.init_gobject(constraints_[i].Get());
    }
}

bool gcongruence4::make_construction(std::unique_ptr<construction>& out, bool create)
{
    if (counter() != 3 || !constraints_[0])
        return false;
    if (!create)
        return true;
    // The placed endpoint i goes at the other segment's length from its
    // partner.
    int i = 3;
    // If none of the first three is processed, the consumed one is taken to be the fourth, so i
    // starts at 3.
    for (int k = 0; k < 3; ++k)
        if (constraints_[k]->is_processed()) {
            i = k;
            break;
        }
    // Picks the first end of the segment that does not hold endpoint i. For i = 1 this is 2: the
    // length comes from ends 2 and 3, and the centre is end 0.
    const int other = i < 2 ? 2 : 0;
    out.reset(new_endpoint_construction(end(other), end(other + 1), end(i ^ 1), constraints_[i].Get()));
    return true;
}

void gcongruence4::part_hook(gobject* constraint)
{
    const int i = constraint_index(constraint);
    // The record takes the partner's position, the centre of the circle on which the placed
    // endpoint lies.
    if (i >= 0)
        set_point(end(i ^ 1)->as_point());
}

gobject* gcongruence4::partner_of(const gobject* endpoint) const
{
    for (int i = 0; i < 4; ++i)
        if (end(i) == endpoint)
            return end(i ^ 1);
    return nullptr;
}
