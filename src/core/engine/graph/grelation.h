#pragma once
// Objects defined by a fixed relation among three members: a midpoint, a
// point dividing two points in a ratio, a perpendicular bisector, an angle
// bisector, a curve tangent. The relation is a vertex of its own, tied to each
// member by a dependency edge of weight 2; whichever member the planner peels
// first is then built from the other two, so one relation serves in every
// direction.

#include <memory>

#include "engine/graph/gmember_triple.h"

class grelation : public gmember_triple
{
public:
    ~grelation() override;

    int solver_category() const override { return 0; }
    int derived_category() const override { return 4; }
    // Releases the dependency-edge handles.
    void detach() override;
    // A relation never waits as a removal candidate: it goes at once.
    void mark_dependent() override { set_state(kRemoveMark); }
    // Creates the result member when the kind makes one, then the three
    // dependency edges (relation first, member second) in member order.
    void attach(constraint_engine& engine) override;
    // Only with exactly one dependency edge processed (counter 4): that
    // member is built from the other two.
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;

    edge* dependency(int i) const { return dependencies_[i].Get(); }

protected:
    grelation(gobject* first, gobject* second, gobject* third);

    // The construction that builds member `target` (0, 1 or 2) from the two
    // others; called with create only.
    virtual std::unique_ptr<construction> build(int target) = 0;
    // A new relation of the same kind and data on the given members.
    grelation* clone_on(gobject* first, gobject* second, gobject* third) const override = 0;
    // The result member a kind creates in attach (null: none is made).
    virtual gobject_ptr create_result(constraint_engine&) { return gobject_ptr(); }
    void set_member(int i, gobject* object) { members_[i] = gobject_ptr(object); }

private:
    edge_ptr dependencies_[3];
};
