#pragma once
// Ordering of untyped list elements, taken by SCList::Sort. Implemented by the
// adapters that order expressions and graph edges.

// Answers of Compare, shared by every three-way comparison of the algebra.
enum : int {
    kCompareEqual = 0,
    kCompareAfter = 1,  // the first belongs after the second
    kCompareBefore = 2, // the first belongs before the second
};

class EntityComparison
{
public:
    virtual ~EntityComparison() = default;
    // kCompareEqual, kCompareAfter or kCompareBefore for a against b.
    virtual int Compare(const void* a, const void* b) const = 0;
};
