#pragma once
// Counted handle of a user function (SymBaseFunction): held by the nodes that
// apply the function, by the document's function variables and by the
// function lookup map. Copying holds the object once more; the handle that
// lets go while the count is below 2 deletes it.

#include <string>

class SCReadFile;
class SCWriteFile;
class SymBaseFunction;

class SymFunction
{
public:
    SymFunction() = default; // empty
    explicit SymFunction(SymBaseFunction* function);
    SymFunction(const SymFunction& other);
    SymFunction& operator=(const SymFunction& other);
    virtual ~SymFunction();

    // The held function's content MathML; empty for an empty handle.
    virtual std::wstring GetMathMLText(bool flag) const;

    SymBaseFunction* Get() const { return m_function; }
    SymBaseFunction* operator->() const { return m_function; }
    SymBaseFunction& operator*() const { return *m_function; }
    explicit operator bool() const { return m_function != nullptr; }

    // The function's kind (32-bit), then its own form.
    void Write(SCWriteFile& out) const;
    // Reads the kind; 1, 3 and 4 replace the held function by a new empty one
    // of that kind, which then reads itself. Any other kind keeps the held
    // function and reads nothing more; false tells the caller the stream is
    // not a function.
    bool Read(SCReadFile& in);
    void ZeroIndexes();

private:
    void Hold(SymBaseFunction* function);
    void LetGo();

    SymBaseFunction* m_function = nullptr;
};
