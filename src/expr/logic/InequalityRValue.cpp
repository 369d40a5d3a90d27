/*
 * Compares two operands under one relation and gives the result as a number, as text or as an
 * operator name. The code in m_relation drives all three, so CombineValues, OperatorName,
 * RelationText and RelationFromText have to agree on what each code means.
 */
#include "expr/logic/InequalityRValue.h"

int InequalityRValue::Kind() const
{
    return kInequality;
}

std::wstring InequalityRValue::GetText(int digits) const
{
    return m_operands[0].GetText(digits) + RelationText(m_relation) + m_operands[1].GetText(digits);
}

bool InequalityRValue::IsCondition() const
{
    return true;
}

RValue* InequalityRValue::NewFromOperands(SymScalar lhs, SymScalar rhs) const
{
    // The relation is not an operand, so it has to be handed on here or the rebuilt node would
    // fall back to another one.
    return new InequalityRValue(lhs, rhs, m_relation);
}

SCReal InequalityRValue::CombineValues(const SCReal& a, const SCReal& b) const
{
    bool holds = false;
    switch (m_relation) {
    case kLess:
        holds = a < b;
        break;
    case kLessOrEqual:
        holds = a <= b;
        break;
    case kGreaterOrEqual:
        holds = a >= b;
        break;
    case kGreater:
        holds = a > b;
        break;
    // A code outside the enum leaves holds false, so the value is 0.
    default:
        break;
    }
    return SCReal(holds ? 1.0 : 0.0);
}

std::wstring InequalityRValue::OperatorName() const
{
    switch (m_relation) {
    case kLess:
        return L"lt";
    case kLessOrEqual:
        return L"leq";
    case kGreaterOrEqual:
        return L"geq";
    case kGreater:
        return L"gt";
    default:
        return std::wstring();
    }
}

int InequalityRValue::RelationFromText(const std::wstring& text)
{
    if (text == L">")
        return kGreater;
    // Accepts the sign that RelationText writes as well as the typed form, so code 1 survives a
    // round trip through text.
    if (text == L"<=" || text == L"\u2264")
        return kLessOrEqual;
    if (text == L">=" || text == L"\u2265")
        return kGreaterOrEqual;
    return kLess;
}

std::wstring InequalityRValue::RelationText(int relation)
{
    switch (relation) {
    case kLess:
        return L"<";
    case kLessOrEqual:
        return L"\u2264";
    case kGreaterOrEqual:
        return L"\u2265";
    case kGreater:
        return L">";
    default:
        return std::wstring();
    }
}
