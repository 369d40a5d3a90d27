/*
 * Answers questions about the object a handle points to, mostly by its type code. The As...
 * queries return the handle's own object when its code belongs to the wanted kind and null
 * otherwise, so one call both tests and fetches. Every method accepts an empty handle and then
 * gives null, false or an empty value, or does nothing.
 */
#include "engine/SCGObject.h"

namespace {

// Type codes the handle's kind queries test.
enum : int {
    kCodeCircle = 5,
    kCodePoint = 6,
    kCodeLine = 7,
    kCodeSegment = 11,
    kCodeLineFamily = 12,
    kCodeVector = 14,
    kCodeFunction = 18,
    kCodePolarFunction = 19,
    kCodeLocus = 22,
    kCodeLineEnvelope = 23,
    kCodeCircleEnvelope = 24,
    kCodeDraggableCurve = 26,
    kCodeCongruence2 = 42,
    kCodeCongruence4 = 44,
};

bool HasValue(const gobject* object)
{
    return object != nullptr && object->has_value();
}

} // namespace

bool SCGObject::IsMarked() const
{
    return Get() != nullptr && Get()->is_selected();
}

// Const because the handle stays the same; the flag changes on the object, so other handles to it
// see the change.
void SCGObject::SetMarked(bool marked) const
{
    if (Get() != nullptr)
        Get()->set_display(gobject::kSelected, marked);
}

bool SCGObject::IsDefined() const
{
    const gobject* object = Get();
    if (!HasValue(object))
        return false;
    // For these three kinds, a value of their own is not enough: a segment with a value still
    // counts as undefined when part 0 or part 1 is missing or has none.
    switch (object->type_code()) {
    case kCodeSegment:
    case kCodeVector:
    case kCodeCircle:
        return HasValue(object->part(0)) && HasValue(object->part(1));
    default:
        return true;
    }
}

gobject* SCGObject::AsPoint() const
{
    return Get() != nullptr && Get()->type_code() == kCodePoint ? Get() : nullptr;
}

gobject* SCGObject::AsLine() const
{
    if (Get() == nullptr)
        return nullptr;
    const int code = Get()->type_code();
    return code == kCodeLine || code == kCodeSegment || code == kCodeLineFamily || code == kCodeVector
               ? Get()
               : nullptr;
}

gobject* SCGObject::AsSegmentOrVector() const
{
    if (Get() == nullptr)
        return nullptr;
    const int code = Get()->type_code();
    return code == kCodeSegment || code == kCodeVector ? Get() : nullptr;
}

gobject* SCGObject::AsAbstractParametricCurve() const
{
    if (Get() == nullptr)
        return nullptr;
    const int code = Get()->type_code();
    // The range takes in codes 22 to 25, so the order of these constants matters. Code 18 is
    // accepted here but not by AsParametricCurve.
    return code == kCodeFunction || code == kCodePolarFunction ||
                   (code >= kCodeLocus && code <= kCodeDraggableCurve)
               ? Get()
               : nullptr;
}

gobject* SCGObject::AsParametricCurve() const
{
    if (Get() == nullptr)
        return nullptr;
    const int code = Get()->type_code();
    return code == kCodePolarFunction || (code >= kCodeLocus && code <= kCodeDraggableCurve) ? Get()
                                                                                             : nullptr;
}

gobject* SCGObject::AsAbstractLocus() const
{
    if (Get() == nullptr)
        return nullptr;
    const int code = Get()->type_code();
    // Ends at 24, which leaves out the draggable curve, 25.
    return code >= kCodeLocus && code <= kCodeCircleEnvelope ? Get() : nullptr;
}

gobject* SCGObject::AsCongruence() const
{
    if (Get() == nullptr)
        return nullptr;
    const int code = Get()->type_code();
    // Code 43 passes too, though no constant above names it.
    return code >= kCodeCongruence2 && code <= kCodeCongruence4 ? Get() : nullptr;
}

s_line SCGObject::GetNumericLine() const
{
    return Get() != nullptr ? Get()->as_line() : s_line();
}

std::wstring SCGObject::GetNameText() const
{
    return Get() != nullptr ? Get()->name().GetText() : std::wstring();
}
