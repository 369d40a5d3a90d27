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

// Tells whether an item is drawn by looking up the visibility of its display kind; an item with no
// display properties counts as visible.
bool IsItemVisible(vnItem& item)
{
    const vnDisplayProperties* properties = item.GetDisplayProperties();
    return properties == nullptr || properties->IsVisible(item.GetDisplayKind());
}

// Unpacks a quadrant number into two flags, bit 0 for the first and bit 1 for the second: 2 gives
// false and true. Only the low two bits count, so 6 gives the same as 2.
vqAngleQuadrant QuadrantFromNumber(int number)
{
    return vqAngleQuadrant((number & 1) != 0, (number & 2) != 0);
}

// The inverse of QuadrantFromNumber for 0 to 3: second flag set and first clear gives 2 * 1 + 0 =
// 2. The result serves as a bit position in the angle mask, so a new numbering has to change both
// functions together.
int QuadrantNumber(const vqAngleQuadrant& quadrant)
{
    return 2 * (quadrant.GetSecondFlag() ? 1 : 0) + (quadrant.GetFirstFlag() ? 1 : 0);
}

// ---- Radius ----

void vnDoc::FindEquivalentCircleRadiusVisitor::Check(vnCircleRadius& item, const vnItemRef& self)
{
    // All three radius visits end up here. Once something is found, later items are ignored, and a
    // null circle matches nothing.
    if (HasFound() || !circle)
        return;
    if (item.IsRadiusOf(circle))
        found = self;
}
void vnDoc::FindEquivalentCircleRadiusVisitor::VisitCircleRadiusAnnotation(vnCircleRadiusAnnotation& item,
                                                                           const vnItemRef& self)
{
    Check(item, self);
}
void vnDoc::FindEquivalentCircleRadiusVisitor::VisitCircleRadiusConstraint(vnCircleRadiusConstraint& item,
                                                                           const vnItemRef& self)
{
    Check(item, self);
}
void vnDoc::FindEquivalentCircleRadiusVisitor::VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item,
                                                                        const vnItemRef& self)
{
    Check(item, self);
}

// ---- Coordinates ----

void vnDoc::FindEquivalentCoordinateVisitor::Check(vnCoordinate& item, const vnItemRef& self)
{
    if (HasFound() || !point)
        return;
    if (item.IsOfPoint(point))
        found = self;
}
void vnDoc::FindEquivalentCoordinateVisitor::VisitCoordinateAnnotation(vnCoordinateAnnotation& item,
                                                                       const vnItemRef& self)
{
    Check(item, self);
}
void vnDoc::FindEquivalentCoordinateVisitor::VisitCoordinateConstraint(vnCoordinateConstraint& item,
                                                                       const vnItemRef& self)
{
    Check(item, self);
}
void vnDoc::FindEquivalentCoordinateVisitor::VisitCoordinateMeasure(vnCoordinateMeasure& item,
                                                                    const vnItemRef& self)
{
    Check(item, self);
}

// ---- Vector coefficients ----

void vnDoc::FindEquivalentVectorVisitor::Check(vnVectorCoefficient& item, const vnItemRef& self)
{
    if (HasFound() || !vector)
        return;
    // A coefficient is recognised by its parent, not by its own object: slot 0 has to be a live
    // vector item whose engine object is the one sought. The cast gives null for an expired
    // parent, so the comparison is not reached.
    const vnItemPtr parent = item.GetParentItem(0).lock();
    if (dynamic_cast<const vnVector*>(parent.get()) != nullptr && parent->GetSCGObject() == vector)
        found = self;
}
void vnDoc::FindEquivalentVectorVisitor::VisitVectorCoefficientAnnotation(vnVectorCoefficientAnnotation& item,
                                                                          const vnItemRef& self)
{
    Check(item, self);
}
void vnDoc::FindEquivalentVectorVisitor::VisitVectorCoefficientMeasure(vnVectorCoefficientMeasure& item,
                                                                       const vnItemRef& self)
{
    Check(item, self);
}

// ---- Directions ----

