// Polygons and regular polygons (N-gons) in document XML. A polygon lists its
// sides as "polygon_segment" children, each straight or running along a curve
// approximation or an N-gon; an N-gon lists its vertex points and sides as
// "ngon_item" children. Both are made at the end tag.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "doc/items/vnNgon.h"
#include "doc/items/vnPolygon.h"
#include "doc/vnDoc.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "doc/xml/vnDocXmlParser.h"
#include "engine/graph/gcurve_approximation.h"
#include "engine/graph/gcurvilinear_polygon.h"
#include "engine/graph/gob_list.h"
#include "engine/symbolic/SymGCurveApproximation.h"
#include "engine/symbolic/SymGCurvilinearPolygon.h"
#include "engine/symbolic/SymGNgon.h"
#include "expr/core/SymExpression.h"
#include "wxext/wxXmlOutputStream.h"

namespace {

// The reader looks up a side's segment_object as soon as the side's start tag is read, so an N-gon
// has to come earlier in the document than a polygon that runs along it. Keep the two kinds in
// separate passes for that reason.
constexpr int kCollectionsPass = 6;
constexpr int kPolygonsPass = 7;
// WritePolygon picks a static_cast by these two codes, so each must equal the type_code() of
// exactly the side class it is cast to.
constexpr int kCurveApproximationSideCode = 37;
constexpr int kNgonSideCode = 38;

// Moves x half a unit away from zero and cuts off the fraction: 2.5 becomes 3, -2.5 becomes -3 and
// -0.4 becomes 0. NaN fails the x > 0 test, stays NaN through trunc and ends as 0.
int RoundHalfAway(double x)
{
    const double rounded = x > 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
    // Converting a double that doesn't fit into an int is undefined behaviour, so the range is
    // tested before the cast. Infinities, NaN and magnitudes above 1e9 give 0.
    if (!std::isfinite(rounded) || rounded > 1e9 || rounded < -1e9)
        return 0;
    return static_cast<int>(rounded);
}

// An expired reference, an item without a geometric object and an object of another type all give
// false, so callers can pass the result of a lookup directly.
bool IsLivePoint(const vnItemRef& item)
{
    const vnItemPtr live = item.lock();
    const SCGObject object = live ? live->GetSCGObject() : SCGObject();
    return object && object->type_code() == gobject::kCodePoint;
}

// Builds the polygon from sides gathered by DXH_PolygonSegment through a shared vector: the start
// tag empties it, the child elements fill it and the end tag reads it. As there is one vector for
// both handlers, a polygon inside another would wipe the outer one's sides.
class DXH_Polygon : public vnDocXmlParser::vnDocXmlHandler
{
public:
    DXH_Polygon(vnDocXmlParser* owner, std::shared_ptr<std::vector<vnDoc::PolygonSide>> sides)
        : vnDocXmlHandler(owner), m_sides(std::move(sides))
    {
    }

    // Leaves m_sides alone, because the vector also belongs to the segment handler; StartElement
    // empties it.
    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_id.clear();
        m_drawIndex = -1;
    }

    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        m_id = GetAttribute(attributes, L"id");
        m_drawIndex = ParseInt(GetAttribute(attributes, L"draw_index"));
        parser->RegisterItem(name, vnItemRef(), -1);
        // The vector outlives the element, so sides of the previous polygon would otherwise be
        // joined to this one. It has to happen at the start tag, before the children append.
        m_sides->clear();
    }

    // Takes one of two routes: with polygon_segment children the polygon is made from their sides,
    // otherwise from the corners named by the "parent" references.
    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        if (doc == nullptr)
            return;
        doc->ClearSelection();
        vnItemRef polygon;
        if (!m_sides->empty()) {
            vnItemRefList points;
            for (const vnDoc::PolygonSide& side : *m_sides) {
                // Each side adds both its ends, so shared corners repeat: a triangle A-B, B-C, C-A
                // gives A, B, B, C, C, A. Expired ends are left out here, though the side itself
                // is still passed on.
                if (!side.start.expired())
                    points.push_back(side.start);
                if (!side.end.expired())
                    points.push_back(side.end);
            }
            polygon = doc->AddPolygon(*m_sides, points);
            LinkCollections(polygon);
        } else {
            vnItemRefList points;
            std::vector<SCGObject> corners;
            const unsigned count = parser->GetChildReferenceCount(L"parent");
            for (unsigned i = 0; i < count; ++i) {
                const vnItemRef item = parser->GetItemById(parser->GetParentId(i));
                // Points and corners grow together, so equal indexes mean the same item. A parent
                // that can't be locked is missing from both.
                if (const vnItemPtr live = item.lock()) {
                    points.push_back(item);
                    corners.push_back(live->GetSCGObject());
                }
            }
            polygon = doc->AddPolygon(corners, points);
        }
        // Leaving here keeps m_id from being registered for a polygon that wasn't made.
        if (polygon.expired()) {
            parser->CountDroppedElement();
            return;
        }
        parser->SetItemDrawIndex(m_drawIndex, polygon);
        doc->ClearSelection();
        ApplyDisplayProperties(polygon, parser->GetDisplayProperties());
        parser->RegisterItem(m_id, polygon, -1);
    }

