// Measurements in document XML. Each element carries the measured items as
// "parent" children (the arc distance its arc as "arc"), the label place, the
// measurement's value type and, when its result is complete, that result's
// value; the reader rebuilds the measurement at the end tag and hands it the
// stored value, so a loaded figure shows its results without evaluating
// them again. A result the document still keeps under "value_id" (an undo
// snapshot, or text loaded into the same document) is taken from there.

#include <memory>
#include <string>

#include "doc/eval/vnResult.h"
#include "doc/items/vnAngle.h"
#include "doc/items/vnArcDistance.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnVectorCoefficient.h"
#include "doc/vnDoc.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "doc/xml/vnDocXmlParser.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "geom/SymPoint.h"
#include "geom/SymVector.h"
#include "geom/vqAngleQuadrant.h"
#include "wxext/wxXmlOutputStream.h"

namespace {

// Pass 0 only marks items; a measurement is written in this later pass. The reader looks measured
// items up by id, so their elements have to stand earlier in the text: points are written in pass
// 1, lines in 2 and arcs in 5.
constexpr int kMeasurementsPass = 12;
// Used on both sides: the writer stores the display properties under this kind and the equation
// reader asks for its line style under it, so the two uses have to change together.
constexpr int kMeasureDisplayKind = 4;

// A whole decimal number, or fallback when the text is not one.
constexpr int (*ReadInt)(const std::wstring&, int) = &vnDocXmlParser::vnDocXmlHandler::ParseInt;

// The inverse of SideText. Empty, unknown and "invalid" text all give 0, so sides 1 and -1 survive
// a save and reload, while a side such as 2 is written as "invalid" and comes back as 0.
int ReadSide(const std::wstring& text)
{
    if (text == L"positive")
        return 1;
    if (text == L"negative")
        return -1;
    return 0;
}

const wchar_t* SideText(int side)
{
    if (side == 1)
        return L"positive";
    if (side == -1)
        return L"negative";
    return L"invalid";
}

// The complete result the document keeps under id; no value otherwise.
bool KeptValue(vnDoc& doc, int id, vnValueRef& value)
{
    // -1 is what the handlers hold when the element has no readable "value_id", so no lookup is
    // made for it.
    if (id == -1)
        return false;
    const vnResult kept = doc.GetResult(id);
    // A complete kind alone is not enough: a result without an expression counts as no value. The
    // caller's value is assigned only after both tests pass, so a false return leaves it as it
    // was.
    if (kept.kind != kResultComplete || !kept.value.HasExpression())
        return false;
    value = kept.value;
    return true;
}

// The common procedure of every measurement element. The start tag keeps the
// attributes and opens an empty scope for the children; the end tag finds
// the measured items, restores the value, makes (or finds) the measurement
// through the document, sets it up and registers its id.
class DXH_Measurement : public vnDocXmlParser::vnDocXmlHandler
{
public:
    // The parent count is a strict demand, checked at the end tag; 0 switches the check off for an
    // element that names its measured item in another way.
    DXH_Measurement(vnDocXmlParser* owner, unsigned parentCount)
        : vnDocXmlHandler(owner), m_parentCount(parentCount)
    {
    }

    // One handler object is registered per element name and serves each element of that name, so
    // its fields outlive an element unless they are cleared here. A subclass with fields of its
    // own overrides this, calls the base version and then restores its own defaults; a field left
    // out would carry one measurement's setting into the next.
    void Reset() override
    {
        vnDocXmlHandler::Reset();
        id.clear();
        name.clear();
        position = s_point();
        valueType = 0;
        valueIsValid = 0;
        valueId = -1;
        drawIndex = -1;
    }

    // Nothing is built yet, because the parents and stored value are children that come after the
    // start tag. The attributes are therefore copied into fields for EndElement to use.
    void StartElement(const std::wstring& element, AttributeMap& attributes) override
    {
        id = GetAttribute(attributes, L"id");
        name = GetAttribute(attributes, L"name");
        position = ParsePoint(GetAttribute(attributes, L"x"), GetAttribute(attributes, L"y"));
        attachMode = ParseAttachMode(attributes);
        valueType = ReadInt(GetAttribute(attributes, L"type"), 0);
        // This must follow the reading of the name and value type: the point measures test
        // valueType in ReadOwn, and the equation handler tests the name there and may replace it.
        // It must also precede the value attributes, as StoresValue is a virtual call that may
        // depend on what has been read.
        ReadOwn(attributes);
        if (StoresValue()) {
            valueIsValid = ReadInt(GetAttribute(attributes, L"value_is_valid"), 0);
            valueId = ReadInt(GetAttribute(attributes, L"value_id"), -1);
        }
        drawIndex = ParseInt(GetAttribute(attributes, L"draw_index"));
        // The measurement reads only its own "value" children.
        OpenItemScope(element);
    }

