/*
 * Builds each object in the document's geometry engine first, then wraps the returned handle in an
 * item for the document's item set. Points come first because the segments and distances are made
 * from their handles.
 */
#pragma once
// The benches' figure of 100 constrained objects: 40 points on a zigzag, the
// 39 segments between neighbours and 21 stated distances along them.

#include <memory>
#include <string>
#include <vector>

#include "doc/items/vnDistance.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "engine/GeometryEngine.h"

// Adds the figure to the document (unresolved) and answers its points.
inline std::vector<std::shared_ptr<vnPoint>> AddZigzagFigure(vnDoc& doc)
{
    GeometryEngine& engine = *doc.GetGeometryEngine();
    std::vector<std::shared_ptr<vnPoint>> points;
    for (int i = 0; i < 40; ++i) {
        // x runs from -10 to 9.5 in steps of 0.5, while y alternates between 0 and 0.75.
        points.push_back(std::make_shared<vnPoint>(
            engine.AddPoint(SymScalar(SCReal(i * 0.5 - 10)), SymScalar(SCReal((i % 2) * 0.75)))));
        doc.GetItemSet()->Add(points.back());
    }
    for (int i = 1; i < 40; ++i)
        doc.GetItemSet()->AddWithParents(
            std::make_shared<vnLineSegment>(
                engine.AddSegment(points[i - 1]->GetSCGObject(), points[i]->GetSCGObject(), false)),
            {points[i - 1], points[i]});
    for (int i = 0; i < 21; ++i) {
        // 37 and 39 share no factor, so the 21 values of j are distinct and within 1 to 39: 1, 38,
        // 36 and so on.
        const int j = 1 + (i * 37) % 39;
        // Measuring the placed points makes each stated distance agree with the figure, about
        // 0.901 here.
        const s_vector v =
            GetPointLocation(points[j]->GetSCGObject()) - GetPointLocation(points[j - 1]->GetSCGObject());
        const SCGObject edge = engine.AddDistance(points[j - 1]->GetSCGObject(), points[j]->GetSCGObject(),
                                                  SymScalar(SCName(L"d", std::to_wstring(i)), v.Length()));
        doc.GetItemSet()->Add(
            std::make_shared<vnDistanceConstraint>(edge, points[j - 1], points[j], vnValueRef()));
    }
    return points;
}
