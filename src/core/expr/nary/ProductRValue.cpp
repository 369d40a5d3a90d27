/*
 * Simplifies, expands, splits, differentiates and writes products of any number of factors.
 * Simplification sorts the factors in reverse canonical order and puts the folded number last; the
 * methods that want the coefficient look only at that last operand, so they depend on this order.
 * Writers and quotient routines ask MayHaveDenominator before they build a numerator and
 * denominator, and share splits through NumeratorDenominatorMemo. Simplify works on a fresh node,
 * while Sort and TransformIntegers change the receiver and clear its simplified-form mark first.
 */
#include "expr/nary/ProductRValue.h"

#include "layout/MUIDivide.h"
#include "layout/MUIString.h"

#include <cstdint>

#include "algebra/CountTrigsFunctional.h"
#include "algebra/ExpandFunctional.h"
#include "expr/core/MathMLOptions.h"
#include "expr/nary/NumeratorDenominatorMemo.h"
#include "expr/nary/SparsePowerExpander.h"
#include "expr/nary/SumRValue.h"
#include "expr/numbers/RVRational.h"

#include "algebra/TrigExpander.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/nary/TermDecomposer.h"
#include "expr/numbers/BigInteger.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVNumeric.h"
#include "expr/operators/PowerRValue.h"

int ProductRValue::KindOf() const
{
    return kProduct;
}

