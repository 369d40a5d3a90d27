/*
 * Implements the sine node: numeric value, derivative, exact simplification and conversion of the
 * argument between degrees and radians.
 */
#include "expr/operators/SinRValue.h"

#include "expr/operators/TrigExactValues.h"

int SinRValue::KindOf() const
{
    return kSin;
}

RValue* SinRValue::NewFromOperands(SymScalar operand) const
{
    return new SinRValue(operand);
}

SCReal SinRValue::CombineValues(const SCReal& v0) const
{
    return Sin(v0);
}

std::wstring SinRValue::OperatorName() const
{
    return L"sin";
}

std::wstring SinRValue::GetMathMLName() const
{
    return L"sin";
}

bool SinRValue::IsNonNegative() const
{
    // The answer rests wholly on the operand's sign class; false means not known to be
    // non-negative, not negative.
    return m_operands[0].GetNode()->IsSignClassThree();
}

SymScalar SinRValue::Derivative(const SymScalar& variable) const
{
    // The lambda gets the operand u and its derivative du: sin(3x) gives 3·cos(3x).
    return ChainRule(variable, [](const SymScalar& u, const SymScalar& du) { return du * Cos(u); });
}

SymScalar SinRValue::Simplify() const
{
    // The helper serves both functions; true selects the sine.
    return trig_exact::SimplifySineOrCosine(m_operands[0], true);
}

SymScalar SinRValue::ToRadianForm() const
{
    return Sin(DegreesToRadians(m_operands[0]));
}

SymScalar SinRValue::ToDegreeForm() const
{
    return Sin(RadiansToDegrees(m_operands[0]));
}