private:
    // A curve approximation or N-gon whose every vertex starts one of the
    // sides, one side per vertex, takes the polygon as its own.
    void LinkCollections(const vnItemRef& polygon)
    {
        if (polygon.expired())
            return;
        // Holds one start per side, dead ones included, so its length equals the number of sides
        // when it is compared with a collection's vertices.
        vnItemRefList starts;
        for (const vnDoc::PolygonSide& side : *m_sides)
            starts.push_back(side.start);
        for (const vnDoc::PolygonSide& side : *m_sides) {
            // Kind 0 is a side without a curve or N-gon to link. Several sides may name the same
            // carrier; it is then tested for each and given the same polygon again.
            if (side.kind != 1 && side.kind != 2)
                continue;
            const auto collection =
                std::dynamic_pointer_cast<vnPolygonPolyLineCollection>(side.carrier.lock());
            if (collection && collection->MatchesVertices(starts))
                collection->SetPolygon(polygon);
        }
    }

    std::shared_ptr<std::vector<vnDoc::PolygonSide>> m_sides;
    std::wstring m_id;
    int m_drawIndex = -1;
};

class DXH_PolygonSegment : public vnDocXmlParser::vnDocXmlHandler
{
public:
    DXH_PolygonSegment(vnDocXmlParser* owner, std::shared_ptr<std::vector<vnDoc::PolygonSide>> sides)
        : vnDocXmlHandler(owner), m_sides(std::move(sides))
    {
    }

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        vnDoc::PolygonSide side;
        side.start = parser->GetItemById(GetAttribute(attributes, L"pt1"));
        side.end = parser->GetItemById(GetAttribute(attributes, L"pt2"));
        side.carrier = parser->GetItemById(GetAttribute(attributes, L"segment_object"));
        const std::wstring& type = GetAttribute(attributes, L"type");
        // The || binds tighter than the ?:, so "curve" and "arc" both give 1, "ngon" gives 2, and
        // anything else, including "segment" and an empty type, gives 0.
        side.kind = type == L"curve" || type == L"arc" ? 1 : (type == L"ngon" ? 2 : 0);
        // A side between dead items has no ends to join; its live end still
        // counts among the polygon's points.
        if (!IsLivePoint(side.start) && !IsLivePoint(side.end))
            return;
        // Sides are kept in document order. One live point is enough: a side with a live pt1 and a
        // missing pt2 is stored, while one whose two ends are live items but not points has been
        // dropped above.
        m_sides->push_back(side);
    }

private:
    std::shared_ptr<std::vector<vnDoc::PolygonSide>> m_sides;
};

// Keeps the attributes, with the centre and radius points as id text, until the end tag, when the
// child references are in and the N-gon can be made in one go.
class DXH_Ngon : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    // One handler object serves every ngon element, so the values of the previous one must be put
    // back to their defaults.
    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_id.clear();
        m_centre.clear();
        m_radius.clear();
        m_index = -1;
        m_drawIndex = -1;
        m_position = s_point();
        m_symbolIndex = 1;
    }

    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        m_id = GetAttribute(attributes, L"id");
        m_index = ParseInt(GetAttribute(attributes, L"index"));
        m_drawIndex = ParseInt(GetAttribute(attributes, L"draw_index"));
        m_centre = GetAttribute(attributes, L"center_pt");
        m_radius = GetAttribute(attributes, L"radius_pt");
        m_position = ParsePoint(GetAttribute(attributes, L"x"), GetAttribute(attributes, L"y"));
        // Parsed as a double and rounded only in EndElement, so 2.6 selects side 3.
        ParseDouble(GetAttribute(attributes, L"symbol_index"), m_symbolIndex);
        OpenItemScope(name);
    }

    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        const vnValueRef sides = parser->GetValue(L"sides");
        // Without a document or a scalar "sides" value there is nothing to build from, and neither
        // the item nor its id is registered.
        if (doc == nullptr || !sides.GetExpression(0).IsScalar())
            return;
        const vnItemRefList points = Resolve(L"point");
        const vnItemRefList segments = Resolve(L"segment");
        const vnItemRef item =
            doc->AddNgon(parser->GetItemById(m_centre), parser->GetItemById(m_radius), sides, false);
        if (const auto ngon = std::dynamic_pointer_cast<vnNgon>(item.lock())) {
            ngon->SetVertices(points);
            // Runs with the side that is current before the stored one is applied; the second call
            // below repeats it once SetCurrentSide has taken the value from the document.
            ngon->AttachToCurrentSide();
            ngon->SetSides(segments);
            ngon->SetCurrentSide(RoundHalfAway(m_symbolIndex));
            ngon->AttachToCurrentSide();
            ngon->AttachAllVertices(doc, true);
        } else {
            parser->CountDroppedElement();
        }
        ApplyPosition(item, m_position);
        ApplyDisplayProperties(item, parser->GetDisplayProperties());
        parser->RegisterItem(m_id, item, m_index);
        parser->SetDrawIndex(m_drawIndex);
    }

