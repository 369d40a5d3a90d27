#include "expr/operators/ATan2RValue.h"

int ATan2RValue::Kind() const
{
    return kATan2;
}

std::wstring ATan2RValue::GetText(int digits) const
{
    return L"arctan((" + m_operands[0].GetText(digits) + L")/(" + m_operands[1].GetText(digits) + L"))";
}

std::wstring ATan2RValue::GetMathMLText(const MathMLOptions& options) const
{
    return ATan(m_operands[0] / m_operands[1]).GetMathMLText(options);
}

RValue* ATan2RValue::NewFromOperands(SymScalar y, SymScalar x) const
{
    return new ATan2RValue(y, x);
}

SCReal ATan2RValue::CombineValues(const SCReal& y, const SCReal& x) const
{
    return ATan2(y, x);
}
