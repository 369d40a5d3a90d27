/*
 * Finds the two curves a tangency joins and works out the points and lines that draw its mark.
 * GetTangencyObject is the gate: the curve and point getters go through it, so a null, dead or
 * foreign engine object gives empty results from them. GetMarkGeometry then picks a case from the
 * type codes of the two curves, and the helpers above the class code do the geometry. Nothing is
 * cached, so each call reads the engine objects again.
 */
#include "doc/items/vnTangency.h"

#include "doc/items/vnItemVisitor.h"
#include "engine/graph/gellipse.h"
#include "engine/graph/gmember_triple.h"
#include "geom/numeric_primitives.h"
#include "geom/transform.h"

namespace {

constexpr int kCodeConicTangency = 58;
constexpr int kCodeCurveTangent = 72;

// Gives 0 for a null object, a code that none of the tests below accept.
int TypeOf(const gobject* object)
{
    return object != nullptr ? object->type_code() : 0;
}

// Codes 7, 11 and 14 are the ones vnTransform.cpp names line, segment and vector. GetMarkGeometry
// reads an object that passes with as_line, so a code added here must support that.
bool IsLineKind(int code)
{
    return code == 7 || code == 11 || code == 12 || code == 14;
}

bool IsFunctionOrParametricKind(int code)
{
    return code == 18 || code == 19 || (code >= 22 && code <= 26);
}

// (3, 4) gives (0.6, 0.8). A vector no longer than 1e-12 comes back unchanged, which avoids a
// division by zero when two centres coincide.
s_vector UnitOrSame(const s_vector& v)
{
    const SCReal length = v.Length();
    if (!(length > SCReal(1e-12)))
        return v;
    return s_vector(v.x / length, v.y / length);
}

// Takes the line by value, so the caller's line keeps its own coefficients.
s_line Normalized(s_line line)
{
    line.Normalize();
    return line;
}

// The point of the line nearest p, whatever the length of its normal.
s_point Foot(const s_line& line, const s_point& p)
{
    return foot_of_perpendicular(Normalized(line), p);
}

// Reads the centre from part 0 of the circle. On false the output is untouched and must not be
// used.
bool CentreOf(const gobject& circle, s_point& centre)
{
    const gobject* object = circle.part(0);
    if (object == nullptr)
        return false;
    centre = object->as_point();
    return true;
}

// The normal line at the contact point, one model unit of it towards the
// foot of the origin and the contact point itself.
void FinishAlongNormal(vnTangencyMark& mark, const s_point& p)
{
    mark.contactPoint = p;
    // The tangent line must already be in the mark, because the normal is derived from it.
    mark.normalLine = s_line(s_vector::UnitNormal(mark.tangentLine.GetVector()), p);
    // For the tangent y = 2 touched at (3, 2), the normal line is x = 3 and g is (3, 0). The first
    // mark point is then (3, 1) and the second (3, 2).
    const s_point g = foot_of_perpendicular(mark.normalLine, s_point(0, 0));
    const s_vector towards = p - g;
    // When the contact is itself the foot of the origin there is no direction to step in, and both
    // mark points coincide.
    mark.firstMarkPoint = towards.Length() > SCReal(0) ? s_point(p - UnitOrSame(towards)) : p;
    mark.secondMarkPoint = p;
}

// The contact of a line with a conic, from the foci.
s_point ConicContact(const s_ellipse& conic, const s_line& tangent)
{
    s_point f1, f2;
    conic.GetFoci(f1, f2);
    const transform mirror = transform::Reflection(Normalized(tangent));
    const s_line fallback(SCReal(1), SCReal(0), SCReal(0));
    int parallel = 0;
    if (conic.kind == s_ellipse::kEllipse || conic.kind == s_ellipse::kHyperbola) {
        // A focus mirrored in the tangent lies on the line through the other focus and the
        // contact. With foci (-3, 0) and (3, 0) and the tangent y = 4, f1 mirrors to (-3, 8), and
        // the line from there to (3, 0) crosses y = 4 at (0, 4).
        const s_line through = line_through_points(f2, transform::ApplyToPoint(mirror, f1), fallback);
        return intersect_lines(tangent, through, parallel, s_point(0, 0));
    }
    if (conic.kind == s_ellipse::kParabola) {
        // The mirrored focus of a parabola lies on its directrix, straight across from the contact
        // along the axis direction. With focus (0, 1) and the tangent y = x - 1, it mirrors to (2,
        // -1), and the vertical through that meets the tangent at (2, 1).
        const s_line axis = line_through_points(f1, f2, fallback);
        const s_line parallelToAxis(axis.GetVector(), transform::ApplyToPoint(mirror, f2));
        return intersect_lines(tangent, parallelToAxis, parallel, s_point(0, 0));
    }
    return s_point(0, 0);
}

} // namespace

