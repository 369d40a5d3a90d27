/*
 * Implements angles between two line items, with a common base for annotations, constraints and
 * measures. The base keeps the lines as parents and the chosen quadrant in its attachment;
 * ComputeArc turns these into a vertex and two arms, from which the numeric angle is read.
 * Dragging the arc adds up a rotation, the end of the drag turns it into a pending quadrant, and
 * ApplyPendingQuadrant then commits or drops that choice. A constraint takes its value from an
 * engine edge, while a measure asks the engine for an exact angle and has it evaluated, or reports
 * the number read from the figure.
 */
#include "doc/items/vnAngle.h"

#include <utility>

#include "doc/items/vnDistance.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLineLineAngleAttachment.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gangle.h"
#include "engine/graph/gobject.h"
#include "expr/core/SymScalar.h"
#include "layout/MUIString.h"

namespace {

// In radians this is 45 degrees, the turn a drag must exceed before another quadrant is
// considered.
constexpr double kQuarterTurn = 0.7853981633974483;
constexpr double kSmallRotation = 1e-8;
constexpr double kParallelCross = 1e-8;
constexpr double kPointTolerance = 1e-8;

// The style a new angle annotation takes: the one last applied to any.
struct SharedMarkStyle
{
    // While this is false, new annotations keep their own display defaults.
    bool applied = false;
    int congruenceStyle = 0;
    int ticCount = 0;
    bool showArrowheads = false;
};

SharedMarkStyle& TheSharedMarkStyle()
{
    static SharedMarkStyle style; // items live on the interface thread only
    return style;
}

// Turns a vector counterclockwise in axes with y upward: (1, 0) turned by 90 degrees gives (0, 1).
s_vector Rotated(const s_vector& v, const SCReal& angle)
{
    const SCReal c = Cos(angle);
    const SCReal s = Sin(angle);
    return s_vector(v.x * c - v.y * s, v.x * s + v.y * c);
}

} // namespace

bool HasNoDirection(const vnLine& line)
{
    // A line the last resolve could not place keeps the numbers some
    // earlier run left in it: they are no direction of the figure's.
    const SCGObject object = line.GetSCGObject();
    if (object && object->is_live() && !object->is_valid())
        return true;
    // The negated test also catches a length that is not a number, which a plain comparison with
    // zero would let through.
    if (!(line.GetNumericLine().GetVector().Length() > SCReal(0)))
        return true;
    s_point start;
    s_point end;
    // Coinciding end points count only when the line has both; a line lacking either end is judged
    // by its vector alone.
    return line.GetStartPoint(start) && line.GetEndPoint(end) && !((end - start).Length() > SCReal(0));
}

// ---- vnAngle ----

vnAngle::vnAngle(const vqAngleQuadrant& quadrant, const vnItemRef& parent0, const vnItemRef& parent1)
{
    SetParentItem(parent0, 0);
    SetParentItem(parent1, 1);
    SetBehavior(std::make_shared<vnLineLineAngleAttachment>(quadrant));
}

void vnAngle::GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const
{
    vnAttachedItem::GetExtraPropertiesMask(added, kept);
    added.set(kHideSymbolId);
    added.set(kShowArrowheadsId);
    added.set(kDecimalDigitsId);
}

void vnAngle::Drag(const s_point& from, const s_point& to, int dragMode)
{
    if (dragMode != 1)
        return;
    // The item's own selection takes precedence over the arc: the whole annotation then moves, and
    // clearing arcSelected keeps the rest of the drag from turning the arc.
    if (GetOwnSelected()) {
        arcSelected = false;
        vnAttachedItem::DragBy(to - from, dragMode);
    } else if (arcSelected) {
        DragArc(from, to);
    }
}

void vnAngle::OnDragEnd(int selectedCount)
{
    if (selectedCount != 1)
        return;
    if (GetOwnSelected()) {
        vnAttachedItem::OnDragEnd(selectedCount);
    } else if (arcSelected) {
        // Only an arc drag has built up a rotation to settle, so moving the whole item leaves the
        // quadrant alone.
        RefreshQuadrant();
        arcSelected = false;
    }
}

void vnAngle::SetSelected(bool on)
{
    SetOwnSelected(on);
    // Both flags are set together; Drag and OnDragEnd sort out which one applies. In this base
    // class SetOwnSelected does nothing and GetOwnSelected is false, so a selected plain vnAngle
    // drags its arc.
    arcSelected = on;
}

