/*
 * Each visitor replaces the operand in place, so the caller's handle holds the result afterwards.
 */
#include "algebra/DistributeFunctional.h"

#include "expr/core/RValue.h"

void DistributeFunctional::Visit(SymScalar& handle)
{
    handle = m_factor.GetNode()->MultiplyBy(handle);
}

void PowerFunctional::Visit(SymScalar& handle)
{
    const SymScalar power = Pow(handle, m_exponent);
    handle = power.GetNode()->Simplify();
}