vnTangency::vnTangency(const SCGObject& tangency_, const vnItemRef& point_) : tangency(tangency_), point(point_)
{
    displayProperties.SetLineStyle(102);
    displayProperties.SetLineWidth(1);
}

void vnTangency::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitTangency(*this, self);
}

vnItemRefList vnTangency::GetParentItems(const ItemLookup& lookup) const
{
    return {lookup.FindItem(GetFirstCurve()), lookup.FindItem(GetSecondCurve())};
}

wxString vnTangency::GetTypeName() const
{
    return TranslatedTypeName("tangency");
}

SCGObject vnTangency::GetTangencyObject() const
{
    const gobject* object = tangency.Get();
    if (object == nullptr || !object->is_live())
        return SCGObject();
    const int code = object->type_code();
    if (code == gobject::kCodeTangency || code == kCodeCurveTangent || code == kCodeConicTangency)
        return tangency;
    return SCGObject();
}

SCGObject vnTangency::GetFirstCurve() const
{
    const SCGObject object = GetTangencyObject();
    if (object.Get() == nullptr)
        return SCGObject();
    // The type code decides the cast: a curve tangent is a triple with the curve at 0, the contact
    // point at 1 and the line at 2, while the other two kinds are edges.
    if (object->type_code() == kCodeCurveTangent)
        return SCGObject(static_cast<const gmember_triple*>(object.Get())->member(0));
    return SCGObject(static_cast<const edge*>(object.Get())->first());
}

SCGObject vnTangency::GetSecondCurve() const
{
    const SCGObject object = GetTangencyObject();
    if (object.Get() == nullptr)
        return SCGObject();
    if (object->type_code() == kCodeCurveTangent)
        return SCGObject(static_cast<const gmember_triple*>(object.Get())->member(2));
    return SCGObject(static_cast<const edge*>(object.Get())->second());
}

SCGObject vnTangency::GetTangentPointObject() const
{
    const SCGObject object = GetTangencyObject();
    if (object.Get() == nullptr || object->type_code() != kCodeCurveTangent)
        return SCGObject();
    return SCGObject(static_cast<const gmember_triple*>(object.Get())->member(1));
}

SCGObject vnTangency::GetPointObject() const
{
    if (const SCGObject contact = GetTangentPointObject(); contact.Get() != nullptr)
        return contact;
    const vnItemPtr given = point.lock();
    const SCGObject object = given ? given->GetSCGObject() : SCGObject();
    // The given point counts only while the tangency itself is still recognised, so a dead
    // tangency reports no point.
    const bool held = object.Get() != nullptr && object->is_live() &&
                      object->type_code() == gobject::kCodePoint && GetTangencyObject().Get() != nullptr;
    return held ? object : SCGObject();
}

bool vnTangency::Connects(const SCGObject& a, const SCGObject& b) const
{
    const gobject* first = GetFirstCurve().Get();
    const gobject* second = GetSecondCurve().Get();
    // Without this check two empty handles would match a tangency that has no curves.
    if (first == nullptr || second == nullptr)
        return false;
    return (first == a.Get() && second == b.Get()) || (first == b.Get() && second == a.Get());
}

