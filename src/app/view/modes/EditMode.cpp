/*
 * Runs the in-place edit box over an item. Keys, clicks, menu commands and buttons do not touch
 * the editor directly: they are queued as operations and a repaint is requested, and the next
 * DrawBox applies them in order before it measures and paints. FlushPending does the same without
 * painting, for callers that need the current text at once. Finish flushes, commits and pops the
 * mode, Abandon pops it with the edit cancelled, and Deactivate commits quietly if neither has
 * happened. The committed and cancelled flags keep a later Deactivate from writing again.
 */
#include "view/modes/EditMode.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/pen.h>
#include <wx/brush.h>
#include <wx/xrc/xmlres.h>

#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "draw/AngleMode.h"
#include "draw/CursorSet.h"
#include "draw/LabelBox.h"
#include "draw/RectGeometry.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "draw/vqMath2D.h"
#include "draw/vqMath2DStyle.h"
#include "export/vnDataObjectFactory.h"
#include "expr/core/DisplayOptions.h"
#include "layout/MUICursor.h"
#include "layout/MUIEditor.h"
#include "layout/MUIString.h"
#include "layout/MathDisplaySystem.h"
#include "view/images/vnItemImage.h"
#include "view/vnCanvas.h"
#include "wxext/vnPrompts.h"

namespace {

// Numbers of the program's cursor set.
constexpr int kEditCursor = 2;
// The border between the box's frame and its formula, in pixels.
constexpr int kFrameInset = 2;

// Set while Finish runs: an Enter that arrives meanwhile (from the error
// prompt) passes on instead of finishing again.
bool s_finishing = false;

// Ties the flag to a scope, so it is cleared on each way out of Finish, an exception included. It
// resets to false instead of to an earlier value, which is enough because OnChar creates a guard
// only while the flag is false.
class FinishGuard
{
public:
    FinishGuard() { s_finishing = true; }
    ~FinishGuard() { s_finishing = false; }
};

} // namespace

// ---- Caret blink ----

void vnDrawView::EditMode::CursorToggle::Notify()
{
    // Each tick flips the caret state and asks for a repaint; the caret itself is drawn in
    // DrawBox.
    m_on = !m_on;
    m_mode->RefreshBox();
}

// ---- Construction ----

vnDrawView::EditMode::EditMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool commitAlways)
    : EditMode(view, std::move(request), commitAlways, kEditCursor)
{
}

vnDrawView::EditMode::EditMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool commitAlways,
                               int cursor)
    : m_view(view), m_request(std::move(request)), m_commitAlways(commitAlways),
      m_cursor(GetCursorSet().Get(cursor))
{
    if (m_request)
        m_boxRect = m_request->box;
    // The box centre is kept in model coordinates, and DrawBox maps it back to pixels on each
    // pass, so the box stays with its place in the drawing when the view is moved or zoomed.
    if (const vnZoom* zoom = m_view ? m_view->GetZoom() : nullptr)
        m_anchor = zoom->FromPixel(GetCentre(m_boxRect));
    if (vnCanvas* canvas = m_view ? m_view->GetCanvas() : nullptr)
        canvas->SetFocus();
}

vnDrawView::EditMode::~EditMode()
{
    // The timer holds a pointer to this mode, so it must not fire once the mode is going away.
    if (m_caretTimer)
        m_caretTimer->Stop();
    m_pending.clear();
}

vnDoc* vnDrawView::EditMode::GetDoc() const
{
    return m_view ? m_view->GetDoc() : nullptr;
}

void vnDrawView::EditMode::BeginUndoStep(const wxString& label)
{
    // The old step has to end before the new one is constructed; a plain assignment would build
    // the new step first.
    m_undo.reset();
    if (vnDoc* doc = GetDoc())
        m_undo = std::make_unique<vnDocUndo>(doc, label);
}

void vnDrawView::EditMode::MarkCommitted()
{
    if (m_undo)
        m_undo->Commit();
}

MUIEditor* vnDrawView::EditMode::GetEditor() const
{
    return m_labelBox ? m_labelBox->GetModel() : nullptr;
}

const vnItemRef& vnDrawView::EditMode::GetItemRef() const
{
    // Gives the returned reference something lasting to refer to when there is no request.
    static const vnItemRef none;
    return m_request ? m_request->item : none;
}

vnItemPtr vnDrawView::EditMode::GetEditedItem() const
{
    return GetItemRef().lock();
}

