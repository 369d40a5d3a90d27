#pragma once
// Most rewriting steps look at the structure of a tree only; a few decide by
// the numbers the tree has now (a sign read from a cached value, the quadrant
// of a point, an assumption checked against the variables' values). Each such
// step adds 1 to this per-thread count, so that a caller can tell whether a
// result it made holds for every tree of the same structure or only for the
// numbers it was made with.

#include <cstdint>

inline constinit thread_local std::uint64_t ValueDependentSteps = 0;

// Called by a rewriting step just before it decides by a number of the tree.
inline void NoteValueDependentStep()
{
    ++ValueDependentSteps;
}
