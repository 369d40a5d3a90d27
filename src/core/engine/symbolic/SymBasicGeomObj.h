#pragma once
// The exact value of a point, line, vector or circle as up to three stored
// scalars and a kind: a point (x, y), a line's coefficient vector and
// constant, a vector's two components, a circle's centre and radius. The
// form word says how the first two scalars read as a vector (Cartesian,
// unit or polar). Stores replace the value wholesale; reads build new values
// every time. SymGBasicLine is the part of lines, segments and vectors,
// SymGCirc that of points and circles.

#include <array>
#include <cstdint>

#include "engine/symbolic/SymExactRecipe.h"
#include "engine/symbolic/SymGeomObj.h"
#include "expr/core/SymScalar.h"
#include "geom/SymCircle.h"
#include "geom/SymLine.h"
#include "geom/SymPoint.h"

class SymTransform;
class gobject;
class s_line;
class s_point;

class SymBasicGeomObj : public SymGeomObj
{
public:
    // Stored kinds: the type codes of the kinds held.
    enum : int32_t { kNone = -1, kCircle = 5, kPoint = 6, kLine = 7, kVector = 14 };

    SymBasicGeomObj(SymConstructionFormulas* formulas, int32_t kind);
    SymBasicGeomObj(const SymBasicGeomObj& other) = default;
    SymBasicGeomObj& operator=(const SymBasicGeomObj& other);
    virtual ~SymBasicGeomObj() = default;

    // (s0, s1) as a vector of the stored form: a line's normal, a vector.
    virtual SymVector DirectionVector() const;
    // The object's point at parameter t; the base answers (t, 0).
    virtual SymPoint PointAt(const SymScalar& t) const;

    // Stores; none touches the numeric side or any flag.
    void SetSymbolicPoint(const SymVector& p);
    void SetSymbolicVector(const SymVector& v);
    void SetSymbolicLine(const SymLine& line);
    void SetSymbolicCircle(const SymCircle& circle);
    // The centre only: kind, s2 and form kept.
    void SetSymbolicCentre(const SymVector& centre);
    void SetSymbolicScalar(const SymScalar& s, int32_t form);
    // The exact curve parameter of a point that lies on a curve (scalar 3).
    void SetCurveParameter(const SymScalar& t) { m_scalars[3] = t; }
    // Numbers, not formulas, into the cached values (free parameters that
    // are not marked take them).
    void SetLineValues(const s_line& line);
    // The stored scalars' cached values brought up to date from the
    // variables' numbers (their trees unchanged) by the walk given.
    void ReevaluateStored(SymScalarFunctional& reevaluate);

    // Reads.
    SymPoint SymbolicPoint() const { return SymPoint(m_scalars[0], m_scalars[1]); }
    SymLine SymbolicLine() const { return SymLine(DirectionVector(), m_scalars[2]); }
    const SymScalar& SymbolicScalar() const { return m_scalars[2]; }
    SymScalar SymbolicArea() const;
    SymScalar SymbolicCircumference() const;
    SymCircle SymbolicCircle() const { return SymCircle(SymbolicPoint(), m_scalars[2]); }

    // The stored value replaced by its image under t; kinds other than 5, 6,
    // 7 and 14 are left.
    void ApplySymbolicTransform(const SymTransform& t);
    // Gives `target` the image of this value under t (or its inverse); mode
    // -1 stores the image line with its coefficients negated.
    void StoreTransformedInto(SymBasicGeomObj& target, const SymTransform& t, bool inverse, int mode) const;

    int32_t stored_kind() const { return m_kind; }
    int32_t form() const { return m_form; }
    const SymScalar& scalar(int i) const { return m_scalars[static_cast<std::size_t>(i)]; }
    // What the stored value was last built from (see SymExactRecipe).
    SymExactRecipe& recipe() { return m_recipe; }
    const SymExactRecipe& recipe() const { return m_recipe; }

protected:
    SymScalar& scalar_ref(int i) { return m_scalars[static_cast<std::size_t>(i)]; }

private:
    int32_t m_kind;
    std::array<SymScalar, 4> m_scalars;
    int32_t m_form = 0;
    SymExactRecipe m_recipe;
};

class SymGBasicLine : public SymBasicGeomObj
{
public:
    explicit SymGBasicLine(SymConstructionFormulas* formulas) : SymBasicGeomObj(formulas, kLine) {}
};

class SymGCirc : public SymBasicGeomObj
{
public:
    SymGCirc(SymConstructionFormulas* formulas, int32_t kind) : SymBasicGeomObj(formulas, kind) {}
    virtual void TransformSymbolic(const SymTransform& t) { ApplySymbolicTransform(t); }
};

// The exact map of a transformation vertex into out; false when the object
// is not a transformation.
bool exact_map_of(const gobject& transformation, SymTransform& out);
// The point's numbers with the variable taken at x.
s_point exact_value_at(const SymVector& p, const SymScalar& variable, const SCReal& x);
bool is_finite_value(const s_point& p);
