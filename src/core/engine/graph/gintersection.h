#pragma once
// Remembers that a point is the intersection of two objects. It has no
// edges and no construction; the symbolic construction context reads it.

#include "engine/graph/gmember_triple.h"

class gintersection : public gmember_triple
{
public:
    gintersection(gobject* first, gobject* second, gobject* point);

    int type_code() const override { return 63; }
    int solver_category() const override { return 18; }
    void mark_dependent() override { set_state(kRemoveMark); }
    // The point, when {a, b} are the two objects in either order; else null.
    gobject* intersection_of(const gobject* a, const gobject* b) const;
    // Every member equal to old becomes replacement; whether any did.
    bool replace_member(const gobject* old, gobject* replacement);

protected:
    gmember_triple* clone_on(gobject* first, gobject* second, gobject* point) const override;
};
