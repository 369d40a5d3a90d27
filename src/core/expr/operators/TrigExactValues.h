#pragma once
// Exact values of sine and cosine at rational multiples of pi, and the node
// rule that sine and cosine share: zero, real constants, inverse functions,
// right angles inside a sum, exact angles and odd or even symmetry.

#include <cstdint>

#include "expr/core/SymScalar.h"

namespace trig_exact {

// sin(n·pi/d) for 0 <= n < 2d in lowest terms, d in {1, 2, 3, 4, 5, 6, 8, 10,
// 12}: integers and halves as number nodes, radicals built from integers and
// simplified. False for any other angle.
bool ExactSine(std::int16_t n, std::int16_t d, SymScalar& value);
// cos(n·pi/d), through cos t = sin(t + pi/2).
bool ExactCosine(std::int16_t n, std::int16_t d, SymScalar& value);

// The simplification of sin(x) (sine true) or cos(x). A numeric multiple of
// a sum in x is multiplied out first, so that one angle has one form.
SymScalar SimplifySineOrCosine(const SymScalar& x, bool sine);

} // namespace trig_exact
