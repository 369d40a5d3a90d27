#pragma once
// The regular polygon of a centre point, a first vertex and a count of sides,
// which may be an expression: its vertices are point items tied to the
// engine polygon by their vertex numbers, vertex 0 being the first-vertex
// item for as long as it exists.

#include "doc/items/vnPolyLineCollection.h"

class vnNgon : public vnPolygonPolyLineCollection
{
public:
    vnNgon(const SCGObject& object, vnDoc* document, const SymScalar& count, const vnItemRef& centre,
           const vnItemRef& firstVertex);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;

    SymScalar GetCount() const override;
    void SetCount(const SymScalar& count) override;
    bool IsClosed() const override { return true; }
    // Vertex k is the first vertex turned about the centre by k times -2 pi
    // over the (unrounded) count, for k below the truncated count: the
    // engine numbers a regular polygon's vertices in the negative sense, and
    // vertex k here is tied to the engine's vertex k.
    bool ComputeVertexPositions(std::vector<s_point>& points) const override;
    vnItemRef AttachVertex(vnDoc* doc, const vnItemRef& self, const vnItemRef& vertex, int index) override;
    vnItemRef ReindexVertex(vnDoc* doc, const vnItemRef& self, const vnItemRef& vertex, int index) override;
    // Unties the selected vertices first, so that the polygon survives them.
    void DeleteSelectedParts(vnDoc* doc) override;
    void DetachSelectedVertices(vnDoc* doc) override;
    // Whether a live edge of the engine polygon leads to a vertex point.
    bool IsTiedToVertices() const override;
    vnItemRef CreateVertex(const s_point& position, int index) override;
    bool Resize(vnDoc* doc, int n, const vnItemRef& self) override;
    bool IsUserVertex(const vnItem& vertex) const override;
    // At least three sides.
    bool AcceptsCount(const SymScalar& count) const override;

    // The engine point of the item, when it is a live point item; else null.
    SCGObject GetCentreObject() const;
    SCGObject GetFirstVertexObject() const;
    // Whether both engine points are non-null and are this polygon's centre
    // and first vertex, whatever the count.
    bool IsDefinedBy(const SCGObject& centreObject, const SCGObject& firstVertexObject) const;

    vnItemRef GetCentre() const { return centre; }
    vnItemRef GetFirstVertex() const { return firstVertex; }

private:
    vnItemRef firstVertex;
    vnItemRef centre;
};
