// Whole-tree operations of the scalar handle: each applies a tree visitor or
// the polynomial toolkit to the handle and tidies the result.

#include "algebra/ClearDependenciesFunctional.h"
#include "algebra/ContainsFunctional.h"
#include "algebra/ExpandFunctional.h"
#include "algebra/ExpressionMorpher.h"
#include "algebra/IntermediateVariableFunctionals.h"
#include "algebra/MakeInertFunctional.h"
#include "algebra/NodeCountFunctional.h"
#include "algebra/Polynomial.h"
#include "algebra/PolynomialVariables.h"
#include "algebra/SimplificationLevels.h"
#include "algebra/SpecificAngleTanHalfAngleSubstitutionFunctional.h"
#include "algebra/TrigExpandFunctional.h"
#include "algebra/VarListFunctional.h"
#include "expr/core/AlgebraException.h"
#include "expr/core/ExpansionBudget.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/logic/RVExpressionWithAssumptions.h"
#include "expr/nary/NaryRValue.h"
#include "expr/nary/SymScalarList.h"

SymScalar SymScalar::Expand()
{
    ExpandFunctional expand;
    expand.Apply(*this);
    if (m_node->OperandCount() > kMaxExpansionOperands)
        throw AlgebraException();
    ExpansionBudget::Charge(m_node->OperandCount());
    return m_node->SimplifiedCopy();
}

SymScalar SymScalar::ExpandNumDen()
{
    ExpandNumDenFunctional expand;
    expand.Apply(*this);
    return m_node->SimplifiedCopy();
}

SymScalar SymScalar::SubstituteTanHalfAngle(const SymScalar& angle)
{
    SpecificAngleTanHalfAngleSubstitutionFunctional substitute(angle);
    substitute.Apply(*this);
    return m_node->SimplifiedCopy();
}

SymScalar SymScalar::SimplifyIntermediateDefinitions() const
{
    SymScalar copy = m_node->SimplifiedCopy();
    EvaluateIVFunctional simplify;
    simplify.Apply(copy);
    return copy;
}

SymScalar SymScalar::SubstituteIntermediates(const SymScalar& x)
{
    SubstituteIVContainingFunctional substitute(x);
    substitute.Apply(*this);
    return m_node->SimplifiedCopy();
}

SymExpressionObject* SymScalar::PartialSubstitute(int sizeThreshold, int productThreshold, int flags,
                                                  int level) const
{
    if (m_node == nullptr)
        return Clone();
    const bool assumptions = (flags & 0xFF) != 0;
    const bool full = ((flags >> 8) & 0xFF) != 0;
    if (full)
        return new SymScalar(SimplifyAtLevel(*this, assumptions, level));
    PartialSubstituteAndSimplifyMorpher morpher(sizeThreshold, productThreshold, assumptions);
    return new SymScalar(morpher.PartialSimplifyAtLevel(*this, level));
}

SymScalar SymScalar::Derivative(const SymScalar& variable) const
{
    SymScalar c = SimplifyIntermediateDefinitions();
    // The copy is what gets marked: its new nodes start unmarked, but the
    // leaves and intermediate variables it shares with other trees may still
    // carry marks of another variable.
    ClearDependenciesFunctional clear;
    clear.Apply(c);
    c.m_node->MarkDependencies(variable);
    return c.m_node->Derivative(variable);
}

SymScalar SymScalar::SplitAssumptions(SymScalarList& assumptions) const
{
    if (m_node->Kind() != RValue::kExpressionWithAssumptions)
        return *this;
    const auto* wrapper = static_cast<const RVExpressionWithAssumptions*>(m_node);
    SymScalarListIterator it(wrapper->GetAssumptions());
    for (SymScalar* a = it.FirstScalar(); a != nullptr; a = it.NextScalar())
        assumptions.Append(*a);
    return wrapper->GetFirstOperand();
}

