#pragma once
// The in-place edit of a label's text (see EditMode.h).

#include <memory>

#include "expr/core/SymExpression.h"
#include "view/modes/EditMode.h"

class wxCommandEvent;

// A label's text: linear text only, no templates, no up or down moves.
class vnDrawView::EditLabelMode : public vnDrawView::EditMode
{
public:
    static constexpr int kKind = 16;
    EditLabelMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool commitAlways);
    int GetKind() const override { return kKind; }
    void ApplyOperation(MUIEditor& editor, const EditOperation& operation) override;
    bool Commit(bool interactive) override;
    bool OnCopy(wxCommandEvent& event) override;
    bool OnPaste(wxCommandEvent& event) override;
    // The label's anchor name as a variable; empty for another item.
    SymExpression GetAnchorNameExpression() const;
};
