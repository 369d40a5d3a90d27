#pragma once
// Choice of the variable in which two expressions are taken as polynomials:
// among the polynomial variables (Contains-free atoms of the polynomial
// skeleton) that both share. Both answer an RVError node when they share
// none; callers test for kind RValue::kError.

#include "expr/core/SymScalar.h"

// The first shared polynomial variable in canonical order.
SymScalar FirstCommonPolynomialVariable(const SymScalar& a, const SymScalar& b);
// The shared polynomial variable of smallest combined degree in a and b; on a
// tie the earliest in canonical order.
SymScalar MainCommonPolynomialVariable(const SymScalar& a, const SymScalar& b);
