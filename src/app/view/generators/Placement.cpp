/*
 * Works out where a freshly generated item's label first sits, and stores the result in the item's
 * attachment or through SetAttachedPosition. The PlaceResult overrides lock the weak item
 * reference, cast the item to the class they handle, and return without a change when that cast
 * fails. Distances take an extra step: a visitor counts the segments around the two measured
 * points to pick a side, and the centre of the window breaks a tie. Pixel distances pass through
 * the view's zoom, so they match the screen at the zoom in force when the item is placed.
 */
#include "view/generators/Placement.h"

#include <cmath>

#include <wx/intl.h>

#include "doc/items/vnAngle.h"
#include "doc/items/vnArcDistance.h"
#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLineCacheItem.h"
#include "doc/items/vnLineLineAngleAttachment.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnPointProportional.h"
#include "doc/vnDoc.h"
#include "draw/RectGeometry.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "engine/symbolic/SymGParametricCurve.h"
#include "view/images/vnItemImage.h"
#include "view/vnCanvas.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// An arc length's label sits this many pixels outside the arc's middle.
constexpr int kArcLabelGap = 28;
// Character widths of label distance per radian of an angle's opening.
constexpr double kAngleLabelWidths = 5.0;

} // namespace

// ---- Angles ----

void vnDrawView::AngleGenerator::PlaceResult(vnDrawView& view, const vnItemRef& item)
{
    const vnZoom* zoom = view.GetZoom();
    // The locked pointer keeps the item alive while the raw pointers below are in use. An expired
    // reference locks to null, and dynamic_cast hands that null on, so the one test below covers
    // both a vanished item and a wrong type.
    const vnItemPtr locked = item.lock();
    auto* angle = dynamic_cast<vnAngle*>(locked.get());
    if (!view.GetDoc() || !zoom || !angle)
        return;
    auto* attachment = dynamic_cast<vnLineLineAngleAttachment*>(angle->GetBehavior().get());
    if (!attachment)
        return;
    // The context serves only to measure the character width that scales the label distance.
    const std::shared_ptr<vqDC> dc = view.CreateCanvasDC(true, false);
    if (!dc)
        return;
    const int charWidth = ItemCharWidth(dc.get(), zoom, *angle);
    AngleGeometry geometry;
    if (!attachment->ComputeGeometry(*angle, geometry))
        return;
    // The label distance grows in proportion to the opening. With a character 8 pixels wide, a
    // right angle gives 1.5708 * 5 * 8, rounded to 63 pixels, and a 30 degree angle gives 21.
    const double opening = AngleBetween(geometry.firstArm, geometry.secondArm).x;
    const double pixels = std::round(opening * kAngleLabelWidths * charWidth);
    // NaN or infinity has to stop here, because converting either to int is undefined behaviour.
    if (!std::isfinite(pixels))
        return;
    attachment->radius = zoom->PixelsToLength(static_cast<int>(pixels));
}

// ---- Distances ----

// Counts, over the segments of the figure, those that leave exactly one of
// the two measured points towards the left or the right of the direction
// from the first point to the second.
class vnDrawView::DistanceGenerator::ChooseSideVisitor : public vnItemVisitor
{
public:
    ChooseSideVisitor(const vnItemRef& first, const vnItemRef& second) : m_first(first), m_second(second)
    {
        const vnItemPtr a = first.lock();
        const vnItemPtr b = second.lock();
        if (a)
            m_p0 = GetPointLocation(a->GetSCGObject());
        if (b)
            m_p1 = GetPointLocation(b->GetSCGObject());
        // With either item gone its position keeps the default value, so the visit, the answer and
        // the tie-break all depend on this flag.
        m_valid = a && b;
        m_along = m_p1 - m_p0;
    }

    // Classifies one segment by its far end. A segment whose start or end is unknown is ignored.
    void VisitLineSegment(vnLineSegment& segment, const vnItemRef&) override
    {
        if (!m_valid)
            return;
        s_point ends[2];
        if (!segment.GetStartPoint(ends[0]) || !segment.GetEndPoint(ends[1]))
            return;
        int matches = 0;
        s_point other;
        for (int i = 0; i < 2; ++i) {
            if (ends[i] == m_p0 || ends[i] == m_p1) {
                ++matches;
                other = ends[1 - i];
            }
        }
        // No match means the segment does not touch the measured points. Two matches mean it joins
        // them and so lies along the measured direction, favouring neither side.
        if (matches != 1)
            return;
        // The vector starts at the first point even when the segment leaves the second one: the
        // line through both points divides the plane the same way from either. A far end exactly
        // on that line gives a turn of 0 or pi and is counted on neither side.
        const s_vector away = other - m_p0;
        const SCReal turn = AngleBetween(m_along, away);
        if (SCReal(0) < turn && turn < SCReal(kPi))
            ++m_left;
        else if (SCReal(kPi) < turn)
            ++m_right;
    }

