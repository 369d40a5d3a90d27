#include <wx/intl.h>

#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gobject.h"
#include "geom/numeric_primitives.h"
#include "geom/s_line.h"
#include "geom/s_region.h"

// A click adds a named point with its label, unless a hidden point lies under
// it; a point goes onto a line or curve through an incidence.

namespace {

constexpr int kPointGraphType = 6;

} // namespace

vnItemRef vnDoc::AddPoint(const s_point& position, const SCReal& tolerance)
{
    if (!m_items)
        return {};

    // Only a hidden point closer than the tolerance is taken over: with no
    // tolerance none can be, and a load adding many points skips the walk.
    if (tolerance > SCReal(0)) {
        FindEquivalentHiddenPointVisitor finder(position, tolerance);
        Accept(finder, false);
        const vnItemRef found = finder.GetFoundItem();
        ShowItem(found, false);
        if (!found.expired())
            return found;
    }

    vnItemRef result;
    vnDocUndo undo(this, _("Add Point"));
    vnDocResolveConstraints batch(this);
    GeometryEngine* engine = GetGeometryEngine();
    const SCGObject object =
        engine ? engine->AddPoint(SymScalar(position.x), SymScalar(position.y), true) : SCGObject();
    if (object) {
        auto point = std::make_shared<vnPoint>(object);
        m_items->Add(point);
        auto label = std::make_shared<vnLabel>();
        label->SetParentItem(point, 0);
        label->SetBehavior(std::make_shared<vnPointAttachment>());
        m_items->Add(label);
        Modify(true);
        result = point;
        undo.Commit();
    }
    return result;
}

vnItemRef vnDoc::AddIncidence(const vnItemRef& point, const vnItemRef& curve)
{
    const vnItemPtr first = point.lock();
    const vnItemPtr second = curve.lock();
    if (!first || !second)
        return {};
    SCGObject pointObject = first->GetSCGObject();
    SCGObject curveObject = second->GetSCGObject();
    if (!pointObject || !curveObject)
        return {};
    // The point goes first whatever order the caller gives, so that counts of
    // incidences on a curve see it the same way.
    if (pointObject->type_code() != kPointGraphType && curveObject->type_code() == kPointGraphType)
        std::swap(pointObject, curveObject);

    FindEquivalentIncidenceVisitor finder(this, pointObject, curveObject);
    Accept(finder, false);
    const vnItemRef found = finder.GetFoundItem();
    ShowItem(found, false);
    if (!found.expired() || !m_items)
        return found;

    GeometryEngine* engine = GetGeometryEngine();
    if (!engine)
        return {};
    ConstraintAddTransaction transaction(this, _("Add Incidence"));
    const SCGObject incidence = engine->AddIncidence(pointObject, curveObject);
    if (incidence) {
        auto item = std::make_shared<vnIncidence>(incidence);
        m_items->Add(item);
        Modify(true);
        transaction.SetResult(item);
    }
    return transaction.GetResult();
}

s_point vnDoc::SnapPointPosition(const s_point& position, int pickKind, const vnItemRef& first,
                                 const vnItemRef& second, const s_region& region)
{
    s_point result = position;
    SCGObject object1;
    SCGObject object2;
    if (const vnItemPtr item = first.lock())
        object1 = item->GetSCGObject();
    if (const vnItemPtr item = second.lock())
        object2 = item->GetSCGObject();

    if (pickKind == 1 || pickKind == 3 || pickKind == 5) {
        if (object1) {
            SCReal parameter(0);
            result = object1->nearest_point(position, parameter);
        }
    } else if (pickKind == 4) {
        if (object1 && object2) {
            s_line line1 = object1.GetNumericLine();
            s_line line2 = object2.GetNumericLine();
            line1.Normalize();
            line2.Normalize();
            int parallel = 0;
            const s_point meet = intersect_lines(line1, line2, parallel, position);
            if (!parallel && region.Contains(meet))
                result = meet;
        }
    }
    return result;
}
