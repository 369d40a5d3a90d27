/*
 * Gives a line's slope or direction angle as an item attached to that line, with the line as
 * parent 0. The common base handles dragging, selection and the arc through its attachment
 * behavior, and leaves the value to the derived types. One of them shows a formula, one holds the
 * value of an edge in the geometry engine, and one measures the line, either through the engine or
 * numerically from the figure. The kind decides throughout whether a value is an angle or a plain
 * ratio.
 */
#include "doc/items/vnDirection.h"

#include <utility>

#include "doc/items/vnDistance.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLineLineAngleAttachment.h"
#include "engine/GeometryEngine.h"
#include "expr/core/SymScalar.h"
#include "layout/MUIString.h"

// ---- vnDirection ----

vnDirection::vnDirection(const vnItemRef& line, int kind_) : kind(kind_)
{
    // Index 0 is where NumericDirection(), IsOfLine() and the measure's Update() look for the
    // line.
    SetParentItem(line, 0);
    SetBehavior(std::make_shared<vnLineAngleAttachment>(kind_ != kDirection ? 1 : 0));
}

void vnDirection::GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const
{
    vnAttachedItem::GetExtraPropertiesMask(added, kept);
    added.set(kHideSymbolId);
    added.set(kDecimalDigitsId);
}

void vnDirection::Drag(const s_point& from, const s_point& to, int dragMode)
{
    if (dragMode != 1)
        return;
    // A selected item moves as a whole, and partSelected is cleared so that the rest of the drag
    // cannot shift the vertex instead. Only when the item itself is not selected does the drag
    // slide the vertex along the attachment.
    if (GetOwnSelected()) {
        partSelected = false;
        vnAttachedItem::DragBy(to - from, dragMode);
    } else if (partSelected) {
        if (vnLineAngleAttachment* attachment = GetLineAngleAttachment())
            attachment->MoveVertex(*this, to - from);
    }
}

void vnDirection::OnDragEnd(int selectedCount)
{
    if (selectedCount == 1 && GetOwnSelected())
        vnAttachedItem::OnDragEnd(selectedCount);
}

// Sets both flags; Drag() then gives the whole item precedence over the part.
void vnDirection::SetSelected(bool on)
{
    SetOwnSelected(on);
    partSelected = on;
}

wxString vnDirection::GetTypeName() const
{
    return TranslatedTypeName(kind != kSlope ? "direction" : "slope");
}

SymExpression vnDirection::GetSymbolicValue(int index) const
{
    if (index < 0 || index >= GetSymbolicValueCount())
        return SymExpression();
    return GetCurrentResult().value2.GetExpression(0);
}

vnResult vnDirection::GetCurrentResult() const
{
    return vnResult();
}

// The base keeps no selection of its own. With GetOwnSelected() false, Drag() can only move the
// vertex and OnDragEnd() does nothing.
void vnDirection::SetOwnSelected(bool) {}

bool vnDirection::GetOwnSelected() const
{
    return false;
}

// Null when the behavior is of another type, so callers test the result before using it.
vnLineAngleAttachment* vnDirection::GetLineAngleAttachment() const
{
    return dynamic_cast<vnLineAngleAttachment*>(GetBehavior().get());
}

void vnDirection::FlagValue(vnResult& result) const
{
    // Only a direction is an angle; a slope is a ratio. Both values are flagged because the
    // symbolic value is read from value2.
    result.value.SetIsAngle(kind == kDirection);
    result.value2.SetIsAngle(kind == kDirection);
}

SCReal vnDirection::GetAngleSlide() const
{
    const vnLineAngleAttachment* attachment = GetLineAngleAttachment();
    return attachment != nullptr ? attachment->vertexOffset : SCReal(0);
}

void vnDirection::SetAngleSlide(const SCReal& slide)
{
    if (vnLineAngleAttachment* attachment = GetLineAngleAttachment())
        attachment->vertexOffset = slide;
}

void vnDirection::SetAttachmentLength(const SCReal& length)
{
    // The behavior installed by the constructor is not of this type, so the call has no effect
    // until another one has replaced it.
    if (auto* attachment = dynamic_cast<vnLineLineAngleAttachment*>(GetBehavior().get()))
        attachment->margin = length;
}

void vnDirection::SlideTo(const s_point& point)
{
    vnLineAngleAttachment* attachment = GetLineAngleAttachment();
    if (attachment == nullptr)
        return;
    const s_point position = ComputeAttachedPosition(0);
    // MoveVertex() takes a displacement, not a position: from (2, 1) to the point (5, 3) it is
    // handed (3, 2).
    attachment->MoveVertex(*this, point - position);
}

bool vnDirection::GetArc(vnAngleArc& arc) const
{
    const vnLineAngleAttachment* attachment = GetLineAngleAttachment();
    AngleGeometry g;
    // On failure arc is left untouched, so callers must check the result before reading it.
    if (attachment == nullptr || !attachment->ComputeGeometry(*this, g))
        return false;
    arc.firstArm = g.firstArm;
    arc.secondArm = g.secondArm;
    arc.vertex = g.vertex;
    return true;
}

