// Annotations in document XML: the value annotations (angle, arc distance,
// radius, coordinates, direction, distance, vector coefficients), made at the
// end tag once their "parent" and "annotation" children are read; the
// congruence, parallel and perpendicular marks, made at the start tag; free
// formulas; and "label", which puts a point's existing label back in place.
// "parent" is the child through which every attached item names its parents.

#include "doc/items/vnAngle.h"
#include "doc/items/vnArcDistance.h"
#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnExpression.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "doc/items/vnPerpendicular.h"
#include "doc/items/vnVectorCoefficient.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "doc/xml/vnDocXmlParser.h"
#include "geom/vqAngleQuadrant.h"
#include "layout/MUIString.h"
#include "wxext/wxXmlOutputStream.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <string>

namespace {

// Pairs the readers and the writer of annotation elements, so the element and attribute names used
// on one side must match the other. On reading, one handler object per element name serves each
// element of that name: its start tag stores attributes in fields, the child elements leave their
// parents and formula with the parser, and the end tag turns both into an item made through vnDoc.
// Marks skip the waiting, since their items are named by attributes. On writing, the visitor meets
// an item once per pass: pass 0 marks what is to be stored, and a later numbered pass writes it,
// 10 for annotations and 14 for labels.
constexpr int kAnnotationsPass = 10;
// Labels have a pass number of their own, apart from the other annotations. Text boxes and
// pictures in BoxElements.cpp use the same number.
constexpr int kLabelsPass = 14;

// The text whole as a finite decimal number, locale-free; false (value
// untouched) otherwise.
constexpr auto ReadNumber = &vnDocXmlParser::vnDocXmlHandler::ParseDouble;

// The value annotations: the start tag keeps what the end tag needs and
// opens an empty scope for the children; the end tag makes (or finds) the
// annotation through the document, sets it up and registers it.
class DXH_ValueAnnotation : public vnDocXmlParser::vnDocXmlHandler
{
public:
    // parentCount is the exact number of "parent" children the end tag demands, not a minimum.
    // Zero switches the check off for a kind that finds its item in another way.
    DXH_ValueAnnotation(vnDocXmlParser* owner, unsigned parentCount)
        : vnDocXmlHandler(owner), m_parentCount(parentCount)
    {
    }

    // The handler object is reused for the next element of its name, so a field left standing here
    // could leak from one annotation into another. Subclasses with fields of their own call this
    // version first and then clear theirs.
    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_place = ItemPlace();
    }

    // The annotation cannot be made yet because its parents and formula are children still to be
    // read. Place, attach mode and the subclass's attributes are therefore copied into fields now;
    // the attributes are not passed to the end tag. The scope is opened last, before the children
    // arrive.
    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        m_place = ReadItemPlace(attributes);
        attachMode = ParseAttachMode(attributes);
        ReadOwn(attributes);
        OpenItemScope(name);
    }

    // Makes the annotation in a fixed order: check the parents, fetch the formula, Make, SetUp,
    // place, register. A missing document or a wrong number of parents ends it early, and then the
    // element leaves no annotation and registers nothing.
    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        if (doc == nullptr)
            return;
        // An angle with only one "parent" child is dropped here (1 != 2), as is one with three.
        // For a count of 0 the test is skipped, so stray parents do no harm.
        if (m_parentCount > 0 && parser->GetChildReferenceCount(L"parent") != m_parentCount)
            return;
        // Both references start empty. Kinds with one parent ignore the second in their Make, and
        // the arc distance ignores both.
        vnItemRef first;
        vnItemRef second;
        ReadParents(m_parentCount, first, second);
        // The formula starts as an empty text object rather than a null reference, so there is a
        // valid object to pass on to Make. The angle mode is only needed to satisfy the call and
        // is not used afterwards.
        MUIObjectRef formula = MUIString::CreateFromText(L"");
        int angleMode = 0;
        parser->GetAnnotation(L"value", formula, angleMode);
        const vnItemRef result = Make(*doc, first, second, formula);
        // Make may answer an expired reference when the document makes nothing. SetUp and the
        // placing need a live item, while the registration below runs in either case.
        if (!result.expired()) {
            SetUp(result);
            // The position is applied after SetUp, so that an arc radius or angle slide is already
            // in force when the annotation is put in its stored place.
            PlaceAttachedItem(result, m_place.position);
        }
        RegisterAt(result, m_place);
    }