void vnDoc::FindEquivalentDirectionVisitor::Check(vnDirection& item, const vnItemRef& self)
{
    // Annotations, constraints and measures all count, so whichever matching one the document
    // visits first is the one returned.
    if (HasFound() || !line)
        return;
    if (item.IsOfLine(line))
        found = self;
}
void vnDoc::FindEquivalentDirectionVisitor::VisitDirectionAnnotation(vnDirectionAnnotation& item,
                                                                     const vnItemRef& self)
{
    Check(item, self);
}
void vnDoc::FindEquivalentDirectionVisitor::VisitDirectionConstraint(vnDirectionConstraint& item,
                                                                     const vnItemRef& self)
{
    Check(item, self);
}
void vnDoc::FindEquivalentDirectionVisitor::VisitDirectionMeasure(vnDirectionMeasure& item,
                                                                  const vnItemRef& self)
{
    Check(item, self);
}

// ---- Distances ----

void vnDoc::FindEquivalentDistanceVisitor::Check(vnDistance& item, const vnItemRef& self)
{
    if (HasFound() || !a || !b)
        return;
    // The qualified name calls the base rule itself, bypassing any override in the concrete
    // distance type, so annotations, constraints and measures are judged alike.
    if (item.vnDistance::Connects(a, b))
        found = self;
}
void vnDoc::FindEquivalentDistanceVisitor::VisitDistanceAnnotation(vnDistanceAnnotation& item,
                                                                   const vnItemRef& self)
{
    Check(item, self);
}
void vnDoc::FindEquivalentDistanceVisitor::VisitDistanceConstraint(vnDistanceConstraint& item,
                                                                   const vnItemRef& self)
{
    Check(item, self);
}
void vnDoc::FindEquivalentDistanceVisitor::VisitDistanceMeasure(vnDistanceMeasure& item,
                                                                const vnItemRef& self)
{
    Check(item, self);
}

// ---- Angles ----

void vnDoc::FindEquivalentAngleVisitor::Check(vnAngle& item, const vnItemRef& self)
{
    // Serves two searches. When collecting, it goes through every visited angle between the two
    // lines and gathers the quadrants; otherwise it keeps the first angle that matches the one
    // quadrant asked for.
    if (!a || !b)
        return;
    if (collect) {
        if (!item.Connects(a, b))
            return;
        // While collecting, found is overwritten each time and ends as the last angle that
        // connects the pair; the mask keeps a trace of them all.
        found = self;
        // One bit per quadrant: angles in quadrants 0 and 2 give 1 | 4 = 5, and a second angle in
        // quadrant 2 changes nothing. QuadrantFor gets a and b in the order of the search, the
        // same order in which the mask is read later.
        mask |= 1 << QuadrantNumber(item.QuadrantFor(a, b));
        return;
    }
    // Tested only here, below the collecting branch; ahead of it, the collection would end after
    // one angle.
    if (HasFound())
        return;
    if (item.Matches(quadrant, a, b))
        found = self;
}
void vnDoc::FindEquivalentAngleVisitor::VisitAngleAnnotation(vnAngleAnnotation& item, const vnItemRef& self)
{
    Check(item, self);
}
void vnDoc::FindEquivalentAngleVisitor::VisitAngleConstraint(vnAngleConstraint& item, const vnItemRef& self)
{
    Check(item, self);
}
void vnDoc::FindEquivalentAngleVisitor::VisitAngleMeasure(vnAngleMeasure& item, const vnItemRef& self)
{
    Check(item, self);
}

// ---- Arc distance ----

void vnDoc::FindEquivalentArcDistanceVisitor::Check(vnArcDistance& item, const vnItemRef& self)
{
    // Folds the usual guard into one condition, whose order keeps a null arc from reaching
    // MeasuresArc.
    if (!HasFound() && arc && item.MeasuresArc(arc))
        found = self;
}

void vnDoc::FindEquivalentArcDistanceVisitor::VisitArcDistanceAnnotation(vnArcDistanceAnnotation& item,
                                                                         const vnItemRef& self)
{
    Check(item, self);
}

void vnDoc::FindEquivalentArcDistanceVisitor::VisitArcDistanceMeasure(vnArcDistanceMeasure& item,
                                                                      const vnItemRef& self)
{
    Check(item, self);
}

// ---- Area and perimeter ----

void vnDoc::FindEquivalentAreaVisitor::VisitAreaMeasure(vnAreaMeasure& item, const vnItemRef& self)
{
    if (HasFound() || !figure)
        return;
    if (item.GetAttachedObject(0) == figure)
        found = self;
}

