/*
 * Keeps an ellipse, hyperbola or parabola in step with the objects that define it. The constructor
 * computes the conic from the members' positions, attach then makes the edges that tie the members
 * to it, and update_from_members computes it again after the members have moved. Copies and images
 * are made by first copying or mapping the members and then building a conic of the same kind on
 * the results. During removal, marks travel from a member to the conic and from the conic to its
 * edges and members.
 */
#include "engine/graph/gcentral_conic.h"

#include "engine/construct/central_conic_routines.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gbasic_geomobj.h"
#include "engine/graph/gconic_focus.h"
#include "engine/graph/gon_curve.h"

#include <stdexcept>
#include <utility>

gcentral_conic::gcentral_conic(gobject* f1, gobject* f2, gobject* p, int kind)
    : members_{gobject_ptr(f1), gobject_ptr(f2), gobject_ptr(p)}, kind_(kind)
{
    if (f1 == nullptr || f2 == nullptr || p == nullptr)
        throw std::invalid_argument("gcentral_conic: three members are needed");
    const s_ellipse c = conic_from(f1->as_point(), f2->as_point());
    if (is_usable_conic(c)) {
        conic_ = c;
    } else {
        // Not the unit circle it starts as: a planner that took that for
        // the conic's place would build the members from it (a focus-focus
        // conic keeps its second semi-axis) and move them.
        set_state(kValid, false);
        set_display(kHasValue, false);
    }
}

// A parabola stores the vertex in slot 0 and the focus in slots 1 and 2, so no slot is null and
// loops over all three members need no special case.
gcentral_conic::gcentral_conic(gobject* focus, gobject* vertex) : gcentral_conic(vertex, focus, focus, 2) {}

// The edges go first because they were made with pointers to the members and to this conic.
gcentral_conic::~gcentral_conic()
{
    for (gobject_ptr& e : edges_)
        e.Reset();
    for (gobject_ptr& m : members_)
        m.Reset();
}

s_ellipse gcentral_conic::conic_from(const s_point& first, const s_point& second) const
{
    // The members come as vertex, focus, while this constructor is given the focus first.
    if (is_parabola())
        return s_ellipse(second, first);
    return central_conic_from_foci_and_point(first, second, members_[2]->as_point(), kind_);
}

// The conic cannot outlast a member. True is returned only when the mark is new, so a caller that
// repeats the pass can tell when nothing changes any more.
bool gcentral_conic::propagate_removal()
{
    if (has_state(kRemoveMark))
        return false;
    for (const gobject_ptr& m : members_) {
        if (m->has_state(kRemoveMark)) {
            set_state(kRemoveMark);
            return true;
        }
    }
    return false;
}

// Parts become candidates only, not marked for removal outright, and the result again reports only
// new marks. A parabola has no third edge, hence the count of 2.
bool gcentral_conic::mark_parts_for_removal()
{
    if (!has_state(kRemoveMark))
        return false;
    bool newly = false;
    const int edgeCount = is_parabola() ? 2 : 3;
    for (int i = 0; i < edgeCount; ++i) {
        if (edges_[i] && !edges_[i]->has_state(kRemoveCandidate)) {
            edges_[i]->set_state(kRemoveCandidate);
            newly = true;
        }
    }
    for (const gobject_ptr& m : members_) {
        if (!m->has_state(kRemoveCandidate)) {
            m->set_state(kRemoveCandidate);
            newly = true;
        }
    }
    return newly;
}

// A conic that stays needs its members, so it withdraws their candidate state; a conic marked for
// removal leaves it standing.
void gcentral_conic::unmark_parts()
{
    if (has_state(kRemoveMark))
        return;
    for (const gobject_ptr& m : members_)
        m->set_state(kRemoveCandidate, false);
}

// Drops only the edges; the members are held until the destructor runs.
void gcentral_conic::detach()
{
    for (gobject_ptr& e : edges_)
        e.Reset();
}

void gcentral_conic::clear_part_candidates()
{
    const int edgeCount = is_parabola() ? 2 : 3;
    for (int i = 0; i < edgeCount; ++i)
        if (edges_[i])
            edges_[i]->set_state(kRemoveCandidate, false);
}

gobject* gcentral_conic::copy_for(constraint_engine& target)
{
    if (cached_copy() != nullptr)
        return cached_copy();
    gobject* copies[3];
    for (int i = 0; i < 3; ++i) {
        copies[i] = members_[i]->copy_for(target);
        if (copies[i] == nullptr)
            return nullptr;
    }
    return register_copy(new_same_kind(copies[0], copies[1], copies[2]), target);
}

// The edges need this conic as their end. Index 0 and 1 follow the member slots, and all edges are
// created before the first is passed to the engine.
void gcentral_conic::attach(constraint_engine& engine)
{
    edges_[0] = gobject_ptr(new gconic_focus(members_[0].Get(), this, 0));
    edges_[1] = gobject_ptr(new gconic_focus(members_[1].Get(), this, 1));
    if (!is_parabola())
        edges_[2] = gobject_ptr(new gon_curve(members_[2].Get(), this, gon_curve::kDefaultMode));
    for (const gobject_ptr& e : edges_)
        if (e)
            engine.init_gobject(e.Get());
}

gobject* gcentral_conic::image_under(constraint_engine& engine, gobject& transformation,
                                     image_collector* collector)
{
    gobject* images[3];
    for (int i = 0; i < 3; ++i) {
        // The null collector keeps the members' images out of the caller's collection; only the
        // conic's image is reported.
        images[i] = engine.add_image(transformation, *members_[i], nullptr);
        if (images[i] == nullptr)
            return nullptr;
    }
    return link_image(engine, *this, transformation,
                      gobject_ptr(new_same_kind(images[0], images[1], images[2])), collector);
}

void gcentral_conic::mark_parts_group()
{
    if (!is_selected())
        return;
    members_[0]->set_display(kGroupMark);
    members_[1]->set_display(kGroupMark);
    if (!is_parabola())
        members_[2]->set_display(kGroupMark);
}

bool gcentral_conic::depends_on(const gobject& object) const
{
    return !is_parabola() && &object == members_[2].Get();
}

// copy_for also asks the members for copies, so their caches are cleared along with the conic's.
void gcentral_conic::clear_copy()
{
    gellipse::clear_copy();
    for (const gobject_ptr& m : members_)
        m->clear_copy();
}

gobject* gcentral_conic::part(int index) const
{
    return index >= 0 && index < 3 ? members_[index].Get() : nullptr;
}

// The stored conic is replaced only by a usable one, so members passing through a degenerate
// position leave the last good conic in place.
void gcentral_conic::update_from_members()
{
    s_point f1 = conic_.GetCentre();
    s_point f2 = f1;
    conic_.GetFoci(f1, f2);
    s_point m1 = members_[0]->as_point();
    s_point m2 = members_[1]->as_point();
    // Pair the members with the stored foci; a parabola's members keep their
    // roles of vertex and focus.
    if (!is_parabola() && s_vector::Dot(m2 - m1, f2 - f1) < SCReal(0))
        std::swap(m1, m2);
    s_ellipse next = conic_from(m1, m2);
    if (!is_usable_conic(next))
        return;
    // An equation's coefficients are fixed only up to a common factor; for a parabola that factor
    // is taken from comparing the stored conic with the new one, so this must come before conic_
    // is overwritten.
    if (is_parabola())
        next.ScaleCoefficients(conic_.ScaleFactorTo(next));
    conic_ = next;
}