    void EndElement(const std::wstring& /*element*/, std::wstring /*text*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        if (doc == nullptr)
            return;
        // The count has to match exactly. A distance needs 2 parents, so one that arrives with 1
        // is counted as dropped, and neither made nor registered, rather than built on an
        // incomplete set of items.
        if (m_parentCount > 0 && parser->GetChildReferenceCount(L"parent") != m_parentCount) {
            parser->CountDroppedElement();
            return;
        }
        vnItemRef first;
        vnItemRef second;
        ReadParents(m_parentCount, first, second);
        vnValueRef value;
        // StoresValue is tested first, so an element whose value type has no stored result skips
        // the lookup altogether, even if a "value" child is present.
        const bool found = StoresValue() && RestoreValue(*doc, value);
        if (found)
            MarkValue(value);
        // Null tells the add operation that there is no restored value, which differs from handing
        // it an empty one. MarkValue has to run before this call, since the value is passed on
        // here.
        const vnItemRef item = Make(*doc, first, second, found ? &value : nullptr);
        ApplyAttachMode(item);
        const vnItemPtr live = item.lock();
        // The class test guards the static casts in the two set-up hooks: they run only on an item
        // of the handler's own class. An expired reference gives a null pointer here, IsOwnClass
        // answers false for it, and the name and both hooks are skipped.
        vnItemSymbolicResult* const measurement =
            IsOwnClass(live.get()) ? dynamic_cast<vnItemSymbolicResult*>(live.get()) : nullptr;
        if (measurement != nullptr) {
            // An empty name is not applied, so the measurement keeps whatever name it has from the
            // document.
            if (!name.empty())
                measurement->SetNameText(name);
            SetUpBeforePosition(live.get());
        }
        ApplyPosition(item, position);
        ApplyDisplayProperties(item, parser->GetDisplayProperties());
        ApplyResultSettings(item);
        if (measurement != nullptr)
            SetUpAfterPosition(live.get());
        // The id from the start tag is bound to the item only now, after set-up, because the item
        // did not exist until Make ran.
        parser->RegisterItem(id, item, -1);
        parser->SetDrawIndex(drawIndex);
    }

protected:
    // Called in the middle of StartElement, when id, name, position and valueType are already
    // filled but the value attributes are not. An override may still change the name, as the
    // equation handler does.
    virtual void ReadOwn(AttributeMap& /*attributes*/) {}
    // Whether the element stores a result (coordinate and vector measures of
    // value type 1 do not).
    virtual bool StoresValue() const { return true; }
    // The value "value" the element holds, else the kept result of its id.
    virtual bool RestoreValue(vnDoc& doc, vnValueRef& value)
    {
        // The flag chooses one source and there is no second try: if the element claims a value
        // and it cannot be taken, the result is false, even when "value_id" names a kept result.
        if (valueIsValid != 0)
            return parser->TakeStoredResult(L"value", value);
        return KeptValue(doc, valueId, value);
    }
    virtual void MarkValue(vnValueRef& /*value*/) {}
    // Second is filled only for handlers that ask for two parents, and value is null when nothing
    // was restored. The returned item need not be of the handler's class; EndElement checks that
    // with IsOwnClass before setting it up.
    virtual vnItemRef Make(vnDoc& doc, const vnItemRef& first, const vnItemRef& second,
                           const vnValueRef* value) = 0;
    // Has to accept null and answer false for it, since EndElement passes the raw pointer of an
    // item that may have expired. A dynamic_cast test does this by itself.
    virtual bool IsOwnClass(const vnItem* item) const = 0;
    virtual void SetUpBeforePosition(vnItem* /*item*/) {}
    virtual void SetUpAfterPosition(vnItem* /*item*/) {}

