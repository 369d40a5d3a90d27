/*
 * Gives an equation node its text, its stored form and its way of deriving new equations from
 * changed sides.
 */
#include "expr/logic/EqualRValue.h"

#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"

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

void EqualRValue::Write(SCWriteFile& file)
{
    BinaryRValue::Write(file);
    file.WriteInt(m_flag ? 1 : 0);
}

void EqualRValue::Read(SCReadFile& file)
{
    BinaryRValue::Read(file);
    // Must follow the order of Write, the sides before the flag; any non-zero integer reads as
    // true.
    m_flag = file.ReadInt() != 0;
}
