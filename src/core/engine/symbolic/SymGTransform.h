#pragma once
// Transformations of the figure with their exact maps: beside the numeric
// transform of its graph kind, each keeps the exact affine map it stands for,
// built from exact defining values (a translation vector, a mirror line, or
// a centre with an angle or factor). Every exact image in the figure starts
// from the map that SymbolicTransformOf finds.

#include "engine/graph/gtransform.h"
#include "engine/symbolic/QuantitativeSymEdge.h"
#include "engine/symbolic/SymGeomObj.h"
#include "geom/SymLine.h"
#include "geom/SymPoint.h"
#include "geom/SymTransform.h"
#include "geom/SymVector.h"

// The exact part of a transformation vertex: the formulas handle and the
// exact map (identity until built).
class SymGTransform : public SymGeomObj
{
public:
    explicit SymGTransform(SymConstructionFormulas* formulas) : SymGeomObj(formulas) {}
    SymGTransform(const SymGTransform&) = delete;
    SymGTransform& operator=(const SymGTransform&) = delete;
    virtual ~SymGTransform() = default;

    // Rebuilds the exact map from the exact defining values.
    virtual void UpdateExactMap() {}
    virtual bool IsTranslation() const { return false; }
    virtual bool IsDilatation() const { return false; }
    virtual bool IsReflection() const { return false; }

    SymTransform GetSymTransform() const { return m_map; }

protected:
    void SetSymTransform(const SymTransform& map) { m_map = map; }

private:
    SymTransform m_map;
};

// A rotation or dilatation: the exact centre and the exact parameter (angle
// or factor), which a measurement or a variable can drive.
class SymGCentralTransform : public SymGTransform, public QuantitativeSymEdge
{
public:
    explicit SymGCentralTransform(SymConstructionFormulas* formulas) : SymGTransform(formulas) {}

    SymPoint Centre() const { return m_centre; }
    void SetCentre(const SymPoint& centre) { m_centre = centre; }
    const SymScalar& Parameter() const { return m_parameter; }

    // The value part: the exact parameter.
    SymScalar Value() const override { return SymScalar(); }
    const SymScalar& value_ref() const override { return m_parameter; }
    SymScalar& value_ref() override { return m_parameter; }
    void set_value(const SymScalar& s) override { m_parameter = s; }
    // The parameter takes the number, and so does the numeric kind.
    void set_number(const SCReal& x) override;
    // The parameter the images show (the rotation's own when none does).
    SCReal current_measure_value() const override;

protected:
    // The numeric rotation or dilatation this exact part belongs to.
    virtual gcentral_transform& NumericPart() = 0;
    virtual const gcentral_transform& NumericPart() const = 0;
    // The numeric parameter follows the exact one, and the numeric map is
    // rebuilt.
    void UpdateNumericPart();

private:
    SymPoint m_centre;
    SymScalar m_parameter;
};

class SymGTranslation : public gtranslation, public SymGTransform
{
public:
    SymGTranslation(SymConstructionFormulas* formulas, const SymVector& v);

    bool IsTranslation() const override { return true; }
    // Free with three definition edges (its vector and that vector's two
    // points): placed from the vector among them.
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    // The numeric map, then the exact one.
    void rebuild() override;

    SymVector TranslationVector() const { return m_vector; }
    void SetTranslationVector(const SymVector& v) { m_vector = v; }

private:
    SymVector m_vector;
};

class SymGReflection : public greflection, public SymGTransform
{
public:
    SymGReflection(SymConstructionFormulas* formulas, const SymLine& axis);

    bool IsReflection() const override { return true; }
    void UpdateExactMap() override;
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;

    SymLine Mirror() const { return m_mirror; }
    void SetMirror(const SymLine& axis) { m_mirror = axis; }

private:
    SymLine m_mirror;
};

class SymGRotation : public grotation, public SymGCentralTransform
{
public:
    // The exact parameter's setter (the numeric value hook is unused here).
    using SymGCentralTransform::set_value;
    SymGRotation(SymConstructionFormulas* formulas, const SymPoint& centre, const SymScalar& angle);

    // About the origin when both exact centre coordinates are zero
    // expressions, else about the centre.
    void UpdateExactMap() override;
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    void bind_value_nodes(VariableEngine& engine) override { bind_value_node(&engine); }
    void update_from_nodes(VariableEngine& engine) override { update_from_node(engine); }
    void push_to_nodes(VariableEngine&) override { push_value(); }
    void register_nodes(VariableEngine& engine) override { register_node(engine); }
    bool has_bound_nodes() const override { return is_bound(); }

protected:
    gcentral_transform& NumericPart() override { return *this; }
    const gcentral_transform& NumericPart() const override { return *this; }
};

class SymGDilatation : public gdilatation, public SymGCentralTransform
{
public:
    // The exact parameter's setter (the numeric value hook is unused here).
    using SymGCentralTransform::set_value;
    SymGDilatation(SymConstructionFormulas* formulas, const SymPoint& centre, const SymScalar& factor);

    bool IsDilatation() const override { return true; }
    void UpdateExactMap() override;
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    void bind_value_nodes(VariableEngine& engine) override { bind_value_node(&engine); }
    void update_from_nodes(VariableEngine& engine) override { update_from_node(engine); }
    void push_to_nodes(VariableEngine&) override { push_value(); }
    void register_nodes(VariableEngine& engine) override { register_node(engine); }
    bool has_bound_nodes() const override { return is_bound(); }

protected:
    gcentral_transform& NumericPart() override { return *this; }
    const gcentral_transform& NumericPart() const override { return *this; }
};

// The exact part of a transformation vertex (type codes 30 to 33), or null
// for any other object.
SymGTransform* SymbolicTransformOf(const gobject* object);

inline SymGTransform* gobject_as_SymGTransform(const gobject* object)
{
    return SymbolicTransformOf(object);
}