    std::wstring id;
    std::wstring name;
    s_point position;
    int valueType = 0;
    int valueIsValid = 0;
    int valueId = -1;
    int drawIndex = -1;

private:
    unsigned m_parentCount;
};

// The measurements that differ only in the measured items and the add
// operation.
template <class Item> class DXH_PlainMeasurement : public DXH_Measurement
{
public:
    using MakeFunction = vnItemRef (vnDoc::*)(const vnItemRef&, int, const vnValueRef*,
                                              const vnResultSettings*);

    // The add operation comes in as a member function pointer, so area, perimeter and radius share
    // this body. The template argument serves only the class test, and must name the class which
    // that operation makes, or the name would not be applied.
    DXH_PlainMeasurement(vnDocXmlParser* owner, MakeFunction make) : DXH_Measurement(owner, 1), m_make(make)
    {
    }

protected:
    vnItemRef Make(vnDoc& doc, const vnItemRef& first, const vnItemRef&, const vnValueRef* value) override
    {
        return (doc.*m_make)(first, valueType, value, nullptr);
    }
    bool IsOwnClass(const vnItem* item) const override { return dynamic_cast<const Item*>(item) != nullptr; }

private:
    MakeFunction m_make;
};

class DXH_DistanceMeasure : public DXH_Measurement
{
public:
    explicit DXH_DistanceMeasure(vnDocXmlParser* owner) : DXH_Measurement(owner, 2) {}

protected:
    vnItemRef Make(vnDoc& doc, const vnItemRef& first, const vnItemRef& second,
                   const vnValueRef* value) override
    {
        return doc.AddDistanceMeasure(first, second, valueType, value, nullptr);
    }
    bool IsOwnClass(const vnItem* item) const override
    {
        return dynamic_cast<const vnDistanceMeasure*>(item) != nullptr;
    }
};

class DXH_AngleMeasure : public DXH_Measurement
{
public:
    explicit DXH_AngleMeasure(vnDocXmlParser* owner) : DXH_Measurement(owner, 2) {}

    // The base fields are cleared first, then the angle's own. Clearing m_hasRadius matters most:
    // left true, it would give the next angle without a "radius" an arc radius that its element
    // does not hold.
    void Reset() override
    {
        DXH_Measurement::Reset();
        m_quadrant = 0;
        m_radius = 0;
        m_hasRadius = false;
        m_side0 = 0;
        m_side1 = 0;
    }

protected:
    void ReadOwn(AttributeMap& attributes) override
    {
        m_quadrant = ReadInt(GetAttribute(attributes, L"quadrant"), 0);
        // Success is remembered apart from the number, so a stored radius of 0 is told from an
        // absent or unreadable one. Only a radius that was read is set on the measure later.
        m_hasRadius = ParseDouble(GetAttribute(attributes, L"radius"), m_radius);
        m_side0 = ReadSide(GetAttribute(attributes, L"line0_side"));
        m_side1 = ReadSide(GetAttribute(attributes, L"line1_side"));
    }
    // The angle mark is not taken from the stored value but put on again after each restore,
    // whether the value came from the element or from a kept result.
    void MarkValue(vnValueRef& value) override { value.SetIsAngle(true); }
    vnItemRef Make(vnDoc& doc, const vnItemRef& first, const vnItemRef& second,
                   const vnValueRef* value) override
    {
        // The mask keeps the two low bits, the only ones the writer sets, so any number in the
        // file becomes a quadrant from 0 to 3. For example, 2 stays 2 and 6 also gives 2.
        return doc.AddAngleMeasure(m_quadrant & 3, first, second, valueType, value, nullptr);
    }
    bool IsOwnClass(const vnItem* item) const override
    {
        return dynamic_cast<const vnAngleMeasure*>(item) != nullptr;
    }
    void SetUpBeforePosition(vnItem* item) override
    {
        if (m_hasRadius)
            static_cast<vnAngleMeasure*>(item)->SetArcRadius(SCReal(m_radius));
    }
    // The sides go on after ApplyPosition, unlike the radius, so the sides of the file are the
    // last ones set. Text that names no side reaches this call as 0.
    void SetUpAfterPosition(vnItem* item) override
    {
        static_cast<vnAngleMeasure*>(item)->SetSides(m_side0, m_side1);
    }

private:
    int m_quadrant = 0;
    double m_radius = 0;
    bool m_hasRadius = false;
    int m_side0 = 0;
    int m_side1 = 0;
};

class DXH_DirectionMeasure : public DXH_Measurement
{
public:
    explicit DXH_DirectionMeasure(vnDocXmlParser* owner) : DXH_Measurement(owner, 1) {}

