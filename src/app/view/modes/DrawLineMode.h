#pragma once
// The segment tool and its vector and polygon variants: a piece joins two
// points got by click, click or by press, drag, release; Shift bends the
// pointer so that the piece is horizontal or vertical.

#include <vector>

#include "geom/s_point.h"
#include "view/modes/DrawPointMode.h"

class vnDrawView::DrawLineMode : public vnDrawView::DrawPointMode
{
public:
    static constexpr int kKind = 5;

    explicit DrawLineMode(vnDrawView* view) : DrawPointMode(view) {}

    bool OverlayFollowsPointer() const override { return !m_dragging; }
    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    void OnMouseEvent(wxMouseEvent& event) override;
    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;
    void Cancel() override;
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;

    // The segment from the press position to the event's position in one
    // "Add Line Segment" step; false when nothing was made.
    bool AddLineSegment(wxMouseEvent& event);

    bool IsDragging() const { return m_dragging; }
    bool HasFirstPoint() const { return static_cast<bool>(m_firstPoint); }
    vnItemRef GetLastSegment() const { return m_lastSegment; }

protected:
    // A piece in progress, which Undo cancels.
    bool InGesture() const override { return static_cast<bool>(m_firstPoint); }
    // The piece from the first point to a point of its own.
    virtual SCGObject MakePreviewPiece(const SCGObject& from, const SCGObject& to) const;
    // The piece between the press position and the event's position.
    virtual bool AddPiece(wxMouseEvent& event) { return AddLineSegment(event); }
    // The press that starts a piece: the preview point becomes its first
    // point and a new preview point its free end.
    void StartPiece();
    // False without view, first point, or when the event is within the pick
    // square of the first point.
    bool IsFarEnough(const wxPoint& pixel) const;

    bool m_dragging = false;
    s_point m_pressPosition;
    SCGObject m_previewPiece;
    SCGObject m_firstPoint;
    vnItemRef m_firstEnd;
    vnItemRef m_secondEnd;
    vnItemRef m_secondEndCopy;
    vnItemRef m_lastSegment;
};

class vnDrawView::DrawVectorMode : public vnDrawView::DrawLineMode
{
public:
    static constexpr int kKind = 8;
    explicit DrawVectorMode(vnDrawView* view) : DrawLineMode(view) {}
    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;

    // The vector from the press position's point to the event's point in one
    // "Add Vector" step; false when nothing was made.
    bool AddVector(wxMouseEvent& event);
    vnItemRef GetLastVector() const { return m_lastVector; }

protected:
    SCGObject MakePreviewPiece(const SCGObject& from, const SCGObject& to) const override;
    bool AddPiece(wxMouseEvent& event) override { return AddVector(event); }

private:
    vnItemRef m_lastVector;
};

class vnDrawView::DrawPolyLineMode : public vnDrawView::DrawLineMode
{
public:
    static constexpr int kKind = 7;
    explicit DrawPolyLineMode(vnDrawView* view) : DrawLineMode(view) {}
    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    // A press or release that ends a segment adds it to the chain; a chain
    // of three or more that closes becomes a polygon, else the next segment
    // starts at the pointer.
    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;

    const std::vector<vnItemRef>& GetChain() const { return m_segments; }

private:
    // Adds the last segment to the chain, then closes the polygon or
    // continues the chain.
    void ExtendChain();
    // The polygon of the chain's segments; false while they do not close.
    bool ClosePolygon(vnDoc* doc);

    std::vector<vnItemRef> m_segments;
};
