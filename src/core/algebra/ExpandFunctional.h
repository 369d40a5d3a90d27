#pragma once
// Visitors that carry a node's own expansion or combination rule over a tree,
// replacing each node by the rule's result. The polynomial forms work through
// sums, products and positive integer powers only, so nothing inside the
// argument of a function is touched; the recursive forms act at every node.

#include "algebra/SymScalarFunctional.h"

// Each node multiplied out (RValue::ExpandNode), operands first.
class ExpandFunctional : public PolyRecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

// Numerators and denominators multiplied out separately.
class ExpandNumDenFunctional : public PolyRecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

// Products of sines and cosines combined after multiplying out.
class TrigCombineFunctional : public PolyRecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

// Products of exponentials combined after multiplying out.
class ExpCombineFunctional : public PolyRecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

class RecursiveTrigCombineFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

class RecursiveExpCombineFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};
