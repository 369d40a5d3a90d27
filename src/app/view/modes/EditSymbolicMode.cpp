/*
 * Carries a formula typed in an edit box back into the document in four ways: as a checked value,
 * as a bare layout, as a value together with its layout, and as a restricted name. Each Commit
 * reads or converts the editor's content, writes it, marks the edit committed on success and
 * returns whether the box may close; a failed interactive commit asks the user first. The classes
 * form one chain, so the later edits share the first one's solve batch, copy and paste. The batch
 * opens before the undo step and must end before that step closes.
 */
#include "view/modes/EditSymbolicMode.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>

#include "doc/items/vnExpression.h"
#include "doc/items/vnItem.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "draw/AngleMode.h"
#include "draw/LabelBox.h"
#include "draw/vnValueRef.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "export/vnDataObjectFactory.h"
#include "export/vnMetafileDC.h"
#include "expr/core/DisplayOptions.h"
#include "expr/names/SCName.h"
#include "layout/MUIEditor.h"
#include "layout/MUIString.h"
#include "layout/NormalizeLinearText.h"
#include "parse/SCMuiObjectVisitor.h"
#include "parse/SymScalarVisitor.h"
#include "view/images/FormulaLabel.h"
#include "view/images/vnItemImage.h"
#include "view/vnDrawView.h"

namespace {

// Numbers of the program's cursor set.
constexpr int kEditSymbolicCursor = 3;

// The selection and the text forms an edit box offers the clipboard.
constexpr const wchar_t* kMathMLDeclaration = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>";

// The formula drawn as an SVG picture for the clipboard; none when it has
// no size or the picture could not be made.
wxDataObjectSimple* FormulaPicture(const MUIObjectRef& layout)
{
    if (!layout)
        return nullptr;
    // One pixel is enough, because this context only measures and nothing is drawn on it.
    wxBitmap scratch(1, 1);
    wxMemoryDC measuring(scratch);
    vqDC measure(&measuring);
    vqMath2DStyle style;
    const wxSize size = FormulaLabelSize(&measure, layout, style);
    if (size.x <= 0 || size.y <= 0)
        return nullptr;
    // The margin goes on both sides: a 40 by 12 formula gives a 44 by 16 picture, with the formula
    // drawn from (2, 2).
    constexpr int kMargin = 2;
    vnMetafileDC picture(size.x + 2 * kMargin, size.y + 2 * kMargin);
    if (!picture.IsOk())
        return nullptr;
    {
        // The inner scope destroys the drawing surface before Close finishes the picture it draws
        // on.
        vqDC surface(picture.GetDC());
        DrawFormulaLabel(&surface, layout, wxPoint(kMargin, kMargin), style, 0);
    }
    // The caller owns the returned object.
    return picture.Close() ? MakeSvgDataObject(picture.GetBytes()) : nullptr;
}

// Whether "<math", then on the same line a ">", occurs in the text.
bool LooksLikeMathML(const std::wstring& text)
{
    // Each "<math" is tried in turn, since an early one may be cut off by a line break while a
    // later one is whole. In "<math" followed by a newline and then ">", the line end comes before
    // the bracket, so that occurrence does not count.
    for (size_t at = text.find(L"<math"); at != std::wstring::npos; at = text.find(L"<math", at + 1)) {
        const size_t close = text.find(L'>', at);
        const size_t line = text.find_first_of(L"\r\n", at);
        if (close != std::wstring::npos && (line == std::wstring::npos || close < line))
            return true;
    }
    return false;
}

// Letters and digits by Unicode, whatever the user's locale.
bool IsUnicodeLetterOrDigit(wchar_t c)
{
    // Made once, on first use, and kept for the life of the program. Two spellings of the locale
    // are tried because systems differ in the name they accept; if neither can be made, the
    // current C locale decides.
    static const locale_t unicode = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l != static_cast<locale_t>(nullptr) ? l : newlocale(LC_CTYPE_MASK, "C.utf8", nullptr);
    }();
    if (unicode != static_cast<locale_t>(nullptr))
        return iswalnum_l(static_cast<wint_t>(c), unicode) != 0;
    return std::iswalnum(static_cast<wint_t>(c)) != 0;
}

} // namespace

