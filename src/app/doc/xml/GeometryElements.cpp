// Points, segments, lines, axes, circles, conics, vectors and arcs in
// document XML: the writer's visits and the handlers that rebuild the items
// at the element's start tag. Every point is stored free at its position; the
// constraints that tie it to other objects have elements of their own.

#include "doc/items/vnCircle.h"
#include "doc/items/vnConic.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLineCacheItem.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "doc/xml/vnDocXmlParser.h"
#include "engine/GeometryEngine.h"
#include "engine/SCGObject.h"
#include "engine/graph/gcentral_conic.h"
#include "engine/graph/gellipse.h"
#include "engine/graph/gobject.h"
#include "engine/graph/gsegment.h"
#include "geom/s_ellipse.h"
#include "geom/s_line.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"
#include "wxext/wxXmlOutputStream.h"

#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr int kPointsPass = 1;
constexpr int kLinesPass = 2;
constexpr int kArcsPass = 5;
constexpr int kParabolaType = 2;

// The text whole as a finite decimal number, locale-free; false (value
// untouched) otherwise.
constexpr auto ReadNumber = &vnDocXmlParser::vnDocXmlHandler::ParseDouble;

// Ends nearer than this are one point as the file holds them (their
// coordinates are written to ten decimals): the line through them is not
// told by their places, so the segment's or vector's own line is written
// beside them, and read back onto it.
constexpr double kMeetingEnds = 1e-9;

// The segment or vector whose ends meet; null for any other object.
gsegment* WithMeetingEnds(const SCGObject& object)
{
    auto* segment = dynamic_cast<gsegment*>(object.Get());
    if (segment == nullptr || segment->first_point() == nullptr || segment->second_point() == nullptr)
        return nullptr;
    const s_vector apart = segment->second_point()->as_point() - segment->first_point()->as_point();
    return std::abs(apart.x.x) < kMeetingEnds && std::abs(apart.y.x) < kMeetingEnds ? segment : nullptr;
}

// The numeric conic an engine conic stands at, beside its defining points:
// the points do not always tell it. Points that have come into a place that
// gives no conic leave it where it last stood, and one placed through points
// on it is the member of a family nearest to where it stood; so the file
// keeps it, to the last digit, and the reader puts it back before the figure
// is solved. Files without it give the conic its defining points' place.
const wchar_t* const kPlaceKind = L"place_kind";
const wchar_t* const kPlaceByPoints = L"place_by_points";
const wchar_t* const kPlaceFlip = L"place_flip";
const wchar_t* const kPlaceNumbers[] = {L"place_x1",  L"place_y1",  L"place_x2",  L"place_y2",  L"place_x3",
                                        L"place_y3",  L"place_a",   L"place_b",   L"place_c",   L"place_d",
                                        L"place_e",   L"place_f",   L"place_l1a", L"place_l1b", L"place_l1c",
                                        L"place_l2a", L"place_l2b", L"place_l2c"};
constexpr std::size_t kPlaceNumberCount = std::size(kPlaceNumbers);

// The numbers of a conic record in the order of kPlaceNumbers.
std::array<SCReal*, kPlaceNumberCount> PlaceNumbers(s_ellipse& conic)
{
    return {&conic.point1.x,  &conic.point1.y,  &conic.point2.x,  &conic.point2.y,  &conic.point3.x,
            &conic.point3.y,  &conic.A,         &conic.B,         &conic.C,         &conic.D,
            &conic.E,         &conic.F,         &conic.line1.n.x, &conic.line1.n.y, &conic.line1.c,
            &conic.line2.n.x, &conic.line2.n.y, &conic.line2.c};
}

// The saved place of a conic element; false, out untouched, when the element
// has none or any part of it does not read.
bool ReadConicPlace(vnDocXmlParser::vnDocXmlHandler::AttributeMap& attributes, s_ellipse& out)
{
    using Handler = vnDocXmlParser::vnDocXmlHandler;
    const auto text = [&attributes](const wchar_t* name) { return Handler::GetAttribute(attributes, name); };
    const int kind = Handler::ParseInt(text(kPlaceKind), -1);
    const int byPoints = Handler::ParseInt(text(kPlaceByPoints), -1);
    const int flip = Handler::ParseInt(text(kPlaceFlip), -1);
    if (kind < s_ellipse::kEllipse || kind > s_ellipse::kNotAConic || byPoints < 0 || byPoints > 1 ||
        flip < 0 || flip > 1)
        return false;
    s_ellipse place;
    place.kind = kind;
    place.definedByPoints = byPoints == 1;
    place.axisFlip = flip == 1;
    const std::array<SCReal*, kPlaceNumberCount> numbers = PlaceNumbers(place);
    for (std::size_t i = 0; i < kPlaceNumberCount; ++i) {
        double value = 0;
        if (!ReadNumber(text(kPlaceNumbers[i]), value))
            return false;
        *numbers[i] = SCReal(value);
    }
    out = place;
    return true;
}

