/*
 * Reads an engine polygon to give the item its position and outline, and gathers drawn segments
 * into a list of points. An object that is not a polygon makes GetPosition fail and leaves the
 * outline empty. Vertices and sides are reached through the live iteration of the engine's lists.
 */
#include "doc/items/vnPolygon.h"

#include "doc/items/vnItemVisitor.h"
#include "engine/graph/gcurvilinear_polygon.h"

namespace {

constexpr int kCodePolygon = 9;

const gcurvilinear_polygon* AsPolygon(const SCGObject& object)
{
    // The null test must come first, since the type code is read through the object.
    if (object.Get() == nullptr || object->type_code() != kCodePolygon)
        return nullptr;
    return dynamic_cast<const gcurvilinear_polygon*>(object.Get());
}

bool IsLivePoint(const gobject* object)
{
    return object != nullptr && object->is_live();
}

} // namespace

// ---- PolygonGraphDrawTarget ----

void PolygonGraphDrawTarget::AddSegment(const s_point& a, const s_point& b, SCReal, SCReal)
{
    // The start is added only when it lies away from the last point, so chained segments share
    // their corners: (0,0) to (1,0) followed by (1,0) to (1,1) leaves three points.
    if (points.empty() || s_vector::Distance(a, points.back()).x > 0)
        points.push_back(a);
    points.push_back(b);
}

void PolygonGraphDrawTarget::AppendPoints(std::vector<s_point>& out, bool reversed) const
{
    // Points already in the list stay, so several targets can be joined into one path.
    if (reversed)
        out.insert(out.end(), points.rbegin(), points.rend());
    else
        out.insert(out.end(), points.begin(), points.end());
}

// ---- vnPolygon ----

vnPolygon::vnPolygon(const SCGObject& polygon) : object(polygon) {}

void vnPolygon::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitPolygon(*this, self);
}

bool vnPolygon::GetPosition(s_point& position) const
{
    const gcurvilinear_polygon* polygon = AsPolygon(object);
    if (polygon == nullptr)
        return false;
    gob_list vertices;
    polygon->visit_vertices(vertices);
    s_vector sum(0, 0);
    int count = 0;
    for (gobject* vertex = vertices.first_live(); vertex != nullptr; vertex = vertices.next_live()) {
        sum += vertex->as_point();
        ++count;
    }
    // Without a live vertex the position is left untouched and no reciprocal of 0 is taken.
    if (count == 0)
        return false;
    // This is the mean of the vertices, not the centre of the area: (0,0), (3,0) and (0,3) sum to
    // (3,3), which times 1/3 gives (1,1).
    position = s_point(sum * SCReal(count).Reciprocal());
    return true;
}

wxString vnPolygon::GetTypeName() const
{
    return TranslatedTypeName("polygon");
}

void vnPolygon::GetOutline(std::vector<s_point>& points, const s_region&) const
{
    points.clear();
    const gcurvilinear_polygon* polygon = AsPolygon(object);
    if (polygon == nullptr)
        return;
    // Every side contributes its first end. Sides along a curve
    // approximation are drawn straight as well: the engine keeps no such
    // sides yet.
    gob_list_iterator it(polygon->sides());
    for (gobject* side = it.first_live(); side != nullptr; side = it.next_live()) {
        // The static cast below relies on this test.
        if (side->type_code() != 36)
            continue;
        const auto* straight = static_cast<const gpolygon_segment*>(side);
        // Both ends must be live, though only the first is added. The first corner is not repeated
        // at the end, so a triangle gives three points.
        if (IsLivePoint(straight->first()) && IsLivePoint(straight->second()))
            points.push_back(straight->first()->as_point());
    }
}
