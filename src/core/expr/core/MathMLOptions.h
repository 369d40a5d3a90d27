#pragma once
// Options of every content-MathML operation, and the element helpers that the
// node writers share.

#include <string>

struct MathMLOptions
{
    // Every variable writes its current value into its `ci` start tag.
    bool withVariableValues = false;
};

// "<name>content</name>"
inline std::wstring MathMLElement(const std::wstring& name, const std::wstring& content)
{
    return L"<" + name + L">" + content + L"</" + name + L">";
}

// "<name/>"
inline std::wstring MathMLEmptyElement(const std::wstring& name)
{
    return L"<" + name + L"/>";
}
