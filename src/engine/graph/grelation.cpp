/*
 * Ties up to three members together through dependency edges and chooses which member a
 * construction computes. The engine first calls for attach, which fills an empty third slot and
 * makes one edge for each member present. make_construction then reads the processed state of
 * those edges to pick its target. detach drops the edges but keeps the members, so attach can
 * build the edges again.
 */
#include "engine/graph/grelation.h"

#include "engine/construct/construction.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gincidence.h"

grelation::grelation(gobject* first, gobject* second, gobject* third)
{
    members_[0] = gobject_ptr(first);
    members_[1] = gobject_ptr(second);
    members_[2] = gobject_ptr(third);
}

grelation::~grelation()
{
    for (int i = 2; i >= 0; --i)
        dependencies_[i].Reset();
    for (int i = 2; i >= 0; --i)
        members_[i].Reset();
}

bool grelation::propagate_removal()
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

void grelation::propagate_group_mark()
{
    // An empty slot also blocks the mark, so all three members must be present and marked or
    // selected.
    for (const gobject_ptr& m : members_)
        if (!m || !(m->is_selected() || m->has_display(kGroupMark)))
            return;
    set_display(kGroupMark);
}

void grelation::detach()
{
    for (edge_ptr& e : dependencies_)
        e.Reset();
}

gobject* grelation::copy_for(constraint_engine& target)
{
    if (cached_copy() != nullptr)
        return cached_copy();
    gobject* copies[3] = {};
    for (int i = 0; i < 3; ++i) {
        copies[i] = members_[i] ? members_[i]->copy_for(target) : nullptr;
        // An empty slot stays empty in the copy, but a present member that cannot be copied
        // abandons the whole copy.
        if (members_[i] && copies[i] == nullptr)
            return nullptr;
    }
    gobject_ptr copy(clone_on(copies[0], copies[1], copies[2]));
    copy->set_state_word(state());
    copy->set_display_word(display());
    if (!target.add_gobject(copy.Get()))
        return nullptr;
    // Cached only once the target has accepted the copy, so a refused one is not handed out by a
    // later call.
    set_cached_copy(copy.Get());
    return copy.Get();
}

void grelation::attach(constraint_engine& engine)
{
    if (!members_[2]) {
        gobject_ptr result = create_result(engine);
        if (result && engine.add_gobject(result.Get()))
            members_[2] = result;
    }
    for (int i = 0; i < 3; ++i) {
        dependencies_[i].Reset();
        if (!members_[i])
            continue;
        dependencies_[i] = edge_ptr(new gdependency(this, members_[i].Get()));
        engine.init_gobject(dependencies_[i].Get());
    }
}

bool grelation::make_construction(std::unique_ptr<construction>& out, bool create)
{
    if (counter() != 4)
        return false;
    // With create false the call only reports that a construction is possible and leaves out
    // untouched.
    if (!create)
        return true;
    // The last processed edge wins: if edges 1 and 2 are both processed the target is 2; if
    // neither is, it is 0.
    int target = 0;
    if (dependencies_[2] && dependencies_[2]->is_processed())
        target = 2;
    else if (dependencies_[1] && dependencies_[1]->is_processed())
        target = 1;
    out = build(target);
    return true;
}
