// Constraints that relate objects without a value of their own, in document
// XML: the fixed ones (incidence, tangency, perpendicular, midpoint and the
// two bisectors), rebuilt at the start tag, and the congruence and parallel
// groups, whose members arrive as "child" elements and which are rebuilt at
// the end tag.

#include "doc/items/vnIncidence.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnMidpointConstraint.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "doc/items/vnPerpendicular.h"
#include "doc/items/vnTangency.h"
#include "doc/vnDoc.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "doc/xml/vnDocXmlParser.h"
#include "engine/SCGObject.h"
#include "engine/graph/gangle.h"
#include "geom/s_line.h"
#include "geom/s_vector.h"
#include "geom/vqAngleQuadrant.h"
#include "wxext/wxXmlOutputStream.h"

#include <cstddef>
#include <memory>
#include <string>

namespace {

// The visitor pass in which the constraints below are written. In pass 0 their Visit methods only
// mark items; writing waits until ShouldWrite accepts the item for this pass. They all share this
// number, so changing it moves them together.
constexpr int kConstraintsPass = 9;
// Name of the list of orientation texts kept beside the "parent" list. DXH_GroupMember fills it
// and ReadOrientations reads it by the same member number.
constexpr const wchar_t* kMemberOrientationList = L"member_orientation";

// The constraints on a fixed set of objects, all named in the start tag:
// made there, registered, and current for the display properties inside.
class DXH_FixedConstraint : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    // A subclass supplies only Make; the registration follows here at once. It has to happen at
    // the start tag, because the display property elements inside the constraint are read next and
    // go to the item that is current then.
    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        vnDoc* const doc = parser->GetDocument();
        if (doc == nullptr)
            return;
        const vnItemRef result = Make(*doc, attributes);
        RegisterFromAttributes(result, attributes);
    }

protected:
    virtual vnItemRef Make(vnDoc& doc, AttributeMap& attributes) = 0;

    // The id is looked up at the moment of the call, so an operand has to be registered before the
    // constraint that names it is read.
    vnItemRef Item(AttributeMap& attributes, const wchar_t* name)
    {
        return parser->GetItemById(GetAttribute(attributes, name));
    }
};

class DXH_Incidence : public DXH_FixedConstraint
{
public:
    using DXH_FixedConstraint::DXH_FixedConstraint;

protected:
    vnItemRef Make(vnDoc& doc, AttributeMap& attributes) override
    {
        return doc.AddIncidence(Item(attributes, L"point"), Item(attributes, L"curve"));
    }
};

class DXH_Tangency : public DXH_FixedConstraint
{
public:
    using DXH_FixedConstraint::DXH_FixedConstraint;

protected:
    vnItemRef Make(vnDoc& doc, AttributeMap& attributes) override
    {
        // Without a live point the tangency is added without one.
        return doc.AddTangency(Item(attributes, L"object1"), Item(attributes, L"object2"),
                               Item(attributes, L"point"));
    }
};

class DXH_Perpendicular : public DXH_FixedConstraint
{
public:
    using DXH_FixedConstraint::DXH_FixedConstraint;

protected:
    vnItemRef Make(vnDoc& doc, AttributeMap& attributes) override
    {
        const vnItemRef made =
            doc.AddPerpendicularConstraint(Item(attributes, L"line1"), Item(attributes, L"line2"));
        // Quadrant and orientation are applied to the finished constraint, since they belong to
        // its mark and its engine angle and not to the operands. The writer leaves "quadrant" out
        // for the first corner, so empty text is normal here.
        ReadPerpendicularQuadrant(made, GetAttribute(attributes, L"quadrant"));
        ReadOrientation(made, GetAttribute(attributes, L"orientation"));
        return made;
    }

