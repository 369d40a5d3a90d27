/*
 * Ties the document's regular polygon to the engine object behind it. The count is read from and
 * written to the engine polygon, while vertex positions are computed here from the centre item,
 * the first-vertex item and the count. Both items are held by weak references, so each use has to
 * lock them and cope with their absence. Vertex 0 is special: creating or attaching it uses the
 * first-vertex item while that exists. Engine edges tie the vertices to the polygon, and they are
 * cut before selected vertices are deleted.
 */
#include "doc/items/vnNgon.h"

#include <algorithm>
#include <vector>

#include <wx/intl.h>

#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"
#include "engine/symbolic/SymGNgon.h"
#include "geom/transform.h"

namespace {

constexpr int kNgonCode = 75;
constexpr int kNgonPointCode = 77;
constexpr double kTwoPi = 6.283185307179586;
constexpr int kSmallestCount = 3;

SCGObject PointObjectOf(const vnItemRef& ref)
{
    // The result is empty when the item is gone, is not a point item, or has an engine object that
    // is not a point, so callers need just one null test.
    const auto point = std::dynamic_pointer_cast<vnPoint>(ref.lock());
    if (!point)
        return {};
    const SCGObject object = point->GetSCGObject();
    return object.AsPoint() != nullptr ? object : SCGObject();
}

} // namespace

vnNgon::vnNgon(const SCGObject& object, vnDoc* document, const SymScalar& count, const vnItemRef& centre,
               const vnItemRef& firstVertex)
    : vnPolygonPolyLineCollection(object, document, count), firstVertex(firstVertex), centre(centre)
{
}

void vnNgon::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitNgon(*this, self);
}

wxString vnNgon::GetTypeName() const
{
    return TranslatedTypeName("N-gon");
}

SymScalar vnNgon::GetCount() const
{
    // The type code check makes the downcast below valid; any other object gives an empty count.
    if (!object || object->type_code() != kNgonCode)
        return SymScalar();
    // Taken at its variables' current values.
    SymScalar count = static_cast<const SymGNgon*>(object.Get())->ExactCount();
    count.Reevaluate();
    return count;
}

void vnNgon::SetCount(const SymScalar& count)
{
    if (!object || object->type_code() != kNgonCode)
        return;
    auto* ngon = static_cast<SymGNgon*>(object.Get());
    // The expression and its number are both set from the same count, so that the two agree.
    ngon->set_value(count);
    ngon->set_number(count.GetValue());
}

bool vnNgon::ComputeVertexPositions(std::vector<s_point>& points) const
{
    const auto c = std::dynamic_pointer_cast<vnPoint>(centre.lock());
    const auto first = std::dynamic_pointer_cast<vnPoint>(firstVertex.lock());
    if (!c || !first)
        return false;
    // The truncated count decides how many vertices there are, the unrounded one how far apart
    // they lie. A count of 5.5 gives five vertices about 65.5 degrees apart, which leaves about
    // 98.2 degrees between the last and the first.
    const int n = GetTruncatedCount();
    if (n > kMaxCount)
        return false;
    const SCReal step = SCReal(-kTwoPi) / GetCountValue();
    const transform rotation = transform::RotationAbout(step, c->GetPosition());
    s_point p = first->GetPosition();
    // Points are appended to what the caller passed, and the failure returns above leave that
    // untouched. The first vertex is written even for n below 1, hence the minimum of 1.
    points.reserve(points.size() + static_cast<std::size_t>(std::max(n, 1)));
    points.push_back(p);
    for (int k = 1; k < n; ++k) {
        // Each vertex is turned from the one before, so a single rotation serves them all and
        // point k has been turned k times.
        p = transform::ApplyToPoint(rotation, p);
        points.push_back(p);
    }
    return true;
}

vnItemRef vnNgon::AttachVertex(vnDoc* doc, const vnItemRef& self, const vnItemRef& vertex, int index)
{
    if (doc) {
        // Number 0 is tied to the first-vertex item while that exists, whatever item was passed
        // in; the caller still gets its own item back.
        const vnItemRef tied = index == 0 && !firstVertex.expired() ? firstVertex : vertex;
        doc->AddNgonPoint(self, tied, ToEngineIndex(index));
    }
    return vertex;
}

