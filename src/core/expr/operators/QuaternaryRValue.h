#pragma once
// Base of every inner node with four operands: four-operand nodes (unevaluated sums and definite integrals).
// It implements once what only depends on the operands (storage, access,
// evaluation with the stamp cache, substitution, copying, rebuilding,
// dependency marks, comparison, visiting); a concrete class
// supplies its kind, NewFromOperands, CombineValues and normally OperatorName.
// A node made empty has integer 0 operands until they are given or read.

#include <string>

#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"

class QuaternaryRValue : public RValue
{
public:
    QuaternaryRValue() = default;
    QuaternaryRValue(SymScalar a0, SymScalar a1, SymScalar a2, SymScalar a3);

    // Common part, then the operand handles in operand order.
    void Write(SCWriteFile& file) override;
    void Read(SCReadFile& file) override;
    SCReal NumericValue() const override;
    void Reevaluate() override;
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    SymScalar Substitute(const SymScalar& variable, const SymScalar& value, int option) const override;
    SCReal NumericValueAt(const SymScalar& variable, SCReal value) const override;
    SymScalar Copy() const override;
    void VisitOperands(SymScalarFunctional& functional) override;
    int CompareOperands(const RValue& other, const SymScalarComparison& comparison) const override;
    SymScalar GetFirstOperand() const override;
    SymScalar GetSecondOperand() const override;
    SymScalar GetThirdOperand() const override;
    SymScalar* GetFirstOperandPtr() override;
    SymScalar* GetSecondOperandPtr() override;
    SymScalar GetFourthOperand() const { return m_operands[3]; }
    int OperandCount() const override;
    RValue* Rebuild() override;
    RValue* NewNode() override;
    bool IsConstant() const override;
    void MarkDependencies(const SymScalar& variable) override;

    // New node of the receiver's own class over the given operands.
    virtual RValue* NewFromOperands(SymScalar a0, SymScalar a1, SymScalar a2, SymScalar a3) const = 0;
    // The operator's numeric function of the operand values.
    virtual SCReal CombineValues(const SCReal& v0, const SCReal& v1, const SCReal& v2,
                                 const SCReal& v3) const = 0;
    // The content-MathML element name; empty by default.
    virtual std::wstring OperatorName() const;

protected:
    static constexpr int kOperandCount = 4;
    // The stored operand handles; a visitor may replace them in place.
    SymScalar m_operands[kOperandCount];

private:
    RValue* NewFromArray(const SymScalar* operands) const;
    SCReal CombineArray(const SCReal* values) const;
};