    // The right angle's orientation bits as saved: the lines are built in
    // the directions they were saved in. Without them (older files) the
    // bits come from the lines as read, where the directions of a segment
    // and of a line's normal at right angles leave the sign to round-off.
    static void ReadOrientation(const vnItemRef& made, const std::wstring& text)
    {
        const vnItemPtr item = made.lock();
        auto* angle = item ? dynamic_cast<gangle*>(item->GetSCGObject().Get()) : nullptr;
        // Absent or unreadable text gives -1, which the range test refuses, and the angle keeps
        // the bits it took from the lines. Zero is a valid value with neither flag set and must
        // not be treated as missing.
        const int bits = ParseInt(text, -1);
        if (angle != nullptr && bits >= 0 && bits <= (gangle::kSignsAgree | gangle::kCounterClockwise))
            angle->set_orientation(bits);
    }
};

class DXH_MidpointConstraint : public DXH_FixedConstraint
{
public:
    using DXH_FixedConstraint::DXH_FixedConstraint;

protected:
    vnItemRef Make(vnDoc& doc, AttributeMap& attributes) override
    {
        return doc.AddMidpointConstraint(Item(attributes, L"pt1"), Item(attributes, L"pt2"),
                                         Item(attributes, L"midpoint"));
    }
};

class DXH_PerpendicularBisectorConstraint : public DXH_FixedConstraint
{
public:
    using DXH_FixedConstraint::DXH_FixedConstraint;

protected:
    vnItemRef Make(vnDoc& doc, AttributeMap& attributes) override
    {
        return doc.AddPerpendicularBisectorConstraint(Item(attributes, L"pt1"), Item(attributes, L"pt2"),
                                                      Item(attributes, L"bisector"));
    }
};

class DXH_AngleBisectorConstraint : public DXH_FixedConstraint
{
public:
    using DXH_FixedConstraint::DXH_FixedConstraint;

protected:
    vnItemRef Make(vnDoc& doc, AttributeMap& attributes) override
    {
        // Bit 0 is the first line's side and bit 1 the second's, as VisitAngleBisectorConstraint
        // packs them. A negative number becomes 0 and any other keeps its two low bits: 2 stays 2,
        // and 6 also becomes 2.
        const int quadrant = ParseInt(GetAttribute(attributes, L"quadrant"));
        return doc.AddAngleBisectorConstraint(Item(attributes, L"line1"), Item(attributes, L"line2"),
                                              Item(attributes, L"bisector"), quadrant < 0 ? 0 : quadrant & 3);
    }
};

// "congruence_constraint" and "parallel_constraint": the members are joined
// pairwise, in order, into one group, which takes the element's number.
template <bool Parallel> class DXH_GroupConstraint : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    // One handler object serves every element of its name, so the values carried from start tag to
    // end tag go back to none here. Otherwise a group could be registered with the id or draw
    // index of an earlier one.
    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_id.clear();
        m_index = -1;
        m_drawIndex = -1;
    }

    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        if (parser->GetDocument() == nullptr)
            return;
        m_id = GetAttribute(attributes, L"id");
        m_index = ParseInt(GetAttribute(attributes, L"index"));
        m_drawIndex = ParseInt(GetAttribute(attributes, L"draw_index"));
        // No item is current while the children are read, so their display properties collect in
        // the parser's own record, from which EndElement hands them to the finished group, and do
        // not land on the item read before this one.
        parser->RegisterItem(name, vnItemRef(), -1);
        // Without this, members collected for an earlier element would be counted and joined with
        // this group's own.
        parser->ClearAllChildReferences();
    }

    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        // A relation needs two members; with fewer, nothing is added or registered. The count is
        // of references, not of live items, as a child whose id names no item is listed too.
        const unsigned count = parser->GetChildReferenceCount(L"parent");
        if (doc == nullptr || count < 2)
            return;
        // Members A, B and C lead to two calls, one for A and B and one for B and C. The shared
        // member is what chains the pairs into one group, and the reference from the last call
        // stands for it.
        vnItemRef previous = parser->GetItemById(parser->GetParentId(0));
        vnItemRef result;
        for (unsigned i = 1; i < count; ++i) {
            const vnItemRef member = parser->GetItemById(parser->GetParentId(i));
            result = Parallel ? doc->AddParallelConstraint(previous, member, false)
                              : doc->AddCongruenceConstraint(previous, member, false);
            previous = member;
        }
        // The reference may be empty or its item of another type, and the cast then gives null.
        // The group's own values are skipped in that case, but the registration below still takes
        // place.
        const vnItemPtr live = result.lock();
        using Group = std::conditional_t<Parallel, vnParallelConstraint, vnCongruenceConstraint>;
        if (auto* group = dynamic_cast<Group*>(live.get())) {
            // The counterpart of WriteGroupConstraint, which saves order as "index" where the
            // fixed constraints save their item index.
            group->order = m_index;
            group->SetDisplayProperties(parser->GetDisplayProperties());
            if constexpr (Parallel)
                ReadOrientations(*group, count);
        }
        parser->RegisterItem(m_id, result, -1);
        parser->SetDrawIndex(m_drawIndex);
    }

