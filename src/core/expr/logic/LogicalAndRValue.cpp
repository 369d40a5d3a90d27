#include "expr/logic/LogicalAndRValue.h"

#include "layout/MUIObjectRef.h"
#include "layout/MUIString.h"

namespace {

constexpr int kUndecided = 0;
constexpr int kFalse = 1;
constexpr int kTrue = 2;

bool IsTrueValue(const SCReal& v)
{
    return v == SCReal(1.0);
}

// "(" L ")" word "(" R ")", with the word of the Mathematica and Java/C
// syntaxes in those two.
std::wstring JoinedText(const SymScalar* operands, TextSyntax syntax, int option, const wchar_t* word,
                        const wchar_t* symbol)
{
    const bool symbolic = syntax == TextSyntax::kMathematica || syntax == TextSyntax::kJava;
    return L"(" + SyntaxText(operands[0], syntax, option) + L")" + (symbolic ? symbol : word) + L"(" +
           SyntaxText(operands[1], syntax, option) + L")";
}

MUIObjectRef JoinedDisplay(const SymScalar* operands, const wchar_t* word, const DisplayOptions& options)
{
    MUIObjectRef row = operands[0].GetNode()->GetDisplay(options);
    row.Append(MUIString::CreateFromText(word));
    row.Append(operands[1].GetNode()->GetDisplay(options));
    return row;
}

} // namespace

int LogicalAndRValue::KindOf() const
{
    return kLogicalAnd;
}

std::wstring LogicalAndRValue::TextIn(TextSyntax syntax, int option) const
{
    return JoinedText(m_operands, syntax, option, L" and ", L" && ");
}

SymScalar LogicalAndRValue::Derivative(const SymScalar& variable) const
{
    return SymScalar(NewFromOperands(m_operands[0].GetNode()->Derivative(variable),
                                     m_operands[1].GetNode()->Derivative(variable)));
}

int LogicalAndRValue::TruthValue() const
{
    const int left = m_operands[0].GetNode()->TruthValue();
    const int right = m_operands[1].GetNode()->TruthValue();
    if (left == kFalse || right == kFalse)
        return kFalse;
    if (left == kTrue && right == kTrue)
        return kTrue;
    return kUndecided;
}

bool LogicalAndRValue::IsCondition() const
{
    return true;
}

MUIObjectRef LogicalAndRValue::GetDisplay(const DisplayOptions& options) const
{
    return JoinedDisplay(m_operands, L" and ", options);
}

RValue* LogicalAndRValue::NewFromOperands(SymScalar left, SymScalar right) const
{
    return new LogicalAndRValue(left, right);
}

SCReal LogicalAndRValue::CombineValues(const SCReal& left, const SCReal& right) const
{
    return SCReal(IsTrueValue(left) && IsTrueValue(right) ? 1.0 : 0.0);
}

std::wstring LogicalAndRValue::OperatorName() const
{
    return L"and";
}

int LogicalOrRValue::KindOf() const
{
    return kLogicalOr;
}

std::wstring LogicalOrRValue::TextIn(TextSyntax syntax, int option) const
{
    return JoinedText(m_operands, syntax, option, L" or ", L" || ");
}

SymScalar LogicalOrRValue::Derivative(const SymScalar& variable) const
{
    return SymScalar(NewFromOperands(m_operands[0].GetNode()->Derivative(variable),
                                     m_operands[1].GetNode()->Derivative(variable)));
}

int LogicalOrRValue::TruthValue() const
{
    const int left = m_operands[0].GetNode()->TruthValue();
    const int right = m_operands[1].GetNode()->TruthValue();
    if (left == kTrue || right == kTrue)
        return kTrue;
    if (left == kFalse && right == kFalse)
        return kFalse;
    return kUndecided;
}

bool LogicalOrRValue::IsCondition() const
{
    return true;
}

MUIObjectRef LogicalOrRValue::GetDisplay(const DisplayOptions& options) const
{
    return JoinedDisplay(m_operands, L" or ", options);
}

RValue* LogicalOrRValue::NewFromOperands(SymScalar left, SymScalar right) const
{
    return new LogicalOrRValue(left, right);
}

SCReal LogicalOrRValue::CombineValues(const SCReal& left, const SCReal& right) const
{
    return SCReal(IsTrueValue(left) || IsTrueValue(right) ? 1.0 : 0.0);
}

std::wstring LogicalOrRValue::OperatorName() const
{
    return L"or";
}
