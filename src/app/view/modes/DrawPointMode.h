#pragma once
// The point tool and the base of every drawing tool: the pointer snaps onto
// the objects under it (which show highlighted), a preview point follows it,
// and a release gets the point under the pointer or adds a named one.

#include <functional>
#include <initializer_list>
#include <vector>

#include "doc/items/vnItem.h"
#include "engine/SCGObject.h"
#include "geom/s_point.h"
#include "view/modes/vnDrawViewMode.h"

class wxPoint;

class vnDrawView::DrawPointMode : public vnDrawView::Mode
{
public:
    static constexpr int kKind = 4;
    // Half the side of the square searched around the pointer, in pixels.
    static constexpr int kPickPixels = 10;
    // A pointer this many pixels away from a gesture's first point drags.
    static constexpr int kDragPixels = 6;

    explicit DrawPointMode(vnDrawView* view) : m_view(view) {}

    bool OverlayFollowsPointer() const override { return true; }
    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    const wxCursor* GetCursor() const override;
    // Coordinates in the status bar, presses and releases to OnLeftDown and
    // OnLeftUp, then highlight, snap and move the preview point.
    void OnMouseEvent(wxMouseEvent& event) override;
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;

    virtual void OnLeftDown(wxMouseEvent&) {}
    virtual void OnLeftUp(wxMouseEvent& event);
    // A gesture under way is cancelled; else Undo goes on to the document.
    void OnUndo(wxCommandEvent& event) override;

    // The existing point under the pixel, or a new point there (on the
    // objects under it) in one "Add Point" step; empty when refused.
    vnItemRef GetOrAddPoint(const wxPoint& pixel);
    // The point object as a temporary point item; without hints it shows no
    // incidence marks.
    void DrawPreviewPoint(vqDC* dc, const SCGObject& point, bool suppressHints);

    const SCGObject& GetPreviewPoint() const { return m_previewPoint; }
    // A tool that hands a gesture over to this one places its point first.
    void SetPreviewPoint(const SCGObject& point) { m_previewPoint = point; }
    vnItemRef GetLastPoint() const { return m_lastPoint; }

    // How many new points GetOrAddPoint has added so far: a gesture that
    // compares the count before and after knows whether it made points.
    int GetPointsMade() const { return m_pointsMade; }

protected:
    // The view with its zoom and document; none when one is missing.
    vnDoc* Ready() const;
    // With Shift held the event's position moves onto the horizontal or the
    // vertical through the model point, whichever is nearer.
    void BendToAxis(wxMouseEvent& event, const s_point& from) const;
    // Whether the event's position is kDragPixels or more from the point.
    bool IsDragAway(const wxMouseEvent& event, const s_point& location) const;
    // False without a zoom, or when the location lies in the pick square of
    // the pixel: nothing shorter than the pick distance is made.
    bool IsClearOf(const wxPoint& pixel, const s_point& location) const;

    // Whether a gesture is under way, one that Undo cancels; the point tool
    // has none.
    virtual bool InGesture() const { return false; }
    // After a cancelled gesture: redraws the view and releases the mouse.
    void EndCancelledGesture();

    // Makes an item of the given points, or refuses with an empty reference.
    using ItemOnPoints = std::function<vnItemRef(const std::vector<vnItemPtr>& points)>;
    // Gets or adds the points under the pixels, in order, and has `make` add
    // the item of them, all in one undo step labelled `label` and one resolve
    // batch; `make` is asked only when every point is there. The step is
    // stored when the item was made or new points were, so that Undo takes
    // those points away again; a refused item on points that are all there
    // redraws the views. True when the item was made; it is then stored in
    // `made`, which otherwise stays as it was.
    bool AddItemOnPoints(vnDoc& doc, const wxString& label, std::initializer_list<wxPoint> pixels,
                         const ItemOnPoints& make, vnItemRef& made);
    // A document operation that makes an item of two points.
    using TwoPointAdd = vnItemRef (vnDoc::*)(const vnItemRef&, const vnItemRef&);
    // AddItemOnPoints for the point at the model location and the point under
    // the pixel, refused when they are one point.
    bool AddItemOnTwoPoints(vnDoc& doc, const wxString& label, const s_point& from, const wxPoint& to,
                            TwoPointAdd add, vnItemRef& made);

    vnDrawView* m_view;
    SCGObject m_previewPoint;
    vnItemRef m_lastPoint;
    // The objects a new point may lie on.
    int m_candidateMask = kPickSnapFilter;
    int m_pointsMade = 0;
};