private:
    // Gives the engine object for comparing by identity only; the caller never dereferences it.
    // Null when the id names no live item, and ReadOrientations then leaves the angles alone.
    gobject* MemberObject(unsigned i) const
    {
        const vnItemPtr item = parser->GetItemById(parser->GetParentId(i)).lock();
        return item ? item->GetSCGObject().Get() : nullptr;
    }

    // The orientation bits saved with each member after the first, for the
    // angle of value 0 between it and the member before it: they keep the
    // side each line points to, which the figure as read cannot tell when
    // the two lines (nearly) coincide. Without them (older files) the bits
    // come from the lines as read.
    void ReadOrientations(vnMultiConstraintBase& group, unsigned count) const
    {
        // Each "child" adds one entry to both lists, with empty text where it has no orientation,
        // so equal lengths mean that entry i of both belongs to the same member. If they differ,
        // the numbering cannot be matched and all saved bits are left aside.
        if (parser->GetChildReferenceCount(kMemberOrientationList) != count)
            return;
        SCGObjectList pairs;
        group.GetItems(pairs, false);
        // Starts at the second member, as the bits describe the angle to the member before. A
        // missing or out-of-range value skips that member only.
        for (unsigned i = 1; i < count; ++i) {
            const int bits = ParseInt(parser->GetChildReference(kMemberOrientationList, i), -1);
            if (bits < 0 || bits > (gangle::kSignsAgree | gangle::kCounterClockwise))
                continue;
            const gobject* previous = MemberObject(i - 1);
            const gobject* member = MemberObject(i);
            for (const SCGObject& pair : pairs) {
                auto* angle = dynamic_cast<gangle*>(pair.Get());
                if (angle == nullptr || previous == nullptr || member == nullptr)
                    continue;
                // The group may hold the two lines either way round. With A saved before B, an
                // angle from A to B takes the bits unchanged; one from B to A turns the other way,
                // so its counter-clockwise flag is inverted and the other flag stays.
                // ParallelOrientation makes the same flip when writing, so the saved bits do not
                // depend on how the group stores the pair.
                if (angle->first() == previous && angle->second() == member)
                    angle->set_orientation(bits);
                else if (angle->first() == member && angle->second() == previous)
                    angle->set_orientation(bits ^ gangle::kCounterClockwise);
            }
        }
    }

    std::wstring m_id;
    int m_index = -1;
    int m_drawIndex = -1;
};

// "child": a member of a group constraint, listed as "parent" elements are,
// with the orientation bits it may carry listed beside it.
class DXH_GroupMember : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        parser->AddChildReference(L"parent", GetAttribute(attributes, L"id"));
        parser->AddChildReference(kMemberOrientationList, GetAttribute(attributes, L"orientation"));
    }
};

