/*
 * Draws two kinds of item and makes their edit targets. An area or perimeter measure is a value
 * label with a small pentagon to its left, built directly in device coordinates. A proportional
 * point is a value label with a tick and an arrow at the start point and at the point itself,
 * built in model coordinates at sizes fixed in pixels. In both, the recorder's part number is set
 * before the output that belongs to it.
 */
#include "view/images/vnAreaPerimeterImage.h"

#include <cmath>
#include <numbers>

#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnPointProportional.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "view/images/ImageGeometry.h"
#include "view/images/OutputLabel.h"
#include "view/images/vnAngleImage.h"
#include "view/images/vnDistanceImage.h"

namespace {

constexpr int kOutputKind = 4;
constexpr int kConstraintKind = 3;
// A regular pentagon's height and width (a diagonal) for a side of 1.
constexpr double kPentagonHeight = 1.5383884176;
constexpr double kPentagonWidth = 1.61803399;
// The interior angle of a regular pentagon, (5 - 2) * 180 / 5 = 108 degrees, in radians.
constexpr double kPentagonTurn = 108.0 * std::numbers::pi / 180.0;

// p turned about the centre by the angle (device coordinates).
Vec2 TurnAbout(Vec2 p, Vec2 centre, double angle)
{
    return centre + Rotated(p - centre, angle);
}

} // namespace

// ---- Area and perimeter ----

void vnAreaPerimeterMeasureImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto measure = std::dynamic_pointer_cast<vnAreaPerimeterMeasure>(item.lock());
    if (!measure || !dc || !zoom)
        return;
    const vnResult result = measure->GetCurrentResult();
    vqMath2DStyle style = MakeMath2DStyle(*measure, zoom);
    style.displayMode = measure->GetValueType();
    dc->GetRecorder().SetTarget(1);
    const s_point p = measure->ComputeAttachedPosition(0);
    const Vec2 d = ToVec(zoom->ToDevice(p));
    if (!IsFinite(d))
        return;
    PenBrushScope tools(dc);
    dc->SetPen(*wxBLACK_PEN);
    const int w = ItemCharWidth(dc, zoom, *measure);
    const double s = 2.0 * w, H = s * kPentagonHeight, W = s * kPentagonWidth;
    // The label is measured before the pentagon is placed, because the pentagon hangs on its left
    // edge; the label itself is recorded last.
    wxRect box = MeasureOutputLabel(dc, result, zoom->ToPixel(p), style, LabelKind());
    DrawMarkupIconInBox(dc, item, box);

    // Device coordinates, y down: the bottom edge first, then the corners
    // turned up from it.
    const Vec2 P0{box.x - W, d.y + H / 2};
    const Vec2 P4 = P0 + Vec2{s, 0};
    // Negative turns go upwards on the left because y runs down. For a side of 20, relative to P0,
    // the corners come out as P1 (-6.2, -19.0), P2 (10, -30.8), P3 (26.2, -19.0) and P4 (20, 0),
    // so P0 to P4 follow the outline in order.
    const Vec2 P1 = TurnAbout(P4, P0, -kPentagonTurn);
    const Vec2 P2 = TurnAbout(P0, P1, -kPentagonTurn);
    const Vec2 P3 = TurnAbout(P0, P4, kPentagonTurn);
    const s_point corners[5] = {ToPoint(P0), ToPoint(P1), ToPoint(P2), ToPoint(P3), ToPoint(P4)};
    const wxColour colour = measure->displayProperties.GetLineColour(kOutputKind);
    const bool area = dynamic_cast<const vnAreaMeasure*>(measure.get()) != nullptr;
    // A solid pentagon marks an area and an empty one a perimeter.
    dc->SetBrush(wxBrush(colour, area ? wxBRUSHSTYLE_SOLID : wxBRUSHSTYLE_TRANSPARENT));
    dc->DrawClippedCurve(5, corners, 0, 0, true);
    RecordOutputLabel(dc, result, ToPoint(d), style, LabelKind());
}

std::shared_ptr<vnItemTarget> vnAreaPerimeterMeasureImage::CreateTarget(const vnItemRef& item,
                                                                        const wxRect& box, int)
{
    if (!std::dynamic_pointer_cast<vnAreaPerimeterMeasure>(item.lock()))
        return nullptr;
    return MakeOutputNameTarget(item, box);
}

// ---- Proportional points ----

void vnPointProportionalImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto point = std::dynamic_pointer_cast<vnPointProportional>(item.lock());
    if (!point || !dc || !zoom)
        return;
    const int w = ItemCharWidth(dc, zoom, *point);
    // Lengths are set in pixels and converted, so the marks keep their screen size at any zoom.
    // With w = 8 the tick is 24 pixels, the arrow 16 and the label distance 40, which puts the
    // label beyond the tick's end. The distance must be set before ComputeAttachedPosition is
    // called below.
    const double t = DeviceValue(zoom->PixelLengthToModel(3 * w));
    const double a = DeviceValue(zoom->PixelLengthToModel(2 * w));
    point->SetLabelDistance(zoom->PixelLengthToModel(5 * w));

    const SCGObject carrier = point->GetCurveObject();
    // Without a carrier the kind is 0, which matches none of the cases below: the ticks follow the
    // normals and passes stays false.
    const int kind = carrier ? carrier->type_code() : 0;
    const Vec2 A = ToVec(point->GetStartPoint()), B = ToVec(point->GetReferencePoint());
    const Vec2 P = ToVec(point->GetPointLocation());
    const Vec2 nA = Unit(ToVec(point->GetNormalAtStart())), nP = Unit(ToVec(point->GetNormalAtPoint()));
    // On a straight carrier running right to left the ticks go to the other
    // side.
    const bool straight =
        kind == gobject::kCodeLine || kind == gobject::kCodeSegment || kind == gobject::kCodeVector;
    // For example, a segment with its start at x = 5 and its reference point at x = 2 gives -1.
    const double side = straight && A.x > B.x ? -1 : 1;
    const Vec2 A1 = A + side * t * nA, P1 = P + side * t * nP;
    const Vec2 Am = Midpoint(A, A1), Pm = Midpoint(P, P1);
    const Vec2 uA = UnitNormal(nA), uP = UnitNormal(nP);
    // Chooses the side of each tick its arrow goes to. The arrows at A and P take opposite signs,
    // so with equal normals they point opposite ways, and passes reverses both.
    bool passes = false;
    if (kind == gobject::kCodeLine || kind == 18) {
        const Vec2 dA = A - A1;
        // With A = (0, 0), P = (4, 0) and an upward normal, dA.y is negative and passes is false;
        // with a downward normal it is true. A dA.y of 0 gives false on both branches.
        passes = !((A.x >= P.x && dA.y >= 0) || (A.x < P.x && dA.y <= 0));
    } else if (kind == gobject::kCodeCircle || kind == gobject::kCodeCentralConic) {
        passes = true;
    }
    const Vec2 A2 = passes ? Am + a * uA : Am - a * uA;
    const Vec2 P2 = passes ? Pm - a * uP : Pm + a * uP;

    PenBrushScope tools(dc);
    vqMath2DStyle style = MakeMath2DStyle(*point, zoom);
    style.displayMode = point->GetValueType();
    dc->GetRecorder().SetTarget(1);
    RecordOutputLabel(dc, point->GetCurrentResult(), zoom->ToDevice(point->ComputeAttachedPosition(0)), style,
                      LabelKind());

    // The label was recorded as part 1 and the ticks and arrows go under part 0, for which the
    // target below offers no edit request. Hiding the symbol comes after the label, so the value
    // stays visible.
    dc->GetRecorder().SetTarget(0);
    const vnDisplayProperties& props = point->displayProperties;
    if (props.GetHideSymbol(point->GetDisplayKind()))
        return;
    // All eight points are checked before the first line is drawn, so the symbol appears whole or
    // not at all.
    const Vec2 marks[] = {A, A1, Am, A2, P, P1, Pm, P2};
    for (const Vec2& m : marks)
        if (!IsFinite(m) || !IsFinite(ToDevice(*zoom, m)))
            return;
    dc->SetPen(GetScaledPen(props, point->GetDisplayKind(), zoom));
    // Truncated to whole pixels: w = 9 gives 4.
    const int h = static_cast<int>(0.5 * w);
    dc->SetBrush(wxBrush(props.GetLineColour(kConstraintKind), wxBRUSHSTYLE_SOLID));
    const auto device = [&](Vec2 m) { return ToPoint(ToDevice(*zoom, m)); };
    dc->DrawLine(device(P), device(P1));
    dc->DrawLine(device(Pm), device(P2));
    dc->DrawArrow(device(Pm), device(P2), vqDC::kArrowFilled, h, w);
    dc->DrawLine(device(A), device(A1));
    dc->DrawLine(device(Am), device(A2));
    dc->DrawArrow(device(Am), device(A2), vqDC::kArrowFilled, h, w);
}

std::shared_ptr<vnItemTarget> vnPointProportionalImage::CreateTarget(const vnItemRef& item, const wxRect& box,
                                                                     int part)
{
    const auto point = std::dynamic_pointer_cast<vnPointProportional>(item.lock());
    if (!point)
        return nullptr;
    auto request = std::make_shared<vnEditRequestSymbolic>();
    request->item = item;
    request->box = box;
    // The text is copied into the request when the target is made, so a later change of the value
    // does not reach it.
    request->text = point->GetValueText();
    return std::make_shared<vnPointProportionalTarget>(item, part, request);
}

int vnPointProportionalImage::ValidateValue(vnDoc* doc, const vnItemRef&, const SymExpression& value,
                                            int flag)
{
    // Reuses the check for angle values; any nonzero flag counts as set, and the item itself plays
    // no part in the result.
    return ValidateAngleValue(doc, value, false, flag != 0);
}

std::shared_ptr<vnEditRequest> vnPointProportionalTarget::CreateEditRequest(vnDoc*)
{
    // Part 0 is the symbol, which cannot be edited, and an expired item has nothing left to edit.
    // Otherwise each call hands out the same shared request that CreateTarget filled in.
    if (part == 0 || item.expired())
        return nullptr;
    return m_request;
}
