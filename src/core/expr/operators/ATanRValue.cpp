/*
 * Builds and evaluates the one-argument arc tangent as an expression node. Simplify settles
 * numeric and infinite operands first, then pulls out a negative sign, then tries exact angles and
 * a lookup table before it keeps the arc tangent.
 */
#include "expr/operators/ATanRValue.h"

#include "expr/numbers/RVReal.h"
#include "expr/operators/SymScalarLookup.h"

int ATanRValue::KindOf() const
{
    return kATan;
}

RValue* ATanRValue::NewFromOperands(SymScalar operand) const
{
    return new ATanRValue(operand);
}

SCReal ATanRValue::CombineValues(const SCReal& v0) const
{
    return ATan(v0);
}

std::wstring ATanRValue::OperatorName() const
{
    return L"arctan";
}

std::wstring ATanRValue::GetMathMLName() const
{
    return L"arctan";
}

std::wstring ATanRValue::GetMathematicaName() const
{
    return L"ArcTan";
}

std::wstring ATanRValue::GetJavaName() const
{
    return L"Math.atan";
}

std::wstring ATanRValue::GetMaximaName() const
{
    return L"atan";
}

// The TI-Nspire spelling is the function's name followed by its inverse mark.
std::wstring ATanRValue::GetNspireName() const
{
    return L"tan\uF005";
}

SymScalar ATanRValue::Derivative(const SymScalar& variable) const
{
    // The chain rule gives u' / (1 + u²).
    return ChainRule(variable, [](const SymScalar& u, const SymScalar& du) {
        return du / (SymScalar(1) + Pow(u, SymScalar(2)));
    });
}

SymScalar ATanRValue::ToRadianForm() const
{
    return RadiansToDegrees(Self());
}

SymScalar ATanRValue::ToDegreeForm() const
{
    return DegreesToRadians(Self());
}

SymScalar ATanRValue::Simplify() const
{
    const SymScalar& x = m_operands[0];
    const RValue* node = x.GetNode();
    if (node->Kind() == kReal)
        return SymScalar(new RVReal(ATan(node->NumericValue())));
    // At infinity the arc tangent takes its limit, −π/2 or π/2 by the operand's sign; an
    // indeterminate operand gets the same answer.
    if (node->IsInfinite() || node->Kind() == kIndeterminate)
        return node->IsNegative() ? (-Pi()) / SymScalar(2) : Pi() / SymScalar(2);
    // The arc tangent is odd: −1 becomes n = 1, t = π/4, and the negated result is −π/4.
    if (node->IsNegative()) {
        const SymScalar n = node->Negated().GetNode()->Simplify();
        const SymScalar t = ATan(n).GetNode()->Simplify();
        return t.GetNode()->Negated().GetNode()->Simplify();
    }
    // Catches operands that IsNegative did not claim but whose sign factor is negative; the minus
    // moves in front of the arc tangent by the same symmetry.
    if (node->SignFactor() < 0) {
        const SymScalar v = (-x).GetNode()->Simplify();
        return (-ATan(v)).GetNode()->Simplify();
    }
    if (node->IsZero())
        return SymScalar(0);
    if (node->IsOne())
        return Pi() / SymScalar(4);
    SymScalar value;
    if (ATanSymScalarLookup().Find(x, value))
        return value;
    return ATan(x);
}
