#pragma once
// Options of every content-MathML operation, and the element helpers that the
// node writers share.

#include <map>
#include <string>

struct MathMLOptions
{
    // Every variable writes its current value into its `ci` start tag.
    bool withVariableValues = false;
    // With withVariableValues: values by variable name that take the place
    // of the ones the variables' own nodes hold (a result keeps the values
    // it was computed with; a figure's variables may have moved on since).
    // Names not in the map write their node's value.
    const std::map<std::wstring, double>* currentValues = nullptr;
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
