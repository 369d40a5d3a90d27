/*
 * Evaluates, prints, simplifies and factors a sum whose terms sit in m_operands. The value and
 * text methods only supply a start value or brackets and separator, and leave the walk over the
 * terms to common helpers. Simplify flattens, sorts canonically, merges numbers and then like
 * terms, and repeats while like terms still combine; small hooks such as CombineNumbers and
 * Recombine define what merging means for addition. Negated, Simplify and MultiplyBy build new
 * nodes, whereas Sort and Collect reorder in place and ExtractCommonFactor also answers through
 * its reference arguments.
 */
#include "expr/nary/SumRValue.h"

#include "algebra/DistributeFunctional.h"
#include "algebra/MakeInertFunctional.h"
#include "algebra/PolynomialVariables.h"
#include "algebra/TrigExpander.h"
#include "expr/core/AlgebraException.h"
#include "expr/numbers/BigInteger.h"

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
    // Negates term by term, so a - b becomes -a + b and not a product with -1. The result is
    // neither flattened nor sorted here.
    SymScalarList negated;
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        negated.Append(s->GetNode()->Negated());
    return SymScalar(new SumRValue(negated));
}

std::uint16_t SumRValue::PolynomialDegree(const SymScalar& variable) const
{
    // Takes the largest degree of the terms without looking for cancellation: x^2 - x^2 + x gives
    // 2 until it is simplified. An empty sum gives 0.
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
    // Owns the new node while the raw pointer is used below.
    const SymScalar keep(copy);
    // Nested sums have to be dissolved before the sort, so that their terms are ordered together
    // with the outer ones. The canonical order then puts the numbers first, ready for collecting.
    copy->Flatten();
    copy->m_operands.Sort(CanonicalComparison());
    const SymScalar collected = copy->CollectNumbers();
    bool changed = false;
    SymScalar result = collected.GetNode()->CollectLikeTerms(changed);
    // A merge can leave a node of another kind, as when x + x becomes a product, so the result's
    // own Simplify takes over. The recursion ends with the first pass that reports no change.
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
    // Only product and power terms are asked; a term of another kind counts as expanded whatever
    // it contains.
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
    // The cast is unchecked, so number must be an RVNumeric node.
    return static_cast<const RVNumeric*>(number.GetNode())->Plus(accumulated);
}

