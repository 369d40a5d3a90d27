#pragma once
// An expression with a use count: the element of the counting lists with
// which the intermediate-variable passes count how often each intermediate
// variable is used (SymScalarList::CountUse). Transparent in every text and
// value; never stored.

#include <cstdint>

#include "expr/operators/SyntaxText.h"
#include "expr/operators/UnaryRValue.h"

class RVScalarPlusCount : public SyntaxTextNode<UnaryRValue>
{
public:
    RVScalarPlusCount() = default;
    RVScalarPlusCount(SymScalar a, std::int32_t count) : SyntaxTextNode<UnaryRValue>(a), m_count(count) {}

    int KindOf() const override;
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    // The form of GetMathMLText, appended.
    void AppendMathMLText(std::wstring& out, const MathMLOptions& options) const override
    {
        RValue::AppendMathMLText(out, options);
    }
    // The negation of the operand; the count is not kept.
    SymScalar Negated() const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    RValue* NewFromOperands(SymScalar a) const override;
    SCReal CombineValues(const SCReal& a) const override;

    std::int32_t GetCount() const { return m_count; }
    // Counted once more, in place (the lists own their counted nodes).
    void Increment() { ++m_count; }

protected:
    // The operand's own text in the syntax.
    std::wstring TextIn(TextSyntax syntax, int option) const override;

private:
    std::int32_t m_count = 0;
};
