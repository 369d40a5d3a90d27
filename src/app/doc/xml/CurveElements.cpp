// Function graphs, polar and parametric curves, loci, envelopes and curve
// approximations in document XML. Their exact formulas and counts travel as
// "symscalar" children; the reader makes each item at its end tag, once the
// children have delivered them.

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "doc/items/vnCurveApproximation.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnLocus.h"
#include "doc/vnDoc.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "doc/xml/vnDocXmlParser.h"
#include "expr/core/RValue.h"
#include "expr/core/SymExpression.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/names/SymFunction.h"
#include "wxext/wxXmlOutputStream.h"

namespace {

// Passes in which ShouldWrite lets each kind of element through. The visitors use pass 0 only to
// mark items, so these numbers must stay above 0. DXH_Locus looks up its "object" id at the start
// tag, so whatever a locus refers to has to be written before it.
constexpr int kFunctionsPass = 3;
constexpr int kLociPass = 4;
constexpr int kCollectionsPass = 6;
constexpr int kEnvelopePass = 8;
constexpr int kFunctionApplicationKind = 55;
// Reset puts this step count in place before StartElement parses "step_count".
constexpr double kDefaultEnvelopeSteps = 10;

// Tests only the topmost node of the value, so an application buried inside a larger expression
// gives null. The caller does not own the returned pointer and should use it only while the value
// is alive.
const FunctionApplication* AsApplication(const SymScalar& value)
{
    const RValue* node = value.GetNode();
    // The kind number filters out other nodes before the cast. The cast still decides the type, so
    // a node with this kind but another class also yields null.
    if (node == nullptr || node->Kind() != kFunctionApplicationKind)
        return nullptr;
    return dynamic_cast<const FunctionApplication*>(node);
}

// The formal variable of the written function bodies.
SymScalar BodyVariable()
{
    // Writer and reader must build the same variable. WriteFunctionGeneric applies a function to X
    // to get its body, and DXH_FunctionGeneric binds X again as the formal argument. With a
    // different name on one side, X would stay in the body as an ordinary symbol.
    return SymScalar(std::wstring(L"X"), SCReal(1));
}

// The radians form of a value when it is a scalar.
bool ScalarOf(const vnValueRef& value, SymScalar& scalar)
{
    // On failure the output argument is left as it was. Callers rely on this: they preset a
    // default and may ignore the returned flag.
    const SymExpression form = value.GetExpression(0);
    if (!form.IsScalar())
        return false;
    scalar = form.ToScalar();
    return true;
}

// Half away from zero.
int RoundHalfAway(double x)
{
    // Shifting by half towards the sign and then truncating gives 2.5 -> 3 and -2.5 -> -3, while
    // 2.4 -> 2. Zero takes the second branch, where -0.5 truncates to zero.
    const double rounded = x > 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
    // Converting a double that does not fit into an int is undefined, so NaN, infinities and
    // anything beyond a billion either way become 0 before the cast.
    if (!std::isfinite(rounded) || rounded > 1e9 || rounded < -1e9)
        return 0;
    return static_cast<int>(rounded);
}

// Function applications read from "function_generic" children by part name
// ("EQX", "EQY"), for the "function" element that holds them.
using GenericParts = std::map<std::wstring, SymScalar>;

// Makes a function item in two steps. The start tag stores the attributes, the children then
// deliver values to the parser and applications to the shared parts map, and the end tag combines
// both. The map is shared with DXH_FunctionGeneric and must be the same object in both handlers.
class DXH_Function : public vnDocXmlParser::vnDocXmlHandler
{
public:
    DXH_Function(vnDocXmlParser* owner, std::shared_ptr<GenericParts> parts)
        : vnDocXmlHandler(owner), m_parts(std::move(parts))
    {
    }

