/*
 * Holds an exact point, line, vector or circle as plain scalars and maps it under exact
 * transforms. Setters take a geometric object apart into the scalars, and readers build it again,
 * with the form deciding how the first two combine into a vector. A transform therefore reads the
 * value by its kind, maps it and stores the image through the matching setter. The setters do not
 * touch the recipe, whereas assignment clears it.
 */
#include "engine/symbolic/SymBasicGeomObj.h"

#include "algebra/SymScalarFunctional.h"
#include "engine/symbolic/SymGTransform.h"
#include "geom/SymBaseVector.h"
#include "geom/SymTransform.h"
#include "geom/s_line.h"
#include "geom/s_point.h"

SymBasicGeomObj::SymBasicGeomObj(SymConstructionFormulas* formulas, int32_t kind)
    : SymGeomObj(formulas), m_kind(kind)
{
}

SymBasicGeomObj& SymBasicGeomObj::operator=(const SymBasicGeomObj& other)
{
    if (this == &other)
        return *this;
    m_kind = other.m_kind;
    m_scalars = other.m_scalars;
    m_form = other.m_form;
    // The recipe tells what this object's former value was built from, so it must not outlive that
    // value. The base part is not assigned either: the object keeps its own formulas.
    m_recipe.Clear();
    return *this;
}

SymVector SymBasicGeomObj::DirectionVector() const
{
    if (m_form == SymBaseVector::kUnit)
        return SymVector(m_scalars[0], m_scalars[1], true);
    if (m_form == SymBaseVector::kPolar)
        return SymVector(new SymPolarVector(m_scalars[0], m_scalars[1]));
    return SymVector(m_scalars[0], m_scalars[1]);
}

SymPoint SymBasicGeomObj::PointAt(const SymScalar& t) const
{
    return SymPoint(t, SymScalar(0));
}

void SymBasicGeomObj::SetSymbolicPoint(const SymVector& p)
{
    // Scalar 3 is left alone, so a curve parameter set earlier survives a new position.
    m_scalars[0] = p.GetX();
    m_scalars[1] = p.GetY();
    m_scalars[2] = SymScalar(0);
    m_kind = kPoint;
}

void SymBasicGeomObj::SetSymbolicVector(const SymVector& v)
{
    // The components and the form come from the same call and must stay together:
    // DirectionVector() would misread polar components under a Cartesian form.
    m_form = v.GetRepresentation().GetComponents(m_scalars[0], m_scalars[1]);
    m_kind = kVector;
}

void SymBasicGeomObj::SetSymbolicLine(const SymLine& line)
{
    SetSymbolicVector(line.GetNormal());
    m_scalars[2] = line.GetConstant();
    // Must follow SetSymbolicVector(), which has just set the kind to kVector.
    m_kind = kLine;
}

void SymBasicGeomObj::SetSymbolicCircle(const SymCircle& circle)
{
    const SymPoint centre = circle.Centre();
    m_scalars[0] = centre.GetX();
    m_scalars[1] = centre.GetY();
    m_scalars[2] = circle.Radius();
    m_kind = kCircle;
}

void SymBasicGeomObj::SetSymbolicCentre(const SymVector& centre)
{
    m_scalars[0] = centre.GetX();
    m_scalars[1] = centre.GetY();
}

void SymBasicGeomObj::SetSymbolicScalar(const SymScalar& s, int32_t form)
{
    m_scalars[2] = s;
    m_form = form;
}

void SymBasicGeomObj::SetLineValues(const s_line& line)
{
    // The numbers have to match what the scalars mean: a normal (0, 2) goes in as length 2 and
    // angle pi/2 for the polar form, but as 0 and 2 otherwise.
    if (m_form == SymBaseVector::kPolar) {
        m_scalars[0].SetValueIfFree(line.n.Length());
        m_scalars[1].SetValueIfFree(s_vector::Angle(line.n));
    } else {
        m_scalars[0].SetValueIfFree(line.n.x);
        m_scalars[1].SetValueIfFree(line.n.y);
    }
    m_scalars[2].SetValueIfFree(line.c);
}

SymScalar SymBasicGeomObj::SymbolicArea() const
{
    return Pi() * Pow(m_scalars[2], SymScalar(2));
}

SymScalar SymBasicGeomObj::SymbolicCircumference() const
{
    return (SymScalar(2) * Pi()) * m_scalars[2];
}

void SymBasicGeomObj::ApplySymbolicTransform(const SymTransform& t)
{
    switch (m_kind) {
    case kPoint:
        SetSymbolicPoint(SymTransform::ApplyToPoint(t, SymbolicPoint()));
        break;
    case kLine:
        SetSymbolicLine(SymTransform::ApplyToLine(t, SymbolicLine()));
        break;
    case kCircle: {
        // A transform scales the radius as well as moving the centre: radius 2 under scale 3
        // becomes 6. The setters used here leave the kind at kCircle.
        const SymScalar radius = SymbolicScalar() * t.Scale();
        SetSymbolicCentre(SymTransform::ApplyToPoint(t, SymbolicPoint()));
        SetSymbolicScalar(radius, 1);
        break;
    }
    case kVector:
        SetSymbolicVector(SymTransform::ApplyToVector(t, DirectionVector()));
        break;
    default:
        break;
    }
}

void SymBasicGeomObj::StoreTransformedInto(SymBasicGeomObj& target, const SymTransform& t, bool inverse,
                                           int mode) const
{
    // The map is applied to a copy, so this object keeps its own value.
    SymBasicGeomObj copy(*this);
    copy.ApplySymbolicTransform(inverse ? t.Inverse() : t);
    // Tested before the kind, so the scalars are read as a line whatever is stored. Negating every
    // coefficient keeps the same line but reverses its normal.
    if (mode == -1) {
        target.SetSymbolicLine(copy.SymbolicLine().Negated());
        return;
    }
    switch (m_kind) {
    case kPoint:
        target.SetSymbolicPoint(copy.SymbolicPoint());
        break;
    case kLine:
        target.SetSymbolicLine(copy.SymbolicLine());
        break;
    case kCircle:
        target.SetSymbolicCircle(copy.SymbolicCircle());
        break;
    case kVector:
        target.SetSymbolicVector(copy.DirectionVector());
        break;
    default:
        break;
    }
}

bool exact_map_of(const gobject& transformation, SymTransform& out)
{
    const SymGTransform* exact = SymbolicTransformOf(&transformation);
    // On failure out is left as the caller had it.
    if (exact == nullptr)
        return false;
    out = exact->GetSymTransform();
    return true;
}

s_point exact_value_at(const SymVector& p, const SymScalar& variable, const SCReal& x)
{
    return s_point(p.GetX().ValueAt(variable, x), p.GetY().ValueAt(variable, x));
}

bool is_finite_value(const s_point& p)
{
    return p.x.IsFinite() && p.y.IsFinite();
}

void SymBasicGeomObj::ReevaluateStored(SymScalarFunctional& reevaluate)
{
    // All four scalars are walked whatever the kind, so the curve parameter in scalar 3 is brought
    // up to date too.
    for (SymScalar& s : m_scalars)
        reevaluate.Apply(s);
}
