/*
 * Builds and evaluates the cosine as an expression node, leaving exact values to a routine shared
 * with the sine.
 */
#include "expr/operators/CosRValue.h"

#include "expr/operators/TrigExactValues.h"

int CosRValue::KindOf() const
{
    return kCos;
}

RValue* CosRValue::NewFromOperands(SymScalar operand) const
{
    return new CosRValue(operand);
}

SCReal CosRValue::CombineValues(const SCReal& v0) const
{
    return Cos(v0);
}

std::wstring CosRValue::OperatorName() const
{
    return L"cos";
}

std::wstring CosRValue::GetMathMLName() const
{
    return L"cos";
}

SymScalar CosRValue::Derivative(const SymScalar& variable) const
{
    return ChainRule(variable, [](const SymScalar& u, const SymScalar& du) { return (-du) * Sin(u); });
}

SymScalar CosRValue::Simplify() const
{
    // The false argument selects the cosine in the shared routine.
    return trig_exact::SimplifySineOrCosine(m_operands[0], false);
}

SymScalar CosRValue::ToRadianForm() const
{
    // Here the angle is the operand, so the conversion goes inside: an operand of 180 becomes π
    // under the cosine.
    return Cos(DegreesToRadians(m_operands[0]));
}

SymScalar CosRValue::ToDegreeForm() const
{
    return Cos(RadiansToDegrees(m_operands[0]));
}