protected:
    // Hook for attributes that only one kind of annotation has. It runs during the start tag, the
    // only time the attributes are at hand, so an override must copy what Make or SetUp will need.
    virtual void ReadOwn(AttributeMap& /*attributes*/) {}
    // Asks the document for the annotation of this kind. The result is a weak reference and may be
    // expired; callers must test it before use.
    virtual vnItemRef Make(vnDoc& doc, const vnItemRef& first, const vnItemRef& second,
                           const MUIObjectRef& formula) = 0;
    // Hook for settings that need the finished item. It is called only with a reference that was
    // live just before, and ahead of the placing.
    virtual void SetUp(const vnItemRef& /*result*/) {}

private:
    // Set once per handler and untouched by Reset, since it belongs to the kind of element and not
    // to a single one.
    unsigned m_parentCount;
    ItemPlace m_place;
};

// Two parents span the angle, and "quadrant" chooses which of the four angles between them is
// meant. The arc radius is optional and applied after the annotation exists.
class DXH_AngleAnnotation : public DXH_ValueAnnotation
{
public:
    explicit DXH_AngleAnnotation(vnDocXmlParser* owner) : DXH_ValueAnnotation(owner, 2) {}

    // Clearing m_hasRadius matters most: it decides whether SetUp touches the radius at all.
    void Reset() override
    {
        DXH_ValueAnnotation::Reset();
        m_quadrant = 0;
        m_radius = 0;
        m_hasRadius = false;
    }

protected:
    // A negative quadrant becomes 0, and values above 3 are cut down later in Make. The radius
    // counts as present only if its text is wholly a finite number; otherwise the flag stays false
    // and the arc keeps the radius it was made with.
    void ReadOwn(AttributeMap& attributes) override
    {
        const int quadrant = ParseInt(GetAttribute(attributes, L"quadrant"));
        m_quadrant = quadrant < 0 ? 0 : quadrant;
        m_hasRadius = ReadNumber(GetAttribute(attributes, L"radius"), m_radius);
    }

    vnItemRef Make(vnDoc& doc, const vnItemRef& first, const vnItemRef& second,
                   const MUIObjectRef& formula) override
    {
        // Only the two low bits count, matching the two flags the writer stores: 3 stays 3, while
        // 6 (binary 110) becomes 2.
        return doc.AddAngleAnnotation(m_quadrant & 3, first, second, formula);
    }

    // The lock keeps the item alive for the length of the call, and the cast gives null if the
    // document answered another type, in which case nothing is set.
    void SetUp(const vnItemRef& result) override
    {
        const vnItemPtr live = result.lock();
        if (auto* angle = dynamic_cast<vnAngleAnnotation*>(live.get()); angle && m_hasRadius)
            angle->SetArcRadius(SCReal(m_radius));
    }

private:
    int m_quadrant = 0;
    double m_radius = 0;
    bool m_hasRadius = false;
};

class DXH_DistanceAnnotation : public DXH_ValueAnnotation
{
public:
    explicit DXH_DistanceAnnotation(vnDocXmlParser* owner) : DXH_ValueAnnotation(owner, 2) {}

protected:
    vnItemRef Make(vnDoc& doc, const vnItemRef& first, const vnItemRef& second,
                   const MUIObjectRef& formula) override
    {
        return doc.AddDistanceAnnotation(first, second, formula);
    }
};

class DXH_CircleRadiusAnnotation : public DXH_ValueAnnotation
{
public:
    explicit DXH_CircleRadiusAnnotation(vnDocXmlParser* owner) : DXH_ValueAnnotation(owner, 1) {}

protected:
    vnItemRef Make(vnDoc& doc, const vnItemRef& first, const vnItemRef&, const MUIObjectRef& formula) override
    {
        return doc.AddCircleRadiusAnnotation(first, formula);
    }
};

class DXH_CoordinateAnnotation : public DXH_ValueAnnotation
{
public:
    explicit DXH_CoordinateAnnotation(vnDocXmlParser* owner) : DXH_ValueAnnotation(owner, 1) {}

protected:
    vnItemRef Make(vnDoc& doc, const vnItemRef& first, const vnItemRef&, const MUIObjectRef& formula) override
    {
        return doc.AddCoordinateAnnotation(first, formula);
    }
};

