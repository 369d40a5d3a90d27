#pragma once
// Orderings of expression nodes. Answers: 0 equal in the ordering, 1 the first
// belongs after the second, 2 it belongs before (kCompareEqual, kCompareAfter,
// kCompareBefore). The canonical order is the one form in which the algebra
// keeps sums (numbers first, then by kind, a product or power right after the
// operand that places it); products keep the reverse order, so a product's
// number is its last factor.

#include <memory>

#include "expr/base/EntityComparison.h"

class RValue;

class SymScalarComparison
{
public:
    virtual ~SymScalarComparison() = default;
    virtual int Compare(const RValue& a, const RValue& b) const = 0;
    virtual std::unique_ptr<SymScalarComparison> Clone() const = 0;
};

class CanonicalComparison : public SymScalarComparison
{
public:
    int Compare(const RValue& a, const RValue& b) const override;
    std::unique_ptr<SymScalarComparison> Clone() const override;
};

class ReverseCanonicalComparison : public CanonicalComparison
{
public:
    int Compare(const RValue& a, const RValue& b) const override;
    std::unique_ptr<SymScalarComparison> Clone() const override;
};

// Lets SCList::Sort order a SymScalarList: its elements are SymScalar pointers.
class SymScalarAsEntityComparison : public EntityComparison
{
public:
    explicit SymScalarAsEntityComparison(const SymScalarComparison& comparison) : m_comparison(&comparison) {}
    int Compare(const void* a, const void* b) const override;

private:
    const SymScalarComparison* m_comparison; // not owned
};
