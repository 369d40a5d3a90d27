// Dilations, rotations, reflections and translations in document XML. The
// element keeps the transformation's defining item and, as "transformed_child"
// children, its pairs of source and image items; the reader makes the engine
// transformation at the end tag and lets the document bind the pairs. A
// transformation that binds no pair is dropped with its engine object.

#include <memory>
#include <string>

#include "doc/eval/vnResult.h"
#include "doc/items/vnTransform.h"
#include "doc/vnDoc.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "doc/xml/vnDocXmlParser.h"
#include "engine/GeometryEngine.h"
#include "engine/SCGObject.h"
#include "engine/graph/gobject.h"
#include "engine/graph/gtransform.h"
#include "expr/core/SymExpression.h"
#include "wxext/wxXmlOutputStream.h"

namespace {

// Reads and writes dilations, rotations, reflections and translations as document XML elements. On
// reading, the start tag stores the attributes and empties the lists the parser shares between
// elements, the nested children and values refill them, and the end tag builds the engine object
// and its item from them. The defining item is looked up by id at the end tag, so it has to be
// registered by then. On writing, the four visit methods share one routine, which only marks
// attached items in pass 0 and writes the element in a later pass.
constexpr int kTransformationsPass = 11;
constexpr int kCodeRay = 12;

enum class Kind { Dilation, Rotation, Reflection, Translation };

// Builds the key of one child list, for example "transformed_child:source:id". The child handler
// stores under these keys and ReadList looks them up, so both must go through this function.
std::wstring ListKey(const std::wstring& type, const wchar_t* attribute)
{
    return L"transformed_child:" + type + L":" + attribute;
}

// Tells whether an object can serve as the mirror of a reflection. For other codes EndElement
// passes a null pointer to the engine instead.
bool IsLineFamily(int code)
{
    return code == gobject::kCodeLine || code == gobject::kCodeSegment || code == kCodeRay ||
           code == gobject::kCodeVector;
}

// One instance per element name handles the elements of that name, so its fields hold the current
// element's attributes from the start tag to the end tag.
class DXH_Transform : public vnDocXmlParser::vnDocXmlHandler
{
public:
    DXH_Transform(vnDocXmlParser* owner, Kind kind) : vnDocXmlHandler(owner), m_kind(kind) {}

