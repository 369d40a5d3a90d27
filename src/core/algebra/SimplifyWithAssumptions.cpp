/*
 * Settles each value-dependent node by evaluating it at the current variable values, and gathers
 * the conditions under which that choice holds. SimplifyWithAssumptions rebuilds its input, lets
 * Visit replace nodes through their handles, then normalises and filters the gathered conditions
 * and wraps the result in those that remain. Visit and VisitArcTangent append to one list that is
 * never cleared, so each walk needs a functional of its own. CurrentValue swaps the global
 * evaluation counter for the length of one evaluation.
 */
#include "algebra/SimplifyWithAssumptions.h"

#include "algebra/ExpressionMorpher.h"
#include "expr/core/RValue.h"
#include "expr/core/ValueDependentSteps.h"
#include "expr/logic/PiecewiseRValue.h"
#include "expr/logic/RVAssumption.h"
#include "expr/logic/RVExpressionWithAssumptions.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kThreeHalvesPi = 4.71238898038469;

// Stamps of the scratch evaluations: far below every stamp that a pass or a
// new node (counter - 1) can give, so that no pass ever takes a node stamped
// by one as visited or evaluated, and each scratch evaluation has its own.
constexpr std::int64_t kFirstScratchStamp = -(std::int64_t{1} << 62);
constinit thread_local std::int64_t ScratchStamp = kFirstScratchStamp;

bool IsBelowZero(const SCReal& v)
{
    return v < SCReal(0);
}

SymScalar HalfPi()
{
    return Pi() / SymScalar(2);
}

SymScalar Simplified(const SymScalar& e)
{
    return e.GetNode()->SimplifiedCopy();
}

bool HasVariable(const SymScalar& e)
{
    SymScalarList variables;
    e.GetVariables(variables);
    return variables.GetCount() > 0;
}

} // namespace

SCReal CurrentValue(const SymScalar& e)
{
    RValue* node = e.GetNode();
    if (node == nullptr)
        return SCReal(0);
    NoteValueDependentStep();
    const std::int64_t pass = EvaluationCounter;
    // The counter is a fresh scratch stamp only while FreshValue runs; restoring it lets the
    // surrounding pass go on under the number it started with.
    EvaluationCounter = --ScratchStamp;
    const SCReal value = node->FreshValue();
    EvaluationCounter = pass;
    return value;
}

void SimplifyWithAssumptionsFunctional::Assume(const SymScalar& expression, int sense)
{
    // A tree of its own, simplified so that the statement reads plainly.
    m_assumptions.Append(SymScalar(new RVAssumption(SimplifiedCopyOf(RebuiltCopy(expression)), sense)));
}

void SimplifyWithAssumptionsFunctional::Visit(SymScalar& handle)
{
    // The wrapper's assumptions are taken over before the handle is overwritten, as that may
    // release the wrapper. The node is read again below, so the unwrapped expression is handled in
    // the same visit.
    if (handle.GetNode()->Kind() == RValue::kExpressionWithAssumptions) {
        const auto* wrapper = static_cast<const RVExpressionWithAssumptions*>(handle.GetNode());
        for (SymScalarListIterator it(wrapper->GetAssumptions()); SymScalar* a = it.NextScalar();)
            if (a->GetNode()->Kind() == RValue::kAssumption)
                m_assumptions.Append(*a);
        handle = wrapper->GetFirstOperand();
    }
    const RValue* node = handle.GetNode();
    switch (node->Kind()) {
    case RValue::kPower: {
        const SymScalar exponent = node->GetSecondOperand();
        // A zero base gives 0 only for a positive exponent; with any other value the power stays.
        if (node->GetFirstOperand().IsZero() && CurrentValue(exponent) > SCReal(0)) {
            Assume(exponent, RVAssumption::kPositive);
            handle = SymScalar(0);
        }
        break;
    }
    case RValue::kATan:
        VisitArcTangent(handle);
        break;
    case RValue::kFabs: {
        const SymScalar a = node->GetFirstOperand();
        // For a = x - 3 at x = 1 the value is -2, so x - 3 < 0 is recorded and the result is 3 -
        // x.
        if (IsBelowZero(CurrentValue(a))) {
            Assume(a, RVAssumption::kNegative);
            handle = Simplified(-a);
        } else {
            Assume(a, RVAssumption::kPositive);
            handle = Simplified(a);
        }
        break;
    }
    case RValue::kSignum: {
        const SymScalar a = node->GetFirstOperand();
        const bool negative = IsBelowZero(CurrentValue(a));
        Assume(a, negative ? RVAssumption::kNegative : RVAssumption::kPositive);
        handle = SymScalar(negative ? -1 : 1);
        break;
    }
    case RValue::kPiecewise: {
        SymScalar value;
        SymScalar condition;
        // Without an active piece the node stays. The condition is appended as it stands and need
        // not be an RVAssumption, hence the kind test before Normalize in SimplifyWithAssumptions.
        if (static_cast<const PiecewiseRValue*>(node)->GetActivePiece(value, condition)) {
            m_assumptions.Append(condition);
            handle = Simplified(value);
        }
        break;
    }
    default:
        break;
    }
}

