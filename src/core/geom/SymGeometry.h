#pragma once
// Base of every exact geometric value (vectors, points, lines, circles,
// transforms, curves, conics). It remembers the formulas object of the
// symbolic construction that made the value, through which conic algebra and
// transforms name their intermediate quantities.

class SymConstructionFormulas;
class SymbolicConstructionContext;

class SymGeometry
{
public:
    SymGeometry() = default;
    SymGeometry(const SymGeometry&) = default;
    SymGeometry& operator=(const SymGeometry&) = default;
    virtual ~SymGeometry() = default;

    SymConstructionFormulas* GetFormulas() const { return m_formulas; }
    void SetFormulas(SymConstructionFormulas* formulas) { m_formulas = formulas; }
    // The context of the formulas object; null when there is none.
    SymbolicConstructionContext* GetContext() const;

protected:
    SymConstructionFormulas* m_formulas = nullptr; // not owned
};