// ---- Symbolic value ----

vnDrawView::EditSymbolicMode::EditSymbolicMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request,
                                               bool commitAlways)
    : EditSymbolicMode(view, std::move(request), commitAlways, _("Edit Symbolic Value"))
{
}

vnDrawView::EditSymbolicMode::EditSymbolicMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request,
                                               bool commitAlways, const wxString& label)
    : EditMode(view, std::move(request), commitAlways, kEditSymbolicCursor)
{
    // Solving is held back before anything else happens; without a document there is nothing to
    // hold and m_batch stays null.
    if (vnDoc* doc = GetDoc())
        m_batch = std::make_unique<vnDocResolveConstraints>(doc);
    // Kept so that Commit can recognise a formula that was not changed.
    m_startingExpression = GetCurrentValue();
    BeginUndoStep(label);
}

vnDrawView::EditSymbolicMode::~EditSymbolicMode()
{
    // Ends the batch before the base class releases its undo step and held steps. If EndSteps has
    // already run, the pointer is null and this does nothing.
    m_batch.reset();
}

void vnDrawView::EditSymbolicMode::EndSteps()
{
    // The batch ends while the edit's step is still open, so the step stores
    // the solved figure.
    m_batch.reset();
    EditMode::EndSteps();
}

// Tries the sources in order and returns the first that holds an expression: an expression item's
// own definition, the item's first result, then the text carried by the request.
SymExpression vnDrawView::EditSymbolicMode::GetCurrentValue() const
{
    const vnItemPtr item = GetEditedItem();
    if (!item)
        return SymExpression();
    const int mode = GetAngleMode();
    if (const auto* expression = dynamic_cast<const vnExpressionAnnotation*>(item.get())) {
        const SymExpression value = expression->GetExpression();
        // The definition is converted only for degrees; in the other modes it is returned as
        // stored. The two sources below take the angle mode as an argument instead.
        return mode == kAngleModeDegrees ? DegreeForm(value) : value;
    }
    const vnValueRef value = item->GetResult(0).GetValue2();
    if (value.HasExpression())
        return value.GetExpression(mode);
    // An item without a result yet shows the text of its value.
    if (m_request && !m_request->text.empty()) {
        const vnValueRef typed(m_request->text, mode);
        if (typed.HasExpression())
            return typed.GetExpression(mode);
    }
    return SymExpression();
}

// Converts the formula, skips the write if nothing changed, and otherwise lets the item's image
// check the value before the document gets it. "finished" is the answer to the caller, while
// "prompted" records that the user has already been told of a problem, so that one attempt never
// asks twice.
bool vnDrawView::EditSymbolicMode::Commit(bool interactive)
{
    vnDoc* doc = GetDoc();
    if (!doc || !GetEditor())
        return false;
    bool finished = false;
    bool prompted = false;
    SymExpression expression;
    if (!ConvertFormula(expression, true, m_request && m_request->pairValue)) {
        if (interactive)
            finished = !AskToContinue();
        prompted = true;
    } else if (GetEditedItem() && !expression.IsEmpty() && !m_startingExpression.IsEmpty() &&
               expression.GetText(15) == m_startingExpression.GetText(15)) {
        // An unchanged value is not written again: the document would store
        // it anew, which for a named value can lose the name.
        MarkCommitted();
        finished = true;
    } else if (vnItemImage* image = m_view->GetItemImage(GetItemRef())) {
        const vnValueRef value(expression, GetAngleMode());
        if (m_request && m_request->angleValue)
            value.SetIsAngle(true);
        // Verdict 0 lets the value be written, 2 ends the edit without writing it, and any other
        // keeps the box open. The last argument tells the validator whether this is an interactive
        // commit.
        const int verdict = image->ValidateValue(doc, GetItemRef(), expression, interactive ? 1 : 0);
        if (verdict == 0) {
            // A write the document refuses is no success.
            if (value.HasExpression() && doc->SetItemValue(GetItemRef(), value, true)) {
                MarkCommitted();
                finished = true;
            }
        } else {
            // An interactive rejection counts as the prompt. With verdict 1, for example, finished
            // stays false, the question below is skipped and the box simply stays open.
            prompted = interactive;
            finished = verdict == 2;
        }
    }
    // Reached with both flags false when the item has no image, the value holds no expression or
    // the document refused the write.
    if (!finished && !prompted && interactive)
        finished = !AskToContinue();
    // Affects only the undo step; the return value still says whether the box may close.
    if (m_commitAlways)
        MarkCommitted();
    return finished;
}

