/*
 * Gives the n-ary base what it needs to print, rebuild and name a piecewise node; the pieces are
 * ordinary operands, written in stored order.
 */
#include "expr/logic/PiecewiseRValue.h"

int PiecewiseRValue::Kind() const
{
    return kPiecewise;
}

std::wstring PiecewiseRValue::GetText(int digits) const
{
    return JoinOperandTexts(kLinearText, L"piecewise(", L",", L")", digits);
}

RValue* PiecewiseRValue::NewFromList(const SymScalarList& operands) const
{
    return new PiecewiseRValue(operands);
}

std::wstring PiecewiseRValue::OperatorName() const
{
    return L"piecewise";
}

SymScalar PiecewiseRValue::NeutralElement() const
{
    return SymScalar(0);
}
