/*
 * Implements base^exponent: its text and MathML forms, simplification, expansion, factor
 * extraction and derivatives. Many methods first classify the exponent, as an integer, a rational
 * or a general expression, because a rule such as (a*b)^e = a^e * b^e holds for integers but needs
 * sign knowledge otherwise. Where no rule applies, the rewriting methods return Self(). Methods
 * that change operands in place rebuild the copied handle first, and Derivative relies on
 * dependency marks set before the call.
 */
#include "expr/operators/PowerRValue.h"

#include "algebra/DistributeFunctional.h"
#include "algebra/ExpandFunctional.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/ValueDependentSteps.h"
#include "expr/nary/NumeratorDenominatorMemo.h"
#include "expr/nary/ProductRValue.h"
#include "expr/nary/SparsePowerExpander.h"
#include "expr/nary/SumRValue.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/numbers/BigInteger.h"
#include "expr/numbers/RVInfiniteNumber.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVNumeric.h"
#include "expr/numbers/RVRational.h"
#include "layout/MUIDivide.h"
#include "layout/MUISqrt.h"
#include "layout/MUIString.h"
#include "layout/MUISuperscript.h"

namespace {

// Null for a non-integer, so a caller that uses the result unchecked must have established the
// kind before, as PolynomialDegree does through IsPolynomialNode.
const RVInteger* AsInteger(const SymScalar& s)
{
    return s.GetNode()->Kind() == RValue::kInteger ? static_cast<const RVInteger*>(s.GetNode()) : nullptr;
}

} // namespace

int PowerRValue::KindOf() const
{
    return kPower;
}

std::wstring PowerRValue::GetText(int digits) const
{
    std::wstring text;
    AppendText(text, digits);
    return text;
}

// "(" b ")^(" e ")"
void PowerRValue::AppendText(std::wstring& out, int digits) const
{
    out += L'(';
    Base().AppendText(out, digits);
    out += L")^(";
    Exponent().AppendText(out, digits);
    out += L')';
}

std::wstring PowerRValue::GetMathematicaText(int option) const
{
    return SyntaxTextOf(TextSyntax::kMathematica, option);
}

std::wstring PowerRValue::GetJavaText() const
{
    return SyntaxTextOf(TextSyntax::kJava, 0);
}

std::wstring PowerRValue::GetMapleText(int option) const
{
    return SyntaxTextOf(TextSyntax::kMaple, option);
}

std::wstring PowerRValue::GetMupadText(int option) const
{
    return SyntaxTextOf(TextSyntax::kMupad, option);
}

std::wstring PowerRValue::GetDeriveText(int option) const
{
    return SyntaxTextOf(TextSyntax::kDerive, option);
}

std::wstring PowerRValue::GetMaximaText(int option) const
{
    return SyntaxTextOf(TextSyntax::kMaxima, option);
}

std::wstring PowerRValue::GetNspireText(int option) const
{
    return SyntaxTextOf(TextSyntax::kNspire, option);
}

std::wstring PowerRValue::SyntaxTextOf(TextSyntax syntax, int option) const
{
    std::wstring text;
    AppendSyntaxText(text, syntax, option);
    return text;
}

// As the linear text, or "Math.pow(" b "," e ")" in Java/C.
void PowerRValue::AppendSyntaxText(std::wstring& out, TextSyntax syntax, int option) const
{
    if (syntax == TextSyntax::kLinear) {
        // In the linear syntax the option serves as the number of digits.
        AppendText(out, option);
        return;
    }
    if (syntax == TextSyntax::kJava) {
        out += L"Math.pow(";
        Base().GetNode()->AppendSyntaxText(out, syntax, 0);
        out += L',';
        Exponent().GetNode()->AppendSyntaxText(out, syntax, 0);
        out += L')';
        return;
    }
    // Base and exponent are both bracketed, so operator precedence inside them cannot change the
    // meaning: x+1 squared gives "(x+1)^(2)".
    out += L'(';
    Base().GetNode()->AppendSyntaxText(out, syntax, option);
    out += L")^(";
    Exponent().GetNode()->AppendSyntaxText(out, syntax, option);
    out += L')';
}

std::uint16_t PowerRValue::PolynomialDegree(const SymScalar& variable) const
{
    if (!IsPolynomialNode())
        return RValue::PolynomialDegree(variable);
    const int exponent = AsInteger(Exponent())->GetValue().ToShort();
    // Degrees multiply: (x^2 + 1)^3 has degree 2 * 3 = 6.
    return static_cast<std::uint16_t>(Base().GetNode()->PolynomialDegree(variable) * exponent);
}

