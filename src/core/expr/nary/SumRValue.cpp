/*
 * Implements a sum node: its numeric value, texts and display, simplification, like-term
 * collection, distribution, common factors, fractions and sign splitting, each worked out from the
 * operand list it holds. The list is the state shared by almost all of it. Const operations leave
 * that list alone and build new nodes, while Sort, Collect, TransformIntegers and SimplifyOwned
 * work on the node in place. Simplification runs in a fixed order (flatten, sort, gather numbers,
 * gather like terms) and starts again after a merge. Small hooks such as CombineValue,
 * CombineNumbers, Recombine and NeutralElement supply what is particular to addition.
 * GatherRepeatedTerms is a lighter path that joins two sums by node identity, without sorting or
 * simplifying.
 */
#include "expr/nary/SumRValue.h"

#include "algebra/DistributeFunctional.h"
#include "algebra/ExpandFunctional.h"
#include "algebra/MakeInertFunctional.h"
#include "algebra/PolynomialVariables.h"
#include "algebra/TrigExpander.h"
#include "expr/core/AlgebraException.h"
#include "expr/core/ExpansionBudget.h"
#include "expr/numbers/BigInteger.h"

#include "layout/MUIString.h"

#include <algorithm>
#include <map>
#include <vector>

#include "expr/nary/SymScalarComparison.h"
#include "expr/nary/TermDecomposer.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVNumeric.h"

int SumRValue::KindOf() const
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

void SumRValue::AppendText(std::wstring& out, int digits) const
{
    AppendOperandTexts(out, ::TextSyntax::kLinear, L"(", L"+", L")", digits);
}

// The operands in the syntax, joined by "+" in parentheses in every syntax.
void SumRValue::AppendSyntaxText(std::wstring& out, ::TextSyntax syntax, int option) const
{
    // Java gets 0 in place of the caller's option, the same value GetJavaText passes.
    AppendOperandTexts(out, syntax, L"(", L"+", L")", syntax == ::TextSyntax::kJava ? 0 : option);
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

// The minus sign goes into each term, so the result is again a sum and not a product with -1. It
// is neither sorted nor simplified here.
SymScalar SumRValue::Negated() const
{
    SymScalarList negated;
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        negated.Append(s->GetNode()->Negated());
    return SymScalar(new SumRValue(negated));
}

// The largest degree among the terms, 0 for an empty sum. Cancellation is not looked at: x^2 + x -
// x^2 still counts as degree 2 until like terms are collected.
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
    // Holds the new node for as long as its own member function runs on it.
    const SymScalar keep(copy);
    return copy->SimplifyOwned();
}

// Flattens and sorts m_operands of this very node, so call it only on a freshly built node that
// nobody else relies on, as Simplify and MultiplyOutNumericMultiples do.
SymScalar SumRValue::SimplifyOwned()
{
    Flatten();
    m_operands.Sort(CanonicalComparison());
    const SymScalar collected = CollectNumbers();
    bool changed = false;
    SymScalar result = collected.GetNode()->CollectLikeTerms(changed);
    // Merging creates new terms, which may be out of order or may have become plain numbers, so
    // the whole rule runs again. The recursion ends with the first pass that merges nothing. The
    // result need not be a sum any more, hence the call through its node.
    if (changed)
        result = result.GetNode()->Simplify();
    return result;
}

