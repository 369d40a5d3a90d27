#pragma once
// The images of formulas placed in the drawing at a point of their own: the
// expression annotation (a typed formula, its left edge at the anchor) and
// the expression (its name and a colon ending at the anchor, then either the
// value alone or the definition, a double arrow and the value). Both carry
// the pin at the left of their label while selected.
//
// Parts: the annotation's formula is part 2; the expression's whole line is
// part 1 and its name part 2; the pin is part 4 for both.

#include <memory>

#include "layout/MUIObjectRef.h"
#include "view/images/vnResizeableBoxImage.h"

class vnResult;
struct vqMath2DStyle;

// Draws the formula part of a label whose anchor is `at`; answers the device
// rectangle covered, which always holds the pixel at `at`.
class vnResultImage
{
public:
    virtual ~vnResultImage() = default;
    virtual wxRect DrawResult(vqDC* dc, const MUIObjectRef& layout, const vnResult& value,
                              const vnResult& result, const wxPoint& at, vqMath2DStyle style, int flags) = 0;
};

class vnExpressionAnnotationImage : public vnPinnedImage
{
public:
    // The layout's left edge at the anchor, centred on it vertically.
    class ExpressionAnnotationImage : public vnResultImage
    {
    public:
        wxRect DrawResult(vqDC* dc, const MUIObjectRef& layout, const vnResult& value, const vnResult& result,
                          const wxPoint& at, vqMath2DStyle style, int flags) override;
    };

    using vnPinnedImage::vnPinnedImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // Never for the pin.
    bool GetColour(const vnItemRef& item, int part, int* extraWidth, wxColour* colour) const override;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 2; }

    static constexpr int kFormulaPart = 2;
    static constexpr int kPinPart = 4;

private:
    ExpressionAnnotationImage m_result;
};

class vnExpressionImage : public vnPinnedImage
{
public:
    // Name and colon left of the anchor, then (flag bit 31) the definition
    // and the value after a double arrow, or the value alone. Nothing drawn
    // is recorded; the name box goes under part 2, the whole under part 1.
    class ExpressionResultImage : public vnResultImage
    {
    public:
        wxRect DrawResult(vqDC* dc, const MUIObjectRef& layout, const vnResult& value, const vnResult& result,
                          const wxPoint& at, vqMath2DStyle style, int flags) override;
    };

    // Bit 31 of the result flags: the definition is shown.
    static constexpr int kShowDefinition = 1 << 31;

    using vnPinnedImage::vnPinnedImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    bool GetColour(const vnItemRef& item, int part, int* extraWidth, wxColour* colour) const override;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 1; }
    virtual int LabelKind() const { return 1; }

private:
    ExpressionResultImage m_result;
};

// The expression targets stand for their request (none for parts without
// one).
using vnExpressionAnnotationTarget = vnRequestTarget;
using vnExpressionTarget = vnRequestTarget;