class DXH_VectorCoefficientAnnotation : public DXH_ValueAnnotation
{
public:
    explicit DXH_VectorCoefficientAnnotation(vnDocXmlParser* owner) : DXH_ValueAnnotation(owner, 1) {}

protected:
    vnItemRef Make(vnDoc& doc, const vnItemRef& first, const vnItemRef&, const MUIObjectRef& formula) override
    {
        return doc.AddCoefficientAnnotation(first, formula);
    }
};

// The one parent is the item whose direction is shown, and m_kind says in which form: 0 for slope,
// 1 for angle.
class DXH_DirectionAnnotation : public DXH_ValueAnnotation
{
public:
    explicit DXH_DirectionAnnotation(vnDocXmlParser* owner) : DXH_ValueAnnotation(owner, 1) {}

    // The defaults are those of an element without attributes of its own: kind 1 and no slide.
    void Reset() override
    {
        DXH_ValueAnnotation::Reset();
        m_kind = 1;
        m_slide = 0;
    }

protected:
    void ReadOwn(AttributeMap& attributes) override
    {
        // Only the exact text "slope" gives kind 0. A missing or unknown "direction_type" falls to
        // 1, the angle form.
        m_kind = GetAttribute(attributes, L"direction_type") == L"slope" ? 0 : 1;
        // ReadNumber leaves its target untouched on failure, so the slide is put back to 0
        // explicitly instead of relying on what the field held.
        if (!ReadNumber(GetAttribute(attributes, L"angle_slide"), m_slide))
            m_slide = 0;
    }

    vnItemRef Make(vnDoc& doc, const vnItemRef& first, const vnItemRef&, const MUIObjectRef& formula) override
    {
        return doc.AddDirectionAnnotation(first, m_kind, formula);
    }

    // The slide is set even when it is 0, unlike the angle's radius, which is left alone when
    // absent.
    void SetUp(const vnItemRef& result) override
    {
        const vnItemPtr live = result.lock();
        if (auto* direction = dynamic_cast<vnDirection*>(live.get()))
            direction->SetAngleSlide(SCReal(m_slide));
    }

private:
    int m_kind = 1;
    double m_slide = 0;
};

// The arc distance annotation takes its arc from "arc" alone; its "parent"
// children change nothing.
class DXH_ArcDistanceAnnotation : public DXH_ValueAnnotation
{
public:
    // Passing 0 turns off the parent count check. This is needed because the writer still stores
    // "parent" children for this element through the shared path.
    explicit DXH_ArcDistanceAnnotation(vnDocXmlParser* owner) : DXH_ValueAnnotation(owner, 0) {}

    void Reset() override
    {
        DXH_ValueAnnotation::Reset();
        m_arc.clear();
    }

protected:
    // Only the id is kept at the start tag. It is looked up in Make at the end tag, so the arc
    // must have been registered by then, which means it has to come earlier in the document.
    void ReadOwn(AttributeMap& attributes) override { m_arc = GetAttribute(attributes, L"arc"); }

    vnItemRef Make(vnDoc& doc, const vnItemRef&, const vnItemRef&, const MUIObjectRef& formula) override
    {
        return doc.AddArcDistanceAnnotation(parser->GetItemById(m_arc), formula);
    }

private:
    std::wstring m_arc;
};

// "congruence_annotation" and "parallel_annotation": the mark of one item.
template <bool Parallel> class DXH_MarkAnnotation : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    // Here "parent" is an attribute and not a child element, so the marked item is known at once
    // and the mark can be made before the children are read. The template argument only chooses
    // which vnDoc method makes it; reading and registering are the same for both marks.
    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        vnDoc* const doc = parser->GetDocument();
        if (doc == nullptr)
            return;
        const vnItemRef marked = parser->GetItemById(GetAttribute(attributes, L"parent"));
        const vnItemRef result =
            Parallel ? doc->AddParallelAnnotation(marked) : doc->AddCongruenceAnnotation(marked);
        // Registered first: the element's own display-properties children
        // then apply to the new mark, never the previous element's record.
        RegisterFromAttributes(result, attributes);
    }
};