    // -1 more segments on the left, +1 more on the right, 0 a tie or no
    // positions.
    int GetAnswer() const
    {
        if (!m_valid)
            return 0;
        if (m_left > m_right)
            return -1;
        if (m_right > m_left)
            return 1;
        return 0;
    }
    bool IsValid() const { return m_valid; }
    const s_point& GetFirstPosition() const { return m_p0; }
    const s_point& GetSecondPosition() const { return m_p1; }

private:
    vnItemRef m_first;
    vnItemRef m_second;
    s_point m_p0;
    s_point m_p1;
    s_vector m_along;
    int m_left = 0;
    int m_right = 0;
    bool m_valid = false;
};

int vnDrawView::DistanceGenerator::ChooseSide(vnDrawView& view, const vnItemRef& first,
                                              const vnItemRef& second)
{
    vnDoc* doc = view.GetDoc();
    if (!doc)
        return 0;
    ChooseSideVisitor visitor(first, second);
    doc->Accept(visitor, false);
    int side = visitor.GetAnswer();
    const vnZoom* zoom = view.GetZoom();
    if (side == 0 && visitor.IsValid() && view.GetCanvas() && zoom) {
        // A tie goes to the side where the visible area's centre lies.
        const wxSize size = view.GetCanvas()->GetClientSize();
        // The window's centre is converted to geometry coordinates so that it can be compared with
        // the points. The test below has no neutral outcome, so once a canvas and a zoom exist a
        // tie between valid points always ends as -1 or 1.
        const s_point centre = zoom->FromPixel(GetCentre(wxRect(wxPoint(0, 0), size)));
        const s_point& p0 = visitor.GetFirstPosition();
        const SCReal turn = AngleBetween(visitor.GetSecondPosition() - p0, centre - p0);
        side = turn < SCReal(kPi) ? -1 : 1;
    }
    return side;
}

namespace {

// Places the label on the ray from the circle's centre through the middle of the arc, kArcLabelGap
// pixels beyond the curve. If the circle, its axes or an arc end cannot be obtained, the label
// stays where it was.
void PlaceArcLength(vnDrawView& view, vnArcDistance& item)
{
    const vnZoom* zoom = view.GetZoom();
    auto* attachment = dynamic_cast<vnCircleAttachment*>(item.GetBehavior().get());
    const vnItemPtr arcItem = item.GetArc().lock();
    const auto* arc = dynamic_cast<const vnArc*>(arcItem.get());
    if (!zoom || !attachment || !arc)
        return;
    s_point start, end;
    if (!arc->GetStartPoint(start) || !arc->GetEndPoint(end))
        return;
    const vnItemPtr circle = arc->GetCurve().lock();
    s_point centre;
    s_vector first, second;
    if (!circle || !circle->GetAxes(centre, first, second))
        return;
    const double s = s_vector::Angle(start - centre).x;
    double e = s_vector::Angle(end - centre).x;
    // An end angle below the start angle means the arc passes the zero direction. From 5.5 to 0.5
    // radians, the end becomes 6.78 and the middle 6.14; without the added turn the middle would
    // be 3.0, on the opposite side of the circle.
    if (s > e)
        e += 2 * kPi;
    const double m = s + (e - s) / 2;
    const s_vector u(std::cos(m), std::sin(m));
    // The first axis's length serves as the radius.
    const s_point middle = centre + u * first.Length();
    item.SetAttachedPosition(middle + u * zoom->PixelsToLength(kArcLabelGap), 0);
}

} // namespace

