/*
 * Looks up a stored intersection point by its two objects and swaps members for others, working on
 * the three slots of the triple.
 */
#include "engine/graph/gintersection.h"

gintersection::gintersection(gobject* first, gobject* second, gobject* point)
    : gmember_triple(first, second, point)
{
}

gmember_triple* gintersection::clone_on(gobject* first, gobject* second, gobject* point) const
{
    return new gintersection(first, second, point);
}

gobject* gintersection::intersection_of(const gobject* a, const gobject* b) const
{
    const gobject* first = members_[0].Get();
    const gobject* second = members_[1].Get();
    if ((a == first && b == second) || (a == second && b == first))
        return members_[2].Get();
    return nullptr;
}

bool gintersection::replace_member(const gobject* old, gobject* replacement)
{
    bool any = false;
    // The loop goes on after a match, since one object may fill several slots.
    for (gobject_ptr& m : members_) {
        if (m.Get() == old) {
            m = gobject_ptr(replacement);
            any = true;
        }
    }
    return any;
}