// "perpendicular_annotation": the mark of two lines, current for the
// display properties inside.
class DXH_PerpendicularAnnotation : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    // The two lines come as ids in "line1" and "line2", so no child elements are needed to make
    // the mark. The quadrant is set on the new mark before it is registered.
    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        vnDoc* const doc = parser->GetDocument();
        if (doc == nullptr)
            return;
        const vnItemRef result =
            doc->AddPerpendicularAnnotation(parser->GetItemById(GetAttribute(attributes, L"line1")),
                                            parser->GetItemById(GetAttribute(attributes, L"line2")));
        ReadPerpendicularQuadrant(result, GetAttribute(attributes, L"quadrant"));
        RegisterFromAttributes(result, attributes);
    }
};

// "expression_annotation": a free formula at its position; nothing refers to it.
class DXH_ExpressionAnnotation : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    // A draw index of -1 stands for no stored place, the same value other handlers pass when they
    // register without one.
    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_position = s_point();
        m_drawIndex = -1;
    }

    // Position and drawing order wait in fields for the end tag, because the item is made only
    // when its formula is known. The scope opened here collects the formula and display properties
    // of the children.
    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        m_position = ParsePoint(GetAttribute(attributes, L"x"), GetAttribute(attributes, L"y"));
        m_drawIndex = ParseInt(GetAttribute(attributes, L"draw_index"));
        OpenItemScope(name);
    }

    // Locks the new item at once and gives up if the document made none. The element's children
    // were read before the item existed, so their display properties are fetched from the parser
    // and applied by hand here, where the marks get them through registration.
    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        if (doc == nullptr || doc->GetItemSet() == nullptr)
            return;
        MUIObjectRef formula = MUIString::CreateFromText(L"");
        int angleMode = 0;
        parser->GetAnnotation(L"expression", formula, angleMode);
        const vnItemPtr item = doc->AddAnnotationExpression(m_position, formula).lock();
        if (!item)
            return;
        ApplyDisplayProperties(item, parser->GetDisplayProperties());
        // The stored drawing place is restored too.
        parser->SetItemDrawIndex(m_drawIndex, item);
    }

private:
    s_point m_position;
    int m_drawIndex = -1;
};

// "label": the label the document gave the point when it was added takes the
// stored place, drawing order and look; nothing is created.
class DXH_Label : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    // Without this, a label lacking some attribute might take the place of the one read before it.
    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_position = s_point();
        m_drawIndex = -1;
    }

    // Registers an empty reference, since the label is not known until the "parent" child has been
    // read, and clears the child references so that the parents of an earlier element cannot lead
    // to the wrong label. The draw index is kept back for the same reason.
    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        m_position = ParsePoint(GetAttribute(attributes, L"x"), GetAttribute(attributes, L"y"));
        attachMode = ParseAttachMode(attributes);
        parser->RegisterItem(name, vnItemRef(), -1);
        m_drawIndex = ParseInt(GetAttribute(attributes, L"draw_index"));
        parser->ClearAllChildReferences();
    }

    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        // The point is found through the "parent" child just read. If it has no label, or the
        // parent did not resolve, the element has no effect.
        const vnItemRef label = parser->FindLabelOfParent();
        if (label.expired())
            return;
        parser->SetItemDrawIndex(m_drawIndex, label);
        PlaceAttachedItem(label, m_position);
    }

private:
    s_point m_position;
    int m_drawIndex = -1;
};

// Creates the single handler object that will serve this element name. It keeps a pointer to the
// parser, so the parser must outlive it.
template <class Handler> void Register(vnDocXmlParser& parser, const wchar_t* name)
{
    parser.RegisterHandler(name, std::make_shared<Handler>(&parser));
}

} // namespace

// Connects element names to handlers. The names must equal those the Visit methods below write, or
// stored annotations will not be read back. "parent" is registered here once for the other
// attached items too.
void RegisterAnnotationElementHandlers(vnDocXmlParser& parser)
{
    RegisterParentReferenceHandler(parser, L"parent");
    Register<DXH_AngleAnnotation>(parser, L"angle_annotation");
    Register<DXH_ArcDistanceAnnotation>(parser, L"arc_distance_annotation");
    Register<DXH_CircleRadiusAnnotation>(parser, L"radius_annotation");
    Register<DXH_CoordinateAnnotation>(parser, L"coordinate_annotation");
    Register<DXH_DirectionAnnotation>(parser, L"direction_annotation");
    Register<DXH_DistanceAnnotation>(parser, L"distance_annotation");
    Register<DXH_VectorCoefficientAnnotation>(parser, L"vector_annotation");
    Register<DXH_MarkAnnotation<false>>(parser, L"congruence_annotation");
    Register<DXH_MarkAnnotation<true>>(parser, L"parallel_annotation");
    Register<DXH_PerpendicularAnnotation>(parser, L"perpendicular_annotation");
    Register<DXH_ExpressionAnnotation>(parser, L"expression_annotation");
    Register<DXH_Label>(parser, L"label");
}

