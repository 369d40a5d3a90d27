/*
 * Creates the measurement items of a document, from circle radius to curve equation, and reuses an
 * equivalent item where one exists. Each Add method first refuses a document without an item set,
 * a selection of the wrong kind or an item without an engine object, and answers with an empty
 * reference. It then walks the items with a visitor for its quantity and passes the outcome, an
 * undo label and a factory to FinishMeasurement. That function alone decides between returning the
 * found item and calling the factory, so the order of search, undo step and insertion is kept in
 * one place.
 */
#include <functional>
#include <initializer_list>

#include <wx/intl.h>

#include "doc/TypedItemRef.h"
#include "doc/items/vnAngle.h"
#include "doc/items/vnArcDistance.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnLineCacheItem.h"
#include "doc/items/vnPolygon.h"
#include "doc/items/vnVectorCoefficient.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocResults.h"
#include "doc/vnDocUndo.h"
#include "doc/vnSelectionType.h"

// Measurements add nothing to the engine: each one finds an equivalent
// measurement, annotation or constraint of the same quantity, or adds a new
// measurement item in a plain undo step with a resolve batch.

namespace {

// Codes that HasSelectionCode and HasAnyCode look for in a vnSelectionType. Codes 2 to 10 are
// tested here on the class of one item (ClassifyItem), while 11, 12 and 19 are tested on the class
// of a pair (ClassifyItemPair).
constexpr int kPointCode = 2;
constexpr int kLineCode = 3;
constexpr int kCircleCode = 4;
constexpr int kConicCode = 5;
constexpr int kLocusCode = 6;
constexpr int kVectorCode = 7;
constexpr int kPolygonCode = 8;
constexpr int kCurveCode = 9;
constexpr int kArcCode = 10;
constexpr int kTwoPointsCode = 11;
constexpr int kTwoLinesCode = 12;
constexpr int kPointAndLineCode = 19;

} // namespace

// Steps 5 to 11 shared by every measurement: show and return the found
// item, or add the one the factory makes in its own step.
static vnItemRef FinishMeasurement(vnDoc& doc, const vnItemRef& found, const wxString& label,
                                   const std::function<vnItemPtr(const vnResultSettings&)>& make,
                                   const vnResultSettings* settings)
{
    // ShowItem runs before the test below, so it is also called with an expired reference when the
    // search found nothing.
    doc.ShowItem(found, false);
    if (!found.expired())
        return found;
    // The step and the batch open only after the early return, so reusing an item opens no undo
    // step. As locals they end in reverse order: the batch is destroyed before the undo object.
    vnDocUndo undo(&doc, label);
    vnDocResolveConstraints batch(&doc);
    // A null settings pointer stands for default-constructed settings. The local copy outlives the
    // factory call, which receives it by reference.
    const vnResultSettings chosen = settings ? *settings : vnResultSettings();
    const vnItemPtr item = make(chosen);
    // A factory may decline by returning null, as the one for equations does. Leaving here skips
    // Add, Modify and Commit.
    if (!item)
        return {};
    doc.GetItemSet()->Add(item);
    doc.Modify(true);
    undo.Commit();
    return item;
}

// Only the circle's engine object goes into the search. valueType, stored and settings matter just
// for a new item, so a call that finds an equivalent returns it without applying them.
vnItemRef vnDoc::AddCircleRadiusMeasure(const vnItemRef& circle, int valueType, const vnValueRef* stored,
                                        const vnResultSettings* settings)
{
    if (!m_items || !HasSelectionCode(ClassifyItem(circle), kCircleCode))
        return {};
    const SCGObject object = ObjectOf(circle);
    if (!object)
        return {};
    FindEquivalentCircleRadiusVisitor finder(this, object);
    Accept(finder, false);
    // The factory captures the parameters by reference. That holds because FinishMeasurement calls
    // it, if at all, before returning and keeps no copy; storing it for later would leave dangling
    // references.
    return FinishMeasurement(
        *this, finder.GetFoundItem(), _("Add Circle Radius Measure"),
        [&](const vnResultSettings& s) {
            return std::make_shared<vnCircleRadiusMeasure>(m_resultManager, m_handler, s, circle, valueType,
                                                           stored);
        },
        settings);
}

vnItemRef vnDoc::AddCoordinateMeasure(const vnItemRef& point, int valueType, const vnValueRef* stored,
                                      const vnResultSettings* settings)
{
    // The selection class is checked before the engine object is fetched: the first test settles
    // the kind of item, the second that there is an object to search by.
    if (!m_items || !HasSelectionCode(ClassifyItem(point), kPointCode))
        return {};
    const SCGObject object = ObjectOf(point);
    if (!object)
        return {};
    FindEquivalentCoordinateVisitor finder(this, object);
    Accept(finder, false);
    return FinishMeasurement(
        *this, finder.GetFoundItem(), _("Add Coordinate Measure"),
        [&](const vnResultSettings& s) {
            return std::make_shared<vnCoordinateMeasure>(m_resultManager, m_handler, s, point, valueType,
                                                         stored);
        },
        settings);
}

