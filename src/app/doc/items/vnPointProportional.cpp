/*
 * Reads the value of a point on a curve from an engine object and works out the curve's geometry
 * at that point and at the curve's start. The geometry methods choose their formula by the type
 * code of the curve object and fall through to the origin or the zero vector. UpdateFrame turns
 * the normal at the point into the four points of the label attachment's frame. It runs before the
 * position of the point or of the label is read or set, so the label is placed against the curve
 * as it is now.
 */
#include "doc/items/vnPointProportional.h"

#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnItemVisitor.h"
#include "engine/graph/gbasic_geomobj.h"
#include "engine/graph/gellipse.h"
#include "engine/graph/gmidpoint.h"
#include "engine/graph/gon_curve.h"
#include "engine/symbolic/QuantitativeSymEdge.h"
#include "engine/symbolic/SymGParametricCurve.h"
#include "geom/SymLine.h"

namespace {

constexpr int kCodeAnimation = 74;
constexpr int kCodeProportionalPoint = 87;

// An empty handle reads as 0, so the kind tests below can take a handle without a null check of
// their own.
int TypeOf(const SCGObject& object)
{
    return object.Get() != nullptr ? object->type_code() : 0;
}

bool IsLineKind(int code)
{
    return code == gobject::kCodeLine || code == gobject::kCodeSegment || code == gobject::kCodeVector;
}

// v scaled to unit length; left as it is when 1e-12 long or shorter.
s_vector UnitOrSame(const s_vector& v)
{
    // Dividing by a length near zero would give a huge or undefined vector. A usable one is
    // divided through: (3, 4) has length 5 and becomes (0.6, 0.8).
    const SCReal length = v.Length();
    if (!(length > SCReal(1e-12)))
        return v;
    return s_vector(v.x / length, v.y / length);
}

s_point LocationOf(const gobject* object)
{
    return object != nullptr ? object->as_point() : s_point();
}

// The centre of a circle object and its distance to the circle point.
void CentreAndRadius(const gobject& circle, s_point& centre, SCReal& radius)
{
    // Part 0 is read as the centre and part 1 as a point on the circle: centre (1, 1) and circle
    // point (4, 5) give the difference (3, 4) and radius 5.
    centre = LocationOf(circle.part(0));
    radius = (LocationOf(circle.part(1)) - centre).Length();
}

constexpr int kCodeFunction = 18;

// A curve over a parameter range: polar functions, loci, envelopes and
// parametric curves.
const SymGParametricCurve* AsRangedCurve(const SCGObject& object)
{
    const int code = TypeOf(object);
    // Codes 19 and 22 to 26 pass; 20 and 21 do not. The cast can still give null, so callers test
    // the result and not the code.
    if (code != 19 && (code < 22 || code > 26))
        return nullptr;
    return dynamic_cast<const SymGParametricCurve*>(object.Get());
}

// The exact side of a function graph.
const SymGCurve* AsFunction(const SCGObject& object)
{
    return TypeOf(object) == kCodeFunction ? dynamic_cast<const SymGCurve*>(object.Get()) : nullptr;
}

// The coefficient vector of the function's exact tangent at the parameter,
// taken numerically and normalised.
s_vector FunctionNormalAt(const SymGCurve& function, const SCReal& t)
{
    // The vector of a line is its coefficient vector, which stands at right angles to the line.
    // The tangent's vector is therefore the normal of the graph.
    s_line tangent = function.tangent_at_parameter(SymScalar(t)).ToNumeric();
    tangent.Normalize();
    return tangent.GetVector();
}

const gellipse* AsConic(const SCGObject& object)
{
    return TypeOf(object) == gobject::kCodeCentralConic ? dynamic_cast<const gellipse*>(object.Get())
                                                        : nullptr;
}

// The exact value an animation edge or a proportional-point object keeps:
// its parameter or its ratio.
bool ReadValue(const SCGObject& object, SymScalar& value)
{
    const int code = TypeOf(object);
    if (code != kCodeAnimation && code != kCodeProportionalPoint)
        return false;
    // The exact value is tried first. The two fallbacks below wrap a plain parameter or ratio,
    // which would lose a symbolic form if they came earlier.
    if (const auto* exact = dynamic_cast<const QuantitativeSymEdge*>(object.Get())) {
        value = exact->value_ref();
        return true;
    }
    if (const auto* animation = dynamic_cast<const ganimation*>(object.Get())) {
        value = SymScalar(animation->parameter());
        return true;
    }
    if (const auto* proportional = dynamic_cast<const gproportionalpoint*>(object.Get())) {
        value = SymScalar(proportional->ratio());
        return true;
    }
    return false;
}

} // namespace

vnPointProportional::vnPointProportional(const SCGObject& engineObject_, const vnItemRef& parent,
                                         const SCGObject& pointObject_, const SCGObject& curveObject_,
                                         const vnValueRef& value_)
{
    SetParentItem(parent, 0);
    // Reads the value from the engine object. When the object is refused, engineObject and value
    // stay empty.
    SetSCGObject(engineObject_);
    pointObject = pointObject_;
    curveObject = curveObject_;
    SetBehavior(std::make_shared<vnPointProportionalAttachment>());
    // Must follow SetSCGObject, which overwrites value; set earlier, the caller's expression would
    // be lost.
    if (value_.HasExpression())
        value = value_;
}

