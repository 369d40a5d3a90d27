/*
 * Implements the power node b^e: its simplification, expansion, sign and degree queries, factor
 * extraction and output. Most decisions turn on the exponent, which is first classed as an
 * integer, a rational or some other expression; reading it as a number is allowed only after that
 * test. Operations that find no applicable rule hand back the node itself or defer to the base
 * class. The text forms share one fully parenthesised pattern except for Java, while display and
 * MathML turn negative exponents into fractions and one half into a root.
 */
#include "expr/operators/PowerRValue.h"

#include "algebra/DistributeFunctional.h"
#include "draw/layout/MUIDivide.h"
#include "draw/layout/MUISqrt.h"
#include "draw/layout/MUIString.h"
#include "draw/layout/MUISuperscript.h"
#include "expr/core/MathMLOptions.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/numbers/BigInteger.h"
#include "expr/numbers/RVInfiniteNumber.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVNumeric.h"
#include "expr/numbers/RVRational.h"

namespace {

// Returns null for every other kind, rationals included. The kind test is what makes the static
// cast valid, so callers must check for null unless they already know that the exponent is an
// integer.
const RVInteger* AsInteger(const SymScalar& s)
{
    return s.GetNode()->Kind() == RValue::kInteger ? static_cast<const RVInteger*>(s.GetNode()) : nullptr;
}

// "(" b ")" "^" "(" e ")"
std::wstring PowerText(const std::wstring& base, const std::wstring& exponent)
{
    // Both parts are always parenthesised, so no precedence has to be worked out: a base x+1 and
    // exponent 2 give (x+1)^(2).
    return L"(" + base + L")^(" + exponent + L")";
}

} // namespace

int PowerRValue::Kind() const
{
    return kPower;
}

std::wstring PowerRValue::GetText(int digits) const
{
    return PowerText(Base().GetText(digits), Exponent().GetText(digits));
}

std::wstring PowerRValue::GetMathematicaText(int option) const
{
    return PowerText(Base().GetNode()->GetMathematicaText(option),
                     Exponent().GetNode()->GetMathematicaText(option));
}

std::wstring PowerRValue::GetJavaText() const
{
    // Java has no power operator, and its ^ means exclusive or, so a library call replaces the
    // common pattern.
    return L"Math.pow(" + Base().GetNode()->GetJavaText() + L"," + Exponent().GetNode()->GetJavaText() + L")";
}

std::wstring PowerRValue::GetMapleText(int option) const
{
    return PowerText(Base().GetNode()->GetMapleText(option), Exponent().GetNode()->GetMapleText(option));
}

std::wstring PowerRValue::GetMupadText(int option) const
{
    return PowerText(Base().GetNode()->GetMupadText(option), Exponent().GetNode()->GetMupadText(option));
}

std::wstring PowerRValue::GetDeriveText(int option) const
{
    return PowerText(Base().GetNode()->GetDeriveText(option), Exponent().GetNode()->GetDeriveText(option));
}

std::wstring PowerRValue::GetMaximaText(int option) const
{
    return PowerText(Base().GetNode()->GetMaximaText(option), Exponent().GetNode()->GetMaximaText(option));
}

std::wstring PowerRValue::GetNspireText(int option) const
{
    return PowerText(Base().GetNode()->GetNspireText(option), Exponent().GetNode()->GetNspireText(option));
}

std::uint16_t PowerRValue::PolynomialDegree(const SymScalar& variable) const
{
    // This test also guarantees that AsInteger below does not return null.
    if (!IsPolynomialNode())
        return RValue::PolynomialDegree(variable);
    const int exponent = AsInteger(Exponent())->GetValue().ToShort();
    // Degrees multiply under a power: (x^2+1)^3 has degree 2 * 3 = 6 in x.
    return static_cast<std::uint16_t>(Base().GetNode()->PolynomialDegree(variable) * exponent);
}