SCReal ProductRValue::NumericValue() const
{
    // The start value 1 leaves the product of the factors unchanged; 0 would wipe it out.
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

void ProductRValue::AppendText(std::wstring& out, int digits) const
{
    AppendOperandTexts(out, ::TextSyntax::kLinear, L"(", L"*", L")", digits);
}

// The operands in the syntax, joined by "*" in parentheses in every syntax.
void ProductRValue::AppendSyntaxText(std::wstring& out, ::TextSyntax syntax, int option) const
{
    // Java text gets option 0 whatever the caller passes, which matches GetJavaText, where there
    // is no option to give.
    AppendOperandTexts(out, syntax, L"(", L"*", L")", syntax == ::TextSyntax::kJava ? 0 : option);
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
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        degree = static_cast<std::uint16_t>(degree + s->GetNode()->PolynomialDegree(variable));
    return degree;
}

SymScalar ProductRValue::Simplify() const
{
    // Worked on a fresh node over the same factors: a rule never changes the
    // node it is asked.
    auto* copy = new ProductRValue(m_operands);
    // This handle owns the new node while SimplifyOwned runs on it, and releases it afterwards
    // unless the result still uses it.
    const SymScalar keep(copy);
    return copy->SimplifyOwned();
}

// Reorders and flattens the receiver itself, so it may be called only on a node that nobody else
// relies on. For 2*x*3*x the numbers fold to 6 behind the two x, and collecting then turns the run
// of x into x^2, giving x^2*6.
SymScalar ProductRValue::SimplifyOwned()
{
    Flatten();
    m_operands.Sort(ReverseCanonicalComparison());
    // Folding may leave a single number or a lone factor instead of a product, which is why the
    // next steps go through the node's virtual methods and test its kind.
    const SymScalar collected = CollectNumbers();
    // Only a product that CollectNumbers made is fresh; a lone remaining factor
    // is shared and stays as it is.
    if (collected.GetNode()->Kind() == kProduct)
        collected.GetNode()->Sort();
    bool changed = false;
    SymScalar result = collected.GetNode()->CollectLikeTerms(changed);
    // A merged run can come out as a number or a product, or belong at another place in the order.
    // Flattening, sorting and folding are therefore repeated once, but only if something was
    // merged.
    if (changed && result.GetNode()->Kind() == kProduct) {
        // A product that nobody else holds is reordered where it is.
        auto* again = static_cast<ProductRValue*>(result.GetNode());
        // A use count of 1 means that only result holds the node. Otherwise the operands are
        // copied into a new product, so that other holders don't see their node reordered.
        if (again->UseCount() != 1)
            again = new ProductRValue(again->m_operands);
        // A newly made product has no other handle, so this one has to exist before the node is
        // worked on.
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

// Looks for sums among the direct factors only. It is not the opposite of IsExpanded: a product
// whose only expandable factor is a power gives false in both.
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

// Tests the last factor alone, so the product must already be sorted with its number at the end:
// x*y*6 gives 6, while 6*x as written gives 1.
SymScalar ProductRValue::GetNumericFactor() const
{
    const SymScalar last = GetLastOperand();
    return last.GetNode()->IsNumeric() ? last : SymScalar(1);
}

// The returned number times rest equals the product. When no number stands last, rest becomes a
// new node over all the factors and the number is 1.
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
    ClearSimplifiedForm();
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
    return static_cast<const RVNumeric*>(number.GetNode())->Times(accumulated);
}

// For factors the collected coefficient is an exponent: rest x with coefficient 3 gives x^3, where
// a sum would need 3*x.
SymScalar ProductRValue::Recombine(const SymScalar& coefficient, const SymScalar& rest) const
{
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

// GetNumericFactor and the other methods that read the coefficient from the last operand depend on
// this answer.
bool ProductRValue::NumberGoesFirst() const
{
    return false;
}

SymScalar ProductRValue::NeutralElement() const
{
    return SymScalar(1);
}

// Gives the product without its minus sign and returns true, or gives the product itself and
// returns false. A coefficient of -1 is simply dropped, so x*(-1) gives x. Another negative
// coefficient needs a negation and a simplification, so x*(-3) gives x*3.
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

// True when NumeratorDenominator (without splitting sums) may give a denominator
// other than one; false only where every factor's denominator is exactly one, so
// the writers can skip building and simplifying the numerator.
bool MayHaveDenominator(const RValue& node)
{
    switch (node.Kind()) {
    case RValue::kRational:
        return true;
    case RValue::kPower: {
        const auto& power = static_cast<const PowerRValue&>(node);
        const RValue* exponent = power.Exponent().GetNode();
        // An exponent that is not an integer, or is negative, may put the base below the line, so
        // the answer is the cautious true. With a non-negative integer exponent the base decides:
        // (2/3)^2 has a denominator, x^2 has none.
        if (exponent->Kind() != RValue::kInteger || exponent->IsNegative())
            return true;
        return MayHaveDenominator(*power.Base().GetNode());
    }
    case RValue::kProduct: {
        SymScalarListIterator it(static_cast<const ProductRValue&>(node).GetOperands());
        for (const SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
            if (MayHaveDenominator(*s->GetNode()))
                return true;
        return false;
    }
    // Sums end up here too, even with fractions among their terms, because the splits this test
    // serves leave sums whole.
    default:
        return false;
    }
}

MUIObjectRef FactorDisplay(const SymScalar& factor, const DisplayOptions& options)
{
    MUIObjectRef display = factor.GetNode()->GetDisplay(options);
    // Without the parentheses, x times y+1 would read as x·y+1.
    if (factor.GetNode()->Kind() == RValue::kSum)
        display = display->Parenthesize();
    return display;
}

} // namespace

MUIObjectRef ProductRValue::GetDisplay(const DisplayOptions& options) const
{
    // Opened before the first split and kept until the display is complete, so the displays of
    // numerator, denominator and factors reuse the same remembered splits.
    const NumeratorDenominatorMemo memo;
    if (MayHaveDenominator(*this)) {
        SymScalar numerator;
        SymScalar denominator;
        NumeratorDenominatorMemo::Split(*this, numerator, denominator);
        // MayHaveDenominator only says that a denominator is possible. If the split still gives 1,
        // the product is shown as a row below.
        if (!denominator.IsOne())
            return MUIObjectRef(new MUIDivide(numerator.GetNode()->GetDisplay(options),
                                              denominator.GetNode()->GetDisplay(options)));
    }
    SymScalar magnitude;
    if (ExtractMinusSign(magnitude)) {
        MUIObjectRef display = MUIString::CreateFromText(L"-");
        MUIObjectRef shown = magnitude.GetNode()->GetDisplay(options);
        // Dropping the coefficient -1 can leave a lone sum, which needs parentheses for the minus
        // sign to cover all its terms: -(x+1), not -x+1.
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
    // Each further factor goes to the left of what is built so far, which undoes the reverse
    // storage order and brings the coefficient to the front: operands y, x, 3 are shown as 3·x·y.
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
    SortOperands(CollectComparison(variable));
    return Self();
}

SymScalar ProductRValue::ExpandNode() const
{
    SymScalarListIterator it(m_operands);
    SymScalar* factor = it.FirstScalar();
    if (factor == nullptr)
        return SymScalar(1);
    // A product in its simplified form without a sum or an expandable power
    // among its factors multiplies out to itself.
    if (HasSimplifiedFormMark() && IsExpanded() && IsInSimplifiedForm())
        return Self();
    SymScalar expanded;
    // The sparse expander gets the first try at the whole product. When it declines, the factors
    // are multiplied in one by one.
    if (SparsePowerExpander::ExpandProduct(*this, expanded))
        return expanded;
    SymScalar acc = *factor;
    for (factor = it.NextScalar(); factor != nullptr; factor = it.NextScalar()) {
        // The extra handle keeps the node whose MultiplyBy is running alive while acc takes the
        // new value. For factors a, b, c, acc goes from a to a times b, and then to that result
        // times c.
        const SymScalar left = acc;
        acc = left.GetNode()->MultiplyBy(*factor);
    }
    return acc;
}

// Matches each factor in turn against what is left of other, so a part of other that one factor
// has used up is not offered to the next. With x*y against x*z, the factor x leaves z in other and
// 1 in part; y then finds nothing, so the result is y, other is z and common is x.
SymScalar ProductRValue::ExtractCommonFactor(SymScalar& other, SymScalar& common, int option) const
{
    SymScalar shared(1);
    SymScalar acc(1);
    SymScalarListIterator it(m_operands);
    for (SymScalar* f = it.FirstScalar(); f != nullptr; f = it.NextScalar()) {
        SymScalar part = *f;
        part.Rebuild();
        SymScalar c(0);
        const SymScalar b = other;
        // The roles are swapped here: other's node is the receiver and returns its own remainder,
        // while part is reduced to the remainder of this factor and c receives what they share.
        other = b.GetNode()->ExtractCommonFactor(part, c, option);
        acc = acc * part;
        shared = shared * c;
    }
    common = shared.GetNode()->SimplifiedCopy();
    return acc.GetNode()->SimplifiedCopy();
}

BigInteger ProductRValue::Denominator() const
{
    // Only the coefficient counts; a symbolic factor such as x^-1 adds nothing to this integer.
    return GetNumericFactor().GetNode()->Denominator();
}

// Treats the product as an integer multiple of the remaining factors. The sign moves into the rest
// so that the multiple is passed as a positive count: x*(-3) calls ExpandMultiple with -x and 3.
// Without a small integer at the end, the product goes to Plain whole.
SymScalar ProductRValue::SplitDispatch(TrigExpander& callback) const
{
    const SymScalar last = GetLastOperand();
    if (last.GetNode()->Kind() != kInteger || !last.GetNode()->IsSmallInteger())
        return callback.Plain(Self());
    const std::int16_t k = static_cast<const RVInteger*>(last.GetNode())->GetValue().ToShort();
    SymScalar rest = GetLeadingOperands();
    if (k < 0)
        rest = -rest;
    return callback.ExpandMultiple(rest, static_cast<std::int16_t>(k < 0 ? -k : k));
}

std::wstring ProductRValue::GetMathMLText(const MathMLOptions& options) const
{
    std::wstring text;
    AppendMathMLText(text, options);
    return text;
}

void ProductRValue::AppendMathMLText(std::wstring& out, const MathMLOptions& options) const
{
    // If no factor can have a denominator, neither the memo nor the split is needed and the
    // factors are written directly.
    if (!MayHaveDenominator(*this)) {
        AppendFactorsMathML(out, options);
        return;
    }
    const NumeratorDenominatorMemo memo;
    SymScalar numerator;
    SymScalar denominator;
    NumeratorDenominatorMemo::Split(*this, numerator, denominator);
    // A split that was worth trying can still give 1 below the line; then the product's own
    // operands are written, not the numerator that was built.
    if (denominator.IsOne()) {
        NaryRValue::AppendMathMLText(out, options);
        return;
    }
    out += L"<apply><divide/>";
    numerator.GetNode()->AppendMathMLText(out, options);
    denominator.GetNode()->AppendMathMLText(out, options);
    out += L"</apply>";
}

// Products among the factors have no denominator either, so they are written
// without asking again: a chain of nested products (negations) is looked
// through once instead of once per level.
void ProductRValue::AppendFactorsMathML(std::wstring& out, const MathMLOptions& options) const
{
    out += L"<apply><";
    out += OperatorName();
    out += L"/>";
    SymScalarListIterator it(m_operands);
    for (const SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        const RValue* factor = s->GetNode();
        if (factor->Kind() == kProduct)
            static_cast<const ProductRValue*>(factor)->AppendFactorsMathML(out, options);
        else
            factor->AppendMathMLText(out, options);
    }
    out += L"</apply>";
}

SymScalar ProductRValue::Derivative(const SymScalar& variable) const
{
    // The shortcut rests on the dependency mark, so the mark has to have been set for this same
    // variable.
    if (GetDependencyMark() == kIndependent)
        return SymScalar(0);
    return PolynomialDerivative(variable, false);
}

SymScalar ProductRValue::PolynomialDerivative(const SymScalar& variable) const
{
    return PolynomialDerivative(variable, true);
}

// Applies the product rule, with the flag choosing which derivative the factors are asked for. The
// result is an unsimplified sum: a*b*c gives b*c*a' + a*c*b' + a*b*c'. No factors means the
// constant 1, hence 0.
SymScalar ProductRValue::PolynomialDerivative(const SymScalar& variable, bool polynomial) const
{
    const int count = m_operands.GetCount();
    if (count == 0)
        return SymScalar(0);
    const auto derivative = [&](const SymScalar& factor) {
        return polynomial ? factor.GetNode()->PolynomialDerivative(variable)
                          : factor.GetNode()->Derivative(variable);
    };
    if (count == 1)
        return derivative(*m_operands.GetFirst());
    SymScalarList terms;
    for (int i = 0; i < count; ++i) {
        // Each term starts from its own copy of the list, because RemoveAt would otherwise take
        // factors from the product itself. The derivative goes to the end, so the term is not in
        // sorted order.
        SymScalarList factors(m_operands);
        const SymScalar removed = factors.RemoveAt(i);
        factors.Append(derivative(removed));
        terms.Append(SymScalar(new ProductRValue(factors)));
    }
    return SymScalar(new SumRValue(terms));
}

SymScalar ProductRValue::ExpandNumDen() const
{
    // Over a denominator of 1 the numerator is the product itself, which in
    // its simplified form without sums or expandable powers multiplies out to
    // itself.
    if (!MayHaveDenominator(*this) && HasSimplifiedFormMark() && IsExpanded() && IsInSimplifiedForm())
        return Self();
    return ExpandedQuotient(*this);
}

BigInteger ProductRValue::IntegerFactor() const
{
    return GetNumericFactor().GetNode()->IntegerFactor();
}

void ProductRValue::TransformIntegers(IntegerTransformer& transformer)
{
    ClearSimplifiedForm();
    SymScalar* last = m_operands.GetLast();
    // Only a coefficient in last position is transformed; integers inside other factors, such as
    // exponents, stay as they are.
    if (last != nullptr && last->GetNode()->IsNumeric())
        last->GetNode()->TransformIntegers(transformer);
}

// Accepts exactly pi followed by a small integer or small fraction, and gives the multiple reduced
// to one full turn, from 0 up to but not including 2. Other shapes, including a bare pi or a
// product with a further factor, return false.
bool ProductRValue::GetPiMultiple(std::int16_t* numerator, std::int16_t* denominator) const
{
    if (m_operands.GetCount() != 2 || GetFirstOperand().GetNode()->Kind() != kPi)
        return false;
    const SymScalar multiple = GetSecondOperand();
    const RValue* node = multiple.GetNode();
    if (node->Kind() == kInteger && node->IsSmallInteger()) {
        // The remainder in C++ takes the sign of the dividend, so 2 is added before reducing
        // again: -1 gives -1, then 1, and 5 gives 1.
        const int k = static_cast<const RVInteger*>(node)->GetValue().ToShort();
        *numerator = static_cast<std::int16_t>(((k % 2) + 2) % 2);
        *denominator = 1;
        return true;
    }
    std::int16_t p = 0;
    std::int16_t q = 0;
    if (node->Kind() != kRational || !static_cast<const RVRational*>(node)->GetSmallFraction(&p, &q))
        return false;
    // The reduced numerator must fit 16 bits as well.
    const int turn = 2 * static_cast<int>(q);
    // turn is the full circle counted in steps of pi/q. The largest remainder is turn - 1, so
    // 32768 is still allowed. For -7/3 turn is 6, the remainder -1 becomes 5, and the result is
    // 5/3.
    if (turn > INT16_MAX + 1)
        return false;
    *numerator = static_cast<std::int16_t>(((p % turn) + turn) % turn);
    *denominator = q;
    return true;
}

int ProductRValue::GetSignClass() const
{
    int negatives = 0;
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        const int signClass = s->GetNode()->GetSignClass();
        // One factor of unknown sign settles the answer, whatever the others are. Otherwise the
        // number of negative factors decides: two cancel out, three give negative.
        if (signClass == kSignUnknown)
            return kSignUnknown;
        if (signClass == kSignNegative)
            ++negatives;
    }
    return negatives % 2 == 1 ? kSignNegative : kSignNonNegative;
}

void ProductRValue::NumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool splitSums) const
{
    SymScalar n(1);
    SymScalar d(1);
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        SymScalar fn;
        SymScalar fd;
        // The memo holds only splits made with splitSums false, so a split that does open sums
        // must go past it.
        if (splitSums)
            s->GetNode()->NumeratorDenominator(fn, fd, true);
        else
            NumeratorDenominatorMemo::Split(*s->GetNode(), fn, fd);
        // Numerators and denominators are gathered separately: x, y^-1 and 3/4 give x*3 over y*4
        // once simplified.
        n = n * fn;
        d = d * fd;
    }
    // Set aside only now, because the loop above still needs the open memo for the factors.
    const NumeratorDenominatorMemo::Suspension simplifying;
    numerator = n.GetNode()->SimplifiedCopy();
    denominator = d.GetNode()->SimplifiedCopy();
}

std::int16_t ProductRValue::SignFactor() const
{
    // Asks the last factor, where the coefficient of a sorted product stands.
    return GetLastOperand().GetNode()->SignFactor();
}

SymScalar ProductRValue::RationalSimplify() const
{
    return CancelledQuotient(*this, false);
}

// Splits the node, cancels what numerator and denominator share, and puts the rest back together
// as a product with a power of -1. For x*y over x*z this leaves y*z^-1.
SymScalar ProductRValue::CancelledQuotient(const RValue& node, bool simplifyReciprocal)
{
    SymScalar numerator;
    SymScalar denominator;
    node.NumeratorDenominator(numerator, denominator, false);
    SymScalar common(1);
    const SymScalar reduced = numerator.GetNode()->ExtractCommonFactor(denominator, common, 0);
    // Has to follow ExtractCommonFactor, which reduces denominator in place; taken earlier, the
    // reciprocal would still contain the cancelled factor.
    SymScalar reciprocal = Pow(denominator, SymScalar(-1));
    if (simplifyReciprocal)
        reciprocal = reciprocal.GetNode()->Simplify();
    return (reduced * reciprocal).GetNode()->Simplify();
}

SymScalar ProductRValue::ExpandedQuotient(const RValue& node)
{
    // A product or power without denominators is its own numerator over 1:
    // the numerator that the split builds factor by factor simplifies to the
    // node's own simplified form.
    const int kind = node.Kind();
    if ((kind == kProduct || kind == kPower) && !MayHaveDenominator(node)) {
        const NumeratorDenominatorMemo::Suspension simplifying;
        const SymScalar numerator = node.SimplifiedCopy();
        return numerator.GetNode()->ExpandNode();
    }
    SymScalar numerator;
    SymScalar denominator;
    node.NumeratorDenominator(numerator, denominator, false);
    // Both parts are multiplied out on their own, and no common factor is cancelled here, unlike
    // in CancelledQuotient.
    return numerator.GetNode()->ExpandNode() / denominator.GetNode()->ExpandNode();
}

namespace {

bool IsSineOrCosine(const SymScalar& s)
{
    const int kind = s.GetNode()->Kind();
    return kind == RValue::kSin || kind == RValue::kCos;
}

bool IsExponential(const SymScalar& s)
{
    return s.GetNode()->Kind() == RValue::kExp;
}

// The walk that the trigonometric and exponential combinations share: the first
// two matching factors are combined, the factors after the first one take their
// own combination first, and the result is multiplied out and combined again.
template <class CountFunctional, class CombineFunctional, class IsMatch, class Pair>
SymScalar CombineFactorPair(const RValue& product, const SymScalarList& factors, IsMatch isMatch, Pair pair,
                            SymScalar (RValue::*own)() const)
{
    CountFunctional count;
    // Counting runs over a copy of the list, so whatever the functional does to the handles it
    // visits leaves the product's own list alone.
    SymScalarList counted(factors);
    SymScalarListIterator counting(counted);
    for (SymScalar* s = counting.FirstScalar(); s != nullptr; s = counting.NextScalar())
        count.Apply(*s);
    // With fewer than two matches there is nothing to pair, and returning the product unchanged
    // also ends the repeated combining started below.
    if (count.Count() < 2)
        return SymScalar(const_cast<RValue*>(&product));
    SymScalar acc(1);
    SymScalar first;
    SymScalar second;
    int found = 0;
    SymScalarListIterator it(factors);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        // Only the first two matches are set aside for the pair. A third one is multiplied into
        // acc like any later factor and gets its turn after the expansion.
        if (found < 2 && isMatch(*s)) {
            (found == 0 ? first : second) = *s;
            ++found;
        } else if (found == 0) {
            acc = acc * *s;
        } else {
            acc = acc * (s->GetNode()->*own)();
        }
    }
    acc = acc * pair(first, second);
    // The pair may have become a sum, so it must be distributed over the other factors before the
    // second round. For sin(a)*sin(b)*sin(c) this gives terms such as cos(a-b)*sin(c)/2, each with
    // a new pair to combine.
    acc = acc.Expand();
    CombineFunctional combine;
    combine.Apply(acc);
    return acc.GetNode()->SimplifiedCopy();
}

} // namespace