// An object the solve could not place keeps the numbers it was last given,
// which the file holds as its place; the element says so beside them. Read
// back, the object is left without a place, as the solve left it, before the
// figure is solved: a point taken as placed at those numbers would be built
// on by the plan (a line through intersections that have none) and move what
// it was built from. Files without the attribute, or with any other value,
// give the object its place. Every geometry element says it the same way,
// whatever made its object (a point on a curve or an intersection, a line
// through points or a tangent, a segment, a circle, a conic, an arc): the
// writer's WriteUnplaced and DXH_Geometry's start are its two ends.
const wchar_t* const kUnplaced = L"unplaced";

// ---- Handlers ----

class DXH_Geometry : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        vnDoc* const doc = parser->GetDocument();
        if (doc == nullptr)
            return;
        const vnItemRef item = Make(*doc, attributes);
        RegisterFromAttributes(item, attributes);
        Finish(*doc, item, attributes);
        if (ParseInt(GetAttribute(attributes, kUnplaced), 0) == 1)
            LeaveUnplaced(item);
    }

protected:
    virtual vnItemRef Make(vnDoc& doc, AttributeMap& attributes) = 0;
    virtual void Finish(vnDoc& /*doc*/, const vnItemRef& /*item*/, AttributeMap& /*attributes*/) {}

    vnItemRef Item(AttributeMap& attributes, const wchar_t* name)
    {
        return parser->GetItemById(GetAttribute(attributes, name));
    }

private:
    // Marks the item's object as a construction that found no solution
    // leaves its target (see kUnplaced).
    static void LeaveUnplaced(const vnItemRef& item)
    {
        const vnItemPtr made = item.lock();
        const SCGObject object = made ? made->GetSCGObject() : SCGObject();
        if (!object)
            return;
        object->set_state(gobject::kValid, false);
        object->set_display(gobject::kHasValue, false);
    }
};

class DXH_Point : public DXH_Geometry
{
public:
    using DXH_Geometry::DXH_Geometry;

protected:
    vnItemRef Make(vnDoc& doc, AttributeMap& attributes) override
    {
        // Coordinates that are absent, do not read or are not finite stand at 0.
        const s_point position = ParsePoint(GetAttribute(attributes, L"x"), GetAttribute(attributes, L"y"));
        return doc.AddPoint(position, SCReal(0));
    }

    void Finish(vnDoc& doc, const vnItemRef& item, AttributeMap& attributes) override
    {
        const std::wstring& name = GetAttribute(attributes, L"name");
        const vnItemPtr point = item.lock();
        GeometryEngine* engine = doc.GetGeometryEngine();
        if (!point || !engine || name.empty())
            return;
        const SCGObject object = point->GetSCGObject();
        // The file's name is kept, also one another point of the file holds:
        // a reload never renames (the engine's index keeps the first holder).
        if (!object)
            return;
        engine->SetObjectName(object, SCName(name));
    }
};

class DXH_LineSegment : public DXH_Geometry
{
public:
    DXH_LineSegment(vnDocXmlParser* owner, bool vector) : DXH_Geometry(owner), m_vector(vector) {}

protected:
    vnItemRef Make(vnDoc& doc, AttributeMap& attributes) override
    {
        const vnItemRef first = Item(attributes, L"pt1");
        const vnItemRef second = Item(attributes, L"pt2");
        return m_vector ? doc.AddVector(first, second) : doc.AddLineSegment(first, second);
    }

    // Ends that meet take the direction of the line the file gives them
    // (a x + b y + c = 0), through the first end; the solver keeps it until
    // they part. Without one, or with ends apart, the line stays the one
    // through the ends.
    void Finish(vnDoc& /*doc*/, const vnItemRef& item, AttributeMap& attributes) override
    {
        const vnItemPtr made = item.lock();
        gsegment* const segment = made ? WithMeetingEnds(made->GetSCGObject()) : nullptr;
        double a = 0;
        double b = 0;
        if (segment == nullptr || !ReadNumber(GetAttribute(attributes, L"a"), a) ||
            !ReadNumber(GetAttribute(attributes, L"b"), b))
            return;
        const double length = std::hypot(a, b);
        if (!std::isfinite(length) || length < 1e-6)
            return;
        segment->set_geometry(s_line(s_vector(SCReal(a / length), SCReal(b / length)),
                                     segment->first_point()->as_point()));
    }

private:
    bool m_vector;
};

