/*
 * Builds points, segments, vectors, circles, lines and conics from symbolic values or existing
 * objects and hands them to the engine's graph. Unusable input yields an empty handle before a
 * name is drawn or CloseTentative runs. Otherwise the new object goes into a gobject_ptr, is named
 * if asked, and reaches add_gobject after CloseTentative. Points run these steps themselves, with
 * a numeric position set in between; the rest share AddNamed.
 */
#include "engine/GeometryEngine.h"

#include <cmath>

#include "engine/symbolic/SymGCentralConic.h"
#include "engine/symbolic/SymGCircle.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymGSegment.h"
#include "geom/SymLine.h"
#include "geom/SymPoint.h"
#include "geom/s_ellipse.h"

namespace {

bool IsFiniteNumber(const SCReal& x)
{
    // Both tests are needed: SCReal keeps its own non-finite states, and the plain double inside
    // can still be infinite or NaN.
    return x.IsFinite() && std::isfinite(x.x);
}

} // namespace

// The kind only selects the generated name; it is not read when name is false.
bool GeometryEngine::AddNamed(const gobject_ptr& object, int kind, bool name)
{
    if (name)
        SetObjectName(object, objectNameGenerator_.NextNameForKind(kind));
    CloseTentative();
    return add_gobject(object.Get());
}

gobject_ptr GeometryEngine::AddPoint(const SymVector& position, bool name)
{
    const SCReal x = position.GetX().GetValue();
    const SCReal y = position.GetY().GetValue();
    if (!IsFiniteNumber(x) || !IsFiniteNumber(y))
        return gobject_ptr();
    CloseTentative();
    auto* point = new SymGPoint(formulas_.get(), SymPoint(position));
    gobject_ptr handle(point);
    if (name)
        SetObjectName(handle, objectNameGenerator_.NextNameForKind(2));
    // The symbolic position is already in the object; this gives it matching numeric coordinates
    // before the graph sees it.
    point->set_position(s_point(x, y));
    CloseTentative();
    add_gobject(point);
    return handle;
}

gobject_ptr GeometryEngine::AddPoint(const SymScalar& x, const SymScalar& y, bool name)
{
    return AddPoint(SymPoint(x, y), name);
}

gobject_ptr GeometryEngine::AddSegment(gobject_ptr a, gobject_ptr b, bool name)
{
    if (!a || !b)
        return gobject_ptr();
    gobject_ptr segment(new SymGSegment(formulas_.get(), a.Get(), b.Get()));
    AddNamed(segment, 3, name);
    return segment;
}

gobject_ptr GeometryEngine::AddVector(gobject_ptr from, gobject_ptr to, bool name)
{
    if (!from || !to)
        return gobject_ptr();
    gobject_ptr vector(new SymGVector(formulas_.get(), from.Get(), to.Get()));
    AddNamed(vector, 1, name);
    return vector;
}

gobject_ptr GeometryEngine::AddCircle(gobject_ptr centre, gobject_ptr through, bool name)
{
    if (!centre || !through)
        return gobject_ptr();
    gobject_ptr circle(new SymGCircle(formulas_.get(), centre.Get(), through.Get()));
    AddNamed(circle, 4, name);
    return circle;
}

gobject_ptr GeometryEngine::AddLine(const SymScalar& a, const SymScalar& b, const SymScalar& c, bool name)
{
    gobject_ptr line(new SymGLine(formulas_.get(), SymLine(a, b, c)));
    // Lines draw their names with the same kind, 3, as segments.
    AddNamed(line, 3, name);
    return line;
}

gobject_ptr GeometryEngine::AddParabola(gobject_ptr focus, gobject_ptr vertex, bool name)
{
    if (!focus || !vertex)
        return gobject_ptr();
    gobject_ptr conic(new SymGCentralConic(formulas_.get(), focus.Get(), vertex.Get()));
    AddNamed(conic, 5, name);
    return conic;
}

gobject_ptr GeometryEngine::AddCentralConic(gobject_ptr a, gobject_ptr b, gobject_ptr c, int kind, bool name)
{
    if (!a || !b || !c)
        return gobject_ptr();
    // Compares object identity, not position. A repeated third point means a parabola whatever
    // kind says, since kind is checked only afterwards: (F, V, F) and (F, V, V) both give focus F
    // and vertex V.
    if (c.Get() == a.Get() || c.Get() == b.Get())
        return AddParabola(a, b, name);
    if (kind != s_ellipse::kEllipse && kind != s_ellipse::kHyperbola)
        return gobject_ptr();
    gobject_ptr conic(new SymGCentralConic(formulas_.get(), a.Get(), b.Get(), c.Get(), kind));
    AddNamed(conic, 5, name);
    return conic;
}
