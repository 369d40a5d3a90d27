#pragma once
// The image of a polygon: its outline inside the view, filled with the
// item's brush and recorded as a filled shape, so that a click anywhere
// inside picks it. And the images of N-gons and curve approximations
// (polyline collections): the count as a label beside the current side
// (part 1, standing for the engine object) and an ellipsis mark on that
// side (part 2, the collection's own mark); a count of 1 or less shows
// neither.

#include <vector>

#include "view/images/vnItemImage.h"

class vnPolygon;
class vnPolyLineCollection;

class vnPolygonImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    void DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup* lookup,
                       const SymScalar& variable, const SCReal& value) override;
    // The closed polygon through the model points; nothing for none.
    static void DrawPolygonPoints(vqDC* dc, const vnZoom* zoom, const vnItem& item,
                                  const std::vector<s_point>& points);
};

class vnPolyLineCollectionImage : public vnItemImage
{
public:
    enum Part { kBothParts = 0, kLabelPart = 1, kMarkPart = 2 };

    using vnItemImage::vnItemImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // Kind 7 (selection) for a label whose engine object is selected or a
    // mark whose own flag is set; else the item's highlight kind.
    bool GetColour(const vnItemRef& item, int part, int* extraWidth, wxColour* colour) const override;
    // A target for the part carrying an edit of the count.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return kLabelPart; }
    // A count must be a whole number of at least 3 (or a variable), not
    // negative and finite; the first failing check decides.
    int ValidateValue(vnDoc* doc, const vnItemRef& item, const SymExpression& value, int flag) override;
    // The flags of the count label (centred).
    virtual int LabelKind() const { return 2; }
};

class vnNgonImage : public vnPolyLineCollectionImage
{
public:
    using vnPolyLineCollectionImage::vnPolyLineCollectionImage;
};

class vnCurveApproximationImage : public vnPolyLineCollectionImage
{
public:
    using vnPolyLineCollectionImage::vnPolyLineCollectionImage;
};

// Selecting the label selects the engine object, selecting the mark the
// collection's own flag, part 0 both.
class vnPolyLineCollectionItemTarget : public vnItemTarget
{
public:
    vnPolyLineCollectionItemTarget(const vnItemRef& item, int part, std::shared_ptr<vnEditRequest> request)
        : vnItemTarget(item, part), m_request(std::move(request))
    {
    }
    bool IsSelected() const override;
    void SetSelected(bool selected) override;
    // The count edit for parts 0 and 1; none for the mark.
    std::shared_ptr<vnEditRequest> CreateEditRequest(vnDoc* doc) override;

private:
    std::shared_ptr<vnEditRequest> m_request;
};
