#pragma once
// The value type that holds a variable's name. This is the plain-name core
// that expression nodes need; subscripted names and the per-syntax spellings
// build on it.

#include <string>

class SCName
{
public:
    SCName() = default;
    explicit SCName(const std::wstring& text) : m_text(text) {}
    SCName(const SCName&) = default;
    SCName& operator=(const SCName&) = default;
    virtual ~SCName() = default;

    // The name in the program's own syntax.
    virtual std::wstring GetText() const { return m_text; }

    // 0 equal, 1 this name after the other, 2 this name before it: the texts
    // by code unit, then by length.
    int Compare(const SCName& other) const;
    bool operator==(const SCName& other) const { return Compare(other) == 0; }

private:
    std::wstring m_text;
};
