#pragma once
// The interaction mode on top of a drawing view's mode stack: it receives the
// canvas's events and a few commands, draws its transient feedback over the
// finished drawing and supplies the status text and cursor. Every operation
// has a harmless default; concrete modes answer their kind.

#include <wx/string.h>

#include "view/vnDrawView.h"

class vnZoom;
class vqDC;
class wxCommandEvent;
class wxCursor;
class wxIdleEvent;
class wxKeyEvent;
class wxMouseEvent;
class wxRect;

class vnDrawView::Mode
{
public:
    virtual ~Mode() = default;

    // True when the overlay is drawn only while the pointer is inside the
    // canvas.
    virtual bool OverlayFollowsPointer() const { return false; }
    // Undo reaches the mode first; by default it goes on to the document.
    virtual void OnUndo(wxCommandEvent& event);
    virtual void OnIdle(wxIdleEvent&) {}
    virtual void OnKeyDown(wxKeyEvent& event);
    virtual void OnKeyUp(wxKeyEvent& event);
    virtual void OnChar(wxKeyEvent&) {}
    virtual void OnMouseEvent(wxMouseEvent&) {}
    virtual void OnOperationButton(wxCommandEvent&) {}
    // Edit commands offered to the mode; true when it handled them.
    virtual bool OnDelete(wxCommandEvent&) { return false; }
    virtual bool OnCopy(wxCommandEvent&) { return false; }
    virtual bool OnCut(wxCommandEvent&) { return false; }
    virtual bool OnPaste(wxCommandEvent&) { return false; }
    virtual bool OnSelectAll(wxCommandEvent&) { return false; }
    virtual wxString GetStatusText() const { return wxString(); }
    virtual void DrawOverlay(vqDC&, vnZoom*) {}
    virtual int GetKind() const = 0;
    // A cursor the mode does not own; the standard arrow by default.
    virtual const wxCursor* GetCursor() const;
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void Cancel() {}
    virtual void OnSelectionCleared() {}
    // The canvas lost the mouse capture to another window: a gesture under
    // way ends here, as its button will never be seen coming up.
    virtual void OnMouseCaptureLost() {}

protected:
    // Outlines a rectangle the user drags out (a rubber band, a zoom region)
    // in a dashed black pen with no fill; the context's own pen and brush are
    // put back afterwards.
    static void DrawDashedOutline(vqDC& dc, const wxRect& rect);
};