wxString vnAngle::GetTypeName() const
{
    return TranslatedTypeName("angle");
}

SymExpression vnAngle::GetSymbolicValue(int index) const
{
    if (index < 0 || index >= GetSymbolicValueCount())
        return SymExpression();
    return GetCurrentResult().value2.GetExpression(0);
}

vnResult vnAngle::GetCurrentResult() const
{
    // The base has no value of its own, so the result is empty with kind None; constraints and
    // measures override this.
    return vnResult();
}

void vnAngle::SetOwnSelected(bool) {}

bool vnAngle::GetOwnSelected() const
{
    return false;
}

void vnAngle::SetQuadrant(const vqAngleQuadrant& quadrant)
{
    vnLineLineAngleAttachment* attachment = GetAngleAttachment();
    AngleGeometry geometry;
    // The attachment needs the present geometry to change quadrant, so when the lines give none
    // the old quadrant stays.
    if (attachment != nullptr && attachment->ComputeGeometry(*this, geometry))
        attachment->SetQuadrant(geometry, quadrant, true);
}

vnLineLineAngleAttachment* vnAngle::GetAngleAttachment() const
{
    return dynamic_cast<vnLineLineAngleAttachment*>(GetBehavior().get());
}

vqAngleQuadrant vnAngle::GetQuadrant() const
{
    const vnLineLineAngleAttachment* attachment = GetAngleAttachment();
    return attachment != nullptr ? attachment->quadrant : vqAngleQuadrant(true, true);
}

bool vnAngle::GetArcFlag() const
{
    const vnLineLineAngleAttachment* attachment = GetAngleAttachment();
    // Without an angle attachment the flag reads as true, and GetQuadrant likewise falls back to
    // (true, true).
    return attachment == nullptr || attachment->GetArcFlag();
}

void vnAngle::SetArcFlag(bool on)
{
    if (vnLineLineAngleAttachment* attachment = GetAngleAttachment())
        attachment->SetArcFlag(on);
}

bool vnAngle::GetPendingQuadrant(vqAngleQuadrant& quadrant) const
{
    if (!pendingQuadrantSet)
        return false;
    quadrant = pendingQuadrant;
    return true;
}

void vnAngle::ApplyPendingQuadrant(bool apply)
{
    if (apply && pendingQuadrantSet) {
        // The quadrant is written straight to the attachment, without the geometry that
        // SetQuadrant requires.
        if (vnLineLineAngleAttachment* attachment = GetAngleAttachment())
            attachment->quadrant = pendingQuadrant;
        MarkDirty();
    }
    // The pending choice is used up whether it was applied or refused, so it cannot be applied a
    // second time.
    pendingQuadrantSet = false;
}

void vnAngle::RefreshQuadrant()
{
    SCReal rotation = dragRotation;
    // The rotation is cleared before any early return, so a drag that ends without usable geometry
    // leaves nothing behind for the next one.
    dragRotation = 0;
    const vnLineLineAngleAttachment* attachment = GetAngleAttachment();
    AngleGeometry geometry;
    if (attachment == nullptr ||
        !ComputeAngleGeometry(GetParentItem(0), GetParentItem(1), attachment->quadrant,
                              attachment->GetArcFlag(), geometry))
        return;
    const vqAngleQuadrant chosen = ChooseQuadrant(rotation);
    // The choice is only recorded here; the attachment keeps its quadrant until
    // ApplyPendingQuadrant is called. Returning to the current quadrant records nothing.
    if (chosen != attachment->quadrant) {
        pendingQuadrant = chosen;
        pendingQuadrantSet = true;
    }
}

