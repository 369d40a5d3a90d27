/*
 * Keeps a formula tree with its caret or selection, and turns clicks, steps and insertions into
 * changes of them. The caret and selection methods flip m_caretShown and m_selectionShown
 * together, and the hide and draw helpers act only while their flag is set. While a selection is
 * shown, m_cursor stays behind as its fixed end. Edits replace m_root with the tree the edit
 * returns, and the stored caret and highlight coordinates are refreshed from the absolute boxes by
 * Place and Draw.
 */
#include "layout/MUIEditor.h"

#include "expr/core/SymExpression.h"
#include "layout/MUIAbs.h"
#include "layout/MUIDivide.h"
#include "layout/MUIParentheses.h"
#include "layout/MUISqrt.h"
#include "layout/MUIString.h"
#include "layout/MUISubscript.h"
#include "layout/MUISuperscript.h"
#include "layout/MathDisplaySystem.h"
#include "layout/MathMLText.h"
#include "layout/NormalizeLinearText.h"

namespace {

MUIObjectRef EmptySlot()
{
    return MUIString::CreateFromText(std::wstring());
}

} // namespace

MUIEditor::MUIEditor(const MUIObjectRef& root) : m_root(root), m_cursor(root, 0), m_selection(root, 0, 0) {}

// --- Display -----------------------------------------------------------------

void MUIEditor::Layout()
{
    if (m_root)
        m_root->Layout(0);
}

void MUIEditor::Place(int x, int y)
{
    if (!m_root)
        return;
    // Sizes come first, then absolute corners, then the caret and highlight, since each step reads
    // what the one before it wrote.
    m_root->Layout(0);
    m_root->SetPosition(0, x, y);
    UpdateCaret();
    UpdateSelectionBounds();
}

void MUIEditor::Draw(int x, int y)
{
    if (!m_root)
        return;
    m_root->Draw(0, x, y);
    // Drawing may have moved the absolute corners, so the stored coordinates are renewed before
    // the caret and highlight are painted over the formula.
    UpdateCaret();
    UpdateSelectionBounds();
    DrawCaret();
    DrawHighlight();
}

int MUIEditor::GetWidth() const
{
    return m_root ? m_root->GetBox().width : 0;
}

int MUIEditor::GetHeight() const
{
    return m_root ? m_root->GetBox().height : 0;
}

void MUIEditor::UpdateCaret()
{
    if (m_caretShown)
        m_cursor.GetCaret(m_caretX, m_caretTop, m_caretBottom);
}

void MUIEditor::UpdateSelectionBounds()
{
    if (m_selectionShown)
        m_selection.GetBounds(m_highlightStartX, m_highlightTop, m_highlightEndX, m_highlightBottom);
}

void MUIEditor::DrawCaret() const
{
    if (m_caretShown)
        MathDisplaySystem::GetCurrent().DrawCaret(m_caretX, m_caretTop, m_caretBottom);
}

void MUIEditor::HideCaret() const
{
    if (m_caretShown)
        MathDisplaySystem::GetCurrent().HideCaret(m_caretX, m_caretTop, m_caretBottom);
}

// The display system's highlight box is (left, top, right, bottom).
void MUIEditor::DrawHighlight() const
{
    if (m_selectionShown)
        MathDisplaySystem::GetCurrent().DrawSelection(m_highlightStartX, m_highlightTop, m_highlightEndX,
                                                      m_highlightBottom);
}

void MUIEditor::HideHighlight() const
{
    if (m_selectionShown)
        MathDisplaySystem::GetCurrent().HideSelection(m_highlightStartX, m_highlightTop, m_highlightEndX,
                                                      m_highlightBottom);
}

// --- Caret and selection -----------------------------------------------------

void MUIEditor::SetCursor(const MUICursor& target)
{
    if (m_caretShown) {
        if (target == m_cursor)
            return;
        int x = 0;
        int top = 0;
        int bottom = 0;
        target.GetCaret(x, top, bottom);
        if (x == m_caretX && top == m_caretTop && bottom == m_caretBottom) {
            // Another name for the caret's own spot (the end of one run is
            // the start of the next): nothing to erase or draw.
            m_cursor = target;
            return;
        }
        // Erasing uses the stored coordinates, so it has to come before UpdateCaret overwrites
        // them.
        HideCaret();
    } else {
        // HideHighlight checks m_selectionShown, so clearing the flag first would leave the
        // highlight on the surface.
        HideHighlight();
        m_selectionShown = false;
        m_caretShown = true;
    }
    m_cursor = target;
    UpdateCaret();
    DrawCaret();
}