    // Puts back the per-element state. The kind stays, since it belongs to the registration and
    // not to an element.
    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_id.clear();
        m_reference.clear();
        m_position = s_point();
        m_index = -1;
        m_drawIndex = -1;
        m_valueId = -1;
        m_number = 0;
        m_hasNumber = false;
    }

    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        m_id = GetAttribute(attributes, L"id");
        m_index = ParseInt(GetAttribute(attributes, L"index"));
        m_drawIndex = ParseInt(GetAttribute(attributes, L"draw_index"));
        // The attribute name depends on the kind and must match what WriteTransform writes:
        // "point" for a dilation or rotation, "line" for a reflection, "vector" for a translation.
        m_reference = GetAttribute(
            attributes, IsCentral() ? L"point" : (m_kind == Kind::Reflection ? L"line" : L"vector"));
        if (IsCentral()) {
            m_position = ParsePoint(GetAttribute(attributes, L"x"), GetAttribute(attributes, L"y"));
            m_valueId = ParseInt(GetAttribute(attributes, L"value_id"));
            // The flag decides in EndElement whether the engine is given a starting number or not.
            m_hasNumber = ParseDouble(GetAttribute(attributes, L"number"), m_number);
        }
        attachMode = ParseAttachMode(attributes);
        parser->RegisterItem(name, vnItemRef(), -1);
        // Child references pile up in the parser, so pairs left from an earlier transformation
        // would otherwise be read as this one's. The values below are cleared for the same reason:
        // ReadValue asks for the plain name "value".
        parser->ClearAllChildReferences();
        if (IsCentral())
            parser->ClearValues();
    }

    // Works in a fixed order: collect the pairs, resolve the defining item, make the engine
    // object, wrap it in an item, hand both to the document, and only then register the item.
    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        GeometryEngine* engine = doc != nullptr ? doc->GetGeometryEngine() : nullptr;
        vnTransform::EntryList sources;
        vnTransform::EntryList images;
        // A missing document also leaves engine null, so doc can be used freely after this check.
        if (engine == nullptr || !ReadChildren(sources, images)) {
            parser->CountDroppedElement();
            return;
        }
        doc->ClearSelection();
        // The defining item must be alive: without it there is nothing to
        // bind the pairs to.
        const vnItemRef reference = parser->GetItemById(m_reference);
        // The locked pointer keeps the defining item alive for the rest of the method.
        const vnItemPtr referenced = reference.lock();
        const SCGObject defining = referenced ? referenced->GetSCGObject() : SCGObject();
        // Covers both an id that leads to no item and an item without an engine object.
        if (!defining)
            return;
        const int code = defining->type_code();
        std::shared_ptr<vnTransform> item;
        SCGObject object;
        if (IsCentral()) {
            const vnValueRef value = ReadValue(*doc);
            const SymExpression form = value.GetExpression(0);
            const SymScalar number = form.IsScalar() ? form.ToScalar() : SymScalar(0);
            // A centre must be a point; with any other object the engine gets a null centre.
            const gobject_ptr centre = code == gobject::kCodePoint ? gobject_ptr(defining) : gobject_ptr();
            // The factor or angle starts at the number it had when written,
            // which its variables only get from the section after the items:
            // the images of lines are placed turned the way they were saved
            // (a line's image keeps the side it is on while the number
            // moves, and a start elsewhere can leave it on the other one).
            if (m_kind == Kind::Dilation) {
                object = m_hasNumber ? engine->AddDilatation(centre, number, SCReal(m_number))
                                     : engine->AddDilatation(centre, number);
                item = std::make_shared<vnDilation>(object, reference, value);
            } else {
                object = m_hasNumber ? engine->AddRotation(centre, number, SCReal(m_number))
                                     : engine->AddRotation(centre, number);
                item = std::make_shared<vnRotation>(object, reference, value);
            }
        } else if (m_kind == Kind::Reflection) {
            object = engine->AddReflection(IsLineFamily(code) ? gobject_ptr(defining) : gobject_ptr());
            item = std::make_shared<vnReflection>(object, reference);
        } else {
            object =
                engine->AddTranslation(code == gobject::kCodeVector ? gobject_ptr(defining) : gobject_ptr());
            item = std::make_shared<vnTranslation>(object, reference);
        }
        // The pairs must be in the item before AddLoadedTransformation, which binds them.
        item->SetSourceItems(sources);
        item->SetTransformedItems(images);
        // The engine object already exists when the document refuses the item, so it is removed
        // again; otherwise it would stay in the engine with no item to own it.
        if (!object || !doc->AddLoadedTransformation(item, object, {}, {})) {
            if (object)
                engine->RemoveObject(object, nullptr, false);
            parser->CountDroppedElement();
            return;
        }
        doc->ClearSelection();
        ApplyDisplayProperties(item, parser->GetDisplayProperties());
        // Registered only after the document accepted it, so later elements cannot find a dropped
        // transformation under this id.
        parser->RegisterItem(m_id, item, m_index);
        parser->SetDrawIndex(m_drawIndex);
        if (IsCentral())
            ApplyPosition(item, m_position);
        ApplyAttachMode(item);
    }

private:
    // True for the kinds with a centre and a number; only these read a position, a value and a
    // starting number.
    bool IsCentral() const { return m_kind == Kind::Dilation || m_kind == Kind::Rotation; }

    // The pairs gathered by the children; false when either side has none.
    bool ReadChildren(vnTransform::EntryList& sources, vnTransform::EntryList& images)
    {
        ReadList(L"source", sources);
        ReadList(L"transformed", images);
        return !sources.empty() && !images.empty();
    }

    // Appends the entries in document order. The two lists are read at the same index, and a flag
    // counts as set only when its text is exactly "1".
    void ReadList(const std::wstring& type, vnTransform::EntryList& list)
    {
        const std::wstring ids = ListKey(type, L"id");
        const std::wstring flags = ListKey(type, L"explicit_transform");
        const unsigned count = parser->GetChildReferenceCount(ids);
        for (unsigned i = 0; i < count; ++i)
            list.push_back(vnTransform::Entry{parser->GetItemById(parser->GetChildReference(ids, i)),
                                              parser->GetChildReference(flags, i) == L"1"});
    }

    // The stored value; else the complete result the document still keeps
    // under the stored id; else the neutral factor 1 or angle 0.
    vnValueRef ReadValue(vnDoc& doc)
    {
        const vnValueRef value = parser->GetValue(L"value");
        if (value.GetExpression(0).IsScalar())
            return value;
        // The kept result is tried only when the element itself gave no scalar; -1 means that no
        // id was stored.
        if (m_valueId != -1) {
            const vnResult kept = doc.GetResult(m_valueId);
            if (kept.kind == kResultComplete && kept.value.GetExpression(0).IsScalar())
                return kept.value;
        }
        // A dilation by 1 and a rotation by 0 both leave every point in place.
        return vnValueRef(SymExpression(SymScalar(m_kind == Kind::Dilation ? 1 : 0)), 0);
    }

    Kind m_kind;
    std::wstring m_id;
    std::wstring m_reference;
    s_point m_position;
    int m_index = -1;
    int m_drawIndex = -1;
    int m_valueId = -1;
    double m_number = 0;
    // Tells a stored number of 0, which is a valid angle, from no number at all.
    bool m_hasNumber = false;
};