bool vnDirection::IsOfLine(const SCGObject& obj) const
{
    const SCGObject object = GetAttachedObject(0);
    // The first test keeps an unattached item from matching an empty obj.
    return object && object == obj;
}

bool vnDirection::NumericDirection(SCReal& value) const
{
    const vnItemPtr parent = GetParentItem(0).lock();
    const auto* line = dynamic_cast<const vnLine*>(parent.get());
    if (line == nullptr)
        return false;
    const s_vector v = line->GetDirection();
    if (kind != kSlope && kind != kDirection)
        return true;
    // Tested before dividing, so a line without a direction yields an indeterminate value.
    // Otherwise a direction vector (4, 2) gives the slope 0.5.
    if (HasNoDirection(*line))
        value = SCReal(SCReal::kIndeterminate);
    else
        value = kind == kSlope ? v.y / v.x : s_vector::Angle(v);
    return true;
}

// ---- vnDirectionAnnotation ----

vnDirectionAnnotation::vnDirectionAnnotation(const vnItemRef& line, int kind_, const MUIObjectRef& formula_)
    : vnQuantityAnnotation(formula_, line, kind_)
{
    valueType = 0;
}

// Passes the item both as its concrete type and as the reference the caller holds, so the visitor
// needs no cast.
void vnDirectionAnnotation::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitDirectionAnnotation(*this, self);
}

// ---- vnDirectionConstraint ----

vnDirectionConstraint::vnDirectionConstraint(const SCGObject& edge_, const vnItemRef& line, int kind_,
                                             const vnValueRef& value_)
    : vnDirection(line, kind_)
{
    valueType = 0;
    // Comes first because it sets the value from the edge; an expression passed in then replaces
    // that value. In the opposite order the stored expression would be lost.
    SetSCGObject(edge_);
    if (value_.HasExpression()) {
        value = value_;
        value.SetIsAngle(kind == kDirection);
    }
}

void vnDirectionConstraint::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitDirectionConstraint(*this, self);
}

bool vnDirectionConstraint::SetSCGObject(const SCGObject& object)
{
    // An empty object or one of another type is refused, and the edge and value held so far stay
    // as they are.
    if (!object || object->type_code() != gobject::kCodeDirection)
        return false;
    edge = object;
    value = vnValueRef(QuantityEdgeValue(object), 0);
    // Needed again after each assignment, since value was just replaced by a new one.
    value.SetIsAngle(kind == kDirection);
    return true;
}

vnResult vnDirectionConstraint::GetCurrentResult() const
{
    // The value is given by the constraint and not computed, so it is reported as complete at
    // once.
    return vnResult(value, kResultComplete);
}

std::wstring vnDirectionConstraint::GetValueText() const
{
    return QuantityValueText(GetCurrentResult().value2);
}

// ---- vnDirectionMeasure ----

vnDirectionMeasure::vnDirectionMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                                       std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                                       const vnResultSettings& settings, const vnItemRef& line, int kind_,
                                       int valueType_, const vnValueRef* storedValue)
    : vnQuantityMeasure(std::move(manager), std::move(handler), settings, line, kind_)
{
    valueType = valueType_;
    generator.SetIsAngle(kind == kDirection);
    TakeStoredValue(storedValue);
}

void vnDirectionMeasure::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitDirectionMeasure(*this, self);
}

vnResult vnDirectionMeasure::GetCurrentResult() const
{
    vnResult result;
    // Value type 0 shows the confirmed result of the evaluation; the others are computed from the
    // figure on each call and so follow the line as it moves.
    if (valueType == 0) {
        result = ConfirmedResult();
    } else {
        SCReal value = 0;
        NumericDirection(value);
        result = RealResult(SymScalar(value), false);
    }
    FlagValue(result);
    return result;
}

bool vnDirectionMeasure::MeasureOnFigure(SymExpression& value) const
{
    SCReal number = 0;
    // Non-finite numbers are refused, so an indeterminate direction never becomes an expression.
    if (!NumericDirection(number) || !number.IsFinite())
        return false;
    value = SymExpression(SymScalar(number));
    return true;
}

bool vnDirectionMeasure::Rederive(GeometryEngine& engine)
{
    // Set before calling Update(), which returns without measuring when NeedsUpdate() says no.
    dirty = true;
    return Update(engine);
}

bool vnDirectionMeasure::Update(GeometryEngine& engine)
{
    // Asked before measuring and passed on with the value. The result is true only when a new
    // value was handed over; without a line the old one stays.
    const bool wanted = NeedsEvaluation();
    if (!NeedsUpdate())
        return false;
    const SCGObject line = GetAttachedObject(0);
    if (!line)
        return false;
    // Slope and direction come from different engine measurements; a kind that is neither takes an
    // empty value in place of the old one.
    if (kind == kSlope)
        TakeMeasuredValue(engine.MeasureSlope(line), wanted);
    else if (kind == kDirection)
        TakeMeasuredValue(engine.MeasureDirection(line), wanted, true);
    else
        TakeMeasuredValue(vnValueRef(), wanted);
    return true;
}