class DXH_LineInfinite : public DXH_Geometry
{
public:
    using DXH_Geometry::DXH_Geometry;

protected:
    vnItemRef Make(vnDoc& doc, AttributeMap& attributes) override
    {
        double a = 1;
        double b = 0;
        double c = 0;
        ReadNumber(GetAttribute(attributes, L"a"), a);
        ReadNumber(GetAttribute(attributes, L"b"), b);
        ReadNumber(GetAttribute(attributes, L"c"), c);
        return doc.AddLineInfinite(s_line(SCReal(a), SCReal(b), SCReal(c)), vnItemRefList());
    }
};

class DXH_LineAxis : public DXH_Geometry
{
public:
    using DXH_Geometry::DXH_Geometry;

protected:
    vnItemRef Make(vnDoc& doc, AttributeMap& attributes) override
    {
        const std::wstring& text = GetAttribute(attributes, L"type");
        const int type = text.empty() ? 0 : ParseInt(text);
        if (type == 0)
            return doc.GetAxis(0, s_line(SCReal(0), SCReal(1), SCReal(0)));
        if (type == 1)
            return doc.GetAxis(1, s_line(SCReal(-1), SCReal(0), SCReal(0)));
        parser->CountDroppedElement();
        return {};
    }
};

class DXH_Circle : public DXH_Geometry
{
public:
    using DXH_Geometry::DXH_Geometry;

protected:
    vnItemRef Make(vnDoc& doc, AttributeMap& attributes) override
    {
        return doc.AddCircle(Item(attributes, L"center"), Item(attributes, L"radius"));
    }
};

class DXH_Conic : public DXH_Geometry
{
public:
    using DXH_Geometry::DXH_Geometry;

protected:
    vnItemRef Make(vnDoc& doc, AttributeMap& attributes) override
    {
        const int type = ParseInt(GetAttribute(attributes, L"type"));
        if (type == kParabolaType)
            return doc.AddParabola(Item(attributes, L"parabola_focus"), Item(attributes, L"vertex"));
        if (type == 0 || type == 1)
            return doc.AddCentralConic(Item(attributes, L"focus0"), Item(attributes, L"focus1"),
                                       Item(attributes, L"perimeter0"), type);
        // The degenerate kinds of older files do not say whether the conic
        // was made as an ellipse or a hyperbola, and the engine builds
        // neither kind from them: the element is left out and counted.
        parser->CountDroppedElement();
        return {};
    }

    // The conic takes the place it was saved at (see ReadConicPlace).
    void Finish(vnDoc& /*doc*/, const vnItemRef& item, AttributeMap& attributes) override
    {
        const vnItemPtr made = item.lock();
        auto* const conic = made ? dynamic_cast<gellipse*>(made->GetSCGObject().Get()) : nullptr;
        s_ellipse place;
        if (conic != nullptr && ReadConicPlace(attributes, place))
            conic->set_conic(place);
    }
};

// An end point that does not name a live item is made on the curve at
// parameter 0; the document makes both end points incident with the curve.
class DXH_Arc : public DXH_Geometry
{
public:
    using DXH_Geometry::DXH_Geometry;

protected:
    vnItemRef Make(vnDoc& doc, AttributeMap& attributes) override
    {
        vnItemRef first = Item(attributes, L"pt1");
        vnItemRef second = Item(attributes, L"pt2");
        return doc.AddArc(Item(attributes, L"curve"), SCReal(0), SCReal(0), false, first, second);
    }
};

template <class Handler> void Register(vnDocXmlParser& parser, const wchar_t* name)
{
    parser.RegisterHandler(name, std::make_shared<Handler>(&parser));
}

} // namespace

void RegisterGeometryElementHandlers(vnDocXmlParser& parser)
{
    Register<DXH_Point>(parser, L"point");
    parser.RegisterHandler(L"line_segment", std::make_shared<DXH_LineSegment>(&parser, false));
    parser.RegisterHandler(L"vector", std::make_shared<DXH_LineSegment>(&parser, true));
    Register<DXH_LineInfinite>(parser, L"line_infinite");
    Register<DXH_LineAxis>(parser, L"line_axis");
    Register<DXH_Circle>(parser, L"circle");
    Register<DXH_Conic>(parser, L"conic");
    Register<DXH_Arc>(parser, L"arc");
}

