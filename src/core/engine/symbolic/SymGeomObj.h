#pragma once
// The marker base of every symbolic graph object: the handle (not owned) of
// the figure's formulas object, which the engine makes once and every
// symbolic object hands on to the objects it creates.

class SymConstructionFormulas;

class SymGeomObj
{
public:
    explicit SymGeomObj(SymConstructionFormulas* formulas) : m_formulas(formulas) {}

    SymConstructionFormulas* GetFormulas() const { return m_formulas; }

protected:
    ~SymGeomObj() = default;
    SymGeomObj(const SymGeomObj&) = default;
    SymGeomObj& operator=(const SymGeomObj&) = default;

private:
    SymConstructionFormulas* m_formulas;
};
