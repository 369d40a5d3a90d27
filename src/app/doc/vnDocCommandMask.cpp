/*
 * Works out which drawing commands the current selection allows and caches the answer as a 64-bit
 * mask in m_commandMask. GetCommandMasks returns a copy of that cache and calls UpdateCommandMasks
 * first when the stale flag is set. The update reads the selection as a vnSelectionType, whose
 * codes choose the blocks to run; a block then typically fetches the selected engine objects,
 * walks the document's items with a finder visitor and asks the engine whether it accepts another
 * edge. Results gather in a MaskBuilder and are stored together with the cleared flag at the end.
 * IncidenceExceedsIntersections adds one more condition, for the incidence bit.
 */
#include <initializer_list>
#include <vector>

#include "doc/items/vnArcDistance.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPolyLineCollection.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnSelectionType.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gobject.h"

// The availability of the drawing commands: one bit per command group, set
// when the selection has the right kinds of items, nothing equivalent exists
// yet and, for constraints, the engine would take one more of the kind. The
// mask is recomputed on the first read after a selection change.

namespace {

// Bits of the command groups.
enum CommandBit : unsigned {
    // These values are shift counts, not masks, and must stay below 64. Those from 32 up, such as
    // kLocusBit, do not fit a 32-bit mask.
    kAngleAnnotationBit = 0,
    kAngleBisectorBit = 1,
    kAngleConstraintBit = 3,
    kAngleMeasureBit = 4,
    kAreaBit = 5,
    kRadiusAnnotationBit = 7,
    kRadiusConstraintBit = 8,
    kRadiusMeasureBit = 9,
    kCongruenceAnnotationBit = 10,
    kCongruenceConstraintBit = 11,
    kCoordinateAnnotationBit = 12,
    kCoordinateConstraintBit = 13,
    kCoordinateMeasureBit = 14,
    kDilationBit = 15,
    kDirectionAnnotationBit = 16,
    kDirectionConstraintBit = 17,
    kDirectionMeasureBit = 18,
    kDistanceAnnotationBit = 19,
    kDistanceConstraintBit = 20,
    kDistanceMeasureBit = 21,
    kEnvelopeBit = 22,
    kEquationConstraintBit = 23,
    kEquationMeasureBit = 24,
    kIncidenceBit = 27,
    kIntersectionBit = 28,
    kLocusBit = 32,
    kMidpointBit = 34,
    kParallelLineBit = 36,
    kParallelAnnotationBit = 37,
    kParallelConstraintBit = 38,
    kPerimeterBit = 39,
    kPerpendicularConstraintBit = 40,
    kPerpendicularBisectorBit = 41,
    kPerpendicularLineBit = 43,
    kPointProportionalBit = 45,
    kPolygonBit = 46,
    kReflectionBit = 47,
    kRotationBit = 48,
    kTangencyBit = 49,
    kTangentToCurveBit = 50,
    kTranslationBit = 52,
    kCoefficientAnnotationBit = 54,
    kCoefficientConstraintBit = 55,
    kCoefficientMeasureBit = 56,
};

// One bit for each of the four quadrants two lines form, so 15 means that all of them are taken.
constexpr int kAllQuadrants = 0xF;

bool HasAny(const vnSelectionType& type, std::initializer_list<int> codes)
{
    for (const int code : codes)
        if (HasSelectionCode(type, code))
            return true;
    return false;
}

// A null object counts as not straight, so callers may pass one unchecked.
bool IsStraight(const SCGObject& object)
{
    if (!object)
        return false;
    const int code = object->type_code();
    // Kind 12 is the line-valued system variable.
    return code == gobject::kCodeLine || code == gobject::kCodeSegment || code == gobject::kCodeVector ||
           code == 12;
}

bool IsCircle(const SCGObject& object)
{
    return object && object->type_code() == gobject::kCodeCircle;
}

// Collects mask bits.
class MaskBuilder
{
public:
    // Passing false leaves the bit as it was and does not clear it, so blocks that set the same
    // bit combine as an OR: the arc block and the two-object block both feed
    // kDistanceAnnotationBit.
    void Set(unsigned bit, bool on = true)
    {
        // The 1 is widened before the shift because shifting a plain int by 32 or more is
        // undefined.
        if (on)
            mask |= std::uint64_t(1) << bit;
    }
    std::uint64_t mask = 0;
};

// An arc-distance item of the arc.
class FindArcDistanceVisitor : public vnDocFindVisitor
{
public:
    explicit FindArcDistanceVisitor(const SCGObject& arc) : arc(arc) {}
    void VisitArcDistanceAnnotation(vnArcDistanceAnnotation& item, const vnItemRef& self) override
    {
        Check(item, self);
    }
    void VisitArcDistanceMeasure(vnArcDistanceMeasure& item, const vnItemRef& self) override
    {
        Check(item, self);
    }

private:
    // Keeps the first match, and a null arc matches nothing.
    void Check(vnArcDistance& item, const vnItemRef& self)
    {
        if (!HasFound() && arc && item.MeasuresArc(arc))
            found = self;
    }
    SCGObject arc;
};

// The lines and circles a point lies on through incidence items.
class FindLinesOrCirclesIncidentVisitor : public vnItemVisitor
{
public:
    explicit FindLinesOrCirclesIncidentVisitor(const SCGObject& point) : point(point) {}
    void VisitIncidence(vnIncidence& item, const vnItemRef&) override
    {
        // A null curve fails both kind tests and is dropped. A curve joined to the point by two
        // incidence items is listed twice, which only repeats a check later.
        const SCGObject curve = item.GetCurve();
        if (item.GetPointObject() == point && (IsStraight(curve) || IsCircle(curve)))
            objects.push_back(curve);
    }
    SCGObject point;
    std::vector<SCGObject> objects;
};

} // namespace