void vnPointProportional::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitPointProportional(*this, self);
}

void vnPointProportional::GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const
{
    vnAttachedItem::GetExtraPropertiesMask(added, kept);
    added.set(26);
}

bool vnPointProportional::SetSCGObject(const SCGObject& object)
{
    SymScalar newValue;
    // A refused object leaves the former object and its value in place, so the two keep matching.
    if (!ReadValue(object, newValue))
        return false;
    engineObject = object;
    value = vnValueRef(SymExpression(newValue), 0);
    return true;
}

bool vnPointProportional::GetPosition(s_point& position) const
{
    // Though the method is const, this changes the attachment, which the item reaches through a
    // pointer.
    UpdateFrame();
    position = GetPointLocation();
    return true;
}

wxString vnPointProportional::GetTypeName() const
{
    return TranslatedTypeName("point proportional");
}

s_point vnPointProportional::ComputeAttachedPosition(int withoutClearance) const
{
    // The base class computes from the frame, so it has to be renewed first; otherwise the label
    // would use the curve as it was at the last call.
    UpdateFrame();
    return vnAttachedItem::ComputeAttachedPosition(withoutClearance);
}

void vnPointProportional::SetAttachedPosition(const s_point& position, int withoutClearance)
{
    UpdateFrame();
    vnAttachedItem::SetAttachedPosition(position, withoutClearance);
}

vnResult vnPointProportional::GetCurrentResult() const
{
    return vnResult(value, 3);
}

std::wstring vnPointProportional::GetValueText() const
{
    const SymExpression expression = GetCurrentResult().GetValue().GetExpression(0);
    return expression.IsEmpty() ? std::wstring() : expression.GetText(15);
}

s_point vnPointProportional::GetPointLocation() const
{
    return pointObject.AsPoint() != nullptr ? pointObject->as_point() : s_point();
}

bool vnPointProportional::IsOn(const SCGObject& point, const SCGObject& curve) const
{
    return pointObject.Get() == point.Get() && curveObject.Get() == curve.Get();
}

void vnPointProportional::SetLabelDistance(const SCReal& distance)
{
    // Without an attachment of this type the distance is dropped.
    if (auto* attachment = dynamic_cast<vnPointProportionalAttachment*>(behavior.get()))
        attachment->defaultDistance = distance;
}

s_point vnPointProportional::GetStartPoint() const
{
    // The start is where the parameter is zero or lowest. On a circle that is the rightmost point:
    // centre (2, 3) and radius 5 give (7, 3). Segments and vectors start at their first end,
    // ranged curves at tmin.
    const int code = TypeOf(curveObject);
    if (code == gobject::kCodeCircle) {
        s_point centre;
        SCReal radius;
        CentreAndRadius(*curveObject, centre, radius);
        return s_point(centre.x + radius, centre.y);
    }
    if (code == gobject::kCodeLine || code == gobject::kCodeCentralConic)
        return curveObject->point_at(SCReal(0));
    if (code == gobject::kCodeSegment || code == gobject::kCodeVector)
        return LocationOf(curveObject->part(0));
    if (code == kCodeFunction)
        return curveObject->point_at(SCReal(0));
    if (const SymGParametricCurve* curve = AsRangedCurve(curveObject))
        return curve->point_at(curve->tmin());
    return s_point();
}

s_point vnPointProportional::GetReferencePoint() const
{
    // The second point beside the start. A circle answers its start again, a segment or vector its
    // other end, a ranged curve its point at tmax. A function graph matches none of the cases and
    // gets the origin.
    const int code = TypeOf(curveObject);
    if (code == gobject::kCodeCircle)
        return GetStartPoint();
    if (code == gobject::kCodeLine)
        return curveObject->as_line().GetPointNearestOrigin();
    if (code == gobject::kCodeSegment || code == gobject::kCodeVector)
        return LocationOf(curveObject->part(1));
    if (const gellipse* conic = AsConic(curveObject))
        return conic->project(conic->conic().GetCentre());
    if (const SymGParametricCurve* curve = AsRangedCurve(curveObject))
        return curve->point_at(curve->tmax());
    return s_point();
}