namespace {

// A product of exactly a sum and a number, as simplification stores 2·(a − b).
bool IsNumericMultipleOfSum(const RValue& node)
{
    if (node.Kind() != RValue::kProduct || node.OperandCount() != 2)
        return false;
    const RValue* first = node.FirstOperandNode();
    // The number is expected as the last operand; a product with the number in front does not
    // match.
    return first != nullptr && first->Kind() == RValue::kSum && node.GetLastOperand().GetNode()->IsNumeric();
}

// Looks at the node itself and, for a sum, at its direct terms. Multiples buried deeper, for
// example inside a function argument, are not found.
bool HasNumericMultipleOfSum(const RValue& node)
{
    if (IsNumericMultipleOfSum(node))
        return true;
    if (node.Kind() != RValue::kSum)
        return false;
    SymScalarListIterator it(static_cast<const SumRValue&>(node).GetOperands());
    for (SymScalar* term = it.FirstScalar(); term != nullptr; term = it.NextScalar()) {
        if (IsNumericMultipleOfSum(*term->GetNode()))
            return true;
    }
    return false;
}

// Appends term · factor to terms, multiplying out sums and numeric multiples
// of sums on the way.
void AppendMultipliedOut(const SymScalar& term, const SymScalar& factor, SymScalarList& terms)
{
    const RValue& node = *term.GetNode();
    // A sum passes the same factor on to each of its terms, so nested sums end up as one flat
    // list.
    if (node.Kind() == RValue::kSum) {
        SymScalarListIterator it(static_cast<const SumRValue&>(node).GetOperands());
        for (SymScalar* t = it.FirstScalar(); t != nullptr; t = it.NextScalar())
            AppendMultipliedOut(*t, factor, terms);
        return;
    }
    if (IsNumericMultipleOfSum(node)) {
        // The number moves into the factor and the inner sum is walked with it. For 2·(a − b) and
        // factor 3 the new factor is 6, and the terms appended are a·6 and (−b)·6, each
        // simplified.
        AppendMultipliedOut(node.GetFirstOperand(), (node.GetLastOperand() * factor).GetNode()->SimplifiedCopy(),
                            terms);
        return;
    }
    // With factor 1 the term goes in as the same node, which saves building and simplifying a
    // product.
    terms.Append(factor.GetNode()->IsOne() ? term : (term * factor).GetNode()->SimplifiedCopy());
}

} // namespace

// Returns false and leaves out untouched when there is nothing to multiply out. Otherwise the walk
// starts with factor 1, so 3 + 2·(a − b) is gathered as 3, 2a and −2b and then simplified as one
// sum.
bool SumRValue::MultiplyOutNumericMultiples(const SymScalar& x, SymScalar& out)
{
    if (!HasNumericMultipleOfSum(*x.GetNode()))
        return false;
    SymScalarList terms;
    AppendMultipliedOut(x, SymScalar(1), terms);
    SumRValue* sum = new SumRValue(terms);
    const SymScalar keep(sum);
    out = sum->SimplifyOwned();
    return true;
}

bool SumRValue::IsSumOrProduct() const
{
    return true;
}

// Only products and powers among the direct terms can make the answer false, and they decide it
// through IsExpandable. An empty sum counts as expanded.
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
    // The stored simplified form belongs to the operands as they were, so it is dropped before
    // their order changes.
    ClearSimplifiedForm();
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

// The cast is unchecked: number must be a numeric node, while accumulated may be whatever Plus
// accepts.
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