vqAngleQuadrant vnAngle::ChooseQuadrant(SCReal& rotation) const
{
    const vqAngleQuadrant current = GetQuadrant();
    const vnLineLineAngleAttachment* attachment = GetAngleAttachment();
    AngleGeometry g;
    if (attachment == nullptr ||
        !ComputeAngleGeometry(GetParentItem(0), GetParentItem(1), current, attachment->GetArcFlag(), g))
        return vqAngleQuadrant(true, true);
    rotation = NormalizeAngleSigned(rotation);
    // A turn of 45 degrees or less keeps the quadrant, and so does one that is not a number, since
    // the test is negated.
    if (!(Fabs(rotation) > SCReal(kQuarterTurn)))
        return current;
    const SCReal a0 = current.GetBaseAngle(g.firstLine, g.secondLine);
    // This is the direction the base arm would have after the drag; the candidate whose base angle
    // lies nearest to it wins.
    const SCReal want = NormalizeAngleSigned(a0 + rotation);
    vqAngleQuadrant best = current;
    SCReal bestAngle = a0;
    SCReal bestDistance;
    for (int i = 0; i < 4; ++i) {
        // The two low bits of i run through the flag pairs: 0 is (false, false), 1 is (true,
        // false), 2 is (false, true) and 3 is (true, true).
        const vqAngleQuadrant candidate((i & 1) != 0, ((i >> 1) & 1) != 0);
        const SCReal angle = candidate.GetBaseAngle(g.firstLine, g.secondLine);
        const SCReal distance = Fabs(NormalizeAngleSigned(want - angle));
        // The first candidate seeds bestDistance, which has no useful value before that. The
        // strict comparison lets the earlier candidate win a tie.
        if (i == 0 || distance < bestDistance) {
            best = candidate;
            bestAngle = angle;
            bestDistance = distance;
        }
    }
    // What the quadrant change does not account for is handed back. If the base angle goes from 0
    // to 90 degrees after a turn of 100, a rotation of 10 remains.
    rotation = rotation - (bestAngle - a0);
    return best;
}

bool vnAngle::ComputeArc(vnAngleArc& arc, int mode) const
{
    arc = vnAngleArc();
    const vnLineLineAngleAttachment* attachment = GetAngleAttachment();
    if (attachment == nullptr)
        return false;
    SCReal rotation = 0;
    vqAngleQuadrant quadrant = attachment->quadrant;
    // Mode 1 shows the arc turned by the drag so far, mode 2 shows it at rest in the quadrant that
    // ending the drag now would choose, and other modes show the stored quadrant. Mode 2 works on
    // a copy of the rotation, so previewing does not disturb the drag.
    if (mode == 1) {
        rotation = dragRotation;
    } else if (mode == 2) {
        SCReal turned = dragRotation;
        quadrant = ChooseQuadrant(turned);
    }
    AngleGeometry g;
    if (!ComputeAngleGeometry(GetParentItem(0), GetParentItem(1), quadrant, attachment->GetArcFlag(), g))
        return false;
    // Turns below 1e-8 are skipped, which leaves the arms exactly as computed when nothing is
    // being dragged.
    if (!(Fabs(rotation) < SCReal(kSmallRotation))) {
        g.firstArm = Rotated(g.firstArm, rotation);
        g.secondArm = Rotated(g.secondArm, rotation);
    }
    arc.firstArm = g.firstArm;
    arc.secondArm = g.secondArm;
    arc.vertex = g.vertex;
    return true;
}

bool vnAngle::NumericAngle(SCReal& angle) const
{
    angle = 0;
    vnAngleArc arc;
    if (!ComputeArc(arc, 0))
        return false;
    // Measured from the first arm to the second, so the order of the arms matters: arms at 350 and
    // 20 degrees give -330, which normalizes to 30, while the reverse order gives 330.
    angle = NormalizeAngle(s_vector::Angle(arc.secondArm) - s_vector::Angle(arc.firstArm));
    return true;
}

void vnAngle::DragArc(const s_point& from, const s_point& to)
{
    vnAngleArc arc;
    if (!ComputeArc(arc, 0))
        return; // no arc to measure the radius from
    const s_point& vertex = arc.vertex;
    // The radius follows the pointer's present position, whereas the rotation below is added up
    // step by step.
    const SCReal radius = s_vector::Distance(vertex, to);
    if (radius.IsFinite()) {
        arcRadius = radius;
        arcRadiusSet = true;
    }
    const SCReal turn = s_vector::Angle(to - vertex) - s_vector::Angle(from - vertex);
    // Each drag step contributes the angle swept about the vertex since the previous point. A step
    // without a finite angle is left out, because one such sum would spoil the total until the
    // drag ends.
    if (turn.IsFinite())
        dragRotation = dragRotation + turn;
}

bool vnAngle::GetVertex(s_point& point) const
{
    // Holding the locked pointers in locals keeps both lines alive while their common point is
    // computed.
    const vnItemPtr first = GetParentItem(0).lock();
    const vnItemPtr second = GetParentItem(1).lock();
    const auto* line0 = dynamic_cast<const vnLine*>(first.get());
    const auto* line1 = dynamic_cast<const vnLine*>(second.get());
    return line0 != nullptr && line1 != nullptr && line0->GetCommonPoint(*line1, point);
}

