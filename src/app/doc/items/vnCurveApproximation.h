#pragma once
// A chain of points on a curve item at equal steps of the curve's parameter
// between a start and an end parameter, with segments between them. Its first
// and last vertices may be the user's own points on the curve; those are
// never removed by a resize and survive the approximation's deletion.

#include "doc/items/vnPolyLineCollection.h"

class vnCurveApproximation : public vnPolygonPolyLineCollection
{
public:
    vnCurveApproximation(const SCGObject& object, vnDoc* document, const SymScalar& count,
                         const vnItemRef& curve, const SCReal& start, const SCReal& end,
                         const vnItemRef& startPoint, const vnItemRef& endPoint);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;

    SymScalar GetCount() const override;
    // The engine takes the count with its value truncated toward zero.
    void SetCount(const SymScalar& count) override;
    bool IsClosed() const override;
    // (count truncated) + 1 points of an open chain, as many as the count of
    // a closed one; false for a count not above 1 or without a curve.
    bool ComputeVertexPositions(std::vector<s_point>& points) const override;
    vnItemRef AttachVertex(vnDoc* doc, const vnItemRef& self, const vnItemRef& vertex, int index) override;
    vnItemRef ReindexVertex(vnDoc* doc, const vnItemRef& self, const vnItemRef& vertex, int index) override;
    void DetachSelectedVertices(vnDoc* doc) override;
    // The start point at 0, the end point (open chains only) at the last index.
    vnItemRef CreateVertex(const s_point& position, int index) override;
    bool Resize(vnDoc* doc, int n, const vnItemRef& self) override;
    bool IsUserVertex(const vnItem& vertex) const override;

    // The curve parameters nearest to the first and last vertices become the
    // start and end parameters; nothing changes without both and the curve.
    void UpdateParameterRange();

    vnItemRef GetCurve() const { return curve; }
    vnItemRef GetStartPointItem() const { return startPoint; }
    vnItemRef GetEndPointItem() const { return endPoint; }
    void GetDefinition(SymScalar& count, SCReal& start, SCReal& end) const;
    SCReal GetStartParameter() const { return startParameter; }
    SCReal GetEndParameter() const { return endParameter; }

protected:
    // An open chain is closed by its chord before the polygon is made.
    void AddPolygonSides(vnDoc* doc) override;

private:
    SCReal startParameter;
    SCReal endParameter;
    vnItemRef curve;
    vnItemRef startPoint;
    vnItemRef endPoint;
};
