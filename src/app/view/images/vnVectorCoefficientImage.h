#pragma once
// The images of vector coefficients (one vector a multiple of another): no
// geometry, only a label at the attached position with the markup icon
// beside it. The measure shows the computed coefficient (label kind 1), the
// constraint the imposed one (kind 0) and takes a typed vector, the
// annotation a typed formula anchored at its top-left corner.

#include <memory>

#include "view/images/vnItemImage.h"

class vnVectorCoefficientMeasureImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // An output-name request, whatever the part.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    virtual int LabelKind() const { return 1; }
};

class vnVectorCoefficientConstraintImage : public vnVectorCoefficientMeasureImage
{
public:
    using vnVectorCoefficientMeasureImage::vnVectorCoefficientMeasureImage;
    // A value request with the constraint's text.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 1; }
    // The vector check, then one chain per component, x before y.
    int ValidateValue(vnDoc* doc, const vnItemRef& item, const SymExpression& value, int flag) override;
    int LabelKind() const override { return 0; }
};

class vnVectorCoefficientAnnotationImage : public vnVectorCoefficientMeasureImage
{
public:
    using vnVectorCoefficientMeasureImage::vnVectorCoefficientMeasureImage;
    // The formula's top-left corner at the attached position; nothing without
    // a formula.
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 1; }
    int LabelKind() const override { return 0; }
};

using vnVectorCoefficientConstraintTarget = vnRequestTarget;
using vnVectorCoefficientAnnotationTarget = vnRequestTarget;
