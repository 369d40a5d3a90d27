#pragma once
// The in-place edit modes: the user types a formula straight into the
// drawing, in a white box laid over the place where the item shows its value,
// label, annotation or output name. Keys, clicks and the input panel's
// buttons become queued edit operations; the next drawing pass, which has a
// drawing context to measure the formula on, applies them to the box's
// formula editor. The whole edit is one named undo step: Enter, a click
// outside the box or a change of tool commits it, Esc and Undo roll it back.
//
// EditMode is the box, its queue and its undo step; its variants decide what
// the box starts from, which operations they take and how the finished
// formula is written back: a label's text (EditLabelMode, 16), a
// measurement-like value (EditSymbolicMode, 18), an annotation's formula (19),
// an expression's definition (15) and an output name (39).

#include <memory>
#include <string>
#include <vector>

#include <wx/cursor.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/timer.h>

#include "expr/core/SymExpression.h"
#include "geom/s_point.h"
#include "layout/MUIObjectRef.h"
#include "view/modes/vnDrawViewMode.h"

class LabelBox;
class MUIEditor;
class vnDoc;
class vqMath2D;
struct vqMath2DStyle;

class vnDrawView::EditMode : public vnDrawView::Mode
{
public:
    // Queued operations; a selecting kind is its moving kind plus 20.
    enum OperationKind {
        kMoveLeft = 1,
        kMoveRight = 2,
        kMoveUp = 3,
        kMoveDown = 4,
        kPlaceCaret = 5,
        kEraseBack = 6,
        kEraseForward = 7,
        kDeleteSelection = 8,
        kInsertChar = 9,
        kInsertWideChar = 10,
        kInsertText = 11,
        kInsertExpression = 12,
        kInsertLayout = 13,
        kInsertAbs = 14,
        kInsertDivide = 15,
        kInsertMultiply = 16,
        kInsertParentheses = 17,
        kInsertSqrt = 18,
        kInsertSubscript = 19,
        kInsertSuperscript = 20,
        kSelectLeft = 21,
        kSelectRight = 22,
        kSelectUp = 23,
        kSelectDown = 24,
        kSelectTo = 25,
        kSelectAll = 26,
        kMoveHome = 27,
        kMoveEnd = 28,
        kSelectHome = 47,
        kSelectEnd = 48,
    };

    // One queued edit, copied by value.
    struct EditOperation
    {
        explicit EditOperation(int kind) : kind(kind) {}
        EditOperation(int kind, const wxString& text) : kind(kind), text(text) {}
        EditOperation(int kind, int value) : kind(kind), x(value) {}
        EditOperation(int kind, int x, int y) : kind(kind), x(x), y(y) {}
        EditOperation(int kind, const SymExpression& expression) : kind(kind), expression(expression) {}
        EditOperation(int kind, const MUIObjectRef& layout) : kind(kind), layout(layout) {}

        int kind;
        // The value, or the pointer's pixel position.
        int x = 0;
        int y = 0;
        wxString text;
        SymExpression expression;
        MUIObjectRef layout;
    };

    // Blinks the caret: each tick flips the state and repaints the box.
    class CursorToggle : public wxTimer
    {
    public:
        static constexpr int kPeriodMs = 500;
        explicit CursorToggle(EditMode* mode) : m_mode(mode) {}
        void Notify() override;
        bool IsOn() const { return m_on; }

    private:
        EditMode* m_mode;
        bool m_on = true;
    };

