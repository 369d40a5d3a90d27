#pragma once
// The plan: constructions in the order they run. The planner adds every
// accepted construction at the head, so the plan runs in the reverse order of
// acceptance. The list owns its constructions.

#include <memory>

#include "expr/base/SCList.h"

class construction;

class construction_list : public SCList
{
public:
    construction_list() = default;
    // Deletes every construction.
    ~construction_list() override;

    // Takes ownership and puts the construction at the head; null is ignored.
    void add(std::unique_ptr<construction> c);

    // The list's cursor, head to tail; null after the tail.
    construction* first();
    construction* next();
    int count() const { return GetCount(); }

    // Head to tail: construct and after_construct when the inputs are ready,
    // else invalidate.
    void run();
    // The same from the construction at 0-based position first on; before is
    // called on each construction just ahead of its run, after once it has
    // run or been invalidated.
    template <class Before, class After> void run_from(int first, Before&& before, After&& after)
    {
        int position = 0;
        for (SCListNode* node = GetFirstNode(); node != nullptr;
             node = node == GetLastNode() ? nullptr : node->next, ++position) {
            if (position < first)
                continue;
            before(*static_cast<construction*>(node->element));
            run_one(*static_cast<construction*>(node->element));
            after(*static_cast<construction*>(node->element));
        }
    }
    // changed := 0, then refresh, on each construction.
    void refresh_all();
    bool any_changed() const;
    // Some construction is valid now and was not in the run before.
    bool any_newly_valid() const;
    void set_all_target_freedom();

    // Calls f on each construction, head to tail.
    static void run_one(construction& c);

    template <class F> void for_each(F&& f) const
    {
        for (SCListNode* node = GetFirstNode(); node != nullptr;
             node = node == GetLastNode() ? nullptr : node->next)
            f(*static_cast<construction*>(node->element));
    }
};
