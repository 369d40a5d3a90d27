/*
 * Draws a vector's shaft and head, either where the vector stands now or where it would stand for
 * a given value of a variable. Draw and DrawWithValue differ in how they find the two model
 * points; both then hand them to DrawVectorArrow, which converts them to device coordinates and
 * paints. If an end point cannot be had, nothing is drawn.
 */
#include "view/images/vnVectorImage.h"

#include "doc/items/vnLine.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "engine/symbolic/SymGSegment.h"

namespace {

constexpr int kVectorPart = 1;
constexpr double kHeadLengthInChars = 3.2;
constexpr double kHeadHalfWidthInChars = 0.8;

bool Usable(const vqDC* dc, const vnZoom* zoom)
{
    return dc != nullptr && zoom != nullptr && dc->GetDC() != nullptr;
}

bool IsFinitePoint(const s_point& p)
{
    return p.x.IsFinite() && p.y.IsFinite();
}

} // namespace

void vnVectorImage::DrawVectorArrow(vqDC* dc, const vnZoom* zoom, const vnItem& item, const s_point& from,
                                    const s_point& to)
{
    const s_point tail = zoom->ToDevice(from);
    const s_point tip = zoom->ToDevice(to);
    // Tested after the conversion, so a coordinate that stops being finite through the zoom is
    // caught as well as one that was not finite in the model.
    if (!IsFinitePoint(tail) || !IsFinitePoint(tip))
        return;
    PenBrushScope keep(dc);
    const int kind = item.GetDisplayKind();
    dc->SetPen(GetScaledPen(item.displayProperties, kind, zoom));
    dc->SetBrush(wxBrush(item.displayProperties.GetLineColour(kind), wxBRUSHSTYLE_SOLID));
    dc->DrawLine(tail, tip);
    // The casts cut off fractions: a character width of 7 gives a half width of 5 (from 5.6) and a
    // length of 22 (from 22.4).
    const int width = ItemCharWidth(dc, zoom, item);
    dc->DrawArrow(tail, tip, vqDC::kArrowFilled, static_cast<int>(kHeadHalfWidthInChars * width),
                  static_cast<int>(kHeadLengthInChars * width));
    dc->SetPen(*wxTRANSPARENT_PEN);
}

void vnVectorImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto vector = std::dynamic_pointer_cast<vnVector>(item.lock());
    if (!vector || !Usable(dc, zoom))
        return;
    dc->GetRecorder().SetTarget(kVectorPart);
    s_point from, to;
    if (vector->GetStartPoint(from) && vector->GetEndPoint(to))
        DrawVectorArrow(dc, zoom, *vector, from, to);
}

void vnVectorImage::DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup*,
                                  const SymScalar& variable, const SCReal& value)
{
    const auto vector = std::dynamic_pointer_cast<vnVector>(item.lock());
    if (!vector || !Usable(dc, zoom))
        return;
    dc->GetRecorder().SetTarget(kVectorPart);
    s_point from, to;
    // The present end points must exist even here; ValueAt then receives the same two variables to
    // fill.
    if (!vector->GetStartPoint(from) || !vector->GetEndPoint(to))
        return;
    const gobject* engine = vector->GetSCGObject().Get();
    bool known = false;
    if (const auto* segment = dynamic_cast<const SymGSegment*>(engine))
        known = segment->ValueAt(variable, value, from, to);
    else if (const auto* symbolic = dynamic_cast<const SymGVector*>(engine))
        known = symbolic->ValueAt(variable, value, from, to);
    // Stays false for an engine object of neither type, so the vector is left out rather than
    // drawn at its present place.
    if (known)
        DrawVectorArrow(dc, zoom, *vector, from, to);
}
