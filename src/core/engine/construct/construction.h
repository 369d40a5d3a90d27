#pragma once
// One step of the plan: places a target vertex from objects placed before it
// and the constraint edges that tie the target to them. The planner asks a
// vertex for its construction (gobject::make_construction) and keeps the
// accepted ones in a construction_list; running the plan constructs every
// target whose inputs are ready and invalidates the rest.

#include <cstdint>
#include <vector>

#include "engine/construct/run_mark.h"
#include "engine/graph/gobject.h"

class construction
{
public:
    construction() = default;
    construction(const construction&) = delete;
    construction& operator=(const construction&) = delete;
    virtual ~construction() = default;

    // The virtual interface, in the order of its design.
    // True puts the target at the front of the planner's work queue.
    virtual bool queue_priority() const { return false; }
    // Whether every input the construction reads carries valid.
    virtual bool inputs_ready() const { return true; }
    // Marks the construction invalid; kinds also clear their target's marks.
    virtual void invalidate();
    virtual void construct() {}
    virtual void after_construct() {}
    // Whether the geometry has a solution in the current numbers; stores nothing.
    virtual bool solution_exists() { return true; }
    // Writes the number of free parameters left to the user into the target's
    // weight bits.
    virtual void set_target_freedom() {}
    virtual int free_parameter_count() const { return 0; }
    // Re-derives the branch the current figure shows; sets changed when it
    // differs from the remembered one.
    virtual void refresh() {}
    virtual gobject_ptr target() const = 0;
    // Whether a run of the construction leaves its target where it is and
    // issues no formula (a free object's): a replay of the plan takes its
    // last run as it stands.
    virtual bool issues_nothing() const { return false; }

    // Standing runs. A construction remembers where its last run left the
    // plan's run (the engine records it); the kinds that can tell answer
    // repeats, and remember what they need for it in note_run.
    // Whether running this construction now would do just what previous,
    // the same step of the plan it replaces (or itself), did in its last run
    // from the same context: same kind, target, inputs, choices and numbers.
    virtual bool repeats(const construction& /*previous*/) const { return false; }
    // After each run of the construction: what repeats compares.
    virtual void note_run() {}
    // Takes over the run record of previous, which repeats accepted.
    virtual void take_run_of(const construction& previous) { run_ = previous.run_; }
    const run_mark& last_run() const { return run_; }
    void set_last_run(const run_mark& mark) { run_ = mark; }
    // The last run stands for a run now: valid as a run would leave it.
    void stand() { mark_constructed(); }

    bool changed() const { return changed_ != 0; }
    void set_changed(bool on) { changed_ = on ? 1 : 0; }
    bool was_valid() const { return was_valid_ != 0; }
    bool is_valid() const { return is_valid_ != 0; }

    // The edges the planner consumed for this construction, recorded when it
    // planned the target; only a replan rewrites them.
    const std::vector<edge_ptr>& consumed_edges() const { return consumed_; }
    void record_consumed_edge(edge* e) { consumed_.emplace_back(e); }

protected:
    // A successful run: was_valid takes is_valid, is_valid becomes 1.
    void mark_constructed();
    // The shared bodies of the kinds.
    static bool ready(const gobject_ptr& input) { return input && input->is_valid(); }
    template <class... More> static bool ready(const gobject_ptr& input, const More&... more)
    {
        return ready(input) && ready(more...);
    }
    // Clears the target's valid and has_value, then marks this invalid.
    void invalidate_with_target(gobject& target);
    // Clears the target's valid and has_value only.
    static void invalidate_target_only(gobject& target);
    // Freedom 0, 1 or 2 into the target's weight bits.
    static void set_freedom(gobject& target, int freedom) { target.set_weight(freedom); }

private:
    uint8_t changed_ = 0;
    uint8_t was_valid_ = 1;
    uint8_t is_valid_ = 1;
    std::vector<edge_ptr> consumed_;
    run_mark run_;
};
