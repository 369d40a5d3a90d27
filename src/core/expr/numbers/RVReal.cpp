/*
 * Wraps an SCReal as a number leaf and evaluates inexactly. Arithmetic takes the other operand's
 * NumericValue, so a real combined with an exact number gives a real, and infinite or
 * indeterminate results follow SCReal's rules. Text export mostly shares GetText with 15 digits,
 * with separate spellings of infinity where the target syntax has its own.
 */
#include "expr/numbers/RVReal.h"

#include "expr/core/DisplayOptions.h"
#include "layout/MUIString.h"

#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"

namespace {

// A real counts as zero or one within this distance (kind-aware comparison).
constexpr double kRealTolerance = 1e-8;

} // namespace

void RVReal::Write(SCWriteFile& file)
{
    RValue::Write(file);
    file.WriteInt(m_value.kind);
    file.WriteDouble(m_value.x);
}

void RVReal::Read(SCReadFile& file)
{
    RValue::Read(file);
    m_value.kind = file.ReadInt();
    m_value.x = file.ReadDouble();
    // The stored kind steers every later switch, so a number outside the known range fails the
    // file. The test relies on kFinite being the lowest kind and kIndeterminate the highest.
    if (m_value.kind < SCReal::kFinite || m_value.kind > SCReal::kIndeterminate)
        file.Fail();
}

int RVReal::KindOf() const
{
    return kReal;
}

SCReal RVReal::NumericValue() const
{
    return m_value;
}

std::wstring RVReal::GetText(int digits) const
{
    // The sign test looks at the stored double: minus infinity (stored -1)
    // gets parentheses, indeterminate (stored 0) does not.
    const std::wstring text = m_value.ToString(digits);
    return m_value.x >= 0.0 ? text : L"(" + text + L")";
}

std::wstring RVReal::GetMathematicaText(int) const
{
    return GetText(15);
}

std::wstring RVReal::GetJavaText() const
{
    return GetText(15);
}

std::wstring RVReal::GetMapleText(int) const
{
    return GetText(15);
}

std::wstring RVReal::GetMupadText(int) const
{
    // Infinity is caught before GetText, which would put parentheses around the negative one.
    if (m_value.IsInfinite())
        return m_value.IsNegative() ? L"-infinity" : L"infinity";
    return GetText(15);
}

std::wstring RVReal::GetDeriveText(int) const
{
    if (m_value.IsInfinite())
        return m_value.IsNegative() ? L"-inf" : L"inf";
    return GetText(15);
}

std::wstring RVReal::GetMaximaText(int option) const
{
    return GetDeriveText(option);
}

std::wstring RVReal::GetNspireText(int) const
{
    return GetText(15);
}

std::wstring RVReal::GetMathMLText(const MathMLOptions&) const
{
    // A sign and digits, no parentheses.
    return L"<cn type = 'real'>" + m_value.ToString(15) + L"</cn>";
}

SymScalar RVReal::Negated() const
{
    return SymScalar(new RVReal(-m_value));
}

// The comparison goes by kind, so plus infinity is not taken for one although its stored double is
// 1.0.
bool RVReal::IsOne() const
{
    return Fabs(m_value - SCReal(1.0)) < SCReal(kRealTolerance);
}

bool RVReal::IsZero() const
{
    return Fabs(m_value) < SCReal(kRealTolerance);
}

int RVReal::CompareCanonical(const RValue& other) const
{
    if (other.Kind() != kReal)
        return RValue::CompareCanonical(other);
    const SCReal& otherValue = static_cast<const RVReal&>(other).m_value;
    if (m_value == otherValue)
        return 0;
    // The order codes are 0 for equal, 1 when this value is greater and 2 when it is smaller: 2.5
    // against 3.0 gives 2.
    return otherValue > m_value ? 2 : 1;
}

int RVReal::GetSignClass() const
{
    return m_value < SCReal(0.0) ? kSignNegative : kSignNonNegative;
}

// Exact numbers hand their products with a real to this method. It needs nothing but a non-null
// node and its NumericValue, so it never hands the work back.
SymScalar RVReal::Times(const SymScalar& other) const
{
    return SymScalar(new RVReal(m_value * other.GetNode()->NumericValue()));
}

SymScalar RVReal::Plus(const SymScalar& other) const
{
    return SymScalar(new RVReal(m_value + other.GetNode()->NumericValue()));
}

SymScalar RVReal::Power(const SymScalar& exponent) const
{
    return SymScalar(new RVReal(Pow(m_value, exponent.GetNode()->NumericValue())));
}

MUIObjectRef RVReal::GetDisplay(const DisplayOptions& options) const
{
    return MUIString::CreateFromText(m_value.ToString(options.digits));
}