SymScalar PowerRValue::Simplify() const
{
    const SymScalar b = Base();
    const SymScalar e = Exponent();
    const RValue* base = b.GetNode();
    const RValue* exponent = e.GetNode();
    // 0^-2 becomes an infinite number and 0^2 becomes 0. An exponent of unknown sign matches
    // neither test, so 0^n falls through and stays a power.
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
    if (base->IsNumeric() && exponent->IsNumeric())
        return static_cast<const RVNumeric*>(base)->Power(e);
    if (base->Kind() == kProduct) {
        SymScalar product = b;
        // The visit below raises the factors in place, and the copied handle still shares its node
        // with this power's base, hence the rebuild first.
        product.Rebuild();
        // An integer exponent goes to each factor whatever its sign: (x*y)^3 becomes x^3 * y^3.
        if (exponent->Kind() == kInteger) {
            PowerFunctional raise(e);
            product.GetNode()->VisitOperands(raise);
            if (product.GetNode()->Kind() == kProduct)
                product = product.GetNode()->Simplify();
            return product;
        }
        // Only the non-negative factors can leave a root; a constant rest
        // (a negative number, say) keeps the power whole.
        SymScalar rest;
        // For (4*x)^(1/2) with x of unknown sign, 4 is kept and x is the rest, so the result is
        // built from 4^(1/2) and x^(1/2).
        SymScalar kept = static_cast<const ProductRValue*>(product.GetNode())->SplitNonNegative(rest);
        if (kept.IsOne() || (!rest.IsOne() && rest.GetNode()->IsConstant()))
            return Self();
        // Several kept factors are raised one by one; a single one is raised as a whole.
        if (kept.GetNode()->Kind() == kProduct) {
            kept.Rebuild();
            PowerFunctional raise(e);
            kept.GetNode()->VisitOperands(raise);
        } else {
            kept = Pow(kept, e);
        }
        if (!rest.IsOne())
            kept = kept * Pow(rest, e);
        return kept.GetNode()->SimplifiedCopy();
    }
    if (base->Kind() == kPower) {
        const auto* inner = static_cast<const PowerRValue*>(base);
        const SymScalar c = inner->Base();
        const SymScalar m = inner->Exponent();
        // Multiplying the exponents is valid for an integer outer exponent, a non-negative inner
        // base or an inner exponent -1: (x^(1/2))^2 becomes x.
        if (exponent->Kind() == kInteger || c.GetNode()->IsNonNegative() || m.GetNode()->IsMinusOne())
            return Pow(c, m * e).GetNode()->SimplifiedCopy();
        // An even inner exponent hides the sign of c, so the absolute value has to replace it:
        // (x^2)^(1/2) gives |x|, which is 3 at x = -3, where plain x would give -3.
        if (m.GetNode()->IsSmallInteger() && AsInteger(m)->GetValue().ToShort() % 2 == 0)
            return Pow(Fabs(c), e * m).GetNode()->SimplifiedCopy();
        return Self();
    }
    if (base->Kind() == kFabs) {
        // An even power makes the absolute value redundant: |u|^2 is u^2. An odd one needs it, so
        // the node stays.
        if (exponent->IsSmallInteger() && AsInteger(e)->GetValue().ToShort() % 2 == 0)
            return Pow(base->GetFirstOperand(), e).GetNode()->SimplifiedCopy();
        return Self();
    }
    return Self();
}

bool PowerRValue::IsEvenRoot() const
{
    if (Exponent().GetNode()->Kind() != kRational)
        return false;
    const auto* rational = static_cast<const RVRational*>(Exponent().GetNode());
    // Only the denominator counts: 1/2, 3/4 and -1/2 are even roots, 1/3 is not.
    return rational->GetValue().Denominator().IsEven();
}

bool PowerRValue::IsExpandable() const
{
    const RVInteger* integer = AsInteger(Exponent());
    if (integer == nullptr)
        return false;
    const BigInteger& value = integer->GetValue();
    // One limb at most, so that GetSmallExponent can hold the exponent. The exponents 0 and 1 also
    // pass.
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
    // The returned exponent applied to base gives this node again: x^3 yields x and 3, while x^n
    // yields x^n itself and 1.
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
    // Strictly positive: x^0 and x^-1 do not count as polynomial nodes.
    return integer != nullptr && integer->GetValue().CompareToInt(0) == 1;
}

