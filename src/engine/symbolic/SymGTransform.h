#pragma once
// The exact side of a transformation vertex: the exact affine map it stands
// for. The objects it maps read the map to give their images exact values.

#include "engine/symbolic/SymGeomObj.h"
#include "geom/SymTransform.h"

class gobject;

class SymGTransform : public SymGeomObj
{
public:
    explicit SymGTransform(SymConstructionFormulas* formulas) : SymGeomObj(formulas) {}
    virtual ~SymGTransform() = default;

    // The operations, in the order of their design.
    virtual void UpdateExactMap() {}
    virtual bool IsTranslation() const { return false; }
    virtual bool IsDilatation() const { return false; }
    virtual bool IsReflection() const { return false; }

    SymTransform GetSymTransform() const { return m_map; }

protected:
    SymGTransform(const SymGTransform&) = default;
    SymGTransform& operator=(const SymGTransform&) = default;
    void SetSymTransform(const SymTransform& map) { m_map = map; }

private:
    SymTransform m_map; // identity at construction
};

// The exact part of a transformation vertex (type codes 30 to 33), or null.
const SymGTransform* SymbolicTransformOf(const gobject* object);
SymGTransform* SymbolicTransformOf(gobject* object);
inline const SymGTransform* gobject_as_SymGTransform(const gobject* object)
{
    return SymbolicTransformOf(object);
}
