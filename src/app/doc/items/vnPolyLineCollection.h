#pragma once
// An item standing for one engine chain of points (a regular polygon or a
// curve approximation) that owns the point items of its vertices and the
// segment items of its sides. The engine decides where the vertices lie; the
// collection makes, numbers, moves and deletes the vertex and side items so
// that they follow the chain whenever its count changes, and shows the count
// as a label on its current side (hidden while the count is symbolic, so the
// chain stays open there). Every change it makes to the document goes through
// the document's named operations inside an undo step of its own.
//
// Vertices the user supplied (a polygon's first vertex, an approximation's
// end points) are never removed or left without their own permanence by a
// resize. Counts above kMaxCount, or counts without a finite value, are
// refused and leave the collection as it was.

#include <cstdint>
#include <map>
#include <vector>

#include "doc/items/vnAttachedItem.h"
#include "expr/core/SymScalar.h"

class vnDoc;

class vnPolyLineCollection : public vnAttachedItem
{
public:
    // The largest count (sides of a polygon, segments of an approximation)
    // that a collection takes, typed, computed or read from a file.
    static constexpr int kMaxCount = 1000;
    // Whether a count has a finite value in 0..kMaxCount.
    static bool IsCountAcceptable(const SymScalar& count);

    vnPolyLineCollection(const SCGObject& object, vnDoc* document, const SymScalar& count);

    // ---- vnItem and vnAttachedItem operations ----
    int GetDisplayKind() const override { return 3; }
    // Mode 1 moves the label: of a selected collection onto the nearest side.
    void Drag(const s_point& from, const s_point& to, int mode) override;
    void OnDragEnd(int selectedCount) override;
    int GetCategory() const override { return 2; }
    bool IsSelected() const override;
    bool HasLostParent() const override { return false; }
    // A selected collection's parts lose their permanence, so that they are
    // deleted with it.
    void SetSelected(bool value) override;
    bool SetSCGObject(const SCGObject& newObject) override;
    SCGObject GetSCGObject() const override { return object; }
    int GetConstraintKind() const override { return 0; }
    s_vector GetBoxExtent() const override { return boxExtent; }

    // ---- The collection's own operations ----
    // A complete result holding the count.
    virtual bool GetCountResult(vnResult& result) const;
    // The count's text when symbolic, else its number truncated.
    virtual wxString GetCountText() const;
    // Builds the parts on the first call, resizes them on later ones; one
    // undo step "Update <type name>", committed only when something changed.
    // False when nothing changed or the count was refused.
    virtual bool Rebuild(vnDoc* doc, const vnItemRef& self);
    virtual void SetObjectMarked(bool value);
    virtual bool IsObjectMarked() const;
    // The engine chain's count; zero when the object is of another kind.
    virtual SymScalar GetCount() const = 0;
    virtual void SetCount(const SymScalar& count) = 0;
    virtual bool IsClosed() const = 0;
    // Appends the numeric place of every vertex in order; false, appending
    // nothing, when they cannot be computed.
    virtual bool ComputeVertexPositions(std::vector<s_point>& points) const = 0;
    // Ties the vertex to the chain as vertex ToEngineIndex(index); answers
    // the vertex.
    virtual vnItemRef AttachVertex(vnDoc* doc, const vnItemRef& self, const vnItemRef& vertex, int index) = 0;
    virtual vnItemRef ReindexVertex(vnDoc* doc, const vnItemRef& self, const vnItemRef& vertex,
                                    int index) = 0;
    virtual void DeleteSelectedParts(vnDoc* doc);
    // Unties the selected points from the chain; nothing here.
    virtual void DetachSelectedVertices(vnDoc* doc);
    // Whether the engine chain has an edge to one of the vertex points,
    // which a resize undoes before tying them again; true here.
    virtual bool IsTiedToVertices() const;
    // A new point at the place; the chains reuse the user's points for some
    // indexes. Empty without a document.
    virtual vnItemRef CreateVertex(const s_point& position, int index);
    // Brings the parts to n vertices. False, changing nothing, when the
    // count did not change or was refused.
    virtual bool Resize(vnDoc* doc, int n, const vnItemRef& self);
    // Whether the vertex is one the user supplied (never removed by a resize).
    virtual bool IsUserVertex(const vnItem& vertex) const;
    // Whether the chain takes the count: IsCountAcceptable, and whatever
    // the chain itself needs.
    virtual bool AcceptsCount(const SymScalar& count) const;

