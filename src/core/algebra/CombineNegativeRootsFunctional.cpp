/*
 * Sorts the factors of a product into square roots of negative values and the rest, then replaces
 * the roots by roots of the negated bases and settles the sign from the net power of i.
 */
#include "algebra/CombineNegativeRootsFunctional.h"

#include <vector>

#include "expr/core/RValue.h"
#include "expr/core/ValueDependentSteps.h"
#include "expr/nary/ProductRValue.h"

namespace {

// b^(±1/2) with b negative by its cached value.
bool IsNegativeRoot(const SymScalar& factor)
{
    const RValue* node = factor.GetNode();
    if (node->Kind() != RValue::kPower)
        return false;
    const RValue* e = node->GetSecondOperand().GetNode();
    if (!e->IsOneHalf() && !e->IsMinusOneHalf())
        return false;
    // Noted before the comparison, because a negative answer depends on the current values as much
    // as a positive one.
    NoteValueDependentStep();
    return node->GetFirstOperand().GetValue() < SCReal(0.0);
}

} // namespace

void CombineNegativeRootsFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    if (node->Kind() != RValue::kProduct)
        return;
    std::vector<SymScalar> roots;
    SymScalar d(1);
    bool first = true;
    SymScalarListIterator it(static_cast<const ProductRValue*>(node)->GetOperands());
    for (SymScalar* f = it.FirstScalar(); f != nullptr; f = it.NextScalar()) {
        if (IsNegativeRoot(*f)) {
            roots.push_back(*f);
        } else {
            d = first ? *f : d * *f;
            first = false;
        }
    }
    // Nothing has been written to the handle yet, so the product stays as it was.
    if (roots.size() < 2 || roots.size() % 2 != 0)
        return;
    SymScalar c(1);
    // s is the net power of i: sqrt(-2)·sqrt(-3) gives s = 2 and so -sqrt(2)·sqrt(3), while
    // sqrt(-2)/sqrt(-3) gives s = 0 and no sign change.
    int s = 0;
    for (const SymScalar& root : roots) {
        const SymScalar b = root.GetNode()->GetFirstOperand();
        if (root.GetNode()->GetSecondOperand().GetNode()->IsMinusOneHalf()) {
            c = c / Sqrt(-b);
            --s;
        } else {
            c = c * Sqrt(-b);
            ++s;
        }
    }
    d = d * c;
    // i^s is -1 exactly when s is 2 modulo 4.
    if (((s % 4) + 4) % 4 == 2)
        d = -d;
    d.Rebuild();
    handle = d.GetNode()->SimplifiedCopy();
}
