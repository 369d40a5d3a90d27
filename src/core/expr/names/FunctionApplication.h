#pragma once
// A user function applied to one argument: f(x), f'(x²). Its value is the
// function evaluated at the argument's value; simplifying it applies the
// function (a function given by an expression is replaced by its body with
// the argument substituted; generic functions and derivatives stay applied).

#include "expr/names/SCName.h"
#include "expr/names/SymFunction.h"
#include "expr/operators/UnaryRValue.h"

struct FunctionGraphSettings;

class FunctionApplication : public UnaryRValue
{
public:
    FunctionApplication() = default;
    FunctionApplication(const SymFunction& function, const SymScalar& argument);

    int KindOf() const override;
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    // The form of GetMathMLText, appended.
    void AppendMathMLText(std::wstring& out, const MathMLOptions& options) const override
    {
        RValue::AppendMathMLText(out, options);
    }
    // Chain rule: f'(u) · u'.
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar Simplify() const override;
    int CompareCanonical(const RValue& other) const override;
    // The operand, then the function in its own form. A stream whose function
    // kind is unknown fails.
    void Write(SCWriteFile& file) override;
    void Read(SCReadFile& file) override;

    RValue* NewFromOperands(SymScalar argument) const override;
    SCReal CombineValues(const SCReal& argument) const override;
    // The function's name in the program's syntax.
    std::wstring OperatorName() const override;
    // The function's name spelled as one token of each algebra syntax.
    std::wstring GetMathematicaName() const override;
    std::wstring GetJavaName() const override;
    // D(f), D(D(f)) for derivatives.
    std::wstring GetMapleName() const override;
    std::wstring GetMupadName() const override;
    std::wstring GetDeriveName() const override;
    std::wstring GetMaximaName() const override;
    std::wstring GetNspireName() const override;

    const SymFunction& GetFunction() const { return m_function; }
    // In place, for the consolidation of a tree's functions.
    void SetFunction(const SymFunction& function) { m_function = function; }

private:
    // Empty for a node made empty, until its function is read.
    SCName FunctionName() const;

    SymFunction m_function;
};

// When node applies a generic function, that function takes the settings;
// any other node is left alone.
void SetGenericFunctionSettings(const SymScalar& node, const FunctionGraphSettings& settings);
