/*
 * Keeps a chain of document points and line segments in step with a count. Rebuild creates the
 * parts when there are no vertices yet and otherwise calls Resize, which adds or removes vertices
 * near the current side, moves them to freshly computed positions and renews the sides. Parts are
 * removed by lifting their permanent flag, selecting them and deleting the selection, so the order
 * of these steps matters throughout. currentSide ties the work together: the label hangs on it,
 * and vertices come and go around it. The polygon variant also takes a polygon's sides away before
 * a resize and gives it the new ones afterwards.
 */
#include "doc/items/vnPolyLineCollection.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <wx/intl.h>

#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gcurvilinear_polygon.h"
#include "expr/core/RValue.h"

namespace {

constexpr int kPolygonCode = 9;
// A count's number beyond this is treated as having no count at all.
constexpr double kCountLimit = 1e9;

bool CountNumber(const SCReal& value, double& number)
{
    // The limit of 1e9 is below the largest 32-bit int, so callers can cast the number without
    // overflow. On failure number keeps what it held.
    if (!value.IsFinite() || !std::isfinite(value.x) || std::abs(value.x) > kCountLimit)
        return false;
    number = value.x;
    return true;
}

std::shared_ptr<vnPoint> AsPoint(const vnItemRef& ref)
{
    return std::dynamic_pointer_cast<vnPoint>(ref.lock());
}

} // namespace

// ---- vnPolyLineCollection ----

bool vnPolyLineCollection::IsCountAcceptable(const SymScalar& count)
{
    double number = 0;
    // A count without a node is refused whatever its number. A fraction within the range passes;
    // the callers truncate or round it.
    return count.GetNode() != nullptr && CountNumber(count.GetValue(), number) && number >= 0 &&
           number <= kMaxCount;
}

vnPolyLineCollection::vnPolyLineCollection(const SCGObject& object, vnDoc* document, const SymScalar& count)
    : document(document), object(object), builtCount(count)
{
    double number = 0;
    const int n = CountNumber(count.GetValue(), number) ? static_cast<int>(std::trunc(number)) : 0;
    // Starts at the middle of the chain: a count of 7 gives side 3, while 0, 1 or an unusable
    // count gives 1. No sides exist yet, so the index may lie past the end until ClampCurrentSide
    // runs.
    currentSide = n > 1 ? n / 2 : 1;
}

bool vnPolyLineCollection::IsSelected() const
{
    // Either sign is enough: the mark on the engine object or the item's own flag. Drag tells the
    // two apart.
    return IsObjectMarked() || selectedFlag;
}

void vnPolyLineCollection::SetSelected(bool value)
{
    // Selecting the collection lifts the parts' permanent flag, and deselecting it sets the flag
    // again.
    SetAllPartsPermanent(!value);
    vnItem::SetSelected(value);
    SetObjectMarked(value);
    selectedFlag = value;
}

bool vnPolyLineCollection::SetSCGObject(const SCGObject& newObject)
{
    object = newObject;
    return true;
}

bool vnPolyLineCollection::GetCountResult(vnResult& result) const
{
    result = vnResult(SymExpression(GetCount()), 3);
    return true;
}

wxString vnPolyLineCollection::GetCountText() const
{
    if (IsCountSymbolic())
        return wxString(GetCount().GetText(15));
    // A plain integer count is shown as its truncated number, so an unusable one reads 0.
    return wxString::Format("%d", GetTruncatedCount());
}

void vnPolyLineCollection::SetObjectMarked(bool value)
{
    object.SetMarked(value);
}

bool vnPolyLineCollection::IsObjectMarked() const
{
    return object.IsMarked();
}

bool vnPolyLineCollection::IsCountSymbolic() const
{
    const SymScalar count = GetCount();
    const RValue* node = count.GetNode();
    // Whatever is not an integer node counts as symbolic, a fraction included. A count without a
    // node does not.
    return node != nullptr && node->Kind() != RValue::kInteger;
}

SCReal vnPolyLineCollection::GetCountValue() const
{
    return GetCount().GetValue();
}

int vnPolyLineCollection::GetTruncatedCount() const
{
    double number = 0;
    return CountNumber(GetCountValue(), number) ? static_cast<int>(std::trunc(number)) : 0;
}

int vnPolyLineCollection::GetRoundedCount() const
{
    double number = 0;
    // Differs from GetTruncatedCount on fractions: 4.6 gives 5 here and 4 there. Rebuild derives
    // the number of vertices from this one.
    return CountNumber(GetCountValue(), number) ? static_cast<int>(std::lround(number)) : 0;
}

