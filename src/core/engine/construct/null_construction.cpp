/*
 * Raises both target flags and leaves its coordinates as they are.
 */
#include "engine/construct/null_construction.h"

void null_construction::refresh()
{
    target_->set_state(gobject::kValid);
    target_->set_display(gobject::kHasValue);
}
