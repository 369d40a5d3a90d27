/*
 * Adds polygons and infinite lines to the document, changes the drawing order of the selection and
 * builds incidences for previews. The add methods share one path: fetch the engine, open an undo
 * step and a resolve batch, have the engine make the object, wrap it in an item, place that
 * through AddWithParentsOrOnTop and commit. If the engine gives no usable object they return an
 * empty reference before Commit. The three forms of AddPolygon differ in where the outline comes
 * from: corner points, side records turned into sides by MakeSide, or the engine's own selection.
 */
#include <wx/intl.h>

#include "doc/items/vnIncidence.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPolygon.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "doc/vnSelectionType.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gcurve_approximation.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gngon.h"
#include "engine/graph/gob_list.h"
#include "engine/graph/gobject.h"
#include "engine/symbolic/SymGCurvilinearPolygon.h"
#include "geom/s_line.h"

// Polygons and infinite lines add no constraint: each is one engine object in
// one item, added in its own step. Also the drawing-order commands and the
// preview the drawing modes use.

namespace {

// Two separate numberings: 19 and 20 are selection codes, tested on a classified pair of items,
// while 28 and 75 are engine type codes, compared with type_code(). They must not be mixed.
constexpr int kPointAndLineCode = 19;
constexpr int kPointAndCurveCode = 20;
constexpr int kCurveApproximationCode = 28;
constexpr int kNgonCode = 75;

// The engine point of a live point item; empty otherwise.
SCGObject PointObjectOf(const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    const SCGObject object = locked ? locked->GetSCGObject() : SCGObject();
    return object && object->type_code() == gobject::kCodePoint ? object : SCGObject();
}

// The side a record asks for, made by the polygon; null when the record's
// ends or carrier do not fit its kind.
gobject* MakeSide(SymGCurvilinearPolygon& polygon, const vnDoc::PolygonSide& side)
{
    const SCGObject start = PointObjectOf(side.start);
    const SCGObject end = PointObjectOf(side.end);
    if (!start || !end)
        return nullptr;
    // The carrier may be missing at this point. Kind 0 joins the two ends directly and ignores it;
    // kinds 1 and 2 test it themselves.
    const vnItemPtr carrier = side.carrier.lock();
    const SCGObject along = carrier ? carrier->GetSCGObject() : SCGObject();
    switch (side.kind) {
    case 0:
        return new SymGPolygonSegment(polygon.GetFormulas(), start.Get(), end.Get());
    case 1:
        // Both the type code and the cast must agree before the side is made; if either fails,
        // control drops to the null return below.
        if (along && along->type_code() == kCurveApproximationCode)
            if (auto* approximation = dynamic_cast<gcurve_approximation*>(along.Get()))
                return polygon.make_curved_side(start.Get(), end.Get(), *approximation);
        return nullptr;
    case 2:
        if (along && along->type_code() == kNgonCode)
            if (auto* ngon = dynamic_cast<gngon*>(along.Get()))
                return polygon.make_ngon_side(start.Get(), end.Get(), *ngon);
        return nullptr;
    default:
        return nullptr;
    }
}

} // namespace

// Adds the item over object with the parents (beneath the first of them that
// is drawn), or on top without parents.
static vnItemRef AddWithParentsOrOnTop(vnDoc& doc, const vnItemPtr& item, const vnItemRefList& parents)
{
    if (parents.empty())
        doc.GetItemSet()->Add(item);
    else
        doc.GetItemSet()->AddWithParents(item, parents);
    doc.Modify(true);
    return item;
}

vnItemRef vnDoc::AddPolygon(const std::vector<SCGObject>& corners, const vnItemRefList& parents)
{
    // Without an item set the engine is not even asked for, so the single null test below covers
    // both cases.
    GeometryEngine* engine = m_items ? GetGeometryEngine() : nullptr;
    if (!engine)
        return {};
    vnDocUndo undo(this, _("Add Polygon"));
    vnDocResolveConstraints batch(this);
    gob_list points;
    // Empty corners and objects that are not points are skipped, not treated as errors: five
    // corners of which one is a line reach the engine as four points.
    for (const SCGObject& corner : corners)
        if (corner && corner->type_code() == gobject::kCodePoint)
            points.append(corner.Get());
    bool ok = false;
    const SCGObject polygon = engine->AddPolygon(points, &ok);
    // Both the flag and the object must be good. Returning here leaves the undo step uncommitted.
    if (!ok || !polygon)
        return {};
    const vnItemRef result = AddWithParentsOrOnTop(*this, std::make_shared<vnPolygon>(polygon), parents);
    undo.Commit();
    return result;
}