wxString vnPolyLineCollection::UpdateLabel() const
{
    return wxString::Format(_("Update %s"), GetTypeName());
}

void vnPolyLineCollection::SetCurrentSide(int side)
{
    currentSide = side;
    ClampCurrentSide();
}

void vnPolyLineCollection::ClampCurrentSide()
{
    const int count = static_cast<int>(sides.size());
    // With 5 sides, 9 becomes 4 and -2 becomes 0. Without sides the index is 0, which is then no
    // valid side, so users of the index still check the size.
    currentSide = count == 0 ? 0 : std::clamp<int>(currentSide, 0, count - 1);
}

void vnPolyLineCollection::AttachToCurrentSide()
{
    const int size = static_cast<int>(vertices.size());
    if (size == 0 || currentSide < 0 || currentSide >= size)
        return;
    const vnItemRef a = vertices[currentSide];
    // The index wraps round for the closing side: with 5 vertices, side 4 lies between vertices 4
    // and 0.
    const vnItemRef b = vertices[(currentSide + 1) % size];
    // The attachment is made once; later calls change just the two parents and keep its settings.
    if (!behavior)
        SetBehavior(MakeTwoParentAttachment(a, b));
    SetParentItem(a, 0);
    SetParentItem(b, 1);
}

bool vnPolyLineCollection::GetCurrentSideEnds(s_point& start, s_point& end) const
{
    // During a drag the ends copied by Drag are answered, and the side items are not consulted
    // until OnDragEnd.
    if (dragHeld) {
        start = heldSideStart;
        end = heldSideEnd;
        return true;
    }
    if (currentSide < 0 || currentSide >= static_cast<int>(sides.size()))
        return false;
    const auto side = std::dynamic_pointer_cast<vnLineSegment>(sides[currentSide].lock());
    if (!side)
        return false;
    // Read into locals first, so that a side with one unusable end leaves the caller's points
    // unchanged.
    s_point a;
    s_point b;
    if (!side->GetStartPoint(a) || !side->GetEndPoint(b))
        return false;
    start = a;
    end = b;
    return true;
}

void vnPolyLineCollection::SetPartSelected(const vnItemRef& part, bool value)
{
    if (const vnItemPtr item = part.lock())
        item->SetSelected(value);
}

void vnPolyLineCollection::SetPartsSelected(const vnItemRefList& parts, bool value)
{
    for (const vnItemRef& part : parts)
        SetPartSelected(part, value);
}

void vnPolyLineCollection::SetAllPartsSelected(bool value)
{
    SetPartsSelected(vertices, value);
    SetPartsSelected(sides, value);
}

void vnPolyLineCollection::SetPartPermanent(const vnItemRef& part, bool value)
{
    const vnItemPtr item = part.lock();
    // Every change of the selection passes here for every part: the record
    // is copied only when the flag changes.
    if (!item || item->GetDisplayProperties()->IsPermanent(item->GetDisplayKind()) == value)
        return;
    // The properties are read-only through the getter, so the change is made on a copy and handed
    // back through the setter.
    vnDisplayProperties properties = *item->GetDisplayProperties();
    properties.SetPermanent(value);
    item->SetDisplayProperties(properties);
}

void vnPolyLineCollection::SetAllPartsPermanent(bool value)
{
    for (const vnItemRef& part : vertices)
        SetPartPermanent(part, value);
    for (const vnItemRef& part : sides)
        SetPartPermanent(part, value);
}

void vnPolyLineCollection::MakePartPermanent(const vnItemRef& part)
{
    const vnItemPtr item = part.lock();
    if (!item)
        return;
    // The flag of a user's vertex is remembered the first time only. A second call would see the
    // value set below and lose what the user had.
    if (IsUserVertex(*item) && userPermanence.find(item.get()) == userPermanence.end()) {
        const vnDisplayProperties* properties = item->GetDisplayProperties();
        userPermanence.emplace(
            item.get(), std::make_pair(vnItemRef(item), properties->IsPermanent(item->GetDisplayKind())));
    }
    SetPartPermanent(part, true);
}

void vnPolyLineCollection::ReleaseUserVertices()
{
    // Puts the remembered flags back. The map is keyed by address but works through the weak
    // reference, so a vertex that has died is skipped.
    for (const auto& entry : userPermanence)
        SetPartPermanent(entry.second.first, entry.second.second);
    userPermanence.clear();
}