// Builds up to three forms of the selection, namely the expression, MathML text and a picture,
// before opening the clipboard, so that it is held open only briefly.
bool vnDrawView::EditSymbolicMode::OnCopy(wxCommandEvent&)
{
    FlushPending();
    const MUIEditor* editor = GetEditor();
    if (!editor)
        return true;
    std::unique_ptr<wxDataObjectSimple> expressionData;
    std::unique_ptr<wxDataObjectSimple> mathmlData;
    SymExpression selected;
    if (editor->SelectionToExpression(selected) && !selected.IsEmpty())
        expressionData.reset(vnDataObjectFactory::CreateSymExpressionData(selected));
    std::wstring mathml;
    if (editor->SelectionToMathML(mathml, DisplayOptions()) && !mathml.empty())
        mathmlData.reset(
            vnDataObjectFactory::CreateTextData(wxString(kMathMLDeclaration) + wxString(mathml)));
    std::unique_ptr<wxDataObjectSimple> pictureData;
    // The picture is drawn from the converted expression, so a selection that does not convert
    // gets none, though it may still be offered as MathML.
    if (!selected.IsEmpty())
        pictureData.reset(FormulaPicture(selected.Get()->GetDisplay(DisplayOptions())));
    if (!wxTheClipboard->Open())
        return true;
    // Ownership moves step by step: the composite takes each released form, and the clipboard
    // takes the composite. If the clipboard did not open, the unique pointers above free the
    // forms.
    auto* composite = new wxDataObjectComposite;
    if (expressionData)
        composite->Add(expressionData.release());
    if (mathmlData)
        composite->Add(mathmlData.release());
    if (pictureData)
        composite->Add(pictureData.release());
    wxTheClipboard->SetData(composite);
    wxTheClipboard->Close();
    return true;
}

// Takes the richest form on offer: an expression object, then MathML, then plain text. The result
// is only queued; each operation carries its own data, so the clipboard can close before the queue
// is applied.
bool vnDrawView::EditSymbolicMode::OnPaste(wxCommandEvent&)
{
    if (!wxTheClipboard->Open())
        return true;
    const SymExpression expression = ClipboardExpression();
    if (!expression.IsEmpty()) {
        QueueOperation(EditOperation(kInsertExpression, expression));
    } else if (wxString text; ClipboardText(text)) {
        const std::wstring wide = text.ToStdWstring();
        bool done = false;
        if (LooksLikeMathML(wide)) {
            SymExpression parsed;
            MUIObjectRef layout;
            // Content MathML comes first because it gives an expression, while presentation MathML
            // gives only a layout. If neither can be read, the markup itself is inserted as text.
            if (ParseMathMLContent(parsed, wide, true) && !parsed.IsEmpty()) {
                QueueOperation(EditOperation(kInsertExpression, parsed));
                done = true;
            } else if (ReadPresentationMathML(wide, layout) && layout) {
                QueueOperation(EditOperation(kInsertLayout, layout));
                done = true;
            }
        }
        if (!done)
            QueueOperation(EditOperation(kInsertText, text));
    }
    wxTheClipboard->Close();
    return true;
}

