/*
 * Builds and evaluates the inverse sine as an expression node over one operand. Simplify works
 * from a numeric value through odd symmetry and exact angles to a lookup table, and keeps the arc
 * sine when none applies.
 */
#include "expr/operators/ASinRValue.h"

#include "expr/numbers/RVReal.h"
#include "expr/operators/SymScalarLookup.h"

int ASinRValue::KindOf() const
{
    return kASin;
}

RValue* ASinRValue::NewFromOperands(SymScalar operand) const
{
    return new ASinRValue(operand);
}

SCReal ASinRValue::CombineValues(const SCReal& v0) const
{
    return ASin(v0);
}

std::wstring ASinRValue::OperatorName() const
{
    return L"arcsin";
}

std::wstring ASinRValue::GetMathMLName() const
{
    return L"arcsin";
}

std::wstring ASinRValue::GetMathematicaName() const
{
    return L"ArcSin";
}

std::wstring ASinRValue::GetJavaName() const
{
    return L"Math.asin";
}

std::wstring ASinRValue::GetMaximaName() const
{
    return L"asin";
}

// The TI-Nspire spelling is the function's name followed by its inverse mark.
std::wstring ASinRValue::GetNspireName() const
{
    return L"sin\uF005";
}

SymScalar ASinRValue::Derivative(const SymScalar& variable) const
{
    return ChainRule(variable, [](const SymScalar& u, const SymScalar& du) {
        return du / Sqrt(SymScalar(1) - Pow(u, SymScalar(2)));
    });
}

SymScalar ASinRValue::ToRadianForm() const
{
    // The node's value is the angle, so the conversion goes around the node, not around its
    // operand.
    return RadiansToDegrees(Self());
}

SymScalar ASinRValue::ToDegreeForm() const
{
    return DegreesToRadians(Self());
}

SymScalar ASinRValue::Simplify() const
{
    const SymScalar& x = m_operands[0];
    const RValue* node = x.GetNode();
    // This test stands first so that a real operand stays numeric: a real 1 gives the decimal
    // value of π/2, not the exact expression.
    if (node->Kind() == kReal)
        return SymScalar(new RVReal(ASin(node->NumericValue())));
    // The arc sine is odd, so the sign moves outside: −1/2 is looked up as 1/2, giving π/6, and
    // returns −π/6.
    if (node->IsNegative()) {
        const SymScalar t = ASin(-x).GetNode()->Simplify();
        return -t;
    }
    if (node->IsZero())
        return SymScalar(0);
    if (node->IsOne())
        return Pi() / SymScalar(2);
    if (node->IsOneHalf())
        return Pi() / SymScalar(6);
    SymScalar value;
    if (ASinSymScalarLookup().Find(x, value))
        return value;
    return ASin(x);
}