SymScalar ProductRValue::TrigCombine() const
{
    return CombineFactorPair<CountTrigsFunctional, TrigCombineFunctional>(
        *this, m_operands, IsSineOrCosine, &ProductRValue::ProductToSum, &RValue::TrigCombine);
}

SymScalar ProductRValue::ExpCombine() const
{
    return CombineFactorPair<CountExpsFunctional, ExpCombineFunctional>(
        *this, m_operands, IsExponential, &ProductRValue::CombineExpPair, &RValue::ExpCombine);
}

// Rewrites a product of two sines or cosines as half a sum or difference. Only the sine is tested
// for, and any other kind is treated as a cosine, so callers must pass nothing else. sin(x)*cos(x)
// becomes sin(2*x)/2 + sin(0)/2.
SymScalar ProductRValue::ProductToSum(const SymScalar& a, const SymScalar& b)
{
    const SymScalar x = a.GetNode()->GetFirstOperand();
    const SymScalar y = b.GetNode()->GetFirstOperand();
    const SymScalar two(2);
    const bool sinA = a.GetNode()->Kind() == kSin;
    const bool sinB = b.GetNode()->Kind() == kSin;
    SymScalar result;
    if (sinA && sinB)
        result = Cos(x - y) / two - Cos(x + y) / two;
    else if (sinA)
        result = Sin(x + y) / two + Sin(x - y) / two;
    else if (sinB)
        result = Sin(y + x) / two + Sin(y - x) / two;
    else
        result = Cos(x - y) / two + Cos(x + y) / two;
    return result.GetNode()->SimplifiedCopy();
}

