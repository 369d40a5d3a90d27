#pragma once
// An expression shown together with a substitution, f|x=a: the displayed
// symbol of an intermediate variable into which a value was substituted.
// Simplifying leaves it alone; numerically it is worth its expression (the
// point, an equation variable = value, is only shown).

#include "expr/operators/BinaryRValue.h"

class EvaluateAtRValue : public BinaryRValue
{
public:
    EvaluateAtRValue() = default;
    EvaluateAtRValue(SymScalar expression, SymScalar point) : BinaryRValue(expression, point) {}

    int KindOf() const override;
    // f "|" p, without parentheses of its own.
    std::wstring GetText(int digits) const override;
    // The algebra systems and Java/C have no notation for a shown
    // substitution; they get the expression, which already holds the
    // substituted value and gives the node its number.
    std::wstring GetMathematicaText(int option) const override;
    std::wstring GetJavaText() const override;
    std::wstring GetMapleText(int option) const override;
    std::wstring GetMupadText(int option) const override;
    std::wstring GetDeriveText(int option) const override;
    std::wstring GetMaximaText(int option) const override;
    std::wstring GetNspireText(int option) const override;
    // The expression's own MathML: content MathML has no form for the shown
    // substitution, and the value is the expression's.
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    // The form of GetMathMLText, appended.
    void AppendMathMLText(std::wstring& out, const MathMLOptions& options) const override
    {
        RValue::AppendMathMLText(out, options);
    }
    // The expression differentiated, at the same point.
    SymScalar Derivative(const SymScalar& variable) const override;

    RValue* NewFromOperands(SymScalar expression, SymScalar point) const override;
    SCReal CombineValues(const SCReal& expression, const SCReal& point) const override;
};
