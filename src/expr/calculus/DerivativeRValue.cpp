#include "expr/calculus/DerivativeRValue.h"

int DerivativeRValue::Kind() const
{
    return kDerivative;
}

std::wstring DerivativeRValue::GetText(int digits) const
{
    return L"diff(" + m_operands[0].GetText(digits) + L"," + m_operands[1].GetText(digits) + L")";
}

RValue* DerivativeRValue::NewFromOperands(SymScalar a0, SymScalar a1) const
{
    return new DerivativeRValue(a0, a1);
}

SCReal DerivativeRValue::CombineValues(const SCReal&, const SCReal&) const
{
    return SCReal(SCReal::kIndeterminate);
}

std::wstring DerivativeRValue::OperatorName() const
{
    return L"diff";
}
