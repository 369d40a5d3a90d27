/*
 * Handles a definite integral in two separate ways. CombineValues approximates it by quadrature
 * and keeps the number for the current evaluation pass, while Evaluate builds an indefinite
 * integral from the same integrand, lets its rules find an antiderivative and inserts the limits.
 * Derivative and ExpandNode stay symbolic and create new integral nodes without carrying them out.
 */
#include "expr/calculus/IntegralRValue.h"

#include "expr/calculus/CalculusSupport.h"
#include "expr/calculus/IndefiniteIntegralRValue.h"
#include "expr/core/MathMLOptions.h"
#include "expr/nary/NaryRValue.h"
#include "expr/nary/SymScalarComparison.h"
#include "layout/MUIIntegration.h"
#include "layout/MUIObjectRef.h"
#include "layout/MUIString.h"

namespace {

// Simpson's rule over the limits uses this many intervals (even).
constexpr int kSimpsonIntervals = 40;

} // namespace

int IntegralRValue::KindOf() const
{
    return kIntegral;
}

std::wstring IntegralRValue::TextIn(TextSyntax syntax, int option) const
{
    return calculus_support::LimitsText(m_operands, syntax, option, L"int", L"Integrate");
}

std::wstring IntegralRValue::GetMathMLText(const MathMLOptions& options) const
{
    return calculus_support::LimitsMathML(m_operands, L"int", options);
}

SymScalar IntegralRValue::Derivative(const SymScalar& variable) const
{
    const SymScalar& f = m_operands[0];
    const SymScalar& x = m_operands[1];
    const SymScalar& a = m_operands[2];
    const SymScalar& b = m_operands[3];
    // The limit terms are needed whichever variable is asked for, so they are formed before the
    // bound variable is singled out. For x integrated from 0 to t^2, the derivative by t is
    // t^2·2·t from the upper limit, and nothing from the lower limit or the integrand.
    const SymScalar atUpper = f.GetNode()->Substitute(x, b, 1);
    const SymScalar atLower = f.GetNode()->Substitute(x, a, 1);
    SymScalar result =
        atUpper * b.GetNode()->Derivative(variable) - atLower * a.GetNode()->Derivative(variable);
    // The bound variable is only a name inside the integral: the integrand
    // does not vary with the variable outside it.
    if (variable.Compare(x, CanonicalComparison()) == 0)
        return result;
    const SymScalar partial = f.GetNode()->Derivative(variable);
    // An integrand that does not depend on the variable adds no term, so no integral of zero is
    // left in the result.
    if (!partial.IsZero())
        result += SymScalar(new IntegralRValue(partial, x, a, b));
    return result;
}

bool IntegralRValue::IsExpandable() const
{
    return m_operands[0].GetNode()->Kind() == kSum;
}

bool IntegralRValue::IsExpanded() const
{
    return calculus_support::IsOperandExpanded(m_operands[0].GetNode());
}

SymScalar IntegralRValue::ExpandNode() const
{
    return calculus_support::OverTerms(m_operands[0], Self(), [this](const SymScalar& term) {
        // Each term keeps the same variable and limits, so the parts add up to the original
        // integral.
        return SymScalar(new IntegralRValue(term, m_operands[1], m_operands[2], m_operands[3]));
    });
}

MUIObjectRef IntegralRValue::GetDisplay(const DisplayOptions& options) const
{
    MUIObjectRef display(new MUIIntegration(m_operands[3].GetNode()->GetDisplay(options),
                                            m_operands[2].GetNode()->GetDisplay(options),
                                            m_operands[0].GetNode()->GetDisplay(options)));
    display.Append(MUIString::CreateFromText(L"d"));
    display.Append(m_operands[1].GetNode()->GetDisplay(options));
    return display;
}

RValue* IntegralRValue::NewFromOperands(SymScalar integrand, SymScalar variable, SymScalar lower,
                                        SymScalar upper) const
{
    return new IntegralRValue(integrand, variable, lower, upper);
}

SCReal IntegralRValue::CombineValues(const SCReal&, const SCReal&, const SCReal& lower,
                                     const SCReal& upper) const
{
    // The stored number is tied to the evaluation counter alone, not to the limits passed in. A
    // changed value therefore shows only once the counter has moved on.
    if (GetEvaluationStamp() == EvaluationCounter)
        return m_integralValue;
    m_integralValue =
        calculus_support::Simpson(m_operands[0], m_operands[1], lower, upper, kSimpsonIntervals);
    // The method is const but the stamp setter is not, hence the cast. The stamp is set after the
    // number has been stored, so the two belong together.
    const_cast<IntegralRValue*>(this)->SetEvaluationStamp(EvaluationCounter);
    return m_integralValue;
}

std::wstring IntegralRValue::OperatorName() const
{
    return L"int";
}

SymScalar IntegralRValue::Evaluate() const
{
    const SymScalar& x = m_operands[1];
    const SymScalar indefinite(new IndefiniteIntegralRValue(m_operands[0], x));
    const SymScalar antiderivative =
        static_cast<const IndefiniteIntegralRValue*>(indefinite.GetNode())->Integrate(0);
    // In an integral left open, x is still the bound variable, and putting a limit in its place
    // would change the meaning. A partly solved result is therefore dropped whole.
    if (antiderivative.ContainsType(kIndefiniteIntegral))
        return Self();
    const SymScalar atLower = antiderivative.GetNode()->Substitute(x, m_operands[2], 1);
    const SymScalar atUpper = antiderivative.GetNode()->Substitute(x, m_operands[3], 1);
    // For x from 1 to 2 the antiderivative x^2/2 gives 2 - 1/2 = 3/2.
    return (atUpper - atLower).GetNode()->SimplifiedCopy();
}