std::wstring vnDrawView::EditMode::GetText() const
{
    const MUIEditor* editor = GetEditor();
    return editor && editor->GetRoot() ? editor->GetRoot()->GetLinearText() : std::wstring();
}

bool vnDrawView::EditMode::IsMarked() const
{
    const MUIEditor* editor = GetEditor();
    if (!editor || !editor->IsSelectionShown())
        return false;
    const MUISelection& selection = editor->GetSelection();
    // Compares text, not positions: the formula counts as marked when the selected part reads the
    // same as the whole.
    return selection.Extract() && selection.Extract()->GetLinearText() == GetText();
}

bool vnDrawView::EditMode::ConvertFormula(SymExpression& out, bool simplify, bool pairs) const
{
    const MUIEditor* editor = GetEditor();
    return editor && editor->ToExpression(out, simplify, pairs);
}

// ---- Activation ----

bool vnDrawView::EditMode::MeasureBox()
{
    vnZoom* zoom = m_view ? m_view->GetZoom() : nullptr;
    if (!zoom)
        return false;
    const std::shared_ptr<vqDC> dc = m_view->CreateCanvasDC(false, false);
    // A measuring pass updates m_boxRect without painting and leaves the queue alone. It fails
    // when the edited item no longer exists.
    return dc && DrawBox(*dc, *zoom, true);
}

void vnDrawView::EditMode::Activate()
{
    vnZoom* zoom = m_view ? m_view->GetZoom() : nullptr;
    vnCanvas* canvas = m_view ? m_view->GetCanvas() : nullptr;
    // MeasureBox has to run before the rectangle is tested, because it sets m_boxRect. The
    // m_panned test keeps a second activation from overwriting the saved origin with the panned
    // one.
    if (zoom && canvas && MeasureBox() && !m_panned) {
        const wxRect visible(wxPoint(0, 0), canvas->GetClientSize());
        // The whole box must fit: in a client area 800 pixels wide, a box at x 780 with width 40
        // sticks out and causes the pan.
        if (!visible.Contains(m_boxRect)) {
            m_savedOrigin = zoom->GetGeometryOrigin();
            zoom->CentreOn(m_anchor);
            m_panned = true;
            // The pan moved the anchor's pixel, so the rectangle is taken again.
            MeasureBox();
            canvas->Refresh(false);
        }
    }
}

void vnDrawView::EditMode::Deactivate()
{
    // The edit is being left without Finish or Abandon. The commit must not prompt, and its result
    // is ignored: the mode ends either way, and the flag prevents a second attempt.
    if (!m_committed && !m_cancelled) {
        FlushPending();
        Commit(false);
        m_committed = true;
    }
    if (m_caretTimer)
        m_caretTimer->Stop();
    vnZoom* zoom = m_view ? m_view->GetZoom() : nullptr;
    // Remembered in a local because m_panned is cleared before the second restore below needs it.
    const bool panned = m_panned && zoom;
    // The step's entry keeps the geometry where it was before the box.
    if (panned)
        zoom->SetGeometryOrigin(m_savedOrigin);
    m_panned = false;
    EndSteps();
    // A rolled-back step restores the view the step began with.
    if (panned)
        zoom->SetGeometryOrigin(m_savedOrigin);
}

void vnDrawView::EditMode::EndSteps()
{
    // The order matters: the edit's own step ends first, then the held batch, and the held step
    // that may enclose them last.
    m_undo.reset();
    m_heldBatch.reset();
    m_heldStep.reset();
}

void vnDrawView::EditMode::Cancel()
{
    Abandon();
    m_cancelled = true;
}

// ---- Ending ----

void vnDrawView::EditMode::FlushPending()
{
    vnZoom* zoom = m_view ? m_view->GetZoom() : nullptr;
    // An empty queue costs nothing here, so callers need not check it first.
    if (m_pending.empty() || !zoom)
        return;
    const std::shared_ptr<vqDC> dc = m_view->CreateCanvasDC(false, false);
    if (!dc)
        return;
    // The flag lets a measuring pass apply the queue, which it otherwise leaves for the next
    // paint.
    m_flushing = true;
    DrawBox(*dc, *zoom, true);
    m_flushing = false;
}