// ---- Writer ----

unsigned long vnDocXmlOutputVisitor::GetObjectItemId(const gobject* object)
{
    if (!m_document || object == nullptr)
        return 0;
    return GetItemId(m_document->FindItem(SCGObject(gobject_ptr(const_cast<gobject*>(object)))));
}

void vnDocXmlOutputVisitor::WriteUnplaced(const vnItem& item)
{
    if (const SCGObject object = item.GetSCGObject(); object && !object->has_value())
        WriteIntAttribute(kUnplaced, 1);
}

void vnDocXmlOutputVisitor::WriteItemHeader(const vnItemRef& self)
{
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("index", GetItemIndex(self));
}

void vnDocXmlOutputVisitor::VisitPoint(vnPoint& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkItem(self);
        // A written point takes its label along; the label of a point left
        // out would name a parent the text does not hold.
        if (m_document && GetMark(self)) {
            const vnItemRef label = FindLabelOf(self);
            if (!label.expired())
                SetMark(label, true, true);
        }
        return;
    }
    if (!ShouldWrite(kPointsPass, self))
        return;
    const SCGObject object = item.GetSCGObject();
    const s_point position = object ? GetPointLocation(object) : s_point();
    m_stream->StartElement("point");
    m_stream->WriteAttribute("name", object ? wxString(object->name().GetText()) : wxString());
    WriteItemHeader(self);
    // To the last digit: a reopened figure is solved again from these
    // places, and a point built from two points close together (a line
    // through them) moves by their rounding times its distance from them.
    m_stream->WriteExactAttribute("x", position.x.x);
    m_stream->WriteExactAttribute("y", position.y.x);
    WriteUnplaced(item);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

void vnDocXmlOutputVisitor::MarkSegment(vnLineSegment& item, const vnItemRef& self)
{
    MarkItem(self);
    if (!m_selectionOnly || !GetMark(self))
        return;
    ForceObjectAndLabel(SCGObject(gobject_ptr(item.GetFirstPointObject())));
    ForceObjectAndLabel(SCGObject(gobject_ptr(item.GetSecondPointObject())));
}

