#pragma once
// Counters of sines and cosines, and of exponentials. The root-only forms
// count one node per Apply; the combine rules of products apply them to each
// factor through RValue::VisitOperands. RecursiveCountTrigsFunctional counts
// over the whole tree.

#include "algebra/SymScalarFunctional.h"

class CountTrigsFunctional : public SymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
    int Count() const { return m_count; }

private:
    int m_count = 0;
};

class CountExpsFunctional : public SymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
    int Count() const { return m_count; }

private:
    int m_count = 0;
};

class RecursiveCountTrigsFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
    int Count() const { return m_count; }

private:
    int m_count = 0;
};