    void Reset() override
    {
        DXH_Measurement::Reset();
        m_slide = 0;
        m_kind = 1;
    }

protected:
    void ReadOwn(AttributeMap& attributes) override
    {
        if (!ParseDouble(GetAttribute(attributes, L"angle_slide"), m_slide))
            m_slide = 0;
        // Only the exact text "slope" gives kind 0. An absent or unknown direction type falls to
        // kind 1, the same default that Reset sets.
        m_kind = GetAttribute(attributes, L"direction_type") == L"slope" ? 0 : 1;
    }
    // The mark depends on the kind read at the start tag: a value of kind 1 is marked as an angle,
    // and a slope has the mark taken off.
    void MarkValue(vnValueRef& value) override { value.SetIsAngle(m_kind == 1); }
    vnItemRef Make(vnDoc& doc, const vnItemRef& first, const vnItemRef&, const vnValueRef* value) override
    {
        return doc.AddDirectionMeasure(first, m_kind, valueType, value, nullptr);
    }
    bool IsOwnClass(const vnItem* item) const override
    {
        return dynamic_cast<const vnDirectionMeasure*>(item) != nullptr;
    }
    void SetUpBeforePosition(vnItem* item) override
    {
        static_cast<vnDirectionMeasure*>(item)->SetAngleSlide(SCReal(m_slide));
    }

private:
    double m_slide = 0;
    int m_kind = 1;
};

class DXH_ArcDistanceMeasure : public DXH_Measurement
{
public:
    // With a parent count of 0 the end tag does not check "parent" children, so a missing arc is
    // not caught by that test; the arc is found from the "arc" attribute instead.
    explicit DXH_ArcDistanceMeasure(vnDocXmlParser* owner) : DXH_Measurement(owner, 0) {}

    void Reset() override
    {
        DXH_Measurement::Reset();
        m_arc.clear();
    }

protected:
    // Only the id text is kept here. It is resolved to an item in Make, at the end tag.
    void ReadOwn(AttributeMap& attributes) override { m_arc = GetAttribute(attributes, L"arc"); }
    // The measure is made from the arc of "arc" alone.
    vnItemRef Make(vnDoc& doc, const vnItemRef&, const vnItemRef&, const vnValueRef* value) override
    {
        return doc.AddArcDistanceMeasure(parser->GetItemById(m_arc), valueType, value, nullptr);
    }
    bool IsOwnClass(const vnItem* item) const override
    {
        return dynamic_cast<const vnArcDistanceMeasure*>(item) != nullptr;
    }

private:
    std::wstring m_arc;
};

// Coordinate and vector measures store a result only for value type 0. The
// coordinates of an earlier layout come as two values "value_x", "value_y".
template <bool Coordinate> class DXH_PointMeasure : public DXH_Measurement
{
public:
    explicit DXH_PointMeasure(vnDocXmlParser* owner) : DXH_Measurement(owner, 1) {}

    void Reset() override
    {
        DXH_Measurement::Reset();
        m_xIsValid = 0;
        m_yIsValid = 0;
    }

protected:
    void ReadOwn(AttributeMap& attributes) override
    {
        // The pair of flags matters for coordinates of value type 0 alone. In the vector form of
        // this template the condition is false, so both flags stay 0 and RestoreValue passes over
        // the two-value branch.
        if (Coordinate && valueType == 0) {
            m_xIsValid = ReadInt(GetAttribute(attributes, L"value_x_is_valid"), 0);
            m_yIsValid = ReadInt(GetAttribute(attributes, L"value_y_is_valid"), 0);
        }
    }
    // Must agree with the writer, which passes the same test on the value type for both measures.
    // If the two differed, stored values would be written and ignored, or looked for and not
    // found.
    bool StoresValue() const override { return valueType == 0; }
    bool RestoreValue(vnDoc& doc, vnValueRef& value) override
    {
        if (valueIsValid != 0)
            return parser->TakeStoredResult(L"value", value);
        // Both halves are needed to make a point. With value_x holding 3 and value_y holding 4,
        // the restored value is the point (3, 4). If either is not a scalar there is no value, and
        // the kept result is not tried.
        if (Coordinate && m_xIsValid != 0 && m_yIsValid != 0) {
            const SymExpression x = parser->GetValue(L"value_x").GetExpression(0);
            const SymExpression y = parser->GetValue(L"value_y").GetExpression(0);
            if (!x.IsScalar() || !y.IsScalar())
                return false;
            value.Reset(SymExpression(new SymPoint(x.ToScalar(), y.ToScalar())));
            return true;
        }
        return KeptValue(doc, valueId, value);
    }
    vnItemRef Make(vnDoc& doc, const vnItemRef& first, const vnItemRef&, const vnValueRef* value) override
    {
        // The template argument picks the add operation here and the class test below; the two
        // choices have to stay paired, or the new measure would fail its own class test.
        return Coordinate ? doc.AddCoordinateMeasure(first, valueType, value, nullptr)
                          : doc.AddCoefficientMeasure(first, valueType, value, nullptr);
    }
    bool IsOwnClass(const vnItem* item) const override
    {
        return Coordinate ? dynamic_cast<const vnCoordinateMeasure*>(item) != nullptr
                          : dynamic_cast<const vnVectorCoefficientMeasure*>(item) != nullptr;
    }

private:
    int m_xIsValid = 0;
    int m_yIsValid = 0;
};

// "equation_measure": the equation kind in "type", the value type in
// "part", the label at "X", "Y"; a function's label keeps its place on the
// curve ("T", "x_offset", "y_offset"). Files of an earlier layout stored the
// two parametric equations as two results.
class DXH_EquationMeasure : public DXH_Measurement
{
public:
    explicit DXH_EquationMeasure(vnDocXmlParser* owner) : DXH_Measurement(owner, 1) {}