bool PowerRValue::HasIntegerExponent() const
{
    return AsInteger(Exponent()) != nullptr;
}

bool PowerRValue::IsPositivePowerOf(const SymScalar& x) const
{
    // True for x^3 against x, but not for x^-1 or x^n.
    return IsPolynomialNode() && CanonicalComparison().Compare(*Base().GetNode(), *x.GetNode()) == 0;
}

int PowerRValue::GetSignClass() const
{
    const int baseClass = Base().GetNode()->GetSignClass();
    if (baseClass == kSignNonNegative)
        return kSignNonNegative;
    const RVInteger* integer = AsInteger(Exponent());
    // An even root is classed as non-negative even when the sign of its base is unknown; other
    // non-integer exponents, such as 1/3 or a symbol, leave the sign open.
    if (integer == nullptr)
        return IsEvenRoot() ? kSignNonNegative : kSignUnknown;
    // An odd exponent passes on the sign of the base, as in (-2)^3 = -8; an even one removes it.
    return !integer->GetValue().IsEven() ? baseClass : kSignNonNegative;
}

RValue* PowerRValue::NewFromOperands(SymScalar base, SymScalar exponent) const
{
    return new PowerRValue(base, exponent);
}

SCReal PowerRValue::CombineValues(const SCReal& base, const SCReal& exponent) const
{
    return FastPow(base, exponent);
}

std::wstring PowerRValue::OperatorName() const
{
    return L"power";
}

int PowerRValue::CompareBase(const RValue& other, const SymScalarComparison& comparison) const
{
    // Numeric exponents are ignored, so x^2, x^5 and plain x all compare as equal bases. A power
    // with a symbolic exponent, such as x^n, takes part as a whole.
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
    // Requires an integer exponent of one limb: the sign and higher limbs are not looked at, so
    // callers test for them first.
    return AsInteger(Exponent())->GetValue().GetLimb(0);
}

// A negative-looking exponent shows as 1 over the positive power, 1/2 as a
// root, anything else as a raised exponent.
MUIObjectRef PowerRValue::GetDisplay(const DisplayOptions& options) const
{
    const RValue* base = Base().GetNode();
    SymScalar positive;
    // Comes before the test for one half, so that x^(-1/2) becomes 1 over a new power x^(1/2),
    // which then draws itself as a root.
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
    // Without the brackets the exponent of (a+b)^2 would seem to belong to b alone.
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
    if (baseKind == kSum) {
        const std::uint16_t n = GetSmallExponent();
        // Needed because the loop below starts from the base itself and would return it for n = 0.
        if (n == 0)
            return SymScalar(1);
        SymScalar expanded;
        // The sparse expander is tried first; the repeated multiplication serves the cases it
        // turns down.
        if (SparsePowerExpander::Expand(*static_cast<const SumRValue*>(Base().GetNode()), n, expanded))
            return expanded;
        SymScalar s = Base();
        s.Rebuild();
        // s already holds the first factor, so n - 1 multiplications follow: for n = 3 it goes
        // from b to b*b to b*b*b.
        for (std::uint16_t i = 1; i < n; ++i) {
            const SymScalar partial = s;
            s = partial.GetNode()->MultiplyBy(Base());
        }
        return s;
    }
    if (baseKind == kProduct) {
        SymScalar product = Base();
        product.Rebuild();
        PowerFunctional raise(Exponent());
        product.GetNode()->VisitOperands(raise);
        return product;
    }
    return Self();
}

