#include "doc/items/vnConic.h"

#include <algorithm>

#include "doc/items/vnItemVisitor.h"
#include "engine/graph/gellipse.h"
#include "geom/transform.h"

namespace {

constexpr int kCodePoint = 6;
constexpr int kCodeCentralConic = 27;

bool IsPointObject(const gobject* object)
{
    return object != nullptr && object->type_code() == kCodePoint;
}

s_point LocationOf(const gobject* object)
{
    return object != nullptr ? object->as_point() : s_point();
}

} // namespace

vnConic::vnConic(const SCGObject& conic_) : conic(conic_) {}

void vnConic::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitConic(*this, self);
}

int vnConic::GetDisplayKind() const
{
    switch (GetConicType()) {
    case s_ellipse::kEllipse:
        return 26;
    case s_ellipse::kHyperbola:
        return 28;
    case s_ellipse::kParabola:
        return 27;
    default:
        return 1;
    }
}

wxString vnConic::GetTypeName() const
{
    return TranslatedTypeName("conic");
}

const s_ellipse* vnConic::StoredEllipse() const
{
    if (conic.Get() == nullptr || conic->type_code() != kCodeCentralConic)
        return nullptr;
    const auto* engineConic = dynamic_cast<const gellipse*>(conic.Get());
    return engineConic != nullptr ? &engineConic->conic() : nullptr;
}

bool vnConic::GetEllipse(s_ellipse& out) const
{
    const s_ellipse* stored = StoredEllipse();
    if (stored == nullptr)
        return false;
    out = *stored;
    return true;
}

int vnConic::GetConicType() const
{
    s_ellipse ellipse;
    return GetEllipse(ellipse) ? ellipse.kind : kNoConic;
}

int vnConic::GetStoredConicType() const
{
    const s_ellipse* stored = StoredEllipse();
    return stored != nullptr ? stored->kind : kNoConic;
}

gobject* vnConic::GetFirstDefiningObject() const
{
    return StoredEllipse() != nullptr ? conic->part(0) : nullptr;
}

gobject* vnConic::GetSecondDefiningObject() const
{
    return StoredEllipse() != nullptr ? conic->part(1) : nullptr;
}

gobject* vnConic::GetThirdDefiningObject() const
{
    return StoredEllipse() != nullptr ? conic->part(2) : nullptr;
}

s_point vnConic::GetFirstDefiningPoint() const
{
    return LocationOf(GetFirstDefiningObject());
}

s_point vnConic::GetThirdDefiningPoint() const
{
    return LocationOf(GetThirdDefiningObject());
}

s_point vnConic::GetCentre() const
{
    const s_ellipse* stored = StoredEllipse();
    return stored != nullptr ? stored->point1 : s_point();
}

bool vnConic::IsDefinedBy(const gobject* a, const gobject* b, const gobject* c) const
{
    const int type = GetConicType();
    if (type != s_ellipse::kEllipse && type != s_ellipse::kHyperbola)
        return false;
    const gobject* first = GetFirstDefiningObject();
    const gobject* second = GetSecondDefiningObject();
    const gobject* third = GetThirdDefiningObject();
    return first != nullptr && second != nullptr && third != nullptr && IsPointObject(a) &&
           IsPointObject(b) && IsPointObject(c) && first == a && second == b && third == c;
}

bool vnConic::IsParabolaDefinedBy(const gobject* focus, const gobject* vertex) const
{
    if (GetConicType() != s_ellipse::kParabola || !IsPointObject(focus) || !IsPointObject(vertex))
        return false;
    return GetParabolaFocusObject() == focus && GetParabolaVertexObject() == vertex;
}

bool vnConic::GetPosition(s_point& position) const
{
    s_ellipse e;
    if (!GetEllipse(e))
        return false;
    switch (e.kind) {
    case s_ellipse::kEllipse:
    case s_ellipse::kHyperbola:
    case s_ellipse::kLinePair:
        position = e.point1;
        return true;
    case s_ellipse::kParabola:
        position = Midpoint(e.point2, e.point1);
        return true;
    default:
        return false;
    }
}

bool vnConic::GetAxes(s_point& centre, s_vector& first, s_vector& second) const
{
    s_ellipse e;
    if (!GetEllipse(e))
        return false;
    switch (e.kind) {
    case s_ellipse::kEllipse:
    case s_ellipse::kHyperbola:
        centre = e.point1;
        first = e.point2 - e.point1;
        second = e.point3 - e.point1;
        return true;
    case s_ellipse::kParabola: {
        centre = e.point1;
        const s_vector d = e.point2 - e.point1;
        second = d;
        first = s_vector(d.y, -d.x);
        return true;
    }
    case s_ellipse::kLinePair:
        centre = e.point1;
        first = s_vector(1, 0);
        second = s_vector(0, 1);
        return true;
    default:
        return false;
    }
}

bool vnConic::GetPickPoint(s_point& point) const
{
    if (hasPickPoint) {
        point = pickPoint;
        return true;
    }
    s_ellipse e;
    if (!GetEllipse(e))
        return false;
    switch (e.kind) {
    case s_ellipse::kEllipse:
    case s_ellipse::kHyperbola:
        point = e.point1 - (e.point3 - e.point1);
        return true;
    case s_ellipse::kParabola:
    case s_ellipse::kLinePair:
        point = e.point1;
        return true;
    default:
        return false;
    }
}

s_region vnConic::GetExtent() const
{
    s_ellipse e;
    if (!GetEllipse(e) || e.kind != s_ellipse::kEllipse)
        return s_region();
    const s_point c = e.point1;
    const SCReal a = s_vector::Angle(e.PointAt(0) - c);
    const s_ellipse turned = s_ellipse::Transformed(transform::RotationAbout(-a, c), e);
    const s_point ends[4] = {turned.PointAt(0), turned.PointAt(SCReal::kHalfPi),
                             turned.PointAt(3 * SCReal::kHalfPi), turned.PointAt(SCReal::kPi)};
    SCReal minX = ends[0].x, maxX = ends[0].x, minY = ends[0].y, maxY = ends[0].y;
    for (const s_point& p : ends) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return transform::ApplyToRegion(transform::RotationAbout(a, c),
                                    s_region(s_point(minX, minY), s_point(maxX, maxY)));
}