// Adds the exponents: exp(x)*exp(2*x) becomes exp(3*x). If either factor is not an exponential,
// the plain product is returned.
SymScalar ProductRValue::CombineExpPair(const SymScalar& a, const SymScalar& b)
{
    if (a.GetNode()->Kind() != kExp || b.GetNode()->Kind() != kExp)
        return a * b;
    const SymScalar combined = Exp(a.GetNode()->GetFirstOperand() + b.GetNode()->GetFirstOperand());
    return combined.GetNode()->SimplifiedCopy();
}

// The result times rest equals the product. Factors not known to be non-negative, including
// negative ones, go to rest, and a group that receives no factor is 1.
SymScalar ProductRValue::SplitNonNegative(SymScalar& rest) const
{
    SymScalar kept(1);
    SymScalar others(1);
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        if (s->GetNode()->IsNonNegative())
            kept = kept * *s;
        else
            others = others * *s;
    }
    rest = others.GetNode()->SimplifiedCopy();
    return kept.GetNode()->SimplifiedCopy();
}

// Negative factors stay in the result with their sign, and sign records whether their number is
// odd, so sign times the result is the result's absolute value. For factors y, 3 and -2 with y of
// unknown sign, the result is -6, sign is -1 and rest is y.
SymScalar ProductRValue::SplitKnownSign(SymScalar& rest, int& sign) const
{
    SymScalar known(1);
    SymScalar others(1);
    sign = 1;
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        const RValue* node = s->GetNode();
        if (node->IsNegative())
            sign = -sign;
        if (node->IsNonNegative() || node->IsNegative())
            known = known * *s;
        else
            others = others * *s;
    }
    rest = others.GetNode()->SimplifiedCopy();
    return known.GetNode()->SimplifiedCopy();
}