const vnLine* vnAngle::GetParentLine(int index) const
{
    return dynamic_cast<const vnLine*>(GetParentItem(index).lock().get());
}

SCGObject vnAngle::GetParentObject(int index) const
{
    const vnItemPtr parent = GetParentItem(index).lock();
    // A parent that is gone or is not a line gives an empty object, which Connects treats as no
    // match.
    return dynamic_cast<const vnLine*>(parent.get()) != nullptr ? parent->GetSCGObject() : SCGObject();
}

bool vnAngle::Connects(const SCGObject& a, const SCGObject& b) const
{
    const SCGObject o0 = GetParentObject(0);
    const SCGObject o1 = GetParentObject(1);
    if (!o0 || !o1)
        return false;
    // The lines match in either order; QuadrantFor accounts for the swap.
    return (o0 == a && o1 == b) || (o0 == b && o1 == a);
}

vqAngleQuadrant vnAngle::QuadrantFor(const SCGObject& a, const SCGObject& b) const
{
    const vqAngleQuadrant quadrant = GetQuadrant();
    // A quadrant's flags follow the order of the parents. For a caller naming the lines the other
    // way round, (true, false) is therefore returned as (false, true).
    if (a && b && a == GetParentObject(1) && b == GetParentObject(0))
        return vqAngleQuadrant(quadrant.GetSecondFlag(), quadrant.GetFirstFlag());
    return quadrant;
}

bool vnAngle::Matches(const vqAngleQuadrant& quadrant, const SCGObject& a, const SCGObject& b) const
{
    return QuadrantFor(a, b) == quadrant && Connects(a, b);
}

void vnAngle::SetLabelMargin(const SCReal& margin)
{
    if (vnLineLineAngleAttachment* attachment = GetAngleAttachment())
        attachment->margin = margin;
}

vqAngleQuadrant vnAngle::PointSides(const vnLine& line, const s_point& point)
{
    // The first flag tells whether the positive side of the line is available from the point and
    // the second whether the negative side is, as PointInQuadrant reads them. Class 0 offers both,
    // and an unlisted class offers neither.
    switch (line.ClassifyPoint(point, kPointTolerance)) {
    case 0:
        return vqAngleQuadrant(true, true);
    case 1:
    case 3:
        return vqAngleQuadrant(false, true);
    case 2:
    case 4:
        return vqAngleQuadrant(true, false);
    default:
        return vqAngleQuadrant(false, false);
    }
}

bool vnAngle::PointInQuadrant(const vnLine& line0, const vnLine& line1, const AngleGeometry& geometry,
                              const vqAngleQuadrant& quadrant)
{
    const vqAngleQuadrant sides0 = PointSides(line0, geometry.vertex);
    const vqAngleQuadrant sides1 = PointSides(line1, geometry.vertex);
    int s1 = 0;
    int s2 = 0;
    quadrant.GetSides(s1, s2);
    // Each line is asked only about the side the quadrant uses on it, and both must be available.
    const bool first = s1 > 0 ? sides0.GetFirstFlag() : sides0.GetSecondFlag();
    const bool second = s2 > 0 ? sides1.GetFirstFlag() : sides1.GetSecondFlag();
    return first && second;
}

SCReal vnAngle::AngleToPoint(const vnItemRef& line0, const vnItemRef& line1, const vqAngleQuadrant& quadrant,
                             const s_point& point)
{
    AngleGeometry g;
    const vnItemPtr first = line0.lock();
    const vnItemPtr second = line1.lock();
    const auto* firstLine = dynamic_cast<const vnLine*>(first.get());
    const auto* secondLine = dynamic_cast<const vnLine*>(second.get());
    // Farther than any answer when the lines give no angle.
    const SCReal none(2 * SCReal::kTwoPi);
    if (firstLine == nullptr || secondLine == nullptr ||
        !ComputeAngleGeometry(line0, line1, quadrant, true, g))
        return none;
    // The distance is measured from the bisector, so a point in the middle of the angle scores 0
    // and one straight behind it scores pi.
    SCReal angle = Fabs(NormalizeAngleSigned(g.bisectorAngle - s_vector::Angle(point - g.vertex)));
    // Adding pi ranks a quadrant that the lines do not actually reach behind those they do: a
    // distance of 0.5 becomes about 3.64. The sum stays at or below 2 pi, under the 4 pi returned
    // for no angle.
    if (!PointInQuadrant(*firstLine, *secondLine, g, quadrant))
        angle = angle + SCReal(SCReal::kPi);
    return angle;
}

