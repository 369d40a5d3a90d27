/*
 * Edits a value, label, annotation or name as text in a box drawn over the figure. The request
 * supplies the item, the starting text and the box; OnChar changes the mode's own copy of the text
 * and DrawOverlay paints it with the caret. Apply hands changed text to the virtual ApplyText,
 * where each kind of editor stores it in the document its own way. A refusal keeps the editor open
 * with its text marked, while success leaves the mode and tells the view that editing is finished.
 */
#include "view/modes/EditModes.h"

#include <algorithm>

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/pen.h>
#include <wx/settings.h>

#include "app/vnFrame.h"
#include "doc/eval/vnValueRef.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "draw/AngleMode.h"
#include "draw/CursorSet.h"
#include "draw/layout/MUIString.h"
#include "draw/vnCanvas.h"
#include "draw/vqDC.h"
#include "view/images/vnItemImage.h"
#include "view/vnZoom.h"

namespace {

// Numbers of the program's cursor set.
constexpr int kEditCursor = 2;
constexpr int kEditSymbolicCursor = 3;
// Space between the editor's frame and its text, in pixels.
constexpr int kPadding = 3;

void ShowMessage(const wxString& text)
{
    if (vnFrame* frame = GetMainFrame())
        frame->SetStatusTextOf(0, text);
}

// Reads the text as a value and hands it to the item, checked by the item's
// image first.
bool ApplyValue(vnDrawView& view, vnDoc& doc, const vnItemRef& item, const std::wstring& text,
                wxString& reason)
{
    // The text is read under the angle mode in force at this moment.
    vnValueRef value(text, GetAngleMode());
    if (!value.HasExpression()) {
        reason = wxString::Format(_("\"%s\" is not a number or an algebraic expression."), wxString(text));
        return false;
    }
    // ValidateValue returns 0 for a value the item can take. An item without an image skips this
    // check, and SetItemValue can still refuse the value afterwards.
    vnItemImage* image = view.GetItemImage(item);
    if (image && image->ValidateValue(&doc, item, value.GetExpression(0), 0) != 0) {
        reason = wxString::Format(_("\"%s\" is not a value this item can take."), wxString(text));
        return false;
    }
    if (!doc.SetItemValue(item, value, true)) {
        reason = wxString::Format(_("\"%s\" is not a value this item can take."), wxString(text));
        return false;
    }
    return true;
}

// Pair values: a pair typed without its brackets ("1, 2") is read as
// "(1, 2)". A comma inside brackets is left alone.
std::wstring PairText(const std::wstring& text)
{
    // The first comma outside all brackets decides, and the whole text is wrapped once: "f(1, 2)"
    // stays as it is, while "f(1, 2), 3" becomes "(f(1, 2), 3)". An unmatched closing bracket
    // takes the depth below zero, so "1), 2" is left alone.
    int depth = 0;
    for (const wchar_t c : text) {
        if (c == L'(' || c == L'[' || c == L'{')
            ++depth;
        else if (c == L')' || c == L']' || c == L'}')
            --depth;
        else if (c == L',' && depth == 0)
            return L"(" + text + L")";
    }
    return text;
}

} // namespace

vnDrawView::EditMode::EditMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool flag,
                               int cursor)
    : m_view(view), m_request(std::move(request)), m_flag(flag), m_cursor(GetCursorSet().Get(cursor))
{
    // Works on a copy, since Apply compares the result with the request's text. Without a request
    // the editor starts empty and Apply refuses.
    if (m_request)
        m_text = m_request->text;
    m_caret = m_text.size();
}

void vnDrawView::EditMode::Activate()
{
    // The keys must reach the editor, wherever the command came from.
    if (vnCanvas* canvas = m_view ? m_view->GetCanvas() : nullptr)
        canvas->SetFocus();
}

wxString vnDrawView::EditMode::GetStatusText() const
{
    return _("Editing: type, then Enter applies and Esc leaves it as it was");
}

void vnDrawView::EditMode::Changed()
{
    if (vnCanvas* canvas = m_view ? m_view->GetCanvas() : nullptr)
        canvas->Refresh(false);
}

