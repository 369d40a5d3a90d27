/*
 * Represents the absolute value and drops it as soon as the operand's sign is known: a
 * non-negative operand comes back as it is, a negative one negated, and with an unknown sign the
 * node stays.
 */
#include "expr/operators/FabsRValue.h"

#include "layout/MUIAbs.h"

int FabsRValue::KindOf() const
{
    return kFabs;
}

RValue* FabsRValue::NewFromOperands(SymScalar operand) const
{
    return new FabsRValue(operand);
}

SCReal FabsRValue::CombineValues(const SCReal& v0) const
{
    return Fabs(v0);
}

std::wstring FabsRValue::OperatorName() const
{
    return L"abs";
}

std::wstring FabsRValue::GetMathMLName() const
{
    return L"abs";
}

SymScalar FabsRValue::Simplify() const
{
    const RValue* u = m_operands[0].GetNode();
    if (u->IsNonNegative())
        return m_operands[0];
    if (u->IsNegative()) {
        // Operand -3 gives 3 here. The local handle keeps the negated node alive while Simplify
        // runs on it.
        const SymScalar negated = u->Negated();
        return negated.GetNode()->Simplify();
    }
    return Self();
}

int FabsRValue::GetSignClass() const
{
    return kSignNonNegative;
}

MUIObjectRef FabsRValue::GetDisplay(const DisplayOptions& options) const
{
    return MUIObjectRef(new MUIAbs(m_operands[0].GetNode()->GetDisplay(options)));
}

SymScalar FabsRValue::Derivative(const SymScalar& variable) const
{
    return ChainRule(variable, [](const SymScalar& u, const SymScalar& du) { return du * Signum(u); });
}