vnItemRef vnDoc::AddCoefficientMeasure(const vnItemRef& vector, int valueType, const vnValueRef* stored,
                                       const vnResultSettings* settings)
{
    if (!m_items || !HasSelectionCode(ClassifyItem(vector), kVectorCode))
        return {};
    // The search needs the engine object, while the new item below is built from the item
    // reference itself.
    const SCGObject object = ObjectOf(vector);
    if (!object)
        return {};
    FindEquivalentVectorVisitor finder(this, object);
    Accept(finder, false);
    return FinishMeasurement(
        *this, finder.GetFoundItem(), _("Add Coefficient Measure"),
        [&](const vnResultSettings& s) {
            return std::make_shared<vnVectorCoefficientMeasure>(m_resultManager, m_handler, s, vector,
                                                                valueType, stored);
        },
        settings);
}

vnItemRef vnDoc::AddDirectionMeasure(const vnItemRef& line, int direction, int valueType,
                                     const vnValueRef* stored, const vnResultSettings* settings)
{
    if (!m_items || !HasSelectionCode(ClassifyItem(line), kLineCode))
        return {};
    const SCGObject object = ObjectOf(line);
    if (!object)
        return {};
    FindEquivalentDirectionVisitor finder(this, object);
    Accept(finder, false);
    // A nonzero direction gives the undo step its direction wording and 0 the slope wording. The
    // flag is also handed to the new item.
    return FinishMeasurement(
        *this, finder.GetFoundItem(), direction ? _("Add Direction Measure") : _("Add Slope Measure"),
        [&](const vnResultSettings& s) {
            return std::make_shared<vnDirectionMeasure>(m_resultManager, m_handler, s, line, direction,
                                                        valueType, stored);
        },
        settings);
}

vnItemRef vnDoc::AddArcDistanceMeasure(const vnItemRef& arc, int valueType, const vnValueRef* stored,
                                       const vnResultSettings* settings)
{
    if (!m_items || !HasSelectionCode(ClassifyItem(arc), kArcCode))
        return {};
    // The typed reference is needed beyond the class check above, because the end points are read
    // from vnArc itself. It tests false when the item cannot be used as an arc.
    const TypedItemRef<vnArc> typed(arc);
    if (!typed || !typed->GetSCGObject())
        return {};
    // Both end points are read before the search so that the factory can pass them on; the new
    // item refers to start, end and the arc together, though the search uses the arc's engine
    // object alone.
    const vnItemRef start = typed->GetFirstPoint();
    const vnItemRef end = typed->GetSecondPoint();
    FindEquivalentArcDistanceVisitor finder(typed->GetSCGObject());
    Accept(finder, false);
    return FinishMeasurement(
        *this, finder.GetFoundItem(), _("Add Arc Distance Measure"),
        [&](const vnResultSettings& s) {
            return std::make_shared<vnArcDistanceMeasure>(m_resultManager, m_handler, s, start, end, arc,
                                                          valueType, stored);
        },
        settings);
}

vnItemRef vnDoc::AddDistanceMeasure(const vnItemRef& first, const vnItemRef& second, int valueType,
                                    const vnValueRef* stored, const vnResultSettings* settings)
{
    // Three kinds of pair have a distance here: two lines, a point and a line, or two points. Any
    // other pair is refused before its engine objects are looked up.
    if (!m_items ||
        !HasAnyCode(ClassifyItemPair(first, second), {kTwoLinesCode, kPointAndLineCode, kTwoPointsCode}))
        return {};
    const SCGObject a = ObjectOf(first);
    const SCGObject b = ObjectOf(second);
    if (!a || !b)
        return {};
    // Both engine objects are passed in the caller's order, and the new item below takes its two
    // references in that same order.
    FindEquivalentDistanceVisitor finder(this, a, b);
    Accept(finder, false);
    return FinishMeasurement(
        *this, finder.GetFoundItem(), _("Add Distance Measure"),
        [&](const vnResultSettings& s) {
            return std::make_shared<vnDistanceMeasure>(m_resultManager, m_handler, s, first, second,
                                                       valueType, stored);
        },
        settings);
}