SymScalar SumRValue::Recombine(const SymScalar& coefficient, const SymScalar& rest) const
{
    // Rebuilds a collected term: 2*x + 3*x has coefficient 5 and rest x, which gives 5*x.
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
    // The first term shows its own sign. From the second on, a minus sign is pulled out of the
    // term and becomes the operator, so a + (-b) reads a-b.
    MUIObjectRef display = term->GetNode()->GetDisplay(options);
    for (term = it.NextScalar(); term != nullptr; term = it.NextScalar()) {
        SymScalar magnitude;
        if (term->GetNode()->ExtractMinusSign(magnitude)) {
            MUIObjectRef shown = magnitude.GetNode()->GetDisplay(options);
            // Without the parentheses a - (b + c) would read a-b+c, which is a different value.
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
    // Factors inside each product are ordered before the terms themselves, both by the
    // decomposer's ordering. This changes the operand nodes and this sum in place, unlike
    // CollectLikeTerms.
    for (SymScalar* term = it.FirstScalar(); term != nullptr; term = it.NextScalar()) {
        if (term->GetNode()->Kind() == kProduct)
            term->GetNode()->SortOperands(decomposer.GetComparison());
    }
    m_operands.Sort(decomposer.GetComparison());
    bool changed = false;
    return CollectWithDecomposer(decomposer, changed);
}

SymScalar SumRValue::MultiplyBy(const SymScalar& factor) const
{
    SymScalar copy(NewFromList(m_operands));
    auto* sum = static_cast<SumRValue*>(copy.GetNode());
    // Flatten and sort the copy's own terms in place before distributing.
    sum->Flatten();
    sum->m_operands.Sort(CanonicalComparison());
    DistributeFunctional distribute(factor);
    sum->VisitOperands(distribute);
    // The limit is tested after distributing, when the number of terms is known. The exception
    // abandons only the copy; this sum's own list keeps its terms.
    if (sum->OperandCount() > kMaxExpansionOperands)
        throw AlgebraException();
    return sum->Simplify();
}

BigInteger SumRValue::Denominator() const
{
    // Starting from 1 makes an empty sum answer 1. Terms with denominators 4 and 6 give 12.
    BigInteger result(static_cast<std::int16_t>(1));
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        result = LCM(result, s->GetNode()->Denominator());
    return result;
}

SymScalar SumRValue::SplitDispatch(TrigExpander& callback) const
{
    return callback.ExpandSum(GetLeadingOperands(), GetLastOperand());
}

SymScalar SumRValue::ExtractCommonFactor(SymScalar& other, SymScalar& common, int option) const
{
    // On return, the result is this sum without the common factor, other is its own quotient and
    // common is the factor. For a product or polynomial power the roles are swapped: other's node
    // does the work, and h comes back holding this sum's quotient.
    const int otherKind = other.GetNode()->Kind();
    if (otherKind == kProduct || (otherKind == kPower && other.GetNode()->IsPolynomialNode())) {
        SymScalar h = Self();
        const SymScalar b = other;
        other = b.GetNode()->ExtractCommonFactor(h, common, option);
        return h;
    }
    // The inert wrappers go into rebuilt copies, never into shared nodes.
    SymScalar self = Self();
    self.Rebuild();
    // An error node means that the two sums share no polynomial variable; they then go on to the
    // content rule below.
    if (otherKind == kSum && FirstCommonPolynomialVariable(self, other).GetNode()->Kind() != kError) {
        SymScalar b = other;
        b.Rebuild();
        const std::int64_t tag = self.MakeInert();
        // Both operands are wrapped under the same tag, so that one unwrap pass can later undo the
        // wrappers in each result.
        MakeInertFunctional(tag).Apply(b);
        SymScalar g = SymScalar::PolynomialGCD(self, b);
        SymScalar result = self;
        // With a gcd of 0 or 1 there is nothing to divide out, and both operands pass through
        // undivided.
        if (!g.IsZero() && !g.IsOne()) {
            b = SymScalar::PolynomialDivide(b, g);
            result = SymScalar::PolynomialDivide(self, g);
        }
        RemoveInertFunctional unwrap(tag);
        unwrap.Apply(result);
        unwrap.Apply(b);
        unwrap.Apply(g);
        other = b;
        common = g;
        return result;
    }
    // The content rule: the common factor of all terms, shared with other.
    const std::int64_t tag = self.MakeInert();
    // Refers into self's node, so self must stay alive and unchanged until the quotients are
    // built.
    const SymScalarList& terms = static_cast<const SumRValue*>(self.GetNode())->m_operands;
    SymScalarListIterator it(terms);
    SymScalar g = *it.FirstScalar();
    // Once the factor has shrunk to 1, further terms cannot change it, so the loop stops early.
    for (SymScalar* t = it.NextScalar(); t != nullptr && !g.IsOne(); t = it.NextScalar())
        g = SymScalar::CommonFactor(g, *t);
    RemoveInertFunctional unwrap(tag);
    if (!g.IsOne() && !g.IsZero()) {
        SymScalar shared(0);
        const SymScalar b = other;
        // Reduces the terms' factor g to the part that other has too. For x*y + x*z and other x,
        // shared is x, the sum becomes y + z and other becomes 1. This call overwrites g, which is
        // not used afterwards.
        SymScalar bQuotient = b.GetNode()->ExtractCommonFactor(g, shared, 1);
        if (!shared.IsOne() && !shared.IsZero()) {
            SymScalarList quotients;
            SymScalarListIterator each(terms);
            for (SymScalar* t = each.FirstScalar(); t != nullptr; t = each.NextScalar())
                quotients.Append(SymScalar::PolynomialDivide(*t, shared));
            SymScalar result(new SumRValue(quotients));
            unwrap.Apply(result);
            unwrap.Apply(shared);
            unwrap.Apply(bQuotient);
            other = bQuotient;
            common = shared;
            return result.GetNode()->SimplifiedCopy();
        }
    }
    // No shared factor: other is left as it came, and the wrapped copy is dropped in favour of the
    // original node.
    common = SymScalar(1);
    return Self();
}
