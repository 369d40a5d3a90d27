#pragma once
// The value type that holds a name: variables, user functions and engine
// objects all pass their names as SCName. It owns exactly one name object,
// plain or subscripted; copies clone it.
//
// Text is split into base and subscript by the subscript rule: "x[1]" is
// base x, subscript 1; a text without a non-empty base before the first "["
// and a non-empty subscript up to the first "]" stays a plain name. A text
// with anything after that first "]" ("x[1]y", "x[a[2]]") is refused with
// InvalidNameText: cutting the rest off would merge distinct names.

#include <memory>
#include <stdexcept>
#include <string>

#include "expr/names/AbstractName.h"
#include "layout/MUIObjectRef.h"

class SCReadFile;
class SCWriteFile;

class InvalidNameText : public std::invalid_argument
{
public:
    explicit InvalidNameText(const std::wstring& text);
    const std::wstring& Text() const { return m_text; }

private:
    std::wstring m_text;
};

class SCName
{
public:
    SCName(); // an empty plain name
    // Split by the subscript rule; throws InvalidNameText (see above).
    explicit SCName(const std::wstring& text);
    // A subscripted name, taken as it stands.
    SCName(const std::wstring& base, const std::wstring& subscript);
    // Takes ownership; a null name becomes an empty plain name.
    explicit SCName(std::unique_ptr<AbstractName> name);
    SCName(const SCName& other);
    SCName& operator=(const SCName& other);
    virtual ~SCName();

    // The name in the program's own syntax.
    virtual std::wstring GetText() const;

    // Whether text is accepted by SCName(text).
    static bool IsAcceptedText(const std::wstring& text);

    // 0 equal, 1 this name after the other, 2 before it.
    int Compare(const SCName& other) const;
    bool operator==(const SCName& other) const { return Compare(other) == 0; }
    bool operator!=(const SCName& other) const { return Compare(other) != 0; }

    MUIObjectRef GetDisplayObject() const;
    SCName Primed() const;

    // A 32-bit kind (0 plain, 1 subscripted) and the name's strings. Reading
    // any kind but 1 gives a plain name.
    void Write(SCWriteFile& out) const;
    void Read(SCReadFile& in);

    // The held name: its syntax texts, subscript flag and MathML.
    const AbstractName& GetName() const { return *m_name; }

private:
    std::unique_ptr<AbstractName> m_name; // never null
};
