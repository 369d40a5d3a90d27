// Constraints that carry a value and a movable label, in document XML: the
// start tag keeps the attributes, the children fill the parent list, the
// value registry and the display properties, and the end tag rebuilds the
// constraint and places its label.

#include "doc/items/vnAngle.h"
#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnPointProportional.h"
#include "doc/items/vnVectorCoefficient.h"
#include "doc/vnDoc.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "doc/xml/vnDocXmlParser.h"
#include "engine/SCGObject.h"
#include "engine/graph/gangle.h"
#include "engine/graph/gobject.h"
#include "expr/core/SymExpression.h"
#include "geom/vqAngleQuadrant.h"
#include "wxext/wxXmlOutputStream.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <string>

namespace {

// The visit functions below share this number. In pass 0 they mark items and write nothing, and
// the element goes out in the pass where ShouldWrite accepts 9.
constexpr int kConstraintsPass = 9;

// The text whole as a finite decimal number, locale-free; false (value
// untouched) otherwise.
constexpr auto ReadNumber = &vnDocXmlParser::vnDocXmlHandler::ParseDouble;

// The text whole as a base-10 int; false (value untouched) otherwise.
bool ReadInt(const std::wstring& text, int& value)
{
    // std::from_chars takes char, so the text is narrowed first. A character above 0x7f is refused
    // instead of cut, because U+0131 cast to char would become 0x31, the digit 1.
    std::string narrow;
    for (const wchar_t c : text) {
        if (c > 0x7f)
            return false;
        narrow.push_back(static_cast<char>(c));
    }
    int read = 0;
    const char* const end = narrow.data() + narrow.size();
    const auto [last, error] = std::from_chars(narrow.data(), end, read);
    // Leading digits are not enough: "12a" stops at the "a", so last differs from end and the text
    // is refused. An empty text, a leading blank or plus sign, and a number too large for int also
    // fail.
    if (narrow.empty() || error != std::errc() || last != end)
        return false;
    // Assigned after all checks have passed, so a caller can preset a default and ignore the
    // result, as DXH_EquationConstraint does.
    value = read;
    return true;
}

// The common frame of the valued constraints.
class DXH_ValuedConstraint : public vnDocXmlParser::vnDocXmlHandler
{
public:
    // parentCount is the exact number of "parent" references the end tag demands.
    // upperCasePosition selects the attributes "X" and "Y", which the equation and function
    // equation writers use; the other kinds store "x" and "y".
    DXH_ValuedConstraint(vnDocXmlParser* owner, unsigned parentCount, bool upperCasePosition = false)
        : vnDocXmlHandler(owner), m_parentCount(parentCount), m_upperCasePosition(upperCasePosition)
    {
    }

    // One handler object is registered per element name, so what an earlier element left in the
    // fields must be cleared. A subclass with fields of its own overrides this, calls it first and
    // then restores its defaults.
    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_place = ItemPlace();
    }

    // Takes all that the attributes hold before the children are parsed: first the label position
    // and attach mode, then the subclass's own attributes through ReadOwn. The item scope opens
    // last. Nothing is created here, since the parents and the value arrive as children.
    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        if (parser->GetDocument() == nullptr)
            return;
        m_place = m_upperCasePosition ? ReadItemPlace(attributes, L"X", L"Y") : ReadItemPlace(attributes);
        attachMode = ParseAttachMode(attributes);
        // The last chance to read attributes: EndElement is not given them, so a subclass must
        // keep in fields whatever Make or SetUp will need.
        ReadOwn(attributes);
        OpenItemScope(name);
    }

    // Builds the constraint once the children have been read. The parents and the value come from
    // the parser, Make creates the item, SetUp applies the stored attributes, and then the label
    // is placed and the result registered under the place kept since the start tag.
    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        // The count must match exactly. A distance constraint with one or three "parent"
        // references is dropped here, before anything is created or registered.
        if (doc == nullptr || parser->GetChildReferenceCount(L"parent") != m_parentCount)
            return;
        vnItemRef first;
        vnItemRef second;
        ReadParents(m_parentCount, first, second);
        // A local that Make receives by non-const reference, so that a subclass can mark it as an
        // angle or replace it with the form found in older files before the document gets it.
        vnValueRef value = parser->GetValue(L"value");
        const vnItemRef result = Make(*doc, first, second, value);
        // Make may hand back an expired reference. Then there is nothing to set up or place, but
        // RegisterAt is still called with it.
        if (!result.expired()) {
            // Comes before the placing, so the label is positioned on an item that already has its
            // stored radius, mark side or slide.
            SetUp(result);
            PlaceAttachedItem(result, m_place.position);
        }
        RegisterAt(result, m_place);
    }