    void Reset() override
    {
        // The shared parts are not touched here; StartElement empties them.
        vnDocXmlHandler::Reset();
        m_place = ItemPlace();
        m_type = 0;
        m_transform = false;
    }

    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        // Drops what an earlier function left behind. Otherwise its "EQX" or "EQY" would replace
        // the x or y of this element at the end tag.
        m_parts->clear();
        m_place = ReadItemPlace(attributes, L"x_pos", L"y_pos");
        const std::wstring& type = GetAttribute(attributes, L"type");
        // A missing type reads as 0, and a missing transform flag below reads as false.
        m_type = type.empty() ? 0 : ParseInt(type);
        const std::wstring& transform = GetAttribute(attributes, L"transform");
        m_transform = !transform.empty() && ParseBool(transform);
        OpenItemScope(name);
    }

    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        if (doc == nullptr)
            return;
        // Without usable "start" and "end" children the function runs from 0 to 1.
        SymScalar start(0);
        SymScalar end(1);
        SymScalar read;
        // Only the value of a bound is taken over, not its formula, whereas x, y and t below keep
        // the expression they were read with.
        if (ScalarOf(parser->GetValue(L"start"), read))
            start = SymScalar(read.GetValue());
        if (ScalarOf(parser->GetValue(L"end"), read))
            end = SymScalar(read.GetValue());
        SymScalar x(0);
        SymScalar y(0);
        SymScalar t(0);
        // The results are ignored on purpose: a child that is absent or not a scalar leaves the 0
        // set above.
        ScalarOf(parser->GetValue(L"x"), x);
        ScalarOf(parser->GetValue(L"y"), y);
        ScalarOf(parser->GetValue(L"t"), t);
        // An application rebuilt by DXH_FunctionGeneric wins over the plain "x" or "y" child,
        // because it still knows the function by name. This has to come after the plain reads, or
        // they would overwrite it.
        if (const auto found = m_parts->find(L"EQX"); found != m_parts->end())
            x = found->second;
        if (const auto found = m_parts->find(L"EQY"); found != m_parts->end())
            y = found->second;
        const vnItemRef item = doc->AddFunction(SymExpression(x), SymExpression(y), SymExpression(t), m_type,
                                                SymExpression(start), SymExpression(end));
        // The document hands back a weak reference. If it is expired or refers to another type,
        // the cast gives null and the element is counted as dropped.
        if (const auto function = std::dynamic_pointer_cast<vnFunction>(item.lock())) {
            function->SetStoredPosition(m_place.position, true);
            function->SetTransformed(m_transform);
        } else {
            parser->CountDroppedElement();
        }
        ApplyDisplayProperties(item, parser->GetDisplayProperties());
        ApplyResultSettings(item);
        RegisterAt(item, m_place);
    }

private:
    std::shared_ptr<GenericParts> m_parts;
    ItemPlace m_place;
    int m_type = 0;
    bool m_transform = false;
};

// Rebuilds a named function applied to an argument from its name, its body in X and its "x0"
// argument. The result does not go to the parser but into the shared map, where the enclosing
// "function" finds it at its own end tag, which comes after this one.
class DXH_FunctionGeneric : public vnDocXmlParser::vnDocXmlHandler
{
public:
    DXH_FunctionGeneric(vnDocXmlParser* owner, std::shared_ptr<GenericParts> parts)
        : vnDocXmlHandler(owner), m_parts(std::move(parts))
    {
    }

    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_name.clear();
        m_part.clear();
    }

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        m_name = GetAttribute(attributes, L"Name");
        // The part name serves twice: as the name of the child value that holds the body and as
        // the key in the shared map. "EQX" thus names both the body child and the entry that
        // replaces x.
        m_part = GetAttribute(attributes, L"part");
    }

    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        SymScalar body;
        SymScalar argument;
        // If the name, body or argument is missing, the map stays unchanged and DXH_Function falls
        // back on its plain "x" or "y" child.
        if (m_name.empty() || !ScalarOf(parser->GetValue(m_part), body) ||
            !ScalarOf(parser->GetValue(L"x0"), argument))
            return;
        const SymScalar x = BodyVariable();
        // With Name "f", body X^2 and x0 = 2a, this builds f with the definition X -> X^2, and the
        // stored entry is f(2a). A second element with the same part replaces the first.
        const SymFunction definition(new SymFunctionBody(body, x));
        // The function starts with an empty definition and gets the real one through this raw
        // pointer. The pointer is handed to the SymFunction on the next line, so it must not be
        // deleted here.
        auto* named = new SymGenericFunction(SCName(m_name), SymFunction());
        const SymFunction function(named);
        named->SetDefinition(definition);
        (*m_parts)[m_part] = SymScalar(new FunctionApplication(function, argument));
    }

private:
    std::shared_ptr<GenericParts> m_parts;
    std::wstring m_name;
    std::wstring m_part;
};

