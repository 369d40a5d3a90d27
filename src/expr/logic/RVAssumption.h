#pragma once
// An assumption on an expression: sense 0 states expression > 0, sense 1
// expression < 0. Assumptions travel with an expression inside an
// RVExpressionWithAssumptions.

#include "expr/operators/UnaryRValue.h"

class RVAssumption : public UnaryRValue
{
public:
    enum Sense : int {
        kPositive = 0,
        kNegative = 1,
    };

    RVAssumption() = default;
    RVAssumption(SymScalar expression, int sense) : UnaryRValue(expression), m_sense(sense) {}

    int Kind() const override;
    // expression ">0" or "<0"
    std::wstring GetText(int digits) const override;
    // "<apply><gt/>" (or lt) expression, the integer 0, "</apply>"
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    bool IsCondition() const override;
    RValue* NewFromOperands(SymScalar expression) const override;
    SCReal CombineValues(const SCReal& expression) const override;

    int GetSense() const { return m_sense; }

private:
    std::int32_t m_sense = kPositive;
};
