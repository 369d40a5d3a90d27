#pragma once
// The in-place edit modes, one per kind of edit request: a symbolic value,
// a label's text, an expression, an annotation's value and an output name.
// The editor draws the typed text in the place of the item's label with a
// caret; Enter applies the text, Esc leaves the item as it was, and a text
// the item cannot take stays open, marked, with the reason in the status bar.

#include <memory>
#include <string>

#include <wx/cursor.h>

#include "view/modes/vnDrawViewMode.h"

class vnDoc;

class vnDrawView::EditMode : public vnDrawView::Mode
{
public:
    EditMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool flag, int cursor);

    const wxCursor* GetCursor() const override { return &m_cursor; }
    // Enter applies, Backspace and the cursor keys edit, other characters
    // are typed at the caret (replacing the text while it is marked).
    void OnChar(wxKeyEvent& event) override;
    // A click outside the text applies it, as Enter does.
    void OnMouseEvent(wxMouseEvent& event) override;
    // The Delete command removes the character after the caret.
    bool OnDelete(wxCommandEvent& event) override;
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;
    wxString GetStatusText() const override;
    void Activate() override;

    const std::shared_ptr<vnEditRequest>& GetRequest() const { return m_request; }
    bool GetFlag() const { return m_flag; }
    const std::wstring& GetText() const { return m_text; }
    size_t GetCaret() const { return m_caret; }
    // Whether the whole text is marked: the next character replaces it.
    bool IsMarked() const { return m_marked; }
    // Why the last text was refused; empty after none.
    const wxString& GetReason() const { return m_reason; }
    // Keeps the undo step and resolve batch of the command that started the
    // edit open until the mode ends.
    void HoldStep(std::shared_ptr<vnDocUndo> undoStep, std::shared_ptr<vnDocResolveConstraints> batch)
    {
        m_heldStep = std::move(undoStep);
        m_heldBatch = std::move(batch);
    }
    bool HoldsStep() const { return m_heldStep != nullptr; }

    // Applies the typed text and ends the edit; false, with the editor left
    // open, the text marked and the reason in the status bar, when the item
    // does not take it.
    bool Apply();

protected:
    // Gives the text to the item; false with a reason when it is refused.
    // An unchanged text is no refusal.
    virtual bool ApplyText(vnDoc& doc, wxString& reason);

    vnDrawView* m_view;
    std::shared_ptr<vnEditRequest> m_request;
    bool m_flag;
    std::wstring m_text;
    size_t m_caret = 0;
    bool m_marked = true;
    wxString m_reason;
    wxCursor m_cursor;
    // Released after the members above; the batch closes before the step.
    std::shared_ptr<vnDocUndo> m_heldStep;
    std::shared_ptr<vnDocResolveConstraints> m_heldBatch;

private:
    void Changed();
};

#define VN_EDIT_MODE(Name, Kind)                                                                             \
    class vnDrawView::Name : public vnDrawView::EditMode                                                     \
    {                                                                                                        \
    public:                                                                                                  \
        static constexpr int kKind = Kind;                                                                   \
        Name(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool flag);                           \
        int GetKind() const override { return kKind; }                                                       \
                                                                                                             \
    protected:                                                                                               \
        bool ApplyText(vnDoc& doc, wxString& reason) override;                                               \
    };

VN_EDIT_MODE(EditExpressionMode, 15)
VN_EDIT_MODE(EditLabelMode, 16)
VN_EDIT_MODE(EditSymbolicMode, 18)
VN_EDIT_MODE(EditAnnotationMode, 19)
VN_EDIT_MODE(EditOutputNameMode, 39)

#undef VN_EDIT_MODE
