// Circles given by their box: drawn whole when they lie near the window,
// otherwise as the arcs inside the clip region between their crossings with
// its sides, with the interior cut to the region.

#include "draw/vqDC.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <wx/brush.h>
#include <wx/pen.h>

namespace {

// Arcs closer than this (degrees, seen from the centre) are drawn as chords.
constexpr double kChordAngle = 0.05;
// Samples of the interior polygon: the chord's sag stays below half a pixel.
constexpr double kMaxSagPixels = 0.5;
constexpr int kMinSamples = 16;
constexpr int kMaxSamples = 4096;
// A side that misses or touches the circle within this gives one point only.
constexpr double kTouchTolerance = 1e-12;

struct Crossings
{
    s_point first;  // left crossing of a horizontal side, upper of a vertical one
    s_point second; // right crossing, or lower
    bool crossed;
};

// Crossings of the circle (c, r) with the line y = value (horizontal) or
// x = value: the foot of the perpendicular from c plus and minus the half
// chord; both the foot when the line misses or touches the circle.
Crossings CrossSide(bool horizontal, double value, double cx, double cy, double r)
{
    const double d = horizontal ? value - cy : value - cx;
    const double gap = r * r - d * d;
    const double half = gap > kTouchTolerance ? std::sqrt(gap) : 0.0;
    Crossings c;
    if (horizontal) {
        c.first = s_point(cx - half, value);
        c.second = s_point(cx + half, value);
        c.crossed = c.first.x.x != c.second.x.x;
    } else {
        c.first = s_point(value, cy - half);
        c.second = s_point(value, cy + half);
        c.crossed = c.first.y.x != c.second.y.x;
    }
    return c;
}

int SampleCount(double r)
{
    if (!(r > kMaxSagPixels))
        return kMinSamples;
    const double step = std::acos(1.0 - kMaxSagPixels / r);
    const double n = std::ceil(2 * std::numbers::pi / step);
    return static_cast<int>(std::clamp(n, double(kMinSamples), double(kMaxSamples)));
}

} // namespace

void vqDC::DrawEllipticArcBetween(const wxPoint& position, const wxSize& size, const s_point& from,
                                  const s_point& to, const s_point& centre, bool record)
{
    // Counterclockwise on the screen from three o'clock: device rows grow
    // downwards, so the direction angle is taken from 360.
    auto screenAngle = [&](const s_point& q) {
        double a =
            std::atan2(DeviceValue(q.y) - DeviceValue(centre.y), DeviceValue(q.x) - DeviceValue(centre.x)) *
            180.0 / std::numbers::pi;
        if (a < 0)
            a += 360.0;
        return 360.0 - a;
    };
    const double s = screenAngle(from);
    double e = screenAngle(to);
    if (std::abs(e - s) < kChordAngle) {
        DrawLine(from, to);
        return;
    }
    if (e < s)
        e += 360.0;
    DrawDeviceEllipticArc(position, size, s, e, record);
}

void vqDC::DrawConic(const s_point& corner, const s_vector& size)
{
    if (!m_dc)
        return;
    const double px = DeviceValue(corner.x), py = DeviceValue(corner.y);
    const double w = DeviceValue(size.x), h = DeviceValue(size.y);
    const wxPoint boxPosition(DeviceRound(px), DeviceRound(py));
    const wxSize boxSize(DeviceRound(w), DeviceRound(h));
    const double cx = px + w / 2, cy = py + h / 2;
    const double r = w / 2;
    s_region region;
    GetClipRegion(region);

    const s_point extremes[] = {{cx - w / 2, cy}, {cx, cy - h / 2}, {cx + w / 2, cy}, {cx, cy + h / 2}};
    const bool whole = std::all_of(std::begin(extremes), std::end(extremes),
                                   [&](const s_point& p) { return region.Contains(p); });
    if (!m_clipToVisible || whole) {
        DrawDeviceEllipse(boxPosition, boxSize);
        // Recorded as the circle of the rounded box, centred as the toolkit's
        // rectangle centres it.
        const int ccx = (2 * boxPosition.x + boxSize.x - 1) / 2;
        const int ccy = (2 * boxPosition.y + boxSize.y - 1) / 2;
        if (IsBrushTransparent())
            m_recorder.AddCircle(ccx, ccy, boxSize.x / 2, PenWidth());
        else
            m_recorder.AddSolidCircle(ccx, ccy, boxSize.x / 2, PenWidth());
        return;
    }

    const double minX = DeviceValue(region.minX), maxX = DeviceValue(region.maxX);
    const double minY = DeviceValue(region.minY), maxY = DeviceValue(region.maxY);
    const Crossings top = CrossSide(true, minY, cx, cy, r);
    const Crossings bottom = CrossSide(true, maxY, cx, cy, r);
    const Crossings left = CrossSide(false, minX, cx, cy, r);
    const Crossings right = CrossSide(false, maxX, cx, cy, r);
    if (!top.crossed && !bottom.crossed && !left.crossed && !right.crossed)
        return; // no side line meets the circle: it lies wholly outside

    // The interior: the circle sampled as a closed polygon, cut to the region,
    // with no outline and the current brush. Its recorded shape also makes the
    // visible outline pickable.
    {
        const int n = SampleCount(r);
        std::vector<s_point> samples;
        samples.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double t = 2 * std::numbers::pi * i / n;
            samples.emplace_back(cx + r * std::cos(t), cy + r * std::sin(t));
        }
        const wxPen pen = m_dc->GetPen();
        SetPen(*wxTRANSPARENT_PEN);
        DrawClippedCurve(n, samples.data(), 0, 0, !IsBrushTransparent());
        SetPen(pen);
    }
    SetBrush(*wxTRANSPARENT_BRUSH);

    // The outline: one arc per crossed side, from the crossing where the
    // circle (running counterclockwise on screen) enters the region to the
    // next crossing met.
    auto roundedInside = [&](const s_point& p) {
        const wxPoint q = DeviceRound(p);
        return region.Contains(s_point(q.x, q.y));
    };
    struct End
    {
        const Crossings* side;
        s_point point;
    };
    struct Rule
    {
        const Crossings* side;
        s_point start;
        End candidates[3];
        s_point lastResort;
    };
    const Rule rules[] = {
        {&top, top.first, {{&left, left.first}, {&bottom, bottom.first}, {&right, right.second}}, top.second},
        {&left,
         left.second,
         {{&bottom, bottom.first}, {&right, right.second}, {&top, top.second}},
         left.first},
        {&bottom,
         bottom.second,
         {{&right, right.second}, {&top, top.second}, {&left, left.first}},
         bottom.first},
        {&right,
         right.first,
         {{&top, top.second}, {&left, left.first}, {&bottom, bottom.first}},
         right.second},
    };
    const s_point centre(cx, cy);
    for (const Rule& rule : rules) {
        if (!rule.side->crossed || !roundedInside(rule.start))
            continue;
        const s_point* end = nullptr;
        for (const End& candidate : rule.candidates)
            if (candidate.side->crossed && roundedInside(candidate.point)) {
                end = &candidate.point;
                break;
            }
        if (!end && roundedInside(rule.lastResort))
            end = &rule.lastResort;
        if (end)
            DrawEllipticArcBetween(boxPosition, boxSize, rule.start, *end, centre, false);
    }
}
