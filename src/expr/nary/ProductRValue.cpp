/*
 * Evaluates, prints, simplifies, expands and displays an n-ary product. Much of it leans on the
 * factor order: Sort and Simplify use ReverseCanonicalComparison, and the code that looks for a
 * number examines just the last operand. Simplify flattens, sorts, gathers numbers and merges like
 * factors, with hooks such as CombineNumbers and Recombine supplying the product's own arithmetic.
 * Sort, Collect and Reevaluate act on the node itself, whereas Simplify works on a copy.
 */
#include "expr/nary/ProductRValue.h"

#include "draw/layout/MUIString.h"

#include "algebra/TrigExpander.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/nary/TermDecomposer.h"
#include "expr/numbers/BigInteger.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVNumeric.h"

int ProductRValue::Kind() const
{
    return kProduct;
}

SCReal ProductRValue::NumericValue() const
{
    // The seed 1 is neutral for the multiplication in CombineValue.
    return CombineCachedValues(SCReal(1.0));
}

void ProductRValue::Reevaluate()
{
    SetCachedValue(CombineFreshValues(SCReal(1.0)));
}

std::wstring ProductRValue::GetText(int digits) const
{
    return JoinOperandTexts(kLinearText, L"(", L"*", L")", digits);
}

std::wstring ProductRValue::GetMathematicaText(int option) const
{
    return JoinOperandTexts(kMathematicaText, L"(", L"*", L")", option);
}

std::wstring ProductRValue::GetJavaText() const
{
    return JoinOperandTexts(kJavaText, L"(", L"*", L")", 0);
}

std::wstring ProductRValue::GetMapleText(int option) const
{
    return JoinOperandTexts(kMapleText, L"(", L"*", L")", option);
}

std::wstring ProductRValue::GetMupadText(int option) const
{
    return JoinOperandTexts(kMupadText, L"(", L"*", L")", option);
}

std::wstring ProductRValue::GetDeriveText(int option) const
{
    return JoinOperandTexts(kDeriveText, L"(", L"*", L")", option);
}

std::wstring ProductRValue::GetMaximaText(int option) const
{
    return JoinOperandTexts(kMaximaText, L"(", L"*", L")", option);
}

std::wstring ProductRValue::GetNspireText(int option) const
{
    return JoinOperandTexts(kNspireText, L"(", L"*", L")", option);
}

std::uint16_t ProductRValue::PolynomialDegree(const SymScalar& variable) const
{
    std::uint16_t degree = 0;
    SymScalarListIterator it(m_operands);
    // Degrees add up over the factors: x^2 * x * y has degree 2 + 1 + 0 = 3 in x. The total has to
    // fit in 16 bits.
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        degree = static_cast<std::uint16_t>(degree + s->GetNode()->PolynomialDegree(variable));
    return degree;
}

SymScalar ProductRValue::Simplify() const
{
    // Worked on a fresh node over the same factors: a rule never changes the
    // node it is asked.
    auto* copy = new ProductRValue(m_operands);
    // Holds the new node in a handle while the steps below work through the raw pointer.
    const SymScalar keep(copy);
    // Flattening comes before sorting so that factors of nested products are ordered together with
    // the rest: (x*2)*3 becomes x, 2, 3.
    copy->Flatten();
    copy->m_operands.Sort(ReverseCanonicalComparison());
    const SymScalar collected = copy->CollectNumbers();
    // Only a product that CollectNumbers made is fresh; a lone remaining factor
    // is shared and stays as it is.
    if (collected.GetNode()->Kind() == kProduct)
        collected.GetNode()->Sort();
    bool changed = false;
    // Called through the node because the collected result may no longer be a product. Merging
    // needs the sorted order set up above.
    SymScalar result = collected.GetNode()->CollectLikeTerms(changed);
    // Merged factors can be of any form Pow returns, so the product is flattened, sorted and
    // cleared of numbers once more. Like factors are not merged a second time.
    if (changed && result.GetNode()->Kind() == kProduct) {
        auto* again = new ProductRValue(static_cast<const ProductRValue*>(result.GetNode())->m_operands);
        const SymScalar keepAgain(again);
        again->Flatten();
        again->m_operands.Sort(ReverseCanonicalComparison());
        result = again->CollectNumbers();
    }
    return result;
}