// ---- Annotation ----

vnDrawView::EditAnnotationMode::EditAnnotationMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request,
                                                   bool commitAlways)
    : EditAnnotationMode(view, std::move(request), commitAlways, _("Edit Annotation Value"))
{
}

vnDrawView::EditAnnotationMode::EditAnnotationMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request,
                                                   bool commitAlways, const wxString& label)
    : EditSymbolicMode(view, std::move(request), commitAlways, label)
{
    // Read once, before the box exists; CreateLabelBox later starts the box from it.
    m_annotationLayout = GetAnnotationLayout();
}

MUIObjectRef vnDrawView::EditAnnotationMode::GetAnnotationLayout() const
{
    const auto* annotation = dynamic_cast<const vnAnnotation*>(GetEditedItem().get());
    MUIObjectRef layout = annotation ? annotation->GetFormula() : MUIObjectRef();
    return layout ? layout : MUIString::CreateFromText(std::wstring());
}

LabelBox* vnDrawView::EditAnnotationMode::CreateLabelBox(vqMath2D& renderer, const wxPoint& anchor,
                                                         const vqMath2DStyle& style)
{
    const MUIObjectRef layout = m_annotationLayout ? m_annotationLayout : MUIString::CreateFromText(L"");
    return new LabelBox(&renderer, layout, anchor, LabelBox::kByCentre, style);
}

// Hands the editor's layout to the document without converting it, so the text need not parse as
// an expression. The early return for an empty box also passes over the marking at the end, even
// when m_commitAlways is set.
bool vnDrawView::EditAnnotationMode::Commit(bool interactive)
{
    vnDoc* doc = GetDoc();
    MUIEditor* editor = GetEditor();
    if (!doc || !editor)
        return false;
    // Enter in an empty box keeps it open, without a word.
    if (GetText().empty())
        return false;
    bool finished = false;
    if (doc->SetItemAnnotation(GetItemRef(), editor->GetRoot())) {
        MarkCommitted();
        finished = true;
    } else if (interactive) {
        finished = !AskToContinue();
    }
    if (m_commitAlways)
        MarkCommitted();
    return finished;
}

// ---- Expression ----

vnDrawView::EditExpressionMode::EditExpressionMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request,
                                                   bool commitAlways)
    : EditAnnotationMode(view, std::move(request), commitAlways, _("Edit Expression"))
{
}

// Passes over the annotation's version, so m_annotationLayout plays no part in this box.
LabelBox* vnDrawView::EditExpressionMode::CreateLabelBox(vqMath2D& renderer, const wxPoint& anchor,
                                                         const vqMath2DStyle& style)
{
    return EditMode::CreateLabelBox(renderer, anchor, style);
}

// Stores both the converted value and the layout as typed. The conversion does not simplify, and
// an unchanged definition is written again like any other.
bool vnDrawView::EditExpressionMode::Commit(bool interactive)
{
    vnDoc* doc = GetDoc();
    MUIEditor* editor = GetEditor();
    if (!doc || !editor)
        return false;
    bool finished = false;
    SymExpression expression;
    if (ConvertFormula(expression, false, false)) {
        const vnValueRef value(expression, GetAngleMode());
        // The layout is written only after the document has accepted the value.
        if (value.HasExpression() && doc->SetItemValue(GetItemRef(), value, true) &&
            doc->SetItemAnnotation(GetItemRef(), editor->GetRoot())) {
            // Results are refreshed after both writes, so that they are worked out from the new
            // definition.
            doc->UpdateItemSymbolicResult(GetItemRef(), false);
            doc->UpdateSymbolicResults(true);
            doc->Modify(true);
            MarkCommitted();
            finished = true;
        }
    }
    if (!finished && interactive)
        finished = !AskToContinue();
    if (m_commitAlways)
        MarkCommitted();
    return finished;
}