// Must agree with NeutralElement: the value recognised here as neutral is the 0 returned there.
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
    // An empty sum is shown as 0, its value.
    if (term == nullptr)
        return MUIString::CreateFromText(L"0");
    // The first term is shown with whatever sign it carries. The sign test below is for later
    // terms, where the joining symbol has to be chosen.
    MUIObjectRef display = term->GetNode()->GetDisplay(options);
    for (term = it.NextScalar(); term != nullptr; term = it.NextScalar()) {
        SymScalar magnitude;
        if (term->GetNode()->ExtractMinusSign(magnitude)) {
            MUIObjectRef shown = magnitude.GetNode()->GetDisplay(options);
            // A subtracted sum needs parentheses: a − (b + c) would otherwise read a − b + c,
            // which is a different value.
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

// Sets changed when terms were merged; SimplifyOwned relies on it to decide whether another pass
// is needed.
SymScalar SumRValue::CollectLikeTerms(bool& changed) const
{
    return CollectWithDecomposer(NumberTimesExpressionDecomposer(), changed);
}

// Unlike CollectLikeTerms this reorders the node itself and the factors inside its product terms,
// so both may be left in an order other than the canonical one.
SymScalar SumRValue::Collect(const SymScalar& variable)
{
    ClearSimplifiedForm();
    const CollectDecomposer decomposer(variable);
    SymScalarListIterator it(m_operands);
    // Factors are put in the decomposer's order before the terms are sorted, so that the term
    // comparison meets products already arranged its way.
    for (SymScalar* term = it.FirstScalar(); term != nullptr; term = it.NextScalar()) {
        if (term->GetNode()->Kind() == kProduct)
            term->GetNode()->SortOperands(decomposer.GetComparison());
    }
    m_operands.Sort(decomposer.GetComparison());
    // Needed for the call only; no second pass follows here, whatever it reports.
    bool changed = false;
    return CollectWithDecomposer(decomposer, changed);
}

// Distributes factor over a copy of the terms, then simplifies. Throws AlgebraException when the
// distributed sum is too long, and this node stays as it was in either case.
SymScalar SumRValue::MultiplyBy(const SymScalar& factor) const
{
    SymScalar copy(NewFromList(m_operands));
    auto* sum = static_cast<SumRValue*>(copy.GetNode());
    // Flatten and sort the copy's own terms in place before distributing.
    sum->Flatten();
    sum->m_operands.Sort(CanonicalComparison());
    DistributeFunctional distribute(factor);
    sum->VisitOperands(distribute);
    // The count is taken before like terms merge, so a sum that simplification would shrink below
    // the limit still throws. Exactly kMaxExpansionOperands terms are allowed. The budget is
    // charged only after this test has passed.
    if (sum->OperandCount() > kMaxExpansionOperands)
        throw AlgebraException();
    ExpansionBudget::Charge(sum->OperandCount());
    return sum->Simplify();
}

// The least common multiple of the terms' denominators, so 4 and 6 give 12, not 24. An empty sum
// gives 1.
BigInteger SumRValue::Denominator() const
{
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

// Returns this sum divided by the common factor, and writes the divided counterpart to other and
// the factor to common. A product or polynomial power does the work itself, two sums with a shared
// polynomial variable go through a polynomial GCD, and the rest uses the factor common to all
// terms of this sum.
SymScalar SumRValue::ExtractCommonFactor(SymScalar& other, SymScalar& common, int option) const
{
    const int otherKind = other.GetNode()->Kind();
    if (otherKind == kProduct || (otherKind == kPower && other.GetNode()->IsPolynomialNode())) {
        SymScalar h = Self();
        const SymScalar b = other;
        // The roles are swapped: h enters as the other operand and comes back as this sum's
        // quotient, while the return value is the quotient of b.
        other = b.GetNode()->ExtractCommonFactor(h, common, option);
        return h;
    }
    // The inert wrappers go into rebuilt copies, never into shared nodes.
    SymScalar self = Self();
    self.Rebuild();
    // A result of kind kError means that the two sums have no polynomial variable in common.
    if (otherKind == kSum && FirstCommonPolynomialVariable(self, other).GetNode()->Kind() != kError) {
        SymScalar b = other;
        b.Rebuild();
        // Both operands are wrapped under one tag, so that the GCD treats them alike and a single
        // unwrapping visitor can restore the two quotients and the factor.
        const std::int64_t tag = self.MakeInert();
        MakeInertFunctional(tag).Apply(b);
        SymScalar g = SymScalar::PolynomialGCD(self, b);
        SymScalar result = self;
        // With a GCD of 0 or 1 there is nothing to divide out, and both operands keep their full
        // size.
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
    // A reference into the node held by self, so self must stay unchanged while terms is in use.
    const SymScalarList& terms = static_cast<const SumRValue*>(self.GetNode())->m_operands;
    SymScalarListIterator it(terms);
    SymScalar g = *it.FirstScalar();
    // Stops as soon as the factor has come down to 1, since further terms cannot raise it again.
    for (SymScalar* t = it.NextScalar(); t != nullptr && !g.IsOne(); t = it.NextScalar())
        g = SymScalar::CommonFactor(g, *t);
    RemoveInertFunctional unwrap(tag);
    if (!g.IsOne() && !g.IsZero()) {
        SymScalar shared(0);
        const SymScalar b = other;
        // g divides the terms of this sum but not necessarily other. This call finds the part that
        // other has too, and only that part, shared, is divided out of both.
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
    // Nothing in common: other keeps the value it came with, and the node itself is returned, not
    // the wrapped copy.
    common = SymScalar(1);
    return Self();
}

BigInteger SumRValue::IntegerFactor() const
{
    SymScalarListIterator it(m_operands);
    SymScalar* term = it.FirstScalar();
    if (term == nullptr)
        return BigInteger(static_cast<std::int16_t>(1));
    BigInteger factor = term->GetNode()->IntegerFactor();
    // A first factor that is not above 1 is returned at once, without looking at the other terms.
    if (factor.CompareToInt(1) != 1)
        return factor;
    // Runs the GCD over the remaining terms and stops at 1: factors 6, 4 and 9 give 2 after the
    // second term and 1 after the third.
    for (term = it.NextScalar(); term != nullptr && factor.CompareToInt(1) != 0; term = it.NextScalar())
        factor = GCD(factor, term->GetNode()->IntegerFactor());
    return factor;
}

void SumRValue::TransformIntegers(IntegerTransformer& transformer)
{
    // The integers in the terms may change below, which would leave a stored simplified form out
    // of date.
    ClearSimplifiedForm();
    SymScalarListIterator it(m_operands);
    for (SymScalar* term = it.FirstScalar(); term != nullptr; term = it.NextScalar())
        term->GetNode()->TransformIntegers(transformer);
}

// The sum has a known sign only when all terms share it; one unknown or opposite term makes it
// kSignUnknown.
int SumRValue::GetSignClass() const
{
    bool allNonNegative = true;
    bool allNegative = true;
    SymScalarListIterator it(m_operands);
    for (SymScalar* term = it.FirstScalar(); term != nullptr; term = it.NextScalar()) {
        const int signClass = term->GetNode()->GetSignClass();
        allNonNegative = allNonNegative && signClass == kSignNonNegative;
        allNegative = allNegative && signClass == kSignNegative;
    }
    // Tested first because an empty sum leaves both flags true, and its value 0 is non-negative.
    if (allNonNegative)
        return kSignNonNegative;
    return allNegative ? kSignNegative : kSignUnknown;
}

// Taken from the first operand alone, so the answer depends on the current operand order.
std::int16_t SumRValue::SignFactor() const
{
    return GetFirstOperand().GetNode()->SignFactor();
}

// Denominators are combined through their greatest common factor, never simply
// multiplied, and the numerator is kept expanded.
void SumRValue::NumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool splitSums) const
{
    // Without splitting, the sum counts as one whole numerator over 1. The loop below asks its
    // terms in this mode, so a sum met there is not taken apart again.
    if (!splitSums) {
        numerator = Self();
        denominator = SymScalar(1);
        return;
    }
    SymScalarListIterator it(m_operands);
    SymScalar* term = it.FirstScalar();
    if (term == nullptr) {
        numerator = SymScalar(0);
        denominator = SymScalar(1);
        return;
    }
    SymScalar n;
    SymScalar d;
    term->GetNode()->RationalSimplify().GetNode()->NumeratorDenominator(n, d, false);
    for (term = it.NextScalar(); term != nullptr; term = it.NextScalar()) {
        SymScalar tn;
        SymScalar td;
        term->GetNode()->RationalSimplify().GetNode()->NumeratorDenominator(tn, td, false);
        SymScalar g(1);
        // Replaces td by td/g and returns d/g, so the lines below must come after it. For 1/(a b)
        // + 1/(a c) with g = a, dOverG is b and td becomes c. The numerator is then c + b and the
        // denominator b·c·a, instead of a²·b·c.
        const SymScalar dOverG = d.GetNode()->ExtractCommonFactor(td, g, 0);
        SymScalar combined = n * td + tn * dOverG;
        n = combined.Expand();
        d = (dOverG * td * g).GetNode()->SimplifiedCopy();
    }
    numerator = n;
    denominator = d;
}

SymScalar SumRValue::CombineOverCommonDenominator() const
{
    SymScalar n;
    SymScalar d;
    NumeratorDenominator(n, d, true);
    SymScalar result = (n / d).GetNode()->Simplify();
    // Only a product is sent on. A sum must not be, because its RationalSimplify would call this
    // method again.
    if (result.GetNode()->Kind() == kProduct)
        result = result.GetNode()->RationalSimplify();
    return result;
}

SymScalar SumRValue::RationalSimplify() const
{
    return CombineOverCommonDenominator().GetNode()->Simplify();
}

// Takes out the terms that are certain multiples of pi and reports the kind in code, returning the
// remaining sum. For x + π/2 the multiple is n = 1, d = 2, so code becomes 3 and x is returned.
// Code 0 means nothing was taken out.
SymScalar SumRValue::SplitPiMultiples(int* code) const
{
    *code = 0;
    SymScalarList kept;
    SymScalarListIterator it(m_operands);
    for (SymScalar* term = it.FirstScalar(); term != nullptr; term = it.NextScalar()) {
        std::int16_t n = 0;
        std::int16_t d = 0;
        int termCode = 0;
        if (term->GetNode()->GetPiMultiple(&n, &d)) {
            // Whole multiples give 1 for n = 0 and 2 for other n; halves give 3 for n = 1 and 4
            // for n = 3. Other fractions keep code 0, and their term stays in the sum.
            if (d == 1)
                termCode = n == 0 ? 1 : 2;
            else if (d == 2)
                termCode = n == 1 ? 3 : (n == 3 ? 4 : 0);
        }
        if (termCode != 0)
            *code = termCode;
        else
            kept.Append(*term);
    }
    if (*code == 0)
        return Self();
    const int count = kept.GetCount();
    if (count == 0)
        return SymScalar(0);
    // A single remaining term is returned bare, so no sum with one operand is created.
    if (count == 1)
        return *kept.GetFirst();
    return SymScalar(new SumRValue(kept));
}

namespace {

// The terms of a copy of the sum passed through a combining visitor, then the
// whole simplified.
template <class Functional> SymScalar CombineTerms(const SymScalarList& terms)
{
    // The visitor acts on the operands of this new sum, so the caller's list keeps its terms.
    SymScalar copy(new SumRValue(terms));
    Functional combine;
    copy.GetNode()->VisitOperands(combine);
    return copy.GetNode()->SimplifiedCopy();
}

} // namespace

SymScalar SumRValue::TrigCombine() const
{
    return CombineTerms<TrigCombineFunctional>(m_operands);
}

SymScalar SumRValue::ExpCombine() const
{
    return CombineTerms<ExpCombineFunctional>(m_operands);
}

// Splits the sum so that it equals positive − negative: a − b + c gives a + c and b. The negative
// part holds magnitudes without their minus sign, and a side that receives no term is 0.
void SumRValue::SplitBySign(SymScalar& positive, SymScalar& negative) const
{
    positive = SymScalar(0);
    negative = SymScalar(0);
    SymScalarListIterator it(m_operands);
    for (SymScalar* term = it.FirstScalar(); term != nullptr; term = it.NextScalar()) {
        SymScalar magnitude;
        if (term->GetNode()->ExtractMinusSign(magnitude))
            negative += magnitude;
        else
            positive += *term;
    }
    positive = positive.GetNode()->SimplifiedCopy();
    negative = negative.GetNode()->SimplifiedCopy();
}

namespace {

// A term of a gathered sum: multiple times the product of its factors.
struct GatheredTerm
{
    // The original term, handed back as it is by Recombined unless another term was merged into
    // this one.
    SymScalar term;
    BigInteger multiple;
    std::vector<SymScalar> factors;
    bool merged = false;
};

// The integers of a product (nested products included, as a negated
// product holds its product) into the multiple, its other factors in order.
void SplitFactors(const RValue& product, BigInteger& multiple, std::vector<SymScalar>& factors)
{
    SymScalarListIterator it(static_cast<const NaryRValue&>(product).GetOperands());
    for (SymScalar* factor = it.FirstScalar(); factor != nullptr; factor = it.NextScalar()) {
        const RValue& node = *factor->GetNode();
        // Only integer nodes go into the multiple. Numbers of another kind stay among the factors
        // and so become part of what terms are matched by.
        if (node.Kind() == RValue::kInteger)
            multiple *= static_cast<const RVInteger&>(node).GetValue();
        else if (node.Kind() == RValue::kProduct)
            SplitFactors(node, multiple, factors);
        else
            factors.push_back(*factor);
    }
}

// k·f·g as (k, f g), any other term t as (1, t).
GatheredTerm SplitMultiple(const SymScalar& term)
{
    GatheredTerm out{term, BigInteger(1), {}, false};
    if (term.GetNode()->Kind() == RValue::kProduct) {
        SplitFactors(*term.GetNode(), out.multiple, out.factors);
        // A product of integers alone leaves no factors. The multiple then goes back to 1 and the
        // whole term serves as its single factor, so factors is never empty, which Recombined
        // relies on when it takes the front.
        if (!out.factors.empty())
            return out;
        out.multiple = BigInteger(1);
    }
    out.factors = {term};
    return out;
}

// The key for matching terms: node addresses in factor order. Equal expressions held in different
// nodes, or the same factors in another order, do not match.
std::vector<const RValue*> FactorNodes(const GatheredTerm& term)
{
    std::vector<const RValue*> nodes;
    nodes.reserve(term.factors.size());
    for (const SymScalar& factor : term.factors)
        nodes.push_back(factor.GetNode());
    return nodes;
}

SymScalar Recombined(const GatheredTerm& gathered)
{
    // An unmerged term keeps its node and form; only merged ones are multiplied together again,
    // with a multiple of 1 left out.
    if (!gathered.merged)
        return gathered.term;
    SymScalar rest = gathered.factors.front();
    for (std::size_t i = 1; i < gathered.factors.size(); ++i)
        rest = rest * gathered.factors[i];
    if (gathered.multiple == BigInteger(1))
        return rest;
    return SymScalar(new RVInteger(gathered.multiple)) * rest;
}

void AppendTerms(const SymScalar& x, std::vector<SymScalar>& terms)
{
    if (x.GetNode()->Kind() != RValue::kSum) {
        terms.push_back(x);
        return;
    }
    SymScalarListIterator it(static_cast<const NaryRValue*>(x.GetNode())->GetOperands());
    for (SymScalar* term = it.FirstScalar(); term != nullptr; term = it.NextScalar())
        terms.push_back(*term);
}

} // namespace

// Adds two expressions by merging terms whose factors are the very same nodes: 3·f·g + h and 2·f·g
// give 5·f·g + h. Terms keep the order of their first appearance, and the result is not
// simplified.
SymScalar SumRValue::GatherRepeatedTerms(const SymScalar& a, const SymScalar& b)
{
    // When one side is zero, the other comes back as the same expression, with no gathering among
    // its own terms.
    if (a.IsZero())
        return b;
    if (b.IsZero())
        return a;
    std::vector<SymScalar> terms;
    AppendTerms(a, terms);
    AppendTerms(b, terms);
    std::vector<GatheredTerm> gathered;
    gathered.reserve(terms.size());
    std::map<std::vector<const RValue*>, std::size_t> placeOf;
    for (const SymScalar& term : terms) {
        GatheredTerm split = SplitMultiple(term);
        // The stored index is the place that push_back fills next, so it is right only because
        // each new key is followed by exactly one push. If the key exists, emplace changes nothing
        // and at leads to the earlier term. The addresses stay valid because terms holds the nodes
        // throughout.
        const auto [at, fresh] = placeOf.emplace(FactorNodes(split), gathered.size());
        if (fresh) {
            gathered.push_back(std::move(split));
            continue;
        }
        GatheredTerm& first = gathered[at->second];
        first.multiple += split.multiple;
        first.merged = true;
    }
    SymScalarList sum;
    SCReal value(0.0);
    int count = 0;
    for (const GatheredTerm& term : gathered) {
        // Merged terms that cancel, such as 2·f and −2·f, are dropped.
        if (term.merged && term.multiple.IsZero())
            continue;
        const SymScalar recombined = Recombined(term);
        sum.Append(recombined);
        // The value is summed along with the terms, so the new node can be given it on
        // construction.
        value = value + recombined.GetValue();
        ++count;
    }
    if (count == 0)
        return SymScalar(0);
    if (count == 1)
        return *sum.GetFirst();
    return SymScalar(new SumRValue(sum), value);
}