protected:
    // Hook for attributes beyond position and attach mode; kinds without any leave it empty. It
    // runs for each element when there is a document, so it should set its fields even if an
    // attribute is missing, or rely on the defaults from Reset.
    virtual void ReadOwn(AttributeMap& /*attributes*/) {}
    // Creates the constraint in doc. Kinds with one parent ignore second. An expired result means
    // no item was made, and SetUp is then skipped.
    virtual vnItemRef Make(vnDoc& doc, const vnItemRef& first, const vnItemRef& second,
                           vnValueRef& value) = 0;
    // Hook for state that can be set only on the finished item. It is called after Make has
    // returned a reference that was not expired.
    virtual void SetUp(const vnItemRef& /*result*/) {}

private:
    unsigned m_parentCount;
    bool m_upperCasePosition;
    ItemPlace m_place;
};

class DXH_DistanceConstraint : public DXH_ValuedConstraint
{
public:
    explicit DXH_DistanceConstraint(vnDocXmlParser* owner) : DXH_ValuedConstraint(owner, 2) {}

protected:
    vnItemRef Make(vnDoc& doc, const vnItemRef& first, const vnItemRef& second, vnValueRef& value) override
    {
        // Needs no preparation: the value goes to the document as it was read.
        return doc.AddDistanceConstraint(first, second, value);
    }
};

class DXH_CircleRadiusConstraint : public DXH_ValuedConstraint
{
public:
    explicit DXH_CircleRadiusConstraint(vnDocXmlParser* owner) : DXH_ValuedConstraint(owner, 1) {}

protected:
    vnItemRef Make(vnDoc& doc, const vnItemRef& circle, const vnItemRef&, vnValueRef& value) override
    {
        return doc.AddCircleRadiusConstraint(circle, value);
    }
};

class DXH_CoordinateConstraint : public DXH_ValuedConstraint
{
public:
    explicit DXH_CoordinateConstraint(vnDocXmlParser* owner) : DXH_ValuedConstraint(owner, 1) {}

protected:
    vnItemRef Make(vnDoc& doc, const vnItemRef& point, const vnItemRef&, vnValueRef& value) override
    {
        // Older files give the two coordinates as scalars of their own.
        if (!value.HasExpression()) {
            // Reached when "value" held no expression, so files with the single vector are not
            // affected by stray scalars.
            const SymExpression x = parser->GetExpression(L"value_x");
            const SymExpression y = parser->GetExpression(L"value_y");
            // Both parts must be scalars to form the vector. If one is not, value stays without an
            // expression and is passed to AddCoordinateConstraint like that.
            if (x.IsScalar() && y.IsScalar())
                value.Reset(SymExpression::MakeVector(x, y));
        }
        return doc.AddCoordinateConstraint(point, value);
    }
};

class DXH_VectorCoefficientConstraint : public DXH_ValuedConstraint
{
public:
    explicit DXH_VectorCoefficientConstraint(vnDocXmlParser* owner) : DXH_ValuedConstraint(owner, 1) {}

protected:
    vnItemRef Make(vnDoc& doc, const vnItemRef& vector, const vnItemRef&, vnValueRef& value) override
    {
        return doc.AddCoefficientConstraint(vector, value);
    }
};