// The handler holds a plain pointer back to the parser it is registered with. One handler lives
// through many elements, which is why state kept between tags belongs in fields that Reset clears.
template <class Handler> void Register(vnDocXmlParser& parser, const wchar_t* name)
{
    parser.RegisterHandler(name, std::make_shared<Handler>(&parser));
}

} // namespace

void RegisterRelationConstraintElementHandlers(vnDocXmlParser& parser)
{
    Register<DXH_GroupMember>(parser, L"child");
    Register<DXH_Incidence>(parser, L"incidence");
    Register<DXH_GroupConstraint<false>>(parser, L"congruence_constraint");
    Register<DXH_GroupConstraint<true>>(parser, L"parallel_constraint");
    Register<DXH_Tangency>(parser, L"tangency");
    Register<DXH_Perpendicular>(parser, L"perpendicular");
    Register<DXH_MidpointConstraint>(parser, L"midpoint_constraint");
    Register<DXH_PerpendicularBisectorConstraint>(parser, L"perpendicular_bisector_constraint");
    Register<DXH_AngleBisectorConstraint>(parser, L"angle_bisector_constraint");
}

// ---- Writer ----

unsigned long vnDocXmlOutputVisitor::GetObjectItemId(const SCGObject& object)
{
    // Zero stands for no object, such as the point of a tangency that has none.
    return object ? GetObjectItemId(object.Get()) : 0;
}

