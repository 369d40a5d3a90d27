#pragma once
// Curved items drawn as sampled polylines. vnLineCacheItem builds a numeric
// graph of itself on request and keeps the segments the last drawing walked
// from it, until the document or the view declares them stale. vnArc is the
// part of a curve between two points on it; vnLineCacheGraphDrawTarget is the
// sink that walks a graph into a segment list.

#include <cstdint>
#include <list>
#include <memory>

#include "algebra/Graph.h"
#include "algebra/GraphDrawTarget.h"
#include "doc/items/vnItem.h"
#include "expr/core/SymScalar.h"

// One straight piece of a sampled curve with the graph parameters of its ends.
struct CurveSegment
{
    s_point start;
    s_point end;
    SCReal startParameter;
    SCReal endParameter;

    bool operator==(const CurveSegment& other) const;
};

using PointList = std::list<CurveSegment>;

class vnLineCacheItem : public vnItem
{
public:
    vnLineCacheItem() = default;
    vnLineCacheItem(const vnLineCacheItem& other) = default;
    ~vnLineCacheItem() override;

    // A new numeric graph of the item, owned by the caller; null when the
    // item cannot be drawn.
    virtual std::unique_ptr<Graph> CreateGraph() const = 0;
    // The same graph with the variable bound to value; null here.
    virtual std::unique_ptr<Graph> CreateGraphWithValue(const SymScalar& variable, const SCReal& value) const;
    // Stores a copy of list (nothing changes when it is the item's own) and
    // makes the cache valid.
    virtual void SetCachedSegments(const PointList& list);
    virtual bool IsCacheValid() const { return cacheValid; }
    // Marks the cache stale; the segments stay until the next fill.
    virtual void InvalidateCache() { cacheValid = false; }
    virtual PointList GetCachedSegments() const { return segments; }

    // The cached list itself, for readers that only look.
    const PointList& CachedSegments() const { return segments; }
    // A number that changes whenever the cached list does; no two lists of
    // different contents share one, whatever their items, so readers may
    // keep what they derive from the list under it.
    std::uint64_t CachedSegmentsVersion() const { return segmentsVersion; }

private:
    static std::uint64_t NextSegmentsVersion();

    PointList segments;
    std::uint64_t segmentsVersion = NextSegmentsVersion();
    bool cacheValid = false;
};

// Walks a graph into a segment list: keeps only pieces whose ends are both
// finite, within the region at the resolution it is given.
class vnLineCacheGraphDrawTarget : public GraphDrawTarget
{
public:
    vnLineCacheGraphDrawTarget(const s_region& region, const SCReal& resolution);

    void AddSegment(const s_point& a, const s_point& b, SCReal ta, SCReal tb) override;
    SCReal Resolution() const override { return resolution; }
    s_region VisibleRegion() const override { return region; }

    const PointList& Segments() const { return segments; }
    // Draws the item's graph (when it has one) and stores the segments in
    // its cache; false when the item gave no graph.
    static bool Fill(vnLineCacheItem& item, const s_region& region, const SCReal& resolution);

private:
    s_region region;
    SCReal resolution;
    PointList segments;
};

class vnArc : public vnLineCacheItem
{
public:
    vnArc(const SCGObject& engineObject, const vnItemRef& curve, const vnItemRef& firstPoint,
          const vnItemRef& secondPoint);
    vnArc(const vnArc& other) = default;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 1; }
    int GetCategory() const override { return 5; }
    SCGObject GetSCGObject() const override { return engineObject; }
    // "arc" in every language.
    wxString GetTypeName() const override;

    // The curve between the end points' parameters, in the direction of
    // increasing parameter (a second parameter below the first gains 2 pi).
    std::unique_ptr<Graph> CreateGraph() const override;

    vnItemRef GetCurve() const { return curve; }
    vnItemRef GetFirstPoint() const { return firstPoint; }
    vnItemRef GetSecondPoint() const { return secondPoint; }
    // The numeric position of an end point; false (point untouched) when the
    // end item is gone or is not a point.
    bool GetStartPoint(s_point& point) const;
    bool GetEndPoint(s_point& point) const;
    // The parameter range CreateGraph uses; false when it answers null.
    bool GetParameterRange(SCReal& t1, SCReal& t2) const;

private:
    SCGObject engineObject;
    vnItemRef curve;
    vnItemRef firstPoint;
    vnItemRef secondPoint;
};
