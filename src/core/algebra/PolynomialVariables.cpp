/*
 * Intersects the polynomial variables of two expressions and picks one, either the first or the
 * one with the smallest summed degree. Both public functions start from the same intersection,
 * which keeps the order of the first expression's list. They return a copy of the chosen handle,
 * or a new error node when the intersection is empty.
 */
#include "algebra/PolynomialVariables.h"

#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"
#include "expr/numbers/RVError.h"

namespace {

// The shared polynomial variables of a and b, in canonical order.
SymScalarList CommonPolynomialVariables(const SymScalar& a, const SymScalar& b)
{
    SymScalarList inA;
    SymScalarList inB;
    a.GetPolynomialVariables(inA);
    b.GetPolynomialVariables(inB);
    SymScalarList common;
    SymScalarListIterator it(inA);
    for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar()) {
        if (inB.ContainsEqual(*v))
            common.Append(*v);
    }
    return common;
}

} // namespace

SymScalar FirstCommonPolynomialVariable(const SymScalar& a, const SymScalar& b)
{
    const SymScalarList common = CommonPolynomialVariables(a, b);
    if (common.GetCount() == 0)
        return SymScalar(new RVError());
    return *common.GetFirst();
}

SymScalar MainCommonPolynomialVariable(const SymScalar& a, const SymScalar& b)
{
    const SymScalarList common = CommonPolynomialVariables(a, b);
    if (common.GetCount() == 0)
        return SymScalar(new RVError());
    SymScalar best;
    int bestDegree = -1;
    SymScalarListIterator it(common);
    for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar()) {
        const int degree = a.GetNode()->PolynomialDegree(*v) + b.GetNode()->PolynomialDegree(*v);
        // A negative bestDegree means nothing is chosen yet. The strict comparison keeps the
        // earlier variable on a tie: summed degrees 3, 2, 2 choose the second.
        if (bestDegree < 0 || degree < bestDegree) {
            best = *v;
            bestDegree = degree;
        }
    }
    return best;
}
