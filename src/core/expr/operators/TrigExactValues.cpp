#include "expr/operators/TrigExactValues.h"

#include <numeric>

#include "expr/core/RValue.h"
#include "expr/nary/SumRValue.h"
#include "expr/numbers/RVRational.h"
#include "expr/numbers/RVReal.h"

namespace trig_exact {

namespace {

SymScalar Root(int n)
{
    return Sqrt(SymScalar(n));
}

// The numerator and denominator of sin(r·pi/d) for the reference angle
// 0 < r·pi/d <= pi/2 of a radical row.
bool RadicalRow(int r, int d, SymScalar& numerator, int& denominator)
{
    const SymScalar one(1);
    const SymScalar two(2);
    switch (d * 100 + r) {
    case 301: // pi/3
        numerator = Root(3);
        denominator = 2;
        return true;
    case 401: // pi/4
        numerator = Root(2);
        denominator = 2;
        return true;
    case 501: // pi/5
        numerator = Sqrt(two * (SymScalar(5) - Root(5)));
        denominator = 4;
        return true;
    case 502: // 2pi/5
        numerator = Sqrt(two * (SymScalar(5) + Root(5)));
        denominator = 4;
        return true;
    case 801: // pi/8
        numerator = Sqrt(two - Root(2));
        denominator = 2;
        return true;
    case 803: // 3pi/8
        numerator = Sqrt(two + Root(2));
        denominator = 2;
        return true;
    case 1001: // pi/10
        numerator = Root(5) - one;
        denominator = 4;
        return true;
    case 1003: // 3pi/10
        numerator = Root(5) + one;
        denominator = 4;
        return true;
    case 1201: // pi/12
        numerator = Root(2) * (Root(3) - one);
        denominator = 4;
        return true;
    case 1205: // 5pi/12
        numerator = Root(2) * (Root(3) + one);
        denominator = 4;
        return true;
    default:
        return false;
    }
}

} // namespace

bool ExactSine(std::int16_t n, std::int16_t d, SymScalar& value)
{
    if (d == 1) {
        value = SymScalar(0);
        return true;
    }
    // The lower half turn is positive, the upper one negative; the reference
    // angle is the distance to the nearer end of the half turn.
    const bool negative = n > d;
    const int inHalf = negative ? n - d : n;
    const int r = std::min(inHalf, d - inHalf);
    const int sign = negative ? -1 : 1;
    if (d == 2) {
        value = SymScalar(sign);
        return true;
    }
    if (d == 6 && r == 1) {
        value = SymScalar(new RVRational(static_cast<std::int16_t>(sign), 2));
        return true;
    }
    SymScalar numerator;
    int denominator = 1;
    if (!RadicalRow(r, d, numerator, denominator))
        return false;
    if (negative)
        numerator = -numerator;
    value = (numerator / SymScalar(denominator)).GetNode()->SimplifiedCopy();
    return true;
}

bool ExactCosine(std::int16_t n, std::int16_t d, SymScalar& value)
{
    // cos(n·pi/d) = sin((2n + d)·pi/(2d)), brought to lowest terms below two turns.
    int numerator = 2 * n + d;
    int denominator = 2 * d;
    const int g = std::gcd(numerator, denominator);
    numerator /= g;
    denominator /= g;
    numerator %= 2 * denominator;
    return ExactSine(static_cast<std::int16_t>(numerator), static_cast<std::int16_t>(denominator), value);
}

namespace {

SymScalar Simplified(const SymScalar& s)
{
    return s.GetNode()->Simplify();
}

// -f(w) with f(w) simplified, and the negation simplified.
SymScalar NegatedSimplified(const SymScalar& s)
{
    return Simplified(-Simplified(s));
}

} // namespace

SymScalar SimplifySineOrCosine(const SymScalar& x, bool sine)
{
    const RValue* node = x.GetNode();
    if (node->IsZero())
        return SymScalar(sine ? 0 : 1);
    const SymScalar one(1);
    const SymScalar two(2);
    switch (node->Kind()) {
    case RValue::kReal: {
        const SCReal v = node->NumericValue();
        return SymScalar(new RVReal(sine ? Sin(v) : Cos(v)));
    }
    case RValue::kASin: {
        const SymScalar u = node->GetFirstOperand();
        if (sine)
            return u;
        return Sqrt(one - Pow(u, two));
    }
    case RValue::kACos: {
        const SymScalar u = node->GetFirstOperand();
        if (!sine)
            return u;
        return Sqrt(one - Pow(u, two)).GetNode()->SimplifiedCopy();
    }
    case RValue::kATan: {
        const SymScalar u = node->GetFirstOperand();
        const SymScalar root = Sqrt(one + Pow(u, two));
        return (sine ? u / root : one / root).GetNode()->SimplifiedCopy();
    }
    default:
        break;
    }
    // One form for an angle and its multiples: 2·(a − b) is taken as 2·a − 2·b,
    // so that sin and cos of both are one term, and right angles inside the
    // multiple are seen.
    SymScalar multipliedOut;
    if (SumRValue::MultiplyOutNumericMultiples(x, multipliedOut))
        return SimplifySineOrCosine(multipliedOut, sine);
    int code = 0;
    const SymScalar w = node->SplitPiMultiples(&code);
    switch (code) {
    case 2: // w + an odd multiple of pi
        return NegatedSimplified(sine ? Sin(w) : Cos(w));
    case 3: // w + pi/2
        return sine ? Simplified(Cos(w)) : NegatedSimplified(Sin(w));
    case 4: // w + 3pi/2
        return sine ? NegatedSimplified(Cos(w)) : Simplified(Sin(w));
    default:
        break;
    }
    std::int16_t n = 0;
    std::int16_t d = 0;
    SymScalar exact;
    if (w.GetNode()->GetPiMultiple(&n, &d) && (sine ? ExactSine(n, d, exact) : ExactCosine(n, d, exact)))
        return exact;
    if (w.GetNode()->SignFactor() < 0) {
        // The negated terms of a sum are simplified too, so that cos(b − a)
        // and cos(a − b) are one term.
        const SymScalar v = (-w).GetNode()->SimplifiedCopy();
        return sine ? Simplified(-Sin(v)) : Cos(v);
    }
    return sine ? Sin(w) : Cos(w);
}

} // namespace trig_exact
