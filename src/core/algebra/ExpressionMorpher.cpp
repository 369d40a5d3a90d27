#include "algebra/ExpressionMorpher.h"

#include "algebra/RepeatedOperandMemo.h"
#include "algebra/SymScalarFunctional.h"
#include "expr/core/AlgebraException.h"
#include "expr/core/RValue.h"
#include "expr/logic/EitherOrRValue.h"
#include "expr/nary/SymScalarComparison.h"

namespace {

// Tries its strategy on each operand of each non-polynomial node. With a
// memo, an operand identical to one tried before takes that one's outcome;
// a replacement is handed out as a tree of its own, since the walk rewrites
// the trees it holds in place.
class RecursiveTrySimplificationFunctional : public NonPolyRecurseFirstSymScalarFunctional
{
public:
    RecursiveTrySimplificationFunctional(ExpressionMorpher& morpher, RepeatedOperandMemo* memo)
        : m_morpher(&morpher), m_memo(memo)
    {
    }
    void Visit(SymScalar& handle) override
    {
        if (m_memo == nullptr) {
            m_morpher->TrySimplify(handle);
            return;
        }
        if (const RepeatedOperandMemo::Outcome* outcome = m_memo->Find(handle)) {
            if (outcome->changed)
                handle = RebuiltCopy(outcome->result);
            return;
        }
        const SymScalar tried(handle);
        const bool changed = m_morpher->TrySimplify(handle);
        m_memo->Record(tried, changed, handle);
    }

private:
    ExpressionMorpher* m_morpher;
    RepeatedOperandMemo* m_memo;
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
        SymScalar result(e);
        if (!MorphBelow(e, before, result))
            return false;
        if (result.GetNode() != nullptr && Complexity(result) < before) {
            e = result;
            return true;
        }
    } catch (const AlgebraException&) {
    }
    return false;
}

bool ExpressionMorpher::MorphBelow(const SymScalar& e, int, SymScalar& result)
{
    result = Morph(e);
    return true;
}

bool ExpressionMorpher::SimplifyRecursively(SymScalar& e, bool reuseRepeatedOperands)
{
    if (!IsApplicable(e))
        return false;
    // The walk rewrites operands in place: work on a tree of our own so that
    // nodes shared with the caller's expression keep their operands.
    e = RebuiltCopy(e);
    RepeatedOperandMemo memo;
    RecursiveTrySimplificationFunctional walk(*this, reuseRepeatedOperands ? &memo : nullptr);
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
