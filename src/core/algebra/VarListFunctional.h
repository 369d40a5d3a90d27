#pragma once
// Collectors of the names and polynomial atoms of a tree. Target lists belong
// to the caller; the visitors only add to them. The sorted collectors keep
// the list in canonical order without repetition.

#include "algebra/SymScalarFunctional.h"

// Variables and intermediate variables (which are listed, not entered).
class VarListFunctional : public RecurseFirstSymScalarFunctional
{
public:
    explicit VarListFunctional(SymScalarList& list) : m_list(&list) {}
    void Visit(SymScalar& handle) override;

protected:
    SymScalarList* m_list; // not owned
};

// As VarListFunctional, except nodes canonically equal to the excluded one.
class VarListExceptFunctional : public VarListFunctional
{
public:
    VarListExceptFunctional(SymScalarList& list, const SymScalar& excluded)
        : VarListFunctional(list), m_excluded(excluded)
    {
    }
    void Visit(SymScalar& handle) override;

private:
    SymScalar m_excluded;
};

// The polynomial variables: the maximal parts reached through the polynomial
// skeleton that are neither polynomial nodes nor numbers (x, sin(x),
// x^(1/2), and pi, which is not a number in this test).
class PolyVarListFunctional : public PolyRecurseFirstSymScalarFunctional
{
public:
    explicit PolyVarListFunctional(SymScalarList& list) : m_list(&list) {}
    void Visit(SymScalar& handle) override;

protected:
    virtual bool Wanted(const SymScalar& atom) const;

    SymScalarList* m_list; // not owned
};

// Only the polynomial variables that contain x (not looking inside
// intermediate variables).
class PolyVarListContainingFunctional : public PolyVarListFunctional
{
public:
    PolyVarListContainingFunctional(SymScalarList& list, const SymScalar& x)
        : PolyVarListFunctional(list), m_x(x)
    {
    }

protected:
    bool Wanted(const SymScalar& atom) const override;

private:
    SymScalar m_x;
};

// Every variable node met, also inside the definitions of intermediate
// variables, each node once; with `withIntermediates` also the intermediate
// variables themselves.
class DeepVarListFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    DeepVarListFunctional(SymScalarList& list, bool withIntermediates)
        : m_list(&list), m_withIntermediates(withIntermediates)
    {
    }
    bool EnterIntermediateVariables() const override { return true; }
    bool EnterIntermediateVariableSymbol() const override { return false; }
    void Visit(SymScalar& handle) override;

private:
    SymScalarList* m_list; // not owned
    bool m_withIntermediates;
};

// Each intermediate variable once (canonical equality), entering each
// definition once.
class IntermediateVarListNoDupsFunctional : public OnceIntoEachIVRecurseFirstSymScalarFunctional
{
public:
    explicit IntermediateVarListNoDupsFunctional(SymScalarList& list) : m_list(&list) {}
    bool EnterIntermediateVariables() const override { return true; }
    void Visit(SymScalar& handle) override;

private:
    SymScalarList* m_list; // not owned
};

// Canonical-order insert into an ordered list; nothing when an equal element
// is present.
void InsertSortedUnique(SymScalarList& list, const SymScalar& value);