vnItemRef vnNgon::ReindexVertex(vnDoc* doc, const vnItemRef& self, const vnItemRef& vertex, int index)
{
    if (doc)
        doc->SetNgonPointIndex(self, vertex, ToEngineIndex(index));
    return vertex;
}

void vnNgon::DeleteSelectedParts(vnDoc* doc)
{
    DetachSelectedVertices(doc);
    vnPolygonPolyLineCollection::DeleteSelectedParts(doc);
}

void vnNgon::DetachSelectedVertices(vnDoc* doc)
{
    GeometryEngine* engine = doc ? doc->GetGeometryEngine() : nullptr;
    if (!engine)
        return;
    // The selection has to be copied before the engine call, since this copy is what gets selected
    // again at the end.
    vnItemRefList selection;
    doc->GetSelection(selection);
    std::vector<gobject_ptr> points;
    // Every selected point item is passed on, vertex of this polygon or not. Other items are
    // skipped here but stay in the copy.
    for (const vnItemRef& ref : selection)
        if (const auto point = std::dynamic_pointer_cast<vnPoint>(ref.lock()))
            points.push_back(point->GetSCGObject());
    engine->RemoveEdgesBetween(object, points, doc);
    // The engine's removal clears its selection marks; the document's
    // selection is its items' marks, so it is given back.
    doc->SelectItems(selection, true, true);
}

// An edge of the vertex-point kind settles the question at once. Otherwise the far ends gathered
// on the way are compared with the engine objects of the vertex items. A polygon without an engine
// object counts as tied.
bool vnNgon::IsTiedToVertices() const
{
    const gobject* ngon = object.Get();
    if (ngon == nullptr)
        return true;
    // A fresh polygon has a handful of edges (its centre tie): the vertex
    // points are looked up among their far ends.
    std::vector<const gobject*> ends;
    for (const edge* e = ngon->first_edge(); e != nullptr; e = ngon->next_edge(*e)) {
        if (e->type_code() == kNgonPointCode)
            return true;
        ends.push_back(e->other_end(ngon));
    }
    for (const vnItemRef& ref : vertices) {
        const vnItemPtr vertex = ref.lock();
        if (vertex && std::find(ends.begin(), ends.end(), vertex->GetSCGObject().Get()) != ends.end())
            return true;
    }
    return false;
}

vnItemRef vnNgon::CreateVertex(const s_point& position, int index)
{
    // Reusing the first-vertex item avoids a second point on the same spot.
    if (index == 0 && !firstVertex.expired())
        return firstVertex;
    return vnPolygonPolyLineCollection::CreateVertex(position, index);
}

bool vnNgon::Resize(vnDoc* doc, int n, const vnItemRef& self)
{
    if (!doc || n < kSmallestCount)
        return false;
    // Opened only once the arguments are accepted, and before the polygon changes; it is committed
    // only if ResizeWithPolygon reports a change.
    vnDocUndo undo(doc, _("Update Ngon"));
    const bool changed = ResizeWithPolygon(doc, n, self);
    if (changed)
        undo.Commit();
    return changed;
}

bool vnNgon::IsUserVertex(const vnItem& vertex) const
{
    const vnItemPtr first = firstVertex.lock();
    // Compared by address, so only the very item counts; once the first vertex is gone, no vertex
    // does.
    return first && first.get() == &vertex;
}

bool vnNgon::AcceptsCount(const SymScalar& count) const
{
    // The comparison uses the untruncated value: 3.5 passes, 2.9 does not.
    return IsCountAcceptable(count) && count.GetValue().x >= kSmallestCount;
}

SCGObject vnNgon::GetCentreObject() const
{
    return PointObjectOf(centre);
}

SCGObject vnNgon::GetFirstVertexObject() const
{
    return PointObjectOf(firstVertex);
}

bool vnNgon::IsDefinedBy(const SCGObject& centreObject, const SCGObject& firstVertexObject) const
{
    const SCGObject c = GetCentreObject();
    const SCGObject v = GetFirstVertexObject();
    // The null tests matter because two empty objects would otherwise compare equal. The match is
    // by engine object and by role: another point at the same position fails, and so do centre and
    // first vertex swapped.
    return c && v && centreObject.AsPoint() != nullptr && firstVertexObject.AsPoint() != nullptr &&
           c.Get() == centreObject.Get() && v.Get() == firstVertexObject.Get();
}
