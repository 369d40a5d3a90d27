/*
 * Gives modes their fallback behaviour: undo and key events are skipped, so that wxWidgets goes on
 * looking for a handler, and the cursor is the standard arrow. It also draws the dashed rectangle
 * that modes share.
 */
#include "view/modes/vnDrawViewMode.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

#include "doc/items/vnDisplayProperties.h"
#include "draw/vqDC.h"

namespace {

// Dash style of an outline the user drags out.
constexpr int kDraggedOutlineDashStyle = 103;

} // namespace

void vnDrawView::Mode::OnUndo(wxCommandEvent& event)
{
    event.Skip();
}

void vnDrawView::Mode::OnKeyDown(wxKeyEvent& event)
{
    event.Skip();
}

void vnDrawView::Mode::OnKeyUp(wxKeyEvent& event)
{
    event.Skip();
}

const wxCursor* vnDrawView::Mode::GetCursor() const
{
    return wxSTANDARD_CURSOR;
}

void vnDrawView::Mode::DrawDashedOutline(vqDC& dc, const wxRect& rect)
{
    const wxDC* device = dc.GetDC();
    // These copies are taken before the context is changed; without a device they stay null and
    // nothing is put back at the end.
    const wxPen pen = device ? device->GetPen() : wxNullPen;
    const wxBrush brush = device ? device->GetBrush() : wxNullBrush;
    wxPen dashed(*wxBLACK_PEN);
    ApplyPenDashStyle(dashed, kDraggedOutlineDashStyle);
    dc.SetPen(dashed);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect, true);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
    if (pen.IsOk())
        dc.SetPen(pen);
    if (brush.IsOk())
        dc.SetBrush(brush);
}