// Makes a locus, either a plain one or one branch of a circle envelope. The traced item is looked
// up at the start tag, but the parameter "t" is a child and so can be read only at the end tag.
class DXH_Locus : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_place = ItemPlace();
        m_traced.reset();
        m_start = 0;
        m_end = 1;
        m_position = -1;
    }

    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        m_place = ReadItemPlace(attributes);
        // The driving item stands earlier in the file.
        m_traced = parser->GetItemById(GetAttribute(attributes, L"object"));
        ParseDouble(GetAttribute(attributes, L"start"), m_start);
        ParseDouble(GetAttribute(attributes, L"end"), m_end);
        const std::wstring& position = GetAttribute(attributes, L"circle_envelope_position");
        // The inverse of the mapping in WriteLocus: "positive" is 0, "negative" is 1, and a
        // missing or other text is -1, which selects the plain locus.
        m_position = position == L"positive" ? 0 : (position == L"negative" ? 1 : -1);
        parser->RegisterItem(name, vnItemRef(), -1);
        // Values from earlier elements are dropped so that a "t" found at the end tag comes from
        // this locus.
        parser->ClearValues();
    }

    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        SymScalar t;
        // Without a scalar parameter there is nothing to trace along, so no item is made or
        // registered.
        if (doc == nullptr || !ScalarOf(parser->GetValue(L"t"), t))
            return;
        // The two overloads differ in the position argument and in the final flag, which is true
        // only for the circle envelope form. The value -1 must not reach the second one.
        const vnItemRef item =
            m_position == -1 ? doc->AddLocus(m_traced, t, SCReal(m_start), SCReal(m_end), false)
                             : doc->AddLocus(m_traced, t, m_position, SCReal(m_start), SCReal(m_end), true);
        if (item.expired())
            parser->CountDroppedElement();
        ApplyDisplayProperties(item, parser->GetDisplayProperties());
        RegisterAt(item, m_place);
    }

private:
    ItemPlace m_place;
    vnItemRef m_traced;
    double m_start = 0;
    double m_end = 1;
    int m_position = -1;
};

// Makes an envelope from range attributes, a "var" child and the items named by its
// "envelope_item" children. Those children are handled by the parent reference handler, and their
// ids come back here as the "parent" list.
class DXH_Envelope : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_place = ItemPlace();
        m_start = 0;
        m_end = 1;
        m_steps = kDefaultEnvelopeSteps;
    }

    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        m_place = ReadItemPlace(attributes);
        ParseDouble(GetAttribute(attributes, L"start_val"), m_start);
        ParseDouble(GetAttribute(attributes, L"end_val"), m_end);
        ParseDouble(GetAttribute(attributes, L"step_count"), m_steps);
        OpenItemScope(name);
    }

    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        const unsigned count = parser->GetChildReferenceCount(L"parent");
        SymScalar variable;
        // An envelope needs at least one traced item and a scalar variable; otherwise nothing is
        // created.
        if (doc == nullptr || count == 0 || !ScalarOf(parser->GetValue(L"var"), variable))
            return;
        vnItemRefList items;
        // The ids are looked up at the end tag, since the children that bring them follow the
        // start tag. The list keeps their order.
        for (unsigned i = 0; i < count; ++i)
            items.push_back(parser->GetItemById(parser->GetParentId(i)));
        const vnItemRef item =
            doc->AddTrace(variable, SCReal(m_start), SCReal(m_end), SCReal(m_steps), items, false);
        if (item.expired())
            parser->CountDroppedElement();
        ApplyDisplayProperties(item, parser->GetDisplayProperties());
        RegisterAt(item, m_place);
    }

private:
    ItemPlace m_place;
    double m_start = 0;
    double m_end = 1;
    double m_steps = kDefaultEnvelopeSteps;
};

