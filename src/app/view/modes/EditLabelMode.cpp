/*
 * Edits a label's text in the shared edit box, starting from the label's anchor name. Input is
 * queued and drawn by the base mode; this variant filters which operations reach the editor,
 * writes the text to the document on commit, and exchanges names with the clipboard as text.
 */
#include "view/modes/EditLabelMode.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/intl.h>

#include "doc/items/vnLabel.h"
#include "doc/vnDoc.h"
#include "export/vnDataObjectFactory.h"
#include "expr/core/SymScalar.h"
#include "expr/names/SCName.h"
#include "layout/MUIEditor.h"

vnDrawView::EditLabelMode::EditLabelMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request,
                                         bool commitAlways)
    : EditMode(view, std::move(request), commitAlways)
{
    // CreateLabelBox reads this when the box is first made, so it has to be set before any drawing
    // or measuring.
    m_startingExpression = GetAnchorNameExpression();
    m_extraLine = false;
    BeginUndoStep(_("Edit Label"));
}

SymExpression vnDrawView::EditLabelMode::GetAnchorNameExpression() const
{
    const auto label = std::dynamic_pointer_cast<vnLabel>(GetEditedItem());
    if (!label || label->GetAnchorName().empty())
        return SymExpression();
    return SymExpression(SymScalar(SCName(label->GetAnchorName()), SCReal(0)));
}

// Operations outside this list, such as templates or vertical moves, are dropped here after they
// have left the queue.
void vnDrawView::EditLabelMode::ApplyOperation(MUIEditor& editor, const EditOperation& operation)
{
    switch (operation.kind) {
    case kMoveLeft:
    case kMoveRight:
    case kPlaceCaret:
    case kEraseBack:
    case kEraseForward:
    case kDeleteSelection:
    case kInsertChar:
    case kInsertWideChar:
    case kInsertText:
    case kSelectLeft:
    case kSelectRight:
    case kSelectTo:
    case kSelectAll:
    case kMoveHome:
    case kMoveEnd:
    case kSelectHome:
    case kSelectEnd:
        EditMode::ApplyOperation(editor, operation);
        break;
    default:
        break;
    }
}

bool vnDrawView::EditLabelMode::Commit(bool interactive)
{
    vnDoc* doc = GetDoc();
    if (!doc || !GetEditor())
        return false;
    if (doc->SetItemText(GetItemRef(), GetText(), true)) {
        MarkCommitted();
        return true;
    }
    // Reached when the document refuses the text. OK in the prompt gives false and the box stays
    // open; otherwise true lets the edit end with its step uncommitted. Without interaction there
    // is no prompt.
    return interactive && !AskToContinue();
}

bool vnDrawView::EditLabelMode::OnCopy(wxCommandEvent&)
{
    // Applies queued keys first, so the copied selection is the current one.
    FlushPending();
    SymExpression selected;
    const MUIEditor* editor = GetEditor();
    // Opening comes last in the chain, so a failed earlier test leaves no clipboard open.
    if (editor && editor->SelectionToExpression(selected) && !selected.IsEmpty() && wxTheClipboard->Open()) {
        wxTheClipboard->SetData(vnDataObjectFactory::CreateTextData(selected.GetText(kNameTextFormat)));
        wxTheClipboard->Close();
    }
    return true;
}

bool vnDrawView::EditLabelMode::OnPaste(wxCommandEvent&)
{
    if (!wxTheClipboard->Open())
        return true;
    wxDataFormat format;
    vnDataObjectFactory::MakeSymExpressionDataFormat(format);
    // The expression format wins over text; if it is present but unreadable, nothing is pasted.
    if (wxTheClipboard->IsSupported(format)) {
        const SymExpression expression = ClipboardExpression();
        if (!expression.IsEmpty())
            QueueOperation(EditOperation(kInsertText, wxString(expression.GetText(kNameTextFormat))));
    } else {
        wxString text;
        if (ClipboardText(text))
            QueueOperation(EditOperation(kInsertText, text));
    }
    wxTheClipboard->Close();
    return true;
}