// Keeps the caret between 0 and the length of the text. While m_marked is set the whole text
// counts as selected: typing or deleting replaces all of it, and a caret key only drops the mark.
void vnDrawView::EditMode::OnChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    switch (key) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        // Returns right after Apply, which may have removed this mode, so nothing here touches its
        // members again.
        event.Skip(false);
        Apply();
        return;
    case WXK_BACK:
        if (m_marked) {
            m_text.clear();
            m_caret = 0;
        } else if (m_caret > 0) {
            m_text.erase(--m_caret, 1);
        }
        m_marked = false;
        break;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
        if (m_marked) {
            m_text.clear();
            m_caret = 0;
        } else if (m_caret < m_text.size()) {
            m_text.erase(m_caret, 1);
        }
        m_marked = false;
        break;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        // Marked text collapses to its start. Otherwise the caret steps back, but not from 0,
        // where the unsigned index would wrap around.
        m_caret = m_marked ? 0 : m_caret - (m_caret > 0 ? 1 : 0);
        m_marked = false;
        break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        m_caret = m_marked ? m_text.size() : std::min(m_caret + 1, m_text.size());
        m_marked = false;
        break;
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        m_caret = 0;
        m_marked = false;
        break;
    case WXK_END:
    case WXK_NUMPAD_END:
        m_caret = m_text.size();
        m_marked = false;
        break;
    default: {
        const wxChar c = event.GetUnicodeKey();
        // Control characters and combinations with Ctrl or Alt are not text; they leave the editor
        // and the event's skip state unchanged.
        if (c == WXK_NONE || c < 32 || event.ControlDown() || event.AltDown())
            return;
        if (m_marked) {
            m_text.clear();
            m_caret = 0;
            m_marked = false;
        }
        // Inserts before the caret and then steps past the new character: x typed into "ab" at
        // caret 1 gives "axb" with the caret at 2.
        m_text.insert(m_caret++, 1, static_cast<wchar_t>(c));
        break;
    }
    }
    event.Skip(false);
    Changed();
}

// A click outside the request's box applies the text as Enter does; if the text is refused, the
// editor stays open.
void vnDrawView::EditMode::OnMouseEvent(wxMouseEvent& event)
{
    if (event.LeftDown() && m_request && !m_request->box.Contains(event.GetPosition()))
        Apply();
}

// Replays the delete command as a Delete key, so that it removes text in the editor.
bool vnDrawView::EditMode::OnDelete(wxCommandEvent&)
{
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = WXK_DELETE;
    OnChar(key);
    return true;
}

// Returns true once the editor has closed. Text that was not changed closes it as well, without an
// undo step or a call to ApplyText.
bool vnDrawView::EditMode::Apply()
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!doc || !m_request)
        return false;
    bool applied = true;
    wxString reason;
    if (m_text != m_request->text) {
        // The step is committed only when ApplyText accepts the text, and its scope ends before
        // the views are updated.
        vnDocUndo undo(doc, _("Edit Value"));
        applied = ApplyText(*doc, reason);
        if (applied)
            undo.Commit();
    }
    if (!applied) {
        // Marking the refused text lets the next typed character replace it, while a caret key
        // keeps it for correction.
        m_marked = true;
        m_caret = m_text.size();
        m_reason = reason;
        ShowMessage(reason);
        Changed();
        return false;
    }
    // An earlier refusal may still show in the status bar, so it is wiped there.
    if (!m_reason.empty())
        ShowMessage(wxString());
    // The figure is solved and shown before the step is recorded.
    m_heldBatch.reset();
    m_heldStep.reset();
    doc->UpdateAllViews();
    // PopMode may release the last reference to this mode, so the view is kept in a local and no
    // member is used after it.
    vnDrawView* view = m_view;
    if (view->GetMode().get() == this)
        view->PopMode();
    view->FinishEditing();
    return true;
}

bool vnDrawView::EditMode::ApplyText(vnDoc& doc, wxString& reason)
{
    return ApplyValue(*m_view, doc, m_request->item, m_text, reason);
}