    void Reset() override
    {
        DXH_Measurement::Reset();
        m_form = vnEquation::kImplicit;
        m_t = 0;
        m_xOffset = 0;
        m_yOffset = 0;
        m_earlier = false;
        m_xIsValid = 0;
        m_yIsValid = 0;
        m_xId = -1;
        m_yId = -1;
    }

    // Renames the attributes into the layout the base expects, then lets it do the reading. The
    // equation kind has to be taken from "type" before "part" is copied over it: with type 2 and
    // part 1, m_form becomes 2 and valueType 1. In the other order both would be 1.
    void StartElement(const std::wstring& element, AttributeMap& attributes) override
    {
        // "X" and "Y" stand for the common "x" and "y"; "part" for "type".
        GetAttribute(attributes, L"x") = GetAttribute(attributes, L"X");
        GetAttribute(attributes, L"y") = GetAttribute(attributes, L"Y");
        m_form = ReadInt(GetAttribute(attributes, L"type"), vnEquation::kImplicit);
        GetAttribute(attributes, L"type") = GetAttribute(attributes, L"part");
        DXH_Measurement::StartElement(element, attributes);
    }

protected:
    void ReadOwn(AttributeMap& attributes) override
    {
        // The results of these reads are not checked: text that is not a number leaves the field
        // at the 0 set by Reset.
        ParseDouble(GetAttribute(attributes, L"T"), m_t);
        ParseDouble(GetAttribute(attributes, L"x_offset"), m_xOffset);
        ParseDouble(GetAttribute(attributes, L"y_offset"), m_yOffset);
        // A name or a valid value of its own marks the element as the present layout, and the
        // paired attributes are then not looked at. m_earlier stays false in that case.
        if (!name.empty() || ReadInt(GetAttribute(attributes, L"value_is_valid"), 0) != 0)
            return;
        const std::wstring& nameX = GetAttribute(attributes, L"name_x");
        const std::wstring& nameY = GetAttribute(attributes, L"name_y");
        m_xIsValid = ReadInt(GetAttribute(attributes, L"value_x_is_valid"), 0);
        m_yIsValid = ReadInt(GetAttribute(attributes, L"value_y_is_valid"), 0);
        m_xId = ReadInt(GetAttribute(attributes, L"value_x_id"), -1);
        m_yId = ReadInt(GetAttribute(attributes, L"value_y_id"), -1);
        // Any one sign of the pair is enough: a name or a valid flag, for either half. The ids
        // alone are not. The measurement has room for one name and takes the one from "name_x";
        // "name_y" only helps to recognise the layout.
        m_earlier = !nameX.empty() || !nameY.empty() || m_xIsValid != 0 || m_yIsValid != 0;
        if (m_earlier)
            name = nameX;
    }