// Makes a polygonal approximation of a curve and gives it the sides and vertices that the file
// already contains as items. Attributes are kept as text or numbers until the end tag, when the
// "steps" value and the "point" and "segment" lists are complete.
class DXH_CurveApproximation : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_place = ItemPlace();
        m_curve.clear();
        m_first.clear();
        m_last.clear();
        m_start = 0;
        m_end = 1;
        m_symbolIndex = 1;
        m_closed = false;
    }

    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        m_place = ReadItemPlace(attributes);
        // Unlike the locus, this reader keeps ids as text and looks up the items only at the end
        // tag.
        m_curve = GetAttribute(attributes, L"curve");
        m_first = GetAttribute(attributes, L"first_point");
        m_last = GetAttribute(attributes, L"last_point");
        ParseDouble(GetAttribute(attributes, L"start"), m_start);
        ParseDouble(GetAttribute(attributes, L"end"), m_end);
        ParseDouble(GetAttribute(attributes, L"symbol_index"), m_symbolIndex);
        const std::wstring& closed = GetAttribute(attributes, L"closed");
        // A missing "closed" attribute means an open chain.
        m_closed = !closed.empty() && ParseBool(closed);
        OpenItemScope(name);
    }

    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        const vnValueRef steps = parser->GetValue(L"steps");
        SymScalar count;
        // The scalar is read only to check that "steps" is usable. The value itself is passed on
        // below, so a formula for the count is kept and not reduced to a number.
        if (doc == nullptr || !ScalarOf(steps, count))
            return;
        const vnItemRefList points = Resolve(L"point");
        const vnItemRefList segments = Resolve(L"segment");
        const vnItemRef item = doc->AddCurveApproximation(
            parser->GetItemById(m_curve), SymExpression(SymScalar(SCReal(m_start))),
            SymExpression(SymScalar(SCReal(m_end))), steps, m_closed, false, parser->GetItemById(m_first),
            parser->GetItemById(m_last));
        if (const auto chain = std::dynamic_pointer_cast<vnCurveApproximation>(item.lock())) {
            // The order matters. Sides and vertices from the file are set before anything is
            // attached, and the index from the file is set between the two attach calls, so that
            // the second one works with the restored side.
            chain->SetSides(segments);
            chain->SetVertices(points);
            chain->AttachToCurrentSide();
            // The attribute is parsed as a double, so it is rounded to an index: 2.0 gives 2, and
            // a value that is not finite gives 0.
            chain->SetCurrentSide(RoundHalfAway(m_symbolIndex));
            chain->AttachToCurrentSide();
            chain->AttachAllVertices(doc, true);
        } else {
            parser->CountDroppedElement();
        }
        ApplyPosition(item, m_place.position);
        ApplyDisplayProperties(item, parser->GetDisplayProperties());
        RegisterAt(item, m_place);
    }

private:
    // Turns a list of child ids into items, one entry per id in file order and without filtering,
    // so positions in the result match positions in the list. An empty list gives an empty result.
    vnItemRefList Resolve(const std::wstring& list)
    {
        vnItemRefList items;
        const unsigned count = parser->GetChildReferenceCount(list);
        for (unsigned i = 0; i < count; ++i)
            items.push_back(parser->GetItemById(parser->GetChildReference(list, i)));
        return items;
    }

    ItemPlace m_place;
    std::wstring m_curve;
    std::wstring m_first;
    std::wstring m_last;
    double m_start = 0;
    double m_end = 1;
    double m_symbolIndex = 1;
    bool m_closed = false;
};

// "curve_approximation_item" and "ngon_item": the id goes to the list named
// by the type.
class DXH_CollectionItem : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        // The "type" text is itself the list name. DXH_CurveApproximation asks for "point" and
        // "segment", so these words must match those in WriteCollectionItems.
        parser->AddChildReference(GetAttribute(attributes, L"type"), GetAttribute(attributes, L"id"));
    }
};

} // namespace

void RegisterCurveElementHandlers(vnDocXmlParser& parser)
{
    // One map for both function handlers. Each holds a shared pointer, so it lives as long as
    // either of them. Giving them separate maps would lose every rebuilt application.
    const auto parts = std::make_shared<GenericParts>();
    parser.RegisterHandler(L"function", std::make_shared<DXH_Function>(&parser, parts));
    parser.RegisterHandler(L"function_generic", std::make_shared<DXH_FunctionGeneric>(&parser, parts));
    parser.RegisterHandler(L"locus", std::make_shared<DXH_Locus>(&parser));
    parser.RegisterHandler(L"envelope", std::make_shared<DXH_Envelope>(&parser));
    // These children feed the "parent" list that DXH_Envelope reads, so no separate class is
    // needed for them.
    RegisterParentReferenceHandler(parser, L"envelope_item");
    parser.RegisterHandler(L"curve_approximation", std::make_shared<DXH_CurveApproximation>(&parser));
    parser.RegisterHandler(L"curve_approximation_item", std::make_shared<DXH_CollectionItem>(&parser));
    parser.RegisterHandler(L"ngon_item", std::make_shared<DXH_CollectionItem>(&parser));
}

