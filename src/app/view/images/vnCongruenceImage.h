#pragma once
// Congruent segments marked with tics across them and parallel lines with
// arrowheads along them. An annotation marks one segment or line; a
// constraint marks every member of its group, each member drawn and hit as
// a part of its own (member k under part k), with as many tics or arrows as
// the group's number, so that the groups of a figure are told apart. The
// marks are drawn only through DrawWithLookup, which finds the members'
// items; the plain Draw draws nothing.

#include <memory>

#include "geom/s_point.h"
#include "view/images/vnItemImage.h"

// Where a segment, vector or line is marked: its midpoint (segments and
// vectors) or its position point, and a vector along it. False for items of
// other kinds.
bool GetMarkFrame(const vnItem& item, s_point& anchor, s_vector& direction);
// Tic, arrow and group counts are drawn up to this many.
constexpr int kMaxMarkCount = 100;

class vnCongruenceImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    void Draw(vqDC*, vnZoom*, const vnItemRef&) override {}
    // `count` tics across the direction, one character width apart and two
    // long, the first at the anchor for an even count, centred for an odd.
    void DrawTics(vqDC* dc, vnZoom* zoom, const vnItem& item, const s_point& anchor,
                  const s_vector& direction, int count) const;
};

class vnCongruenceAnnotationImage : public vnCongruenceImage
{
public:
    using vnCongruenceImage::vnCongruenceImage;
    void DrawWithLookup(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup* lookup) override;
    bool GetColour(const vnItemRef& item, int part, int* extraWidth, wxColour* colour) const override;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
};

class vnCongruenceConstraintImage : public vnCongruenceImage
{
public:
    using vnCongruenceImage::vnCongruenceImage;
    void DrawWithLookup(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup* lookup) override;
    // Kind 7 for a selected member.
    bool GetColour(const vnItemRef& item, int part, int* extraWidth, wxColour* colour) const override;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
};

class vnParallelImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    void Draw(vqDC*, vnZoom*, const vnItemRef&) override {}
    // `count` open arrowheads along the direction, two character widths
    // apart, the first at the anchor.
    void DrawArrows(vqDC* dc, vnZoom* zoom, const vnItem& owner, const s_point& anchor,
                    const s_vector& direction, int count) const;
    // The arrows of one marked item, turned to agree with the reference
    // direction, which the first marked line sets.
    void DrawLineArrows(vqDC* dc, vnZoom* zoom, const vnItem& owner, const vnItemRef& marked, int count,
                        s_vector& reference, vnItem::ItemLookup* lookup) const;
};

class vnParallelAnnotationImage : public vnParallelImage
{
public:
    using vnParallelImage::vnParallelImage;
    void DrawWithLookup(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup* lookup) override;
    bool GetColour(const vnItemRef& item, int part, int* extraWidth, wxColour* colour) const override;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
};

class vnParallelConstraintImage : public vnParallelImage
{
public:
    using vnParallelImage::vnParallelImage;
    void DrawWithLookup(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup* lookup) override;
    bool GetColour(const vnItemRef& item, int part, int* extraWidth, wxColour* colour) const override;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
};

// A hit on member k (part k) of a group selects that member alone.
class vnGroupMemberTarget : public vnItemTarget
{
public:
    using vnItemTarget::vnItemTarget;
    bool IsSelected() const override;
    void SetSelected(bool selected) override;
};
using vnCongruenceConstraintItemTarget = vnGroupMemberTarget;
using vnParallelConstraintItemTarget = vnGroupMemberTarget;
