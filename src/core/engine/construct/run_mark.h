#pragma once
// Where one construction's run left the plan's run: the symbolic context's
// state just after it (name counters and the lengths of what the context
// issued), the target's marks and the shape of its edge list then. A later
// run whose plan begins with the same constructions, none of whose inputs
// changed, can start behind them from this state instead of running them
// again.

#include <cstddef>
#include <cstdint>

struct run_mark
{
    static constexpr int kPools = 7;

    // The context's run this mark belongs to; 0 for none.
    std::uint64_t lineage = 0;
    std::int32_t counters[kPools] = {};
    std::int32_t known_edges = 0;
    std::size_t known_ends = 0;
    std::int32_t notifier_edges = 0;
    std::size_t notifier_ends = 0;
    std::int32_t angle_parameters = 0;
    std::size_t parameters = 0;
    bool origin_placed = false;
    bool normalising_chosen = false;
    // The thread's choice digest (see ChoiceDigest): the run's choices so far.
    std::uint64_t choices = 0;

    // The target after the run.
    bool exact_done = false;
    bool context_mark = false;
    const void* edge_list = nullptr;
    std::uint32_t edge_shape = 0;
    std::int32_t edge_count = 0;
};