bool vnPolyLineCollection::IsUserVertex(const vnItem&) const
{
    // With this answer userPermanence stays empty, TakeableVertex may take any vertex and
    // DeleteAllParts selects them all.
    return false;
}

bool vnPolyLineCollection::AcceptsCount(const SymScalar& count) const
{
    return IsCountAcceptable(count);
}

void vnPolyLineCollection::DeleteSelectedParts(vnDoc* doc)
{
    if (doc)
        doc->DeleteSelectedItems();
}

void vnPolyLineCollection::DetachSelectedVertices(vnDoc*) {}

bool vnPolyLineCollection::IsTiedToVertices() const
{
    return true;
}

vnItemRef vnPolyLineCollection::CreateVertex(const s_point& position, int)
{
    // Without a document the reference is empty; Rebuild then draws no side to that vertex. The
    // index plays no part here.
    if (!document)
        return {};
    return document->AddPoint(position, SCReal(0));
}

int vnPolyLineCollection::FindNearestSide(const s_point& point, vnItemRef& first, vnItemRef& second) const
{
    int answer = -1;
    bool found = false;
    SCReal best;
    // As many sides as vertices means a closed chain; an open one has one side fewer.
    const bool closed = vertices.size() == sides.size();
    std::shared_ptr<vnPoint> previous;
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        // Gives the first vertex the last one as its neighbour, so the closing side is examined
        // first.
        if (!previous && k == 0 && closed)
            previous = AsPoint(vertices.back());
        const std::shared_ptr<vnPoint> current = AsPoint(vertices[k]);
        if (previous && current) {
            // Distance is measured to the middle of the side, not to its nearest point. On a tie
            // the side examined earlier stays.
            const s_point middle = Midpoint(previous->GetPosition(), current->GetPosition());
            const SCReal distance = s_vector::Distance(point, middle);
            if (!found || distance < best) {
                found = true;
                best = distance;
                first = previous;
                second = current;
                // A side is numbered by its first vertex: k = 3 gives side 2, and k = 0 is the
                // closing side, which with 5 vertices is side 4.
                answer = k == 0 ? static_cast<int>(vertices.size()) - 1 : static_cast<int>(k) - 1;
            }
        }
        // Also taken over when it is null, so a vertex that is gone or no point rules out the
        // sides on both sides of it.
        previous = current;
    }
    return answer;
}

void vnPolyLineCollection::Drag(const s_point& from, const s_point& to, int mode)
{
    if (mode != 1)
        return;
    if (selectedFlag) {
        vnItemRef first;
        vnItemRef second;
        const int side = FindNearestSide(to, first, second);
        // Without two live neighbouring vertices there is no side to move to:
        // the label stays where it was.
        if (side < 0)
            return;
        dragHeld = true;
        dragPoint = to;
        // Set before the ends are copied below; from here until OnDragEnd the label follows those
        // copies.
        SetCurrentSide(side);
        const auto a = AsPoint(first);
        const auto b = AsPoint(second);
        if (a && b) {
            heldSideStart = a->GetPosition();
            heldSideEnd = b->GetPosition();
        }
    } else if (IsObjectMarked()) {
        // The object is marked but the collection's own flag is off: the label moves freely by the
        // distance dragged instead of jumping to another side.
        selectedFlag = false;
        DragBy(to - from, 1);
    }
}

void vnPolyLineCollection::OnDragEnd(int selectedCount)
{
    if (selectedCount != 1)
        return;
    if (!selectedFlag) {
        if (IsObjectMarked())
            vnAttachedItem::OnDragEnd(1);
        return;
    }
    // From here GetCurrentSideEnds reads the live side again.
    dragHeld = false;
    if (!document)
        return;
    document->ClearSelection();
    document->SelectItems(sides, true, false);
    // Hides all the sides; for a symbolic count the current one alone is shown again below.
    document->ShowSelectedItems(false);
    // The drag may have changed currentSide, and the indices ToEngineIndex gives depend on it, so
    // the vertices are indexed anew.
    AttachAllVertices(document, false);
    ClampCurrentSide();
    if (IsCountSymbolic() && currentSide < static_cast<int>(sides.size())) {
        document->SelectItems({sides[currentSide]}, true, false);
        document->ShowSelectedItems(true);
    }
    document->ClearSelection();
    AttachToCurrentSide();
}

