#pragma once
// Dragging the selection with the left button (kind 1), pushed by the
// selection mode. Mouse events only record the newest pointer position; the
// idle step applies the movement since the last one, so motions that arrive
// between two idle steps become one move. The whole drag is one undo step.

#include <memory>

#include <wx/gdicmn.h>

#include "view/modes/vnDrawViewMode.h"

class vnDocUndo;

class vnDrawView::DragMode : public vnDrawView::Mode
{
public:
    static constexpr int kKind = 1;

    DragMode(vnDrawView* view, const wxPoint& pressPosition);
    ~DragMode() override;

    void OnIdle(wxIdleEvent& event) override;
    void OnMouseEvent(wxMouseEvent& event) override;
    wxString GetStatusText() const override;
    int GetKind() const override { return kKind; }
    // The release will not be seen: the drag ends where the pointer was.
    void OnMouseCaptureLost() override;

    // Moves the selection by the pointer's travel from `from` to `to`; false
    // when the view has no zoom or document.
    bool DragBy(const wxPoint& from, const wxPoint& to);

private:
    void BeginDrag();
    // Applies what is still pending, then lets the document settle the drag;
    // runs once.
    void EndDrag();
    // Ends the drag and leaves the stack.
    void Finish();

    vnDrawView* m_view;
    wxPoint m_appliedPointer;
    wxPoint m_currentPointer;
    std::unique_ptr<vnDocUndo> m_dragStep;
    bool m_ended = false;
};