vnItemRef vnDoc::AddPolygon(const std::vector<PolygonSide>& sides, const vnItemRefList& parents)
{
    GeometryEngine* engine = m_items ? GetGeometryEngine() : nullptr;
    if (!engine)
        return {};
    vnDocUndo undo(this, _("Add Polygon"));
    vnDocResolveConstraints batch(this);
    // The polygon is made empty first because MakeSide needs it: straight sides use its formulas,
    // and the other kinds are made by its own methods.
    const SCGObject object = engine->AddCurvilinearPolygon();
    // The cast of a null pointer is null as well, so the test below catches both a missing object
    // and one of another class.
    auto* polygon = dynamic_cast<SymGCurvilinearPolygon*>(object.Get());
    if (polygon == nullptr)
        return {};
    // Sides are added in the order of the records, and a record for which MakeSide returns null is
    // left out: three records with one dead end point give two sides.
    for (const PolygonSide& side : sides)
        if (gobject* made = MakeSide(*polygon, side))
            polygon->add_side(made);
    const vnItemRef result = AddWithParentsOrOnTop(*this, std::make_shared<vnPolygon>(object), parents);
    undo.Commit();
    return result;
}

vnItemRef vnDoc::AddPolygon(const vnItemRefList& parents)
{
    GeometryEngine* engine = m_items ? GetGeometryEngine() : nullptr;
    if (!engine)
        return {};
    vnDocUndo undo(this, _("Add Polygon"));
    vnDocResolveConstraints batch(this);
    bool ok = false;
    // The outline comes from the engine's selection, so that must be set before the call; the
    // parents only decide where the item is placed.
    const SCGObject polygon = engine->AddPolygonFromSelection(&ok);
    if (!ok || !polygon)
        return {};
    // Dead parents are dropped first. If none is left, the list is empty and the polygon goes on
    // top, as if no parents had been given.
    vnItemRefList live;
    for (const vnItemRef& parent : parents)
        if (!parent.expired())
            live.push_back(parent);
    const vnItemRef result = AddWithParentsOrOnTop(*this, std::make_shared<vnPolygon>(polygon), live);
    undo.Commit();
    return result;
}

vnItemRef vnDoc::AddLineInfinite(const s_line& line, const vnItemRefList& parents)
{
    GeometryEngine* engine = m_items ? GetGeometryEngine() : nullptr;
    if (!engine)
        return {};
    vnDocUndo undo(this, _("Add Line Infinite"));
    vnDocResolveConstraints batch(this);
    // The engine takes the line as three coefficients: the two components of its normal and the
    // constant c.
    const s_vector normal = line.GetVector();
    const SCGObject object =
        engine->AddLine(SymScalar(normal.x), SymScalar(normal.y), SymScalar(line.c), false);
    if (!object)
        return {};
    const vnItemRef result = AddWithParentsOrOnTop(*this, std::make_shared<vnLineInfinite>(object), parents);
    undo.Commit();
    return result;
}

void vnDoc::Arrange(int mode, int count)
{
    vnDocUndo undo(this, _("Arrange"));
    if (m_items) {
        // The selection is read again into a fresh list on each pass, so every move works on the
        // current selection. A count of 3 applies the mode three times within one undo step.
        for (int i = 0; i < count; ++i) {
            vnItemRefList selection;
            GetSelection(selection);
            m_items->Arrange(selection, mode);
        }
    }
    Modify(true);
    undo.Commit();
}

std::shared_ptr<vnTempIncidence> vnDoc::CreateTempIncidence(const vnItemRef& first, const vnItemRef& second,
                                                            const s_line& line)
{
    const vnItemPtr a = first.lock();
    const vnItemPtr b = second.lock();
    if (!a || !b)
        return {};
    // The pair must classify as a point with a line or a point with a curve; either code is
    // enough.
    const vnSelectionType type = ClassifyItemPair(first, second);
    if (!HasSelectionCode(type, kPointAndLineCode) && !HasSelectionCode(type, kPointAndCurveCode))
        return {};
    const SCGObject objectA = a->GetSCGObject();
    const SCGObject objectB = b->GetSCGObject();
    if (!objectA || !objectB)
        return {};
    // The incidence is constructed directly instead of through the engine's AddIncidence, and the
    // item is neither put into the item set nor given an undo step. The caller gets it as a shared
    // pointer and decides how long to hold it.
    const SCGObject incidence(new gincidence(objectA.Get(), objectB.Get()));
    return std::make_shared<vnTempIncidence>(incidence, line);
}
