/*
 * Recognizes arguments of the form p·x + q and extracts p and q.
 */
#include "expr/calculus/LinearArgument.h"

#include "algebra/Polynomial.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/nary/SymScalarList.h"

namespace linear_argument {

bool IsLinearIn(const SymScalar& u, const SymScalar& x)
{
    SymScalarList atoms;
    u.GetPolynomialVariablesContaining(atoms, x);
    const CanonicalComparison canonical;
    SymScalarListIterator it(atoms);
    for (SymScalar* atom = it.FirstScalar(); atom != nullptr; atom = it.NextScalar()) {
        // An atom such as sin(x) contains x without being x, so u is rejected.
        if (atom->Compare(x, canonical) != 0)
            return false;
    }
    // A u without x has no atoms and passes the loop, so the count must be checked too.
    return atoms.GetCount() > 0 && u.GetNode()->PolynomialDegree(x) == 1;
}

void Coefficients(const SymScalar& u, const SymScalar& x, SymScalar& p, SymScalar& q)
{
    // Call this only when IsLinearIn holds: for 2x^2 + 3x + 5 it would return 3 and 5 and lose the
    // square.
    const Polynomial polynomial(u, x);
    p = polynomial.Coefficient(1);
    q = polynomial.Coefficient(0);
}

} // namespace linear_argument
