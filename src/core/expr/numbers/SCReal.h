#pragma once
// Extended real number: a double that also knows whether it is finite, plus or
// minus infinity or indeterminate, so that poles and domain errors flow on
// through numeric evaluation and geometry instead of stopping them.
//
// The fields are public and read directly once the kind is known to be finite.
// The comparisons are deliberately asymmetric: == and != look at different
// things, > and >= look at the stored doubles only, < and <= at the kinds.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <string>

struct SCReal
{
    // Stored in serialised expressions: the numbers must not change.
    enum Kind : int32_t {
        kFinite = 0,
        kPlusInfinity = 1,
        kMinusInfinity = 2,
        kIndeterminate = 3,
    };

    // |x| below this counts as zero; it also bounds the tangent's poles and the
    // near-one band of the arc sine and arc cosine.
    static constexpr double kZeroTolerance = 1e-12;
    static constexpr double kPi = 3.141592653589793;
    static constexpr double kHalfPi = 1.5707963267948966;
    static constexpr double kTwoPi = 6.283185307179586;

    SCReal() = default;
    SCReal(double value) : x(value) {}
    SCReal(int value) : x(value) {}
    // Other integer types, so that a long or a size converts without ambiguity.
    template <std::integral I>
    requires(!std::same_as<I, int> && !std::same_as<I, bool>) SCReal(I value) : x(static_cast<double>(value))
    {
    }
    // A value of the kind, with stored double +1, -1 or 0 (see SetKind).
    explicit SCReal(Kind k) { SetKind(k); }
    // The leading decimal number of an ASCII text, as atof reads it in the C
    // locale: white space skipped, the longest number read, anything else
    // gives 0. A character outside ASCII ends the number. A magnitude beyond
    // the double range gives the matching infinity.
    explicit SCReal(const std::wstring& text);

    // Stores x = +1 for plus infinity, -1 for minus infinity, 0 otherwise.
    void SetKind(int32_t k);

    bool IsFinite() const { return kind == kFinite; }
    // Minus infinity, or finite and below 0 (a NaN is not negative).
    bool IsNegative() const;
    bool IsIndeterminate() const { return kind == kIndeterminate; }
    bool IsInfinite() const { return kind == kPlusInfinity || kind == kMinusInfinity; }
    // Finite and not beyond 1e7 in magnitude.
    bool IsWithinRange() const;

    SCReal Reciprocal() const;
    SCReal& operator+=(SCReal other);
    SCReal& operator-=(SCReal other);

    // "0" for a finite value that counts as zero, else "%1.*g" of x; the kinds
    // give "infinity", "-infinity" and "indeterminate".
    std::wstring ToString(int precision) const;

    int32_t kind = kFinite;
    double x = 0.0;
};

// Same kind and same stored double.
bool operator==(SCReal a, SCReal b);
// Stored doubles differ; kinds are not looked at, so != is not the negation of ==.
bool operator!=(SCReal a, SCReal b);
// Stored doubles only: plus infinity (stored +1) > 2 is false.
bool operator>(SCReal a, SCReal b);
bool operator>=(SCReal a, SCReal b);
// By kind: 2 < plus infinity is true; nothing is below or above indeterminate.
bool operator<(SCReal a, SCReal b);
bool operator<=(SCReal a, SCReal b);

SCReal operator-(SCReal a);
SCReal operator+(SCReal a, SCReal b);
SCReal operator-(SCReal a, SCReal b);
SCReal operator*(SCReal a, SCReal b);
// a times the reciprocal of b.
SCReal operator/(SCReal a, SCReal b);

SCReal Fabs(SCReal a);
SCReal Log(SCReal a);
SCReal Exp(SCReal a);
SCReal Sqrt(SCReal a);
SCReal Pow(SCReal base, SCReal exponent);
// Pow for evaluation passes: an integer exponent of magnitude up to 32 is
// multiplied out by squaring when that gives a finite normal result (which
// can differ from Pow's in the last bits); every other case, infinities,
// indeterminate values, zero, overflow and underflow included, is Pow's.
SCReal FastPow(SCReal base, SCReal exponent);
// The multiplying step of FastPow: base^n by squaring for 1 <= |n| <= 32;
// true when the result is a normal double (FastPow's answer then).
inline bool MultipliedPower(double base, int n, double& result)
{
    unsigned m = static_cast<unsigned>(n < 0 ? -n : n);
    double square = base;
    double r = 1.0;
    for (;;) {
        if (m & 1u)
            r *= square;
        m >>= 1;
        if (m == 0)
            break;
        square *= square;
    }
    if (n < 0)
        r = 1.0 / r;
    result = r;
    return std::isnormal(r);
}
SCReal Sin(SCReal a);
SCReal Cos(SCReal a);
SCReal Tan(SCReal a);
SCReal ASin(SCReal a);
SCReal ACos(SCReal a);
SCReal ATan(SCReal a);
// The first argument is the ordinate.
SCReal ATan2(SCReal y, SCReal x);
SCReal Sinh(SCReal a);
SCReal Cosh(SCReal a);
SCReal Tanh(SCReal a);
SCReal ASinh(SCReal a);
SCReal ACosh(SCReal a);
SCReal Ceil(SCReal a);
SCReal Floor(SCReal a);

// Into [0, 2pi] (2pi itself stays); a non-finite angle gives indeterminate.
SCReal NormalizeAngle(SCReal a);
// Into [-pi, pi]; a non-finite angle gives indeterminate.
SCReal NormalizeAngleSigned(SCReal a);
// 0 when a and b coincide within tolerance, -2 when they are opposite, 1 when
// a lies counter-clockwise of b (within half a turn), otherwise -1.
int CompareAngles(SCReal a, SCReal b, SCReal tolerance);
// Whether angle lies on the shorter arc between from and to (ends included).
bool IsAngleBetween(SCReal angle, SCReal from, SCReal to, SCReal tolerance);
SCReal DegreesToRadians(const SCReal& degrees);
SCReal RadiansToDegrees(const SCReal& radians);

// Half away from zero; clamped to the int range (a NaN gives 0).
int RoundSCReal(SCReal v);