void vnDrawView::EditMode::DrawOverlay(vqDC& dc, vnZoom* zoom)
{
    wxDC* device = dc.GetDC();
    if (!device || !dc.IsDrawing() || !zoom || !m_request)
        return;
    const wxFont font = m_request->GetFont(*zoom);
    device->SetFont(font);
    const wxString text(m_text);
    wxCoord width = 0, height = 0;
    // Empty text has no height to measure, so a letter stands in for it to size the box and the
    // caret; its width is then dropped.
    device->GetTextExtent(text.empty() ? wxString("M") : text, &width, &height);
    if (text.empty())
        width = 0;
    // Grows a copy of the request's box and never shrinks it. Text 50 pixels wide needs at least
    // 50 + 2 * 3 + 1 = 57, the last pixel leaving room for the caret at the end.
    wxRect box = m_request->box;
    box.width = std::max(box.width, width + 2 * kPadding + 1);
    box.height = std::max(box.height, height + 2 * kPadding);
    const wxPoint origin(box.x + kPadding, box.y + (box.height - height) / 2);

    device->SetPen(wxPen(wxColour(96, 96, 96)));
    device->SetBrush(*wxWHITE_BRUSH);
    device->DrawRectangle(box);
    if (m_marked && !text.empty()) {
        device->SetPen(*wxTRANSPARENT_PEN);
        device->SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
        device->DrawRectangle(origin.x, origin.y, width, height);
        device->SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    } else {
        device->SetTextForeground(*wxBLACK);
    }
    device->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    device->DrawText(text, origin);

    // The caret's position is the measured width of the text before it, so it stays right in a
    // proportional font.
    wxCoord before = 0, unused = 0;
    if (m_caret > 0)
        device->GetTextExtent(text.Left(m_caret), &before, &unused);
    device->SetPen(*wxBLACK_PEN);
    device->DrawLine(origin.x + before, origin.y, origin.x + before, origin.y + height);
    // The null pen and brush make the device context let go of the ones set here.
    device->SetPen(wxNullPen);
    device->SetBrush(wxNullBrush);
}

vnDrawView::EditExpressionMode::EditExpressionMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request,
                                                   bool flag)
    : EditMode(view, std::move(request), flag, kEditSymbolicCursor)
{
}

bool vnDrawView::EditExpressionMode::ApplyText(vnDoc& doc, wxString& reason)
{
    return ApplyValue(*m_view, doc, m_request->item, m_text, reason);
}

vnDrawView::EditLabelMode::EditLabelMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool flag)
    : EditMode(view, std::move(request), flag, kEditCursor)
{
}

bool vnDrawView::EditLabelMode::ApplyText(vnDoc& doc, wxString& reason)
{
    // Labels are stored as plain text, without being parsed as an expression.
    if (doc.SetItemText(m_request->item, m_text, true))
        return true;
    reason = wxString::Format(_("\"%s\" cannot be used as this label."), wxString(m_text));
    return false;
}

vnDrawView::EditSymbolicMode::EditSymbolicMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request,
                                               bool flag)
    : EditMode(view, std::move(request), flag, kEditSymbolicCursor)
{
}

bool vnDrawView::EditSymbolicMode::ApplyText(vnDoc& doc, wxString& reason)
{
    // Only a request for a pair value gets the missing brackets added; other text is passed on as
    // typed.
    return ApplyValue(*m_view, doc, m_request->item, m_request->pairValue ? PairText(m_text) : m_text,
                      reason);
}

vnDrawView::EditAnnotationMode::EditAnnotationMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request,
                                                   bool flag)
    : EditMode(view, std::move(request), flag, kEditSymbolicCursor)
{
}

bool vnDrawView::EditAnnotationMode::ApplyText(vnDoc& doc, wxString& reason)
{
    if (doc.SetItemAnnotation(m_request->item, MUIString::CreateFromText(m_text)))
        return true;
    reason = wxString::Format(_("\"%s\" cannot be shown on this item."), wxString(m_text));
    return false;
}

vnDrawView::EditOutputNameMode::EditOutputNameMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request,
                                                   bool flag)
    : EditMode(view, std::move(request), flag, kEditSymbolicCursor)
{
}

bool vnDrawView::EditOutputNameMode::ApplyText(vnDoc& doc, wxString& reason)
{
    // The request does not keep the item alive, so it may be gone by now; that is refused with the
    // same message as an unusable name.
    const vnItemPtr item = m_request->item.lock();
    if (item && doc.SetObjectName(item->GetSCGObject(), m_text, false))
        return true;
    reason = wxString::Format(_("\"%s\" cannot be used as this name."), wxString(m_text));
    return false;
}