// ---- Writer ----

void vnDocXmlOutputVisitor::WriteFunctionGeneric(const wxString& part, const SymScalar& value)
{
    // Writes nothing unless the value as a whole is an application; the plain "x" and "y" children
    // still carry the value in that case.
    const FunctionApplication* application = AsApplication(value);
    if (application == nullptr)
        return;
    const SymFunction& function = application->GetFunction();
    // The definition may be empty, in which case the function itself is applied to X further down.
    const SymFunction definition = function->GetDefinition();
    const SymScalar x = BodyVariable();
    m_stream->StartElement("function_generic");
    m_stream->WriteAttribute("Name", wxString(function->GetName().GetText()));
    m_stream->WriteAttribute("part", part);
    // Only the first operand is stored, as the argument "x0". The reader looks for exactly this
    // name.
    WriteSymScalar("x0", SymExpression(application->GetFirstOperand()), true);
    // The body is written in terms of X, not of the real argument. For f(t) = t^2 used as f(2a),
    // "x0" holds 2a and the part holds X^2, from which the reader restores f(2a).
    WriteSymScalar(part, SymExpression(definition ? definition->Apply(x) : function->Apply(x)), true);
    m_stream->EndElement();
}

// Shared by the four function visitors; the "type" attribute keeps the kinds apart when read back.
// Pass 0 only marks the item, and the element is written in the functions pass.
void vnDocXmlOutputVisitor::WriteFunction(vnFunction& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkItem(self);
        return;
    }
    if (!ShouldWrite(kFunctionsPass, self))
        return;
    s_point position;
    item.GetPosition(position);
    const int type = item.GetFunctionKind();
    m_stream->StartElement("function");
    WriteItemHeader(self);
    m_stream->WriteAttribute("x_pos", position.x.x);
    m_stream->WriteAttribute("y_pos", position.y.x);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteIntAttribute("type", type);
    WriteIntAttribute("transform", item.IsTransformed() ? 1 : 0);
    SymScalar x(0);
    SymScalar y(0);
    SymScalar t(0);
    const bool hasX = item.GetXExpression(x);
    const bool hasY = item.GetYExpression(y);
    item.GetParameter(t);
    // Named functions are written in addition to the plain children, not in place of them. Both
    // coordinates must be available, and WriteFunctionGeneric then skips a coordinate that is not
    // an application.
    if (hasX && hasY && item.ContainsFunctionApplication()) {
        WriteFunctionGeneric("EQX", x);
        WriteFunctionGeneric("EQY", y);
    }
    SymScalar radius;
    // A polar curve stores its radius as "y" and its parameter as "x". For r = 1 + cos(t), "y" is
    // 1 + cos(t) and "x" is t. The swap comes after the generic parts, which use the x and y
    // obtained from the item.
    if (type == vnFunction::kPolar && item.GetPolarRadius(radius)) {
        y = radius;
        x = t;
    }
    WriteSymScalar("t", SymExpression(t), true);
    WriteSymScalar("y", SymExpression(y), true);
    WriteSymScalar("x", SymExpression(x), true);
    WriteSymScalar("start", SymExpression(SymScalar(item.GetStart())), true);
    WriteSymScalar("end", SymExpression(SymScalar(item.GetEnd())), true);
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    vnResultSettings settings;
    if (item.GetResultSettings(settings))
        WriteResultSettings(settings);
    m_stream->EndElement();
}

void vnDocXmlOutputVisitor::VisitFunction(vnFunction& item, const vnItemRef& self)
{
    WriteFunction(item, self);
}

void vnDocXmlOutputVisitor::VisitCartesianFunction(vnCartesianFunction& item, const vnItemRef& self)
{
    WriteFunction(item, self);
}

void vnDocXmlOutputVisitor::VisitParametricCurve(vnParametricCurve& item, const vnItemRef& self)
{
    WriteFunction(item, self);
}

void vnDocXmlOutputVisitor::VisitPolarFunction(vnPolarFunction& item, const vnItemRef& self)
{
    WriteFunction(item, self);
}

