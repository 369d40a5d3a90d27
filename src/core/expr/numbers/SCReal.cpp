/*
 * Computes with doubles extended by two infinities and an indeterminate value, so that limits and
 * undefined results pass through a calculation as ordinary values. Each value pairs a kind with a
 * double, which is the number itself when finite and a marker set by SetKind otherwise. Operations
 * branch on the kind first, use the standard library for finite arguments and apply a limit to
 * infinite ones; an indeterminate operand of the arithmetic makes the result indeterminate.
 * Division is built on Reciprocal and multiplication, infinite powers on PowLimit, and the angle
 * tests on NormalizeAngleSigned.
 */
#include "expr/numbers/SCReal.h"

#include "expr/base/WideString.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace {

constexpr double kTolerance = SCReal::kZeroTolerance;
constexpr double kWithinRangeLimit = 1e7;
// Strict bounds of the near-one band of the arc sine and arc cosine.
constexpr double kNearOneBelow = 1.0 - kTolerance;
constexpr double kNearOneAbove = 1.0 + kTolerance;

// The bound is strict, and a NaN does not count as zero because the comparison is false.
bool CountsAsZero(double x)
{
    return std::fabs(x) < kTolerance;
}

SCReal Indeterminate()
{
    return SCReal(SCReal::kIndeterminate);
}

SCReal PlusInfinity()
{
    return SCReal(SCReal::kPlusInfinity);
}

SCReal MinusInfinity()
{
    return SCReal(SCReal::kMinusInfinity);
}

// The infinities as IEEE doubles, for the library functions that know their
// limits; finite values as they are.
double AsIeee(SCReal a)
{
    switch (a.kind) {
    case SCReal::kPlusInfinity:
        return std::numeric_limits<double>::infinity();
    case SCReal::kMinusInfinity:
        return -std::numeric_limits<double>::infinity();
    // Indeterminate would come out here as its marker 0, so callers must rule it out first, as
    // ATan2 does.
    default:
        return a.x;
    }
}

bool IsAsciiSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

