#pragma once
// Steps shared by the integral and sum nodes: arguments linear in a
// variable (p·x + q with p and q free of x), and the term-by-term treatment
// of a sum operand.

#include <functional>

#include "expr/core/SymScalar.h"
#include "expr/operators/SyntaxText.h"

struct MathMLOptions;

class RValue;

namespace calculus_support {

// The slope p and offset q of u as a polynomial in x.
void Coefficients(const SymScalar& u, const SymScalar& x, SymScalar& p, SymScalar& q);

// Whether the node's integrand or summand counts as expanded: not a sum, and
// a product or power only when it cannot be expanded itself.
bool IsOperandExpanded(const RValue* operand);

// For a sum operand, the node Simplify of the total of term(t) over its terms
// t in order; `empty` (the node itself) for any other operand.
SymScalar OverTerms(const SymScalar& operand, const SymScalar& empty,
                    const std::function<SymScalar(const SymScalar&)>& term);

// The composite Simpson rule for f over x from a to b with an even number of
// intervals, in extended-real arithmetic; f(b) is taken at b itself. Each
// sample starts an evaluation pass, and one more pass follows the last, so
// that nothing reads a sample as the variable's current value.
SCReal Simpson(const SymScalar& f, const SymScalar& x, const SCReal& a, const SCReal& b, int intervals);

// Texts of a node over a bound variable with limits, operands (f, x, a, b):
// Maple's "name(f,x=a..b)", the call form "name(f,x,a,b)" (Mathematica's
// name in brackets) in the other syntaxes, and content MathML with bvar,
// lowlimit and uplimit around the operator element `element`.
std::wstring LimitsText(const SymScalar (&operands)[4], TextSyntax syntax, int option, const wchar_t* name,
                        const wchar_t* mathematicaName);
std::wstring LimitsMathML(const SymScalar (&operands)[4], const wchar_t* element,
                          const MathMLOptions& options);

} // namespace calculus_support
