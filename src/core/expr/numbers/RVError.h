#pragma once
// Error marker: the value of a text the algebra input cannot parse (the
// parser's code) and of a search for a common element that finds none (0).

#include "expr/core/RValue.h"

class RVError : public RValue
{
public:
    RVError() = default;
    explicit RVError(int code) : m_code(code) {}

    void Write(SCWriteFile& file) override;
    void Read(SCReadFile& file) override;
    int KindOf() const override;

    int GetCode() const { return m_code; }

private:
    std::int32_t m_code = 0;
};
