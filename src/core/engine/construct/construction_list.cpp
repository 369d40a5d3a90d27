/*
 * Owns the constructions of a plan and runs them head to tail, placing each target whose inputs
 * are ready and invalidating the rest. The queries then read the flags that the refresh or the run
 * left behind.
 */
#include "engine/construct/construction_list.h"

#include "engine/construct/construction.h"

construction_list::~construction_list()
{
    while (GetCount() > 0)
        delete static_cast<construction*>(RemoveFirst());
}

void construction_list::add(std::unique_ptr<construction> c)
{
    if (c)
        Prepend(c.release());
}

construction* construction_list::first()
{
    return static_cast<construction*>(First());
}

construction* construction_list::next()
{
    return static_cast<construction*>(Next());
}

void construction_list::run_one(construction& c)
{
    // Tested at the construction's own turn, so an input placed earlier in the same run already
    // counts as ready.
    if (c.inputs_ready()) {
        c.construct();
        c.after_construct();
    } else {
        c.invalidate();
    }
}

void construction_list::run()
{
    for_each([](construction& c) { run_one(c); });
}

void construction_list::refresh_all()
{
    for_each([](construction& c) {
        // Cleared first because the base refresh does nothing, and an old mark would otherwise
        // survive.
        c.set_changed(false);
        c.refresh();
    });
}

bool construction_list::any_changed() const
{
    bool any = false;
    for_each([&any](const construction& c) { any = any || c.changed(); });
    return any;
}

bool construction_list::any_newly_valid() const
{
    bool any = false;
    for_each([&any](const construction& c) { any = any || (c.is_valid() && !c.was_valid()); });
    return any;
}

void construction_list::set_all_target_freedom()
{
    for_each([](construction& c) { c.set_target_freedom(); });
}