// ---- Writer ----

void vnDocXmlOutputVisitor::WriteParents(const vnAttachedItem& item)
{
    // The order is part of the format: the reader hands the first "parent" to Make as first and
    // the next as second. An angle between items 5 and 7 is stored as two elements, 5 and then 7,
    // and swapping them could change which angle a quadrant means.
    for (int i = 0; i < item.GetParentCount(); ++i) {
        m_stream->StartElement("parent");
        m_stream->WriteAttribute("id", GetItemId(item.GetParentItem(i)));
        m_stream->EndElement();
    }
}

// Writes attributes only, so it must be called before the element gets its first child. Callers
// pass false where the attach mode is not to be stored; the position is written either way.
void vnDocXmlOutputVisitor::WriteAttachedPosition(const vnAttachedItem& item, bool withAttachMode)
{
    if (withAttachMode)
        WriteAttachMode(item);
    const s_point position = item.ComputeAttachedPosition(1);
    m_stream->WriteAttribute("x", position.x.x);
    m_stream->WriteAttribute("y", position.y.x);
}

// The one writing path of the value annotations. Pass 0 only marks the item together with what it
// is attached to; in pass 10 ShouldWrite decides whether it is stored. The callback own adds the
// attributes of one kind.
template <class Item, class Own>
void vnDocXmlOutputVisitor::WriteValueAnnotation(Item& item, const vnItemRef& self, const wxString& element,
                                                 bool withAttachMode, const Own& own)
{
    if (m_pass == 0) {
        MarkAttachedItem(item, self);
        return;
    }
    if (!ShouldWrite(kAnnotationsPass, self))
        return;
    m_stream->StartElement(element);
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("index", GetItemIndex(self));
    WriteAttachedPosition(item, withAttachMode);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    // own may write attributes but no elements, and must stay ahead of WriteParents: once a child
    // element has started, the start tag is closed and takes no more attributes.
    own();
    WriteParents(item);
    WriteAnnotation("value", item.GetFormula());
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

// The radius is written only when the annotation has one, so its absence survives a save and load.
// The two quadrant flags are packed as bits: first false and second true gives 0 + 2 = 2, both
// true gives 3, which fits the mask the reader applies.
void vnDocXmlOutputVisitor::VisitAngleAnnotation(vnAngleAnnotation& item, const vnItemRef& self)
{
    WriteValueAnnotation(item, self, "angle_annotation", true, [&] {
        if (item.HasArcRadius())
            m_stream->WriteAttribute("radius", item.GetArcRadius().x);
        const vqAngleQuadrant quadrant = item.GetQuadrant();
        WriteIntAttribute("quadrant", (quadrant.GetFirstFlag() ? 1 : 0) + (quadrant.GetSecondFlag() ? 2 : 0));
    });
}

void vnDocXmlOutputVisitor::VisitArcDistanceAnnotation(vnArcDistanceAnnotation& item, const vnItemRef& self)
{
    // The arc travels as an attribute because the reader resolves it from there and pays no heed
    // to the parents written after it.
    WriteValueAnnotation(item, self, "arc_distance_annotation", true,
                         [&] { m_stream->WriteAttribute("arc", GetItemId(item.GetArc())); });
}

void vnDocXmlOutputVisitor::VisitCircleRadiusAnnotation(vnCircleRadiusAnnotation& item, const vnItemRef& self)
{
    WriteValueAnnotation(item, self, "radius_annotation", true, [] {});
}

void vnDocXmlOutputVisitor::VisitCoordinateAnnotation(vnCoordinateAnnotation& item, const vnItemRef& self)
{
    WriteValueAnnotation(item, self, "coordinate_annotation", true, [] {});
}

void vnDocXmlOutputVisitor::VisitDistanceAnnotation(vnDistanceAnnotation& item, const vnItemRef& self)
{
    WriteValueAnnotation(item, self, "distance_annotation", true, [] {});
}

void vnDocXmlOutputVisitor::VisitVectorCoefficientAnnotation(vnVectorCoefficientAnnotation& item,
                                                             const vnItemRef& self)
{
    // The vector coefficients are the one value annotation written without an attach mode;
    // position and all else follow the shared path.
    WriteValueAnnotation(item, self, "vector_annotation", false, [] {});
}

void vnDocXmlOutputVisitor::VisitDirectionAnnotation(vnDirectionAnnotation& item, const vnItemRef& self)
{
    // Kinds 0 and 1 have a name in the file. For another value no "direction_type" is written, and
    // the reader would then take it as 1.
    WriteValueAnnotation(item, self, "direction_annotation", true, [&] {
        m_stream->WriteAttribute("angle_slide", item.GetAngleSlide().x);
        if (item.GetKind() == 0)
            m_stream->WriteAttribute("direction_type", L"slope");
        else if (item.GetKind() == 1)
            m_stream->WriteAttribute("direction_type", L"angle");
    });
}

// Shared by the congruence and parallel marks. The marked item goes into a "parent" attribute,
// where the value annotations use child elements; the reader of marks looks only at the attribute.
// No position is stored.
void vnDocXmlOutputVisitor::WriteMarkAnnotation(vnItem& item, const vnItemRef& self, const wxString& element,
                                                const vnItemRef& marked)
{
    m_stream->StartElement(element);
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteIntAttribute("index", GetItemIndex(self));
    m_stream->WriteAttribute("parent", GetItemId(marked));
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

// Follows the two steps of the visitor: mark in pass 0, write in the annotations pass. Nothing is
// written without a document.
void vnDocXmlOutputVisitor::VisitCongruenceAnnotation(vnCongruenceAnnotation& item, const vnItemRef& self)
{
    if (m_pass == 0)
        MarkItem(self);
    else if (m_document && ShouldWrite(kAnnotationsPass, self))
        WriteMarkAnnotation(item, self, "congruence_annotation", item.GetTarget());
}

void vnDocXmlOutputVisitor::VisitParallelAnnotation(vnParallelAnnotation& item, const vnItemRef& self)
{
    if (m_pass == 0)
        MarkItem(self);
    else if (m_document && ShouldWrite(kAnnotationsPass, self))
        WriteMarkAnnotation(item, self, "parallel_annotation", item.GetTarget());
}

// Only the element name is chosen here; marking and writing go through helpers made for
// perpendiculars, because the mark has two lines and a quadrant instead of one target.
void vnDocXmlOutputVisitor::VisitPerpendicularAnnotation(vnPerpendicularAnnotation& item,
                                                         const vnItemRef& self)
{
    if (m_pass == 0)
        MarkPerpendicular(item, self);
    else if (m_document && ShouldWrite(kAnnotationsPass, self))
        WritePerpendicular(item, self, "perpendicular_annotation");
}

// Stores neither an id nor an index, as the reader registers no id for a free formula. Position
// and drawing order are enough to make it again.
void vnDocXmlOutputVisitor::VisitExpressionAnnotation(vnExpressionAnnotation& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkItem(self);
        return;
    }
    if (!m_document || !ShouldWrite(kAnnotationsPass, self))
        return;
    m_stream->StartElement("expression_annotation");
    m_stream->WriteAttribute("x", item.GetFrameX());
    m_stream->WriteAttribute("y", item.GetFrameY());
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteAnnotation("expression", item.GetFormula());
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

// A label is stored without an id: the reader reaches it through its "parent" and only moves the
// label the point already has. That makes WriteParents essential here, since a label without its
// parent could not be matched to any point.
void vnDocXmlOutputVisitor::VisitLabel(vnLabel& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        // A label its point has already taken along stays in, whichever of
        // the two the walk meets first.
        if (!(m_marks.count(&item) && GetMark(self)))
            MarkAttachedItem(item, self);
        return;
    }
    if (!ShouldWrite(kLabelsPass, self))
        return;
    m_stream->StartElement("label");
    WriteAttachedPosition(item, true);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteParents(item);
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}
