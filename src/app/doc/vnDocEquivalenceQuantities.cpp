// The equivalence rules of quantities (radii, coordinates, coefficients,
// directions, distances, angles, areas, perimeters and equations) and the
// document operations built on the angle searches.

#include "doc/items/vnAngle.h"
#include "doc/items/vnArcDistance.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnVectorCoefficient.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnSelectionType.h"

namespace {

// The selection-type code of two straight items.
constexpr int kTwoLinesCode = 12;

} // namespace

// An item without display properties counts as visible; only properties that exist can hide it,
// and they are asked for the item's own display kind.
bool IsItemVisible(vnItem& item)
{
    const vnDisplayProperties* properties = item.GetDisplayProperties();
    return properties == nullptr || properties->IsVisible(item.GetDisplayKind());
}

// Bit 0 becomes the first flag and bit 1 the second, so 2 gives (false, true) and 3 gives (true,
// true). Higher bits are ignored; the loop over free quadrants relies on 0 to 3 naming four
// distinct quadrants.
vqAngleQuadrant QuadrantFromNumber(int number)
{
    return vqAngleQuadrant((number & 1) != 0, (number & 2) != 0);
}

// Inverse of QuadrantFromNumber: the second flag weighs 2 and the first 1, so (true, false) gives
// 1. The result stays within 0 to 3, which lets it serve as a bit position in the quadrant mask.
int QuadrantNumber(const vqAngleQuadrant& quadrant)
{
    return 2 * (quadrant.GetSecondFlag() ? 1 : 0) + (quadrant.GetFirstFlag() ? 1 : 0);
}

// ---- Radius ----

void vnDoc::FindEquivalentCircleRadiusVisitor::Check(vnCircleRadius& item, const vnItemRef& self)
{
    TakeFirstMatch(bool(circle), self, [&] { return item.IsRadiusOf(circle); });
}

// ---- Coordinates ----

void vnDoc::FindEquivalentCoordinateVisitor::Check(vnCoordinate& item, const vnItemRef& self)
{
    TakeFirstMatch(bool(point), self, [&] { return item.IsOfPoint(point); });
}

// ---- Vector coefficients ----

void vnDoc::FindEquivalentVectorVisitor::Check(vnVectorCoefficient& item, const vnItemRef& self)
{
    TakeFirstMatch(bool(vector), self, [&] {
        // The lock keeps the parent alive while it is compared. An expired parent makes the cast
        // yield null, so the && stops before parent is dereferenced.
        const vnItemPtr parent = item.GetParentItem(0).lock();
        return dynamic_cast<const vnVector*>(parent.get()) != nullptr && parent->GetSCGObject() == vector;
    });
}

// ---- Directions ----

void vnDoc::FindEquivalentDirectionVisitor::Check(vnDirection& item, const vnItemRef& self)
{
    TakeFirstMatch(bool(line), self, [&] { return item.IsOfLine(line); });
}

// ---- Distances ----

void vnDoc::FindEquivalentDistanceVisitor::Check(vnDistance& item, const vnItemRef& self)
{
    // The qualified name binds the call to vnDistance's own Connects, even when the item's class
    // overrides it.
    TakeFirstMatch(a && b, self, [&] { return item.vnDistance::Connects(a, b); });
}

// ---- Angles ----

void vnDoc::FindEquivalentAngleVisitor::Check(vnAngle& item, const vnItemRef& self)
{
    if (!a || !b)
        return;
    // Collecting gathers the quadrants of every angle that connects the two lines instead of
    // looking for one given quadrant. Angles in quadrants 0 and 3 leave the mask at 1 | 8 = 9, and
    // found refers to the last of them visited.
    if (collect) {
        if (!item.Connects(a, b))
            return;
        found = self;
        mask |= 1 << QuadrantNumber(item.QuadrantFor(a, b));
        return;
    }
    TakeFirstMatch(true, self, [&] { return item.Matches(quadrant, a, b); });
}

// ---- Arc distance ----

void vnDoc::FindEquivalentArcDistanceVisitor::Check(vnArcDistance& item, const vnItemRef& self)
{
    TakeFirstMatch(bool(arc), self, [&] { return item.MeasuresArc(arc); });
}

// ---- Area and perimeter ----

