#include "expr/operators/LogRValue.h"

int LogRValue::KindOf() const
{
    return kLog;
}

RValue* LogRValue::NewFromOperands(SymScalar operand) const
{
    return new LogRValue(operand);
}

SCReal LogRValue::CombineValues(const SCReal& v0) const
{
    return Log(v0);
}

std::wstring LogRValue::OperatorName() const
{
    return L"log";
}

std::wstring LogRValue::GetMathMLName() const
{
    return L"log";
}

// Both systems spell the natural logarithm "ln"; their "log" with a second
// argument would be a logarithm to another base.
std::wstring LogRValue::GetMupadText(int option) const
{
    std::wstring text;
    AppendSyntaxText(text, TextSyntax::kMupad, option);
    return text;
}

std::wstring LogRValue::GetDeriveText(int option) const
{
    std::wstring text;
    AppendSyntaxText(text, TextSyntax::kDerive, option);
    return text;
}

// "ln(" operand ")" in MuPAD and Derive, the unary form otherwise.
void LogRValue::AppendSyntaxText(std::wstring& out, TextSyntax syntax, int option) const
{
    if (syntax != TextSyntax::kMupad && syntax != TextSyntax::kDerive) {
        UnaryRValue::AppendSyntaxText(out, syntax, option);
        return;
    }
    out += L"ln(";
    m_operands[0].GetNode()->AppendSyntaxText(out, syntax, option);
    out += L')';
}

SymScalar LogRValue::Derivative(const SymScalar& variable) const
{
    return ChainRule(variable, [](const SymScalar& u, const SymScalar& du) { return du / u; });
}