SymScalar PowerRValue::Simplify() const
{
    const SymScalar b = Base();
    const SymScalar e = Exponent();
    const RValue* base = b.GetNode();
    const RValue* exponent = e.GetNode();
    // A zero base is settled before the general rules. An exponent whose sign is unknown matches
    // neither test and falls through.
    if (base->IsZero()) {
        if (exponent->IsNegative())
            return SymScalar(new RVInfiniteNumber(1));
        if (exponent->IsNonNegative())
            return SymScalar(0);
    }
    if (base->IsOne() || exponent->IsZero())
        return SymScalar(1);
    if (exponent->IsOne())
        return b;
    // By now neither exponent 0 nor 1 nor base 1 is left, so the numeric class only gets the real
    // arithmetic.
    if (base->IsNumeric() && exponent->IsNumeric())
        return static_cast<const RVNumeric*>(base)->Power(e);
    // Nested powers (c^m)^e become c^(m*e) where that holds for every c, as with an integer e, or
    // where c is known to be non-negative. The merged power is simplified again, since its new
    // exponent may have become 0 or 1.
    if (base->Kind() == kPower) {
        const auto* inner = static_cast<const PowerRValue*>(base);
        const SymScalar c = inner->Base();
        const SymScalar m = inner->Exponent();
        if (exponent->Kind() == kInteger || c.GetNode()->IsNonNegative() || m.GetNode()->IsMinusOne())
            return Pow(c, m * e).GetNode()->SimplifiedCopy();
        // An even m hides the sign of c, so the absolute value must stay: (x^2)^(1/2) becomes
        // |x|^(1/2 * 2), which is |x| and not x. IsSmallInteger comes first because ToShort needs
        // a value that fits.
        if (m.GetNode()->IsSmallInteger() && AsInteger(m)->GetValue().ToShort() % 2 == 0)
            return Pow(Fabs(c), e * m).GetNode()->SimplifiedCopy();
        return Self();
    }
    if (base->Kind() == kFabs) {
        // An even exponent makes the absolute value redundant: |x|^2 is x^2, while |x|^3 has to
        // stay as it is.
        if (exponent->IsSmallInteger() && AsInteger(e)->GetValue().ToShort() % 2 == 0)
            return Pow(base->GetFirstOperand(), e).GetNode()->SimplifiedCopy();
        return Self();
    }
    // Products of a base (distributing the power over the factors) join with
    // the power rules of the simplifier.
    return Self();
}

bool PowerRValue::IsEvenRoot() const
{
    if (Exponent().GetNode()->Kind() != kRational)
        return false;
    const auto* rational = static_cast<const RVRational*>(Exponent().GetNode());
    // True for exponents such as 1/2 and 3/4, false for 2/3. GetSignClass relies on it to call
    // such powers non-negative.
    return rational->GetValue().Denominator().IsEven();
}

bool PowerRValue::IsExpandable() const
{
    const RVInteger* integer = AsInteger(Exponent());
    if (integer == nullptr)
        return false;
    const BigInteger& value = integer->GetValue();
    // The limits match those in ExpandNode, which multiplies out by repetition and reads the
    // exponent through GetSmallExponent. Keep the two in step.
    if (value.IsNegative() || value.GetLength() > 1)
        return false;
    const int baseKind = Base().GetNode()->Kind();
    return baseKind == kSum || baseKind == kProduct;
}

bool PowerRValue::IsExpanded() const
{
    return !IsExpandable();
}

SymScalar PowerRValue::SplitNumericExponent(SymScalar& base) const
{
    // The base set here, raised to the returned exponent, always equals this node: x^3 gives x and
    // 3, while x^n gives x^n itself and 1.
    if (Exponent().GetNode()->IsNumeric()) {
        base = Base();
        return Exponent();
    }
    base = Self();
    return SymScalar(1);
}

