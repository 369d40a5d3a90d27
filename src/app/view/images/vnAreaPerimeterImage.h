#pragma once
// Two items that show a small symbol beside their label. An area or a
// perimeter measure shows its output name and value with a regular pentagon
// to the left, filled for an area and hollow for a perimeter. A point that
// divides two points in a ratio shows its value and, unless the symbol is
// hidden, a dimension mark along its carrier from the start of the divided
// part to the point: a tick with an arrowhead at each end. The label is part
// 1 (it edits the ratio), the marks part 0 (they only select).

#include <memory>

#include "view/images/vnItemImage.h"

class vnAreaPerimeterMeasureImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int LabelKind() const { return 3; }
};

class vnPointProportionalImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // A ratio editor for the label; the marks open none.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 1; }
    // A scalar number, free of result names and equations.
    int ValidateValue(vnDoc* doc, const vnItemRef& item, const SymExpression& value, int flag) override;
    int LabelKind() const { return 0; }
};

// Keeps the part it was made for and hands its ratio request out for any
// part but the marks (0).
class vnPointProportionalTarget : public vnItemTarget
{
public:
    vnPointProportionalTarget(const vnItemRef& item, int part, std::shared_ptr<vnEditRequest> request)
        : vnItemTarget(item, part), m_request(std::move(request))
    {
    }
    std::shared_ptr<vnEditRequest> CreateEditRequest(vnDoc* doc) override;

private:
    std::shared_ptr<vnEditRequest> m_request;
};
