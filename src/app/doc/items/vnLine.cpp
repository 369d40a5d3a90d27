/*
 * Wraps engine line objects as figure items and answers geometric questions from their current
 * numbers. The base class works from two sources: the numeric line of the engine object and the
 * end objects supplied by virtual getters, which are null unless a subclass overrides them.
 * Segments and vectors read their ends as parts 0 and 1 of an engine object with the type code
 * they expect, so the shared end, common point and classification queries serve both. Without
 * ends, the common point comes from intersection alone and classification gives 0.
 */
#include "doc/items/vnLine.h"

#include <cmath>

#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnPoint.h"
#include "geom/numeric_primitives.h"

namespace {

constexpr int kCodePoint = 6;
constexpr int kCodeSegment = 11;
constexpr int kCodeVector = 14;

bool IsPointObject(const gobject* object)
{
    return object != nullptr && object->type_code() == kCodePoint;
}

// Ends are compared by object identity, not location, so two different points at the same place do
// not match. The null and type tests come first because only an object of the expected code has
// its parts read as ends.
bool EndsMatch(const gobject* object, int code, const gobject* a, const gobject* b)
{
    if (object == nullptr || object->type_code() != code || !IsPointObject(a) || !IsPointObject(b))
        return false;
    const gobject* first = object->part(0);
    const gobject* second = object->part(1);
    return (first == a && second == b) || (first == b && second == a);
}

// Answers null for a missing object or another type code, which callers then treat as a line
// without that end.
gobject* EndOf(const SCGObject& object, int code, int index)
{
    return object.Get() != nullptr && object->type_code() == code ? object->part(index) : nullptr;
}

bool LocationOf(const gobject* object, s_point& point)
{
    if (object == nullptr)
        return false;
    const s_point location = object->as_point();
    point.x = location.x;
    point.y = location.y;
    return true;
}

} // namespace

// ---- vnLine ----

vnLine::vnLine(const SCGObject& line_) : line(line_) {}

void vnLine::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitLine(*this, self);
}

void vnLine::GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const
{
    vnItem::GetExtraPropertiesMask(added, kept);
    kept.reset(27);
}

bool vnLine::GetPosition(s_point& position) const
{
    if (line.AsLine() == nullptr)
        return false;
    const s_point reference = line->reference_point();
    position.x = reference.x;
    position.y = reference.y;
    return true;
}

gobject* vnLine::GetFirstPointObject() const
{
    return nullptr;
}

gobject* vnLine::GetSecondPointObject() const
{
    return nullptr;
}

s_line vnLine::GetNumericLine() const
{
    return line.AsLine() != nullptr ? line->as_line() : s_line(0, 0, 0);
}

// Turns the normal (a, b) by a right angle without scaling it, so the length follows the
// coefficients. For y = 0 stored as (0, 1, 0) the result is (1, 0).
s_vector vnLine::GetDirection() const
{
    const s_vector n = GetNumericLine().GetVector();
    return s_vector(n.y, -n.x);
}

bool vnLine::GetStartPoint(s_point& point) const
{
    return LocationOf(GetFirstPointObject(), point);
}

bool vnLine::GetEndPoint(s_point& point) const
{
    return LocationOf(GetSecondPointObject(), point);
}

bool vnLine::GetSharedEndPoint(const vnLine& other, s_point& point) const
{
    const gobject* otherEnds[2] = {other.GetFirstPointObject(), other.GetSecondPointObject()};
    const gobject* shared = nullptr;
    int count = 0;
    for (const gobject* end : {GetFirstPointObject(), GetSecondPointObject()}) {
        // The null test keeps two lines without ends from matching on null == null.
        if (end != nullptr && (end == otherEnds[0] || end == otherEnds[1])) {
            shared = end;
            ++count;
        }
    }
    // Segments PQ and QR count Q once and succeed; PQ and QP count two and fail, since neither end
    // is the single common one.
    return count == 1 && LocationOf(shared, point);
}

// For segments the fallback intersects the carrying lines, so the point may lie outside both
// segments. The output is written only on success.
bool vnLine::GetCommonPoint(const vnLine& other, s_point& point) const
{
    if (GetSharedEndPoint(other, point))
        return true;
    s_line first = GetNumericLine();
    s_line second = other.GetNumericLine();
    first.Normalize();
    second.Normalize();
    // After normalising, the cross product is the sine of the angle between the lines, so the
    // limit does not depend on how the coefficients are scaled.
    if (std::fabs(Cross(first.GetVector(), second.GetVector()).x) < 1e-6)
        return false;
    int parallel = 0;
    const s_point crossing = intersect_lines(first, second, parallel, s_point());
    if (parallel != 0)
        return false;
    point.x = crossing.x;
    point.y = crossing.y;
    return true;
}

