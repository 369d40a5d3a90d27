#include "doc/items/vnPolygon.h"

#include <memory>
#include <string>
#include <utility>

#include "algebra/Graph.h"
#include "algebra/SymScalarFunction.h"
#include "doc/items/vnItemVisitor.h"
#include "engine/graph/gcurvilinear_polygon.h"
#include "engine/symbolic/SymGCurve.h"
#include "engine/symbolic/SymGCurveApproximation.h"
#include "geom/SymVector.h"

namespace {

constexpr int kCodePolygon = 9;

const gcurvilinear_polygon* AsPolygon(const SCGObject& object)
{
    if (object.Get() == nullptr || object->type_code() != kCodePolygon)
        return nullptr;
    return dynamic_cast<const gcurvilinear_polygon*>(object.Get());
}

constexpr int kCodeStraightSide = 36;
constexpr int kCodeCurvedSide = 37;
constexpr int kCodeNgonSide = 38;

// Sides that start at a corner point: straight ones, those along a curve
// approximation, and those along a regular polygon (which run straight
// between neighbouring vertices, as the regular polygon draws them).
bool IsCornerSide(int code)
{
    return code == kCodeStraightSide || code == kCodeCurvedSide || code == kCodeNgonSide;
}

bool IsLivePoint(const gobject* object)
{
    return object != nullptr && object->is_live();
}

// Hands each live side of the polygon that starts at a corner to visit, in
// side order, with the side's type code, and stops at the first side visit
// answers false for. False without a polygon or when visit stopped.
template <typename Visit> bool WalkCornerSides(const SCGObject& object, Visit&& visit)
{
    const gcurvilinear_polygon* polygon = AsPolygon(object);
    if (polygon == nullptr)
        return false;
    gob_list_iterator it(polygon->sides());
    for (gobject* side = it.first_live(); side != nullptr; side = it.next_live()) {
        const int code = side->type_code();
        if (IsCornerSide(code) && !visit(*static_cast<const gpolygon_segment*>(side), code))
            return false;
    }
    return true;
}

// A side that follows its curve approximation: its first end, the curve
// sampled between the approximation's start and end parameters (in the
// side's direction), and its second end. False, with nothing appended, when
// the approximation is not drawn along its curve or the curve has no exact
// point.
bool AppendCurvedSide(const SymGCurveApproximationPolygonSegment& side, const s_region& visible,
                      std::vector<s_point>& points)
{
    const auto* approximation = dynamic_cast<const SymGCurveApproximation*>(side.carrier());
    if (approximation == nullptr || !approximation->joins_any_nodes())
        return false;
    const auto* curve = dynamic_cast<const SymGCurve*>(approximation->curve());
    if (curve == nullptr)
        return false;
    SCReal a = approximation->start().GetValue();
    SCReal b = approximation->EndParameter().GetValue();
    if (!a.IsFinite() || !b.IsFinite())
        return false;
    s_point pa = curve->point_at_parameter(SymScalar(a)).ToNumericPoint();
    s_point pb = curve->point_at_parameter(SymScalar(b)).ToNumericPoint();
    const s_point first = side.first()->as_point();
    const s_point second = side.second()->as_point();
    if (s_vector::Distance(pa, second) < s_vector::Distance(pa, first)) {
        std::swap(a, b);
        std::swap(pa, pb);
    }
    bool reversed = false;
    if (a.x > b.x) {
        std::swap(a, b);
        reversed = true;
    }
    const SymScalar t(std::wstring(L"T"), SCReal(0));
    const SymVector at = curve->point_at_parameter(t);
    ParametricGraph graph(std::make_unique<SymScalarFunction>(at.GetX(), t),
                          std::make_unique<SymScalarFunction>(at.GetY(), t), a, b);
    PolygonGraphDrawTarget target;
    target.SetRegion(visible);
    graph.Draw(target);
    points.push_back(pa);
    target.AppendPoints(points, reversed);
    points.push_back(pb);
    return true;
}

} // namespace

// ---- PolygonGraphDrawTarget ----

void PolygonGraphDrawTarget::AddSegment(const s_point& a, const s_point& b, SCReal, SCReal)
{
    if (points.empty() || s_vector::Distance(a, points.back()).x > 0)
        points.push_back(a);
    points.push_back(b);
}

void PolygonGraphDrawTarget::AppendPoints(std::vector<s_point>& out, bool reversed) const
{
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
    s_vector sum(0, 0);
    int count = 0;
    WalkCornerSides(object, [&](const gpolygon_segment& side, int) {
        if (IsLivePoint(side.first())) {
            sum += side.first()->as_point();
            ++count;
        }
        return true;
    });
    if (count == 0)
        return false;
    position = s_point(sum * SCReal(count).Reciprocal());
    return true;
}

wxString vnPolygon::GetTypeName() const
{
    return TranslatedTypeName("polygon");
}

void vnPolygon::GetOutline(std::vector<s_point>& points, const s_region& visible) const
{
    points.clear();
    WalkCornerSides(object, [&](const gpolygon_segment& side, int code) {
        if (!IsLivePoint(side.first()) || !IsLivePoint(side.second()))
            return true;
        if (code == kCodeCurvedSide && visible.valid != 0 &&
            AppendCurvedSide(static_cast<const SymGCurveApproximationPolygonSegment&>(side), visible, points))
            return true;
        points.push_back(side.first()->as_point());
        return true;
    });
}

bool vnPolygon::GetStraightCorners(std::vector<s_point>& corners) const
{
    corners.clear();
    const bool straight = WalkCornerSides(object, [&](const gpolygon_segment& side, int code) {
        if (code != kCodeStraightSide || !IsLivePoint(side.first()) || !IsLivePoint(side.second()))
            return false;
        corners.push_back(side.first()->as_point());
        return true;
    });
    if (!straight)
        corners.clear();
    return straight && corners.size() >= 3;
}
