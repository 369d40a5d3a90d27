#pragma once
// Orderings of expression nodes. Answers: 0 equal in the ordering, 1 the first
// belongs after the second, 2 it belongs before (kCompareEqual, kCompareAfter,
// kCompareBefore). The canonical order is the one form in which the algebra
// keeps sums (numbers first, then by kind, a product or power right after the
// operand that places it); products keep the reverse order, so a product's
// number is its last factor.

#include <memory>

#include "expr/base/EntityComparison.h"
#include "expr/core/SymScalar.h"

class RValue;

class SymScalarComparison
{
public:
    virtual ~SymScalarComparison() = default;
    virtual int Compare(const RValue& a, const RValue& b) const = 0;
    virtual std::unique_ptr<SymScalarComparison> Clone() const = 0;
    // Whether the ordering is consistent and nodes that compare equal are
    // alike (the same text), so that every correct sort gives one order.
    virtual bool TiesAreAlike() const { return false; }
};

class CanonicalComparison : public SymScalarComparison
{
public:
    int Compare(const RValue& a, const RValue& b) const override;
    std::unique_ptr<SymScalarComparison> Clone() const override;
    // Equal means the same kinds and equal leaves all the way down.
    bool TiesAreAlike() const override { return true; }
};

class ReverseCanonicalComparison : public CanonicalComparison
{
public:
    int Compare(const RValue& a, const RValue& b) const override;
    std::unique_ptr<SymScalarComparison> Clone() const override;
    // A number and a power of a number can each come before the other here,
    // so the order depends on the sort: the partitioning sort is kept.
    bool TiesAreAlike() const override { return false; }
};

// Order of the terms of a polynomial collected in one variable v: terms free
// of v first (all equal to each other), then v, v^2, v^3 ... A product is
// placed by its last stored factor, which is its power of v once its factors
// have been sorted by this same ordering.
class CollectComparison : public SymScalarComparison
{
public:
    explicit CollectComparison(const SymScalar& variable) : m_variable(variable) {}

    int Compare(const RValue& a, const RValue& b) const override;
    std::unique_ptr<SymScalarComparison> Clone() const override;

    const SymScalar& GetVariable() const { return m_variable; }

private:
    SymScalar m_variable;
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
