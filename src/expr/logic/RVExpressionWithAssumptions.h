#pragma once
// An expression together with the assumptions under which it was derived. Its
// value is the expression's; the assumptions are kept for simplification and
// written with it.

#include "expr/nary/SymScalarList.h"
#include "expr/operators/UnaryRValue.h"

class RVExpressionWithAssumptions : public UnaryRValue
{
public:
    RVExpressionWithAssumptions() = default;
    RVExpressionWithAssumptions(SymScalar expression, const SymScalarList& assumptions)
        : UnaryRValue(expression), m_assumptions(assumptions)
    {
    }

    int Kind() const override;
    // The expression's own text.
    std::wstring GetText(int digits) const override;
    // "<list>" expression, each assumption, "</list>"
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    RValue* NewFromOperands(SymScalar expression) const override;
    SCReal CombineValues(const SCReal& expression) const override;

    const SymScalarList& GetAssumptions() const { return m_assumptions; }

private:
    SymScalarList m_assumptions;
};
