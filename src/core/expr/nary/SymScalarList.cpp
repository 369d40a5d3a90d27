/*
 * Stores expression handles as separately allocated elements of a circular untyped list and frees
 * them when they leave it. Copying duplicates the handles but not the nodes, so identity searches
 * still match between a list and its copy. Searches, sorting checks and text output walk with a
 * separate iterator and leave the list's own cursor alone, whereas ToExpression and the counted
 * walk move it. Counting lists use the same storage but hold only RVScalarPlusCount nodes, which
 * the counting methods assume without checking.
 */
#include "expr/nary/SymScalarList.h"

#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymExpression.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/operators/RVScalarPlusCount.h"
#include "geom/SymVector.h"
#include "layout/MUIArray.h"
#include "layout/MUIString.h"

// The base starts empty and gets fresh handles, so each list deletes only elements of its own.
SymScalarList::SymScalarList(const SymScalarList& other) : SCList()
{
    AppendAll(other);
}

SymScalarList::SymScalarList(const SymExpression& value)
{
    if (value.IsScalar()) {
        Append(value.ToScalar());
    } else if (value.IsVector()) {
        const SymVector vector = value.Get()->ToVector();
        Append(vector.GetX());
        Append(vector.GetY());
    }
    First();
}

SymExpression SymScalarList::ToExpression()
{
    First();
    const SymScalar* first = GetFirst();
    if (first == nullptr)
        return SymExpression();
    // In a circle of one element the next node is the first again, so GetSecond answers the first
    // element rather than null. Comparing the pointers tells a lone scalar from a vector; elements
    // after the second are ignored.
    const SymScalar* second = GetSecond();
    if (second == nullptr || second == first)
        return SymExpression(*first);
    return SymExpression(SymVector(*first, *second));
}

SymScalarList& SymScalarList::operator=(const SymScalarList& other)
{
    // Without this test, assigning a list to itself would delete the elements before they could be
    // copied.
    if (this == &other)
        return *this;
    DeleteAll();
    AppendAll(other);
    return *this;
}

SymScalarList::~SymScalarList()
{
    DeleteAll();
}

void SymScalarList::Append(const SymScalar& value)
{
    SCList::Append(new SymScalar(value));
}

void SymScalarList::Prepend(const SymScalar& value)
{
    SCList::Prepend(new SymScalar(value));
}

void SymScalarList::AppendAll(const SymScalarList& other)
{
    SymScalarListIterator it(other);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        Append(*s);
}

// Contains looks at the list as it grows, so a node repeated within other is appended once: {x}
// with {x, y, y} added becomes {x, y}. Each element costs a walk through the list.
void SymScalarList::AppendNew(const SymScalarList& other)
{
    SymScalarListIterator it(other);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        if (!Contains(*s))
            Append(*s);
    }
}

void SymScalarList::DeleteAll()
{
    // The base holds untyped pointers; the cast back is what lets delete run the handle's
    // destructor and give up its hold on the node.
    RemoveAllReleasing([](void* element) { delete static_cast<SymScalar*>(element); });
}

// On an empty list out keeps its old value. Otherwise the handle is copied out before the element
// that holds it is deleted.
bool SymScalarList::PopLast(SymScalar& out)
{
    auto* last = static_cast<SymScalar*>(RemoveLast());
    if (last == nullptr)
        return false;
    out = *last;
    delete last;
    return true;
}

SymScalar SymScalarList::RemoveAt(int index)
{
    const int count = GetCount();
    if (count == 0)
        return SymScalar(0);
    // With 3 elements, index 4 becomes 1, and -1 stays -1 under % and is then raised to 2, the
    // last element. The empty list has to be answered earlier, as % by 0 is undefined.
    index %= count;
    if (index < 0)
        index += count;
    SCListNode* node = GetFirstNode();
    for (int i = 0; i < index; ++i)
        node = node->next;
    auto* element = static_cast<SymScalar*>(node->element);
    Remove(element);
    // The handle is copied between unlinking and deleting, so the node stays held throughout.
    SymScalar value(*element);
    delete element;
    return value;
}

SymScalar* SymScalarList::GetSecond() const
{
    SCListNode* first = GetFirstNode();
    return first == nullptr ? nullptr : static_cast<SymScalar*>(first->next->element);
}

// Wraps around like GetSecond: with two elements this is the first one again, with one element
// that element itself. Null means only that the list is empty, so callers must check the count
// when it matters.
SymScalar* SymScalarList::GetThird() const
{
    SCListNode* first = GetFirstNode();
    return first == nullptr ? nullptr : static_cast<SymScalar*>(first->next->next->element);
}

bool SymScalarList::Contains(const SymScalar& value) const
{
    SymScalarListIterator it(*this);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        if (s->GetNode() == value.GetNode())
            return true;
    }
    return false;
}