// ---- vnAngleAnnotation ----

vnAngleAnnotation::vnAngleAnnotation(const vqAngleQuadrant& quadrant, const vnItemRef& parent0,
                                     const vnItemRef& parent1, const MUIObjectRef& formula_)
    : vnQuantityAnnotation(formula_, quadrant, parent0, parent1)
{
    valueType = 0;
    const SharedMarkStyle& style = TheSharedMarkStyle();
    // The style is copied at creation, so applying another one later leaves this annotation
    // unchanged.
    if (style.applied) {
        displayProperties.SetTicCount(style.ticCount);
        displayProperties.SetAngleCongruenceStyle(style.congruenceStyle);
        displayProperties.SetShowArrowheads(style.showArrowheads);
    }
}

void vnAngleAnnotation::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitAngleAnnotation(*this, self);
}

void vnAngleAnnotation::ApplySharedMarkStyle(const vnDisplayProperties& properties)
{
    const int kind = GetDisplayKind();
    SharedMarkStyle& style = TheSharedMarkStyle();
    // The values are read for this item's display kind and stored for annotations created later;
    // this item's own properties are not touched.
    style.congruenceStyle = properties.GetAngleCongruenceStyle(kind);
    style.ticCount = properties.GetTicCount(kind);
    style.showArrowheads = properties.GetShowArrowheads(kind);
    style.applied = true;
}

void vnAngleAnnotation::GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const
{
    vnAngle::GetExtraPropertiesMask(added, kept);
    added.set(kTicCountId);
    added.set(kAngleCongruenceStyleId);
}

// ---- vnAngleConstraint ----

vnAngleConstraint::vnAngleConstraint(const vqAngleQuadrant& quadrant, const SCGObject& edge_,
                                     const vnItemRef& parent0, const vnItemRef& parent1,
                                     const vnValueRef& value_)
    : vnAngle(quadrant, parent0, parent1)
{
    valueType = 0;
    // The edge supplies the first value; an explicit value with an expression then replaces it, so
    // this call has to come before that assignment.
    SetSCGObject(edge_);
    if (value_.HasExpression()) {
        value = value_;
        value.SetIsAngle(true);
    }
}

void vnAngleConstraint::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitAngleConstraint(*this, self);
}

bool vnAngleConstraint::SetSCGObject(const SCGObject& object)
{
    // An empty or non-angle object is refused before anything changes, so the earlier edge and
    // value stay in place.
    if (!object || object->type_code() != gobject::kCodeAngle)
        return false;
    edge = object;
    value = vnValueRef(QuantityEdgeValue(object), 0);
    value.SetIsAngle(true);
    return true;
}

vnResult vnAngleConstraint::GetCurrentResult() const
{
    // A constraint's value is given, not calculated, so it is reported as Complete without an
    // evaluator.
    return vnResult(value, kResultComplete);
}

bool vnAngleConstraint::QuadrantMatchesEdge() const
{
    const auto* angle = dynamic_cast<const gangle*>(edge.Get());
    // An angle object without a second line has no pair of directions to compare with the
    // quadrant.
    if (angle == nullptr || angle->second() == nullptr)
        return false;
    const gobject& a = *angle->first();
    const gobject& b = *angle->second();
    if (!IsLineTypeCode(a.type_code()) || !IsLineTypeCode(b.type_code()))
        return false;
    // Lines whose cross product is under 1e-8 count as parallel, and no orientation is matched for
    // them; a product that is not a number fails here too.
    if (!(Fabs(Cross(LineDirection(a.as_line()), LineDirection(b.as_line()))) >= SCReal(kParallelCross)))
        return false;
    int sideA = 0;
    int sideB = 0;
    GetQuadrant().GetSides(sideA, sideB);
    bool flag1 = false;
    bool flag2 = false;
    AngleOrientationFlags(a, b, sideA, sideB, flag1, flag2);
    // True when the two flags are equal, both set or both clear.
    const bool f = flag1 ? flag2 : !flag2;
    const int bits = angle->orientation();
    // The right side is true when exactly one of the two lowest bits is set: orientations 1 and 2
    // match equal flags, 0 and 3 match differing ones.
    return f == (((bits & 1) != 0) != ((bits & 2) != 0));
}

std::wstring vnAngleConstraint::GetValueText() const
{
    return QuantityValueText(GetCurrentResult().value2);
}

// ---- vnAngleMeasure ----

