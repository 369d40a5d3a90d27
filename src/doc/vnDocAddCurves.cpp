/*
 * Gives back the segment joining two point items, drawing a new engine segment and item only when
 * the document has no equivalent one; both items must hold point objects.
 */
#include <wx/intl.h>

#include "doc/items/vnLine.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"

// Segments between two points: an equivalent segment is shown and given back,
// else a new one is drawn beneath its end points.

vnItemRef vnDoc::AddLineSegment(const vnItemRef& first, const vnItemRef& second)
{
    const vnItemPtr a = first.lock();
    const vnItemPtr b = second.lock();
    if (!m_items || !a || !b)
        return {};
    const SCGObject objectA = a->GetSCGObject();
    const SCGObject objectB = b->GetSCGObject();
    if (objectA.AsPoint() == nullptr || objectB.AsPoint() == nullptr)
        return {};
    const vnItemRef found = FindEquivalentLineSegment(objectA, objectB);
    ShowItem(found, false);
    if (!found.expired())
        return found;

    // Opened only once a new segment is needed, so finding an old one leaves no undo step; a
    // failed engine call returns before Commit.
    vnDocUndo undo(this, _("Add Line Segment"));
    vnDocResolveConstraints batch(this);
    GeometryEngine* engine = GetGeometryEngine();
    const SCGObject segment = engine ? engine->AddSegment(objectA, objectB, false) : SCGObject();
    if (!segment)
        return {};
    const auto item = std::make_shared<vnLineSegment>(segment);
    m_items->AddWithParents(item, {first, second});
    Modify(true);
    undo.Commit();
    return item;
}
