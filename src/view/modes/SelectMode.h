#pragma once
// The selection mode, the mode a drawing view is in most of the time: a click
// selects the item under the pointer (Shift adds, Ctrl toggles), a click on
// empty canvas clears the selection, a drag over empty canvas selects by a
// rubber band and a drag that starts on an item hands over to the drag mode.

#include <memory>

#include <wx/gdicmn.h>
#include <wx/timer.h>

#include "view/modes/vnDrawViewMode.h"

class vnDoc;
class vnDocUndo;
class vnItemTarget;

class vnDrawView::SelectMode : public vnDrawView::Mode
{
public:
    explicit SelectMode(vnDrawView* view);
    ~SelectMode() override;

    static constexpr int kKind = 0;
    // Pointer travel, in pixels, from which a press turns into a drag.
    static constexpr int kDragThreshold = 3;
    // How long the parents of a newly selected item stay highlighted.
    static constexpr int kParentHighlightMs = 3000;

    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    void OnMouseEvent(wxMouseEvent& event) override;
    void OnKeyDown(wxKeyEvent& event) override;
    void OnKeyUp(wxKeyEvent& event) override;
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;
    void Deactivate() override;
    void OnSelectionCleared() override;

    bool IsRubberBandActive() const { return m_rubberBandActive && m_buttonDown; }
    // The band's corners normalised: left and top the smaller coordinates.
    wxRect GetRubberBand() const;

private:
    // Clears the highlight of the view's document when it fires. The mode
    // owns it and stops it on going, so the view outlives every firing.
    class ParentHighlightOffTimer : public wxTimer
    {
    public:
        explicit ParentHighlightOffTimer(vnDrawView* view) : m_view(view) {}
        void Notify() override;

    private:
        vnDrawView* m_view;
    };

    void SelectTarget(const wxMouseEvent& event, const std::shared_ptr<vnItemTarget>& target);
    // Opens the in-place editor of the target; false when none opened.
    bool StartEdit(const std::shared_ptr<vnItemTarget>& target);
    void RecordPickPoint(const std::shared_ptr<vnItemTarget>& target, const wxPoint& pixel);
    // Rebuilds the selection from the band: bit 1 items wholly inside only,
    // bit 2 Shift, bit 4 the final pass.
    void RubberBandSelect(int bits);
    void AfterSelectionChange(vnDoc* doc, bool final);
    void ReleaseCapture();
    // Moves the selection by the arrow key's step; false for other keys.
    bool Nudge(int key);

    vnDrawView* m_view;
    std::shared_ptr<vnItemTarget> m_pressTarget;
    bool m_clickPending = false;
    wxPoint m_pressPosition;
    bool m_rubberBandActive = false;
    bool m_buttonDown = false;
    bool m_editStarting = false;
    bool m_touchBoard = false;
    wxPoint m_anchor;
    wxPoint m_corner;
    ParentHighlightOffTimer m_parentHighlightTimer;
    // Open from the first arrow-key press to the key's release, so that a
    // held key's repeats form one undo step.
    std::unique_ptr<vnDocUndo> m_nudgeStep;
};
