/*
 * Draws the mark of an incidence: two bars across the carrier line, joined by diagonals that cross
 * at the incident point. The IncidenceSymbol constructor computes all corners and sets valid last,
 * DrawSymbol passes the device segments to a visitor, and Draw supplies a visitor that draws them
 * as lines.
 */
#include "view/images/vnIncidenceImage.h"

#include "doc/items/vnIncidence.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "view/images/ImageGeometry.h"

IncidenceSymbol::IncidenceSymbol(const vnItemRef& item, const vnZoom& zoom, int size)
{
    const auto incidence = std::dynamic_pointer_cast<vnIncidence>(item.lock());
    if (!incidence)
        return;
    s_point point;
    SCReal parameter;
    s_line carrier;
    if (!incidence->GetPointAndParameter(point, parameter) || !incidence->GetTangentLine(carrier))
        return;
    // Turns the size in pixels into a model length. The negated test below refuses NaN as well as
    // zero and negative values.
    const double s = DeviceValue(zoom.GetPixelSize().x) * size;
    if (!(s > 0))
        return;
    const Vec2 p = ToVec(point);
    // The carrier's coefficient vector as it stands, and a vector along it.
    const Vec2 L = ToVec(carrier.GetVector());
    const Vec2 N{-L.y, L.x};
    // With L = (0, 1), s = 24 and p at the origin, a is (-24, 0) and b is (0, 12), giving the
    // corners (-24, 12), (-24, -12), (24, 12) and (24, -12). L is not normalised here, so its
    // length scales the mark.
    const Vec2 a = s * N, b = (s / 2) * L;
    const Vec2 corners[4] = {p + a + b, p + a - b, p - a + b, p - a - b};
    const Vec2 deviceCentre = ToDevice(zoom, p);
    if (!IsFinite(p) || !IsFinite(deviceCentre))
        return;
    P = point;
    deviceP = ToPoint(deviceCentre);
    for (int i = 0; i < 4; ++i) {
        const Vec2 device = ToDevice(zoom, corners[i]);
        // Returning here can leave some corners filled while valid is still false, so valid must
        // be tested before the corners are used.
        if (!IsFinite(corners[i]) || !IsFinite(device))
            return;
        C[i] = ToPoint(corners[i]);
        deviceC[i] = ToPoint(device);
    }
    valid = true;
}

void IncidenceSymbol::DrawSymbol(SegmentVisitor& visitor) const
{
    if (!valid)
        return;
    visitor.Visit(deviceC[0], deviceC[1]);
    visitor.Visit(deviceC[2], deviceC[3]);
    visitor.Visit(deviceC[0], deviceC[3]);
    visitor.Visit(deviceC[1], deviceC[2]);
}

void vnIncidenceImage::DrawSymbolVisitor::Visit(const s_point& a, const s_point& b)
{
    if (m_dc)
        m_dc->DrawLine(a, b);
}

void vnIncidenceImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    if (!dc || !zoom || !locked)
        return;
    const IncidenceSymbol symbol(item, *zoom, 3 * ItemCharWidth(dc, zoom, *locked));
    if (!symbol.valid)
        return;
    dc->GetRecorder().SetTarget(0);
    PenBrushScope tools(dc);
    dc->SetPen(GetScaledPen(locked->displayProperties, locked->GetDisplayKind(), zoom));
    DrawSymbolVisitor visitor(dc);
    symbol.DrawSymbol(visitor);
    dc->SetPen(*wxTRANSPARENT_PEN);
}