void vnDocXmlOutputVisitor::WriteSegmentOrVector(vnLineSegment& item, const vnItemRef& self, bool vector)
{
    m_stream->StartElement(vector ? "vector" : "line_segment");
    m_stream->WriteAttribute("id", GetItemId(self));
    if (vector) {
        WriteIntAttribute("draw_index", GetDrawIndex(self));
        WriteIntAttribute("index", GetItemIndex(self));
    } else {
        WriteIntAttribute("index", GetItemIndex(self));
    }
    if (const gobject* first = item.GetFirstPointObject())
        m_stream->WriteAttribute("pt1", GetObjectItemId(first));
    if (const gobject* second = item.GetSecondPointObject())
        m_stream->WriteAttribute("pt2", GetObjectItemId(second));
    if (const gsegment* meeting = WithMeetingEnds(item.GetSCGObject())) {
        const s_line line = meeting->as_line();
        m_stream->WriteExactAttribute("a", line.n.x.x);
        m_stream->WriteExactAttribute("b", line.n.y.x);
        m_stream->WriteExactAttribute("c", line.c.x);
    }
    WriteUnplaced(item);
    if (!vector)
        WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

void vnDocXmlOutputVisitor::VisitLineSegment(vnLineSegment& item, const vnItemRef& self)
{
    if (m_pass == 0)
        MarkSegment(item, self);
    else if (ShouldWrite(kLinesPass, self))
        WriteSegmentOrVector(item, self, false);
}

void vnDocXmlOutputVisitor::VisitVector(vnVector& item, const vnItemRef& self)
{
    if (m_pass == 0)
        MarkSegment(item, self);
    else if (ShouldWrite(kLinesPass, self))
        WriteSegmentOrVector(item, self, true);
}

void vnDocXmlOutputVisitor::VisitLineInfinite(vnLineInfinite& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkItem(self);
        return;
    }
    if (!ShouldWrite(kLinesPass, self))
        return;
    const s_line line = item.GetNumericLine();
    m_stream->StartElement("line_infinite");
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteIntAttribute("index", GetItemIndex(self));
    // To the last digit, as a point's place.
    m_stream->WriteExactAttribute("a", line.n.x.x);
    m_stream->WriteExactAttribute("b", line.n.y.x);
    m_stream->WriteExactAttribute("c", line.c.x);
    WriteUnplaced(item);
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

void vnDocXmlOutputVisitor::VisitLineAxis(vnLineAxis& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkItem(self);
        return;
    }
    if (!ShouldWrite(kLinesPass, self))
        return;
    m_stream->StartElement("line_axis");
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteIntAttribute("index", GetItemIndex(self));
    WriteIntAttribute("type", item.GetAxisKind());
    WriteAxisProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

void vnDocXmlOutputVisitor::VisitCircle(vnCircle& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkItem(self);
        if (m_selectionOnly && GetMark(self)) {
            ForceObjectAndLabel(SCGObject(gobject_ptr(item.GetFirstDefiningObject())));
            ForceObjectAndLabel(SCGObject(gobject_ptr(item.GetSecondDefiningObject())));
        }
        return;
    }
    if (!ShouldWrite(kLinesPass, self))
        return;
    m_stream->StartElement("circle");
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteIntAttribute("index", GetItemIndex(self));
    if (const gobject* centre = item.GetFirstDefiningObject())
        m_stream->WriteAttribute("center", GetObjectItemId(centre));
    if (const gobject* through = item.GetSecondDefiningObject())
        m_stream->WriteAttribute("radius", GetObjectItemId(through));
    WriteUnplaced(item);
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

// The kind the engine conic was made as: a conic whose points have moved
// into a degenerate place keeps it, and is read back as what it was made.
// Without an engine conic, the kind of the item.
static int WrittenConicType(const vnConic& item)
{
    if (const auto* conic = dynamic_cast<const gcentral_conic*>(item.GetSCGObject().Get()))
        return conic->kind();
    return item.GetConicType();
}

void vnDocXmlOutputVisitor::VisitConic(vnConic& item, const vnItemRef& self)
{
    const int type = WrittenConicType(item);
    if (m_pass == 0) {
        MarkItem(self);
        if (m_selectionOnly && GetMark(self)) {
            if (type == kParabolaType) {
                ForceObjectAndLabel(SCGObject(gobject_ptr(item.GetParabolaFocusObject())));
                ForceObjectAndLabel(SCGObject(gobject_ptr(item.GetParabolaVertexObject())));
            } else {
                ForceObjectAndLabel(SCGObject(gobject_ptr(item.GetFirstDefiningObject())));
                ForceObjectAndLabel(SCGObject(gobject_ptr(item.GetSecondDefiningObject())));
                ForceObjectAndLabel(SCGObject(gobject_ptr(item.GetThirdDefiningObject())));
            }
        }
        return;
    }
    if (!ShouldWrite(kLinesPass, self))
        return;
    m_stream->StartElement("conic");
    WriteItemHeader(self);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteIntAttribute("type", type);
    const auto writeObject = [this](const wxString& name, const gobject* object) {
        if (object)
            m_stream->WriteAttribute(name, GetObjectItemId(object));
    };
    if (type == kParabolaType) {
        writeObject("parabola_focus", item.GetParabolaFocusObject());
        writeObject("vertex", item.GetParabolaVertexObject());
    } else {
        writeObject("focus0", item.GetFirstDefiningObject());
        writeObject("focus1", item.GetSecondDefiningObject());
        writeObject("perimeter0", item.GetThirdDefiningObject());
    }
    if (const auto* conic = dynamic_cast<const gellipse*>(item.GetSCGObject().Get())) {
        s_ellipse place = conic->conic();
        WriteIntAttribute(kPlaceKind, place.kind);
        WriteIntAttribute(kPlaceByPoints, place.definedByPoints ? 1 : 0);
        WriteIntAttribute(kPlaceFlip, place.axisFlip ? 1 : 0);
        const std::array<SCReal*, kPlaceNumberCount> numbers = PlaceNumbers(place);
        for (std::size_t i = 0; i < kPlaceNumberCount; ++i)
            m_stream->WriteExactAttribute(kPlaceNumbers[i], numbers[i]->x);
    }
    WriteUnplaced(item);
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

void vnDocXmlOutputVisitor::VisitArc(vnArc& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkItem(self);
        return;
    }
    if (!ShouldWrite(kArcsPass, self))
        return;
    m_stream->StartElement("arc");
    WriteItemHeader(self);
    m_stream->WriteAttribute("curve", GetItemId(item.GetCurve()));
    m_stream->WriteAttribute("pt1", GetItemId(item.GetFirstPoint()));
    m_stream->WriteAttribute("pt2", GetItemId(item.GetSecondPoint()));
    WriteUnplaced(item);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}
