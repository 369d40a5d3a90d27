#pragma once
// The images of curves drawn from a line cache: functions, polar functions,
// parametric curves and loci keep the short segments their last sampling
// gave, and the images draw those segments as polylines, sampling the curve
// again only when the item has marked its cache stale. Consecutive segments
// that share an end point form one polyline; every break of the curve (a
// pole, an undefined stretch, the edge of the sampled region) starts a new
// one. Also here: the nearest point of a segment list, the targets that open
// the curve dialogs, and the image of an axis line with its ticks.

#include "doc/items/vnLineCacheItem.h"
#include "view/images/BasicImages.h"
#include "view/images/vnItemImage.h"

class s_line;
class vnDrawView;

// An image that can draw the part of its item's curve between two curve
// parameters; start = end draws the whole curve.
class vnLineCacheItemImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    virtual void DrawRange(vqDC* dc, vnZoom* zoom, const vnItemRef& item, const SCReal& start,
                           const SCReal& end) = 0;
};

class vnFunctionImage : public vnLineCacheItemImage
{
public:
    using vnLineCacheItemImage::vnLineCacheItemImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // A throw-away graph of the curve at the trial value; the item's own
    // cache is left alone.
    void DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup* lookup,
                       const SymScalar& variable, const SCReal& value) override;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return -1; }
    // With start != end only the segments between the two parameters, cut at
    // them; that needs a curve whose engine object answers points by
    // parameter, else nothing is drawn.
    void DrawRange(vqDC* dc, vnZoom* zoom, const vnItemRef& item, const SCReal& start,
                   const SCReal& end) override;
    // Rebuilds a stale cache over the zoom's visible region without drawing.
    void UpdateLineCache(vqDC* dc, vnZoom* zoom, const vnItemRef& item, const SCReal& start,
                         const SCReal& end);

    // Samples the item's graph into its cache over the zoom's visible region
    // when the cache is stale; false when the item gave no graph.
    static bool RefreshCache(const std::shared_ptr<vnLineCacheItem>& item, const vnZoom& zoom);
    // Draws the cached segments of the item (only those between start and end
    // when they differ) with the current pen.
    static void DrawCachedSegments(vqDC* dc, const vnZoom& zoom, const vnLineCacheItem& item,
                                   const SCReal& start, const SCReal& end);
};

class vnParametricCurveImage : public vnFunctionImage
{
public:
    using vnFunctionImage::vnFunctionImage;
    int GetValuePart() const override { return 1; }
};

class vnLocusImage : public vnParametricCurveImage
{
public:
    using vnParametricCurveImage::vnParametricCurveImage;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
};

// An axis of the figure: the line across the window and, when it lies
// horizontal or vertical on the screen, the view's tick marks and numbers.
// Trial values draw it as any infinite line.
class vnLineAxisImage : public vnLineInfiniteImage
{
public:
    explicit vnLineAxisImage(vnDrawView* view) : vnLineInfiniteImage(2), m_view(view) {}
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;

private:
    vnDrawView* m_view;
};

// The point nearest to p on the segments: the foot of the perpendicular on
// the line of the nearest segment (not clamped to the segment), and that
// line. Segments shorter than 1e-8 in both coordinates are passed over;
// false when no segment is left.
bool NearestPointOnLineCache(const PointList& segments, const s_point& p, s_point* nearest, s_line* line);
inline bool NearestPointOfSegments(const PointList& segments, const s_point& p, s_point* nearest,
                                   s_line* line)
{
    return NearestPointOnLineCache(segments, p, nearest, line);
}
// The same on a line-cache item's cache; false for other items.
bool NearestPointOnItem(const vnItemRef& item, const s_point& p, s_point* nearest, s_line* line);

// Targets of whole curves (part -1): a click opens the item's dialog instead
// of an in-place edit.
class vnCurveDialogTarget : public vnItemTarget
{
public:
    explicit vnCurveDialogTarget(const vnItemRef& item) : vnItemTarget(item, -1) {}
    bool AllowsValueEdit() const override { return false; }
};

// Runs the function dialog for the item.
class vnFunctionItemTarget : public vnCurveDialogTarget
{
public:
    using vnCurveDialogTarget::vnCurveDialogTarget;
    std::shared_ptr<vnEditRequest> CreateEditRequest(vnDoc* doc) override;
};

// Runs the locus dialog for the item.
class vnLocusItemTarget : public vnCurveDialogTarget
{
public:
    using vnCurveDialogTarget::vnCurveDialogTarget;
    std::shared_ptr<vnEditRequest> CreateEditRequest(vnDoc* doc) override;
};

// Runs the envelope dialog for the item.
class vnEnvelopeItemTarget : public vnCurveDialogTarget
{
public:
    using vnCurveDialogTarget::vnCurveDialogTarget;
    std::shared_ptr<vnEditRequest> CreateEditRequest(vnDoc* doc) override;
};
