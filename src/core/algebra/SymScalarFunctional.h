#pragma once
// Visitors over expression trees. A visitor is a small stack object used for
// one walk: the caller constructs it, calls Apply on the root handle and reads
// its results. The base class chosen fixes the traversal (which nodes, in which
// order, how often, whether intermediate variables are entered); a concrete
// visitor only says what happens at one node (Visit), and rewrites a node by
// assigning to the handle it is given, which replaces the operand in place.
//
// Operands are reached only through RValue::VisitOperands, which polls the
// cancel hook before each operand.

#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"

class RValue;

class SymScalarFunctional
{
public:
    virtual ~SymScalarFunctional() = default;

    // Whether the walk enters the value of an intermediate variable.
    virtual bool EnterIntermediateVariables() const { return false; }
    // Whether, having entered an intermediate variable, it also walks its symbol.
    virtual bool EnterIntermediateVariableSymbol() const { return true; }
    // The traversal; the base visits the root only.
    virtual void Apply(SymScalar& handle) { Visit(handle); }
    // The work at one node.
    virtual void Visit(SymScalar& handle) = 0;
    // Called by the once-per-pass traversals for a node met again.
    virtual void AlreadyVisited(SymScalar&) {}
};

// Operands first (and an entered intermediate variable's value and symbol),
// then Visit: rewriting is bottom-up.
class RecurseFirstSymScalarFunctional : public SymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
};

// Enters each node once per pass: constructing one starts a new evaluation
// pass, and the walk stamps each node it enters. The stamp is also the node's
// evaluation stamp, so cached values count as stale after such a walk.
class ConservativeRecurseFirstSymScalarFunctional : public RecurseFirstSymScalarFunctional
{
public:
    ConservativeRecurseFirstSymScalarFunctional();
    void Apply(SymScalar& handle) override;
};

// As RecurseFirst, but each intermediate variable is entered once; one met
// again gets AlreadyVisited. Other nodes are visited as often as they occur.
class OnceIntoEachIVRecurseFirstSymScalarFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;

protected:
    SymScalarList m_enteredVariables; // compared by node identity
};

// Descends only through polynomial nodes (sums, products, positive integer
// powers); everything else is a leaf of the walk.
class PolyRecurseFirstSymScalarFunctional : public SymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
};

// Visits the direct operands of every node that is not a polynomial node; the
// root itself never receives a Visit.
class NonPolyRecurseFirstSymScalarFunctional : public SymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
};

// Visit first, then the operands of the node as it is after the Visit:
// rewriting is top-down.
class RecurseLastSymScalarFunctional : public SymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
};

// Boolean query: Visit (by default: found |= Test) first, then the operands;
// stops once found.
class OrSymScalarFunctional : public SymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;
    virtual bool Test(const RValue& node) = 0;
    bool Found() const { return m_found; }

protected:
    bool m_found = false;
};

// Boolean query over the polynomial skeleton only.
class PolyOrSymScalarFunctional : public OrSymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
};

// Boolean query that enters each node once per pass; a node met again is
// skipped without a call.
class RecursiveOrSymScalarFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;
    virtual bool Test(const RValue& node) = 0;
    bool Found() const { return m_found; }

protected:
    bool m_found = false;
};

// Root-only visitor that forwards its Visit to another visitor; lets a
// traversal apply its Visit to single operands without walking them again.
class NonRecursiveHelperFunctional : public SymScalarFunctional
{
public:
    explicit NonRecursiveHelperFunctional(SymScalarFunctional& target) : m_target(&target) {}
    void Visit(SymScalar& handle) override { m_target->Visit(handle); }

private:
    SymScalarFunctional* m_target;
};
