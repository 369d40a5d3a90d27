#include "algebra/ExpressionMorpher.h"

#include "algebra/SymScalarFunctional.h"
#include "expr/core/AlgebraException.h"
#include "expr/core/RValue.h"
#include "expr/logic/EitherOrRValue.h"
#include "expr/nary/SymScalarComparison.h"

namespace {

// Tries its strategy on each operand of each non-polynomial node.
class RecursiveTrySimplificationFunctional : public NonPolyRecurseFirstSymScalarFunctional
{
public:
    explicit RecursiveTrySimplificationFunctional(ExpressionMorpher& morpher) : m_morpher(&morpher) {}
    void Visit(SymScalar& handle) override { m_morpher->TrySimplify(handle); }

private:
    ExpressionMorpher* m_morpher;
};

bool TryAlternatives(ExpressionMorpher& morpher, SymScalar& e)
{
    SymScalar first = e.GetNode()->GetFirstOperand();
    SymScalar second = e.GetNode()->GetSecondOperand();
    bool changed = morpher.TrySimplify(first);
    if (!changed)
        changed = morpher.TrySimplify(second);
    e = SymScalar(new EitherOrRValue(first, second));
    return changed;
}

} // namespace

bool ExpressionMorpher::TrySimplify(SymScalar& e)
{
    try {
        if (e.GetNode() == nullptr)
            return false;
        if (e.GetNode()->Kind() == RValue::kEitherOr)
            return TryAlternatives(*this, e);
        if (!IsApplicable(e))
            return false;
        const int before = Complexity(e);
        // Every tree measures at least one node, so a single node has no
        // strictly less complex replacement to find.
        if (before <= 1)
            return false;
        const SymScalar result = Morph(e);
        if (result.GetNode() != nullptr && Complexity(result) < before) {
            e = result;
            return true;
        }
    } catch (const AlgebraException&) {
    }
    return false;
}

bool ExpressionMorpher::SimplifyRecursively(SymScalar& e)
{
    if (!IsApplicable(e))
        return false;
    // The walk rewrites operands in place: work on a tree of our own so that
    // nodes shared with the caller's expression keep their operands.
    e = RebuiltCopy(e);
    RecursiveTrySimplificationFunctional walk(*this);
    walk.Apply(e);
    TrySimplify(e);
    return false;
}

SymScalar ApplyStep(const SymScalar& x, SymScalarFunctional& visitor, bool simplify)
{
    SymScalar y = RebuiltCopy(x);
    visitor.Apply(y);
    return simplify ? SimplifiedCopyOf(y) : y;
}

SymScalar SimplifiedCopyOf(const SymScalar& x)
{
    if (x.GetNode() == nullptr)
        return x;
    return x.GetNode()->SimplifiedCopy();
}

bool CanonicallyEqual(const SymScalar& a, const SymScalar& b)
{
    return a.Compare(b, CanonicalComparison()) == 0;
}

SymScalar RebuiltCopy(const SymScalar& x)
{
    SymScalar y(x);
    y.Rebuild();
    return y;
}
