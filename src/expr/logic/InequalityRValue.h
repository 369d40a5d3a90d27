#pragma once
// An inequality, left side ρ right side, with ρ one of four relations given by
// its code. A condition: numerically 1 when the relation holds for the
// operands' values, else 0.

#include "expr/operators/BinaryRValue.h"

class InequalityRValue : public BinaryRValue
{
public:
    enum Relation : int {
        kLess = 0,
        kLessOrEqual = 1,
        kGreaterOrEqual = 2,
        kGreater = 3,
    };

    InequalityRValue() = default;
    InequalityRValue(SymScalar lhs, SymScalar rhs, int relation)
        : BinaryRValue(lhs, rhs), m_relation(relation)
    {
    }

    int Kind() const override;
    // L ρ R; the non-strict relations print as U+2264 and U+2265.
    std::wstring GetText(int digits) const override;
    bool IsCondition() const override;
    RValue* NewFromOperands(SymScalar lhs, SymScalar rhs) const override;
    SCReal CombineValues(const SCReal& lhs, const SCReal& rhs) const override;
    // "lt", "leq", "geq", "gt"; empty for a code outside 0 to 3.
    std::wstring OperatorName() const override;

    int GetRelation() const { return m_relation; }
    // "<" 0, "<=" and U+2264 1, ">=" and U+2265 2, ">" 3; any other text 0.
    static int RelationFromText(const std::wstring& text);
    // The relation's own text; empty for a code outside 0 to 3.
    static std::wstring RelationText(int relation);

private:
    std::int32_t m_relation = kLess;
};
