#include "expr/nary/SumRValue.h"

#include "draw/layout/MUIString.h"

#include <algorithm>

#include "expr/nary/SymScalarComparison.h"
#include "expr/nary/TermDecomposer.h"
#include "expr/numbers/RVNumeric.h"

int SumRValue::Kind() const
{
    return kSum;
}

SCReal SumRValue::NumericValue() const
{
    return CombineCachedValues(SCReal(0.0));
}

void SumRValue::Reevaluate()
{
    SetCachedValue(CombineFreshValues(SCReal(0.0)));
}

std::wstring SumRValue::GetText(int digits) const
{
    return JoinOperandTexts(kLinearText, L"(", L"+", L")", digits);
}

std::wstring SumRValue::GetMathematicaText(int option) const
{
    return JoinOperandTexts(kMathematicaText, L"(", L"+", L")", option);
}

std::wstring SumRValue::GetJavaText() const
{
    return JoinOperandTexts(kJavaText, L"(", L"+", L")", 0);
}

std::wstring SumRValue::GetMapleText(int option) const
{
    return JoinOperandTexts(kMapleText, L"(", L"+", L")", option);
}

std::wstring SumRValue::GetMupadText(int option) const
{
    return JoinOperandTexts(kMupadText, L"(", L"+", L")", option);
}

std::wstring SumRValue::GetDeriveText(int option) const
{
    return JoinOperandTexts(kDeriveText, L"(", L"+", L")", option);
}

std::wstring SumRValue::GetMaximaText(int option) const
{
    return JoinOperandTexts(kMaximaText, L"(", L"+", L")", option);
}

std::wstring SumRValue::GetNspireText(int option) const
{
    return JoinOperandTexts(kNspireText, L"(", L"+", L")", option);
}

SymScalar SumRValue::Negated() const
{
    SymScalarList negated;
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        negated.Append(s->GetNode()->Negated());
    return SymScalar(new SumRValue(negated));
}

std::uint16_t SumRValue::PolynomialDegree(const SymScalar& variable) const
{
    std::uint16_t degree = 0;
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        degree = std::max(degree, s->GetNode()->PolynomialDegree(variable));
    return degree;
}

SymScalar SumRValue::Simplify() const
{
    // The rule works on a fresh node over the same terms: a rule never changes
    // the node it is asked.
    auto* copy = new SumRValue(m_operands);
    const SymScalar keep(copy);
    copy->Flatten();
    copy->m_operands.Sort(CanonicalComparison());
    const SymScalar collected = copy->CollectNumbers();
    bool changed = false;
    SymScalar result = collected.GetNode()->CollectLikeTerms(changed);
    if (changed)
        result = result.GetNode()->Simplify();
    return result;
}

bool SumRValue::IsSumOrProduct() const
{
    return true;
}

bool SumRValue::IsExpanded() const
{
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        const int kind = s->GetNode()->Kind();
        if ((kind == kProduct || kind == kPower) && s->GetNode()->IsExpandable())
            return false;
    }
    return true;
}

bool SumRValue::IsPolynomialNode() const
{
    return true;
}

bool SumRValue::IsSorted() const
{
    return m_operands.IsSorted(CanonicalComparison());
}

void SumRValue::Sort()
{
    m_operands.Sort(CanonicalComparison());
}

SCReal SumRValue::CombineValue(const SCReal& accumulated, const SCReal& value) const
{
    return accumulated + value;
}

RValue* SumRValue::NewFromList(const SymScalarList& operands) const
{
    return new SumRValue(operands);
}

SymScalar SumRValue::CombineNumbers(const SymScalar& accumulated, const SymScalar& number) const
{
    return static_cast<const RVNumeric*>(number.GetNode())->Plus(accumulated);
}

SymScalar SumRValue::Recombine(const SymScalar& coefficient, const SymScalar& rest) const
{
    return coefficient * rest;
}

std::wstring SumRValue::OperatorName() const
{
    return L"plus";
}

bool SumRValue::IsNeutral(const SymScalar& value) const
{
    return value.GetNode()->IsZero();
}

SymScalar SumRValue::NeutralElement() const
{
    return SymScalar(0);
}

MUIObjectRef SumRValue::GetDisplay(const DisplayOptions& options) const
{
    SymScalarListIterator it(m_operands);
    SymScalar* term = it.FirstScalar();
    if (term == nullptr)
        return MUIString::CreateFromText(L"0");
    MUIObjectRef display = term->GetNode()->GetDisplay(options);
    for (term = it.NextScalar(); term != nullptr; term = it.NextScalar()) {
        SymScalar magnitude;
        if (term->GetNode()->ExtractMinusSign(magnitude)) {
            MUIObjectRef shown = magnitude.GetNode()->GetDisplay(options);
            if (magnitude.GetNode()->Kind() == kSum)
                shown = shown->Parenthesize();
            display.Append(MUIString::CreateFromText(L"-"));
            display.Append(shown);
        } else {
            display.Append(MUIString::CreateFromText(L"+"));
            display.Append(term->GetNode()->GetDisplay(options));
        }
    }
    return display;
}

SymScalar SumRValue::CollectLikeTerms(bool& changed) const
{
    return CollectWithDecomposer(NumberTimesExpressionDecomposer(), changed);
}

SymScalar SumRValue::Collect(const SymScalar& variable)
{
    const CollectDecomposer decomposer(variable);
    SymScalarListIterator it(m_operands);
    for (SymScalar* term = it.FirstScalar(); term != nullptr; term = it.NextScalar()) {
        if (term->GetNode()->Kind() == kProduct)
            term->GetNode()->SortOperands(decomposer.GetComparison());
    }
    m_operands.Sort(decomposer.GetComparison());
    bool changed = false;
    return CollectWithDecomposer(decomposer, changed);
}
