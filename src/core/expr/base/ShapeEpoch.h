#pragma once
// Count of the changes made on this thread to the shape of expression trees:
// a handle that takes another node, a list that gains, loses or reorders
// elements, a number changed in place. A result cached on a node that is only
// right for the tree as it was (such as a value that skipped re-evaluation
// because none of its variables changed) is trusted only while the count is
// the one it was computed under.

#include <cstdint>

extern constinit thread_local std::uint64_t ShapeEpoch;

inline void NoteShapeChange()
{
    ++ShapeEpoch;
}
