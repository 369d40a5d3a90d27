/*
 * Builds the annotation items of a figure: measurements shown on existing items that leave the
 * engine's relations alone. Each method checks how its arguments classify and that they have
 * engine objects, and returns an empty reference when they don't fit. It then prepares a visitor
 * that looks for an equivalent item and a lambda that can build a new one. A shared helper runs
 * the visitor first and calls the lambda only when nothing was found. The arc distance method
 * walks through the same steps itself, because it records with a different kind of undo object.
 */
#include <functional>

#include <wx/intl.h>

#include "doc/TypedItemRef.h"
#include "doc/items/vnAngle.h"
#include "doc/items/vnArcDistance.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnLineCacheItem.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "doc/items/vnVectorCoefficient.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "doc/vnSelectionType.h"

// Annotations add nothing to the engine, yet they are recorded like a
// constraint: an equivalent measurement, annotation or constraint of the same
// quantity is returned, otherwise the new annotation is added in a
// constraint-add transaction.

namespace {

// Compared with what ClassifyItem and ClassifyItemPair return. The constraint methods in
// vnDocAddConstraints.cpp repeat the values they share with this list, so a change has to be made
// in both places.
constexpr int kPointCode = 2;
constexpr int kLineCode = 3;
constexpr int kCircleCode = 4;
constexpr int kArcCode = 10;
constexpr int kTwoPointsOrSegmentCode = 11;
constexpr int kTwoLinesCode = 12;
constexpr int kPointAndLineCode = 19;

// Shows and returns the found item, or adds the one make builds.
vnItemRef FinishAnnotation(vnDoc& doc, vnDocFindVisitor& finder, const wxString& label,
                           const std::function<vnItemPtr()>& make)
{
    // The search comes before the transaction, so asking twice for the same annotation opens no
    // second transaction and builds no second item.
    doc.Accept(finder, false);
    const vnItemRef found = finder.GetFoundItem();
    doc.ShowItem(found, false);
    if (!found.expired())
        return found;
    ConstraintAddTransaction transaction(&doc, label);
    // The lambdas passed in capture the caller's arguments by reference. That works because make
    // is called before this function returns and is not kept.
    const vnItemPtr item = make();
    // The set is not tested for null here; each caller has already returned early when m_items is
    // null.
    doc.GetItemSet()->Add(item);
    doc.Modify(true);
    transaction.SetResult(item);
    // The result is read while the transaction is still open, as its destructor runs after the
    // return value has been built. SetResult therefore has to come first.
    return transaction.GetResult();
}

} // namespace

vnItemRef vnDoc::AddCircleRadiusAnnotation(const vnItemRef& circle, const MUIObjectRef& formula)
{
    const SCGObject object = ObjectOf(circle);
    if (!m_items || !HasSelectionCode(ClassifyItem(circle), kCircleCode) || !object)
        return {};
    FindEquivalentCircleRadiusVisitor finder(this, object);
    return FinishAnnotation(*this, finder, _("Add Circle Radius Annotation"),
                            [&] { return std::make_shared<vnCircleRadiusAnnotation>(circle, formula); });
}

vnItemRef vnDoc::AddCongruenceAnnotation(const vnItemRef& segment)
{
    const SCGObject object = ObjectOf(segment);
    const vnSelectionType type = ClassifyItem(segment);
    // Both codes are needed: an item that classifies only as a line (3), or only as two points or
    // a segment (11), is refused. AddParallelAnnotation applies the same test.
    if (!m_items || !HasSelectionCode(type, kLineCode) || !HasSelectionCode(type, kTwoPointsOrSegmentCode) ||
        !object)
        return {};
    FindEquivalentCongruenceVisitor finder(this, object);
    return FinishAnnotation(*this, finder, _("Add Congruence Annotation"),
                            [&] { return std::make_shared<vnCongruenceAnnotation>(segment); });
}

vnItemRef vnDoc::AddCoordinateAnnotation(const vnItemRef& point, const MUIObjectRef& formula)
{
    const SCGObject object = ObjectOf(point);
    if (!m_items || !HasSelectionCode(ClassifyItem(point), kPointCode) || !object)
        return {};
    FindEquivalentCoordinateVisitor finder(this, object);
    return FinishAnnotation(*this, finder, _("Add Coordinate Annotation"),
                            [&] { return std::make_shared<vnCoordinateAnnotation>(point, formula); });
}

vnItemRef vnDoc::AddCoefficientAnnotation(const vnItemRef& item, const MUIObjectRef& formula)
{
    const SCGObject object = ObjectOf(item);
    const vnSelectionType type = ClassifyItem(item);
    // Here either code is enough, unlike the congruence and parallel annotations, so a line
    // without the segment code is accepted too.
    if (!m_items || !(HasSelectionCode(type, kTwoPointsOrSegmentCode) || HasSelectionCode(type, kLineCode)) ||
        !object)
        return {};
    FindEquivalentVectorVisitor finder(this, object);
    return FinishAnnotation(*this, finder, _("Add Coefficient Annotation"),
                            [&] { return std::make_shared<vnVectorCoefficientAnnotation>(item, formula); });
}