SymScalar SymScalar::AsTangent() const
{
    SymScalar n;
    SymScalar d;
    m_node->NumeratorDenominator(n, d, false);
    bool minus = false;
    if (n.m_node->GetNumericFactor().m_node->IsMinusOne()) {
        n = n.m_node->GetLeadingOperands();
        minus = true;
    }
    const int nKind = n.m_node->Kind();
    const int dKind = d.m_node->Kind();
    const bool sinOverCos = nKind == RValue::kSin && dKind == RValue::kCos;
    const bool cosOverSin = nKind == RValue::kCos && dKind == RValue::kSin;
    if ((!sinOverCos && !cosOverSin) ||
        !CanonicallyEqual(n.m_node->GetFirstOperand(), d.m_node->GetFirstOperand()))
        return *this;
    SymScalar argument = n.m_node->GetFirstOperand();
    if (cosOverSin)
        argument = Pi() / SymScalar(2) - argument;
    if (minus)
        argument = -argument;
    return Tan(argument);
}

SymScalar SymScalar::CancelCommonFactor() const
{
    if (m_node->Kind() != RValue::kSum)
        return *this;
    const SymScalar f = static_cast<const NaryRValue*>(m_node)->CommonFactorOfOperands();
    if (f.IsOne() || f.m_node->IsMinusOne())
        return *this;
    SymScalar q = *this / f;
    q = q.m_node->ExpandNode();
    q = q * f;
    return q.m_node->SimplifiedCopy();
}

SymScalar SymScalar::TrigExpand()
{
    TrigExpandFunctional expand;
    expand.Apply(*this);
    return m_node->SimplifiedCopy();
}

SymScalar SymScalar::RationalSimplify() const
{
    SymScalar copy(*this);
    copy.Rebuild();
    const SymScalar simplified = copy.m_node->RationalSimplify();
    return simplified.m_node->SimplifiedCopy();
}

SymScalar SymScalar::FactorLite(bool factor, bool nested) const
{
    if (m_node->Kind() != RValue::kSum)
        return *this;
    if (!factor) {
        SymScalar numerator;
        SymScalar denominator;
        m_node->NumeratorDenominator(numerator, denominator, true);
        return (numerator / denominator).m_node->SimplifiedCopy();
    }
    SymScalarList atoms;
    GetPolynomialVariables(atoms);
    if (atoms.GetCount() == 0)
        return *this;
    SymScalar x = *atoms.GetFirst();
    SymScalar c(*this);
    c.Rebuild();
    const std::int64_t tag1 = c.MakeInert();
    const std::int64_t tag2 = x.MakeInert();
    SymScalar k = c.ExtractContent(x);
    SymScalar r = c.SquareFreeFactor(x);
    if (!k.IsOne()) {
        if (!nested)
            k = k.FactorLite(factor, true);
        r = r * k;
    }
    r.RemoveInert(tag1);
    r.RemoveInert(tag2);
    return r.m_node->SimplifiedCopy();
}

bool SymScalar::Contains(const SymScalar& x, bool recursive) const
{
    SymScalar root(*this);
    if (recursive) {
        RecursiveContainsFunctional search(x);
        search.Apply(root);
        return search.Found();
    }
    ContainsFunctional search(x);
    search.Apply(root);
    return search.Found();
}

bool SymScalar::PolyContains(const SymScalar& x) const
{
    SymScalar root(*this);
    PolyContainsFunctional search(x);
    search.Apply(root);
    return search.Found();
}

bool SymScalar::ContainsType(int kind) const
{
    return ContainsKind(*this, kind);
}

bool SymScalar::PolyContainsType(int kind) const
{
    SymScalar root(*this);
    PolyContainsTypeFunctional search(kind);
    search.Apply(root);
    return search.Found();
}

void SymScalar::GetVariables(SymScalarList& list) const
{
    SymScalar root(*this);
    VarListFunctional collect(list);
    collect.Apply(root);
}

void SymScalar::GetVariablesExcept(SymScalarList& list, const SymScalar& excluded) const
{
    SymScalar root(*this);
    VarListExceptFunctional collect(list, excluded);
    collect.Apply(root);
}

void SymScalar::GetDeepVariables(SymScalarList& list, bool withIntermediates) const
{
    SymScalar root(*this);
    DeepVarListFunctional collect(list, withIntermediates);
    collect.Apply(root);
}