    // ---- Non-virtual operations ----
    bool IsCountSymbolic() const;
    SCReal GetCountValue() const;
    // The count's value truncated toward zero (0 when it has none).
    int GetTruncatedCount() const;
    // The count's value rounded half away from zero (0 when it has none).
    int GetRoundedCount() const;
    void AttachToCurrentSide();
    // The ends of the current side; false, outputs untouched, without one.
    bool GetCurrentSideEnds(s_point& start, s_point& end) const;
    void SetPartSelected(const vnItemRef& part, bool value);
    void SetPartsSelected(const vnItemRefList& parts, bool value);
    void SetAllPartsSelected(bool value);
    void SetPartPermanent(const vnItemRef& part, bool value);
    void SetAllPartsPermanent(bool value);
    // The side nearest to the point (by its midpoint) with its two ends; -1
    // when no two neighbouring vertices are alive points.
    int FindNearestSide(const s_point& point, vnItemRef& first, vnItemRef& second) const;
    void AttachAllVertices(vnDoc* doc, bool attach);
    // Gives every user point the permanence it had before the collection
    // took it, and forgets it; for a collection that lets its points go.
    void ReleaseUserVertices();

    int GetCurrentSide() const { return currentSide; }
    // Stored within 0..sides - 1 (0 without sides).
    void SetCurrentSide(int side);
    const vnItemRefList& GetVertices() const { return vertices; }
    const vnItemRefList& GetSides() const { return sides; }
    // The reader's setters.
    void SetVertices(const vnItemRefList& list) { vertices = list; }
    void SetSides(const vnItemRefList& list) { sides = list; }
    vnDoc* GetDocument() const { return document; }
    SymScalar GetBuiltCount() const { return builtCount; }
    void SetBoxExtent(const s_vector& extent) { boxExtent = extent; }

protected:
    // The label of "Update %s" steps.
    wxString UpdateLabel() const;
    // Marks the part permanent, remembering a user point's own permanence.
    void MakePartPermanent(const vnItemRef& part);
    // Keeps currentSide within the sides (or 0).
    void ClampCurrentSide();
    // Deletes every part but the user's points, which are released.
    void DeleteAllParts(vnDoc* doc);
    // The index of the vertex a shrinking step takes at index k: k itself,
    // or the nearest generated vertex after (then before) it; -1 for none.
    int TakeableVertex(int k) const;
    // Lays the sides out again over the vertices, keeping the side items
    // whose two ends are unchanged.
    void RebuildSides(vnDoc* doc);

    int32_t currentSide = 1;
    vnItemRefList vertices;
    vnItemRefList sides;
    bool dragHeld = false;
    s_point dragPoint;
    s_point heldSideStart;
    s_point heldSideEnd;
    vnDoc* document = nullptr;
    SCGObject object;
    SymScalar builtCount;
    bool selectedFlag = false;
    s_vector boxExtent;
    // The permanence user points had before the collection marked them.
    std::map<const vnItem*, std::pair<vnItemRef, bool>> userPermanence;
};

// A collection that can make a polygon item of its sides and keeps that
// polygon's sides in step with its own.
class vnPolygonPolyLineCollection : public vnPolyLineCollection
{
public:
    using vnPolyLineCollection::vnPolyLineCollection;

    // Vertices after the current side are numbered back from the end, so
    // that the vertices on both sides of the gap keep their engine numbers
    // when the count changes.
    int ToEngineIndex(int index) const;
    // Only with a symbolic count: selects and shows (or hides) the current side.
    void ShowCurrentSide(bool value);
    // Resize, then the polygon's sides laid out again (or the polygon
    // deleted when the chain no longer closes). Undo step "Update Polygon".
    bool ResizeWithPolygon(vnDoc* doc, int n, const vnItemRef& self);
    // With at least three vertices, a polygon over the sides; answers the
    // polygon reference (the old one when nothing was made). A collection
    // whose polygon is still in the document makes no second one.
    virtual vnItemRef MakePolygon();
    // Whether the polygon made over the sides is still in the document.
    bool HasPolygon() const;
    // Whether the list holds exactly the vertex items.
    bool MatchesVertices(const vnItemRefList& list) const;

    vnItemRef GetPolygon() const { return polygon; }
    // The reader's setter.
    void SetPolygon(const vnItemRef& item) { polygon = item; }

protected:
    // Run by MakePolygon after the sides are selected, before the polygon is
    // made; nothing here.
    virtual void AddPolygonSides(vnDoc* doc);

    vnItemRef polygon;
};