vnItemRef vnDoc::AddDirectionAnnotation(const vnItemRef& line, int direction, const MUIObjectRef& formula)
{
    const SCGObject object = ObjectOf(line);
    if (!m_items || !HasSelectionCode(ClassifyItem(line), kLineCode) || !object)
        return {};
    FindEquivalentDirectionVisitor finder(this, object);
    // Zero gives the slope label and any other direction the direction label. The number itself is
    // handed to the item unchanged.
    return FinishAnnotation(
        *this, finder, direction ? _("Add Direction Annotation") : _("Add Slope Annotation"),
        [&] { return std::make_shared<vnDirectionAnnotation>(line, direction, formula); });
}

vnItemRef vnDoc::AddDistanceAnnotation(const vnItemRef& first, const vnItemRef& second,
                                       const MUIObjectRef& formula)
{
    const vnSelectionType type = ClassifyItemPair(first, second);
    // The pair may be two lines (12), a point and a line (19), or two points or a segment (11).
    // The engine objects are looked up only after one of these codes matched.
    if (!m_items || !(HasSelectionCode(type, kTwoLinesCode) || HasSelectionCode(type, kPointAndLineCode) ||
                      HasSelectionCode(type, kTwoPointsOrSegmentCode)))
        return {};
    const SCGObject a = ObjectOf(first);
    const SCGObject b = ObjectOf(second);
    if (!a || !b)
        return {};
    FindEquivalentDistanceVisitor finder(this, a, b);
    return FinishAnnotation(*this, finder, _("Add Distance Annotation"),
                            [&] { return std::make_shared<vnDistanceAnnotation>(first, second, formula); });
}

// Recorded under the measurement's label, in a plain step without a resolve
// batch: nothing of the figure changes, so no pipeline runs.
vnItemRef vnDoc::AddArcDistanceAnnotation(const vnItemRef& arc, const MUIObjectRef& formula)
{
    if (!m_items || !HasSelectionCode(ClassifyItem(arc), kArcCode))
        return {};
    // The classification alone does not give access to the arc's own members, so the reference is
    // also converted to the arc type, and an arc without an engine object is refused.
    const TypedItemRef<vnArc> typed(arc);
    if (!typed || !typed->GetSCGObject())
        return {};
    // The end points are taken from the arc rather than from the caller, so they belong to the arc
    // that the item is built on.
    const vnItemRef start = typed->GetFirstPoint();
    const vnItemRef end = typed->GetSecondPoint();
    FindEquivalentArcDistanceVisitor finder(typed->GetSCGObject());
    Accept(finder, false);
    const vnItemRef found = finder.GetFoundItem();
    ShowItem(found, false);
    if (!found.expired())
        return found;
    // Created only once the search has failed, so a found item leaves no undo step. Commit comes
    // last, after the item has joined the set and the document is marked as modified.
    vnDocUndo undo(this, _("Add Arc Distance Measure"));
    const vnItemPtr item = std::make_shared<vnArcDistanceAnnotation>(start, end, arc, formula);
    m_items->Add(item);
    Modify(true);
    undo.Commit();
    return item;
}

vnItemRef vnDoc::AddAngleAnnotation(int quadrant, const vnItemRef& first, const vnItemRef& second,
                                    const MUIObjectRef& formula)
{
    if (!m_items || !HasSelectionCode(ClassifyItemPair(first, second), kTwoLinesCode))
        return {};
    const SCGObject a = ObjectOf(first);
    const SCGObject b = ObjectOf(second);
    if (!a || !b)
        return {};
    // The number is converted once and the same quadrant goes to both the search and the new item,
    // so a later identical request is compared on equal terms.
    const vqAngleQuadrant sides = QuadrantFromNumber(quadrant);
    FindEquivalentAngleVisitor finder(this, sides, a, b);
    return FinishAnnotation(*this, finder, _("Add Angle Annotation"), [&] {
        return std::make_shared<vnAngleAnnotation>(sides, first, second, formula);
    });
}

vnItemRef vnDoc::AddParallelAnnotation(const vnItemRef& segment)
{
    const SCGObject object = ObjectOf(segment);
    const vnSelectionType type = ClassifyItem(segment);
    if (!m_items || !HasSelectionCode(type, kLineCode) || !HasSelectionCode(type, kTwoPointsOrSegmentCode) ||
        !object)
        return {};
    FindEquivalentParallelVisitor finder(this, object);
    return FinishAnnotation(*this, finder, _("Add Parallel Annotation"),
                            [&] { return std::make_shared<vnParallelAnnotation>(segment); });
}