void SimplifyWithAssumptionsFunctional::VisitArcTangent(SymScalar& handle)
{
    const SymScalar tangent = handle.GetNode()->GetFirstOperand().AsTangent();
    if (tangent.GetNode()->Kind() != RValue::kTan)
        return;
    const SymScalar t = tangent.GetNode()->GetFirstOperand();
    const SCReal v = CurrentValue(t);
    const SymScalar halfPi = HalfPi();
    const SymScalar threeHalvesPi = SymScalar(3) * Pi() / SymScalar(2);
    // The arc tangent answers within -pi/2 to pi/2, so t is shifted by one period. At t = 2 the
    // result is t - pi, about -1.14, and both ends of the interval are recorded. At t = 5, beyond
    // 3*pi/2, the node is left alone.
    if (v > SCReal(kHalfPi)) {
        if (!(v < SCReal(kThreeHalvesPi)))
            return;
        Assume(t - halfPi, RVAssumption::kPositive);
        Assume(threeHalvesPi - t, RVAssumption::kPositive);
        handle = Simplified(t - Pi());
        return;
    }
    if (v < SCReal(-kHalfPi)) {
        if (!(v > SCReal(-kThreeHalvesPi)))
            return;
        Assume(t + threeHalvesPi, RVAssumption::kPositive);
        Assume(-halfPi - t, RVAssumption::kPositive);
        handle = Simplified(t + Pi());
        return;
    }
    Assume(t + halfPi, RVAssumption::kPositive);
    Assume(halfPi - t, RVAssumption::kPositive);
    handle = Simplified(t);
}

SymScalar SimplifyWithAssumptions(const SymScalar& x, bool& found)
{
    found = false;
    SymScalar y(x);
    // The copied handle still shares its node with x; the rebuild gives y a tree of its own, since
    // Visit writes through the handles inside it.
    y.Rebuild();
    SimplifyWithAssumptionsFunctional pass;
    pass.Apply(y);
    y = Simplified(y);
    SymScalarList collected(pass.GetAssumptions());
    if (collected.GetCount() == 0)
        return y;
    collected.RebuildAll();
    SymScalarList kept;
    for (SymScalarListIterator it(collected); SymScalar* a = it.NextScalar();) {
        SymScalar statement(*a);
        if (statement.GetNode()->Kind() == RValue::kAssumption)
            static_cast<RVAssumption*>(statement.GetNode())->Normalize();
        // Tested after Normalize, so that duplicates are found among normalised statements.
        if (HasVariable(statement) && !kept.ContainsEqual(statement))
            kept.Append(statement);
    }
    // Reached with found still false when no statement holds a variable: |-3| becomes 3 and its
    // condition is dropped.
    if (kept.GetCount() == 0)
        return y;
    found = true;
    return SymScalar(new RVExpressionWithAssumptions(y, kept));
}
