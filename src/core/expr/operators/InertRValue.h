#pragma once
// Wrapper that hides its operand from polynomial arithmetic: the operand
// becomes an opaque leaf. Each wrapper carries the tag of the pass that made
// it, so that one pass unwraps only its own wrappers.

#include <cstdint>

#include "expr/operators/UnaryRValue.h"

class InertRValue : public UnaryRValue
{
public:
    InertRValue() = default;
    InertRValue(SymScalar operand, std::int64_t tag) : UnaryRValue(operand), m_tag(tag) {}

    int KindOf() const override;
    // The operand's content MathML: the wrapper only exists inside polynomial
    // arithmetic and has no element of its own.
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    // The form of GetMathMLText, appended.
    void AppendMathMLText(std::wstring& out, const MathMLOptions& options) const override
    {
        RValue::AppendMathMLText(out, options);
    }
    // 0: the hidden operand counts as a constant.
    SymScalar Derivative(const SymScalar& variable) const override;

    RValue* NewFromOperands(SymScalar operand) const override;
    SCReal CombineValues(const SCReal& v0) const override;
    std::wstring OperatorName() const override;

    std::int64_t GetTag() const { return m_tag; }
    const SymScalar& GetOperand() const { return m_operands[0]; }

private:
    std::int64_t m_tag = 0; // no tag for a node read back from a stream
};