void vnPolyLineCollection::AttachAllVertices(vnDoc* doc, bool attach)
{
    if (!doc)
        return;
    const vnItemRef self = doc->FindItem(GetSCGObject(), false);
    // Ties need the collection's own item. When the document does not find it, nothing is
    // attached.
    if (self.expired())
        return;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (attach)
            AttachVertex(doc, self, vertices[i], static_cast<int>(i));
        else
            ReindexVertex(doc, self, vertices[i], static_cast<int>(i));
    }
}

bool vnPolyLineCollection::Rebuild(vnDoc* doc, const vnItemRef& self)
{
    if (!doc)
        return false;
    // A refused count leaves everything as it is, without an undo step.
    if (!AcceptsCount(GetCount()))
        return false;
    // Committed at the end, and only when something changed.
    vnDocUndo undo(doc, UpdateLabel());
    // One resolve when the parts are laid out, not one per tie.
    vnDocResolveConstraints batch(doc);
    vnItemRefList savedSelection;
    // The steps below clear and replace the selection, so the selection, the flag and the mark are
    // saved here and put back at the end.
    doc->GetSelection(savedSelection);
    const bool savedFlag = selectedFlag;
    const bool savedMark = IsObjectMarked();
    bool changed = false;

    if (!vertices.empty()) {
        const int c = GetRoundedCount();
        // A closed chain has as many vertices as sides, an open one one more: a count of 5 asks
        // for 5 or 6 vertices.
        const int n = IsClosed() ? c : c + 1;
        changed = Resize(doc, n, self);
    } else {
        std::vector<s_point> positions;
        // When no positions can be computed the chain stays empty, and this part reports no
        // change.
        if (ComputeVertexPositions(positions)) {
            changed = true;
            vnItemRef previous;
            for (std::size_t i = 0; i < positions.size(); ++i) {
                const vnItemRef vertex = CreateVertex(positions[i], static_cast<int>(i));
                AttachVertex(doc, self, vertex, static_cast<int>(i));
                vertices.push_back(vertex);
                MakePartPermanent(vertex);
                if (!previous.expired() && !vertex.expired()) {
                    // The new vertex comes first and the previous one second, the same order
                    // RebuildSides uses.
                    const vnItemRef side = doc->AddLineSegment(vertex, previous);
                    MakePartPermanent(side);
                    sides.push_back(side);
                }
                previous = vertex;
            }
            // The closing side is added last, so its index is the number of vertices less one, as
            // FindNearestSide and AttachToCurrentSide expect.
            if (IsClosed() && vertices.size() > 1 && !vertices.front().expired() && !previous.expired()) {
                const vnItemRef side = doc->AddLineSegment(previous, vertices.front());
                MakePartPermanent(side);
                sides.push_back(side);
            }
            ClampCurrentSide();
        }
    }

    if (currentSide >= 0 && currentSide < static_cast<int>(sides.size())) {
        doc->ClearSelection();
        doc->SelectItems({sides[currentSide]}, true, false);
        // A symbolic count keeps its current side visible; with an integer count it is hidden.
        if (doc->ShowSelectedItems(IsCountSymbolic()))
            changed = true;
        doc->ClearSelection();
    }
    doc->SelectItems(savedSelection, true, true);
    // Written after the selection is restored, because SetSelected changes both the flag and the
    // mark.
    selectedFlag = savedFlag;
    SetObjectMarked(savedMark);
    AttachToCurrentSide();
    // The count the parts now stand for; the next Resize compares against it.
    builtCount = GetCount();
    if (changed)
        undo.Commit();
    return changed;
}

int vnPolyLineCollection::TakeableVertex(int k) const
{
    const int size = static_cast<int>(vertices.size());
    // A vertex that has died counts as generated, so its stale reference can be dropped too.
    const auto generated = [&](int i) {
        const vnItemPtr item = vertices[i].lock();
        return !item || !IsUserVertex(*item);
    };
    // Tries k, then the vertices after it, then those before it. With 5 vertices and k = 2 the
    // order is 2, 3, 4, 1, 0. The answer is -1 when all belong to the user.
    if (k >= 0 && k < size && generated(k))
        return k;
    for (int i = k + 1; i < size; ++i)
        if (generated(i))
            return i;
    for (int i = std::min(k, size) - 1; i >= 0; --i)
        if (generated(i))
            return i;
    return -1;
}