void vnDrawView::DistanceGenerator::PlaceResult(vnDrawView& view, const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    if (auto* arcLength = dynamic_cast<vnArcDistance*>(locked.get())) {
        PlaceArcLength(view, *arcLength);
        return;
    }
    auto* distance = dynamic_cast<vnDistance*>(locked.get());
    if (!distance || !view.GetDoc() || !view.GetZoom())
        return;
    auto* attachment = dynamic_cast<vnTwoPointAttachment*>(distance->GetBehavior().get());
    if (!attachment)
        return;
    const vnItemRef first = distance->GetParentItem(0);
    const vnItemRef second = distance->GetParentItem(1);
    const vnItemPtr a = first.lock();
    const vnItemPtr b = second.lock();
    // Counting sides needs two point positions, so a measurement with any other kind of parent
    // takes the positive side outright.
    if (!dynamic_cast<vnPoint*>(a.get()) || !dynamic_cast<vnPoint*>(b.get())) {
        attachment->positiveSide = true;
    } else {
        // An answer of 0 matches neither branch and leaves the attachment's current side as it is.
        const int side = ChooseSide(view, first, second);
        if (side > 0)
            attachment->positiveSide = true;
        else if (side < 0)
            attachment->positiveSide = false;
    }
    // The label starts an eighth of the distance off the measured line.
    const s_vector span = distance->GetEndPosition(0) - distance->GetEndPosition(1);
    // ComputePosition reads the offset from the attachment, so the eighth is put there just for
    // this call and the previous value restored afterwards. A span of 4 units gives an offset of
    // 0.5. The side must already be chosen at this point.
    const SCReal kept = attachment->distance;
    attachment->distance = span.Length() / SCReal(8);
    s_point position;
    attachment->ComputePosition(position, *distance, 0);
    attachment->distance = kept;
    distance->SetAttachedPosition(position, 0);
}

// ---- Directions and slopes ----

void vnDrawView::DirectionGenerator::PlaceResult(vnDrawView&, const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    auto* direction = dynamic_cast<vnDirection*>(locked.get());
    if (!direction)
        return;
    const vnItemPtr line = direction->GetParentItem(0).lock();
    s_point anchor;
    if (!line || !line->GetPickPoint(anchor))
        return;
    // Only a label held by a vnLineAngleAttachment is moved; one with another behavior keeps its
    // position.
    if (dynamic_cast<vnLineAngleAttachment*>(direction->GetBehavior().get()))
        direction->SetAttachedPosition(anchor, 0);
}

wxString vnDrawView::DirectionGenerator::GetName() const
{
    // The label is picked at run time, so it is translated here through wxGetTranslation. The
    // constructor stores only the pointers, so the strings passed to it must outlive the
    // generator.
    return wxGetTranslation(m_isDirection ? m_directionLabel : m_slopeLabel);
}

// ---- Coordinates ----

void vnDrawView::CoordinateGenerator::PlaceResult(vnDrawView& view, const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    auto* attached = dynamic_cast<vnAttachedItem*>(locked.get());
    if (!attached)
        return;
    // The whole group of labels around the parent is rearranged, not just the new one.
    const vnItemRef parent = attached->GetParentItem(0);
    if (!parent.expired())
        view.DistributeCoordinateItems(parent);
}

// ---- Equation measures and proportional points ----

bool PlaceFunctionEquationMeasure(vnDrawView&, const vnItemRef& item)
{
    // The result tells whether this function is responsible for the item, not whether the label
    // moved. Once the item is a vnFunctionEquationMeasure with exactly one parent the answer is
    // true, even if a missing anchor, curve or attachment leaves the label in place.
    const vnItemPtr locked = item.lock();
    auto* measure = dynamic_cast<vnFunctionEquationMeasure*>(locked.get());
    if (!measure || measure->GetParentCount() != 1)
        return false;
    const vnItemPtr parent = measure->GetParentItem(0).lock();
    s_point anchor;
    if (!parent || !parent->GetPickPoint(anchor))
        return true;
    const auto* curve =
        dynamic_cast<const SymGAbstractParametricCurve*>(parent->GetSCGObject().AsAbstractParametricCurve());
    auto* attachment = dynamic_cast<vnFunctionEquationMeasureAttachment*>(measure->GetBehavior().get());
    if (!curve || !attachment)
        return true;
    // The attachment gets the curve parameter nearest to the anchor, while the label itself goes
    // to the anchor.
    SCReal t(0);
    curve->nearest_point(anchor, t);
    attachment->SetParameter(t);
    measure->SetAttachedPosition(anchor, 0);
    return true;
}

void PlaceProportionalPoint(vnDrawView& view, const vnItemRef& item)
{
    if (!view.GetZoom() || !view.GetDoc())
        return;
    const vnItemPtr locked = item.lock();
    auto* point = dynamic_cast<vnPointProportional*>(locked.get());
    if (!point)
        return;
    // The angle is in radians: kPi / 6 is about 0.5236.
    if (auto* attachment = dynamic_cast<vnPointProportionalAttachment*>(point->GetBehavior().get()))
        attachment->angle = kPi / 6;
}
