#pragma once
// User functions: a function given by an expression in one variable
// (f(x) = x² + 1), a generic function known only by its name, and a derivative
// of a generic function (f', f''). Expressions apply them through
// FunctionApplication nodes and share them through SymFunction handles.
//
// A generic function always carries a working definition, so that f(x) can be
// evaluated and plotted while it stays symbolic in printed results: the
// function lookup map gives it a sample definition until the user defines it.

#include <cstdint>
#include <string>

#include "expr/core/SymScalar.h"
#include "expr/names/SCName.h"
#include "expr/names/SymFunction.h"
#include "expr/numbers/SCRealRange.h"

class SCReadFile;
class SCWriteFile;
class SymFunctionLookupMap;

// Type and ranges of a function's graph; kind 2 is a parametric function.
// The first range is the horizontal extent, the second the vertical one.
struct FunctionGraphSettings
{
    int kind = 0;
    SCRealRange first{SCReal(-6.0), SCReal(6.0)};
    SCRealRange second{SCReal(0.0), SCReal(5.0)};
};

class SymBaseFunction
{
public:
    // Kinds, also written to streams.
    enum FunctionKind : int {
        kNoFunction = 0,
        kBodyFunction = 1,
        kGenericFunction = 3,
        kDerivativeFunction = 4,
    };

    SymBaseFunction() = default;
    SymBaseFunction(const SymBaseFunction&) = delete;
    SymBaseFunction& operator=(const SymBaseFunction&) = delete;

    // --- Counting (see SymFunction) -----------------------------------------
    void AddUse() { ++m_useCount; }
    void ReleaseUse()
    {
        if (m_useCount < 2)
            delete this;
        else
            --m_useCount;
    }
    std::int32_t UseCount() const { return m_useCount; }

    // --- The function interface, in its design order ---------------------------
    virtual void Rebuild() = 0;
    virtual SymBaseFunction* Clone() const = 0;
    virtual void Read(SCReadFile& in);
    virtual void Write(SCWriteFile& out) const;
    virtual void ZeroIndexes();
    virtual int Kind() const;
    // The function applied to an argument.
    virtual SymScalar Apply(const SymScalar& argument) const = 0;
    virtual SCReal Evaluate(SCReal x) const = 0;
    virtual SymFunction Derivative() const = 0;
    virtual SCName GetName() const;
    // 0 equal, 1 this after the other, 2 before it; across kinds by kind.
    virtual int Compare(const SymBaseFunction& other) const;
    virtual SymFunction GetDefinition() const;
    virtual int GetDefinitionVersion() const;
    virtual int SetDefinition(const SymFunction& definition);
    // The instance of this function that the map keeps (see the map).
    virtual SymFunction Consolidate(SymFunctionLookupMap& map) const;
    virtual ~SymBaseFunction() = default;
    virtual std::wstring GetMathMLText(bool flag) const;
    // The function in the program's syntax: its name, D(...) for derivatives.
    virtual std::wstring GetText() const;

protected:
    // A handle on this function (count + 1).
    SymFunction Self() const;
    // The comparison of two functions of this kind.
    virtual int CompareSameKind(const SymBaseFunction& other) const;

private:
    std::int32_t m_useCount = 0;
};

// A function given by an expression in one variable. It has no name.
class SymFunctionBody : public SymBaseFunction
{
public:
    SymFunctionBody() = default; // both handles the integer 0
    SymFunctionBody(const SymScalar& body, const SymScalar& variable) : m_body(body), m_variable(variable) {}

    void Rebuild() override;
    SymBaseFunction* Clone() const override;
    // The body, then the variable, as handles.
    void Read(SCReadFile& in) override;
    void Write(SCWriteFile& out) const override;
    void ZeroIndexes() override;
    int Kind() const override;
    // The body with the argument substituted for the variable.
    SymScalar Apply(const SymScalar& argument) const override;
    SCReal Evaluate(SCReal x) const override;
    // The body differentiated by the variable and simplified.
    SymFunction Derivative() const override;
    // A content-MathML lambda: <lambda><bvar>variable</bvar>body</lambda>.
    std::wstring GetMathMLText(bool flag) const override;

    const SymScalar& GetBody() const { return m_body; }
    const SymScalar& GetVariable() const { return m_variable; }

protected:
    // Equal bodies under a renaming of the variable are equal functions:
    // x² in x equals t² in t, and differs from x² in t.
    int CompareSameKind(const SymBaseFunction& other) const override;

private:
    SymScalar m_body;
    SymScalar m_variable;
};

// A function known by its name, with a working definition.
class SymGenericFunction : public SymBaseFunction
{
public:
    SymGenericFunction() = default; // empty name, no definition, default settings
    SymGenericFunction(const SCName& name, const SymFunction& definition)
        : m_name(name), m_definition(definition)
    {
    }

    void Rebuild() override;
    SymBaseFunction* Clone() const override;
    void Read(SCReadFile& in) override;
    void Write(SCWriteFile& out) const override;
    void ZeroIndexes() override;
    int Kind() const override;
    SymScalar Apply(const SymScalar& argument) const override;
    SCReal Evaluate(SCReal x) const override;
    SymFunction Derivative() const override;
    SCName GetName() const override;
    SymFunction GetDefinition() const override;
    int GetDefinitionVersion() const override;
    // definition := g, the version goes up, the function counts as defined.
    int SetDefinition(const SymFunction& definition) override;
    SymFunction Consolidate(SymFunctionLookupMap& map) const override;
    std::wstring GetMathMLText(bool flag) const override;
    std::wstring GetText() const override;
    virtual std::wstring GetMathMLElementName() const; // "fn"

    bool IsDefined() const { return m_defined; }
    const FunctionGraphSettings& GetGraphSettings() const { return m_settings; }
    void SetGraphSettings(const FunctionGraphSettings& settings) { m_settings = settings; }

protected:
    int CompareSameKind(const SymBaseFunction& other) const override;

private:
    SCName m_name;
    SymFunction m_definition;
    bool m_defined = false;
    std::int32_t m_version = 0;       // not stored
    FunctionGraphSettings m_settings; // not stored
};

// The derivative of a generic function or of another derivative. It keeps
// the derivative of the inner function's definition and recomputes it when
// that definition has changed since.
class SymDerivativeFunction : public SymBaseFunction
{
public:
    SymDerivativeFunction() = default; // empty handles, cached version 0
    explicit SymDerivativeFunction(const SymFunction& inner);

    void Rebuild() override;
    SymBaseFunction* Clone() const override;
    void Read(SCReadFile& in) override;
    void Write(SCWriteFile& out) const override;
    void ZeroIndexes() override;
    int Kind() const override;
    SymScalar Apply(const SymScalar& argument) const override;
    SCReal Evaluate(SCReal x) const override;
    SymFunction Derivative() const override;
    // The inner function's name with a prime on its base: f', f'', f'[1].
    SCName GetName() const override;
    SymFunction GetDefinition() const override;
    int GetDefinitionVersion() const override;
    SymFunction Consolidate(SymFunctionLookupMap& map) const override;
    std::wstring GetMathMLText(bool flag) const override;
    std::wstring GetText() const override;
    virtual std::wstring GetMathMLElementName() const; // "diff"

    const SymFunction& GetInner() const { return m_inner; }

protected:
    int CompareSameKind(const SymBaseFunction& other) const override;

private:
    // Refills the cache when the inner definition's version has moved.
    void Refresh() const;

    SymFunction m_inner;
    mutable SymFunction m_cache;
    mutable std::int32_t m_cachedVersion = 0;
};