// Only records the texts; ids are turned into items at the owner's end tag. A child with type
// "source", id "7" and explicit_transform "1" adds "7" to the source id list and "1" to the source
// flag list.
class DXH_TransformChild : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        const std::wstring& type = GetAttribute(attributes, L"type");
        // Both lists grow by one for each child, which keeps the indexes in ReadList in step.
        parser->AddChildReference(ListKey(type, L"id"), GetAttribute(attributes, L"id"));
        parser->AddChildReference(ListKey(type, L"explicit_transform"),
                                  GetAttribute(attributes, L"explicit_transform"));
    }
};

} // namespace

void RegisterTransformElementHandlers(vnDocXmlParser& parser)
{
    parser.RegisterHandler(L"dilation", std::make_shared<DXH_Transform>(&parser, Kind::Dilation));
    parser.RegisterHandler(L"rotation", std::make_shared<DXH_Transform>(&parser, Kind::Rotation));
    parser.RegisterHandler(L"reflection", std::make_shared<DXH_Transform>(&parser, Kind::Reflection));
    parser.RegisterHandler(L"translation", std::make_shared<DXH_Transform>(&parser, Kind::Translation));
    parser.RegisterHandler(L"transformed_child", std::make_shared<DXH_TransformChild>(&parser));
}

// ---- Writer ----

void vnDocXmlOutputVisitor::WriteTransformedChildren(const vnTransform& item)
{
    // The type words must be the ones ReadChildren asks for, and the order of each list is kept in
    // the file.
    const auto write = [this](const vnTransform::EntryList& list, const wchar_t* type) {
        for (const vnTransform::Entry& entry : list) {
            m_stream->StartElement("transformed_child");
            m_stream->WriteAttribute("id", GetItemId(entry.item));
            m_stream->WriteAttribute("type", type);
            WriteIntAttribute("explicit_transform", entry.explicitTransform ? 1 : 0);
            m_stream->EndElement();
        }
    };
    write(item.GetSourceItems(), L"source");
    write(item.GetTransformedItems(), L"transformed");
}

// A non-null result marks a dilation or rotation and brings in the centre, position and value;
// null selects the form for reflections and translations.
void vnDocXmlOutputVisitor::WriteTransform(vnTransform& item, const vnItemRef& self, const wxString& element,
                                           const vnResult* result)
{
    if (m_pass == 0) {
        MarkAttachedItem(item, self);
        return;
    }
    if (!ShouldWrite(kTransformationsPass, self))
        return;
    m_stream->StartElement(element);
    WriteItemHeader(self);
    // Parent 0 is the defining item, which the reader looks up again by this id.
    const unsigned long parent = GetItemId(item.GetParentItem(0));
    if (result != nullptr) {
        m_stream->WriteAttribute("point", parent);
        WriteAttachedPosition(item, false);
        WriteIntAttribute("draw_index", GetDrawIndex(self));
        WriteIntAttribute("type", item.GetValueType());
        // For other value types no id is written, and the reader then relies on the value stored
        // in the element.
        if (item.GetValueType() == 0) {
            WriteIntAttribute("value_is_valid", result->kind == kResultComplete ? 1 : 0);
            WriteIntAttribute("value_id", result->id);
        }
    } else {
        m_stream->WriteAttribute(element == "reflection" ? "line" : "vector", parent);
        WriteIntAttribute("draw_index", GetDrawIndex(self));
    }
    WriteAttachMode(item);
    // The factor or angle as a number now, which the reader starts the
    // transformation from.
    if (const auto* central = dynamic_cast<const gcentral_transform*>(item.GetSCGObject().Get()))
        m_stream->WriteExactAttribute("number", central->parameter().x);
    WriteTransformedChildren(item);
    WriteParents(item);
    // The stored forms go whenever the result holds them, so that a reader
    // never has to make up a factor or an angle.
    if (result != nullptr)
        WriteValue("value", result->value, true);
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

void vnDocXmlOutputVisitor::VisitDilation(vnDilation& item, const vnItemRef& self)
{
    // The local copy keeps the result alive while WriteTransform uses its address.
    const vnResult factor = item.GetFactor();
    WriteTransform(item, self, "dilation", &factor);
}

void vnDocXmlOutputVisitor::VisitRotation(vnRotation& item, const vnItemRef& self)
{
    const vnResult angle = item.GetAngle();
    WriteTransform(item, self, "rotation", &angle);
}

void vnDocXmlOutputVisitor::VisitReflection(vnReflection& item, const vnItemRef& self)
{
    WriteTransform(item, self, "reflection", nullptr);
}

void vnDocXmlOutputVisitor::VisitTranslation(vnTranslation& item, const vnItemRef& self)
{
    WriteTransform(item, self, "translation", nullptr);
}
