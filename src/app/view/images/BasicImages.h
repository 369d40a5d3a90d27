#pragma once
// The images of the basic figure items: points as filled discs, segments with
// optional arrowheads, infinite lines across the visible region and circles,
// filled or not. Each records everything under part 1.

#include "view/images/vnItemImage.h"

class s_line;

// Filled disc of the point's size at the point.
class vnPointImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    void DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup* lookup,
                       const SymScalar& variable, const SCReal& value) override;
    static void DrawPointAt(vqDC* dc, const vnZoom* zoom, const vnItem& item, const s_point& device);
};

class vnLineSegmentImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    void DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup* lookup,
                       const SymScalar& variable, const SCReal& value) override;
    // 3 near the segment's device midpoint, else the item's category.
    int GetPickPriority(const vnItemRef& item, vnZoom* zoom, const wxRect& pickBox) const override;
    static void DrawSegment(vqDC* dc, const vnZoom* zoom, const vnItem& item, const s_point& a,
                            const s_point& b);
};

class vnLineInfiniteImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    void DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup* lookup,
                       const SymScalar& variable, const SCReal& value) override;
    static void DrawLineAcross(vqDC* dc, const vnZoom* zoom, const vnItem& item, const s_line& line);
};

class vnCircleImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // Never filled.
    void DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup* lookup,
                       const SymScalar& variable, const SCReal& value) override;
    // The arc between two angles in degrees, counterclockwise.
    void DrawArc(vqDC* dc, vnZoom* zoom, const vnItemRef& item, double from, double to);
    // brush null: the item's fill brush.
    static void DrawCircle(vqDC* dc, const vnZoom* zoom, const vnItem& item, const s_point& centre,
                           const s_point& through, const wxBrush* brush);
};
