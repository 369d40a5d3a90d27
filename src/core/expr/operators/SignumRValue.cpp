/*
 * Evaluates the sign of an operand to -1 or 1 and replaces the node by that integer when the
 * operand's sign can be told symbolically.
 */
#include "expr/operators/SignumRValue.h"

int SignumRValue::KindOf() const
{
    return kSignum;
}

RValue* SignumRValue::NewFromOperands(SymScalar operand) const
{
    return new SignumRValue(operand);
}

SCReal SignumRValue::CombineValues(const SCReal& v0) const
{
    return SignOf(v0);
}

std::wstring SignumRValue::OperatorName() const
{
    return L"signum";
}

std::wstring SignumRValue::GetMathMLName() const
{
    return L"signum";
}

SymScalar SignumRValue::Simplify() const
{
    const RValue* u = m_operands[0].GetNode();
    // Asked first, so that an operand known only to be at least 0 gives 1, in agreement with
    // SignOf at 0. With neither answer the node stays as it is.
    if (u->IsNonNegative())
        return SymScalar(1);
    if (u->IsNegative())
        return SymScalar(-1);
    return Self();
}

std::wstring SignumRValue::GetMathematicaName() const
{
    return L"Sign";
}

std::wstring SignumRValue::GetMupadName() const
{
    return L"sign";
}

std::wstring SignumRValue::GetDeriveName() const
{
    return L"sign";
}

// For example, -0.5 gives -1, while 0 and 2 both give 1; there is no third result.
SCReal SignumRValue::SignOf(const SCReal& value)
{
    return value < SCReal(0.0) ? SCReal(-1.0) : SCReal(1.0);
}