void vnPolyLineCollection::DeleteAllParts(vnDoc* doc)
{
    // The permanent flag is lifted before the parts are selected and deleted. It also reaches the
    // user's vertices, so ReleaseUserVertices has to come after it to bring their own flags back.
    SetAllPartsPermanent(false);
    for (const vnItemRef& part : vertices)
        if (const vnItemPtr item = part.lock())
            item->SetSelected(!IsUserVertex(*item));
    SetPartsSelected(sides, true);
    ReleaseUserVertices();
    DeleteSelectedParts(doc);
    vertices.clear();
    sides.clear();
    currentSide = 0;
}

void vnPolyLineCollection::RebuildSides(vnDoc* doc)
{
    // The sides whose two ends survived keep their items; only the sides
    // around inserted or removed vertices are asked of the document.
    std::map<std::pair<const gobject*, const gobject*>, vnItemRef> kept;
    for (const vnItemRef& ref : sides) {
        const auto side = std::dynamic_pointer_cast<vnLineSegment>(ref.lock());
        if (!side)
            continue;
        const gobject* a = side->GetFirstPointObject();
        const gobject* b = side->GetSecondPointObject();
        // The pair is ordered by address, so a side is found whichever way round its ends are
        // given.
        kept[{std::min(a, b), std::max(a, b)}] = ref;
    }
    sides.clear();
    const auto join = [&](const vnItemRef& first, const vnItemRef& second) {
        const vnItemPtr a = first.lock();
        const vnItemPtr b = second.lock();
        if (!a || !b)
            return;
        const gobject* oa = a->GetSCGObject().Get();
        const gobject* ob = b->GetSCGObject().Get();
        const auto found = kept.find({std::min(oa, ob), std::max(oa, ob)});
        // Asks for a new segment when no side joined these two points before, or when that side
        // has since died.
        vnItemRef side = found != kept.end() && !found->second.expired() ? found->second
                                                                         : doc->AddLineSegment(first, second);
        MakePartPermanent(side);
        sides.push_back(side);
    };
    // Side i joins vertices i and i + 1. This holds while all vertices are alive; a dead one gets
    // no side, and later sides move down.
    for (std::size_t i = 1; i < vertices.size(); ++i)
        join(vertices[i], vertices[i - 1]);
    if (IsClosed() && vertices.size() > 1)
        join(vertices.back(), vertices.front());
}

