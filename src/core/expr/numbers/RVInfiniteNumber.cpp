/*
 * Does arithmetic with signed infinity by looking only at the other operand's kind and sign class.
 * Finite terms and the size of finite factors are absorbed, and forms without a limit become
 * RVIndeterminate. The text functions differ just in the word for infinity and share Signed for
 * the minus form.
 */
#include "expr/numbers/RVInfiniteNumber.h"

#include "expr/core/MathMLOptions.h"
#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/numbers/RVIndeterminate.h"
#include "expr/numbers/RVInteger.h"

void RVInfiniteNumber::Write(SCWriteFile& file)
{
    RValue::Write(file);
    file.WriteInt(m_sign);
}

void RVInfiniteNumber::Read(SCReadFile& file)
{
    RValue::Read(file);
    // Folds whatever was stored to +1 or -1, as the constructor does; 0 counts as plus.
    m_sign = file.ReadInt() < 0 ? -1 : 1;
}

int RVInfiniteNumber::KindOf() const
{
    return kInfinite;
}

SCReal RVInfiniteNumber::NumericValue() const
{
    return SCReal(m_sign > 0 ? SCReal::kPlusInfinity : SCReal::kMinusInfinity);
}

std::wstring RVInfiniteNumber::Signed(const std::wstring& plus) const
{
    return m_sign > 0 ? plus : L"(-" + plus + L")";
}

std::wstring RVInfiniteNumber::GetText(int) const
{
    return Signed(L"\u221E");
}

std::wstring RVInfiniteNumber::GetMupadText(int) const
{
    return Signed(L"infinity");
}

std::wstring RVInfiniteNumber::GetDeriveText(int) const
{
    return Signed(L"inf");
}

std::wstring RVInfiniteNumber::GetMaximaText(int) const
{
    return Signed(L"inf");
}

std::wstring RVInfiniteNumber::GetNspireText(int) const
{
    return Signed(L"infinity");
}

std::wstring RVInfiniteNumber::GetMathMLText(const MathMLOptions&) const
{
    const std::wstring infinity = L"<cn type = 'constant'>&infin;</cn>";
    if (m_sign > 0)
        return infinity;
    // Minus infinity is the minus operator applied to the constant, not the bracketed form of
    // Signed.
    return MathMLElement(L"apply", MathMLEmptyElement(L"minus") + infinity);
}

SymScalar RVInfiniteNumber::Negated() const
{
    return SymScalar(new RVInfiniteNumber(-m_sign));
}

int RVInfiniteNumber::GetSignClass() const
{
    return m_sign <= 0 ? kSignNegative : kSignNonNegative;
}

bool RVInfiniteNumber::IsInfinite() const
{
    return true;
}

SymScalar RVInfiniteNumber::Times(const SymScalar& other) const
{
    const RValue* node = other.GetNode();
    // Zero is tested before the signs because its sign class is non-negative and would otherwise
    // pass for a positive factor.
    if (node->IsZero() || node->Kind() == kIndeterminate)
        return SymScalar(new RVIndeterminate());
    // Equal sign classes give plus: minus infinity times -3 is plus infinity, times 3 minus
    // infinity.
    return SymScalar(new RVInfiniteNumber(node->GetSignClass() == GetSignClass() ? 1 : -1));
}

SymScalar RVInfiniteNumber::Plus(const SymScalar& other) const
{
    const RValue* node = other.GetNode();
    if (node->Kind() == kIndeterminate)
        return SymScalar(new RVIndeterminate());
    // Only infinities of opposite sign cancel to indeterminate; a finite term or an infinity of
    // the same sign changes nothing.
    if (node->IsInfinite() && node->GetSignClass() != GetSignClass())
        return SymScalar(new RVIndeterminate());
    return Self();
}

SymScalar RVInfiniteNumber::Power(const SymScalar& exponent) const
{
    const RValue* e = exponent.GetNode();
    if (e->Kind() == kIndeterminate)
        return SymScalar(new RVIndeterminate());
    // For a finite exponent, the negative and zero cases hold for both infinities, so the sign of
    // the base matters only after them.
    if (!e->IsInfinite()) {
        if (e->IsNegative())
            return SymScalar(0);
        if (e->IsZero())
            return SymScalar(1);
        if (m_sign > 0)
            return Self();
        // Minus infinity needs the parity of the exponent: power 2 gives plus infinity, power 3
        // minus infinity. The cast relies on IsSmallInteger being true for RVInteger nodes only.
        if (e->IsSmallInteger()) {
            const bool even = static_cast<const RVInteger*>(e)->GetValue().IsEven();
            return SymScalar(new RVInfiniteNumber(even ? 1 : -1));
        }
        return SymScalar(new RVIndeterminate());
    }
    if (m_sign > 0 && e->IsNegative())
        return SymScalar(0); // infinity to minus infinity tends to 0
    // Plus infinity to plus infinity returns the exponent, which is already the result. A base of
    // minus infinity with an infinite exponent falls through to indeterminate.
    if (IsNonNegative() && e->IsNonNegative())
        return exponent;
    return SymScalar(new RVIndeterminate());
}
