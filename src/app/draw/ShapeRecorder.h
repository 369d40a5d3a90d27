#pragma once

#include <map>
#include <set>

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include "draw/vqShapeSet.h"

class vqDC;

// Collects the shapes a drawing context draws, per target id, while it is
// recording. The drawing view keeps a copy per item for picking and
// highlighting; copies share the shapes.
class ShapeRecorder
{
public:
    // Discards everything stored, makes `id` current and starts recording.
    void Start(int id);
    // Stores the current set under the current id and continues the set
    // stored under `id` (returning to a target continues its shapes).
    void SetTarget(int id);
    // Stores a non-empty current set and stops recording; the stored sets stay
    // queryable until the next Start.
    void Stop();
    // Replaces the current set by one solid rectangle of its bounds, so that a
    // composite part picks as one box.
    void CollapseToBounds();

    bool IsRecording() const { return m_recording; }
    int GetCurrentTarget() const { return m_currentId; }

    void AddSolidRect(const wxRect& rect);
    void AddSegment(int x1, int y1, int x2, int y2, int penWidth);
    void AddCircle(int cx, int cy, int radius, int penWidth);
    void AddSolidCircle(int cx, int cy, int radius, int penWidth);
    void AddArc(int x1, int y1, int x2, int y2, int cx, int cy, int penWidth);
    void AddEllipticalArc(int x, int y, int width, int height, int x1, int y1, int x2, int y2,
                          double startAngle, double endAngle, int penWidth);
    void AddPolygon(int n, const wxPoint points[], int dx, int dy, int penWidth);
    void AddPolyLine(int n, const wxPoint points[], int dx, int dy, int penWidth);
    void AddSolidPolygon(int n, const wxPoint points[], int dx, int dy, int penWidth);

    // Union of every stored set's bounds; the current set counts once stored.
    wxRect GetBounds() const;
    // The bounds of the set stored under `id`; empty when there is none.
    wxRect GetBounds(int id) const;
    // Any stored set hit, interiors included.
    bool Intersects(const wxRect& query) const;
    // id -1: any stored set; otherwise the set under `id`; interiors included.
    bool Intersects(const wxRect& query, int id) const;
    // As Intersects with the interiors left out for a given id; id -1 tests
    // every stored set with the interiors included.
    bool IntersectsOutline(const wxRect& query, int id) const;
    std::set<int> GetTargetIds() const;
    std::set<int> GetTargetIdsHit(const wxRect& query) const;
    // Calls f(id, shapes) for every stored set in ascending id order, for
    // callers that walk many recorders and should not build id sets.
    template <class F> void ForEachTarget(F&& f) const
    {
        for (const auto& [id, set] : m_stored)
            f(id, set);
    }
    void Translate(int dx, int dy);
    void DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const;
    // id -1: every stored set.
    void DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth, int id) const;

    const vqShapeSet& GetCurrentSet() const { return m_current; }

private:
    bool m_recording = false;
    int m_currentId = -1;
    vqShapeSet m_current;
    std::map<int, vqShapeSet> m_stored;
};