class DXH_AngleConstraint : public DXH_ValuedConstraint
{
public:
    explicit DXH_AngleConstraint(vnDocXmlParser* owner) : DXH_ValuedConstraint(owner, 2) {}

    // For the two orientation fields -1 stands for "not given" and differs from 0, which clears
    // the bit in SetUp. m_hasRadius does the same job for the radius, where 0 could be a stored
    // number.
    void Reset() override
    {
        DXH_ValuedConstraint::Reset();
        m_quadrant = 0;
        m_counterClockwise = -1;
        m_addPi = -1;
        m_radius = 0;
        m_hasRadius = false;
    }

protected:
    void ReadOwn(AttributeMap& attributes) override
    {
        const int quadrant = ParseInt(GetAttribute(attributes, L"quadrant"));
        // Negative numbers become 0 here, ahead of the mask in Make: without this step -1 would
        // turn into 3, because -1 & 3 is 3.
        m_quadrant = quadrant < 0 ? 0 : quadrant;
        m_counterClockwise = ParseInt(GetAttribute(attributes, L"counter_clockwise"));
        m_addPi = ParseInt(GetAttribute(attributes, L"add_pi"));
        // When the text is missing or no number, m_hasRadius is false and the item keeps the
        // radius it was created with.
        m_hasRadius = ReadNumber(GetAttribute(attributes, L"radius"), m_radius);
    }

    vnItemRef Make(vnDoc& doc, const vnItemRef& first, const vnItemRef& second, vnValueRef& value) override
    {
        // The flag has to be on the value before the next line hands it to the document.
        value.SetIsAngle(true);
        // Just the two low bits select a quadrant, matching the writer, which adds 1 for the first
        // flag and 2 for the second. A stored 6 is therefore taken as 2.
        return doc.AddAngleConstraint(m_quadrant & 3, first, second, value);
    }

    // Works in two steps whose order matters: first the orientation bits of the engine's edge,
    // then the radius and mark side of the drawn angle. The side is worked out by
    // QuadrantMatchesEdge, so doing it first would compare with the old orientation.
    void SetUp(const vnItemRef& result) override
    {
        const vnItemPtr live = result.lock();
        if (!live)
            return;
        // The edge's orientation bits take the stored values; -1 keeps them.
        if (const SCGObject edge = live->GetSCGObject(); edge && edge->type_code() == gobject::kCodeAngle) {
            // The static_cast relies on the type code tested in the condition above; do not move
            // it out of this block.
            auto* angle = static_cast<gangle*>(edge.Get());
            // Starts from the present bits so that those not named in the file survive. With
            // counter_clockwise 0 and no add_pi, kCounterClockwise is cleared and kSignsAgree
            // stays as it was.
            int bits = angle->orientation();
            if (m_counterClockwise >= 0)
                bits = m_counterClockwise != 0 ? bits | gangle::kCounterClockwise
                                               : bits & ~gangle::kCounterClockwise;
            if (m_addPi >= 0)
                bits = m_addPi != 0 ? bits | gangle::kSignsAgree : bits & ~gangle::kSignsAgree;
            angle->set_orientation(bits);
        }
        // A second view of the same item, this time as the drawn object. If it is not a vnAngle
        // the function ends here, with the edge already updated.
        auto* angle = dynamic_cast<vnAngle*>(live.get());
        if (angle == nullptr)
            return;
        if (m_hasRadius)
            angle->SetArcRadius(SCReal(m_radius));
        // The mark's side follows the edge's orientation as now set.
        const bool side = !angle->QuadrantMatchesEdge();
        if (angle->GetArcFlag() != side)
            angle->SetArcFlag(side);
    }

private:
    int m_quadrant = 0;
    int m_counterClockwise = -1;
    int m_addPi = -1;
    double m_radius = 0;
    bool m_hasRadius = false;
};

class DXH_DirectionConstraint : public DXH_ValuedConstraint
{
public:
    explicit DXH_DirectionConstraint(vnDocXmlParser* owner) : DXH_ValuedConstraint(owner, 1) {}