vnItemRef vnDoc::AddAngleMeasure(int quadrant, const vnItemRef& first, const vnItemRef& second, int valueType,
                                 const vnValueRef* stored, const vnResultSettings* settings)
{
    if (!m_items || !HasSelectionCode(ClassifyItemPair(first, second), kTwoLinesCode))
        return {};
    const SCGObject a = ObjectOf(first);
    const SCGObject b = ObjectOf(second);
    if (!a || !b)
        return {};
    // The quadrant number is converted once and the result serves both the search and the new
    // item, so the angle looked for and the angle made are described by the same value.
    const vqAngleQuadrant sides = QuadrantFromNumber(quadrant);
    FindEquivalentAngleVisitor finder(this, sides, a, b);
    Accept(finder, false);
    return FinishMeasurement(
        *this, finder.GetFoundItem(), _("Add Angle Measure"),
        [&](const vnResultSettings& s) {
            return std::make_shared<vnAngleMeasure>(m_resultManager, m_handler, s, sides, first, second,
                                                    valueType, stored);
        },
        settings);
}

vnItemRef vnDoc::AddAreaMeasure(const vnItemRef& figure, int valueType, const vnValueRef* stored,
                                const vnResultSettings* settings)
{
    if (!m_items)
        return {};
    const vnSelectionType type = ClassifyItem(figure);
    // The flag does two jobs: it admits polygons and later picks the undo label. A selection with
    // code 8 passes as a polygon, one with only code 4 passes as a circle, and one with neither,
    // such as a plain line with code 3, is refused.
    const bool polygon = HasSelectionCode(type, kPolygonCode);
    if (!polygon && !HasSelectionCode(type, kCircleCode))
        return {};
    const TypedItemRef<vnItem> typed(figure);
    if (!typed || !typed->GetSCGObject())
        return {};
    FindEquivalentAreaVisitor finder(typed->GetSCGObject());
    Accept(finder, false);
    return FinishMeasurement(
        *this, finder.GetFoundItem(), polygon ? _("Add Polygon Area Measure") : _("Add Circle Area Measure"),
        [&](const vnResultSettings& s) {
            return std::make_shared<vnAreaMeasure>(m_resultManager, m_handler, s, figure, valueType, stored);
        },
        settings);
}

vnItemRef vnDoc::AddPerimeterMeasure(const vnItemRef& figure, int valueType, const vnValueRef* stored,
                                     const vnResultSettings* settings)
{
    if (!m_items)
        return {};
    // Here the item's class decides, not its selection code: the figure is tried as a polygon and
    // as a circle, and one match is enough. The polygon reference also chooses the undo label
    // below.
    const TypedItemRef<vnPolygon> polygon(figure);
    const TypedItemRef<vnCircle> circle(figure);
    if (!polygon && !circle)
        return {};
    const SCGObject object = ObjectOf(figure);
    if (!object)
        return {};
    FindEquivalentPerimeterVisitor finder(object);
    Accept(finder, false);
    return FinishMeasurement(
        *this, finder.GetFoundItem(),
        polygon ? _("Add Polygon Perimeter Measure") : _("Add Circle Perimeter Measure"),
        [&](const vnResultSettings& s) {
            return std::make_shared<vnPerimeterMeasure>(m_resultManager, m_handler, s, figure, valueType,
                                                        stored);
        },
        settings);
}

vnItemRef vnDoc::AddEquationMeasure(const vnItemRef& curve, int form, int valueType, const vnValueRef* stored,
                                    const vnResultSettings* settings, int lineEquationStyle)
{
    // One code out of five is enough: line, circle, conic, locus or curve. Passing this test does
    // not yet settle which item class is made; the geometry kind read below does that.
    if (!m_items ||
        !HasAnyCode(ClassifyItem(curve), {kLineCode, kCircleCode, kConicCode, kLocusCode, kCurveCode}))
        return {};
    const SCGObject object = ObjectOf(curve);
    if (!object)
        return {};
    // The form is part of the search here, together with the object, whereas valueType and
    // lineEquationStyle are used only when a new item is made.
    FindEquivalentEquationVisitor finder(this, object, form);
    Accept(finder, false);
    // The kind is read outside the factory but looked at only inside it, so it has no say when an
    // equivalent item was found.
    const int kind = GetItemGeometryKind(curve);
    return FinishMeasurement(
        *this, finder.GetFoundItem(), _("Add Equation Measure"),
        [&](const vnResultSettings& s) -> vnItemPtr {
            // Kinds 1 to 3 make a vnEquationMeasure and kind 4 a vnFunctionEquationMeasure. Kind 0
            // or 5, for example, yields null, and FinishMeasurement then returns an empty
            // reference without committing. The lambda spells out its return type because its
            // branches return different pointer types, from which none could be deduced.
            if (kind >= 1 && kind <= 3)
                return std::make_shared<vnEquationMeasure>(m_resultManager, m_handler, s, curve, form,
                                                           valueType, stored, lineEquationStyle);
            if (kind == 4)
                return std::make_shared<vnFunctionEquationMeasure>(m_resultManager, m_handler, s, curve, form,
                                                                   valueType, stored, lineEquationStyle);
            return nullptr;
        },
        settings);
}