    bool RestoreValue(vnDoc& doc, vnValueRef& value) override
    {
        // The present layout differs from the base procedure in one case, a value held in the
        // element, where the equation's own variables have to be supplied. Without such a value
        // the base looks up the kept result.
        if (!m_earlier) {
            if (valueIsValid == 0)
                return DXH_Measurement::RestoreValue(doc, value);
            // An equation is written in X and Y, and a parametric one in its
            // parameter too: variables of its own, not of the figure.
            const auto variable = [](const wchar_t* name) {
                return SymScalar(std::wstring(name), SCReal(0));
            };
            // The sum is a carrier, not a formula to be evaluated: it packs the four variables
            // into the one expression that the call accepts. A further variable name would need a
            // term here.
            const SymExpression own(variable(L"X") + variable(L"Y") + variable(L"t") + variable(L"\u03b8"));
            return parser->TakeStoredResult(L"value", value, &own);
        }
        vnValueRef first;
        vnValueRef second;
        // The first half comes from the element when its flag is set, otherwise from the
        // document's kept results. hasFirst records whether that gave an expression, and decides
        // the answer when the two halves are not joined.
        const bool hasFirst = m_xIsValid != 0 ? (first = parser->GetValue(L"value_x")).HasExpression()
                                              : KeptValue(doc, m_xId, first);
        if (m_yIsValid != 0)
            second = parser->GetValue(L"value_y");
        // Only a parametric equation with both halves stored is joined: with 2 for x and 5 for y,
        // the value becomes the vector (2, 5). If either is not a scalar, or the form is another
        // one, control falls through and the first half alone is the value.
        if (m_form == vnEquation::kParametric && m_xIsValid != 0 && m_yIsValid != 0) {
            const SymExpression x = first.GetExpression(0);
            const SymExpression y = second.GetExpression(0);
            if (x.IsScalar() && y.IsScalar()) {
                value.Reset(SymExpression(SymVector(x.ToScalar(), y.ToScalar(), false)));
                return true;
            }
        }
        value = first;
        return hasFirst;
    }

    vnItemRef Make(vnDoc& doc, const vnItemRef& first, const vnItemRef&, const vnValueRef* value) override
    {
        // The style is read from the parsed display properties here because the add operation
        // takes it as an argument, ahead of the point where EndElement applies those properties to
        // the item.
        const int style = parser->GetDisplayProperties().GetLineEquationStyle(kMeasureDisplayKind);
        return doc.AddEquationMeasure(first, m_form, valueType, value, nullptr, style);
    }
    bool IsOwnClass(const vnItem* item) const override
    {
        return dynamic_cast<const vnEquationMeasure*>(item) != nullptr;
    }
    void SetUpBeforePosition(vnItem* item) override
    {
        // The earlier layout keeps the attachment's parameter and offset as the document made
        // them; setting the zeros held in the fields would overwrite them.
        if (m_earlier)
            return;
        auto* measure = static_cast<vnEquationMeasure*>(item);
        // The cast is null unless the label is attached to a function's curve, and other equations
        // then rely on the common position alone. The writer makes the same test before it stores
        // these three numbers.
        if (auto curve =
                std::dynamic_pointer_cast<vnFunctionEquationMeasureAttachment>(measure->GetBehavior())) {
            curve->SetParameter(SCReal(m_t));
            curve->SetOffset(s_vector(SCReal(m_xOffset), SCReal(m_yOffset)));
        }
    }

private:
    int m_form = vnEquation::kImplicit;
    double m_t = 0;
    double m_xOffset = 0;
    double m_yOffset = 0;
    bool m_earlier = false;
    int m_xIsValid = 0;
    int m_yIsValid = 0;
    int m_xId = -1;
    int m_yId = -1;
};

} // namespace

// The element names here have to match those in the writer's visits below, letter for letter. Each
// handler gets the parser's address, so the parser must outlive the handlers' use of it.
void RegisterMeasurementElementHandlers(vnDocXmlParser& parser)
{
    const auto add = [&parser](const wchar_t* element, std::shared_ptr<vnXMLHandler> handler) {
        parser.RegisterHandler(element, std::move(handler));
    };
    add(L"angle_measure", std::make_shared<DXH_AngleMeasure>(&parser));
    add(L"arc_distance_measure", std::make_shared<DXH_ArcDistanceMeasure>(&parser));
    // The template class and the add operation are chosen separately and must belong together. The
    // operation has to have the exact signature of MakeFunction, and must not be overloaded, since
    // make_shared could not tell which overload is meant.
    add(L"area_measure",
        std::make_shared<DXH_PlainMeasurement<vnAreaMeasure>>(&parser, &vnDoc::AddAreaMeasure));
    add(L"radius_measure", std::make_shared<DXH_PlainMeasurement<vnCircleRadiusMeasure>>(
                               &parser, &vnDoc::AddCircleRadiusMeasure));
    add(L"perimeter_measure",
        std::make_shared<DXH_PlainMeasurement<vnPerimeterMeasure>>(&parser, &vnDoc::AddPerimeterMeasure));
    add(L"direction_measure", std::make_shared<DXH_DirectionMeasure>(&parser));
    add(L"distance_measure", std::make_shared<DXH_DistanceMeasure>(&parser));
    add(L"coordinate_measure", std::make_shared<DXH_PointMeasure<true>>(&parser));
    add(L"vector_measure", std::make_shared<DXH_PointMeasure<false>>(&parser));
    add(L"equation_measure", std::make_shared<DXH_EquationMeasure>(&parser));
}

