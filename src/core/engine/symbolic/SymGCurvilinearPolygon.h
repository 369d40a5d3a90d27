#pragma once
// Polygons of the figure with exact area and perimeter. Every side gives a
// term: straight sides by the trapezoid formula (the area terms add up to
// minus the signed area), sides along a regular polygon by closed formulas
// in its circumradius and count. The area is made positive at the end.

#include "engine/graph/gcurvilinear_polygon.h"
#include "engine/symbolic/SymGeomObj.h"
#include "expr/core/SymScalar.h"
#include "geom/SymVector.h"

#include <vector>

class SymGNgon;

// The contribution of one straight piece of boundary from P to Q.
class SegmentFunction
{
public:
    virtual ~SegmentFunction() = default;
    virtual SymScalar Evaluate(const SymVector& p, const SymVector& q) const = 0;
    // Whether the reversed piece contributes the negated term.
    virtual bool IsOriented() const = 0;
};

// (Q.x - P.x) (P.y + Q.y) / 2.
class SegmentAreaContribution : public SegmentFunction
{
public:
    SymScalar Evaluate(const SymVector& p, const SymVector& q) const override;
    bool IsOriented() const override { return true; }
};

// |PQ|.
class SegmentPerimeterContribution : public SegmentFunction
{
public:
    SymScalar Evaluate(const SymVector& p, const SymVector& q) const override;
    bool IsOriented() const override { return false; }
};

// A straight side.
class SymGPolygonSegment : public gpolygon_segment, public SymGeomObj
{
public:
    SymGPolygonSegment(SymConstructionFormulas* formulas, gobject* first, gobject* second);

    virtual SymScalar AreaContribution() const;
    virtual SymScalar PerimeterContribution() const;
    // An image made before, else a straight side between the images of the
    // ends, held by the image polygon only.
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;

protected:
    gpolygon_segment* new_same_kind(gobject* a, gobject* b) const override
    {
        return new SymGPolygonSegment(GetFormulas(), a, b);
    }
};

// A side along a regular polygon between two of its vertices.
class SymGNgonPolygonSegment : public SymGPolygonSegment
{
public:
    // The ends' vertex numbers are read from their vertex constraints.
    SymGNgonPolygonSegment(SymConstructionFormulas* formulas, gobject* first, gobject* second,
                           SymGNgon* ngon);

    int type_code() const override { return 38; }
    // The closing side of an open count stands for the n - k sides around
    // the rest of the polygon; any other side is one side.
    SymScalar AreaContribution() const override;
    SymScalar PerimeterContribution() const override;
    void reverse() override;
    int start_index() const { return start_; }
    int end_index() const { return end_; }
    SymGNgon* ngon() const;

protected:
    gpolygon_segment* new_same_kind(gobject* a, gobject* b) const override
    {
        return new SymGPolygonSegment(GetFormulas(), a, b);
    }

private:
    gobject_ptr ngon_;
    int32_t start_ = 0;
    int32_t end_ = 0;
};

class SymGCurvilinearPolygon : public gcurvilinear_polygon, public SymGeomObj
{
public:
    explicit SymGCurvilinearPolygon(SymConstructionFormulas* formulas) : SymGeomObj(formulas) {}

    // Positive for the figure as it stands (the sign is taken on numbers).
    SymScalar SymbolicArea() const;
    SymScalar SymbolicPerimeter() const;
    // Whether the selection makes a polygon; nothing is appended.
    bool BuildFrom(const gob_list& list);
    gpolygon_segment* make_curved_side(gobject* a, gobject* b, gcurve_approximation& approximation) override;
    gpolygon_segment* make_ngon_side(gobject* a, gobject* b, gngon& ngon) override;
    // A polygon whose sides are the images of the live sides, in order,
    // added to the engine; null (nothing added) when a side has no image.
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;
    // The start points of the live sides with the variable taken at x;
    // false at the first coordinate that is not finite.
    bool ValueAt(const SymScalar& variable, const SCReal& x, std::vector<s_point>& out) const;

protected:
    gpolygon_segment* new_straight_side(gobject* a, gobject* b) const override;
    gcurvilinear_polygon* new_same_kind() const override { return new SymGCurvilinearPolygon(GetFormulas()); }
};