bool vnDrawView::EditMode::Finish()
{
    // Keys typed since the last paint are still queued; without this they would be absent from the
    // committed text.
    FlushPending();
    if (!m_committed) {
        // A false result leaves the box open for more typing. The flag is set before the pop, so a
        // Deactivate that follows does not commit twice.
        m_committed = Commit(true);
        if (!m_committed)
            return false;
    }
    // From the pop on, the local view is used and no member, since the view holds its mode through
    // a smart pointer and popping may release it.
    vnDrawView* view = m_view;
    if (view->GetMode().get() == this)
        view->PopMode();
    if (vnCanvas* canvas = view->GetCanvas())
        canvas->Refresh(false);
    return true;
}

void vnDrawView::EditMode::Abandon()
{
    // Nothing is written before a commit, so an edit that holds the step
    // which made its item only ends: the new item stays, as after any tool;
    // unless the item was made only to hold what the box takes, which goes
    // with the box.
    vnDocUndo* step = m_undo ? m_undo.get() : m_heldStep.get();
    // Without a held step, the edit's own step is rolled back. With one, the rollback also needs
    // ItemGoesWithTheBox, whichever of the two steps was chosen above.
    if (step && (!m_heldStep || ItemGoesWithTheBox()))
        step->Rollback();
    // Set before the pop, so that Deactivate does not commit what was just given up.
    m_cancelled = true;
    vnDrawView* view = m_view;
    if (view->GetMode().get() == this)
        view->PopMode();
    if (vnCanvas* canvas = view->GetCanvas())
        canvas->Refresh(false);
}

// The base has nothing to write and accepts; variants override this to store their text.
bool vnDrawView::EditMode::Commit(bool)
{
    return true;
}

bool vnDrawView::EditMode::AskToContinue()
{
    const int answer = vnPrompts::Get().Message(_("There was a syntax error with your input."),
                                                _("Input Error"), wxOK | wxCANCEL | wxICON_ERROR, nullptr);
    // True means the user wants to go on editing, so a caller in Commit returns the opposite.
    return answer == wxOK;
}

// ---- Input ----

void vnDrawView::EditMode::QueueOperation(const EditOperation& operation)
{
    // Queued before the refresh, because RefreshBox repaints the whole canvas when operations are
    // waiting: the box may change its size.
    m_pending.push_back(operation);
    RefreshBox();
}

void vnDrawView::EditMode::RefreshBox()
{
    vnCanvas* canvas = m_view ? m_view->GetCanvas() : nullptr;
    if (!canvas)
        return;
    // The box as last drawn, grown a little for a formula that got wider.
    wxRect rect = m_boxRect;
    if (rect.IsEmpty() || !m_labelBox || !m_pending.empty())
        canvas->Refresh(false);
    else
        canvas->RefreshRect(rect.Inflate(kFrameInset), false);
}

void vnDrawView::EditMode::OnUndo(wxCommandEvent&)
{
    // Undo during an edit gives up the edit as a whole, not its last keystroke.
    Abandon();
}

void vnDrawView::EditMode::OnKeyDown(wxKeyEvent& event)
{
    // In wxWidgets a key-down event has to be skipped for the character event to follow, and
    // OnChar depends on that one.
    event.Skip();
}

void vnDrawView::EditMode::OnKeyUp(wxKeyEvent& event)
{
    event.Skip();
}

void vnDrawView::EditMode::OnChar(wxKeyEvent& event)
{
    if (event.GetEventType() != wxEVT_CHAR) {
        event.Skip();
        return;
    }
    const int code = event.GetKeyCode();
    const bool shift = event.ShiftDown();
    switch (code) {
    case WXK_BACK:
        QueueOperation(EditOperation(kEraseBack));
        break;
    case WXK_RETURN:
        if (s_finishing) {
            event.Skip();
            return;
        } else {
            // The guard covers the prompt that Finish may show. The event is settled beforehand,
            // and the handler returns right after, as the mode may have ended.
            FinishGuard guard;
            event.Skip(false);
            Finish();
        }
        return;
    case WXK_DELETE:
        QueueOperation(EditOperation(kEraseForward));
        break;
    case WXK_LEFT:
        QueueOperation(EditOperation(shift ? kSelectLeft : kMoveLeft));
        break;
    case WXK_UP:
        QueueOperation(EditOperation(shift ? kSelectUp : kMoveUp));
        break;
    case WXK_RIGHT:
        QueueOperation(EditOperation(shift ? kSelectRight : kMoveRight));
        break;
    case WXK_DOWN:
        QueueOperation(EditOperation(shift ? kSelectDown : kMoveDown));
        break;
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        QueueOperation(EditOperation(shift ? kSelectHome : kMoveHome));
        break;
    case WXK_END:
    case WXK_NUMPAD_END:
        QueueOperation(EditOperation(shift ? kSelectEnd : kMoveEnd));
        break;
    default:
        // Control characters (Tab, Ctrl with a letter) are no formula text.
        if (code >= 32 && code < 128) {
            // A space (32) or the letter a (97) goes in here; Tab (9) fails this test and the next
            // and is passed on.
            QueueOperation(EditOperation(kInsertChar, code));
        } else if (code == 0 && event.GetUnicodeKey() != 0) {
            // Characters without a key code arrive as 0 with their Unicode value: a Greek alpha
            // gives 0 and 945.
            QueueOperation(EditOperation(kInsertWideChar, static_cast<int>(event.GetUnicodeKey())));
        } else {
            event.Skip();
            return;
        }
        break;
    }
    event.Skip(false);
}

