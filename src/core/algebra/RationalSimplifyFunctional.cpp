/*
 * Each visit overwrites the handle it is given; the second visitor leaves handles other than sums
 * untouched.
 */
#include "algebra/RationalSimplifyFunctional.h"

#include "expr/core/RValue.h"

void RationalSimplifyFunctional::Visit(SymScalar& handle)
{
    handle = handle.RationalSimplify();
}

void FactorLiteFunctional::Visit(SymScalar& handle)
{
    if (handle.GetNode()->Kind() == RValue::kSum)
        handle = handle.FactorLite(false, false);
}
