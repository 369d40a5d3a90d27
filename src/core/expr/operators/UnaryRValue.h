#pragma once
// Base of every inner node with one operand: unary operators and functions (sine, logarithm, ...).
// It implements once what only depends on the operands (storage, access,
// evaluation with the stamp cache, substitution, copying, rebuilding,
// dependency marks, comparison, visiting, texts and names); a concrete class
// supplies its kind, NewFromOperands, CombineValues and normally OperatorName.
// A node made empty has integer 0 operands until they are given or read.

#include <string>

#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"

class UnaryRValue : public RValue
{
public:
    UnaryRValue() = default;
    explicit UnaryRValue(SymScalar a0);

    // Common part, then the operand handles in operand order.
    void Write(SCWriteFile& file) override;
    void Read(SCReadFile& file) override;
    SCReal NumericValue() const override;
    void Reevaluate() override;
    std::wstring GetText(int digits) const override;
    void AppendText(std::wstring& out, int digits) const override;
    std::wstring GetMathematicaText(int option) const override;
    std::wstring GetJavaText() const override;
    std::wstring GetMapleText(int option) const override;
    std::wstring GetMupadText(int option) const override;
    std::wstring GetDeriveText(int option) const override;
    std::wstring GetMaximaText(int option) const override;
    std::wstring GetNspireText(int option) const override;
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    void AppendSyntaxText(std::wstring& out, TextSyntax syntax, int option) const override;
    void AppendMathMLText(std::wstring& out, const MathMLOptions& options) const override;
    SymScalar Substitute(const SymScalar& variable, const SymScalar& value, int option) const override;
    SCReal NumericValueAt(const SymScalar& variable, SCReal value) const override;
    SymScalar Copy() const override;
    bool IsInSimplifiedForm() const override;
    bool HasOperandNodesOf(const RValue& other) const override;
    void VisitOperands(SymScalarFunctional& functional) override;
    int CompareOperands(const RValue& other, const SymScalarComparison& comparison) const override;
    SymScalar GetFirstOperand() const override;
    SymScalar* GetFirstOperandPtr() override;
    int OperandCount() const override;
    RValue* Rebuild() override;
    RValue* NewNode() override;
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    bool IsConstant() const override;
    void MarkDependencies(const SymScalar& variable) override;

    // New node of the receiver's own class over the given operands.
    virtual RValue* NewFromOperands(SymScalar a0) const = 0;
    // The operator's numeric function of the operand values.
    virtual SCReal CombineValues(const SCReal& v0) const = 0;
    // The name in the program syntax; empty by default.
    virtual std::wstring OperatorName() const;

    // Names of the operator in each output syntax; by default derived from
    // OperatorName (first letter upper-cased for Mathematica, "Math." in front
    // for Java/C).
    virtual std::wstring GetMathematicaName() const;
    virtual std::wstring GetJavaName() const;
    virtual std::wstring GetMapleName() const;
    virtual std::wstring GetMupadName() const;
    virtual std::wstring GetDeriveName() const;
    virtual std::wstring GetMaximaName() const;
    virtual std::wstring GetNspireName() const;
    virtual std::wstring GetMathMLName() const;

protected:
    // UnaryRValue's own text in the syntax (its AppendSyntaxText).
    std::wstring SyntaxTextOf(TextSyntax syntax, int option) const;
    // The derivative of f(u) by the chain rule: 0 when the node is marked
    // independent of the variable, else outer(u, u') with u' the operand's own
    // derivative.
    SymScalar ChainRule(const SymScalar& variable,
                        SymScalar (*outer)(const SymScalar& u, const SymScalar& du)) const;

    static constexpr int kOperandCount = 1;
    // The stored operand handles; a visitor may replace them in place.
    SymScalar m_operands[kOperandCount];

private:
    RValue* NewFromArray(const SymScalar* operands) const;
    SCReal CombineArray(const SCReal* values) const;
};