void vnDoc::FindEquivalentPerimeterVisitor::VisitPerimeterMeasure(vnPerimeterMeasure& item,
                                                                  const vnItemRef& self)
{
    // This visitor looks at perimeter measures alone, so an area measure on the same figure does
    // not pass for a perimeter.
    if (HasFound() || !figure)
        return;
    if (item.GetAttachedObject(0) == figure)
        found = self;
}

// ---- Equations ----

void vnDoc::FindEquivalentEquationVisitor::Check(vnEquation& item, const vnItemRef& self)
{
    if (HasFound() || !object)
        return;
    // The form has to agree as well as the object, so two equations of one object in different
    // forms are not equivalents.
    if (item.GetForm() == kind && item.IsEquationOf(object))
        found = self;
}
void vnDoc::FindEquivalentEquationVisitor::VisitEquationConstraint(vnEquationConstraint& item,
                                                                   const vnItemRef& self)
{
    Check(item, self);
}
void vnDoc::FindEquivalentEquationVisitor::VisitEquationMeasure(vnEquationMeasure& item,
                                                                const vnItemRef& self)
{
    Check(item, self);
}

// ---- Document operations on angles ----

bool vnDoc::HasEquivalentAngle(const vnItemRef& angle, int quadrant)
{
    const vnItemPtr item = angle.lock();
    const auto* angleItem = dynamic_cast<const vnAngle*>(item.get());
    if (angleItem == nullptr)
        return false;
    // Searches with the angle's own two parents, so asking for the quadrant the angle itself
    // occupies can find that same angle.
    FindEquivalentAngleVisitor visitor(this, QuadrantFromNumber(quadrant), angleItem->GetParentObject(0),
                                       angleItem->GetParentObject(1));
    Accept(visitor, false);
    return !visitor.GetFoundItem().expired();
}

namespace {

// The free quadrant nearest to the point: the lowest number wins a tie.
bool ChooseFreeQuadrant(int mask, const vnItemRef& a, const vnItemRef& b, const s_point& point, int& quadrant)
{
    // Also answers whether a quadrant was free: with all four in use, mask 15, the result is false
    // and quadrant stays untouched.
    bool taken = false;
    SCReal best(0);
    for (int n = 0; n < 4; ++n) {
        if ((mask & (1 << n)) != 0)
            continue;
        const SCReal d = vnAngle::AngleToPoint(a, b, QuadrantFromNumber(n), point);
        // The first free quadrant is taken whatever its angle, because best still holds its
        // starting 0. With mask 5 only 1 and 3 compete: at 0.7 and 0.4 the result is 3.
        if (!taken || d < best) {
            taken = true;
            best = d;
            quadrant = n;
        }
    }
    return taken;
}

} // namespace

bool vnDoc::ChooseAngleQuadrant(const vnItemRef& a, const vnItemRef& b, const s_point& point, int& quadrant)
{
    if (!HasSelectionCode(ClassifyItemPair(a, b), kTwoLinesCode))
        return false;
    const vnItemPtr first = a.lock();
    const vnItemPtr second = b.lock();
    if (!first || !second || !first->GetSCGObject() || !second->GetSCGObject())
        return false;
    // Searches without a given quadrant and then reads the mask, so quadrants that already hold an
    // angle between the lines are left out of the choice.
    FindEquivalentAngleVisitor visitor(this, first->GetSCGObject(), second->GetSCGObject());
    Accept(visitor, false);
    return ChooseFreeQuadrant(visitor.GetQuadrantMask(), a, b, point, quadrant);
}

bool vnDoc::ChooseAngleBisectorQuadrant(const vnItemRef& a, const vnItemRef& b, const s_point& point,
                                        int& quadrant)
{
    if (!HasSelectionCode(ClassifyItemPair(a, b), kTwoLinesCode))
        return false;
    const vnItemPtr first = a.lock();
    const vnItemPtr second = b.lock();
    if (!first || !second || !first->GetSCGObject() || !second->GetSCGObject())
        return false;
    // Follows the steps of ChooseAngleQuadrant, but here the mask comes from bisector constraints
    // instead of angles, so a quadrant with an angle in it can still be offered.
    FindEquivalentAngleBisectorConstraintVisitor visitor(this, first->GetSCGObject(), second->GetSCGObject(),
                                                         SCGObject());
    Accept(visitor, false);
    return ChooseFreeQuadrant(visitor.GetQuadrantMask(), a, b, point, quadrant);
}