vnAngleMeasure::vnAngleMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                               std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                               const vnResultSettings& settings, const vqAngleQuadrant& quadrant,
                               const vnItemRef& parent0, const vnItemRef& parent1, int valueType_,
                               const vnValueRef* storedValue)
    : vnQuantityMeasure(std::move(manager), std::move(handler), settings, quadrant, parent0, parent1)
{
    valueType = valueType_;
    generator.SetIsAngle(true);
    TakeStoredValue(storedValue);
}

void vnAngleMeasure::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitAngleMeasure(*this, self);
}

vnResult vnAngleMeasure::GetCurrentResult() const
{
    // Type 0 reports the evaluated exact result; other types bypass the evaluator and report the
    // number read from the arc.
    if (valueType == 0) {
        vnResult result = ConfirmedResult();
        result.value.SetIsAngle(true);
        return result;
    }
    SCReal angle;
    NumericAngle(angle);
    for (int i = 0; i < 2; ++i) {
        const vnLine* line = GetParentLine(i);
        // A line without a direction may still hold numbers from an earlier state, so the angle
        // made from them is replaced by an indeterminate one.
        if (line != nullptr && HasNoDirection(*line))
            angle = SCReal(SCReal::kIndeterminate);
    }
    return RealResult(SymScalar(angle), true);
}

bool vnAngleMeasure::MeasureOnFigure(SymExpression& value) const
{
    SCReal angle;
    if (!NumericAngle(angle))
        return false;
    for (int i = 0; i < 2; ++i) {
        const vnLine* line = GetParentLine(i);
        if (line != nullptr && HasNoDirection(*line))
            return false;
    }
    // The exact angle between the arms lies in [0, pi]: the arc's, in
    // [0, 2 pi], taken the other way round past a straight angle.
    if (angle > SCReal(SCReal::kPi))
        angle = SCReal(2) * SCReal(SCReal::kPi) - angle;
    // An arc of 270 degrees arrives here as 90, while GetCurrentResult reports the unfolded arc
    // for the numeric types.
    value = SymExpression(SymScalar(angle));
    return true;
}

bool vnAngleMeasure::Rederive(GeometryEngine& engine)
{
    dirty = true;
    // The outcome is true only when a new angle was actually measured; missing parents or objects
    // give false.
    return Update(engine);
}

bool vnAngleMeasure::CurrentSides(int& s1, int& s2) const
{
    const vnItemPtr first = GetParentItem(0).lock();
    const vnItemPtr second = GetParentItem(1).lock();
    if (!first || !second)
        return false;
    const SCGObject o0 = first->GetSCGObject();
    const SCGObject o1 = second->GetSCGObject();
    if (!o0 || !o1)
        return false;
    // The sides depend on the lines' present numeric directions, not on the quadrant alone, so
    // they can change while the quadrant stays the same.
    GetQuadrant().GetLineSides(o0.GetNumericLine(), o1.GetNumericLine(), s1, s2);
    return true;
}

bool vnAngleMeasure::OrientationChanged() const
{
    int s1 = 0;
    int s2 = 0;
    if (valueType != 0 || !CurrentSides(s1, s2))
        return false;
    // A stored side of 0 means none was recorded and does not count as a change. For a stored side
    // of 1, a present side of -1 does.
    return (side1 != 0 && side1 != s1) || (side2 != 0 && side2 != s2);
}

bool vnAngleMeasure::NeedsEvaluation() const
{
    return NeedsMeasureEvaluation(valueType) || OrientationChanged();
}

bool vnAngleMeasure::Update(GeometryEngine& engine)
{
    // This must be asked before side1 and side2 are overwritten below, because OrientationChanged
    // compares the recorded sides with the present ones.
    const bool wanted = NeedsEvaluation();
    if (!NeedsUpdate())
        return false;
    int s1 = 0;
    int s2 = 0;
    if (!CurrentSides(s1, s2))
        return false;
    // CurrentSides has just found both parents and their objects, so they are fetched here without
    // further tests.
    const SCGObject o0 = GetParentItem(0).lock()->GetSCGObject();
    const SCGObject o1 = GetParentItem(1).lock()->GetSCGObject();
    const SymScalar angle = engine.MeasureAngle(o0, o1, s1, s2);
    // The sides used for this measurement are recorded as 1 or -1, so that a later flip of either
    // line asks for a new evaluation.
    side1 = s1 > 0 ? 1 : -1;
    side2 = s2 > 0 ? 1 : -1;
    TakeMeasuredValue(angle, wanted, true);
    return true;
}
