#pragma once
// Incidence constraints: a point lies on a curve. vnIncidence wraps the
// engine's incidence or point-on-curve edge, finds the point and the curve it
// joins in either order and gives the tangent at the point for its mark. It
// is auto-hidden: it shows while it or one of its parents is selected. The
// view makes vnTempIncidence items, never added to a document, with a tangent
// line computed by their maker. vnItemAllIncidenceVisitor reports every
// point-on-curve relation an item implies, for the document's search for
// equivalent intersections.

#include "doc/items/vnItem.h"
#include "doc/items/vnItemVisitor.h"
#include "geom/s_line.h"

class vnIncidence : public vnItem
{
public:
    explicit vnIncidence(const SCGObject& incidence);
    vnIncidence(const vnIncidence& other) = default;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    // The items of the point and of the curve, each possibly empty.
    vnItemRefList GetParentItems(const ItemLookup& lookup) const override;
    bool IsAutoHidden() const override { return true; }
    SCGObject GetSCGObject() const override { return incidence; }
    wxString GetTypeName() const override;
    int GetConstraintKind() const override { return kConstraintWithoutValue; }

    // The tangent of the curve at the point; false when there is none.
    virtual bool GetTangentLine(s_line& line) const;

    // The end object that is a point; empty when neither is or the edge is
    // no incidence.
    SCGObject GetPointObject() const;
    // The other end object; empty when the edge is no incidence.
    SCGObject GetCurve() const;
    // Whether the edge is an incidence edge joining a and b in either order.
    bool Connects(const SCGObject& a, const SCGObject& b) const;
    // The point's numeric location and the curve parameter it keeps; false
    // without a point.
    bool GetPointAndParameter(s_point& point, SCReal& parameter) const;

protected:
    SCGObject incidence;
};

class vnTempIncidence : public vnIncidence
{
public:
    vnTempIncidence(const SCGObject& incidence, const s_line& tangent);

    // On loci, envelopes and parametric curves the line given at
    // construction; otherwise as an incidence.
    bool GetTangentLine(s_line& line) const override;

private:
    s_line tangent;
};

class vnItemAllIncidenceVisitor : public vnItemVisitor
{
public:
    // One point-on-curve relation.
    virtual void OnIncidence(const SCGObject& point, const SCGObject& curve) = 0;

    // The circle point on its circle.
    void VisitCircle(vnCircle& item, const vnItemRef& self) override;
    void VisitIncidence(vnIncidence& item, const vnItemRef& self) override;
    // Each end on its segment or vector.
    void VisitLineSegment(vnLineSegment& item, const vnItemRef& self) override;
    void VisitPointProportional(vnPointProportional& item, const vnItemRef& self) override;
    void VisitVector(vnVector& item, const vnItemRef& self) override;
};