void vnDocXmlOutputVisitor::WriteLocus(vnLocus& item, const vnItemRef& self)
{
    if (!ShouldWrite(kLociPass, self))
        return;
    m_stream->StartElement("locus");
    WriteItemHeader(self);
    // The attribute is left out when the locus has no traced object.
    if (const SCGObject traced = item.GetTracedObject())
        m_stream->WriteAttribute("object", GetObjectItemId(traced));
    const int position = item.GetCircleEnvelopePosition();
    // Any other position writes no attribute, which the reader turns back into -1, the plain
    // locus.
    if (position == 0)
        m_stream->WriteAttribute("circle_envelope_position", "positive");
    else if (position == 1)
        m_stream->WriteAttribute("circle_envelope_position", "negative");
    m_stream->WriteAttribute("start", item.GetStart().x);
    m_stream->WriteAttribute("end", item.GetEnd().x);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    SymScalar t;
    // The reader makes no locus without this child.
    if (item.GetParameter(t))
        WriteSymScalar("t", SymExpression(t), true);
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

void vnDocXmlOutputVisitor::VisitEnvelope(vnEnvelope& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkItem(self);
        return;
    }
    if (!ShouldWrite(kEnvelopePass, self))
        return;
    SymScalar variable;
    SCReal start;
    SCReal end;
    SCReal steps;
    // Fills all four variables declared above; they have no other source.
    item.GetParameters(variable, start, end, steps);
    m_stream->StartElement("envelope");
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteIntAttribute("index", GetItemIndex(self));
    m_stream->WriteAttribute("start_val", start.x);
    m_stream->WriteAttribute("end_val", end.x);
    m_stream->WriteAttribute("step_count", steps.x);
    WriteSymScalar("var", SymExpression(variable), true);
    // Each traced item becomes one child holding only its id. The reader collects these ids and
    // creates no envelope if there are none.
    for (const vnItemRef& traced : item.GetTracedItems()) {
        m_stream->StartElement("envelope_item");
        m_stream->WriteAttribute("id", GetItemId(traced));
        m_stream->EndElement();
    }
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

// Writes points first, then segments, each in list order. The reader sorts them by "type" into
// separate lists, so only the order within a list carries over; it determines the order of the
// restored vertices and sides. The element name is passed in, as the children differ only in that.
void vnDocXmlOutputVisitor::WriteCollectionItems(const vnItemRefList& points, const vnItemRefList& segments,
                                                 const wxString& element)
{
    for (const vnItemRef& point : points) {
        m_stream->StartElement(element);
        m_stream->WriteAttribute("id", GetItemId(point));
        m_stream->WriteAttribute("type", "point");
        m_stream->EndElement();
    }
    for (const vnItemRef& segment : segments) {
        m_stream->StartElement(element);
        m_stream->WriteAttribute("id", GetItemId(segment));
        m_stream->WriteAttribute("type", "segment");
        m_stream->EndElement();
    }
}

void vnDocXmlOutputVisitor::VisitCurveApproximation(vnCurveApproximation& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        // Pass 0 only marks here too, but through the variant that also takes the item, not just
        // its reference.
        MarkAttachedItem(item, self);
        return;
    }
    if (!ShouldWrite(kCollectionsPass, self))
        return;
    m_stream->StartElement("curve_approximation");
    WriteItemHeader(self);
    m_stream->WriteAttribute("first_point", GetItemId(item.GetStartPointItem()));
    m_stream->WriteAttribute("last_point", GetItemId(item.GetEndPointItem()));
    m_stream->WriteAttribute("curve", GetItemId(item.GetCurve()));
    // Read back as the current side between the two attach calls of DXH_CurveApproximation.
    WriteIntAttribute("symbol_index", item.GetCurrentSide());
    m_stream->WriteAttribute("start", item.GetStartParameter().x);
    m_stream->WriteAttribute("end", item.GetEndParameter().x);
    WriteIntAttribute("closed", item.IsClosed() ? 1 : 0);
    WriteAttachedPosition(item, false);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    // The count travels as a child and not as an attribute, so that it can be a formula. The
    // reader creates no approximation if it is missing or not a scalar.
    WriteSymScalar("steps", SymExpression(item.GetCount()), true);
    WriteCollectionItems(item.GetVertices(), item.GetSides(), "curve_approximation_item");
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}
