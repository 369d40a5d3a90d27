/*
 * Builds and evaluates the inverse cosine as an expression node over one operand. Simplify tries a
 * numeric value, then symmetry, then a few exact angles, then a lookup table, and falls back to a
 * plain arc cosine. The name methods supply the spelling for each output syntax.
 */
#include "expr/operators/ACosRValue.h"

#include "expr/numbers/RVReal.h"
#include "expr/operators/SymScalarLookup.h"

int ACosRValue::KindOf() const
{
    return kACos;
}

RValue* ACosRValue::NewFromOperands(SymScalar operand) const
{
    return new ACosRValue(operand);
}

SCReal ACosRValue::CombineValues(const SCReal& v0) const
{
    return ACos(v0);
}

std::wstring ACosRValue::OperatorName() const
{
    return L"arccos";
}

std::wstring ACosRValue::GetMathMLName() const
{
    return L"arccos";
}

std::wstring ACosRValue::GetMathematicaName() const
{
    return L"ArcCos";
}

std::wstring ACosRValue::GetJavaName() const
{
    return L"Math.acos";
}

std::wstring ACosRValue::GetMaximaName() const
{
    return L"acos";
}

// The TI-Nspire spelling is the function's name followed by its inverse mark.
std::wstring ACosRValue::GetNspireName() const
{
    return L"cos\uF005";
}

SymScalar ACosRValue::Derivative(const SymScalar& variable) const
{
    // With u the operand and du its derivative, this is −u' / √(1 − u²).
    return ChainRule(variable, [](const SymScalar& u, const SymScalar& du) {
        return (-du) / Sqrt(SymScalar(1) - Pow(u, SymScalar(2)));
    });
}

SymScalar ACosRValue::ToRadianForm() const
{
    // The angle is the result here, so the conversion wraps the whole node and leaves the operand
    // alone.
    return RadiansToDegrees(Self());
}

SymScalar ACosRValue::ToDegreeForm() const
{
    return DegreesToRadians(Self());
}

SymScalar ACosRValue::Simplify() const
{
    const SymScalar& x = m_operands[0];
    const RValue* node = x.GetNode();
    if (node->Kind() == kReal)
        return SymScalar(new RVReal(ACos(node->NumericValue())));
    // Uses arccos(−n) = π − arccos(n), so later cases need only the positive operand: −1/2 gives n
    // = 1/2, t = π/3 and the answer 2π/3.
    if (node->IsNegative()) {
        const SymScalar n = node->Negated().GetNode()->Simplify();
        const SymScalar t = ACos(n).GetNode()->Simplify();
        return (Pi() - t).GetNode()->Simplify();
    }
    if (node->IsZero())
        return Pi() / SymScalar(2);
    if (node->IsOne())
        return SymScalar(0);
    if (node->IsMinusOne())
        return Pi();
    if (node->IsOneHalf())
        return Pi() / SymScalar(3);
    SymScalar value;
    if (ACosSymScalarLookup().Find(x, value))
        return value;
    return ACos(x);
}