bool vnPolyLineCollection::Resize(vnDoc* doc, int n, const vnItemRef& /*self*/)
{
    if (!doc)
        return false;
    const SymScalar count = GetCount();
    // n counts vertices, not sides. An open chain of kMaxCount sides has one vertex more, hence
    // the extra one.
    const int limit = kMaxCount + 1;
    if (!AcceptsCount(count) || n < 0 || n > limit)
        return false;
    vnDocUndo undo(doc, UpdateLabel());
    const bool closed = IsClosed();
    // Text and number are both compared: a count written with a variable keeps its text when the
    // variable goes from 5 to 6, and only the number tells.
    const bool changed = builtCount.GetText(15) != count.GetText(15) ||
                         builtCount.GetValue().x != count.GetValue().x ||
                         static_cast<int>(vertices.size()) != n;
    if (!changed)
        return false;

    doc->ClearSelection();
    SymScalar evaluated = count;
    // Makes the count's number fit the vertices before the positions are computed: 6 vertices
    // stand for 6 when closed and for 5 when open.
    evaluated.SetValue(SCReal(closed ? n : n - 1));
    SetCount(evaluated);

    std::vector<s_point> positions;
    // Without positions there is no chain to lay out, so all generated parts go. This still counts
    // as a change and is committed.
    if (!ComputeVertexPositions(positions)) {
        DeleteAllParts(doc);
        doc->Modify(true);
        undo.Commit();
        return true;
    }

    ClampCurrentSide();
    const int v = static_cast<int>(vertices.size());
    if (n > v) {
        // The current side is where the chain opens to take the new vertices, so it is removed
        // first.
        if (currentSide < static_cast<int>(sides.size())) {
            const vnItemRef side = sides[currentSide];
            SetPartPermanent(side, false);
            SetPartSelected(side, true);
            DeleteSelectedParts(doc);
        }
        // With no vertices the -1 makes the block start at index 0.
        const int old = v == 0 ? -1 : currentSide;
        const int add = n - v;
        // Moves to about the middle of the new block. From side 2 with 3 new vertices, 3 * 0.5 +
        // 0.5 truncates to 2, and side 4 becomes current.
        currentSide = std::max(0, old) + static_cast<int>(add * 0.5 + 0.5);
        // The new vertices go in one block after the old current side.
        vnItemRefList added;
        added.reserve(static_cast<std::size_t>(add));
        for (int i = 0; i < add; ++i) {
            const int index = old + 1 + i;
            // Fewer positions than asked for mean fewer vertices, never a read past the end.
            if (index >= static_cast<int>(positions.size()))
                break;
            const vnItemRef vertex = CreateVertex(positions[index], index);
            MakePartPermanent(vertex);
            added.push_back(vertex);
        }
        // The insertion place matches the indices used above: with old = 2 the block takes places
        // 3 onwards and the former vertex 3 moves behind it.
        vertices.insert(vertices.begin() + (old + 1), added.begin(), added.end());
    } else {
        for (int j = 0; j < v - n; ++j) {
            const int size = static_cast<int>(vertices.size());
            const int bound = size - (closed ? 3 : 2);
            currentSide = std::clamp<int>(currentSide, 0, std::max(0, size - 1));
            const int taken = TakeableVertex(currentSide);
            if (taken < 0)
                break;
            // Stepping back in even rounds takes vertices from both sides of the current one in
            // turn. Closed, from 7 to 5 vertices at side 2 with all of them takeable: round 0
            // takes vertex 2 and steps to side 1, round 1 takes vertex 1 and stays at side 1.
            if (taken == currentSide && (((j % 2) == 0 && currentSide != 0) || currentSide == bound) &&
                currentSide > 0)
                --currentSide;
            // A copy, because the erase below destroys the entry in the list.
            const vnItemRef vertex = vertices[taken];
            SetPartPermanent(vertex, false);
            SetPartSelected(vertex, true);
            vertices.erase(vertices.begin() + taken);
        }
        // The vertices taken in the loop were just selected; they are deleted here together.
        DeleteSelectedParts(doc);
    }

    doc->ClearSelection();
    if (IsTiedToVertices()) {
        doc->SelectItems(vertices, true, false);
        DetachSelectedVertices(doc);
        doc->ClearSelection();
    } else if (GeometryEngine* engine = doc->GetGeometryEngine()) {
        // A chain with no edge to its points (one the engine has just made)
        // has nothing to untie; the engine's marks are cleared as untying
        // would.
        engine->ClearSelection();
    }
    // Done after the old ties are gone, because insertions and removals have shifted the indices.
    AttachAllVertices(doc, true);
    // The two lists can differ in length, for instance when the user's vertices could not be
    // taken; the surplus vertices stay where they are.
    const std::size_t moved = std::min(vertices.size(), positions.size());
    for (std::size_t i = 0; i < moved; ++i)
        if (const auto point = AsPoint(vertices[i]))
            point->SetPosition(positions[i]);

    RebuildSides(doc);
    ClampCurrentSide();
    doc->Modify(true);
    undo.Commit();
    return true;
}

// ---- vnPolygonPolyLineCollection ----

int vnPolygonPolyLineCollection::ToEngineIndex(int index) const
{
    // Vertices up to the current side count from the front, later ones from the back, so the last
    // is -1. Closed with a count of 6 and current side 2, indices 0 to 2 stay and 3 to 5 become -3
    // to -1.
    if (index <= currentSide)
        return index;
    const int c = GetTruncatedCount();
    return IsClosed() ? index - c : index - c - 1;
}

void vnPolygonPolyLineCollection::ShowCurrentSide(bool value)
{
    // With an integer count the side is left as it is.
    if (!IsCountSymbolic() || currentSide < 0 || currentSide >= static_cast<int>(sides.size()))
        return;
    const vnItemPtr side = sides[currentSide].lock();
    if (!side)
        return;
    side->SetSelected(value);
    vnDisplayProperties properties = *side->GetDisplayProperties();
    properties.SetVisible(value);
    side->SetDisplayProperties(properties);
}