SymScalar PowerRValue::ExtractCommonFactor(SymScalar& other, SymScalar& common, int option) const
{
    // The return value is what remains of this node, other is replaced by what remains of it, and
    // common receives the shared factor, so each remainder times common restores its original.
    if (IsPolynomialNode())
        return ExtractRepeatedCommonFactor(other, common, option);
    const RValue* otherNode = other.GetNode();
    if (option == 0 && otherNode->Kind() == kPower) {
        const auto* otherPower = static_cast<const PowerRValue*>(otherNode);
        const RValue* otherBase = otherPower->Base().GetNode();
        const CanonicalComparison canonical;
        // For (x*y)^n and (x*z)^n the bases share x, so common becomes x^n, other z^n, and y^n is
        // returned. Equal bases are left to the general method at the end.
        if (canonical.Compare(*Exponent().GetNode(), *otherPower->Exponent().GetNode()) == 0 &&
            canonical.Compare(*Base().GetNode(), *otherBase) != 0 && !otherBase->IsOne() &&
            !otherBase->IsMinusOne()) {
            // Equal exponents: the common factor of the bases, raised.
            SymScalar g(0);
            SymScalar otherBaseQuotient = otherPower->Base();
            SymScalar a = Base().GetNode()->ExtractCommonFactor(otherBaseQuotient, g, 0);
            const SCReal zero(0.0);
            NoteValueDependentStep();
            // The signs come from the current values, not from the form alone. Negating both
            // remainders and the shared factor together leaves each base unchanged: (-y)*(-x) is
            // again y*x.
            if (a.GetValue() < zero && otherBaseQuotient.GetValue() < zero) {
                a = -a;
                otherBaseQuotient = -otherBaseQuotient;
                g = -g;
            }
            common = Pow(g, Exponent());
            other = Pow(otherBaseQuotient, Exponent());
            return Pow(a, Exponent());
        }
    }
    return RValue::ExtractCommonFactor(other, common, option);
}

SymScalar PowerRValue::ExtractRepeatedCommonFactor(SymScalar& other, SymScalar& common, int option) const
{
    const RVInteger* integer = AsInteger(Exponent());
    if (integer->GetValue().GetLength() > 1) {
        // An exponent beyond one limb is not taken apart factor by factor:
        // the node shares itself whole or nothing.
        if (CanonicalComparison().Compare(*this, *other.GetNode()) == 0) {
            other = SymScalar(1);
            common = Self();
            return SymScalar(1);
        }
        common = SymScalar(1);
        return Self();
    }
    // b^n as n factors b, each offered to other in turn.
    const std::uint16_t n = GetSmallExponent();
    SymScalar shared(1);
    SymScalar result(1);
    std::uint16_t used = 0;
    // Example: x^3 against other = x^2. Two rounds each take an x and reduce other to 1, the third
    // finds g = 1 and stops. With used = 2, common is x*x and one unused x is returned.
    while (used < n) {
        SymScalar g(0);
        // Each round offers a rebuilt copy of the base, since the extraction may work on the node
        // it is called for.
        SymScalar c = Base();
        c.Rebuild();
        const SymScalar q = c.GetNode()->ExtractCommonFactor(other, g, option);
        if (g.IsOne())
            break;
        result = result * q;
        shared = shared * g;
        ++used;
    }
    const int unused = n - used;
    // A single unused factor is multiplied in directly, which avoids a power with exponent 1.
    if (unused == 1)
        result = result * Base();
    else if (unused > 1)
        result = result * Pow(Base(), SymScalar(unused));
    common = shared;
    return result;
}

std::wstring PowerRValue::GetMathMLText(const MathMLOptions& options) const
{
    std::wstring text;
    AppendMathMLText(text, options);
    return text;
}

void PowerRValue::AppendMathMLText(std::wstring& out, const MathMLOptions& options) const
{
    SymScalar positive;
    // x^-2 is written as 1 divided by x^2; the new power has lost its minus sign, so the nested
    // call does not come back to this branch for it.
    if (Exponent().GetNode()->ExtractMinusSign(positive)) {
        const SymScalar denominator =
            positive.IsOne() ? Base() : SymScalar(new PowerRValue(Base(), positive));
        out += L"<apply><divide/><cn type = 'integer'>1</cn>";
        denominator.GetNode()->AppendMathMLText(out, options);
        out += L"</apply>";
        return;
    }
    if (Exponent().GetNode()->IsOneHalf()) {
        // No degree element is written, because a MathML root without one means the square root.
        out += L"<apply><root/>";
        Base().GetNode()->AppendMathMLText(out, options);
        out += L"</apply>";
        return;
    }
    BinaryRValue::AppendMathMLText(out, options);
}