    void Reset() override
    {
        DXH_ValuedConstraint::Reset();
        m_kind = 1;
        m_slide = 0;
    }

protected:
    void ReadOwn(AttributeMap& attributes) override
    {
        // Just the exact text "slope" gives 0. Any other text, or none, gives 1, so an element
        // without the attribute is read as an angle.
        m_kind = GetAttribute(attributes, L"direction_type") == L"slope" ? 0 : 1;
        // ReadNumber leaves its target alone on failure, so the zero is set explicitly instead of
        // depending on Reset.
        if (!ReadNumber(GetAttribute(attributes, L"angle_slide"), m_slide))
            m_slide = 0;
    }

    vnItemRef Make(vnDoc& doc, const vnItemRef& line, const vnItemRef&, vnValueRef& value) override
    {
        // Kind 0 is a slope, a plain number, so the flag is switched off for it and on for kind 1.
        // It must be settled before the value is handed over.
        value.SetIsAngle(m_kind == 1);
        return doc.AddDirectionConstraint(line, m_kind, value);
    }

    void SetUp(const vnItemRef& result) override
    {
        // No separate test for an expired item is needed: lock then gives null, and dynamic_cast
        // of a null pointer is null too.
        const vnItemPtr live = result.lock();
        if (auto* direction = dynamic_cast<vnDirection*>(live.get()))
            direction->SetAngleSlide(SCReal(m_slide));
    }

private:
    int m_kind = 1;
    double m_slide = 0;
};

class DXH_EquationConstraint : public DXH_ValuedConstraint
{
public:
    // The true asks for "X" and "Y", the spelling VisitEquationConstraint writes. Changing one
    // side alone would lose the label position on loading.
    explicit DXH_EquationConstraint(vnDocXmlParser* owner) : DXH_ValuedConstraint(owner, 1, true) {}

    void Reset() override
    {
        DXH_ValuedConstraint::Reset();
        // This default decides the kind for elements without a usable "type", because ReadOwn
        // leaves the field alone in that case.
        m_kind = kImplicit;
    }

protected:
    // The result is ignored on purpose: on failure ReadInt does not touch m_kind, so kImplicit
    // from Reset stands.
    void ReadOwn(AttributeMap& attributes) override { ReadInt(GetAttribute(attributes, L"type"), m_kind); }

    vnItemRef Make(vnDoc& doc, const vnItemRef& curve, const vnItemRef&, vnValueRef& value) override
    {
        // Older files hold the equation under "value_x".
        if (!value.HasExpression())
            value = parser->GetValue(L"value_x");
        // Here the kind comes before the value, while AddFunctionEquationConstraint below takes
        // the value first.
        return doc.AddEquationConstraint(curve, m_kind, value);
    }

private:
    static constexpr int kImplicit = 1;
    int m_kind = kImplicit;
};

class DXH_FunctionEquationConstraint : public DXH_ValuedConstraint
{
public:
    explicit DXH_FunctionEquationConstraint(vnDocXmlParser* owner) : DXH_ValuedConstraint(owner, 1, true) {}

    void Reset() override
    {
        DXH_ValuedConstraint::Reset();
        m_kind = 0;
    }

protected:
    void ReadOwn(AttributeMap& attributes) override
    {
        // Accepts the text only as a whole number: "2" gives 2, while "2x" or a missing attribute
        // gives 0.
        if (!ReadInt(GetAttribute(attributes, L"function_type"), m_kind))
            m_kind = 0;
    }

    vnItemRef Make(vnDoc& doc, const vnItemRef& function, const vnItemRef&, vnValueRef& value) override
    {
        return doc.AddFunctionEquationConstraint(function, value, m_kind);
    }

private:
    int m_kind = 0;
};

// The point and the curve come from "pt" and "curve"; the one "parent" is
// counted but not used.
class DXH_PointProportionalConstraint : public DXH_ValuedConstraint
{
public:
    explicit DXH_PointProportionalConstraint(vnDocXmlParser* owner) : DXH_ValuedConstraint(owner, 1) {}