void SymScalar::GetIntermediateVariables(SymScalarList& list) const
{
    SymScalar root(*this);
    IntermediateVarListNoDupsFunctional collect(list);
    collect.Apply(root);
}

bool SymScalar::IsLinearIn(const SymScalar& x) const
{
    SymScalarList atoms;
    GetPolynomialVariablesContaining(atoms, x);
    if (atoms.GetCount() != 1 || !CanonicallyEqual(*atoms.GetFirst(), x))
        return false;
    return m_node->PolynomialDegree(x) == 1;
}

void SymScalar::GetPolynomialVariables(SymScalarList& list) const
{
    SymScalar root(*this);
    PolyVarListFunctional collect(list);
    collect.Apply(root);
}

void SymScalar::GetPolynomialVariablesContaining(SymScalarList& list, const SymScalar& x) const
{
    SymScalar root(*this);
    PolyVarListContainingFunctional collect(list, x);
    collect.Apply(root);
}

int SymScalar::NodeCount() const
{
    SymScalar root(*this);
    NodeCountFunctional count;
    count.Apply(root);
    return count.Count();
}

int SymScalar::Complexity() const
{
    return ComplexityOf(*this);
}

std::int64_t SymScalar::MakeInert()
{
    const std::int64_t tag = ++InertCounter;
    MakeInertFunctional wrap(tag);
    wrap.Apply(*this);
    return tag;
}

void SymScalar::RemoveInert(std::int64_t tag)
{
    RemoveInertFunctional unwrap(tag);
    unwrap.Apply(*this);
}

SymScalar SymScalar::PolynomialDivide(const SymScalar& a, const SymScalar& b)
{
    const SymScalar v = MainCommonPolynomialVariable(a, b);
    if (b.m_node->IsNumeric() || v.m_node->Kind() == RValue::kError)
        return (a / b).m_node->SimplifiedCopy();
    bool inexact = false;
    const Polynomial quotient = Polynomial(a, v).Divide(Polynomial(b, v), inexact);
    SymScalar result = quotient.ToExpression();
    if (inexact)
        result = result.Expand();
    return result;
}

SymScalar SymScalar::PolynomialGCD(const SymScalar& a, const SymScalar& b)
{
    SymScalar ca(a);
    SymScalar cb(b);
    ca.Rebuild();
    cb.Rebuild();
    if (ca.ContainsType(RValue::kIndeterminate) || cb.ContainsType(RValue::kIndeterminate))
        return SymScalar(1);
    const SymScalar v = MainCommonPolynomialVariable(ca, cb);
    if (v.m_node->Kind() == RValue::kError)
        return SymScalar(1);
    return Polynomial(ca, v).Gcd(Polynomial(cb, v)).ToExpression();
}

SymScalar SymScalar::CommonFactor(const SymScalar& a, const SymScalar& b)
{
    if (a.IsOne() || b.IsOne())
        return SymScalar(1);
    SymScalar ca(a);
    SymScalar cb(b);
    ca.Rebuild();
    cb.Rebuild();
    SymScalar common(0);
    ca.m_node->ExtractCommonFactor(cb, common, 1);
    return common.m_node->SimplifiedCopy();
}

SymScalar SymScalar::ExtractContent(const SymScalar& x)
{
    Polynomial p(*this, x);
    const SymScalar content = p.Content();
    *this = p.ToExpression();
    return content;
}

SymScalar SymScalar::SquareFreeFactor(const SymScalar& x) const
{
    if (m_node->Kind() != RValue::kSum)
        return *this;
    const SymScalar d = m_node->PolynomialDerivative(x).m_node->SimplifiedCopy();
    SymScalar g = CommonFactor(*this, d);
    if (g.IsOne())
        return *this;
    SymScalar c = PolynomialDivide(*this, g);
    SymScalar b(1);
    SymScalar h(1);
    while (!g.IsOne()) {
        if (g.m_node->IsMinusOne())
            break;
        const SymScalar s = CommonFactor(c, g);
        const SymScalar y = PolynomialDivide(c, s);
        if (!y.IsOne())
            b = b * Pow(y, h);
        c = s;
        g = PolynomialDivide(g, s);
        h = h + SymScalar(1);
    }
    return b * g * Pow(c, h);
}
