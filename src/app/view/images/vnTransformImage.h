#pragma once
// The transformations of the figure shown by a small symbol at the object
// that defines them rather than by their effect: a cross of four outward
// arrows at a dilation's centre, a three-quarter arc with a head around a
// rotation's centre, a diamond on a reflection's mirror and an arrow beside a
// translation's vector. The dilation and the rotation also show their value
// (factor, angle) as an output label at the attached position (part 1),
// edited in place. Sizes are multiples of the item's character width cw:
// dilation arms 2.5 cw, rotation radius 3 cw, diamond diagonals 4 cw, a
// translation head 3.2 cw long.

#include <memory>

#include "view/images/vnItemImage.h"

class vnTransformImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    int GetValuePart() const override { return 1; }
    // The label kind handed to the output label.
    virtual int LabelKind() const { return 0; }

protected:
    // The value label of a dilation or rotation, its anchor moved up by
    // the character height less `raise`.
    void DrawValueLabel(vqDC* dc, vnZoom* zoom, vnItem& item, const vnResult& value, double lift);
};

class vnDilationImage : public vnTransformImage
{
public:
    using vnTransformImage::vnTransformImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // A value request with the factor's text, whatever the part.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int ValidateValue(vnDoc* doc, const vnItemRef& item, const SymExpression& value, int flag) override;
};

class vnRotationImage : public vnTransformImage
{
public:
    using vnTransformImage::vnTransformImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // A value request for an angle (read in the document's angle mode).
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int ValidateValue(vnDoc* doc, const vnItemRef& item, const SymExpression& value, int flag) override;
};

// Nothing when the mirror is not of the line family.
class vnReflectionImage : public vnTransformImage
{
public:
    using vnTransformImage::vnTransformImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
};

// Nothing when the translation's parent is not a vector. An arrow shorter
// than its head keeps a full head on a shaft of 0.008 model units.
class vnTranslationImage : public vnTransformImage
{
public:
    using vnTransformImage::vnTransformImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
};

using vnDilationTarget = vnRequestTarget;
using vnRotationTarget = vnRequestTarget;

// The value chain of dilations and rotations: a scalar, a number, no
// measured result, no equation.
int ValidateTransformValue(vnDoc* doc, const SymExpression& value, int flag);