s_vector vnPointProportional::GetNormalAtPoint() const
{
    const int code = TypeOf(curveObject);
    const s_point p = GetPointLocation();
    // Not scaled to unit length here; UpdateFrame does that for itself.
    if (IsLineKind(code))
        return curveObject->as_line().GetVector();
    if (code == gobject::kCodeCircle) {
        s_point centre;
        SCReal radius;
        CentreAndRadius(*curveObject, centre, radius);
        return UnitOrSame(p - centre);
    }
    if (const gellipse* conic = AsConic(curveObject)) {
        // A tangent's coefficient vector may point to either side of the conic, so the two tests
        // below settle its sign. The first turns it away from the centre, except on a parabola.
        s_vector normal = UnitOrSame(conic->tangent_at(p, SCReal(0)).GetVector());
        const s_point centre = conic->conic().GetCentre();
        const int kind = conic->conic().kind;
        if (kind != s_ellipse::kParabola && s_vector::Dot(normal, p - centre) < SCReal(0))
            normal = -normal;
        // A point on the other branch than the start point has its normal turned once more. With
        // the centre at the origin and the start at (1, 0), the point (-1, 0) first gets the
        // outward (-1, 0) and ends with (1, 0).
        if (kind == s_ellipse::kHyperbola && s_vector::Dot(GetStartPoint() - centre, p - centre) < SCReal(0))
            normal = -normal;
        return normal;
    }
    // The parameter of a function graph is the abscissa, so the point's x serves directly.
    if (const SymGCurve* function = AsFunction(curveObject))
        return FunctionNormalAt(*function, p.x);
    if (const SymGParametricCurve* curve = AsRangedCurve(curveObject)) {
        // The tangent is asked for at the parameter the point carries in value4, since a curve
        // that crosses itself has several tangents at one location. Without such a point there is
        // no normal.
        const auto* point = dynamic_cast<const gbasic_geomobj*>(pointObject.Get());
        if (point == nullptr || TypeOf(pointObject) != gobject::kCodePoint)
            return s_vector(0, 0);
        return curve->tangent_at(p, point->current().value4).GetVector();
    }
    return s_vector(0, 0);
}

s_vector vnPointProportional::GetNormalAtStart() const
{
    const int code = TypeOf(curveObject);
    if (IsLineKind(code))
        return curveObject->as_line().GetVector();
    // Matches GetStartPoint, which puts the start straight to the right of the centre.
    if (code == gobject::kCodeCircle)
        return s_vector(1, 0);
    if (const gellipse* conic = AsConic(curveObject)) {
        const s_ellipse& numeric = conic->conic();
        // A parabola takes the tangent's coefficient vector at the point GetCentre gives; the
        // other conics take the direction from the centre to the start.
        if (numeric.kind == s_ellipse::kParabola)
            return UnitOrSame(conic->tangent_at(numeric.GetCentre(), SCReal(0)).GetVector());
        return UnitOrSame(GetStartPoint() - numeric.GetCentre());
    }
    if (const SymGCurve* function = AsFunction(curveObject))
        return FunctionNormalAt(*function, SCReal(0));
    if (const SymGParametricCurve* curve = AsRangedCurve(curveObject))
        return curve->tangent_at(curve->point_at(curve->tmin()), curve->tmin()).GetVector();
    return s_vector(0, 0);
}

void vnPointProportional::UpdateFrame() const
{
    auto* attachment = dynamic_cast<vnPointProportionalAttachment*>(behavior.get());
    if (attachment == nullptr || curveObject.Get() == nullptr)
        return;
    const s_vector normal = GetNormalAtPoint();
    // A zero, infinite or undefined normal would spoil all the frame's directions, so the last
    // good frame stays.
    if (!(normal.Length() > SCReal(0)) || !normal.x.IsFinite() || !normal.y.IsFinite())
        return;
    const s_vector unit = UnitOrSame(normal);
    // A quarter turn counterclockwise: the normal (1, 0) gives the tangent (0, 1).
    const s_vector tangent(-unit.y, unit.x);
    const s_point p = GetPointLocation();

    // The curve's own sense at the point, from its points just before and
    // just after the point's parameter.
    SCReal parameter(0);
    // nearest_point supplies the parameter that belongs to the location; the steps before and
    // after are taken from it.
    curveObject->nearest_point(p, parameter);
    const SCReal step(1e-4);
    const s_vector ahead = curveObject->point_at(parameter + step) - curveObject->point_at(parameter - step);
    // When the two points coincide the product is 0, and the curve counts as running along the
    // tangent.
    const bool backwards = s_vector::Dot(ahead, tangent) < SCReal(0);

    // The attachment mirrors the label's angle when the turn from the tangent
    // to the sense exceeds a half turn. The sense is turned a hair
    // counterclockwise so that running against the tangent reads as just
    // over a half turn and running along it as just over none, whatever the
    // rounding of the two directions' angles.
    const s_vector sense = backwards ? -tangent : tangent;
    const SCReal hair(1e-9);
    vnPointProportionalAttachment::Frame& frame = attachment->secondFrame;
    frame.points[0] = p;
    // With the tangent (0, 1) and a curve running down, the sense is (0, -1) and the hair adds
    // (1e-9, 0). The direction then lies just past 270 degrees, just over a half turn from the
    // tangent at 90.
    frame.points[1] = p + sense + hair * s_vector(-sense.y, sense.x);
    // The last two points are the tips of the unit normal and the unit tangent, both drawn from
    // the point itself.
    frame.points[2] = p + unit;
    frame.points[3] = p + tangent;
}
