#pragma once
// When variables last changed value, as the re-evaluation of trees needs it:
// each variable hashes to one of 63 bits, a clock ticks with every change
// (on any thread) and each bit remembers the tick of its last change. A set
// of bits is a conservative summary of the variables a value depends on;
// the top bit stands for "depends on something not tracked".

#include <cstdint>

class RValue;

constexpr std::uint64_t kUntrackedDependency = std::uint64_t{1} << 63;

// The bit of a node read as a variable.
std::uint64_t VariableDependencyBit(const RValue* variable);
// The clock now; a change after this moment has a later tick.
std::int64_t VariableClockNow();
// The bits of the variables changed after the tick, with the untracked bit.
std::uint64_t VariableBitsChangedSince(std::int64_t tick);
