#pragma once
// A formula with a special case: IfZero(t, z, g) is worth z where the test t
// is zero (within kZeroTolerance) and g everywhere else. Every text a person
// reads shows g alone; only the generated Java/C code carries the test.

#include "expr/operators/TernaryRValue.h"

class IfZeroRValue : public TernaryRValue
{
public:
    // |t| below this counts as zero, numerically and in the generated code.
    static constexpr double kZeroTolerance = 1e-8;
    // The same tolerance as the generated code writes it.
    static constexpr const wchar_t* kZeroToleranceText = L"1.0e-8";

    IfZeroRValue() = default;
    IfZeroRValue(SymScalar test, SymScalar zeroValue, SymScalar generalValue)
        : TernaryRValue(test, zeroValue, generalValue)
    {
    }

    int KindOf() const override;
    // g's text; the other syntaxes but Java/C fall back to it.
    std::wstring GetText(int digits) const override;
    // "(Math.abs(" T ")<1.0e-8 ? " Z " : " G ")": parenthesised, so that the
    // conditional stays one operand inside a sum or product.
    std::wstring GetJavaText() const override;
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    // IfZero(t, z', g'), not simplified.
    SymScalar Derivative(const SymScalar& variable) const override;
    // z when t is exactly the number zero; otherwise the node itself.
    SymScalar Simplify() const override;
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    RValue* NewFromOperands(SymScalar test, SymScalar zeroValue, SymScalar generalValue) const override;
    SCReal CombineValues(const SCReal& test, const SCReal& zeroValue,
                         const SCReal& generalValue) const override;
    std::wstring OperatorName() const override;
};