    // The ids are cleared along with the common state so that a later element cannot pick up the
    // point or curve of an earlier one.
    void Reset() override
    {
        DXH_ValuedConstraint::Reset();
        m_point.clear();
        m_curve.clear();
    }

protected:
    void ReadOwn(AttributeMap& attributes) override
    {
        // Kept as ids, not items; Make looks them up at the end tag.
        m_point = GetAttribute(attributes, L"pt");
        m_curve = GetAttribute(attributes, L"curve");
    }

    vnItemRef Make(vnDoc& doc, const vnItemRef&, const vnItemRef&, vnValueRef& value) override
    {
        // The curve goes first and the point second, the reverse of the order in which they are
        // read. Both come from GetItemById and have the same type, so the compiler would not
        // notice a swap.
        return doc.AddPointProportionality(parser->GetItemById(m_curve), parser->GetItemById(m_point), value);
    }

private:
    std::wstring m_point;
    std::wstring m_curve;
};

// Needs a Handler that can be built from the parser's address alone. The single object made here
// serves all elements of that name, which is why the handlers restore their fields in Reset.
template <class Handler> void Register(vnDocXmlParser& parser, const wchar_t* name)
{
    parser.RegisterHandler(name, std::make_shared<Handler>(&parser));
}

} // namespace

// These names are the file format and must equal those the writer passes to StartElement. Some
// differ from the class names: the circle radius constraint is "radius_constraint" and the vector
// coefficient one "vector_constraint".
void RegisterValuedConstraintElementHandlers(vnDocXmlParser& parser)
{
    Register<DXH_AngleConstraint>(parser, L"angle_constraint");
    Register<DXH_CircleRadiusConstraint>(parser, L"radius_constraint");
    Register<DXH_CoordinateConstraint>(parser, L"coordinate_constraint");
    Register<DXH_DirectionConstraint>(parser, L"direction_constraint");
    Register<DXH_DistanceConstraint>(parser, L"distance_constraint");
    Register<DXH_EquationConstraint>(parser, L"equation_constraint");
    Register<DXH_FunctionEquationConstraint>(parser, L"function_equation_constraint");
    Register<DXH_PointProportionalConstraint>(parser, L"point_proportional_constraint");
    Register<DXH_VectorCoefficientConstraint>(parser, L"vector_constraint");
}

// ---- Writer ----

void vnDocXmlOutputVisitor::WriteValuedConstraintHead(vnAttachedItem& item, const vnItemRef& self,
                                                      const wxString& element, bool withAttachMode)
{
    // The start tag is left open on return, so the caller can add attributes of its own until it
    // writes the first child.
    m_stream->StartElement(element);
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("index", GetItemIndex(self));
    // The vector coefficient constraint passes false here and so carries no attach mode; the other
    // callers pass true.
    if (withAttachMode)
        WriteAttachMode(item);
    const s_point position = item.ComputeAttachedPosition(1);
    // Lower-case names, as read by handlers built without upperCasePosition. The equation kinds
    // need "X" and "Y" and therefore write their own heads.
    m_stream->WriteAttribute("x", position.x.x);
    m_stream->WriteAttribute("y", position.y.x);
}

// Writes the children and closes the element, so it must be the last call for an item, after all
// attributes. The name "value" is the key under which the reader's EndElement asks the parser for
// it.
void vnDocXmlOutputVisitor::WriteValuedConstraintTail(vnAttachedItem& item, const vnValueRef& value)
{
    WriteParents(item);
    WriteValue("value", value, false);
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

void vnDocXmlOutputVisitor::VisitDistanceConstraint(vnDistanceConstraint& item, const vnItemRef& self)
{
    // The marking pass comes first and leaves the stream alone; the other visit functions for
    // valued constraints follow the same two-step pattern.
    if (m_pass == 0) {
        MarkAttachedItem(item, self);
        return;
    }
    if (!ShouldWrite(kConstraintsPass, self))
        return;
    WriteValuedConstraintHead(item, self, "distance_constraint", true);
    // Has to stand between head and tail: the start tag is still open here, and the tail begins
    // the children.
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteValuedConstraintTail(item, item.GetValue());
}

void vnDocXmlOutputVisitor::VisitCircleRadiusConstraint(vnCircleRadiusConstraint& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkAttachedItem(item, self);
        return;
    }
    if (!ShouldWrite(kConstraintsPass, self))
        return;
    WriteValuedConstraintHead(item, self, "radius_constraint", true);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteValuedConstraintTail(item, item.GetCurrentResult().GetValue());
}