bool IsAsciiDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Length of the longest decimal number at the start of text (optional sign,
// digits with an optional point, optional exponent); 0 when there is none.
// Only ASCII characters can take part, so nothing is narrowed into a digit.
size_t LeadingNumberLength(const std::wstring& text, size_t start)
{
    size_t i = start;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        ++i;
    size_t digits = 0;
    while (i < text.size() && IsAsciiDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == L'.') {
        ++i;
        while (i < text.size() && IsAsciiDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // A lone sign or point is not a number, while "5." and ".5" are, since one digit on either
    // side is enough.
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        // The exponent is scanned with a separate index and accepted only if it has a digit. So
        // "2.5e3x" gives 5, but "3e+" gives 1 and leaves the "e+" unread.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == L'+' || text[j] == L'-'))
            ++j;
        if (j < text.size() && IsAsciiDigit(text[j])) {
            while (j < text.size() && IsAsciiDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i - start;
}

// Created once, on first use, and kept for the life of the program. It makes the decimal separator
// a point whatever locale the user has set.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

} // namespace

// Leading space is skipped and text after the number is ignored. Without a number the members keep
// their initial values.
SCReal::SCReal(const std::wstring& text)
{
    size_t start = 0;
    while (start < text.size() && IsAsciiSpace(text[start]))
        ++start;
    const size_t length = LeadingNumberLength(text, start);
    if (length == 0)
        return;
    // Every character of the number is ASCII, so narrowing is exact.
    std::string number;
    number.reserve(length);
    for (size_t i = start; i < start + length; ++i)
        number.push_back(static_cast<char>(text[i]));
    const double value = strtod_l(number.c_str(), nullptr, CLocale());
    // Text too large for a double, such as "1e999", is turned into the matching infinity kind, so
    // that no IEEE infinity is stored as a finite value.
    if (std::isinf(value))
        SetKind(value > 0 ? kPlusInfinity : kMinusInfinity);
    else
        x = value;
}

// Stores a marker that carries the sign of an infinity, for code that looks at x alone. Any
// previous number is lost, even when the kind set is kFinite.
void SCReal::SetKind(int32_t k)
{
    kind = k;
    switch (k) {
    case kPlusInfinity:
        x = 1.0;
        break;
    case kMinusInfinity:
        x = -1.0;
        break;
    default:
        x = 0.0;
        break;
    }
}

bool SCReal::IsNegative() const
{
    return kind == kMinusInfinity || (kind == kFinite && x < 0);
}

bool SCReal::IsWithinRange() const
{
    return kind == kFinite && !(std::fabs(x) > kWithinRangeLimit);
}

// A value within tolerance of zero gives an infinity of its own sign; zero, and negative zero too,
// gives plus infinity because neither is below 0.
SCReal SCReal::Reciprocal() const
{
    switch (kind) {
    case kFinite:
        if (CountsAsZero(x))
            return x < 0 ? MinusInfinity() : PlusInfinity();
        return SCReal(1.0 / x);
    case kPlusInfinity:
    case kMinusInfinity:
        return SCReal(0.0);
    default:
        return *this;
    }
}

SCReal& SCReal::operator+=(SCReal other)
{
    *this = *this + other;
    return *this;
}

SCReal& SCReal::operator-=(SCReal other)
{
    *this = *this - other;
    return *this;
}

std::wstring SCReal::ToString(int precision) const
{
    switch (kind) {
    case kFinite: {
        // Rounding residue near zero prints as a plain 0, without a sign or a tiny exponent.
        if (CountsAsZero(x))
            return L"0";
        std::wstring out;
        FormatString(out, L"%1.*g", precision, x);
        return out;
    }
    case kPlusInfinity:
        return L"infinity";
    case kMinusInfinity:
        return L"-infinity";
    case kIndeterminate:
        return L"indeterminate";
    default:
        return std::wstring();
    }
}

// Plus infinity stores 1.0, so without the kind test it would equal the finite number 1.
bool operator==(SCReal a, SCReal b)
{
    return a.kind == b.kind && a.x == b.x;
}

bool operator!=(SCReal a, SCReal b)
{
    return a.x != b.x;
}

bool operator>(SCReal a, SCReal b)
{
    return a.x > b.x;
}

bool operator>=(SCReal a, SCReal b)
{
    return a.x >= b.x;
}

namespace {

// a < b (orEqual false) or a <= b (orEqual true) by kind.
bool KindLess(SCReal a, SCReal b, bool orEqual)
{
    // Indeterminate has no place in the order: even comparing it with itself by <= is false.
    if (a.kind == SCReal::kIndeterminate || b.kind == SCReal::kIndeterminate)
        return false;
    switch (a.kind) {
    case SCReal::kFinite:
        if (b.kind == SCReal::kFinite)
            return orEqual ? a.x <= b.x : a.x < b.x;
        return b.kind == SCReal::kPlusInfinity;
    case SCReal::kPlusInfinity:
        return orEqual && b.kind == SCReal::kPlusInfinity;
    case SCReal::kMinusInfinity:
        // With indeterminate already excluded, minus infinity is <= whatever is left, and strictly
        // below all but itself.
        return orEqual || b.kind != SCReal::kMinusInfinity;
    default:
        return false;
    }
}

} // namespace

bool operator<(SCReal a, SCReal b)
{
    return KindLess(a, b, false);
}

bool operator<=(SCReal a, SCReal b)
{
    return KindLess(a, b, true);
}

SCReal operator-(SCReal a)
{
    switch (a.kind) {
    case SCReal::kFinite:
        // Subtracting from 0.0 instead of using unary minus keeps the negation of 0 from becoming
        // a negative zero.
        return SCReal(0.0 - a.x);
    case SCReal::kPlusInfinity:
        return MinusInfinity();
    case SCReal::kMinusInfinity:
        return PlusInfinity();
    default:
        return a;
    }
}

// A finite left operand changes nothing about an infinite or indeterminate right one, so that is
// returned as it is.
SCReal operator+(SCReal a, SCReal b)
{
    switch (a.kind) {
    case SCReal::kFinite:
        return b.kind == SCReal::kFinite ? SCReal(a.x + b.x) : b;
    case SCReal::kPlusInfinity:
    case SCReal::kMinusInfinity:
        if (b.kind == SCReal::kFinite || b.kind == a.kind)
            return a;
        return Indeterminate(); // opposite infinities, or indeterminate
    default:
        return a;
    }
}

SCReal operator-(SCReal a, SCReal b)
{
    switch (a.kind) {
    case SCReal::kFinite:
        if (b.kind == SCReal::kFinite)
            return SCReal(a.x - b.x);
        return b.IsInfinite() ? -b : b;
    case SCReal::kPlusInfinity:
    case SCReal::kMinusInfinity:
        if (b.kind == SCReal::kFinite || (b.IsInfinite() && b.kind != a.kind))
            return a;
        return Indeterminate(); // the same infinity, or indeterminate
    default:
        return a;
    }
}

// Zero times infinity has no limit and is indeterminate, and "zero" here means within tolerance.
// Otherwise an infinity survives with the product of the signs: -2 times minus infinity is plus
// infinity.
SCReal operator*(SCReal a, SCReal b)
{
    if (a.kind == SCReal::kFinite) {
        if (b.kind == SCReal::kFinite)
            return SCReal(a.x * b.x);
        if (b.IsInfinite()) {
            if (CountsAsZero(a.x))
                return Indeterminate();
            return a.IsNegative() ? -b : b;
        }
        return b;
    }
    if (a.IsInfinite()) {
        if (b.kind == SCReal::kFinite) {
            if (CountsAsZero(b.x))
                return Indeterminate();
            return b.x < 0 ? -a : a;
        }
        if (b.IsInfinite())
            return b.kind == SCReal::kMinusInfinity ? -a : a;
        return Indeterminate();
    }
    return a;
}

// The special cases follow from Reciprocal: 5/0 is plus infinity, 0/0 becomes 0 times infinity and
// is indeterminate, and infinity over infinity becomes infinity times 0, also indeterminate.
SCReal operator/(SCReal a, SCReal b)
{
    return a * b.Reciprocal();
}

SCReal Fabs(SCReal a)
{
    switch (a.kind) {
    case SCReal::kFinite:
        return a.IsNegative() ? SCReal(-a.x) : a;
    case SCReal::kMinusInfinity:
        return PlusInfinity();
    default:
        return a;
    }
}

// Limits at minus infinity are the true ones: exp gives 0; log, sqrt and the
// inverse hyperbolic cosine are undefined there; cosh gives plus infinity.

SCReal Log(SCReal a)
{
    switch (a.kind) {
    case SCReal::kFinite:
        // The zero test comes before the sign test, so a value that rounding pushed just below
        // zero gives the limit at zero and not an undefined result.
        if (CountsAsZero(a.x))
            return MinusInfinity();
        if (a.x < 0)
            return Indeterminate();
        return SCReal(std::log(a.x));
    case SCReal::kMinusInfinity:
        return Indeterminate();
    default:
        return a;
    }
}

SCReal Exp(SCReal a)
{
    switch (a.kind) {
    case SCReal::kFinite:
        return SCReal(std::exp(a.x));
    case SCReal::kMinusInfinity:
        return SCReal(0.0);
    default:
        return a;
    }
}

SCReal Sqrt(SCReal a)
{
    switch (a.kind) {
    case SCReal::kFinite:
        // Tested before the sign, so a tiny negative residue has the root 0 instead of being
        // indeterminate.
        if (CountsAsZero(a.x))
            return SCReal(0.0);
        if (a.x < 0)
            return Indeterminate();
        return SCReal(std::sqrt(a.x));
    case SCReal::kMinusInfinity:
        return Indeterminate();
    default:
        return a;
    }
}

namespace {

// For negative odd values fmod gives -1, so the remainder is compared with 0 and not with 1. The
// floor test rejects fractions such as 2.5, whose remainder is also nonzero.
bool IsOddInteger(double v)
{
    return std::fmod(v, 2.0) != 0.0 && std::floor(v) == v;
}

// Limits of base^exponent when at least one of them is infinite and neither
// is indeterminate. Alternating signs without a limit are indeterminate.
SCReal PowLimit(SCReal base, SCReal exponent)
{
    if (exponent.IsInfinite()) {
        const bool up = exponent.kind == SCReal::kPlusInfinity;
        if (base.kind == SCReal::kPlusInfinity)
            return up ? PlusInfinity() : SCReal(0.0);
        if (base.kind == SCReal::kMinusInfinity)
            return up ? Indeterminate() : SCReal(0.0);
        const double b = base.x;
        // Only an exact 1 stays 1; a base slightly off it runs to 0 or infinity in the cases
        // below.
        if (b == 1.0)
            return SCReal(1.0);
        const double magnitude = std::fabs(b);
        // Comes before the tests on magnitude and sign, so a tiny negative base is treated as zero
        // and does not count as alternating.
        if (CountsAsZero(b))
            return up ? SCReal(0.0) : PlusInfinity();
        // Examples: 0.5 to plus infinity gives 0 and to minus infinity gives plus infinity, while
        // -0.5 to minus infinity grows with alternating sign and has no limit.
        if (magnitude < 1.0) {
            if (up)
                return SCReal(0.0);
            return b > 0 ? PlusInfinity() : Indeterminate();
        }
        if (magnitude > 1.0) {
            if (!up)
                return SCReal(0.0);
            return b > 0 ? PlusInfinity() : Indeterminate();
        }
        return Indeterminate(); // -1, or a NaN
    }
    // Infinite base, finite exponent.
    const double e = exponent.x;
    // An exponent near zero is settled first, so an infinite base then gives 1, not 0 or infinity.
    if (CountsAsZero(e))
        return SCReal(1.0);
    if (std::isnan(e))
        return Indeterminate();
    if (e < 0)
        return SCReal(0.0);
    if (base.kind == SCReal::kPlusInfinity)
        return PlusInfinity();
    if (std::floor(e) != e)
        return Indeterminate(); // a negative base to a fractional power
    // The exponent is a positive whole number here, so its parity decides the sign: minus infinity
    // cubed is minus infinity, squared it is plus infinity.
    return IsOddInteger(e) ? MinusInfinity() : PlusInfinity();
}

} // namespace

// Finite arguments go to std::pow, and a NaN or infinite answer is then sorted out: 0^(-1), a
// negative base with a fractional exponent and a result too large for a double all become
// indeterminate.
SCReal Pow(SCReal base, SCReal exponent)
{
    if (base.IsIndeterminate() || exponent.IsIndeterminate())
        return Indeterminate();
    if (base.kind == SCReal::kFinite && exponent.kind == SCReal::kFinite) {
        const double r = std::pow(base.x, exponent.x);
        if (!std::isnan(r) && !std::isinf(r))
            return SCReal(r);
        // Reached, for example, by a base just below zero with the exponent 0.5, where std::pow
        // gives NaN; the base counts as zero, so the power is 0.
        if (CountsAsZero(base.x) && exponent.x > 0)
            return SCReal(0.0);
        return Indeterminate();
    }
    if (base.IsInfinite() || exponent.IsInfinite())
        return PowLimit(base, exponent);
    return Indeterminate(); // a kind value outside the four
}

// Nonzero whole exponents from -32 to 32 go to MultipliedPower: 3 does, while 0, 2.5 and 33 go to
// Pow. Pow also takes over when MultipliedPower returns false. The negated <= sends a NaN exponent
// to Pow before the cast to int.
SCReal FastPow(SCReal base, SCReal exponent)
{
    constexpr double kLargestMultiplied = 32.0;
    const double e = exponent.x;
    if (base.kind != SCReal::kFinite || exponent.kind != SCReal::kFinite ||
        !(std::fabs(e) <= kLargestMultiplied) || e == 0.0 || std::trunc(e) != e)
        return Pow(base, exponent);
    double r = 0;
    return MultipliedPower(base.x, static_cast<int>(e), r) ? SCReal(r) : Pow(base, exponent);
}

SCReal Sin(SCReal a)
{
    if (a.kind == SCReal::kFinite)
        return SCReal(std::sin(a.x));
    return a.IsInfinite() ? Indeterminate() : a;
}

SCReal Cos(SCReal a)
{
    if (a.kind == SCReal::kFinite)
        return SCReal(std::cos(a.x));
    return a.IsInfinite() ? Indeterminate() : a;
}

SCReal Tan(SCReal a)
{
    if (a.kind != SCReal::kFinite)
        return a.IsInfinite() ? Indeterminate() : a;
    // Only the multiple of pi/2 at or just below x is examined; the pole is
    // plus infinity from either side.
    const double k = std::floor(a.x / SCReal::kHalfPi);
    // Odd multiples of pi/2 are the poles. At x = pi/2, k is 1 and the distance is 0; at -pi/2, k
    // is -1 and fmod gives -1, which is why the test is for nonzero.
    if (std::fmod(k, 2.0) != 0.0 && std::fabs(a.x - k * SCReal::kHalfPi) < kTolerance)
        return PlusInfinity();
    return SCReal(std::tan(a.x));
}

SCReal ASin(SCReal a)
{
    if (a.kind != SCReal::kFinite)
        return a.IsInfinite() ? Indeterminate() : a;
    // Arguments that rounding carried slightly past 1 still give exactly pi/2; further out the
    // result is indeterminate, so std::asin is not asked for a value outside its domain. The next
    // test mirrors this at -1.
    if (a.x > kNearOneBelow)
        return a.x < kNearOneAbove ? SCReal(SCReal::kHalfPi) : Indeterminate();
    if (a.x < -kNearOneBelow)
        return a.x > -kNearOneAbove ? SCReal(0.0 - SCReal::kHalfPi) : Indeterminate();
    return SCReal(std::asin(a.x));
}

SCReal ACos(SCReal a)
{
    if (a.kind != SCReal::kFinite)
        return a.IsInfinite() ? Indeterminate() : a;
    // The same bands as in ASin, with the limits 0 near 1 and pi near -1.
    if (a.x > kNearOneBelow)
        return a.x < kNearOneAbove ? SCReal(0.0) : Indeterminate();
    if (a.x < -kNearOneBelow)
        return a.x > -kNearOneAbove ? SCReal(SCReal::kPi) : Indeterminate();
    return SCReal(std::acos(a.x));
}

SCReal ATan(SCReal a)
{
    switch (a.kind) {
    case SCReal::kFinite:
        return SCReal(std::atan(a.x));
    case SCReal::kPlusInfinity:
        return SCReal(SCReal::kHalfPi);
    case SCReal::kMinusInfinity:
        return SCReal(-SCReal::kHalfPi);
    default:
        return a;
    }
}

SCReal ATan2(SCReal y, SCReal x)
{
    if (y.IsIndeterminate() || x.IsIndeterminate())
        return Indeterminate();
    // Both infinite: the direction depends on how they were approached.
    if (y.IsInfinite() && x.IsInfinite())
        return Indeterminate();
    // With one infinite argument the IEEE rules give the direction: y = 1 with x at minus infinity
    // gives pi, and y at plus infinity with a finite x gives pi/2.
    return SCReal(std::atan2(AsIeee(y), AsIeee(x)));
}

SCReal Sinh(SCReal a)
{
    return a.kind == SCReal::kFinite ? SCReal(std::sinh(a.x)) : a;
}

SCReal Cosh(SCReal a)
{
    switch (a.kind) {
    case SCReal::kFinite:
        return SCReal(std::cosh(a.x));
    case SCReal::kMinusInfinity:
        return PlusInfinity();
    default:
        return a;
    }
}

SCReal Tanh(SCReal a)
{
    switch (a.kind) {
    case SCReal::kFinite:
        return SCReal(std::tanh(a.x));
    case SCReal::kPlusInfinity:
        return SCReal(1.0);
    case SCReal::kMinusInfinity:
        return SCReal(-1.0);
    default:
        return a;
    }
}

SCReal ASinh(SCReal a)
{
    return a.kind == SCReal::kFinite ? SCReal(std::asinh(a.x)) : a;
}

SCReal ACosh(SCReal a)
{
    switch (a.kind) {
    case SCReal::kFinite:
        // Unlike in ASin there is no tolerance band: a value just under 1 is already
        // indeterminate.
        return a.x < 1 ? Indeterminate() : SCReal(std::acosh(a.x));
    case SCReal::kMinusInfinity:
        return Indeterminate();
    default:
        return a;
    }
}

SCReal Ceil(SCReal a)
{
    return a.kind == SCReal::kFinite ? SCReal(std::ceil(a.x)) : a;
}

SCReal Floor(SCReal a)
{
    return a.kind == SCReal::kFinite ? SCReal(std::floor(a.x)) : a;
}

// The angle reductions take whole periods off with fmod (exact) instead of one
// period per step, so huge magnitudes end at once; for angles within one
// period of the target interval the result is the same double.

SCReal NormalizeAngle(SCReal a)
{
    if (a.kind != SCReal::kFinite)
        return Indeterminate();
    const double x = a.x;
    if (x >= 0 && x <= SCReal::kTwoPi)
        return a;
    double r = std::fmod(x, SCReal::kTwoPi);
    if (x > SCReal::kTwoPi && r == 0.0)
        r = SCReal::kTwoPi; // a whole number of turns above: 2pi stays, as before
    if (r < 0)
        r += SCReal::kTwoPi;
    return SCReal(r + 0.0); // no negative zero
}

// Brings an angle into -pi to pi; both ends are kept, so one direction can appear as either. For
// 3pi/2 the remainder exceeds pi and one turn is taken off, giving -pi/2.
SCReal NormalizeAngleSigned(SCReal a)
{
    if (a.kind != SCReal::kFinite)
        return Indeterminate();
    const double x = a.x;
    if (x >= -SCReal::kPi && x <= SCReal::kPi)
        return a;
    double r = std::fmod(x, SCReal::kTwoPi);
    if (r > SCReal::kPi)
        r -= SCReal::kTwoPi;
    else if (r < -SCReal::kPi)
        r += SCReal::kTwoPi;
    return SCReal(r + 0.0);
}

// Compares directions along the shorter way round: 0 for the same, 1 when a lies ahead of b
// counterclockwise, -1 when it lies behind, -2 when they are opposite. With a = 0.1 and b = 2pi -
// 0.1 the difference normalizes to 0.2, so the result is 1.
int CompareAngles(SCReal a, SCReal b, SCReal tolerance)
{
    const SCReal d = NormalizeAngleSigned(a - b);
    if (Fabs(d) <= tolerance)
        return 0;
    // The difference may be near pi or near -pi, hence the inner Fabs.
    if (Fabs(Fabs(d) - SCReal(SCReal::kPi)) <= tolerance)
        return -2;
    return d > SCReal(0.0) ? 1 : -1;
}

// Tests whether an angle lies on the shorter arc between two others, whichever way that arc runs;
// the ends count as inside, within tolerance.
bool IsAngleBetween(SCReal angle, SCReal from, SCReal to, SCReal tolerance)
{
    const int c1 = CompareAngles(from, to, tolerance);
    const int c2 = CompareAngles(from, angle, tolerance);
    const int c3 = CompareAngles(angle, to, tolerance);
    if (c1 == -2)
        return false; // opposite ends: no shorter arc
    if (c2 == 0 || c3 == 0)
        return true;
    // All three steps must turn the same way. From 0 to pi/2, the angle pi/4 gives -1 three times
    // and is inside; the angle pi gives -2 for the second and is outside.
    return c1 == c2 && c2 == c3;
}

SCReal DegreesToRadians(const SCReal& degrees)
{
    // Multiplying by a reciprocal is how operator/ works as well; grouping the factors differently
    // could change the last bits of the result.
    return (degrees * SCReal(SCReal::kPi)) * SCReal(180.0).Reciprocal();
}

SCReal RadiansToDegrees(const SCReal& radians)
{
    return (radians * SCReal(180.0)) * SCReal(SCReal::kPi).Reciprocal();
}

// Rounds halves away from zero by shifting half a unit outwards and letting the cast cut the
// fraction: 2.5 becomes 3.0 and gives 3, -2.5 gives -3, and 0 becomes -0.5 and gives 0.
int RoundSCReal(SCReal v)
{
    const double shifted = (v.x > 0 ? v + SCReal(0.5) : v - SCReal(0.5)).x;
    // Converting a double outside the int range is undefined: clamp it.
    if (std::isnan(shifted))
        return 0;
    if (shifted >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (shifted <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(shifted);
}
