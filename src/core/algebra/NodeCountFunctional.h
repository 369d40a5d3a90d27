#pragma once
// Size measures of a tree, used to decide between alternative forms.
// NodeCountFunctional counts every node reached; an expression with
// assumptions counts as its expression alone and an either-or node as the
// smaller of its alternatives (the count is replaced there, not increased).
// Intermediate variables count as one node each. ComputeComplexityFunctional
// is the same measure except that a negation (a product whose last factor is
// -1) costs no node of its own.

#include "algebra/SymScalarFunctional.h"

class NodeCountFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;
    int Count() const { return m_count; }

protected:
    // The measure of one sub-tree by a fresh visitor of the same class.
    virtual int Measure(const SymScalar& subtree) const;

    int m_count = 0;
};

class ComputeComplexityFunctional : public NodeCountFunctional
{
public:
    void Visit(SymScalar& handle) override;

protected:
    int Measure(const SymScalar& subtree) const override;
};

// What ComputeComplexityFunctional counts over e. Trees of sums, products,
// powers, one-operand functions and leaves are counted straight down their
// operands; any other tree is walked by the functional.
int ComplexityOf(const SymScalar& e);

// The nodes of the tree of e written out, with every shared sub-tree repeated
// wherever it is used. Each distinct node is looked at once, so the count
// costs the shared form's size however large the written-out tree would be;
// intermediate variables count as one node.
double WrittenOutNodeCount(const SymScalar& e);
