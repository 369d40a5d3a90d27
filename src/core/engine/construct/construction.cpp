/*
 * Keeps a construction's valid flag together with its value from before the last run or
 * invalidation, and clears a target's marks when it cannot be placed.
 */
#include "engine/construct/construction.h"

void construction::invalidate()
{
    was_valid_ = is_valid_;
    is_valid_ = 0;
}

void construction::mark_constructed()
{
    was_valid_ = is_valid_;
    is_valid_ = 1;
}

void construction::invalidate_with_target(gobject& target)
{
    invalidate_target_only(target);
    construction::invalidate();
}

void construction::invalidate_target_only(gobject& target)
{
    target.set_state(gobject::kValid, false);
    target.set_display(gobject::kHasValue, false);
}