void vnDrawView::EditMode::OnMouseEvent(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    if (event.LeftDown()) {
        // The rectangle is the one from the last pass, frame included. A click outside it ends the
        // edit, or leaves it open if the commit is refused.
        if (m_boxRect.Contains(at))
            QueueOperation(EditOperation(event.ShiftDown() ? kSelectTo : kPlaceCaret, at.x, at.y));
        else
            Finish();
    } else if (event.RightDown()) {
        vnCanvas* canvas = m_view ? m_view->GetCanvas() : nullptr;
        wxXmlResource* resources = wxXmlResource::Get();
        if (!canvas || !resources)
            return;
        // The caller owns a popup menu in wxWidgets; PopupMenu returns after the menu has closed,
        // so it can be freed at the end of this scope.
        std::unique_ptr<wxMenu> menu(resources->LoadMenu("CONTEXT_MENU_EDIT_MODE"));
        if (menu)
            canvas->PopupMenu(menu.get(), at);
    } else if (event.Dragging() && event.LeftIsDown()) {
        // The pointer may leave the box during a drag, and the selection still follows it.
        QueueOperation(EditOperation(kSelectTo, at.x, at.y));
    }
}

void vnDrawView::EditMode::OnOperationButton(wxCommandEvent& event)
{
    const int id = event.GetId();
    // XRCID looks its numbers up at run time, so they cannot serve as case labels in a switch.
    if (id == XRCID("OPERATION_ABS"))
        QueueOperation(EditOperation(kInsertAbs));
    else if (id == XRCID("OPERATION_DIVIDE"))
        QueueOperation(EditOperation(kInsertDivide));
    else if (id == XRCID("OPERATION_MULTIPLY"))
        QueueOperation(EditOperation(kInsertMultiply));
    else if (id == XRCID("OPERATION_PARENTHESES"))
        QueueOperation(EditOperation(kInsertParentheses));
    else if (id == XRCID("OPERATION_SQRT"))
        QueueOperation(EditOperation(kInsertSqrt));
    else if (id == XRCID("OPERATION_SUBSCRIPT"))
        QueueOperation(EditOperation(kInsertSubscript));
    else if (id == XRCID("OPERATION_SUPERSCRIPT"))
        QueueOperation(EditOperation(kInsertSuperscript, ParenthesiseSuperscriptBase() ? 1 : 0));
}

bool vnDrawView::EditMode::OnDelete(wxCommandEvent&)
{
    QueueOperation(EditOperation(kEraseForward));
    return true;
}

bool vnDrawView::EditMode::OnCopy(wxCommandEvent&)
{
    return true;
}

bool vnDrawView::EditMode::OnCut(wxCommandEvent& event)
{
    // The call is virtual, so a variant's own copy runs. It must come before the deletion is
    // queued, since it may flush the queue and would then find the selection gone.
    OnCopy(event);
    QueueOperation(EditOperation(kDeleteSelection));
    return true;
}

bool vnDrawView::EditMode::OnPaste(wxCommandEvent&)
{
    return true;
}

bool vnDrawView::EditMode::OnSelectAll(wxCommandEvent&)
{
    QueueOperation(EditOperation(kSelectAll));
    return true;
}

// ---- Applying operations ----

