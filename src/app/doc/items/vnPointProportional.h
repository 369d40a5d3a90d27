#pragma once
// A point held on a curve at a position given by a value: a ratio along a
// segment, or the curve parameter of the point on any other curve. It wraps
// the engine's proportional-point object or animation edge, remembers the
// point and the curve, and answers the curve geometry its mark is drawn
// from. Its value label hangs on the point through a proportional-point
// attachment whose frame follows the curve at the point.

#include <cstdint>
#include <string>

#include "doc/items/vnAttachedItem.h"
#include "draw/vnValueRef.h"

class vnPointProportional : public vnAttachedItem
{
public:
    // The parent is the item of the curve. A value that holds an expression
    // replaces the one read from the engine object.
    vnPointProportional(const SCGObject& engineObject, const vnItemRef& parent, const SCGObject& pointObject,
                        const SCGObject& curveObject, const vnValueRef& value);
    vnPointProportional(const vnPointProportional& other) = default;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    void GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const override;
    // Takes an animation edge or a proportional-point object and reads its
    // value; anything else (an empty handle too) is refused.
    bool SetSCGObject(const SCGObject& object) override;
    SCGObject GetSCGObject() const override { return engineObject; }
    using vnItem::GetPosition;
    // The point's location; always true. Also brings the label's frame up to
    // the curve at the point.
    bool GetPosition(s_point& position) const override;
    int GetValueType() const override { return valueType; }
    wxString GetTypeName() const override;
    int GetConstraintKind() const override { return kConstraintWithValue; }
    bool IsValueConstraint() const override { return false; }
    s_point ComputeAttachedPosition(int withoutClearance) const override;
    void SetAttachedPosition(const s_point& position, int withoutClearance) override;

    // The value as a complete result.
    vnResult GetCurrentResult() const;
    // The value's text; empty without a value.
    std::wstring GetValueText() const;
    const vnValueRef& GetValue() const { return value; }

    // The numeric location of the point object; the origin when it is no point.
    s_point GetPointLocation() const;
    // Whether the item places exactly this point on exactly this curve.
    bool IsOn(const SCGObject& point, const SCGObject& curve) const;
    SCGObject GetPointObject() const { return pointObject; }
    SCGObject GetCurveObject() const { return curveObject; }
    // The default label distance of the attachment.
    void SetLabelDistance(const SCReal& distance);

    // Curve geometry for the mark, by the curve's kind; the origin or the
    // zero vector for kinds without one.
    s_point GetStartPoint() const;
    s_point GetReferencePoint() const;
    s_vector GetNormalAtPoint() const;
    s_vector GetNormalAtStart() const;

private:
    // The attachment's frame from the curve at the point: the point, the
    // unit tangent (the normal turned a quarter) and the direction in which
    // the curve parameter grows. A zero normal keeps the last frame.
    void UpdateFrame() const;

    SCGObject pointObject;
    SCGObject curveObject;
    SCReal reservedParameter = 0;
    vnValueRef value;
    SCGObject engineObject;
    int32_t valueType = 0;
};
