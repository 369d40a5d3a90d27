#include "expr/logic/RVExpressionWithAssumptions.h"

#include "expr/core/MathMLOptions.h"
#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"

void RVExpressionWithAssumptions::Write(SCWriteFile& file)
{
    UnaryRValue::Write(file);
    file.WriteInt(m_assumptions.GetCount());
    SymScalarListIterator it(m_assumptions);
    for (SymScalar* a = it.FirstScalar(); a != nullptr; a = it.NextScalar())
        a->Write(file);
}

void RVExpressionWithAssumptions::Read(SCReadFile& file)
{
    UnaryRValue::Read(file);
    m_assumptions.DeleteAll();
    const std::int32_t count = file.ReadInt();
    if (count < 0)
        file.Fail();
    // A corrupt count ends at the first assumption the input cannot supply.
    for (std::int32_t i = 0; i < count && !file.Failed(); ++i) {
        SymScalar assumption;
        assumption.Read(file);
        if (!file.Failed())
            m_assumptions.Append(assumption);
    }
}

int RVExpressionWithAssumptions::Kind() const
{
    return kExpressionWithAssumptions;
}

std::wstring RVExpressionWithAssumptions::GetText(int digits) const
{
    return m_operands[0].GetText(digits);
}

std::wstring RVExpressionWithAssumptions::GetMathMLText(const MathMLOptions& options) const
{
    std::wstring content = m_operands[0].GetMathMLText(options);
    SymScalarListIterator it(m_assumptions);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        content += s->GetMathMLText(options);
    return MathMLElement(L"list", content);
}

RValue* RVExpressionWithAssumptions::NewFromOperands(SymScalar expression) const
{
    return new RVExpressionWithAssumptions(expression, m_assumptions);
}

SCReal RVExpressionWithAssumptions::CombineValues(const SCReal& expression) const
{
    return expression;
}
