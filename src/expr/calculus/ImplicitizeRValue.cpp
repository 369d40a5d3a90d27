/*
 * Holds an implicitization request as three operands, writes it as a call and rebuilds it from new
 * operands.
 */
#include "expr/calculus/ImplicitizeRValue.h"

int ImplicitizeRValue::Kind() const
{
    return kImplicitize;
}

std::wstring ImplicitizeRValue::GetText(int digits) const
{
    return L"Implicitize(" + m_operands[0].GetText(digits) + L"," + m_operands[1].GetText(digits) + L"," +
           m_operands[2].GetText(digits) + L")";
}

RValue* ImplicitizeRValue::NewFromOperands(SymScalar a0, SymScalar a1, SymScalar a2) const
{
    return new ImplicitizeRValue(a0, a1, a2);
}

SCReal ImplicitizeRValue::CombineValues(const SCReal&, const SCReal&, const SCReal&) const
{
    // Returned whatever the operand values are, so known inputs never make the unevaluated node
    // look like a number.
    return SCReal(SCReal::kIndeterminate);
}

std::wstring ImplicitizeRValue::OperatorName() const
{
    return L"Implicitize";
}
