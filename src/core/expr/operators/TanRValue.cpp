/*
 * Gives the tangent node its kind, names, numeric function and derivative, and builds the same
 * tangent over a converted operand for the two angle units.
 */
#include "expr/operators/TanRValue.h"

int TanRValue::KindOf() const
{
    return kTan;
}

RValue* TanRValue::NewFromOperands(SymScalar operand) const
{
    return new TanRValue(operand);
}

SCReal TanRValue::CombineValues(const SCReal& v0) const
{
    return Tan(v0);
}

std::wstring TanRValue::OperatorName() const
{
    return L"tan";
}

std::wstring TanRValue::GetMathMLName() const
{
    return L"tan";
}

SymScalar TanRValue::Derivative(const SymScalar& variable) const
{
    // The derivative is written as u'·(1 + tan(u)^2), so it reuses the tangent and brings in no
    // cosine: for tan(2x), du is 2 and the result is 2·(1 + tan(2x)^2).
    return ChainRule(variable, [](const SymScalar& u, const SymScalar& du) {
        return du * (SymScalar(1) + Pow(Tan(u), SymScalar(2)));
    });
}

SymScalar TanRValue::ToRadianForm() const
{
    return Tan(DegreesToRadians(m_operands[0]));
}

SymScalar TanRValue::ToDegreeForm() const
{
    return Tan(RadiansToDegrees(m_operands[0]));
}
