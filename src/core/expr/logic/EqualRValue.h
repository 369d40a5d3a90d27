#pragma once
// An equation, left side = right side. A statement about its sides, not a
// number: its value is always 0 and it is not a condition. The flag is carried
// into every equation derived from this one and stored with it.

#include "expr/operators/BinaryRValue.h"
#include "expr/operators/SyntaxText.h"

class EqualRValue : public SyntaxTextNode<BinaryRValue>
{
public:
    EqualRValue() = default;
    EqualRValue(SymScalar lhs, SymScalar rhs, bool flag = false)
        : SyntaxTextNode<BinaryRValue>(lhs, rhs), m_flag(flag)
    {
    }

    // The two sides, then the flag (32-bit 0 or 1).
    void Write(SCWriteFile& file) override;
    void Read(SCReadFile& file) override;
    int KindOf() const override;
    // The equation of the two sides' derivatives, flag kept.
    SymScalar Derivative(const SymScalar& variable) const override;
    // Cross-multiplied: nL·dR = nR·dL, simplified.
    SymScalar RationalSimplify() const override;
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    RValue* NewFromOperands(SymScalar lhs, SymScalar rhs) const override;
    SCReal CombineValues(const SCReal& lhs, const SCReal& rhs) const override;
    std::wstring OperatorName() const override;

    bool GetFlag() const { return m_flag; }

protected:
    // L "=" R; Mathematica and Java/C write "==".
    std::wstring TextIn(TextSyntax syntax, int option) const override;

private:
    bool m_flag = false;
};
