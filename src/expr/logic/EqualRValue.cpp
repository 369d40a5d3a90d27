#include "expr/logic/EqualRValue.h"

int EqualRValue::Kind() const
{
    return kEqual;
}

std::wstring EqualRValue::GetText(int digits) const
{
    return m_operands[0].GetText(digits) + L"=" + m_operands[1].GetText(digits);
}

RValue* EqualRValue::NewFromOperands(SymScalar lhs, SymScalar rhs) const
{
    return new EqualRValue(lhs, rhs, m_flag);
}

SCReal EqualRValue::CombineValues(const SCReal&, const SCReal&) const
{
    return SCReal(0.0);
}

std::wstring EqualRValue::OperatorName() const
{
    return L"eq";
}