bool vnPolygonPolyLineCollection::ResizeWithPolygon(vnDoc* doc, int n, const vnItemRef& self)
{
    if (!doc)
        return false;
    vnDocUndo undo(doc, _("Update Polygon"));
    gcurvilinear_polygon* engineLayout = nullptr;
    if (const vnItemPtr item = polygon.lock()) {
        const SCGObject polygonObject = item->GetSCGObject();
        // The code is checked before the static cast, which does no check of its own.
        if (polygonObject && polygonObject->type_code() == kPolygonCode) {
            engineLayout = static_cast<gcurvilinear_polygon*>(polygonObject.Get());
        }
    }
    // Nothing is touched before the resize knows it will happen.
    const SymScalar count = GetCount();
    // The same tests Resize makes, done ahead because the polygon loses its sides before Resize is
    // called.
    const bool refused = !AcceptsCount(count) || n < 0 || n > kMaxCount + 1;
    if (refused)
        return false;
    // The polygon lets go of its sides first, so that deleting a vertex does
    // not take the polygon with it.
    if (engineLayout != nullptr)
        engineLayout->clear_sides();
    // The polygon is laid out again below even when this reports no change, since its sides have
    // already been cleared.
    const bool changed = vnPolyLineCollection::Resize(doc, n, self);

    if (const vnItemPtr item = polygon.lock()) {
        bool laidOut = false;
        if (vertices.size() >= 3 && engineLayout != nullptr) {
            const vnItemPtr first = vertices.front().lock();
            const vnItemPtr last = vertices.back().lock();
            // The polygon is kept when a segment joins the last vertex to the first; without it
            // the outline is not closed.
            if (first && last &&
                !doc->FindEquivalentLineSegment(first->GetSCGObject(), last->GetSCGObject()).expired()) {
                const std::size_t size = vertices.size();
                for (std::size_t i = 1; i <= size; ++i) {
                    const vnItemPtr a = vertices[i - 1].lock();
                    // The remainder closes the ring: with 5 vertices, i = 5 pairs vertices 4 and
                    // 0.
                    const vnItemPtr b = vertices[i % size].lock();
                    gobject* pa = a ? a->GetSCGObject().AsPoint() : nullptr;
                    gobject* pb = b ? b->GetSCGObject().AsPoint() : nullptr;
                    if (pa == nullptr || pb == nullptr)
                        continue;
                    engineLayout->add_side(engineLayout->side_between(pa, pb, true));
                }
                laidOut = true;
            }
        }
        if (!laidOut) {
            // Cleared first, so that the deletion takes the polygon item and nothing else that
            // happened to be selected.
            doc->ClearSelection();
            item->SetSelected(true);
            doc->DeleteSelectedItems();
        }
    }
    if (changed) {
        doc->Modify(true);
        undo.Commit();
    }
    return changed;
}

// Does nothing here; MakePolygon calls it just before the document makes the polygon, while the
// sides are selected.
void vnPolygonPolyLineCollection::AddPolygonSides(vnDoc*) {}

bool vnPolygonPolyLineCollection::HasPolygon() const
{
    const vnItemPtr made = polygon.lock();
    // A live item is not enough: it must also be in the document's item set, since something else
    // may keep a removed item alive.
    return made && document && document->GetItemSet() && document->GetItemSet()->FindShared(made.get());
}

vnItemRef vnPolygonPolyLineCollection::MakePolygon()
{
    // Returns the reference as it stands, which is empty if no polygon was ever made.
    if (!document || vertices.size() < 3 || HasPolygon())
        return polygon;
    vnDocUndo undo(document, _("Add Polyogn"));
    document->ClearSelection();
    document->SelectItems(sides, true, false);
    // Comes after the other sides are selected, because the current side of a symbolic count is
    // selected and made visible on its own. It is hidden again once the polygon has been tried.
    ShowCurrentSide(true);
    AddPolygonSides(document);
    // The list passed is empty; the chain's sides are at this point the document's selection.
    const vnItemRef made = document->AddPolygon(vnItemRefList());
    if (!made.expired()) {
        polygon = made;
        undo.Commit();
    }
    ShowCurrentSide(false);
    document->ClearSelection();
    return polygon;
}

bool vnPolygonPolyLineCollection::MatchesVertices(const vnItemRefList& list) const
{
    // The order of the list does not matter, but the lengths must agree and a dead reference makes
    // the match fail.
    if (list.size() != vertices.size())
        return false;
    for (const vnItemRef& ref : list) {
        const vnItemPtr item = ref.lock();
        if (!item)
            return false;
        const bool found = std::any_of(vertices.begin(), vertices.end(),
                                       [&](const vnItemRef& vertex) { return vertex.lock() == item; });
        if (!found)
            return false;
    }
    return true;
}
