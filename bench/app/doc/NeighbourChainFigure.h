#pragma once
// The figure of the document benchmarks that measure searches and additions
// against the size of a figure: about count items, a third points, a third
// segments joining neighbouring points, a third distance annotations between
// neighbours. The points go to `points` in the order they were added.

#include <memory>
#include <vector>

#include "doc/items/vnDistance.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "engine/GeometryEngine.h"

inline void AddNeighbourChainFigure(vnDoc& doc, int count, std::vector<vnItemPtr>& points)
{
    GeometryEngine& engine = *doc.GetGeometryEngine();
    const int third = count / 3;
    for (int i = 0; i < third; ++i) {
        auto point = std::make_shared<vnPoint>(engine.AddPoint(SymScalar(SCReal(i)), SymScalar(SCReal(i % 7))));
        doc.GetItemSet()->Add(point);
        points.push_back(point);
    }
    for (int i = 0; i + 1 < third; ++i) {
        auto segment = std::make_shared<vnLineSegment>(
            engine.AddSegment(points[i]->GetSCGObject(), points[i + 1]->GetSCGObject(), false));
        doc.GetItemSet()->Add(segment);
        doc.GetItemSet()->Add(std::make_shared<vnDistanceAnnotation>(points[i], points[i + 1], MUIObjectRef()));
    }
}
