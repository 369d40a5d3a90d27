/*
 * Simplifies an expression as far as the current values of its variables allow and records what
 * had to be assumed. SimplifyWithAssumptions runs the functional, whose Visit resolves absolute
 * values, signs, piecewise values, zero powers and arctangents of tangents by looking at
 * CurrentValue, and adds a statement for each choice. The collected statements are then reduced to
 * a plain form, those without variables and repeated ones are dropped, and the rest are wrapped
 * with the result. The outcome therefore belongs to the region the variables lie in at the time of
 * the call, and other values can give another form.
 */
#include "algebra/SimplifyWithAssumptions.h"

#include "algebra/ExpressionMorpher.h"
#include "expr/core/RValue.h"
#include "expr/logic/LogicalAndRValue.h"
#include "expr/logic/LogicalNotRValue.h"
#include "expr/logic/RVAssumption.h"
#include "expr/logic/RVExpressionWithAssumptions.h"
#include "expr/nary/NaryRValue.h"

namespace {

// The double bounds serve only to compare current values; the statements and results use the
// symbolic π, so they stay exact.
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

// The factors of a product (nested products taken apart), or the node itself.
void AppendFactors(const SymScalar& e, SymScalarList& factors)
{
    if (e.GetNode()->Kind() != RValue::kProduct) {
        factors.Append(e);
        return;
    }
    for (SymScalarListIterator it(static_cast<const NaryRValue*>(e.GetNode())->GetOperands());
         SymScalar* f = it.NextScalar();)
        AppendFactors(*f, factors);
}

SymScalarList FactorsOf(const SymScalar& e)
{
    SymScalarList factors;
    AppendFactors(e, factors);
    return factors;
}

// Matches base^-1 where the base is a node of the given kind, such as cos(x)^-1, and hands out the
// x. The argument is left alone when the answer is false, so a caller can try another kind with
// the same variable.
bool IsReciprocalOf(const SymScalar& factor, int kind, SymScalar& argument)
{
    const RValue* node = factor.GetNode();
    if (node->Kind() != RValue::kPower || !node->GetSecondOperand().GetNode()->IsMinusOne())
        return false;
    const SymScalar base = node->GetFirstOperand();
    if (base.GetNode()->Kind() != kind)
        return false;
    argument = base.GetNode()->GetFirstOperand();
    return true;
}

// The first piece of a piecewise node that holds at the current values, with
// its condition; an otherwise value comes with the negation of the
// conditions passed over.
bool ActivePiece(const RValue& node, SymScalar& value, SymScalar& condition)
{
    SymScalar passed;
    bool anyPassed = false;
    SymScalarListIterator it(static_cast<const NaryRValue&>(node).GetOperands());
    while (const SymScalar* element = it.NextScalar()) {
        const RValue* e = element->GetNode();
        // A two-element list is a value with its condition; any other list or a bare node is the
        // otherwise value and ends the search.
        if (e->Kind() == RValue::kList && e->OperandCount() == 2) {
            const SymScalar c = e->GetSecondOperand();
            if (CurrentValue(c) > SCReal(0)) {
                value = e->GetFirstOperand();
                condition = c;
                return true;
            }
            passed = anyPassed ? SymScalar(new LogicalOrRValue(passed, c)) : c;
            anyPassed = true;
            continue;
        }
        value = e->Kind() == RValue::kList ? e->GetFirstOperand() : *element;
        // With no condition passed over, the value holds unconditionally; the constant 0 has no
        // variable, so SimplifyWithAssumptions drops it from the statements.
        condition = anyPassed ? SymScalar(new LogicalNotRValue(passed)) : SymScalar(0);
        return true;
    }
    return false;
}

// One normalisation step; false when none applies.
bool NormaliseStep(SymScalar& e, int& sense)
{
    const RValue* node = e.GetNode();
    switch (node->Kind()) {
    case RValue::kProduct: {
        SymScalar known(1);
        SymScalar rest(1);
        bool negative = false;
        const SymScalarList factors = FactorsOf(e);
        for (SymScalarListIterator it(factors); SymScalar* f = it.NextScalar();) {
            // A zero factor stays in the rest, since only a non-zero constant can be divided out
            // without losing the sign.
            if (f->GetNode()->IsConstant() && !f->GetNode()->IsZero()) {
                known = known * *f;
                negative = negative != IsBelowZero(CurrentValue(*f));
            } else {
                rest = rest * *f;
            }
        }
        // A product of 1 means nothing was gained, and stopping here keeps NormalizeAssumption's
        // loop from running for ever.
        if (known.IsOne())
            return false;
        // Dividing by a negative constant swaps the two senses, 0 and 1: -2·x positive becomes x
        // negative, while (-2)·(-3)·x keeps its sense.
        if (negative)
            sense = 1 - sense;
        e = Simplified(rest);
        return true;
    }
    case RValue::kPower:
        if (!node->GetSecondOperand().GetNode()->IsMinusOne())
            return false;
        // A reciprocal has the sign of its base, so the sense stays.
        e = node->GetFirstOperand();
        return true;
    case RValue::kSum: {
        if (node->OperandCount() != 2)
            return false;
        const int n = e.NodeCount();
        const bool wasNegative = IsBelowZero(CurrentValue(e));
        // If a / b = n / d, then a + b equals (b / d)(n + d), so a common factor disappears: x·y +
        // x·z gives y / z and then y + z. The two sums can differ in sign by that factor, which
        // the comparison of current values below settles: with x = -1, y = 2, z = 3 they are -5
        // and 5, so the sense flips.
        SymScalar q = node->GetFirstOperand() / node->GetSecondOperand();
        q.Rebuild();
        q = Simplified(q);
        SymScalar numerator;
        SymScalar denominator;
        SplitNumeratorDenominator(q, numerator, denominator);
        q = numerator + denominator;
        // Only a smaller tree is accepted, so this step cannot repeat without end.
        if (q.NodeCount() >= n)
            return false;
        if (IsBelowZero(CurrentValue(q)) != wasNegative)
            sense = 1 - sense;
        e = q.GetNode()->Simplify();
        return true;
    }
    default:
        return false;
    }
}

bool HasVariable(const SymScalar& e)
{
    SymScalarList variables;
    e.GetVariables(variables);
    return variables.GetCount() > 0;
}

} // namespace