bool ProductRValue::IsSumOrProduct() const
{
    return true;
}

// Looks for a direct sum factor. This is not the opposite of IsExpanded: with an expandable power
// and no sum among the factors, both return false.
bool ProductRValue::IsExpandable() const
{
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        if (s->GetNode()->Kind() == kSum)
            return true;
    }
    return false;
}

bool ProductRValue::IsExpanded() const
{
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        const RValue* node = s->GetNode();
        if (node->Kind() == kSum || (node->Kind() == kPower && node->IsExpandable()))
            return false;
    }
    return true;
}

SymScalar ProductRValue::GetLastFactor() const
{
    return GetLastOperand();
}

SymScalar ProductRValue::GetNumericFactor() const
{
    const SymScalar last = GetLastOperand();
    // Relies on the sorted order: a number anywhere but last is not found, and the answer is then
    // 1.
    return last.GetNode()->IsNumeric() ? last : SymScalar(1);
}

// Stored factors x, y, 5 give 5 with rest x*y. Without a number the result is 1 and rest is a new
// product over the same factors.
SymScalar ProductRValue::SplitNumericFactor(SymScalar& rest) const
{
    const SymScalar last = GetLastOperand();
    if (last.GetNode()->IsNumeric()) {
        rest = GetLeadingOperands();
        return last;
    }
    rest = SymScalar(new ProductRValue(m_operands));
    return SymScalar(1);
}

bool ProductRValue::IsPolynomialNode() const
{
    return true;
}

bool ProductRValue::IsSorted() const
{
    return m_operands.IsSorted(ReverseCanonicalComparison());
}

void ProductRValue::Sort()
{
    m_operands.Sort(ReverseCanonicalComparison());
}

SCReal ProductRValue::CombineValue(const SCReal& accumulated, const SCReal& value) const
{
    return accumulated * value;
}

RValue* ProductRValue::NewFromList(const SymScalarList& operands) const
{
    return new ProductRValue(operands);
}

SymScalar ProductRValue::CombineNumbers(const SymScalar& accumulated, const SymScalar& number) const
{
    // The cast is unchecked, so the caller must pass a numeric node as number.
    return static_cast<const RVNumeric*>(number.GetNode())->Times(accumulated);
}

SymScalar ProductRValue::Recombine(const SymScalar& coefficient, const SymScalar& rest) const
{
    // For a product the coefficient of a like factor is its exponent: x * x^2 is collected as
    // coefficient 3 and rest x, giving x^3.
    return Pow(rest, coefficient);
}

std::wstring ProductRValue::OperatorName() const
{
    return L"times";
}

bool ProductRValue::IsNeutral(const SymScalar& value) const
{
    return value.GetNode()->IsOne();
}

bool ProductRValue::IsAbsorbing(const SymScalar& value) const
{
    return value.GetNode()->IsZero();
}

bool ProductRValue::NumberGoesFirst() const
{
    // Matches the stored order, in which the number is the last factor.
    return false;
}

SymScalar ProductRValue::NeutralElement() const
{
    return SymScalar(1);
}

// Factors x, -1 give x; x, -3 give 3*x in simplified form; x, 3 return false. In that last case
// out is still set, to the product itself.
bool ProductRValue::ExtractMinusSign(SymScalar& out) const
{
    const SymScalar factor = GetNumericFactor();
    if (factor.GetNode()->IsMinusOne()) {
        out = GetLeadingOperands();
        return true;
    }
    if (!factor.GetNode()->IsNegative()) {
        out = Self();
        return false;
    }
    out = (-Self()).GetNode()->Simplify();
    return true;
}

namespace {

MUIObjectRef FactorDisplay(const SymScalar& factor, const DisplayOptions& options)
{
    MUIObjectRef display = factor.GetNode()->GetDisplay(options);
    // Without parentheses (a+b)·c would read as a+b·c.
    if (factor.GetNode()->Kind() == RValue::kSum)
        display = display->Parenthesize();
    return display;
}

} // namespace