// Unlike Contains, this also finds an expression built a second time from other nodes, at the
// price of comparing operands wherever the nodes themselves tie.
bool SymScalarList::ContainsEqual(const SymScalar& value) const
{
    const CanonicalComparison canonical;
    SymScalarListIterator it(*this);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        if (s->Compare(value, canonical) == kCompareEqual)
            return true;
    }
    return false;
}

bool SymScalarList::ContainsKind(int kind) const
{
    SymScalarListIterator it(*this);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        if (s->GetNode()->Kind() == kind)
            return true;
    }
    return false;
}

void SymScalarList::RebuildAll()
{
    SymScalarListIterator it(*this);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        s->Rebuild();
}

bool SymScalarList::IsSorted(const SymScalarComparison& comparison) const
{
    if (GetCount() < 2)
        return true;
    SCListNode* node = GetFirstNode();
    // Checks count - 1 pairs and so stops before the link from the last element back to the first.
    // Three elements give two comparisons, and ties pass as ordered.
    for (int i = 1; i < GetCount(); ++i, node = node->next) {
        const auto* earlier = static_cast<const SymScalar*>(node->element);
        const auto* later = static_cast<const SymScalar*>(node->next->element);
        if (earlier->Compare(*later, comparison) == kCompareAfter)
            return false;
    }
    return true;
}

void SymScalarList::Sort(const SymScalarComparison& comparison)
{
    // Besides saving work, this leaves tied elements where they stand; the partitioning sort might
    // rearrange them.
    if (IsSorted(comparison))
        return;
    if (comparison.TiesAreAlike())
        SCList::MergeSort(SymScalarAsEntityComparison(comparison));
    else
        SCList::Sort(SymScalarAsEntityComparison(comparison));
}

std::wstring SymScalarList::GetText(int digits) const
{
    std::wstring text = L"{";
    SymScalarListIterator it(*this);
    bool first = true;
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        if (!first)
            text += L",";
        text += s->GetText(digits);
        first = false;
    }
    return text + L"}";
}

MUIObjectRef SymScalarList::BuildDisplay(const DisplayOptions& options) const
{
    // No elements give an empty text instead of an array with zero rows.
    if (GetCount() == 0)
        return MUIString::CreateFromText(std::wstring());
    auto* column = new MUIArray(GetCount(), 1);
    // The reference takes hold of the new array at once, while column remains as the typed pointer
    // needed for SetCell.
    const MUIObjectRef display(column);
    SymScalarListIterator it(*this);
    int row = 0;
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar(), ++row) {
        const RValue* node = s->GetNode();
        if (node->Kind() == RValue::kIntermediateVariable)
            column->SetCell(row, 0,
                            static_cast<const RVIntermediateVariable*>(node)->GetDefinitionDisplay(options));
        else
            column->SetCell(row, 0, node->GetDisplay(options));
    }
    return display;
}

// The calls are qualified because an unqualified Next would come back to this override. Through a
// SymScalarListIterator reference, First and Next still skip numbers, but FirstScalar and
// NextScalar do not, as they are not virtual.
void* IgnoreNumbersListIterator::Next()
{
    void* element = SymScalarListIterator::Next();
    while (element != nullptr && static_cast<SymScalar*>(element)->GetNode()->IsNumeric())
        element = SymScalarListIterator::Next();
    return element;
}

void* IgnoreNumbersListIterator::First()
{
    void* element = SymScalarListIterator::First();
    while (element != nullptr && static_cast<SymScalar*>(element)->GetNode()->IsNumeric())
        element = SymScalarListIterator::Next();
    return element;
}

// Counting x, y, x on the same nodes leaves x with 2 and y with 1. Every element must already be a
// counting node, since the cast is unchecked. The count is raised inside the node, so a copy of
// this list, which shares its nodes, sees it too.
void SymScalarList::CountUse(const SymScalar& e)
{
    SymScalarListIterator it(*this);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        auto* counted = static_cast<RVScalarPlusCount*>(s->GetNode());
        if (counted->GetFirstOperand().GetNode() == e.GetNode()) {
            counted->Increment();
            return;
        }
    }
    Append(SymScalar(new RVScalarPlusCount(e, 1)));
}

namespace {

// At the end of a walk e and count keep the values of the last element read.
bool ReadCounted(const void* element, SymScalar& e, std::int32_t& count)
{
    if (element == nullptr)
        return false;
    const auto* counted =
        static_cast<const RVScalarPlusCount*>(static_cast<const SymScalar*>(element)->GetNode());
    e = counted->GetFirstOperand();
    count = counted->GetCount();
    return true;
}

} // namespace

// Start with this call and continue with NextCounted until it answers false. Both use the list's
// single cursor, so the loop body must not start another counted walk on the same list or call
// ToExpression on it.
bool SymScalarList::FirstCounted(SymScalar& e, std::int32_t& count)
{
    return ReadCounted(First(), e, count);
}

bool SymScalarList::NextCounted(SymScalar& e, std::int32_t& count)
{
    return ReadCounted(Next(), e, count);
}