// Evaluates the expression at the present variable values without disturbing a running pass:
// EvaluationCounter is swapped for a fresh scratch stamp and put back afterwards. An empty handle
// counts as 0.
SCReal CurrentValue(const SymScalar& e)
{
    RValue* node = e.GetNode();
    if (node == nullptr)
        return SCReal(0);
    const std::int64_t pass = EvaluationCounter;
    EvaluationCounter = --ScratchStamp;
    const SCReal value = node->FreshValue();
    EvaluationCounter = pass;
    return value;
}

// Turns a quotient of sine and cosine with equal arguments into one tangent, so that
// VisitArcTangent has just one form to handle: sin(x)·cos(x)^-1 becomes tan(x), cos(x)·sin(x)^-1
// becomes tan(π/2 - x), and a factor -1 moves into the angle because tangent is odd. Anything else
// comes back unchanged.
SymScalar NormalizeArctanArgument(const SymScalar& a)
{
    if (a.GetNode()->Kind() != RValue::kProduct)
        return a;
    bool negate = false;
    SymScalar sine;
    SymScalar sineArgument;
    SymScalar cosine;
    SymScalar cosineArgument;
    int others = 0;
    const SymScalarList factors = FactorsOf(a);
    for (SymScalarListIterator it(factors); SymScalar* f = it.NextScalar();) {
        const RValue* node = f->GetNode();
        if (node->IsMinusOne() && !negate) {
            negate = true;
        } else if (node->Kind() == RValue::kSin && sine.IsZero() && sineArgument.IsZero()) {
            sine = *f;
            sineArgument = node->GetFirstOperand();
        } else if (node->Kind() == RValue::kCos && cosine.IsZero() && cosineArgument.IsZero()) {
            cosine = *f;
            cosineArgument = node->GetFirstOperand();
        } else if (SymScalar u; IsReciprocalOf(*f, RValue::kCos, u) && cosineArgument.IsZero()) {
            cosineArgument = u;
            cosine = SymScalar(-1); // marks the cosine as the denominator
        } else if (IsReciprocalOf(*f, RValue::kSin, u) && sineArgument.IsZero()) {
            sineArgument = u;
            sine = SymScalar(-1);
        } else {
            ++others;
        }
    }
    // A zero argument stands for a function not met yet, so both must be set, and nothing else may
    // be left in the product.
    if (others != 0 || sineArgument.IsZero() || cosineArgument.IsZero() ||
        !CanonicallyEqual(sineArgument, cosineArgument))
        return a;
    const bool sineOverCosine = cosine.GetNode()->IsMinusOne() && !sine.GetNode()->IsMinusOne();
    const bool cosineOverSine = sine.GetNode()->IsMinusOne() && !cosine.GetNode()->IsMinusOne();
    SymScalar angle;
    if (sineOverCosine)
        angle = sineArgument;
    else if (cosineOverSine)
        angle = HalfPi() - sineArgument;
    else
        return a;
    if (negate)
        angle = -angle;
    return Tan(Simplified(angle));
}