void MUIEditor::ClickAt(int x, int y)
{
    if (m_root)
        SetCursor(m_root->CursorAt(x, y));
}

void MUIEditor::StepCaret(int direction)
{
    if (!m_root)
        return;
    // The step is made on a copy because SetCursor compares the target with m_cursor and must
    // still erase the caret at its old place.
    MUICursor stepped = m_cursor;
    m_root->MoveCursor(stepped, direction, true);
    SetCursor(stepped);
}

void MUIEditor::SelectTo(const MUICursor& target)
{
    if (!m_root)
        return;
    // Coming back to the fixed end collapses the selection into a caret there.
    if (target == m_cursor) {
        if (m_selectionShown) {
            HideHighlight();
            m_selectionShown = false;
            m_caretShown = true;
            UpdateCaret();
            DrawCaret();
        }
        return;
    }
    // The old highlight is erased while its bounds are still stored; with only the caret shown
    // this call does nothing.
    HideHighlight();
    if (m_caretShown) {
        HideCaret();
        m_caretShown = false;
        m_selectionShown = true;
    }
    // m_cursor is not moved here, so later calls measure from the same fixed end, whichever side
    // the target lies on.
    m_selection = m_root->GetSelection(m_cursor, target);
    UpdateSelectionBounds();
    DrawHighlight();
}

void MUIEditor::DragTo(int x, int y)
{
    if (m_root)
        SelectTo(m_root->CursorAt(x, y));
}

void MUIEditor::ExtendSelection(int direction)
{
    if (!m_root)
        return;
    MUICursor moving = m_cursor;
    // A selection keeps its ends ordered, so the moving end is found by comparison: with m_cursor
    // at 2 and a range of 2 to 5 the end moves, with m_cursor at 5 the start does.
    if (m_selectionShown)
        moving = m_selection.StartCursor() == m_cursor ? m_selection.EndCursor() : m_selection.StartCursor();
    m_root->MoveCursor(moving, direction, true);
    SelectTo(moving);
}

// --- Editing -----------------------------------------------------------------

void MUIEditor::DeleteSelection(const MUISelection& selection)
{
    // The deletion receives a copy of the cursor to update, and m_cursor takes it over together
    // with the new root.
    MUICursor cursor = m_cursor;
    m_root = m_root.DeleteSelection(selection, cursor);
    m_cursor = cursor;
    m_selectionShown = false;
    m_caretShown = true;
    // Only sizes and offsets are renewed here; the stored caret coordinates stay as they were
    // until a later update.
    Layout();
}

void MUIEditor::DeleteSelected()
{
    // A copy: the deletion replaces the tree the selection points into.
    const MUISelection selection = m_selection;
    DeleteSelection(selection);
}

void MUIEditor::DeleteStep(int direction)
{
    if (!m_root)
        return;
    MUICursor stepped = m_cursor;
    m_root->MoveCursor(stepped, direction, true);
    // Within one object the step spans what is to go: from position 3 a step left reaches 2 and
    // the range 2 to 3 is deleted. An equal position means the step led nowhere, and nothing
    // happens.
    if (stepped.GetObject() == m_cursor.GetObject()) {
        if (stepped.GetPosition() != m_cursor.GetPosition())
            DeleteSelection(
                MUISelection(m_cursor.GetObject(), m_cursor.GetPosition(), stepped.GetPosition()));
        return;
    }
    // A step into another object only selects what lies between, so it takes a second Delete to
    // remove it.
    SelectTo(stepped);
}

void MUIEditor::Delete(int direction)
{
    if (m_selectionShown)
        DeleteSelected();
    else if (m_caretShown)
        DeleteStep(direction);
}