void vnDocXmlOutputVisitor::VisitCoordinateConstraint(vnCoordinateConstraint& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkAttachedItem(item, self);
        return;
    }
    if (!ShouldWrite(kConstraintsPass, self))
        return;
    // Holds the same attributes as WriteValuedConstraintHead plus draw_index, but with draw_index
    // ahead of index, so the shared head cannot be used.
    m_stream->StartElement("coordinate_constraint");
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteIntAttribute("index", GetItemIndex(self));
    WriteAttachMode(item);
    const s_point position = item.ComputeAttachedPosition(1);
    m_stream->WriteAttribute("x", position.x.x);
    m_stream->WriteAttribute("y", position.y.x);
    WriteValuedConstraintTail(item, item.GetCurrentResult().GetValue());
}

void vnDocXmlOutputVisitor::VisitVectorCoefficientConstraint(vnVectorCoefficientConstraint& item,
                                                             const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkAttachedItem(item, self);
        return;
    }
    if (!ShouldWrite(kConstraintsPass, self))
        return;
    WriteValuedConstraintHead(item, self, "vector_constraint", false);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteValuedConstraintTail(item, item.GetCurrentResult().GetValue());
}

void vnDocXmlOutputVisitor::VisitDirectionConstraint(vnDirectionConstraint& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkAttachedItem(item, self);
        return;
    }
    if (!ShouldWrite(kConstraintsPass, self))
        return;
    WriteValuedConstraintHead(item, self, "direction_constraint", true);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    m_stream->WriteAttribute("angle_slide", item.GetAngleSlide().x);
    // Any other kind gets no "direction_type" at all, and the reader takes such an element as kind
    // 1.
    if (item.GetKind() == 0)
        m_stream->WriteAttribute("direction_type", L"slope");
    else if (item.GetKind() == 1)
        m_stream->WriteAttribute("direction_type", L"angle");
    WriteValuedConstraintTail(item, item.GetCurrentResult().GetValue());
}

void vnDocXmlOutputVisitor::VisitAngleConstraint(vnAngleConstraint& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkAttachedItem(item, self);
        return;
    }
    if (!ShouldWrite(kConstraintsPass, self))
        return;
    m_stream->StartElement("angle_constraint");
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("index", GetItemIndex(self));
    // Left out when the item has no radius of its own. The reader then finds no number and does
    // not call SetArcRadius.
    if (item.HasArcRadius())
        m_stream->WriteAttribute("radius", item.GetArcRadius().x);
    WriteAttachMode(item);
    const s_point position = item.ComputeAttachedPosition(1);
    m_stream->WriteAttribute("x", position.x.x);
    m_stream->WriteAttribute("y", position.y.x);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    const vqAngleQuadrant quadrant = item.GetQuadrant();
    // Packs the two flags into 0 to 3: the first counts 1 and the second 2, so second alone gives
    // 2 and both give 3. The reader passes the same two bits to AddAngleConstraint.
    WriteIntAttribute("quadrant", (quadrant.GetFirstFlag() ? 1 : 0) + (quadrant.GetSecondFlag() ? 2 : 0));
    // Without an angle edge neither orientation attribute is written, which is different from
    // writing 0: a 0 would make the reader clear the bit.
    if (const SCGObject edge = item.GetSCGObject(); edge && edge->type_code() == gobject::kCodeAngle) {
        // The bits are turned into plain 0 or 1, so the file does not depend on their positions
        // within the engine's orientation number.
        const int bits = static_cast<const gangle*>(edge.Get())->orientation();
        WriteIntAttribute("counter_clockwise", (bits & gangle::kCounterClockwise) != 0 ? 1 : 0);
        WriteIntAttribute("add_pi", (bits & gangle::kSignsAgree) != 0 ? 1 : 0);
    }
    WriteValuedConstraintTail(item, item.GetCurrentResult().GetValue());
}

