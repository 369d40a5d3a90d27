#pragma once
// The model behind a formula shown or edited in place. It owns one layout
// tree, a caret and a selection in it, and turns the editing requests of the
// expression-editing modes (clicks, drags, arrow and shift-arrow keys,
// backspace and delete, typed text, pasted layouts and the templates) into
// the edit operations of the layout objects. It draws the tree, the caret and
// the selection highlight through the current display system, and converts the
// formula or its selected part into an expression or MathML. Label boxes hold
// one to lay out and draw their formula; a new model shows neither caret nor
// selection, so Draw then draws the formula alone.
//
// At most one of caret and selection is shown. The model never lays out or
// draws by itself after an edit: the owner calls Place and Draw (or Layout)
// after each request. Caret moves erase and draw through the display system
// at once, with the caret line of the last Place or Draw.
//
// Directions are those of MUICursor.h: kCursorUp, kCursorDown, kCursorLeft,
// kCursorRight.

#include <string>

#include "layout/MUICursor.h"
#include "layout/MUIObject.h"

class SymExpression;
struct DisplayOptions;

class MUIEditor
{
public:
    // The cursor starts at (root, 0), the selection is the empty one there.
    explicit MUIEditor(const MUIObjectRef& root);
    MUIEditor(const MUIEditor&) = delete;
    MUIEditor& operator=(const MUIEditor&) = delete;

    const MUIObjectRef& GetRoot() const { return m_root; }
    const MUICursor& GetCursor() const { return m_cursor; }
    const MUISelection& GetSelection() const { return m_selection; }
    bool IsCaretShown() const { return m_caretShown; }
    bool IsSelectionShown() const { return m_selectionShown; }

    // --- Display ----------------------------------------------------------
    // Lays the root out at level 0; nothing for an empty root.
    void Layout();
    // Lays out and positions the root with its top-left corner at (x, y), and
    // takes the caret line and highlight box from there.
    void Place(int x, int y);
    // Draws the root with its top-left corner at (x, y), then the caret or the
    // highlight when shown.
    void Draw(int x, int y);
    // Size of the root as last laid out; 0 for an empty root.
    int GetWidth() const;
    int GetHeight() const;

    // --- Caret and selection ----------------------------------------------
    // Shows the caret at target, ending a shown selection. A target on the
    // caret's own spot erases and draws nothing.
    void SetCursor(const MUICursor& target);
    void ClickAt(int x, int y);
    // One arrow-key step; at the formula's edge the caret stays.
    void StepCaret(int direction);
    // Selects from the cursor (the anchor, which stays) to target; target on
    // the cursor ends the selection and shows the caret again. Without caret
    // or selection shown nothing becomes visible.
    void SelectTo(const MUICursor& target);
    void DragTo(int x, int y);
    // One shift-arrow step of the selection's moving end.
    void ExtendSelection(int direction);

    // --- Editing ----------------------------------------------------------
    // Removes the selected positions; the caret goes to the gap and the root
    // is laid out again. A selection whose object is no longer in the tree
    // removes nothing.
    void DeleteSelection(const MUISelection& selection);
    // DeleteSelection of the last selection made, shown or not.
    void DeleteSelected();
    // Deletes the position next to the caret in direction, or, when that step
    // crosses into or out of a fraction, root or script, selects it whole so
    // that the next key press removes it.
    void DeleteStep(int direction);
    // Backspace (kCursorLeft) and delete (kCursorRight).
    void Delete(int direction);
    // Replaces a shown selection by layout, or inserts it at the shown caret;
    // the caret then stands after it. Nothing without caret or selection.
    void Insert(const MUIObjectRef& layout);
    // Insert, then with place set, SetCursor(target).
    void InsertAndPlace(const MUIObjectRef& layout, const MUICursor& target, bool place);
    // Insert of a text run of the characters (an empty slot for none).
    void InsertText(const std::wstring& characters);

    // Templates around the selected part, or around empty slots.
    void InsertFraction();
    void InsertSqrt();
    void InsertParentheses();
    void InsertAbs();
    void InsertSuperscript(bool parenthesize);
    void InsertSubscript();

    // --- Conversion -------------------------------------------------------
    // True with the formula's expression in out when it parses; out is
    // untouched otherwise.
    bool ToExpression(SymExpression& out, bool simplify, bool normalize) const;
    // The shown selection's expression (simplified); false without one or
    // when it does not parse.
    bool SelectionToExpression(SymExpression& out) const;
    // The shown selection as MathML: presentation with the content as
    // annotation when it parses, the layout's own markup in a math element
    // when it does not. False without a shown selection or when the parse
    // gives nothing.
    bool SelectionToMathML(std::wstring& text, const DisplayOptions& options) const;

private:
    void UpdateCaret();
    void UpdateSelectionBounds();
    void DrawCaret() const;
    void HideCaret() const;
    void DrawHighlight() const;
    void HideHighlight() const;
    // The selected part when a selection is shown; empty otherwise.
    MUIObjectRef SelectedPart() const;
    // Template with one slot: around the selected part (caret after it), or
    // around a new empty slot (caret inside it).
    template <class Wrapper> void InsertAround();

    MUIObjectRef m_root;
    MUICursor m_cursor;
    MUISelection m_selection;
    bool m_caretShown = false;
    bool m_selectionShown = false;
    // Caret line, surface pixels.
    int m_caretX = 0;
    int m_caretTop = 0;
    int m_caretBottom = 0;
    // Highlight: x of the selection's start and end, top and bottom.
    int m_highlightStartX = 0;
    int m_highlightTop = 0;
    int m_highlightEndX = 0;
    int m_highlightBottom = 0;
};
