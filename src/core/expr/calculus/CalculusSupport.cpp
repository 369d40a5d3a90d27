/*
 * Supplies the algebraic, numeric and text steps that nodes over a bound variable have in common.
 * Operands split into linear coefficients or into the terms of a sum are handled symbolically,
 * while Simpson samples the function numerically. The two text builders expect operands in the
 * order function, variable, lower limit, upper limit.
 */
#include "expr/calculus/CalculusSupport.h"

#include "algebra/Polynomial.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/RValue.h"
#include "expr/nary/NaryRValue.h"
#include "expr/nary/SymScalarList.h"

namespace calculus_support {

void Coefficients(const SymScalar& u, const SymScalar& x, SymScalar& p, SymScalar& q)
{
    // Only degrees 1 and 0 are read, so u must already be known to be linear: 3x + 2 gives p = 3
    // and q = 2, but an x^2 term would go unnoticed.
    const Polynomial polynomial(u, x);
    p = polynomial.Coefficient(1);
    q = polynomial.Coefficient(0);
}

bool IsOperandExpanded(const RValue* operand)
{
    switch (operand->Kind()) {
    case RValue::kSum:
        return false;
    case RValue::kProduct:
    case RValue::kPower:
        return !operand->IsExpandable();
    default:
        return true;
    }
}

SymScalar OverTerms(const SymScalar& operand, const SymScalar& empty,
                    const std::function<SymScalar(const SymScalar&)>& term)
{
    if (operand.GetNode()->Kind() != RValue::kSum)
        return empty;
    SymScalar total(0);
    // The cast to NaryRValue relies on the kind check above, which lets only sums through.
    SymScalarListIterator it(static_cast<const NaryRValue*>(operand.GetNode())->GetOperands());
    for (SymScalar* t = it.FirstScalar(); t != nullptr; t = it.NextScalar())
        total += term(*t);
    return total.GetNode()->Simplify();
}

SCReal Simpson(const SymScalar& f, const SymScalar& x, const SCReal& a, const SCReal& b, int intervals)
{
    const SCReal h = (b - a) * SCReal(1.0 / intervals);
    SCReal sum = f.ValueAt(x, a);
    SCReal t = a;
    // Each turn adds an odd point with weight 4 and an even one with weight 2. With 4 intervals it
    // runs once, and the lines after it add the last odd point and b, giving weights 1, 4, 2, 4,
    // 1.
    for (int i = 0; i < intervals / 2 - 1; ++i) {
        t += h;
        sum += SCReal(4.0) * f.ValueAt(x, t);
        t += h;
        sum += SCReal(2.0) * f.ValueAt(x, t);
    }
    t += h;
    sum += SCReal(4.0) * f.ValueAt(x, t);
    sum += f.ValueAt(x, b);
    ++EvaluationCounter;
    return sum * h * SCReal(1.0 / 3.0);
}

std::wstring LimitsText(const SymScalar (&operands)[4], TextSyntax syntax, int option, const wchar_t* name,
                        const wchar_t* mathematicaName)
{
    // The inner parentheses make the first addition involve a std::wstring, since two wide
    // character pointers cannot be added.
    if (syntax == TextSyntax::kMaple)
        return name + (L"(" + SyntaxText(operands[0], syntax, option)) + L"," +
               SyntaxText(operands[1], syntax, option) + L"=" + SyntaxText(operands[2], syntax, option) +
               L".." + SyntaxText(operands[3], syntax, option) + L")";
    return CallText(syntax, option, name, mathematicaName,
                    {operands[0], operands[1], operands[2], operands[3]});
}

std::wstring LimitsMathML(const SymScalar (&operands)[4], const wchar_t* element,
                          const MathMLOptions& options)
{
    // The qualifiers come before the function, so operand 0 is written last.
    return MathMLElement(L"apply", MathMLEmptyElement(element) +
                                       MathMLElement(L"bvar", operands[1].GetMathMLText(options)) +
                                       MathMLElement(L"lowlimit", operands[2].GetMathMLText(options)) +
                                       MathMLElement(L"uplimit", operands[3].GetMathMLText(options)) +
                                       operands[0].GetMathMLText(options));
}

} // namespace calculus_support
