/*
 * Holds the formulas that turn the sine or cosine of a sum or small multiple into products and
 * powers of sines and cosines. ExpandSum sends each part back through SplitDispatch with a fresh
 * expander, so control alternates between node and expander until ExpandMultiple or Plain ends the
 * descent. The expanders hold no data, so making one per call costs nothing in lost state.
 */
#include "algebra/TrigExpander.h"

#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"

namespace {

SymScalar ExpandedSin(const SymScalar& u)
{
    SinTrigExpander expander;
    return u.GetNode()->SplitDispatch(expander);
}

SymScalar ExpandedCos(const SymScalar& u)
{
    CosTrigExpander expander;
    return u.GetNode()->SplitDispatch(expander);
}

SymScalar IntPow(const SymScalar& x, int n)
{
    return Pow(x, SymScalar(n));
}

} // namespace

SymScalar SinTrigExpander::ExpandMultiple(const SymScalar& x, std::int16_t n)
{
    const SymScalar s = Sin(x);
    const SymScalar c = Cos(x);
    switch (n) {
    case 1:
        return s;
    case 2:
        return SymScalar(2) * s * c;
    case 3:
        return SymScalar(3) * s - SymScalar(4) * IntPow(s, 3);
    case 4:
        // With x at 30 degrees this gives 2.598 - 1.732 = 0.866, the sine of 120 degrees.
        return SymScalar(8) * IntPow(c, 3) * s - SymScalar(4) * c * s;
    case 5:
        return SymScalar(16) * IntPow(s, 5) - SymScalar(20) * IntPow(s, 3) + SymScalar(5) * s;
    case 6:
        return SymScalar(32) * IntPow(c, 5) * s - SymScalar(32) * IntPow(c, 3) * s + SymScalar(6) * c * s;
    default:
        // Zero and negative multiples also end here, as one unexpanded call.
        return Sin(x * SymScalar(n));
    }
}

SymScalar SinTrigExpander::ExpandSum(const SymScalar& a, const SymScalar& b)
{
    // Both functions of both parts are needed, so each nested sum starts four further expansions.
    return ExpandedSin(a) * ExpandedCos(b) + ExpandedCos(a) * ExpandedSin(b);
}

SymScalar SinTrigExpander::Plain(const SymScalar& x)
{
    return Sin(x);
}

SymScalar CosTrigExpander::ExpandMultiple(const SymScalar& x, std::int16_t n)
{
    const SymScalar c = Cos(x);
    switch (n) {
    case 1:
        return c;
    case 2:
        return SymScalar(2) * IntPow(c, 2) - SymScalar(1);
    case 3:
        // With x at 60 degrees this gives 0.5 - 1.5 = -1, the cosine of 180 degrees.
        return SymScalar(4) * IntPow(c, 3) - SymScalar(3) * c;
    case 4:
        return SymScalar(8) * IntPow(c, 4) - SymScalar(8) * IntPow(c, 2) + SymScalar(1);
    case 5:
        return SymScalar(16) * IntPow(c, 5) - SymScalar(20) * IntPow(c, 3) + SymScalar(5) * c;
    case 6:
        return SymScalar(32) * IntPow(c, 6) - SymScalar(48) * IntPow(c, 4) + SymScalar(18) * IntPow(c, 2) -
               SymScalar(1);
    default:
        return Cos(x * SymScalar(n));
    }
}

SymScalar CosTrigExpander::ExpandSum(const SymScalar& a, const SymScalar& b)
{
    return ExpandedCos(a) * ExpandedCos(b) - ExpandedSin(a) * ExpandedSin(b);
}

SymScalar CosTrigExpander::Plain(const SymScalar& x)
{
    return Cos(x);
}
