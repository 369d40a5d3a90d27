/*
 * Draws polygons from given corners or from the engine's selection, draws infinite lines, reorders
 * selected items and makes a temporary incidence for previews. The adding calls open an undo step,
 * ask the engine for an object, and hand the new item to one shared helper that places it and
 * marks the document modified; their step is committed only when the engine delivered an object.
 * The temporary incidence stays out of the item set and opens no step.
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
#include "engine/graph/gincidence.h"
#include "engine/graph/gob_list.h"
#include "engine/graph/gobject.h"
#include "geom/s_line.h"

// Polygons and infinite lines add no constraint: each is one engine object in
// one item, added in its own step. Also the drawing-order commands and the
// preview the drawing modes use.

namespace {

constexpr int kPointAndLineCode = 19;
constexpr int kPointAndCurveCode = 20;

} // namespace

// Adds the item over object with the parents (beneath the first of them that
// is drawn), or on top without parents.
static vnItemRef AddWithParentsOrOnTop(vnDoc& doc, const vnItemPtr& item, const vnItemRefList& parents)
{
    // Both branches dereference the item set, so callers test m_items first, by way of an engine
    // pointer that is null without it.
    if (parents.empty())
        doc.GetItemSet()->Add(item);
    else
        doc.GetItemSet()->AddWithParents(item, parents);
    doc.Modify(true);
    return item;
}

vnItemRef vnDoc::AddPolygon(const std::vector<SCGObject>& corners, const vnItemRefList& parents)
{
    GeometryEngine* engine = m_items ? GetGeometryEngine() : nullptr;
    if (!engine)
        return {};
    vnDocUndo undo(this, _("Add Polygon"));
    vnDocResolveConstraints batch(this);
    gob_list points;
    // Null corners and objects other than points are dropped, and the rest keep their order:
    // point, line, point gives a list of two.
    for (const SCGObject& corner : corners)
        if (corner && corner->type_code() == gobject::kCodePoint)
            points.append(corner.Get());
    bool ok = false;
    const SCGObject polygon = engine->AddPolygon(points, &ok);
    if (!ok || !polygon)
        return {};
    const vnItemRef result = AddWithParentsOrOnTop(*this, std::make_shared<vnPolygon>(polygon), parents);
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
    const SCGObject polygon = engine->AddPolygonFromSelection(&ok);
    if (!ok || !polygon)
        return {};
    // Expired parents are weeded out first, so a list with none left counts as empty and puts the
    // polygon on top.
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
    // The line goes over as three coefficients: components 1 and 2 with c equal to 3 become
    // AddLine(1, 2, 3, false).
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
        for (int i = 0; i < count; ++i) {
            // Read afresh on each round; a count of 3 applies the mode three times to the
            // selection as it then stands.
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
    const vnSelectionType type = ClassifyItemPair(first, second);
    if (!HasSelectionCode(type, kPointAndLineCode) && !HasSelectionCode(type, kPointAndCurveCode))
        return {};
    const SCGObject objectA = a->GetSCGObject();
    const SCGObject objectB = b->GetSCGObject();
    if (!objectA || !objectB)
        return {};
    // Made here directly, without an engine call that would add it, so the preview leaves no
    // constraint behind.
    const SCGObject incidence(new gincidence(objectA.Get(), objectB.Get()));
    return std::make_shared<vnTempIncidence>(incidence, line);
}
