/*
 * Carries removal, group marks and copying from three held members to the object that depends on
 * them. A copy is built from the bottom up: member copies first, then the object on top of them,
 * then its entry in the target engine.
 */
#include "engine/graph/gmember_triple.h"

#include "engine/graph/constraint_engine.h"

gmember_triple::gmember_triple(gobject* first, gobject* second, gobject* third)
{
    members_[0] = gobject_ptr(first);
    members_[1] = gobject_ptr(second);
    members_[2] = gobject_ptr(third);
}

gmember_triple::~gmember_triple()
{
    for (int i = 2; i >= 0; --i)
        members_[i].Reset();
}

// Answers true only on the call that sets the mark, so a caller repeating passes until nothing
// changes comes to an end. Null members are skipped here, while in propagate_group_mark a null
// member blocks the mark.
bool gmember_triple::propagate_removal()
{
    if (has_state(kRemoveMark))
        return false;
    for (const gobject_ptr& m : members_) {
        if (m && m->has_state(kRemoveMark)) {
            set_state(kRemoveMark);
            return true;
        }
    }
    return false;
}

void gmember_triple::propagate_group_mark()
{
    for (const gobject_ptr& m : members_)
        if (!m || !(m->is_selected() || m->has_display(kGroupMark)))
            return;
    set_display(kGroupMark);
}

gobject* gmember_triple::copy_for(constraint_engine& target)
{
    // An object reached by several paths during one copy is copied once; later calls get the
    // cached result.
    if (cached_copy() != nullptr)
        return cached_copy();
    gobject* copies[3] = {};
    for (int i = 0; i < 3; ++i) {
        // A null member stays null in the copy, but a member that exists and can't be copied makes
        // the whole copy fail.
        copies[i] = members_[i] ? members_[i]->copy_for(target) : nullptr;
        if (members_[i] && copies[i] == nullptr)
            return nullptr;
    }
    // The smart pointer holds the copy until the engine has taken it, and gives it up if
    // add_gobject refuses.
    gobject_ptr copy(clone_on(copies[0], copies[1], copies[2]));
    copy->set_state_word(state());
    copy->set_display_word(display());
    if (!target.add_gobject(copy.Get()))
        return nullptr;
    // Cached only after the engine accepted it, so a failed attempt leaves no cached copy behind.
    set_cached_copy(copy.Get());
    return copy.Get();
}