SymScalar PowerRValue::Derivative(const SymScalar& variable) const
{
    // The marks must already be set for this variable, on the node and on both operands, since the
    // choice of the formula below rests on them.
    if (GetDependencyMark() == kIndependent)
        return SymScalar(0);
    const SymScalar& b = Base();
    const SymScalar& e = Exponent();
    const SymScalar db = b.GetNode()->Derivative(variable);
    const SymScalar de = e.GetNode()->Derivative(variable);
    SymScalar f;
    // All three cases leave out the factor b^(e-1), which the return line supplies; this is why
    // the log term carries an extra b. 2^x gives (2 * 1) * log(2) * 2^(x-1), x^3 gives (1 * 3) *
    // x^2, and x^x needs both terms.
    if (b.GetNode()->GetDependencyMark() == kIndependent)
        f = (b * de) * Log(b);
    else if (e.GetNode()->GetDependencyMark() == kIndependent)
        f = db * e;
    else
        f = (db * e) + ((b * de) * Log(b));
    return f * Pow(b, e - SymScalar(1));
}

SymScalar PowerRValue::PolynomialDerivative(const SymScalar& variable) const
{
    if (!IsPolynomialNode())
        return RValue::PolynomialDerivative(variable);
    // The exponent is a positive integer here, so no logarithm term arises: x^3 gives (1 * 3) *
    // x^2.
    return (Base().GetNode()->PolynomialDerivative(variable) * Exponent()) *
           Pow(Base(), Exponent() - SymScalar(1));
}

SymScalar PowerRValue::ExpandNumDen() const
{
    return ProductRValue::ExpandedQuotient(*this);
}

void PowerRValue::NumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool splitSums) const
{
    SymScalar n;
    SymScalar d;
    // Only the split without splitSums goes through the memo; the other form asks the base
    // directly.
    if (splitSums)
        Base().GetNode()->NumeratorDenominator(n, d, true);
    else
        NumeratorDenominatorMemo::Split(*Base().GetNode(), n, d);
    // A scope object: it stays in force until the method returns, so it also covers both
    // SimplifiedCopy calls, but not the split above.
    const NumeratorDenominatorMemo::Suspension simplifying;
    const SymScalar& e = Exponent();
    // A negative exponent swaps the parts: (a/b)^-2 gives b^2 over a^2. An exponent of unknown
    // sign takes the other branch and gives a^n over b^n.
    if (e.GetNode()->IsNegative()) {
        const SymScalar f = -e;
        numerator = Pow(d, f);
        denominator = Pow(n, f);
    } else {
        numerator = Pow(n, e);
        denominator = Pow(d, e);
    }
    numerator = numerator.GetNode()->SimplifiedCopy();
    denominator = denominator.GetNode()->SimplifiedCopy();
}

SymScalar PowerRValue::RationalSimplify() const
{
    return ProductRValue::CancelledQuotient(*this, true);
}

SymScalar PowerRValue::TrigCombine() const
{
    const RValue* base = Base().GetNode();
    const int baseKind = base->Kind();
    if (!Exponent().GetNode()->IsSmallInteger() || (baseKind != kSin && baseKind != kCos))
        return Self();
    const int n = AsInteger(Exponent())->GetValue().ToShort();
    const int w = n < 0 ? -n : n;
    // Only magnitudes from 2 to 9 are rewritten; the others stay as powers.
    if (w <= 1 || w >= 10)
        return Self();
    const SymScalar t = base->GetFirstOperand();
    const SymScalar doubled = Cos(SymScalar(2) * t);
    // Half-angle formulas: sin(t)^2 = (1 - cos(2t)) / 2 and cos(t)^2 = (1 + cos(2t)) / 2.
    SymScalar p = (baseKind == kSin ? SymScalar(1) - doubled : SymScalar(1) + doubled) / SymScalar(2);
    // w / 2 counts the squares and an odd w leaves one factor over: sin(t)^5 becomes p^2 * sin(t),
    // while for w = 2 or 3 p is used as it is.
    if (w / 2 != 1)
        p = Pow(p, SymScalar(w / 2));
    if (w % 2 == 1)
        p = p * Base();
    // Expanding first turns the power of p into separate terms, so the functional can combine the
    // products and powers of cosines in them.
    p = p.Expand();
    TrigCombineFunctional combine;
    combine.Apply(p);
    // The work above used the magnitude of n, so a negative exponent is made good by inverting the
    // finished sum.
    if (n < 0)
        p = Pow(p, SymScalar(-1));
    return p.GetNode()->SimplifiedCopy();
}

SymScalar PowerRValue::ExpCombine() const
{
    const RValue* base = Base().GetNode();
    if (base->Kind() != kExp)
        return Self();
    // exp(u)^e is exp(u * e), so exp(x)^3 becomes exp(3x).
    return Exp(base->GetFirstOperand() * Exponent()).GetNode()->SimplifiedCopy();
}