// Repeats the steps until none applies, so that equivalent statements, such as 2·x positive and x
// positive, end up equal and can be recognised as repeats.
SymScalar NormalizeAssumption(const SymScalar& e, int sense)
{
    SymScalar expression(e);
    while (NormaliseStep(expression, sense)) {
    }
    return SymScalar(new RVAssumption(expression, sense));
}

void SimplifyWithAssumptionsFunctional::Assume(const SymScalar& expression, int sense)
{
    // A tree of its own, simplified so that the statement reads plainly.
    m_assumptions.Append(SymScalar(new RVAssumption(SimplifiedCopyOf(RebuiltCopy(expression)), sense)));
}

void SimplifyWithAssumptionsFunctional::Visit(SymScalar& handle)
{
    // An inner wrapper is opened and its sign statements join this pass's list, so the final
    // result carries them on one outer wrapper.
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
        // The branch taken is recorded with the result: at x = -3, |x| becomes -x together with
        // the statement that x is negative.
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
        if (ActivePiece(*node, value, condition)) {
            m_assumptions.Append(condition);
            handle = Simplified(value);
        }
        break;
    }
    default:
        break;
    }
}

// Replaces arctan(tan(t)) by t moved into the principal range from -π/2 to π/2, with two
// statements that bound t. For t = 2, which lies between 1.5708 and 4.7124, the result is t - π,
// about -1.1416; for t = -2 it is t + π. Values past 3π/2 on either side keep the arctangent.
void SimplifyWithAssumptionsFunctional::VisitArcTangent(SymScalar& handle)
{
    const SymScalar tangent = NormalizeArctanArgument(handle.GetNode()->GetFirstOperand());
    if (tangent.GetNode()->Kind() != RValue::kTan)
        return;
    const SymScalar t = tangent.GetNode()->GetFirstOperand();
    const SCReal v = CurrentValue(t);
    const SymScalar halfPi = HalfPi();
    const SymScalar threeHalvesPi = SymScalar(3) * Pi() / SymScalar(2);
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
        if (statement.GetNode()->Kind() == RValue::kAssumption) {
            const auto* assumption = static_cast<const RVAssumption*>(statement.GetNode());
            statement = NormalizeAssumption(assumption->GetFirstOperand(), assumption->GetSense());
        }
        // A statement without a variable, such as -3 being negative, restricts nothing.
        if (HasVariable(statement) && !kept.ContainsEqual(statement))
            kept.Append(statement);
    }
    // found is raised only when a statement survives, so a caller can tell a plain result from a
    // wrapped one.
    if (kept.GetCount() == 0)
        return y;
    found = true;
    return SymScalar(new RVExpressionWithAssumptions(y, kept));
}