private:
    // Adds one entry per reference without filtering, so entry i belongs to reference i. Skipping
    // ids that find nothing would shift the later vertices and sides out of place.
    vnItemRefList Resolve(const std::wstring& list)
    {
        vnItemRefList items;
        const unsigned count = parser->GetChildReferenceCount(list);
        for (unsigned i = 0; i < count; ++i)
            items.push_back(parser->GetItemById(parser->GetChildReference(list, i)));
        return items;
    }

    std::wstring m_id;
    std::wstring m_centre;
    std::wstring m_radius;
    int m_index = -1;
    int m_drawIndex = -1;
    s_point m_position;
    double m_symbolIndex = 1;
};

} // namespace

void RegisterPolygonElementHandlers(vnDocXmlParser& parser)
{
    // Both handlers must get this same vector, as it is their only link. Each call makes a new
    // one, so parsers don't mix their sides.
    const auto sides = std::make_shared<std::vector<vnDoc::PolygonSide>>();
    parser.RegisterHandler(L"polygon", std::make_shared<DXH_Polygon>(&parser, sides));
    parser.RegisterHandler(L"polygon_segment", std::make_shared<DXH_PolygonSegment>(&parser, sides));
    parser.RegisterHandler(L"ngon", std::make_shared<DXH_Ngon>(&parser));
}

// ---- Writer ----

void vnDocXmlOutputVisitor::WritePolygon(vnPolygon& item, const vnItemRef& self)
{
    if (!ShouldWrite(kPolygonsPass, self))
        return;
    m_stream->StartElement("polygon");
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    const SCGObject object = item.GetSCGObject();
    // An object of another class is written without polygon_segment children, which sends the
    // reader to its "parent" route.
    const auto* polygon = object ? dynamic_cast<const gcurvilinear_polygon*>(object.Get()) : nullptr;
    if (polygon != nullptr) {
        gob_list_iterator walk(polygon->sides());
        for (gobject* entry = walk.first_live(); entry != nullptr; entry = walk.next_live()) {
            const auto* side = dynamic_cast<const gpolygon_segment*>(entry);
            if (side == nullptr)
                continue;
            // These values stay for a side that matches none of the branches below; the reader
            // then takes it as kind 0.
            unsigned long carrier = 0;
            const wchar_t* type = L"";
            if (entry->type_code() == kCurveApproximationSideCode) {
                const auto* along = static_cast<const SymGCurveApproximationPolygonSegment*>(side);
                const auto* approximation = dynamic_cast<const gcurve_approximation*>(along->carrier());
                carrier = GetObjectItemId(along->carrier());
                // The distinction is made afresh from the approximation on each write, since the
                // reader stores "arc" and "curve" as the same kind.
                type = approximation != nullptr && approximation->joins_any_nodes() ? L"arc" : L"curve";
            } else if (entry->type_code() == kNgonSideCode) {
                const auto* along = static_cast<const SymGNgonPolygonSegment*>(side);
                carrier = GetObjectItemId(static_cast<const gobject*>(along->ngon()));
                type = L"ngon";
            } else if (dynamic_cast<const SymGPolygonSegment*>(side) != nullptr) {
                type = L"segment";
            }
            m_stream->StartElement("polygon_segment");
            m_stream->WriteAttribute("pt1", GetObjectItemId(side->first()));
            m_stream->WriteAttribute("pt2", GetObjectItemId(side->second()));
            m_stream->WriteAttribute("segment_object", carrier);
            m_stream->WriteAttribute("type", type);
            m_stream->EndElement();
        }
    }
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

void vnDocXmlOutputVisitor::VisitNgon(vnNgon& item, const vnItemRef& self)
{
    // Pass 0 only marks the item and produces no output; the element itself is written in the
    // collections pass.
    if (m_pass == 0) {
        MarkAttachedItem(item, self);
        return;
    }
    if (!ShouldWrite(kCollectionsPass, self))
        return;
    m_stream->StartElement("ngon");
    WriteItemHeader(self);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    m_stream->WriteAttribute("center_pt", GetItemId(item.GetCentre()));
    // The first vertex serves as the radius point, which the reader hands to AddNgon together with
    // the centre.
    m_stream->WriteAttribute("radius_pt", GetItemId(item.GetFirstVertex()));
    WriteIntAttribute("symbol_index", item.GetCurrentSide());
    WriteAttachedPosition(item, false);
    // The reader makes no N-gon unless "sides" comes back as a scalar, so this value can't be left
    // out.
    WriteSymScalar("sides", SymExpression(item.GetCount()), true);
    // Order matters here: the reader passes the lists to SetVertices and SetSides just as they
    // come.
    WriteCollectionItems(item.GetVertices(), item.GetSides(), "ngon_item");
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}
