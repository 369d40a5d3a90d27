#pragma once
// The antiderivative int(f, x), not yet carried out, with the rules that
// carry it out (Integrate): sums term by term, constant factors pulled out,
// two-factor products by parts or by the closed form of an exponential times
// a sine or cosine, and elementary functions and powers of an argument
// linear in x through a rule object (IndefiniteIntegralGenerator) that knows
// one antiderivative. Whatever no rule covers stays an unevaluated node.
// Numerically it is worth the integral from 0 to the variable's value.

#include "expr/operators/BinaryRValue.h"
#include "expr/operators/SyntaxText.h"

class IndefiniteIntegralRValue : public SyntaxTextNode<BinaryRValue>
{
public:
    // One antiderivative rule: F with F' = f, both applied to an argument.
    class IndefiniteIntegralGenerator
    {
    public:
        virtual ~IndefiniteIntegralGenerator() = default;
        virtual SymScalar Antiderivative(const SymScalar& u) const = 0;
        virtual SymScalar Function(const SymScalar& u) const = 0;
    };

    // Integration by parts nested deeper than this gives up.
    static constexpr int kMaxDepth = 5;

    IndefiniteIntegralRValue() = default;
    IndefiniteIntegralRValue(SymScalar integrand, SymScalar variable)
        : SyntaxTextNode<BinaryRValue>(integrand, variable)
    {
    }

    int KindOf() const override;
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    // The form of GetMathMLText, appended.
    void AppendMathMLText(std::wstring& out, const MathMLOptions& options) const override
    {
        RValue::AppendMathMLText(out, options);
    }
    // The integrand for the integration variable; otherwise an unevaluated
    // derivative of this node.
    SymScalar Derivative(const SymScalar& variable) const override;
    bool IsExpandable() const override;
    bool IsExpanded() const override;
    // A sum integrand integrated term by term.
    SymScalar ExpandNode() const override;
    // The integral sign with empty limits, the integrand, "d" and the variable.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    RValue* NewFromOperands(SymScalar integrand, SymScalar variable) const override;
    // Simpson's rule with 100 intervals from 0 to the variable's value.
    SCReal CombineValues(const SCReal& integrand, const SCReal& variable) const override;
    std::wstring OperatorName() const override;

    // The antiderivative, or this node when no rule applies. `depth` counts
    // the integrations by parts around this one; every integral started on
    // the way (sum terms included) takes it on, so that the whole search stays
    // within kMaxDepth.
    SymScalar Integrate(int depth) const;

protected:
    // "int(" f "," x ")", Mathematica "Integrate[" f "," x "]".
    std::wstring TextIn(TextSyntax syntax, int option) const override;

private:
    // generator's antiderivative at u divided by the slope of u; this node
    // when u is not linear in the variable.
    SymScalar ApplyGenerator(const IndefiniteIntegralGenerator& generator, const SymScalar& u) const;
    // The rules for a product of two factors that both contain the variable;
    // false when none applies.
    bool IntegrateTwoFactors(const SymScalar& product, int depth, SymScalar& result) const;
    bool IntegrateByParts(const SymScalar& u, const SymScalar& dv, int depth, SymScalar& result) const;
    bool IntegrateExpTrig(const SymScalar& exponential, const SymScalar& trig, SymScalar& result) const;
    SymScalar IntegralOf(const SymScalar& integrand, int depth) const;
};
