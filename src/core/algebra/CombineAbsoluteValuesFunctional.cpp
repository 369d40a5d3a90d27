/*
 * Rewrites a product in two passes over its factors: the first counts absolute values and their
 * reciprocals, the second gathers their arguments in one quotient and the remaining factors in
 * another product.
 */
#include "algebra/CombineAbsoluteValuesFunctional.h"

#include "expr/core/RValue.h"
#include "expr/nary/ProductRValue.h"

namespace {

bool IsAbs(const SymScalar& s)
{
    return s.GetNode()->Kind() == RValue::kFabs;
}

// Matches only the exponent -1; a factor such as abs(w)^-2 counts as an ordinary one.
bool IsReciprocalAbs(const SymScalar& s)
{
    const RValue* node = s.GetNode();
    return node->Kind() == RValue::kPower && IsAbs(node->GetFirstOperand()) &&
           node->GetSecondOperand().GetNode()->IsMinusOne();
}

} // namespace

void CombineAbsoluteValuesFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    if (node->Kind() != RValue::kProduct)
        return;
    const SymScalarList& factors = static_cast<const ProductRValue*>(node)->GetOperands();
    int count = 0;
    SymScalarListIterator counter(factors);
    for (SymScalar* f = counter.FirstScalar(); f != nullptr; f = counter.NextScalar()) {
        if (IsAbs(*f) || IsReciprocalAbs(*f))
            ++count;
    }
    if (count < 2)
        return;
    // For 3·abs(u)/abs(w), d becomes u/w and c becomes 3, giving abs(u/w)·3. The handle is
    // assigned only at the end, as node and factors refer to the product it holds.
    SymScalar d(1);
    SymScalar c(1);
    SymScalarListIterator it(factors);
    for (SymScalar* f = it.FirstScalar(); f != nullptr; f = it.NextScalar()) {
        if (IsAbs(*f))
            d = d * f->GetNode()->GetFirstOperand();
        else if (IsReciprocalAbs(*f))
            d = d / f->GetNode()->GetFirstOperand().GetNode()->GetFirstOperand();
        else
            c = c * *f;
    }
    const SymScalar combined = Fabs(d) * c;
    handle = combined.GetNode()->SimplifiedCopy();
}