void vnDocXmlOutputVisitor::VisitEquationConstraint(vnEquationConstraint& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkAttachedItem(item, self);
        return;
    }
    if (!ShouldWrite(kConstraintsPass, self))
        return;
    // Written out by hand because of the upper-case "X" and "Y"; DXH_EquationConstraint looks for
    // exactly these.
    m_stream->StartElement("equation_constraint");
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("index", GetItemIndex(self));
    WriteAttachMode(item);
    const s_point position = item.ComputeAttachedPosition(1);
    m_stream->WriteAttribute("X", position.x.x);
    m_stream->WriteAttribute("Y", position.y.x);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteIntAttribute("type", item.GetForm());
    WriteValuedConstraintTail(item, item.GetCurrentResult().GetValue());
}

void vnDocXmlOutputVisitor::VisitFunctionEquationConstraint(vnFunctionEquationConstraint& item,
                                                            const vnItemRef& self)
{
    if (m_pass == 0) {
        // When the whole document is written, marking works as for the other constraints. The rule
        // below applies to a selection.
        if (!m_selectionOnly) {
            MarkAttachedItem(item, self);
            return;
        }
        // A constraint comes along with its selected function; it is selected
        // for the variables section so that the variables it uses go too.
        bool mark = item.IsSelected();
        // An unselected constraint with a selected function is marked and remembered, while one
        // that is selected itself is marked but not remembered. With any parent count other than 1
        // the constraint's own selection alone decides.
        if (!mark && item.GetParentCount() == 1) {
            const vnItemPtr parent = item.GetParentItem(0).lock();
            mark = parent && parent->IsSelected();
            if (mark)
                m_remembered.push_back(self);
        }
        // Called for false as well, so each visited constraint gets a definite mark.
        SetMark(self, mark, true);
        return;
    }
    if (!ShouldWrite(kConstraintsPass, self))
        return;
    m_stream->StartElement("function_equation_constraint");
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteIntAttribute("index", GetItemIndex(self));
    WriteAttachMode(item);
    const s_point position = item.ComputeAttachedPosition(1);
    m_stream->WriteAttribute("X", position.x.x);
    m_stream->WriteAttribute("Y", position.y.x);
    WriteIntAttribute("function_type", item.GetFunctionKind());
    WriteValuedConstraintTail(item, item.GetValue());
}

void vnDocXmlOutputVisitor::VisitPointProportional(vnPointProportional& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkAttachedItem(item, self);
        return;
    }
    if (!m_document || !ShouldWrite(kConstraintsPass, self))
        return;
    WriteValuedConstraintHead(item, self, "point_proportional_constraint", true);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    // The reader finds its two objects through these ids and does not use the "parent" child for
    // that, so both attributes are needed to rebuild the constraint.
    m_stream->WriteAttribute("pt", GetObjectItemId(item.GetPointObject()));
    m_stream->WriteAttribute("curve", GetObjectItemId(item.GetCurveObject()));
    const int kind = item.GetValueType();
    WriteIntAttribute("type", kind);
    // The item's result is always complete and has no id of its own.
    const bool written = kind == 0;
    // Kind 0 alone has a value in the file. The two attributes here and the "value" child below
    // depend on the same flag and so appear or stay away together.
    if (written) {
        WriteIntAttribute("value_is_valid", 1);
        WriteIntAttribute("value_id", -1);
    }
    // Repeats the child order of WriteValuedConstraintTail, which cannot be called because it
    // writes the value unconditionally.
    WriteParents(item);
    if (written)
        WriteValue("value", item.GetValue(), false);
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}