SymScalar PowerRValue::GetNumericExponent() const
{
    return Exponent().GetNode()->IsNumeric() ? Exponent() : SymScalar(1);
}

bool PowerRValue::IsPolynomialNode() const
{
    const RVInteger* integer = AsInteger(Exponent());
    // Only strictly positive integers pass, so x^0 and x^-1 do not count. Callers use a true
    // result as proof that the exponent is an integer.
    return integer != nullptr && integer->GetValue().CompareToInt(0) == 1;
}

bool PowerRValue::HasIntegerExponent() const
{
    return AsInteger(Exponent()) != nullptr;
}

bool PowerRValue::IsPositivePowerOf(const SymScalar& x) const
{
    // The bases must be the same expression under the canonical order: (x+1)^2 is a positive power
    // of x+1 but not of x.
    return IsPolynomialNode() && CanonicalComparison().Compare(*Base().GetNode(), *x.GetNode()) == 0;
}

int PowerRValue::GetSignClass() const
{
    // A non-negative base settles the sign whatever the exponent is. Otherwise an even integer
    // exponent gives non-negative, an odd one keeps the base's class, as x^3 does that of x, and a
    // non-integer one is decided only for even roots.
    const int baseClass = Base().GetNode()->GetSignClass();
    if (baseClass == kSignNonNegative)
        return kSignNonNegative;
    const RVInteger* integer = AsInteger(Exponent());
    if (integer == nullptr)
        return IsEvenRoot() ? kSignNonNegative : kSignUnknown;
    return !integer->GetValue().IsEven() ? baseClass : kSignNonNegative;
}

RValue* PowerRValue::NewFromOperands(SymScalar base, SymScalar exponent) const
{
    return new PowerRValue(base, exponent);
}

SCReal PowerRValue::CombineValues(const SCReal& base, const SCReal& exponent) const
{
    return Pow(base, exponent);
}

std::wstring PowerRValue::OperatorName() const
{
    return L"power";
}

// Orders factors by base while disregarding numeric exponents, so that x^2, x^3 and plain x
// compare as equal. If either power has a symbolic exponent, the whole nodes are compared instead,
// which keeps x^n apart from x^2.
int PowerRValue::CompareBase(const RValue& other, const SymScalarComparison& comparison) const
{
    const bool numericExponent = Exponent().GetNode()->IsNumeric();
    if (other.Kind() == kPower) {
        const auto& otherPower = static_cast<const PowerRValue&>(other);
        if (numericExponent && otherPower.Exponent().GetNode()->IsNumeric())
            return comparison.Compare(*Base().GetNode(), *otherPower.Base().GetNode());
        return comparison.Compare(*this, other);
    }
    if (numericExponent)
        return comparison.Compare(*Base().GetNode(), other);
    return comparison.Compare(*this, other);
}

std::uint16_t PowerRValue::GetSmallExponent() const
{
    // Requires an integer exponent, as the pointer is not checked. Only the lowest limb is
    // returned, without the sign.
    return AsInteger(Exponent())->GetValue().GetLimb(0);
}

// A negative-looking exponent shows as 1 over the positive power, 1/2 as a
// root, anything else as a raised exponent.
MUIObjectRef PowerRValue::GetDisplay(const DisplayOptions& options) const
{
    const RValue* base = Base().GetNode();
    SymScalar positive;
    // On success positive holds the exponent without its minus. x^-1 then shows x itself under the
    // bar, and x^-2 shows x^2 there.
    if (Exponent().GetNode()->ExtractMinusSign(positive)) {
        const SymScalar denominator =
            positive.IsOne() ? Base() : SymScalar(new PowerRValue(Base(), positive));
        return MUIObjectRef(
            new MUIDivide(MUIString::CreateFromText(L"1"), denominator.GetNode()->GetDisplay(options)));
    }
    if (Exponent().GetNode()->IsOneHalf())
        return MUIObjectRef(new MUISqrt(base->GetDisplay(options)));
    MUIObjectRef baseDisplay = base->GetDisplay(options);
    const int baseKind = base->Kind();
    // Without parentheses the raised exponent would seem to belong to the last term or factor
    // alone, as in x+1 squared. The root above needs none, because its sign already encloses the
    // radicand.
    if (baseKind == kSum || baseKind == kProduct || baseKind == kPower)
        baseDisplay = baseDisplay->Parenthesize();
    return MUIObjectRef(new MUISuperscript(baseDisplay, Exponent().GetNode()->GetDisplay(options)));
}

