#pragma once
// Arguments linear in a variable, as the integration and summation rules
// need them: p·x + q with p and q free of x.

#include "expr/core/SymScalar.h"

namespace linear_argument {

// Whether x is the only polynomial atom of u that contains x and u has degree
// 1 in it.
bool IsLinearIn(const SymScalar& u, const SymScalar& x);

// The slope p and offset q of u as a polynomial in x.
void Coefficients(const SymScalar& u, const SymScalar& x, SymScalar& p, SymScalar& q);

} // namespace linear_argument
