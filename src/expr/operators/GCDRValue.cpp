/*
 * Represents a pending greatest common divisor, which can be written out and rebuilt but not
 * evaluated.
 */
#include "expr/operators/GCDRValue.h"

int GCDRValue::Kind() const
{
    return kGCD;
}

std::wstring GCDRValue::GetText(int digits) const
{
    return L"gcd(" + m_operands[0].GetText(digits) + L"," + m_operands[1].GetText(digits) + L")";
}

RValue* GCDRValue::NewFromOperands(SymScalar a0, SymScalar a1) const
{
    return new GCDRValue(a0, a1);
}

SCReal GCDRValue::CombineValues(const SCReal&, const SCReal&) const
{
    // The operands are ignored, so even gcd(12, 18) evaluates to indeterminate and not to 6.
    return SCReal(SCReal::kIndeterminate);
}

std::wstring GCDRValue::OperatorName() const
{
    return L"gcd";
}