    // commitAlways: every commit attempt also records the step (the edit
    // follows the making of the item).
    EditMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool commitAlways);
    ~EditMode() override;

    void OnUndo(wxCommandEvent& event) override;
    void OnKeyDown(wxKeyEvent& event) override;
    void OnKeyUp(wxKeyEvent& event) override;
    void OnChar(wxKeyEvent& event) override;
    void OnMouseEvent(wxMouseEvent& event) override;
    void OnOperationButton(wxCommandEvent& event) override;
    // Edit commands are always reported handled while a box is open, so the
    // view never applies them to the drawing's selection.
    bool OnDelete(wxCommandEvent& event) override;
    bool OnCopy(wxCommandEvent& event) override;
    bool OnCut(wxCommandEvent& event) override;
    bool OnPaste(wxCommandEvent& event) override;
    // Select All selects the whole formula, not the drawing.
    bool OnSelectAll(wxCommandEvent& event) override;
    wxString GetStatusText() const override { return wxString(); }
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;
    const wxCursor* GetCursor() const override { return &m_cursor; }
    void Activate() override;
    void Deactivate() override;
    void Cancel() override;

    // Builds the label box and its formula editor centred on the anchor pixel.
    virtual LabelBox* CreateLabelBox(vqMath2D& renderer, const wxPoint& anchor, const vqMath2DStyle& style);
    virtual void ApplyOperation(MUIEditor& editor, const EditOperation& operation);
    // Writes the formula to the document; true when the edit is finished.
    // interactive: Enter or a click (a prompt may be shown), not the silent
    // commit of a change of tool.
    virtual bool Commit(bool interactive);
    // The syntax-error prompt; true when the user chose OK (go on editing).
    virtual bool AskToContinue();
    virtual bool ParenthesiseSuperscriptBase() const { return true; }
    // Whether an item made for this box (the box holds the step that made
    // it) is taken back when the box is cancelled: true where the item only
    // holds what is typed, as a new expression does.
    virtual bool ItemGoesWithTheBox() const { return false; }

    // Ends the edit with a commit; false when the commit asked to go on.
    bool Finish();
    // Rolls the edit's step back and ends the edit.
    void Abandon();
    void MarkCommitted();
    void BeginUndoStep(const wxString& label);
    void QueueOperation(const EditOperation& operation);
    // Null before the first drawing pass made the box.
    MUIEditor* GetEditor() const;
    vnItemPtr GetEditedItem() const;
    const vnItemRef& GetItemRef() const;
    // Measures (and, unless measuring, paints) the box; false when the item
    // is gone.
    bool DrawBox(vqDC& dc, vnZoom& zoom, bool measuring);
    bool MeasureBox();
    // Applies the queued operations at once, on a context of the canvas: a
    // commit or a copy must see every key typed before it, painted or not.
    void FlushPending();
    void StartCaretBlink();
    bool IsCaretShown() const { return !m_caretTimer || m_caretTimer->IsOn(); }

    const std::shared_ptr<vnEditRequest>& GetRequest() const { return m_request; }
    bool GetFlag() const { return m_commitAlways; }
    // The rectangle the last drawing pass gave the box (device pixels).
    const wxRect& GetBoxRect() const { return m_boxRect; }
    // The formula's linear text; empty before the box exists.
    std::wstring GetText() const;
    // Whether the whole formula is selected (the next character replaces it).
    bool IsMarked() const;
    bool IsCommitted() const { return m_committed; }
    bool IsCancelled() const { return m_cancelled; }
    size_t GetPendingCount() const { return m_pending.size(); }
    // Keeps the undo step and resolve batch of the command that made the item
    // open until the mode ends; the edit's own step folds into it.
    void HoldStep(std::shared_ptr<vnDocUndo> undoStep, std::shared_ptr<vnDocResolveConstraints> batch)
    {
        m_heldStep = std::move(undoStep);
        m_heldBatch = std::move(batch);
    }
    bool HoldsStep() const { return m_heldStep != nullptr; }

protected:
    EditMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool commitAlways, int cursor);
    // Ends the batches and steps the edit holds, innermost first: a mode
    // taken off the stack has ended its edit, whoever still holds it.
    virtual void EndSteps();
    vnDoc* GetDoc() const;
    // The converted formula, or false.
    bool ConvertFormula(SymExpression& out, bool simplify, bool pairs) const;
    void RefreshBox();

    // Names are written in this text format: subscripts in square brackets.
    static constexpr int kNameTextFormat = 15;
    // The "SymExpression" object the clipboard offers; empty when it offers
    // none or its bytes do not read. The clipboard must be open.
    static SymExpression ClipboardExpression();
    // The clipboard's text; false when it offers none. The clipboard must be open.
    static bool ClipboardText(wxString& text);
    // The expression with its trigonometric functions in degrees.
    static SymExpression DegreeForm(const SymExpression& expression);

    // Released after every member below: the edit's own step closes first,
    // then the held batch, then the held step.
    std::shared_ptr<vnDocUndo> m_heldStep;
    std::shared_ptr<vnDocResolveConstraints> m_heldBatch;

    vnDrawView* m_view;
    std::unique_ptr<LabelBox> m_labelBox;
    std::shared_ptr<vnEditRequest> m_request;
    wxRect m_boxRect;
    s_point m_anchor;
    bool m_extraLine = true;
    std::unique_ptr<CursorToggle> m_caretTimer;
    bool m_committed = false;
    bool m_cancelled = false;
    bool m_commitAlways;
    bool m_freshBox = false;
    // The whole formula was selected once, before the first operation.
    bool m_selectionStarted = false;
    // Set while FlushPending applies the queue in a measuring pass.
    bool m_flushing = false;
    bool m_panned = false;
    s_point m_savedOrigin;
    SymExpression m_startingExpression;
    std::unique_ptr<vnDocUndo> m_undo;
    std::vector<EditOperation> m_pending;
    wxCursor m_cursor;
};
