#pragma once
// An equation, left side = right side. A statement about its sides, not a
// number: its value is always 0 and it is not a condition. The flag is carried
// into every equation derived from this one and stored with it.

#include "expr/operators/BinaryRValue.h"

class EqualRValue : public BinaryRValue
{
public:
    EqualRValue() = default;
    EqualRValue(SymScalar lhs, SymScalar rhs, bool flag = false) : BinaryRValue(lhs, rhs), m_flag(flag) {}

    int Kind() const override;
    // L "=" R
    std::wstring GetText(int digits) const override;
    RValue* NewFromOperands(SymScalar lhs, SymScalar rhs) const override;
    SCReal CombineValues(const SCReal& lhs, const SCReal& rhs) const override;
    std::wstring OperatorName() const override;
    // The two sides, then the flag (32-bit 0 or 1).
    void Write(SCWriteFile& file) override;
    void Read(SCReadFile& file) override;

    bool GetFlag() const { return m_flag; }

private:
    bool m_flag = false;
};