void vnDocXmlOutputVisitor::VisitIncidence(vnIncidence& item, const vnItemRef& self)
{
    // Pass 0 only marks. Both operands are handed over so that they can count in the decision, and
    // the early return keeps this pass from writing anything.
    if (m_pass == 0) {
        MarkByEngineSelection(item, self, item.GetPointObject(), item.GetCurve());
        return;
    }
    if (!m_document || !ShouldWrite(kConstraintsPass, self))
        return;
    m_stream->StartElement("incidence");
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteIntAttribute("index", GetItemIndex(self));
    m_stream->WriteAttribute("point", GetObjectItemId(item.GetPointObject()));
    m_stream->WriteAttribute("curve", GetObjectItemId(item.GetCurve()));
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

void vnDocXmlOutputVisitor::VisitTangency(vnTangency& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkByEngineSelection(item, self, item.GetFirstCurve(), item.GetSecondCurve());
        return;
    }
    if (!m_document || !ShouldWrite(kConstraintsPass, self))
        return;
    m_stream->StartElement("tangency");
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteIntAttribute("index", GetItemIndex(self));
    m_stream->WriteAttribute("object1", GetObjectItemId(item.GetFirstCurve()));
    m_stream->WriteAttribute("object2", GetObjectItemId(item.GetSecondCurve()));
    m_stream->WriteAttribute("point", GetObjectItemId(item.GetPointObject()));
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

void vnDocXmlOutputVisitor::MarkPerpendicular(vnPerpendicular& item, const vnItemRef& self)
{
    MarkItem(self);
    if (!m_selectionOnly || !GetMark(self))
        return;
    const vnLine* first = item.GetFirstLineItem();
    const vnLine* second = item.GetSecondLineItem();
    // MarkItem decides first, and a selection-only save can only narrow its answer. With one line
    // selected and the other not, the value is false and the constraint is dropped. When a line
    // item is missing there is no selection to ask, and the mark stays.
    SetMark(self, !(first && second) || (first->IsSelected() && second->IsSelected()), true);
}

// Works on any vnPerpendicular under the element name the caller gives; what belongs to the
// constraint alone is found by a cast. All attributes must go out before WriteDisplayProperties
// adds child elements.
void vnDocXmlOutputVisitor::WritePerpendicular(vnPerpendicular& item, const vnItemRef& self,
                                               const wxString& element)
{
    const vnLine* first = item.GetFirstLineItem();
    const vnLine* second = item.GetSecondLineItem();
    m_stream->StartElement(element);
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteIntAttribute("index", GetItemIndex(self));
    m_stream->WriteAttribute("line1", first ? GetObjectItemId(first->GetSCGObject()) : 0ul);
    m_stream->WriteAttribute("line2", second ? GetObjectItemId(second->GetSCGObject()) : 0ul);
    // The mark's corner, only when it left the first one: bit 0 the first
    // line's side, bit 1 the second's.
    const vqAngleQuadrant& quadrant = item.GetQuadrant();
    // Two true flags are the usual corner and write nothing. A false first flag with a true second
    // gives 0 | 2 = 2. Two false flags give 0, which is written, so 0 and a missing attribute mean
    // different corners.
    if (quadrant != vqAngleQuadrant(true, true))
        WriteIntAttribute("quadrant", (quadrant.GetFirstFlag() ? 1 : 0) | (quadrant.GetSecondFlag() ? 2 : 0));
    // A constraint's orientation bits, which decide the directions the
    // lines are built in.
    if (dynamic_cast<const vnPerpendicularConstraint*>(&item) != nullptr)
        if (const auto* angle = dynamic_cast<const gangle*>(item.GetSCGObject().Get()))
            WriteIntAttribute("orientation", angle->orientation());
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

void vnDocXmlOutputVisitor::VisitPerpendicularConstraint(vnPerpendicularConstraint& item,
                                                         const vnItemRef& self)
{
    if (m_pass == 0)
        MarkPerpendicular(item, self);
    else if (m_document && ShouldWrite(kConstraintsPass, self))
        WritePerpendicular(item, self, "perpendicular");
}

// Leaves the element open: the caller adds what else it has and closes it. The two operands come
// first in members, then the object tied to them, whose attribute name is third.
void vnDocXmlOutputVisitor::WriteThreeObjectConstraint(const vnItemRef& self, const wxString& element,
                                                       const SCGObject (&members)[3], const wxString& third)
{
    m_stream->StartElement(element);
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("index", GetItemIndex(self));
    // Without its place in the drawing order the constraint would be read
    // in at the bottom, and every later draw index and the order the groups
    // are written in would move on the next save.
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    // An angle bisector relates two lines, the other two constraints two points. The attribute
    // names have to agree with those the Make methods of the reader ask for.
    const bool lines = element == "angle_bisector_constraint";
    m_stream->WriteAttribute(lines ? "line1" : "pt1", GetObjectItemId(members[0]));
    m_stream->WriteAttribute(lines ? "line2" : "pt2", GetObjectItemId(members[1]));
    m_stream->WriteAttribute(third, GetObjectItemId(members[2]));
}

void vnDocXmlOutputVisitor::VisitMidpointConstraint(vnMidpointConstraint& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkThreeOperands(item, self, item.GetFirstObject(), item.GetSecondObject(),
                          item.GetMidpointObject());
        return;
    }
    if (!m_document || !ShouldWrite(kConstraintsPass, self))
        return;
    WriteThreeObjectConstraint(self, "midpoint_constraint",
                               {item.GetFirstObject(), item.GetSecondObject(), item.GetMidpointObject()},
                               "midpoint");
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

void vnDocXmlOutputVisitor::VisitPerpendicularBisectorConstraint(vnPerpendicularBisectorConstraint& item,
                                                                 const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkThreeOperands(item, self, item.GetFirstObject(), item.GetSecondObject(),
                          item.GetBisectorObject());
        return;
    }
    if (!m_document || !ShouldWrite(kConstraintsPass, self))
        return;
    WriteThreeObjectConstraint(self, "perpendicular_bisector_constraint",
                               {item.GetFirstObject(), item.GetSecondObject(), item.GetBisectorObject()},
                               "bisector");
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

void vnDocXmlOutputVisitor::VisitAngleBisectorConstraint(vnAngleBisectorConstraint& item,
                                                         const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkThreeOperands(item, self, item.GetFirstLine(), item.GetSecondLine(), item.GetBisectorLine());
        return;
    }
    if (!m_document || !ShouldWrite(kConstraintsPass, self))
        return;
    WriteThreeObjectConstraint(self, "angle_bisector_constraint",
                               {item.GetFirstLine(), item.GetSecondLine(), item.GetBisectorLine()},
                               "bisector");
    // This has to precede the display properties, which add child elements. Unlike the
    // perpendicular's quadrant it is written for every corner: a true first flag and a false
    // second give 1 + 0 = 1.
    const vqAngleQuadrant quadrant = item.GetQuadrant();
    WriteIntAttribute("quadrant", (quadrant.GetFirstFlag() ? 1 : 0) + (quadrant.GetSecondFlag() ? 2 : 0));
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

namespace {

// The orientation bits of the angle of value 0 from one line of a parallel
// group to another, as the reader joins them: the group's own pair when it
// joins the two, else the bits that keep the lines pointing as they do now.
int ParallelOrientation(const SCGObjectList& pairs, const SCGObject& previous, const SCGObject& member)
{
    // The group's own angles are asked first because they hold the bits in force, which also
    // settle the side when the two lines coincide. The geometry below serves only for neighbours
    // that no angle of the group joins directly.
    for (const SCGObject& pair : pairs) {
        const auto* angle = dynamic_cast<const gangle*>(pair.Get());
        if (angle == nullptr)
            continue;
        if (angle->first() == previous.Get() && angle->second() == member.Get())
            return angle->orientation();
        if (angle->first() == member.Get() && angle->second() == previous.Get())
            return angle->orientation() ^ gangle::kCounterClockwise;
    }
    // The directions are read through both pointers below, so a missing line has to be caught
    // first.
    if (!previous || !member)
        return 0;
    // Only the sign counts. Directions (1, 0) and (-2, 0) give -2, so the lines point opposite
    // ways and the result is kSignsAgree; (1, 0) and (3, 0) give 3 and the result is 0.
    const bool opposite =
        s_vector::Dot(previous->as_line().GetVector(), member->as_line().GetVector()) < SCReal(0);
    return opposite ? gangle::kSignsAgree : 0;
}

} // namespace

void vnDocXmlOutputVisitor::WriteGroupConstraint(vnMultiConstraintBase& item, const vnItemRef& self,
                                                 const wxString& element)
{
    m_stream->StartElement(element);
    m_stream->WriteAttribute("id", GetItemId(self));
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteIntAttribute("index", item.order);
    SCGObjectList parts;
    item.GetObjects(parts, false);
    // Only a parallel group fills this list. For a congruence group it stays empty, which is also
    // the test that keeps the orientation attribute off the children.
    SCGObjectList pairs;
    if (dynamic_cast<const vnParallelConstraint*>(&item) != nullptr)
        item.GetItems(pairs, false);
    // The order matters, as the reader joins each child with the one before it. For lines A, B and
    // C, A carries no orientation, B the bits from A to B, and C those from B to C, even if the
    // group itself stores other pairs.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        m_stream->StartElement("child");
        m_stream->WriteAttribute("id", GetObjectItemId(parts[i]));
        if (i > 0 && !pairs.empty())
            WriteIntAttribute("orientation", ParallelOrientation(pairs, parts[i - 1], parts[i]));
        m_stream->EndElement();
    }
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

void vnDocXmlOutputVisitor::VisitCongruenceConstraint(vnCongruenceConstraint& item, const vnItemRef& self)
{
    // A group is marked by MarkItem alone; its members are not handed over as the operands of the
    // fixed constraints are.
    if (m_pass == 0)
        MarkItem(self);
    else if (m_document && ShouldWrite(kConstraintsPass, self))
        WriteGroupConstraint(item, self, "congruence_constraint");
}

void vnDocXmlOutputVisitor::VisitParallelConstraint(vnParallelConstraint& item, const vnItemRef& self)
{
    if (m_pass == 0)
        MarkItem(self);
    else if (m_document && ShouldWrite(kConstraintsPass, self))
        WriteGroupConstraint(item, self, "parallel_constraint");
}