// ---- Writer ----

template <class Item, class Own, class After>
void vnDocXmlOutputVisitor::WriteMeasurement(Item& item, const vnItemRef& self, const wxString& element,
                                             bool withAttachMode, bool storesValue, const Own& own,
                                             const After& after)
{
    // In the marking pass nothing is written and the two callables are not run. In the other
    // passes ShouldWrite decides whether the item goes into the text.
    if (m_pass == 0) {
        MarkAttachedItem(item, self);
        return;
    }
    if (!ShouldWrite(kMeasurementsPass, self))
        return;
    // Fetched once, so that the valid flag, the id and the stored value all describe the same
    // result.
    const vnResult result = item.GetCurrentResult();
    const bool complete = result.kind == kResultComplete;
    m_stream->StartElement(element);
    m_stream->WriteAttribute("id", GetItemId(self));
    m_stream->WriteAttribute("name", wxString(item.GetNameText()));
    WriteAttachedPosition(item, withAttachMode);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    // Both callables add attributes, so they have to run while the start tag is still open, before
    // WriteParents adds the first child. An attribute added after that would have no tag to go
    // into.
    own();
    if (storesValue) {
        WriteIntAttribute("value_is_valid", complete ? 1 : 0);
        // Written for an incomplete result too. With "value_is_valid" at 0, this id is what lets
        // the reader find a result that the same document holds as complete by then.
        WriteIntAttribute("value_id", result.id);
    }
    after();
    WriteParents(item);
    // The same condition as the flag above, so an element that says its value is valid also
    // carries one.
    if (storesValue && complete)
        WriteStoredResult(result);
    WriteDisplayProperties(*item.GetDisplayProperties(), kMeasureDisplayKind);
    vnResultSettings settings;
    if (item.GetResultSettings(settings))
        WriteResultSettings(settings);
    m_stream->EndElement();
}

namespace {

// For measures with no late attributes: WriteMeasurement calls its last argument without testing
// it, so something callable has to be passed.
const auto kNothing = [] {};

} // namespace

void vnDocXmlOutputVisitor::VisitAngleMeasure(vnAngleMeasure& item, const vnItemRef& self)
{
    WriteMeasurement(
        item, self, "angle_measure", true, true,
        [&] {
            // Left out when the measure has no radius of its own, which the reader takes as a
            // reason not to set one.
            if (item.HasArcRadius())
                m_stream->WriteAttribute("radius", item.GetArcRadius().x);
            WriteIntAttribute("type", item.GetValueType());
            const vqAngleQuadrant quadrant = item.GetQuadrant();
            // Packs the two flags into bits, first flag 1 and second flag 2: only the second set
            // gives 2, both set give 3. The reader keeps these same two bits.
            WriteIntAttribute("quadrant",
                              (quadrant.GetFirstFlag() ? 1 : 0) + (quadrant.GetSecondFlag() ? 2 : 0));
            m_stream->WriteAttribute("line0_side", SideText(item.GetSide1()));
            m_stream->WriteAttribute("line1_side", SideText(item.GetSide2()));
        },
        kNothing);
}

void vnDocXmlOutputVisitor::VisitArcDistanceMeasure(vnArcDistanceMeasure& item, const vnItemRef& self)
{
    // The arc goes in through the last callable, which still runs before the children are written.
    // The reader makes the measure from this attribute.
    WriteMeasurement(
        item, self, "arc_distance_measure", true, true,
        [&] { WriteIntAttribute("type", item.GetValueType()); },
        [&] { m_stream->WriteAttribute("arc", GetItemId(item.GetArc())); });
}

void vnDocXmlOutputVisitor::VisitAreaMeasure(vnAreaMeasure& item, const vnItemRef& self)
{
    WriteMeasurement(
        item, self, "area_measure", true, true, [&] { WriteIntAttribute("type", item.GetValueType()); },
        kNothing);
}

