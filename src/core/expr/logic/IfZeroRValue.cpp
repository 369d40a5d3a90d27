#include "expr/logic/IfZeroRValue.h"

#include "layout/MUIObjectRef.h"

int IfZeroRValue::KindOf() const
{
    return kIfZero;
}

std::wstring IfZeroRValue::GetText(int digits) const
{
    return m_operands[2].GetText(digits);
}

std::wstring IfZeroRValue::GetJavaText() const
{
    return L"(Math.abs(" + m_operands[0].GetNode()->GetJavaText() + L")<" + kZeroToleranceText + L" ? " +
           m_operands[1].GetNode()->GetJavaText() + L" : " + m_operands[2].GetNode()->GetJavaText() + L")";
}

std::wstring IfZeroRValue::GetMathMLText(const MathMLOptions& options) const
{
    return m_operands[2].GetMathMLText(options);
}

SymScalar IfZeroRValue::Derivative(const SymScalar& variable) const
{
    return SymScalar(NewFromOperands(m_operands[0], m_operands[1].GetNode()->Derivative(variable),
                                     m_operands[2].GetNode()->Derivative(variable)));
}

SymScalar IfZeroRValue::Simplify() const
{
    return m_operands[0].IsZero() ? m_operands[1] : Self();
}

MUIObjectRef IfZeroRValue::GetDisplay(const DisplayOptions& options) const
{
    return m_operands[2].GetDisplay(options);
}

RValue* IfZeroRValue::NewFromOperands(SymScalar test, SymScalar zeroValue, SymScalar generalValue) const
{
    return new IfZeroRValue(test, zeroValue, generalValue);
}

SCReal IfZeroRValue::CombineValues(const SCReal& test, const SCReal& zeroValue,
                                   const SCReal& generalValue) const
{
    return Fabs(test) < SCReal(kZeroTolerance) ? zeroValue : generalValue;
}

std::wstring IfZeroRValue::OperatorName() const
{
    return L"IfZero";
}