MUIObjectRef ProductRValue::GetDisplay(const DisplayOptions& options) const
{
    // Products whose factors have a denominator are shown as fractions once
    // the quotient node is part of the algebra; until then as a row.
    SymScalar magnitude;
    if (ExtractMinusSign(magnitude)) {
        MUIObjectRef display = MUIString::CreateFromText(L"-");
        MUIObjectRef shown = magnitude.GetNode()->GetDisplay(options);
        // Dropping a factor -1 can leave a bare sum; unbracketed, the minus would seem to apply to
        // its first term alone.
        if (magnitude.GetNode()->Kind() == kSum)
            shown = shown->Parenthesize();
        display.Append(shown);
        return display;
    }
    SymScalarListIterator it(m_operands);
    SymScalar* factor = it.FirstScalar();
    if (factor == nullptr)
        return MUIString::CreateFromText(L"1");
    MUIObjectRef display = FactorDisplay(*factor, options);
    // Each later factor is put in front of the row built so far: stored y, x, 2 grows from y to
    // x·y to 2·x·y.
    for (factor = it.NextScalar(); factor != nullptr; factor = it.NextScalar()) {
        MUIObjectRef row = FactorDisplay(*factor, options);
        row.Append(MUIString::CreateFromText(L"\u00B7"));
        row.Append(display);
        display = row;
    }
    return display;
}

SymScalar ProductRValue::CollectLikeTerms(bool& changed) const
{
    return CollectWithDecomposer(NumericPowerDecomposer(), changed);
}

SymScalar ProductRValue::Collect(const SymScalar& variable)
{
    // Reorders this very node, so whoever shares it sees the new order too.
    SortOperands(CollectComparison(variable));
    return Self();
}

SymScalar ProductRValue::ExpandNode() const
{
    SymScalarListIterator it(m_operands);
    SymScalar* factor = it.FirstScalar();
    if (factor == nullptr)
        return SymScalar(1);
    SymScalar acc = *factor;
    for (factor = it.NextScalar(); factor != nullptr; factor = it.NextScalar()) {
        // Keeps the partial product alive while acc is overwritten with the result computed from
        // it.
        const SymScalar left = acc;
        acc = left.GetNode()->MultiplyBy(*factor);
    }
    return acc;
}

SymScalar ProductRValue::ExtractCommonFactor(SymScalar& other, SymScalar& common, int option) const
{
    SymScalar shared(1);
    SymScalar acc(1);
    SymScalarListIterator it(m_operands);
    // Each factor is matched against what is left of other, so a factor already taken out cannot
    // be counted twice. For x*y against x*z, x goes to common, other becomes z and y is returned.
    for (SymScalar* f = it.FirstScalar(); f != nullptr; f = it.NextScalar()) {
        SymScalar part = *f;
        part.Rebuild();
        SymScalar c(0);
        const SymScalar b = other;
        // The roles are swapped: other's node does the splitting, and part and c receive the rest
        // of this factor and the shared piece. The callee must set c, since its initial 0 would
        // wipe out shared.
        other = b.GetNode()->ExtractCommonFactor(part, c, option);
        acc = acc * part;
        shared = shared * c;
    }
    common = shared.GetNode()->SimplifiedCopy();
    return acc.GetNode()->SimplifiedCopy();
}

BigInteger ProductRValue::Denominator() const
{
    return GetNumericFactor().GetNode()->Denominator();
}

SymScalar ProductRValue::SplitDispatch(TrigExpander& callback) const
{
    const SymScalar last = GetLastOperand();
    // Both conditions are needed for the cast and the conversion to a short below; any other
    // product is passed on whole.
    if (last.GetNode()->Kind() != kInteger || !last.GetNode()->IsSmallInteger())
        return callback.Plain(Self());
    const std::int16_t k = static_cast<const RVInteger*>(last.GetNode())->GetValue().ToShort();
    SymScalar rest = GetLeadingOperands();
    // The sign moves to the rest so that the multiple is passed without it: factors x, -3 become
    // ExpandMultiple(-x, 3).
    if (k < 0)
        rest = -rest;
    return callback.ExpandMultiple(rest, static_cast<std::int16_t>(k < 0 ? -k : k));
}
