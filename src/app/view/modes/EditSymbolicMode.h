#pragma once
// The in-place edits of a value and of the items whose value is a formula
// (see EditMode.h): a measurement-like value, an annotation's formula, an
// expression's definition and an output name.

#include <memory>
#include <string>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "expr/core/SymExpression.h"
#include "layout/MUIObjectRef.h"
#include "view/modes/EditMode.h"

class LabelBox;
class MUIEditor;
class vnDocResolveConstraints;
class vqMath2D;
class wxCommandEvent;
struct vqMath2DStyle;

// A value checked by the item image's validators before it is written. The
// document's constraint solving waits while the box is open.
class vnDrawView::EditSymbolicMode : public vnDrawView::EditMode
{
public:
    static constexpr int kKind = 18;
    EditSymbolicMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool commitAlways);
    ~EditSymbolicMode() override;
    int GetKind() const override { return kKind; }
    void EndSteps() override;
    bool Commit(bool interactive) override;
    bool OnCopy(wxCommandEvent& event) override;
    bool OnPaste(wxCommandEvent& event) override;
    // The item's current value in the document's angle mode; empty when the
    // item is gone or has none.
    SymExpression GetCurrentValue() const;

protected:
    EditSymbolicMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool commitAlways,
                     const wxString& label);

private:
    std::unique_ptr<vnDocResolveConstraints> m_batch;
};

// The formula an annotation shows, kept as the layout typed.
class vnDrawView::EditAnnotationMode : public vnDrawView::EditSymbolicMode
{
public:
    static constexpr int kKind = 19;
    EditAnnotationMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool commitAlways);
    int GetKind() const override { return kKind; }
    LabelBox* CreateLabelBox(vqMath2D& renderer, const wxPoint& anchor, const vqMath2DStyle& style) override;
    bool Commit(bool interactive) override;
    bool ParenthesiseSuperscriptBase() const override { return false; }
    bool ItemGoesWithTheBox() const override { return true; }
    // The layout the item shows; an empty text run when it has none.
    MUIObjectRef GetAnnotationLayout() const;

protected:
    EditAnnotationMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool commitAlways,
                       const wxString& label);
    MUIObjectRef m_annotationLayout;
};

// An expression item's definition.
class vnDrawView::EditExpressionMode : public vnDrawView::EditAnnotationMode
{
public:
    static constexpr int kKind = 15;
    EditExpressionMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool commitAlways);
    int GetKind() const override { return kKind; }
    LabelBox* CreateLabelBox(vqMath2D& renderer, const wxPoint& anchor, const vqMath2DStyle& style) override;
    bool Commit(bool interactive) override;
    bool ParenthesiseSuperscriptBase() const override { return true; }
};

// The name under which an item's result is shown: letters, digits and
// square brackets (subscripts) only.
class vnDrawView::EditOutputNameMode : public vnDrawView::EditAnnotationMode
{
public:
    static constexpr int kKind = 39;
    EditOutputNameMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool commitAlways);
    int GetKind() const override { return kKind; }
    LabelBox* CreateLabelBox(vqMath2D& renderer, const wxPoint& anchor, const vqMath2DStyle& style) override;
    void ApplyOperation(MUIEditor& editor, const EditOperation& operation) override;
    bool Commit(bool interactive) override;
    bool ParenthesiseSuperscriptBase() const override { return true; }
    bool ItemGoesWithTheBox() const override { return false; }
    // The item's result name as text; empty for an item without one.
    std::wstring GetResultName() const;
    // Only Unicode letters, Unicode digits, "[" and "]"; the empty text too.
    static bool IsValidName(const wxString& text);
};
