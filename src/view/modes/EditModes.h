#pragma once
// The in-place edit modes, one per kind of edit request: a symbolic value,
// a label's text, an expression, an annotation's value and an output name.
// This holds what the view relies on: the request, the starter's flag and
// the text typed so far; the editor itself comes with the edit tools.

#include <memory>
#include <string>

#include <wx/cursor.h>

#include "view/modes/vnDrawViewMode.h"

class vnDrawView::EditMode : public vnDrawView::Mode
{
public:
    EditMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool flag, int cursor);

    const wxCursor* GetCursor() const override { return &m_cursor; }
    // Typed characters are appended to the text.
    void OnChar(wxKeyEvent& event) override;

    const std::shared_ptr<vnEditRequest>& GetRequest() const { return m_request; }
    bool GetFlag() const { return m_flag; }
    const std::wstring& GetText() const { return m_text; }
    // Keeps the undo step and resolve batch of the command that started the
    // edit open until the mode ends.
    void HoldStep(std::shared_ptr<vnDocUndo> undoStep, std::shared_ptr<vnDocResolveConstraints> batch)
    {
        m_heldStep = std::move(undoStep);
        m_heldBatch = std::move(batch);
    }
    bool HoldsStep() const { return m_heldStep != nullptr; }

protected:
    vnDrawView* m_view;
    std::shared_ptr<vnEditRequest> m_request;
    bool m_flag;
    std::wstring m_text;
    wxCursor m_cursor;
    // Released after the members above; the batch closes before the step.
    std::shared_ptr<vnDocUndo> m_heldStep;
    std::shared_ptr<vnDocResolveConstraints> m_heldBatch;
};

#define VN_EDIT_MODE(Name, Kind)                                                                             \
    class vnDrawView::Name : public vnDrawView::EditMode                                                     \
    {                                                                                                        \
    public:                                                                                                  \
        static constexpr int kKind = Kind;                                                                   \
        Name(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool flag);                           \
        int GetKind() const override { return kKind; }                                                       \
    };

VN_EDIT_MODE(EditExpressionMode, 15)
VN_EDIT_MODE(EditLabelMode, 16)
VN_EDIT_MODE(EditSymbolicMode, 18)
VN_EDIT_MODE(EditAnnotationMode, 19)
VN_EDIT_MODE(EditOutputNameMode, 39)

#undef VN_EDIT_MODE