void MUIEditor::Insert(const MUIObjectRef& layout)
{
    // Deleting the selection turns the caret back on, so the test below passes and the new layout
    // takes the place of the deleted part.
    if (m_selectionShown)
        DeleteSelected();
    if (m_caretShown && m_root)
        m_root = m_root.InsertObject(layout, m_cursor);
}

void MUIEditor::InsertAndPlace(const MUIObjectRef& layout, const MUICursor& target, bool place)
{
    // The target usually lies in a slot of the new layout, so it joins the tree before the caret
    // is put there.
    Insert(layout);
    if (place)
        SetCursor(target);
}

void MUIEditor::InsertText(const std::wstring& characters)
{
    Insert(MUIString::CreateFromText(characters));
}

MUIObjectRef MUIEditor::SelectedPart() const
{
    return m_selectionShown ? m_selection.Extract() : MUIObjectRef();
}

template <class Wrapper> void MUIEditor::InsertAround()
{
    // The part is extracted before Insert, which deletes the selection and clears the flag that
    // SelectedPart tests.
    if (const MUIObjectRef part = SelectedPart()) {
        Insert(MUIObjectRef(new Wrapper(part)));
        return;
    }
    const MUIObjectRef slot = EmptySlot();
    InsertAndPlace(MUIObjectRef(new Wrapper(slot)), MUICursor(slot, 0), true);
}

void MUIEditor::InsertFraction()
{
    const MUIObjectRef part = SelectedPart();
    const MUIObjectRef numerator = part ? part : EmptySlot();
    const MUIObjectRef denominator = EmptySlot();
    // The caret goes to the first slot still to be filled: the denominator when the selection
    // became the numerator, otherwise the numerator.
    InsertAndPlace(MUIObjectRef(new MUIDivide(numerator, denominator)),
                   MUICursor(part ? denominator : numerator, 0), true);
}

void MUIEditor::InsertSqrt()
{
    InsertAround<MUISqrt>();
}

void MUIEditor::InsertParentheses()
{
    InsertAround<MUIParentheses>();
}

void MUIEditor::InsertAbs()
{
    InsertAround<MUIAbs>();
}

void MUIEditor::InsertSuperscript(bool parenthesize)
{
    const MUIObjectRef part = SelectedPart();
    const MUIObjectRef slot = part ? part : EmptySlot();
    const MUIObjectRef exponent = EmptySlot();
    // The slot is kept apart from the base because the caret has to land in the run inside the
    // parentheses, not on the parentheses.
    const MUIObjectRef base = parenthesize ? MUIObjectRef(new MUIParentheses(slot)) : slot;
    InsertAndPlace(MUIObjectRef(new MUISuperscript(base, exponent)), MUICursor(part ? exponent : slot, 0),
                   true);
}

void MUIEditor::InsertSubscript()
{
    const MUIObjectRef part = SelectedPart();
    const MUIObjectRef base = part ? part : EmptySlot();
    const MUIObjectRef script = EmptySlot();
    InsertAndPlace(MUIObjectRef(new MUISubscript(base, script)), MUICursor(part ? script : base, 0), true);
}

// --- Conversion --------------------------------------------------------------

bool MUIEditor::ToExpression(SymExpression& out, bool simplify, bool normalize) const
{
    // The leading :: is needed, as the member of the same name would otherwise hide the free
    // function.
    return ::ToExpression(m_root, out, simplify, normalize);
}

bool MUIEditor::SelectionToExpression(SymExpression& out) const
{
    if (!m_selectionShown)
        return false;
    return ::ToExpression(SelectedPart(), out, true, false);
}

bool MUIEditor::SelectionToMathML(std::wstring& text, const DisplayOptions& options) const
{
    if (!m_selectionShown)
        return false;
    const MUIObjectRef part = SelectedPart();
    SymExpression value;
    // Conversion to an expression is tried first. A selection that converts to an empty expression
    // gives false and leaves text untouched; one that does not convert is written from its layout
    // instead, without using the options.
    if (::ToExpression(part, value, true, false)) {
        if (value.IsEmpty())
            return false;
        text = MathMLWithContentAnnotation(*value.Get(), true, true, options);
        return true;
    }
    text = L"<math>" + part->GetMathML() + L"</math>";
    return true;
}