void vnDrawView::EditMode::ApplyOperation(MUIEditor& editor, const EditOperation& operation)
{
    switch (operation.kind) {
    case kMoveLeft:
        editor.StepCaret(kCursorLeft);
        break;
    case kMoveRight:
        editor.StepCaret(kCursorRight);
        break;
    case kMoveUp:
        editor.StepCaret(kCursorUp);
        break;
    case kMoveDown:
        editor.StepCaret(kCursorDown);
        break;
    case kPlaceCaret:
        editor.ClickAt(operation.x, operation.y);
        break;
    case kEraseBack:
        editor.Delete(kCursorLeft);
        break;
    case kEraseForward:
        editor.Delete(kCursorRight);
        break;
    case kDeleteSelection:
        // Without this test, a cut with nothing selected would still ask the editor to delete.
        if (editor.IsSelectionShown())
            editor.DeleteSelected();
        break;
    case kInsertChar:
        editor.InsertText(std::wstring(1, static_cast<wchar_t>(operation.x & 0xFF)));
        break;
    case kInsertWideChar:
        editor.InsertText(std::wstring(1, static_cast<wchar_t>(operation.x & 0xFFFF)));
        break;
    case kInsertText:
        editor.InsertText(operation.text.ToStdWstring());
        break;
    case kInsertExpression: {
        SymExpression expression = operation.expression;
        // Conversion comes before the display form is built, so the inserted layout already shows
        // degrees.
        if (GetAngleMode() == kAngleModeDegrees)
            expression = DegreeForm(expression);
        if (!expression.IsEmpty())
            editor.Insert(expression.Get()->GetDisplay(DisplayOptions()));
        break;
    }
    case kInsertLayout:
        editor.Insert(operation.layout);
        break;
    case kInsertAbs:
        editor.InsertAbs();
        break;
    case kInsertDivide:
        editor.InsertFraction();
        break;
    case kInsertMultiply:
        editor.InsertText(std::wstring(1, L'\u00B7'));
        break;
    case kInsertParentheses:
        editor.InsertParentheses();
        break;
    case kInsertSqrt:
        editor.InsertSqrt();
        break;
    case kInsertSubscript:
        editor.InsertSubscript();
        break;
    case kInsertSuperscript:
        editor.InsertSuperscript(operation.x != 0);
        break;
    case kSelectLeft:
        editor.ExtendSelection(kCursorLeft);
        break;
    case kSelectRight:
        editor.ExtendSelection(kCursorRight);
        break;
    case kSelectUp:
        editor.ExtendSelection(kCursorUp);
        break;
    case kSelectDown:
        editor.ExtendSelection(kCursorDown);
        break;
    case kSelectTo:
        editor.DragTo(operation.x, operation.y);
        break;
    case kSelectAll:
    case kMoveHome:
    case kMoveEnd:
    case kSelectHome:
    case kSelectEnd: {
        // The formula's first and last positions.
        const MUIObjectRef& root = editor.GetRoot();
        // Start and end are position 0 and the root's length; without a root there are no such
        // positions and the operation does nothing.
        if (!root)
            break;
        const MUICursor start(root, 0);
        const MUICursor end(root, root->GetLength());
        if (operation.kind == kSelectAll) {
            // The caret goes to the end first and the selection then runs back to the start. The
            // Home and End selections below set no caret, so they extend from where it already is.
            editor.SetCursor(end);
            editor.SelectTo(start);
        } else if (operation.kind == kMoveHome || operation.kind == kMoveEnd) {
            editor.SetCursor(operation.kind == kMoveHome ? start : end);
        } else {
            editor.SelectTo(operation.kind == kSelectHome ? start : end);
        }
        break;
    }
    default:
        break;
    }
}

// ---- Drawing the box ----

LabelBox* vnDrawView::EditMode::CreateLabelBox(vqMath2D& renderer, const wxPoint& anchor,
                                               const vqMath2DStyle& style)
{
    MUIObjectRef layout;
    if (!m_startingExpression.IsEmpty())
        layout = m_startingExpression.Get()->GetDisplay(DisplayOptions());
    // An empty formula still needs an editor to type into.
    if (!layout)
        layout = MUIString::CreateFromText(std::wstring());
    // The caller takes ownership; DrawBox stores the result in m_labelBox.
    return new LabelBox(&renderer, layout, anchor, LabelBox::kByCentre, style);
}

void vnDrawView::EditMode::StartCaretBlink()
{
    // One timer serves the whole edit; a second call leaves it running undisturbed.
    if (m_caretTimer)
        return;
    m_caretTimer = std::make_unique<CursorToggle>(this);
    m_caretTimer->Start(CursorToggle::kPeriodMs);
}

