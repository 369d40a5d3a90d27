#pragma once
// A list of owned wide strings, used as a small set of names. Equality is
// exact; duplicates stay if a caller adds them (test Contains first).

#include "expr/base/SCList.h"

#include <string>

class CEStringList : public SCList
{
public:
    CEStringList() = default;
    ~CEStringList() override;

    // Appends a heap copy of text.
    void Add(const std::wstring& text);
    // The stored string equal to text, or null.
    const std::wstring* Find(const std::wstring& text) const;
    bool Contains(const std::wstring& text) const { return Find(text) != nullptr; }
    // Unlinks and deletes the first stored string equal to text.
    void Remove(const std::wstring& text);
    // Deletes every string and empties the list.
    void Clear();

    // Typed views of the list's elements.
    static const std::wstring& StringOf(const void* element)
    {
        return *static_cast<const std::wstring*>(element);
    }
};
