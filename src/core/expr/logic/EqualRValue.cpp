#include "expr/logic/EqualRValue.h"

#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/logic/RelationSupport.h"
#include "layout/MUIObjectRef.h"

void EqualRValue::Write(SCWriteFile& file)
{
    BinaryRValue::Write(file);
    file.WriteInt(m_flag ? 1 : 0);
}

void EqualRValue::Read(SCReadFile& file)
{
    BinaryRValue::Read(file);
    m_flag = file.ReadInt() == 1;
}

int EqualRValue::KindOf() const
{
    return kEqual;
}

std::wstring EqualRValue::TextIn(TextSyntax syntax, int option) const
{
    const bool doubled = syntax == TextSyntax::kMathematica || syntax == TextSyntax::kJava;
    return SyntaxText(m_operands[0], syntax, option) + (doubled ? L"==" : L"=") +
           SyntaxText(m_operands[1], syntax, option);
}

SymScalar EqualRValue::Derivative(const SymScalar& variable) const
{
    return SymScalar(NewFromOperands(m_operands[0].GetNode()->Derivative(variable),
                                     m_operands[1].GetNode()->Derivative(variable)));
}

SymScalar EqualRValue::RationalSimplify() const
{
    SymScalar left;
    SymScalar right;
    SymScalar denominators;
    relation_support::CrossMultiply(m_operands[0], m_operands[1], left, right, denominators);
    const SymScalar equation(NewFromOperands(left, right));
    return equation.GetNode()->Simplify();
}

MUIObjectRef EqualRValue::GetDisplay(const DisplayOptions& options) const
{
    return relation_support::RowDisplay(m_operands[0], L"=", m_operands[1], options);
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