SymScalar PowerRValue::ExpandNode() const
{
    const RVInteger* integer = AsInteger(Exponent());
    if (integer == nullptr || integer->GetValue().IsNegative() || integer->GetValue().GetLength() > 1)
        return Self();
    const int baseKind = Base().GetNode()->Kind();
    // A sum is multiplied by itself n-1 times: n = 3 runs the loop twice and n = 1 not at all.
    // Exponent 0 has to leave early, since the loop starts from one copy of the base.
    if (baseKind == kSum) {
        const std::uint16_t n = GetSmallExponent();
        if (n == 0)
            return SymScalar(1);
        SymScalar s = Base();
        s.Rebuild();
        for (std::uint16_t i = 1; i < n; ++i) {
            const SymScalar partial = s;
            s = partial.GetNode()->MultiplyBy(Base());
        }
        return s;
    }
    // A product needs no multiplying out, because the exponent goes to each factor: (a*b)^3
    // becomes a^3*b^3.
    if (baseKind == kProduct) {
        SymScalar product = Base();
        product.Rebuild();
        PowerFunctional raise(Exponent());
        product.GetNode()->VisitOperands(raise);
        return product;
    }
    return Self();
}

// Collects in common what the copies of the base share with other, and returns what is left of
// this power. Because other is passed on by reference, each round sees it as the previous round
// left it.
SymScalar PowerRValue::ExtractCommonFactor(SymScalar& other, SymScalar& common, int option) const
{
    if (!IsPolynomialNode())
        return RValue::ExtractCommonFactor(other, common, option);
    // b^n as n factors b, each offered to other in turn.
    const std::uint16_t n = GetSmallExponent();
    SymScalar shared(1);
    SymScalar result(1);
    std::uint16_t used = 0;
    while (used < n) {
        SymScalar g(0);
        SymScalar c = Base();
        c.Rebuild();
        const SymScalar q = c.GetNode()->ExtractCommonFactor(other, g, option);
        // A round that finds no common factor ends the search, and its copy of the base stays
        // counted as unused.
        if (g.IsOne())
            break;
        result = result * q;
        shared = shared * g;
        ++used;
    }
    // Copies never consumed go back into the result whole: with n = 5 and used = 2 it is
    // multiplied by b^3, with used = 4 by b alone.
    const int unused = n - used;
    if (unused == 1)
        result = result * Base();
    else if (unused > 1)
        result = result * Pow(Base(), SymScalar(unused));
    common = shared;
    return result;
}

std::wstring PowerRValue::GetMathMLText(const MathMLOptions& options) const
{
    // Follows the same order of cases as GetDisplay: the minus sign goes first, so an exponent of
    // -1/2 becomes 1 divided by a root.
    SymScalar positive;
    if (Exponent().GetNode()->ExtractMinusSign(positive)) {
        const SymScalar denominator =
            positive.IsOne() ? Base() : SymScalar(new PowerRValue(Base(), positive));
        return MathMLElement(L"apply", MathMLEmptyElement(L"divide") + L"<cn type = 'integer'>1</cn>" +
                                           denominator.GetMathMLText(options));
    }
    if (Exponent().GetNode()->IsOneHalf())
        return MathMLElement(L"apply", MathMLEmptyElement(L"root") + Base().GetMathMLText(options));
    return BinaryRValue::GetMathMLText(options);
}