// ---- Output name ----

vnDrawView::EditOutputNameMode::EditOutputNameMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request,
                                                   bool commitAlways)
    : EditAnnotationMode(view, std::move(request), commitAlways, _("Edit Output Name"))
{
    // The base constructors have already filled the starting expression and the layout from the
    // item's value and annotation. Both are replaced here by the name; an item without one leaves
    // them empty.
    const std::wstring name = GetResultName();
    MUIObjectRef layout = name.empty() ? MUIObjectRef() : SCName(name).GetDisplayObject();
    m_startingExpression = SymExpression();
    if (layout)
        ToExpression(layout, m_startingExpression, false, false);
    m_annotationLayout = layout;
}

std::wstring vnDrawView::EditOutputNameMode::GetResultName() const
{
    const auto* result = dynamic_cast<const vnItemSymbolicResult*>(GetEditedItem().get());
    return result ? result->GetNameText() : std::wstring();
}

// Judges each character by itself: "x[1]" passes, while "x_1" and "a b" fail on the underscore and
// the space.
bool vnDrawView::EditOutputNameMode::IsValidName(const wxString& text)
{
    for (const wxUniChar c : text) {
        const auto w = static_cast<wchar_t>(c.GetValue());
        if (w != L'[' && w != L']' && !IsUnicodeLetterOrDigit(w))
            return false;
    }
    return true;
}

LabelBox* vnDrawView::EditOutputNameMode::CreateLabelBox(vqMath2D& renderer, const wxPoint& anchor,
                                                         const vqMath2DStyle& style)
{
    return EditMode::CreateLabelBox(renderer, anchor, style);
}

// Filters what is typed or pasted so that the box holds only what a name may contain. Moves,
// selections, erasing and subscripts go through by the default case.
void vnDrawView::EditOutputNameMode::ApplyOperation(MUIEditor& editor, const EditOperation& operation)
{
    switch (operation.kind) {
    case kInsertChar:
        // The mask undoes sign extension: a character that arrives as -23 is judged as 233.
        if (IsValidName(wxString(wxUniChar(operation.x & 0xFF))))
            EditMode::ApplyOperation(editor, operation);
        break;
    case kInsertWideChar:
        if (IsValidName(wxString(wxUniChar(operation.x & 0xFFFF))))
            EditMode::ApplyOperation(editor, operation);
        break;
    case kInsertText:
        // Pasted text is taken whole or not at all; one space in it drops the entire paste.
        if (IsValidName(operation.text))
            EditMode::ApplyOperation(editor, operation);
        break;
    // These would bring in structure that a name cannot hold, so they are dropped silently, even a
    // pasted expression that is itself a plain name.
    case kInsertExpression:
    case kInsertLayout:
    case kInsertAbs:
    case kInsertDivide:
    case kInsertMultiply:
    case kInsertParentheses:
    case kInsertSqrt:
    case kInsertSuperscript:
        break;
    default:
        EditMode::ApplyOperation(editor, operation);
        break;
    }
}

bool vnDrawView::EditOutputNameMode::Commit(bool interactive)
{
    vnDoc* doc = GetDoc();
    if (!doc || !GetEditor())
        return false;
    bool finished = false;
    SymExpression expression;
    wxString text;
    const bool converted = ConvertFormula(expression, false, false);
    if (converted)
        text = expression.GetText(kNameTextFormat);
    // Both tests are needed: a failed conversion leaves the text empty, and the empty text passes
    // IsValidName.
    if (converted && IsValidName(text)) {
        if (doc->SetOutputName(GetItemRef(), text, false)) {
            m_view->RefreshOutputWindow();
            doc->Modify(true);
            MarkCommitted();
        }
        finished = true;
    } else if (interactive) {
        finished = !AskToContinue();
    }
    if (m_commitAlways)
        MarkCommitted();
    return finished;
}