// Serves three passes: plain measuring updates the rectangle, flushing also applies the queue, and
// painting does both and draws. Returns false, with nothing changed, once the item is gone.
bool vnDrawView::EditMode::DrawBox(vqDC& dc, vnZoom& zoom, bool measuring)
{
    const vnItemPtr item = GetEditedItem();
    if (!item)
        return false;
    const vqMath2DStyle style = MakeMath2DStyle(*item, &zoom);
    CurrentDisplayScope scope;
    vqMath2D renderer(&dc, &style);
    renderer.SetCaretShown(IsCaretShown());
    const wxPoint anchor = zoom.ToPixel(m_anchor);
    if (!m_labelBox) {
        m_labelBox.reset(CreateLabelBox(renderer, anchor, style));
        // The box may be created by a measuring pass, so this stays set until the first paint,
        // which starts the caret blinking.
        m_freshBox = true;
    }
    MathDisplaySystem::SetCurrent(&renderer);
    m_labelBox->Place(0, 0, anchor.x, anchor.y, LabelBox::kByCentre);

    MUIEditor* editor = m_labelBox->GetModel();
    if ((!measuring || m_flushing) && editor) {
        wxRect rect = m_labelBox->GetRect();
        editor->Place(rect.x, rect.y);
        if (!m_selectionStarted) {
            // The whole formula starts selected, so that typing replaces it;
            // a key that opened the box is applied after this.
            editor->ClickAt(rect.x + rect.width - 1, rect.y + rect.height - 1);
            // The click was on the last pixel inside the box: x 100 with width 50 gives 149.
            // Dragging to the opposite corner selects everything between.
            editor->DragTo(rect.x, rect.y);
            m_selectionStarted = true;
        }
        if (!m_pending.empty()) {
            // The queue is moved out before it is applied, so an operation queued meanwhile waits
            // for the next pass and does not disturb this loop.
            const std::vector<EditOperation> queue = std::move(m_pending);
            m_pending.clear();
            for (const EditOperation& operation : queue)
                ApplyOperation(*editor, operation);
            // The operations may have changed the formula's size, so the editor is placed again
            // from the new rectangle.
            rect = m_labelBox->GetRect();
            editor->Place(rect.x, rect.y);
            if (vnCanvas* canvas = m_view->GetCanvas())
                canvas->SetFocus();
        }
    }

    wxRect box = m_labelBox->GetRect();
    // With a character size of 8 by 16, a 100 by 20 formula gives 116 by 20, or 116 by 36 with the
    // extra line; the inset then adds 4 each way. The added width lies to the right, as room for
    // typing.
    box.width += 2 * dc.GetCharWidth();
    if (m_extraLine)
        box.height += dc.GetCharHeight();
    box.Inflate(kFrameInset);
    // Kept on measuring passes too, since Activate, mouse hits and RefreshBox all read it.
    m_boxRect = box;

    if (!measuring) {
        {
            // The block ends this scope before the label is drawn.
            PenBrushScope keep(&dc);
            dc.SetPen(*wxBLACK_PEN);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(box, false);
        }
        dc.DrawLabel(renderer, *m_labelBox, style);
        if (editor && m_freshBox)
            StartCaretBlink();
        m_freshBox = false;
    }
    return true;
}

void vnDrawView::EditMode::DrawOverlay(vqDC& dc, vnZoom* zoom)
{
    if (zoom && dc.IsDrawing())
        DrawBox(dc, *zoom, false);
}

// ---- Shared with the variants ----

SymExpression vnDrawView::EditMode::ClipboardExpression()
{
    wxDataFormat format;
    vnDataObjectFactory::MakeSymExpressionDataFormat(format);
    // The caller must have opened the clipboard already, as EditLabelMode::OnPaste does; neither
    // helper opens or closes it.
    if (!wxTheClipboard->IsSupported(format))
        return SymExpression();
    wxCustomDataObject data(format);
    if (!wxTheClipboard->GetData(data))
        return SymExpression();
    return vnDataObjectFactory::ReadSymExpression(data.GetData(), data.GetSize());
}

bool vnDrawView::EditMode::ClipboardText(wxString& text)
{
    if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT))
        return false;
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data))
        return false;
    // Assigned after both checks have passed, so a failure leaves the caller's string as it was.
    text = data.GetText();
    return true;
}

SymExpression vnDrawView::EditMode::DegreeForm(const SymExpression& expression)
{
    if (expression.IsEmpty())
        return expression;
    // A null result means there is no converted form, and the expression is used unchanged.
    if (SymExpressionObject* converted = expression.Get()->ToDegreeTrigs())
        return SymExpression(converted);
    return expression;
}