// The result is a copy, so a caller that holds on to it does not see later updates.
vnDoc::CommandMask vnDoc::GetCommandMasks()
{
    if (m_commandMask.stale)
        UpdateCommandMasks();
    return m_commandMask;
}

// Putting the point on the other curve would make that curve meet, at this point, each curve the
// point already lies on. True means that one of those meetings is refused: with the point on line
// L and a circle as the other object, CanAddIntersection(circle, L) decides. For anything but
// straight items and circles the answer is false, which leaves incidence unrestricted here.
bool vnDoc::IncidenceExceedsIntersections(const SCGObject& point, const SCGObject& other)
{
    if (!IsStraight(other) && !IsCircle(other))
        return false;
    FindLinesOrCirclesIncidentVisitor incident(point);
    Accept(incident, false);
    for (const SCGObject& curve : incident.objects) {
        // A curve is not intersected with itself; an incidence that already exists is found by the
        // caller's own visitor.
        if (curve == other)
            continue;
        if (!CanAddIntersection(other, curve))
            return true;
    }
    return false;
}

void vnDoc::UpdateCommandMasks()
{
    MaskBuilder bits;
    const vnSelectionType type = m_engine ? GetSelectionInfo() : vnSelectionType();
    // With no engine, or with the type exactly 1, 0, 0, every block is skipped and the mask
    // becomes 0.
    if (m_engine && (type.first != 1 || type.second != 0 || type.third != 0)) {
        GeometryEngine& engine = *m_engine;
        const int c0 = type.first;
        // These are shared by all the blocks. Each block that reads them must fill them through a
        // getter in its own condition, or it would test objects left by an earlier block.
        SCGObject a, b, c;

        // Two lines: the angles, the bisector, the perpendicular.
        if (HasSelectionCode(type, 12)) {
            bits.Set(kAngleBisectorBit);
            if (GetTwoSelectedObjects(a, b)) {
                FindEquivalentAngleVisitor angles(this, a, b);
                Accept(angles, false);
                // One free quadrant is enough: a mask of 7 differs from 15 and keeps the angle
                // commands on, while 15 turns them off.
                if ((angles.GetQuadrantMask() & kAllQuadrants) != kAllQuadrants) {
                    bits.Set(kAngleAnnotationBit);
                    bits.Set(kAngleMeasureBit);
                    bits.Set(kAngleConstraintBit, engine.CanAddAngle(a, b));
                }
                FindEquivalentPerpendicularVisitor perpendicular(this, a, b);
                Accept(perpendicular, false);
                // Asked separately from the quadrants, since a perpendicular constraint also takes
                // an angle edge in the engine.
                bits.Set(kPerpendicularConstraintBit,
                         perpendicular.GetFoundItem().expired() && engine.CanAddAngle(a, b));
            }
        }

        // One polygon or circle: area and perimeter.
        if (HasAny(type, {8, 4}) && GetSingleSelectedObject(a)) {
            // Area and perimeter are looked up separately, so having one does not turn off the
            // other.
            FindEquivalentAreaVisitor area(a);
            Accept(area, false);
            bits.Set(kAreaBit, area.GetFoundItem().expired());
            FindEquivalentPerimeterVisitor perimeter(a);
            Accept(perimeter, false);
            bits.Set(kPerimeterBit, perimeter.GetFoundItem().expired());
        }

        // One circle: the radius.
        if (HasSelectionCode(type, 4) && GetSingleSelectedObject(a)) {
            FindEquivalentCircleRadiusVisitor radius(this, a);
            Accept(radius, false);
            // Any equivalent radius item turns off all three commands; the engine is asked only
            // for the constraint.
            if (radius.GetFoundItem().expired()) {
                bits.Set(kRadiusAnnotationBit);
                bits.Set(kRadiusMeasureBit);
                bits.Set(kRadiusConstraintBit, engine.CanAddRadius(a));
            }
        }

        // One segment or vector: the marks.
        if (HasSelectionCode(type, 3) && HasSelectionCode(type, 11)) {
            // Code 3 alone admits any single straight item; requiring 11 as well narrows it to a
            // segment or vector.
            bits.Set(kCongruenceAnnotationBit);
            bits.Set(kParallelAnnotationBit);
        }
        bits.Set(kCongruenceConstraintBit, HasAny(type, {13, 18}));

        // One point: the coordinates.
        if (HasSelectionCode(type, 2) && GetSingleSelectedObject(a)) {
            FindEquivalentCoordinateVisitor coordinates(this, a);
            Accept(coordinates, false);
            if (coordinates.GetFoundItem().expired()) {
                bits.Set(kCoordinateAnnotationBit);
                bits.Set(kCoordinateMeasureBit);
                bits.Set(kCoordinateConstraintBit, engine.CanAddCoordinates(a));
            }
        }

        // Transformations and traces of geometric selections.
        if (c0 >= 2 && c0 <= 29) {
            // Only the first code counts, with 2 and 29 both included. No search for an equivalent
            // is needed for the transformations: AddTransform reuses a matching translation or
            // reflection and makes a new rotation or dilation on each call.
            bits.Set(kDilationBit);
            bits.Set(kEnvelopeBit);
            bits.Set(kReflectionBit);
            bits.Set(kRotationBit);
            bits.Set(kTranslationBit);
        }

        // One straight item: the direction.
        if (HasSelectionCode(type, 3) && GetSingleSelectedObject(a)) {
            FindEquivalentDirectionVisitor direction(this, a);
            Accept(direction, false);
            if (direction.GetFoundItem().expired()) {
                bits.Set(kDirectionAnnotationBit);
                bits.Set(kDirectionMeasureBit);
                bits.Set(kDirectionConstraintBit, engine.CanAddDirection(a));
            }
        }

        // Distances: along an arc, or between two objects.
        if (HasSelectionCode(type, 10) && GetSingleSelectedObject(a)) {
            FindArcDistanceVisitor arcDistance(a);
            Accept(arcDistance, false);
            if (arcDistance.GetFoundItem().expired()) {
                // An arc length gets no constraint bit from this block.
                bits.Set(kDistanceAnnotationBit);
                bits.Set(kDistanceMeasureBit);
            }
        }
        if (HasAny(type, {12, 19, 11}) && GetTwoSelectedObjects(a, b)) {
            FindEquivalentDistanceVisitor distance(this, a, b);
            Accept(distance, false);
            if (distance.GetFoundItem().expired()) {
                bits.Set(kDistanceAnnotationBit);
                // Two lines, code 12, can have a distance annotation or constraint, but code 12
                // alone does not give the measurement.
                bits.Set(kDistanceMeasureBit, HasAny(type, {19, 11}));
                // A distance between two straight items also implies that they are parallel, so
                // the engine must accept an angle between them too. For a point and a line the
                // first half is already true and no angle is asked for.
                const bool parallelCheck = !(IsStraight(a) && IsStraight(b)) || engine.CanAddAngle(a, b);
                bits.Set(kDistanceConstraintBit,
                         engine.CanAddDistance(a, b) && engine.CanAddDistanceEdge(a, b) && parallelCheck);
            }
        }

        // Equations of one curve.
        if (HasAny(type, {5, 9, 3, 4, 6}) && GetSingleSelectedObject(a)) {
            bits.Set(kEquationMeasureBit);
            // Codes 9 and 6 alone allow the measurement but not the constraint.
            bits.Set(kEquationConstraintBit, HasAny(type, {4, 3, 5}) && engine.CanAddEquation(a));
        }

        // A point and another object.
        if (HasAny(type, {19, 20}) && GetSelectedPointAndOtherObjects(a, b)) {
            // From here a must be the point and b the other object. A refusal holds back incidence
            // only; the proportional point below is still tested.
            if (!IncidenceExceedsIntersections(a, b)) {
                FindEquivalentIncidenceVisitor incidence(this, a, b);
                Accept(incidence, false);
                // No edge of the incidence, tangency and distance family joins them.
                bits.Set(kIncidenceBit, incidence.GetFoundItem().expired() && engine.CanAddDistance(a, b));
            }
            FindEquivalentPointProportionalVisitor proportional(this, a, b);
            Accept(proportional, false);
            bits.Set(kPointProportionalBit,
                     proportional.GetFoundItem().expired() && engine.CanAddPointOnObject(a, b));
        }

        if (HasAny(type, {27, 26, 14, 13, 12}) && GetTwoSelectedObjects(a, b))
            bits.Set(kIntersectionBit, CanAddIntersection(a, b));

        bits.Set(kLocusBit, HasAny(type, {2, 3, 4}));
        bits.Set(kMidpointBit, HasSelectionCode(type, 11));
        bits.Set(kPerpendicularBisectorBit, HasSelectionCode(type, 11));
        bits.Set(kParallelLineBit, HasSelectionCode(type, 19));
        bits.Set(kPerpendicularLineBit, HasSelectionCode(type, 19));

        if (HasAny(type, {12, 17})) {
            // For three lines every pair must accept an angle, because one refused pair would
            // block making all of them parallel.
            if (GetTwoSelectedObjects(a, b))
                bits.Set(kParallelConstraintBit, engine.CanAddAngle(a, b));
            else if (GetThreeSelectedObjects(a, b, c))
                bits.Set(kParallelConstraintBit,
                         engine.CanAddAngle(a, b) && engine.CanAddAngle(b, c) && engine.CanAddAngle(a, c));
        }

        // One N-gon or curve approximation: its polygon, unless it has one.
        if (HasAny(type, {32, 33})) {
            vnItemRef selected;
            const auto collection = GetSelectedItem(selected)
                                        ? std::dynamic_pointer_cast<vnPolygonPolyLineCollection>(selected.lock())
                                        : nullptr;
            // The cast gives null when there is no selected item or it is of another type, and the
            // command then stays on.
            bits.Set(kPolygonBit, !collection || !collection->HasPolygon());
        } else {
            bits.Set(kPolygonBit, HasAny(type, {24, 25}) || engine.CanMakePolygonFromSelection());
        }

        if (HasAny(type, {27, 26, 14}) && GetTwoSelectedObjects(a, b)) {
            FindEquivalentTangencyVisitor tangency(this, a, b);
            Accept(tangency, false);
            bits.Set(kTangencyBit, tangency.GetFoundItem().expired() && engine.CanAddDistance(a, b));
        }

        bits.Set(kTangentToCurveBit, HasAny(type, {6, 5, 4, 21, 9, 20}));

        if (HasSelectionCode(type, 7) && GetSingleSelectedObject(a)) {
            FindEquivalentVectorVisitor coefficient(this, a);
            Accept(coefficient, false);
            if (coefficient.GetFoundItem().expired()) {
                bits.Set(kCoefficientAnnotationBit);
                bits.Set(kCoefficientMeasureBit);
                const auto vector = std::dynamic_pointer_cast<vnLine>(GetSingleSelectedItem().lock());
                // The constraint works on the difference between the vector's two end points, so
                // it needs the document item for those points and not just the engine object.
                if (vector && a->type_code() == gobject::kCodeVector)
                    bits.Set(kCoefficientConstraintBit,
                             engine.CanAddVectorDifference(vector->GetFirstPointObject(),
                                                           vector->GetSecondPointObject()));
            }
        }
    }
    m_commandMask.mask = bits.mask;
    // Cleared on the skipped path as well: 0 is a valid cached answer, and leaving the flag set
    // would repeat the work on every read.
    m_commandMask.stale = false;
}