void vnDoc::FindEquivalentAreaVisitor::VisitAreaMeasure(vnAreaMeasure& item, const vnItemRef& self)
{
    // The comparison is with the engine object attached at index 0, so the area must belong to
    // this very figure.
    TakeFirstMatch(bool(figure), self, [&] { return item.GetAttachedObject(0) == figure; });
}

void vnDoc::FindEquivalentPerimeterVisitor::VisitPerimeterMeasure(vnPerimeterMeasure& item,
                                                                  const vnItemRef& self)
{
    TakeFirstMatch(bool(figure), self, [&] { return item.GetAttachedObject(0) == figure; });
}

// ---- Equations ----

void vnDoc::FindEquivalentEquationVisitor::Check(vnEquation& item, const vnItemRef& self)
{
    // The form must agree as well as the object: an equation of the same curve in another form is
    // no match.
    TakeFirstMatch(bool(object), self, [&] { return item.GetForm() == kind && item.IsEquationOf(object); });
}

// ---- Document operations on angles ----

bool vnDoc::HasEquivalentAngle(const vnItemRef& angle, int quadrant)
{
    // The locked pointer must outlive angleItem, which points into the same item. The quadrant
    // searched for is the argument, not the item's own, so a caller can ask about another quadrant
    // over the same two parents.
    const vnItemPtr item = angle.lock();
    const auto* angleItem = dynamic_cast<const vnAngle*>(item.get());
    if (angleItem == nullptr)
        return false;
    FindEquivalentAngleVisitor visitor(this, QuadrantFromNumber(quadrant), angleItem->GetParentObject(0),
                                       angleItem->GetParentObject(1));
    Accept(visitor, false);
    return !visitor.GetFoundItem().expired();
}

namespace {

// The free quadrant nearest to the point: the lowest number wins a tie.
bool ChooseFreeQuadrant(int mask, const vnItemRef& a, const vnItemRef& b, const s_point& point, int& quadrant)
{
    // With mask 5 (quadrants 0 and 2 in use) only 1 and 3 are measured. The strict < keeps the
    // earlier number on equal angles. With mask 15 nothing is measured, quadrant is left as it was
    // and the result is false.
    bool taken = false;
    SCReal best(0);
    for (int n = 0; n < 4; ++n) {
        if ((mask & (1 << n)) != 0)
            continue;
        const SCReal d = vnAngle::AngleToPoint(a, b, QuadrantFromNumber(n), point);
        if (!taken || d < best) {
            taken = true;
            best = d;
            quadrant = n;
        }
    }
    return taken;
}

// The engine objects of two items the selection classes as two lines; false
// when it does not or either has no object.
bool TwoLineObjects(vnDoc& doc, const vnItemRef& a, const vnItemRef& b, SCGObject& first, SCGObject& second)
{
    if (!HasSelectionCode(doc.ClassifyItemPair(a, b), kTwoLinesCode))
        return false;
    const vnItemPtr itemA = a.lock();
    const vnItemPtr itemB = b.lock();
    // An expired item yields an empty object, which the final test turns into false.
    first = itemA ? itemA->GetSCGObject() : SCGObject();
    second = itemB ? itemB->GetSCGObject() : SCGObject();
    return first && second;
}

} // namespace

bool vnDoc::ChooseAngleQuadrant(const vnItemRef& a, const vnItemRef& b, const s_point& point, int& quadrant)
{
    SCGObject first;
    SCGObject second;
    if (!TwoLineObjects(*this, a, b, first, second))
        return false;
    // This constructor takes no quadrant; the search supplies the mask of quadrants already used
    // between the two lines, and the choice is then made among the rest.
    FindEquivalentAngleVisitor visitor(this, first, second);
    Accept(visitor, false);
    return ChooseFreeQuadrant(visitor.GetQuadrantMask(), a, b, point, quadrant);
}

bool vnDoc::ChooseAngleBisectorQuadrant(const vnItemRef& a, const vnItemRef& b, const s_point& point,
                                        int& quadrant)
{
    SCGObject first;
    SCGObject second;
    if (!TwoLineObjects(*this, a, b, first, second))
        return false;
    // Here the used quadrants come from angle bisector constraints, not from angles, so a quadrant
    // that already has an angle can still be chosen for a bisector.
    FindEquivalentAngleBisectorConstraintVisitor visitor(this, first, second, SCGObject());
    Accept(visitor, false);
    return ChooseFreeQuadrant(visitor.GetQuadrantMask(), a, b, point, quadrant);
}