// Tests only the position along the direction, so a sideways offset does not count beyond the
// tolerance checks. With ends (0, 0) and (4, 0), direction (1, 0) and a small tolerance, (5, 0)
// gives 3, (-1, 0) gives 4 and (2, 3) gives 0. The codes rely on the direction running from start
// to end.
int vnLine::ClassifyPoint(const s_point& p, const SCReal& tolerance) const
{
    s_point start;
    s_point end;
    const bool hasStart = GetStartPoint(start);
    const bool hasEnd = GetEndPoint(end);
    if (!hasStart && !hasEnd)
        return 0;
    const s_vector d = GetDirection();
    int code = 0;
    if (hasStart) {
        const s_vector fromStart = p - start;
        if (fromStart.Length() <= tolerance)
            code = 2;
        else if (s_vector::Dot(fromStart, d) < SCReal(0))
            code = 4;
    }
    // The end is judged last and overrides the start: a point within tolerance of both ends gives
    // 1, not 2.
    if (hasEnd) {
        const s_vector toEnd = end - p;
        if (toEnd.Length() <= tolerance)
            return 1;
        if (s_vector::Dot(toEnd, d) < SCReal(0))
            return 3;
    }
    return code;
}

// ---- vnLineSegment ----

vnLineSegment::vnLineSegment(const SCGObject& segment) : vnLine(segment) {}

void vnLineSegment::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitLineSegment(*this, self);
}

wxString vnLineSegment::GetTypeName() const
{
    return TranslatedTypeName("line segment");
}

gobject* vnLineSegment::GetFirstPointObject() const
{
    return EndOf(line, kCodeSegment, 0);
}

gobject* vnLineSegment::GetSecondPointObject() const
{
    return EndOf(line, kCodeSegment, 1);
}

bool vnLineSegment::HasEndObjects(const gobject* a, const gobject* b) const
{
    return EndsMatch(line.Get(), kCodeSegment, a, b);
}

// Only an engine segment qualifies; a vector between the same two points answers false.
bool vnLineSegment::HasSameEnds(const vnItem& other) const
{
    const SCGObject object = other.GetSCGObject();
    if (object.Get() == nullptr || object->type_code() != kCodeSegment)
        return false;
    return HasEndObjects(object->part(0), object->part(1));
}

// ---- vnVector ----

vnVector::vnVector(const SCGObject& vector) : vnLineSegment(vector) {}

void vnVector::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitVector(*this, self);
}

wxString vnVector::GetTypeName() const
{
    return TranslatedTypeName("vector");
}

// The engine object of a vector has its own type code, so the inherited getter, which expects a
// segment, would answer null here.
gobject* vnVector::GetFirstPointObject() const
{
    return EndOf(line, kCodeVector, 0);
}

gobject* vnVector::GetSecondPointObject() const
{
    return EndOf(line, kCodeVector, 1);
}

bool vnVector::HasEndObjects(const gobject* a, const gobject* b) const
{
    return EndsMatch(line.Get(), kCodeVector, a, b);
}

// ---- vnLineInfinite ----

vnLineInfinite::vnLineInfinite(const SCGObject& line_) : vnLine(line_) {}

void vnLineInfinite::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitLineInfinite(*this, self);
}

wxString vnLineInfinite::GetTypeName() const
{
    return TranslatedTypeName("infinite line");
}

void vnLineInfinite::GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const
{
    // The base call comes first so that the bits cleared here stay cleared whatever it puts into
    // the mask.
    vnLine::GetExtraPropertiesMask(added, kept);
    kept.reset(5);
    kept.reset(6);
}

bool vnLineInfinite::GetPickPoint(s_point& point) const
{
    if (!hasPickPoint)
        return false;
    point = pickPoint;
    return true;
}

// Compares current numbers rather than engine objects, so the answer can change as the figure
// moves. An expired reference, another kind of item and the item itself all answer false.
bool vnLineInfinite::IsEquivalent(const vnItemRef& other) const
{
    const vnItemPtr item = other.lock();
    const auto* otherLine = dynamic_cast<const vnLineInfinite*>(item.get());
    if (otherLine == nullptr || otherLine == this)
        return false;
    s_line first = GetNumericLine();
    s_line second = otherLine->GetNumericLine();
    const double angle = AngleBetween(s_vector(first.GetVector().y, -first.GetVector().x),
                                      s_vector(second.GetVector().y, -second.GetVector().x))
                             .x;
    // Angles of 0 and a full turn mean the same orientation, pi the opposite one. The negated form
    // also rejects a NaN angle, for which every comparison is false.
    if (!(std::fabs(angle) < 1e-8 || std::fabs(angle - SCReal::kPi) < 1e-8 ||
          std::fabs(angle - SCReal::kTwoPi) < 1e-8))
        return false;
    // The distance between two parallel lines: the gap of a point of one to
    // the other, both normalised.
    first.Normalize();
    second.Normalize();
    // For x - 2 = 0 and -2x + 4 = 0 the directions are opposite, which passes the angle test. The
    // nearest point (2, 0) then evaluates to 0 in the second line, so they are equivalent.
    const s_point onFirst = first.GetPointNearestOrigin();
    const double gap = s_line::Evaluate(onFirst, second).x;
    return std::fabs(gap) < 1e-8;
}

// ---- vnLineAxis ----

vnLineAxis::vnLineAxis(const SCGObject& line_, int axisKind_) : vnLine(line_), axisKind(axisKind_) {}

void vnLineAxis::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitLineAxis(*this, self);
}

wxString vnLineAxis::GetTypeName() const
{
    // A plain literal that skips TranslatedTypeName, so it stays the same in every language.
    return "axis line";
}

void vnLineAxis::GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const
{
    vnLine::GetExtraPropertiesMask(added, kept);
    added.set(29);
}
