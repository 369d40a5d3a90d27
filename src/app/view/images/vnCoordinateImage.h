#pragma once
// Coordinates and equations shown as a text label at the item's place: a
// coordinate measure or constraint as its output name and value (a point's
// coordinates as a pair), a coordinate annotation as its own formula, and
// line, circle, conic and function equations as their name and equation.
// The label is recorded under part 1. A click on a constraint's or an
// annotation's label opens an editor for its value; the targets of these
// images stand for the whole item (part -1), whatever part was hit.

#include <memory>

#include "view/images/vnItemImage.h"

class vnCoordinateImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    // The output label of a coordinate item.
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    virtual int LabelKind() const { return 0; }
};

class vnCoordinateMeasureImage : public vnCoordinateImage
{
public:
    using vnCoordinateImage::vnCoordinateImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int LabelKind() const override { return 3; }
};

class vnCoordinateConstraintImage : public vnCoordinateImage
{
public:
    using vnCoordinateImage::vnCoordinateImage;
    // A value request that takes a pair.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 1; }
    // A coordinate pair whose components are numbers within the geometry's
    // range, free of result names and equations.
    int ValidateValue(vnDoc* doc, const vnItemRef& item, const SymExpression& value, int flag) override;
    int LabelKind() const override { return 2; }
};

class vnCoordinateAnnotationImage : public vnCoordinateImage
{
public:
    using vnCoordinateImage::vnCoordinateImage;
    // The annotation's formula centred on its place; nothing without one.
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 1; }
    // A coordinate pair whose components are numbers within the geometry's
    // range.
    int ValidateValue(vnDoc* doc, const vnItemRef& item, const SymExpression& value, int flag) override;
    int LabelKind() const override { return 2; }
};

class vnEquationImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    // The equation's output name and shown equation.
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    virtual int LabelKind() const { return 0; }
};

// Also serves function equation measures.
class vnEquationMeasureImage : public vnEquationImage
{
public:
    using vnEquationImage::vnEquationImage;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int LabelKind() const override { return 3; }
};

class vnEquationConstraintImage : public vnEquationImage
{
public:
    using vnEquationImage::vnEquationImage;
    // A line's equation opens in the line-equation style of the item.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 1; }
    // An implicit equation of the curve's kind, free of result names.
    int ValidateValue(vnDoc* doc, const vnItemRef& item, const SymExpression& value, int flag) override;
    int LabelKind() const override { return 2; }
};

class vnFunctionEquationConstraintImage : public vnEquationImage
{
public:
    using vnEquationImage::vnEquationImage;
    // Only while the function has a point for the label.
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // A parametric curve's value is a pair.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 1; }
    // A parametric curve takes only a vector.
    int ValidateValue(vnDoc* doc, const vnItemRef& item, const SymExpression& value, int flag) override;
};

using vnCoordinateAnnotationTarget = vnRequestTarget;
using vnCoordinateConstraintTarget = vnRequestTarget;
using vnEquationConstraintTarget = vnRequestTarget;
using vnFunctionEquationConstraintTarget = vnRequestTarget;