void vnTangency::GetMarkGeometry(vnTangencyMark& mark) const
{
    const SCGObject object = GetTangencyObject();
    const SCGObject a = GetFirstCurve();
    const SCGObject b = GetSecondCurve();
    if (object.Get() == nullptr || a.Get() == nullptr || b.Get() == nullptr)
        return;
    const int codeA = TypeOf(a.Get());
    const int codeB = TypeOf(b.Get());
    const bool circleA = codeA == gobject::kCodeCircle;
    const bool circleB = codeB == gobject::kCodeCircle;

    if (circleA && circleB) {
        s_point centreA, centreB;
        if (!CentreOf(*a, centreA) || !CentreOf(*b, centreB))
            return;
        const SCReal radiusA = a->radius_value();
        const SCReal radiusB = b->radius_value();
        const bool aIsLarger = radiusA > radiusB;
        const s_point big = aIsLarger ? centreA : centreB;
        const s_point small = aIsLarger ? centreB : centreA;
        const SCReal radius = aIsLarger ? radiusA : radiusB;
        const s_vector u = UnitOrSame(small - big);
        // Starting from the larger circle makes one formula serve inner and outer contact, since
        // the contact lies beyond or before the smaller centre in the same direction.
        const s_point p = big + radius * u;
        mark.contactPoint = p;
        mark.firstMarkPoint = big;
        // Radius 3 at (0, 0) and radius 1 at (4, 0) touch at (3, 0), between the centres: the dot
        // product is -3 and the mark runs to the small centre. With the small centre at (2, 0) it
        // is 3, and the mark stops at the contact.
        mark.secondMarkPoint = s_vector::Dot(big - p, small - p) > SCReal(0) ? p : small;
        mark.tangentLine = s_line(UnitOrSame(centreB - centreA), p);
        mark.normalLine = s_line(s_vector::UnitNormal(mark.tangentLine.GetVector()), p);
        return;
    }
    if (circleA || circleB) {
        const gobject& circle = circleA ? *a : *b;
        const gobject& other = circleA ? *b : *a;
        if (!IsLineKind(other.type_code()))
            return;
        mark.tangentLine = other.as_line();
        s_point centre;
        if (!CentreOf(circle, centre))
            return;
        // The radius to the contact is perpendicular to the tangent, so the contact is the foot of
        // the centre on the line.
        const s_point p = Foot(mark.tangentLine, centre);
        mark.contactPoint = p;
        mark.firstMarkPoint = centre;
        mark.secondMarkPoint = p;
        mark.normalLine = s_line(s_vector::UnitNormal(mark.tangentLine.GetVector()), p);
        return;
    }
    if (IsFunctionOrParametricKind(codeA) || IsFunctionOrParametricKind(codeB)) {
        if (object->type_code() != kCodeCurveTangent)
            return;
        const SCGObject point = GetTangentPointObject();
        // In a curve tangent the line is the second curve, and the contact comes from the engine's
        // own point instead of being computed.
        mark.tangentLine = b->as_line();
        FinishAlongNormal(mark, point.Get() != nullptr ? point->as_point() : s_point(0, 0));
        return;
    }
    const bool conicA = codeA == gobject::kCodeCentralConic;
    const bool conicB = codeB == gobject::kCodeCentralConic;
    if ((conicA && IsLineKind(codeB)) || (conicB && IsLineKind(codeA))) {
        const gobject& line = conicA ? *b : *a;
        const auto* conic = dynamic_cast<const gellipse*>(conicA ? a.Get() : b.Get());
        if (conic == nullptr)
            return;
        mark.tangentLine = line.as_line();
        FinishAlongNormal(mark, ConicContact(conic->conic(), mark.tangentLine));
    }
}
