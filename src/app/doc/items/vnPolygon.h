#pragma once
// The item of a polygon of the figure: a closed chain of sides between
// point objects. It holds only the engine polygon; sides and vertices live in
// the engine. It answers the mean of the vertices as its position and the
// outline its image draws. PolygonGraphDrawTarget collects the points of a
// sampled curve for a side that follows one.

#include <vector>

#include "algebra/GraphDrawTarget.h"
#include "doc/items/vnItem.h"
#include "geom/s_region.h"

class PolygonGraphDrawTarget : public GraphDrawTarget
{
public:
    // Appends the segment's ends, the start only when it differs from the last
    // point collected.
    void AddSegment(const s_point& a, const s_point& b, SCReal ta, SCReal tb) override;
    SCReal Resolution() const override { return SCReal(1); }
    s_region VisibleRegion() const override { return region; }

    void SetRegion(const s_region& r) { region = r; }
    // Appends the collected points to out, in their order or reversed.
    void AppendPoints(std::vector<s_point>& out, bool reversed) const;
    const std::vector<s_point>& GetPoints() const { return points; }

private:
    s_region region;
    std::vector<s_point> points;
};

class vnPolygon : public vnItem
{
public:
    explicit vnPolygon(const SCGObject& polygon);
    vnPolygon(const vnPolygon& other) = default;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 2; }
    int GetCategory() const override { return 10; }
    SCGObject GetSCGObject() const override { return object; }
    using vnItem::GetPosition;
    // The mean of the live vertices; false without a polygon or a vertex.
    bool GetPosition(s_point& position) const override;
    wxString GetTypeName() const override;

    // The outline for drawing within the visible region: the vertices in
    // side order. Empty without a polygon.
    void GetOutline(std::vector<s_point>& points, const s_region& visible) const;
    // The corners in side order when every side runs straight from one
    // corner to the next; false (corners cleared) for a polygon with a side
    // along a curve or a regular polygon, or a missing corner.
    bool GetStraightCorners(std::vector<s_point>& corners) const;

private:
    SCGObject object;
};
