/*
 * Draws an arc item as a true circular arc when its curve is a circle, and otherwise leaves the
 * work to the function image. Draw is DrawRange with two equal parameters, which stands for the
 * whole arc. DrawWithValue shows the arc for a trial value of a variable without changing the
 * item: it keeps the present angles and moves them to the trial circle. Both circle paths end in
 * DrawDeviceArc, which picks the pen and the recorder's part.
 */
#include "view/images/vnArcImage.h"

#include <cmath>

#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "engine/graph/gobject.h"
#include "engine/symbolic/SymGCircle.h"
#include "geom/s_ellipse.h"

namespace {

constexpr int kArcPart = 1;

bool Usable(const vqDC* dc, const vnZoom* zoom)
{
    return dc != nullptr && zoom != nullptr && dc->GetDC() != nullptr;
}

// Goes by the type code, not the class, so the object need not be a gcircle. The pointer is not
// owned and the lock on the curve ends on return, so callers use it at once.
const gobject* CircleObject(const vnArc& arc)
{
    const vnItemPtr curve = arc.GetCurve().lock();
    const gobject* object = curve ? curve->GetSCGObject().Get() : nullptr;
    return object && object->type_code() == gobject::kCodeCircle ? object : nullptr;
}

// The angle of p about the circle, in [0, 2 pi).
SCReal CircleParameter(const gobject& circle, const s_point& p)
{
    SCReal t(0);
    circle.nearest_point(p, t);
    // fmod keeps the sign of its argument, so a negative remainder gets one turn: -pi/2 becomes 3
    // pi/2.
    double angle = std::fmod(t.x, 2 * M_PI);
    if (angle < 0)
        angle += 2 * M_PI;
    return SCReal(angle);
}

void DrawDeviceArc(vqDC* dc, const vnZoom* zoom, const vnItem& item, const s_point& start, const s_point& end,
                   const s_point& centre)
{
    const s_point s = zoom->ToDevice(start), e = zoom->ToDevice(end), c = zoom->ToDevice(centre);
    // Tested after conversion, which catches both a bad model point and a zoom that yields no
    // finite position. Nothing is recorded in that case.
    if (!s.x.IsFinite() || !s.y.IsFinite() || !e.x.IsFinite() || !e.y.IsFinite() || !c.x.IsFinite() ||
        !c.y.IsFinite())
        return;
    dc->GetRecorder().SetTarget(kArcPart);
    PenBrushScope keep(dc);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->SetPen(GetScaledPen(item.displayProperties, item.GetDisplayKind(), zoom));
    dc->DrawArc(s, e, c);
    dc->SetPen(*wxTRANSPARENT_PEN);
}

} // namespace

bool vnArcImage::IsArcOnCircle(const vnArc& arc)
{
    return CircleObject(arc) != nullptr;
}

void vnArcImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    DrawRange(dc, zoom, item, SCReal(0), SCReal(0));
}

void vnArcImage::DrawRange(vqDC* dc, vnZoom* zoom, const vnItemRef& item, const SCReal& start,
                           const SCReal& end)
{
    const auto arc = std::dynamic_pointer_cast<vnArc>(item.lock());
    if (!arc)
        return;
    const gobject* circle = CircleObject(*arc);
    if (!circle) {
        vnFunctionImage().DrawRange(dc, zoom, item, start, end);
        return;
    }
    if (!Usable(dc, zoom))
        return;
    const s_point centre = circle->as_circle().GetCentre();
    s_point from, to;
    // Equal parameters, whatever their value, select the arc's own end points; an empty range
    // therefore cannot be asked for.
    if (start == end) {
        if (!arc->GetStartPoint(from) || !arc->GetEndPoint(to))
            return;
    } else {
        from = circle->point_at(start);
        to = circle->point_at(end);
    }
    DrawDeviceArc(dc, zoom, *arc, from, to, centre);
}

void vnArcImage::DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup* lookup,
                               const SymScalar& variable, const SCReal& value)
{
    const auto arc = std::dynamic_pointer_cast<vnArc>(item.lock());
    if (!arc)
        return;
    const gobject* circle = CircleObject(*arc);
    if (!circle) {
        vnFunctionImage().DrawWithValue(dc, zoom, item, lookup, variable, value);
        return;
    }
    if (!Usable(dc, zoom))
        return;
    s_point first, second;
    if (!arc->GetStartPoint(first) || !arc->GetEndPoint(second))
        return;
    // Measured on the circle as it stands, because the arc's end points belong to it and not to
    // the trial circle.
    const SCReal startAngle = CircleParameter(*circle, first);
    const SCReal endAngle = CircleParameter(*circle, second);
    const auto* symbolic = dynamic_cast<const SymGCircle*>(circle);
    s_point centre, through;
    // Nothing is drawn when the circle cannot be evaluated at the trial value.
    if (!symbolic || !symbolic->ValueAt(variable, value, centre, through))
        return;
    // The radius is the distance from the trial centre to the trial point: centre (0, 0) and point
    // (3, 4) give 5. The ellipse's transform then carries points of the unit circle to the trial
    // circle, so an angle becomes a position through its cosine and sine.
    const s_ellipse trial = s_ellipse::FromCircle(s_circle(centre, (through - centre).Length()));
    const transform frame = trial.GetTransform();
    const auto at = [&](const SCReal& angle) {
        return transform::ApplyToPoint(frame, s_point(std::cos(angle.x), std::sin(angle.x)));
    };
    DrawDeviceArc(dc, zoom, *arc, at(startAngle), at(endAngle), centre);
}
