/*
 * Gathers drawn shapes into one working set and files it under a target id in a map, which the
 * later queries read. Start comes first; while recording, the Add calls forward to the working
 * set, and outside recording they are dropped without a sign. SetTarget and Stop move the working
 * set into the map, so bounds, hit tests, shifting and highlighting miss shapes added since the
 * last of these calls.
 */
#include "draw/ShapeRecorder.h"

#include "draw/RectGeometry.h"

void ShapeRecorder::Start(int id)
{
    m_current = vqShapeSet();
    m_stored.clear();
    m_currentId = id;
    m_recording = true;
}

void ShapeRecorder::SetTarget(int id)
{
    // Returning early for the current id leaves the map untouched, so repeating an id does not
    // store the shapes drawn so far.
    if (!m_recording || id == m_currentId)
        return;
    // Stored even when empty, unlike in Stop: after Start(1), SetTarget(2), Stop with nothing
    // drawn, the map holds id 1 but not id 2.
    m_stored[m_currentId] = m_current;
    auto found = m_stored.find(id);
    m_current = found != m_stored.end() ? found->second : vqShapeSet();
    m_currentId = id;
}

void ShapeRecorder::Stop()
{
    if (!m_current.IsEmpty())
        m_stored[m_currentId] = m_current;
    m_recording = false;
}

void ShapeRecorder::CollapseToBounds()
{
    if (!m_recording || m_current.IsEmpty())
        return;
    // The bounds must be read before the reset below. After a return to an earlier target they
    // also take in the shapes of its previous visits, since SetTarget loaded those back.
    const wxRect bounds = m_current.GetBounds();
    m_current = vqShapeSet();
    m_current.AddSolidRect(bounds);
}

void ShapeRecorder::AddSolidRect(const wxRect& rect)
{
    if (m_recording)
        m_current.AddSolidRect(rect);
}

void ShapeRecorder::AddSegment(int x1, int y1, int x2, int y2, int penWidth)
{
    if (m_recording)
        m_current.AddSegment(x1, y1, x2, y2, penWidth);
}

void ShapeRecorder::AddCircle(int cx, int cy, int radius, int penWidth)
{
    if (m_recording)
        m_current.AddCircle(cx, cy, radius, penWidth);
}

void ShapeRecorder::AddSolidCircle(int cx, int cy, int radius, int penWidth)
{
    if (m_recording)
        m_current.AddSolidCircle(cx, cy, radius, penWidth);
}

void ShapeRecorder::AddArc(int x1, int y1, int x2, int y2, int cx, int cy, int penWidth)
{
    if (m_recording)
        m_current.AddArc(x1, y1, x2, y2, cx, cy, penWidth);
}

void ShapeRecorder::AddEllipticalArc(int x, int y, int width, int height, int x1, int y1, int x2, int y2,
                                     double startAngle, double endAngle, int penWidth)
{
    if (m_recording)
        m_current.AddEllipticalArc(x, y, width, height, x1, y1, x2, y2, startAngle, endAngle, penWidth);
}

void ShapeRecorder::AddPolygon(int n, const wxPoint points[], int dx, int dy, int penWidth)
{
    if (m_recording)
        m_current.AddPolygon(n, points, dx, dy, penWidth);
}

void ShapeRecorder::AddPolyLine(int n, const wxPoint points[], int dx, int dy, int penWidth)
{
    if (m_recording)
        m_current.AddPolyLine(n, points, dx, dy, penWidth);
}

void ShapeRecorder::AddSolidPolygon(int n, const wxPoint points[], int dx, int dy, int penWidth)
{
    if (m_recording)
        m_current.AddSolidPolygon(n, points, dx, dy, penWidth);
}

wxRect ShapeRecorder::GetBounds() const
{
    // The union starts with zero size, which covers no pixel, so the origin is not meant to count
    // as part of the result.
    wxRect bounds(0, 0, 0, 0);
    for (const auto& [id, set] : m_stored)
        RectIncludeRect(bounds, set.GetBounds());
    return bounds;
}

wxRect ShapeRecorder::GetBounds(int id) const
{
    auto found = m_stored.find(id);
    return found != m_stored.end() ? found->second.GetBounds() : wxRect(0, 0, 0, 0);
}

bool ShapeRecorder::Intersects(const wxRect& query) const
{
    for (const auto& [id, set] : m_stored)
        if (set.Intersects(query, false))
            return true;
    return false;
}

bool ShapeRecorder::Intersects(const wxRect& query, int id) const
{
    // -1 is reserved for "every set", so a set stored under -1 cannot be queried alone here. An
    // unknown id counts as no hit.
    if (id == -1)
        return Intersects(query);
    auto found = m_stored.find(id);
    return found != m_stored.end() && found->second.Intersects(query, false);
}

bool ShapeRecorder::IntersectsOutline(const wxRect& query, int id) const
{
    if (id == -1)
        return Intersects(query);
    auto found = m_stored.find(id);
    return found != m_stored.end() && found->second.Intersects(query, true);
}

std::set<int> ShapeRecorder::GetTargetIds() const
{
    std::set<int> ids;
    // Includes ids whose stored set is empty.
    for (const auto& [id, set] : m_stored)
        ids.insert(id);
    return ids;
}

std::set<int> ShapeRecorder::GetTargetIdsHit(const wxRect& query) const
{
    std::set<int> ids;
    for (const auto& [id, set] : m_stored)
        if (set.Intersects(query, false))
            ids.insert(id);
    return ids;
}

void ShapeRecorder::Translate(int dx, int dy)
{
    // The working set keeps its old coordinates, so storing it again under its id would replace
    // the shifted set with an unshifted one.
    for (auto& [id, set] : m_stored)
        set.Translate(dx, dy);
}

void ShapeRecorder::DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const
{
    for (const auto& [id, set] : m_stored)
        set.DrawHighlighted(dc, colour, extraWidth);
}

void ShapeRecorder::DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth, int id) const
{
    if (id == -1) {
        DrawHighlighted(dc, colour, extraWidth);
        return;
    }
    // An id with nothing stored draws nothing.
    auto found = m_stored.find(id);
    if (found != m_stored.end())
        found->second.DrawHighlighted(dc, colour, extraWidth);
}