void vnDocXmlOutputVisitor::VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item, const vnItemRef& self)
{
    WriteMeasurement(
        item, self, "radius_measure", true, true, [&] { WriteIntAttribute("type", item.GetValueType()); },
        kNothing);
}

void vnDocXmlOutputVisitor::VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef& self)
{
    WriteMeasurement(
        item, self, "distance_measure", true, true, [&] { WriteIntAttribute("type", item.GetValueType()); },
        kNothing);
}

void vnDocXmlOutputVisitor::VisitPerimeterMeasure(vnPerimeterMeasure& item, const vnItemRef& self)
{
    WriteMeasurement(
        item, self, "perimeter_measure", true, true, [&] { WriteIntAttribute("type", item.GetValueType()); },
        kNothing);
}

void vnDocXmlOutputVisitor::VisitDirectionMeasure(vnDirectionMeasure& item, const vnItemRef& self)
{
    WriteMeasurement(
        item, self, "direction_measure", true, true,
        [&] {
            m_stream->WriteAttribute("angle_slide", item.GetAngleSlide().x);
            // A kind other than 0 or 1 writes no direction type, and such an element is read back
            // as kind 1.
            if (item.GetKind() == 0)
                m_stream->WriteAttribute("direction_type", L"slope");
            else if (item.GetKind() == 1)
                m_stream->WriteAttribute("direction_type", L"angle");
            WriteIntAttribute("type", item.GetValueType());
        },
        kNothing);
}

void vnDocXmlOutputVisitor::VisitCoordinateMeasure(vnCoordinateMeasure& item, const vnItemRef& self)
{
    // The value type decides whether a result is stored: with type 0 the flag, id and value are
    // written, with any other the element has none of them. The reader's StoresValue makes the
    // same choice.
    WriteMeasurement(
        item, self, "coordinate_measure", true, item.GetValueType() == 0,
        [&] { WriteIntAttribute("type", item.GetValueType()); }, kNothing);
}

void vnDocXmlOutputVisitor::VisitVectorCoefficientMeasure(vnVectorCoefficientMeasure& item,
                                                          const vnItemRef& self)
{
    // Unlike the other measures written through WriteMeasurement, this one asks for its position
    // without the attach mode.
    WriteMeasurement(
        item, self, "vector_measure", false, item.GetValueType() == 0,
        [&] { WriteIntAttribute("type", item.GetValueType()); }, kNothing);
}

// Follows the same steps as WriteMeasurement but is written out in full, because the position goes
// under "X" and "Y" and the value type under "part". A change to the common order of elements has
// to be repeated here.
void vnDocXmlOutputVisitor::VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkAttachedItem(item, self);
        return;
    }
    if (!ShouldWrite(kMeasurementsPass, self))
        return;
    const vnResult result = item.GetCurrentResult();
    const bool complete = result.kind == kResultComplete;
    m_stream->StartElement("equation_measure");
    m_stream->WriteAttribute("id", GetItemId(self));
    m_stream->WriteAttribute("name", wxString(item.GetNameText()));
    WriteAttachMode(item);
    const s_point position = item.ComputeAttachedPosition(1);
    m_stream->WriteAttribute("X", position.x.x);
    m_stream->WriteAttribute("Y", position.y.x);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    // "type" holds the equation's form here, not the value type as in the other measures; the
    // reader's StartElement undoes this exchange.
    WriteIntAttribute("type", item.GetForm());
    WriteIntAttribute("part", item.GetValueType());
    WriteIntAttribute("value_is_valid", complete ? 1 : 0);
    WriteIntAttribute("value_id", result.id);
    // Written only for a label attached to a function's curve. They are attributes, so they have
    // to come before the parents.
    if (const auto curve =
            std::dynamic_pointer_cast<vnFunctionEquationMeasureAttachment>(item.GetBehavior())) {
        m_stream->WriteAttribute("T", curve->GetParameter().x);
        m_stream->WriteAttribute("x_offset", curve->offset.x.x);
        m_stream->WriteAttribute("y_offset", curve->offset.y.x);
    }
    WriteParents(item);
    if (complete)
        WriteStoredResult(result);
    WriteDisplayProperties(*item.GetDisplayProperties(), kMeasureDisplayKind);
    vnResultSettings settings;
    if (item.GetResultSettings(settings))
        WriteResultSettings(settings);
    m_stream->EndElement();
}
