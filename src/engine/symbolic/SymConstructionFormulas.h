#pragma once
// The exact formula routines of the symbolic constructions, one object per
// engine. Every routine names its intermediate quantities through the
// engine's construction context, which the object points to but does not own.

class SymbolicConstructionContext;

class SymConstructionFormulas
{
public:
    explicit SymConstructionFormulas(SymbolicConstructionContext* context) : m_context(context) {}

    SymbolicConstructionContext* GetContext() const { return m_context; }

private:
    SymbolicConstructionContext* m_context; // not owned
};
