#pragma once
// The slope (kind 0) or the direction angle (kind 1) of one line item: an
// annotation showing a typed formula, a constraint (the engine's direction
// edge and its value) and a measure (exact, evaluated in the background, or
// real, computed from the drawing). The mark sits in a line-angle attachment
// on the line; dragging its selected part slides it along the line. Only
// directions carry the is-angle flag.

#include <cstdint>
#include <string>

#include "doc/items/vnAngle.h"
#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnQuantityAnnotation.h"
#include "doc/items/vnQuantityMeasure.h"
#include "draw/vnValueRef.h"

class GeometryEngine;
class vnLineAngleAttachment;

class vnDirection : public vnAttachedItem
{
public:
    static constexpr int kSlope = 0;
    static constexpr int kDirection = 1;

    vnDirection(const vnItemRef& line, int kind);

    void GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const override;
    // Mode 1 only: moves the whole mark while the item is selected, else
    // slides the selected part along the line.
    void Drag(const s_point& from, const s_point& to, int dragMode) override;
    void OnDragEnd(int selectedCount) override;
    int GetCategory() const override { return kCategoryNone; }
    bool IsSelected() const override { return GetOwnSelected() || partSelected; }
    void SetSelected(bool on) override;
    int GetValueType() const override { return valueType; }
    // Listing results as if real switches the value type for a moment.
    void SetValueType(int type) { valueType = type; }
    // "slope" or "direction" by the kind.
    wxString GetTypeName() const override;
    int GetSymbolicValueCount() const override { return 1; }
    SymExpression GetSymbolicValue(int index) const override;
    s_vector GetBoxExtent() const override { return boxExtent; }

    virtual vnResult GetCurrentResult() const;
    virtual void SetOwnSelected(bool on);
    virtual bool GetOwnSelected() const;
    virtual bool NeedsEvaluation() const { return false; }

    int GetKind() const { return kind; }
    // The vertex offset of a line-angle attachment; 0 and nothing with any
    // other attachment.
    SCReal GetAngleSlide() const;
    void SetAngleSlide(const SCReal& slide);
    // The margin of the mark's attachment.
    void SetAttachmentLength(const SCReal& length);
    // Slides the mark along the line so that it comes as near the point as
    // the line lets it.
    void SlideTo(const s_point& point);
    // The arms and vertex of the mark's angle; false without a line-angle
    // attachment.
    bool GetArc(vnAngleArc& arc) const;
    // Whether the line's engine object is obj.
    bool IsOfLine(const SCGObject& obj) const;
    // The slope (an extended-real quotient) or the direction angle in
    // [0, 2 pi) of the line now; false when parent 0 is no line item.
    bool NumericDirection(SCReal& value) const;

    void SetLabelSize(const s_vector& size) { boxExtent = size; }
    void SetLabelMargin(const SCReal& margin) { SetAttachmentLength(margin); }
    bool IsPartSelected() const { return partSelected; }
    void SetPartSelected(bool on) { partSelected = on; }
    bool imageFlag = false; // the image's own, set and cleared while drawing

protected:
    vnLineAngleAttachment* GetLineAngleAttachment() const;
    // The result's value flagged as an angle exactly for directions.
    void FlagValue(vnResult& result) const;

    bool unusedFlag = false;
    bool partSelected = false;
    s_vector boxExtent{0, 0};
    int32_t valueType = 1;
    int32_t kind;
};

class vnDirectionAnnotation : public vnQuantityAnnotation<vnDirection>
{
public:
    vnDirectionAnnotation(const vnItemRef& line, int kind, const MUIObjectRef& formula);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    void SetOwnSelected(bool on) override { selected = on; }
    bool GetOwnSelected() const override { return selected; }
};

class vnDirectionConstraint : public vnDirection
{
public:
    vnDirectionConstraint(const SCGObject& edge, const vnItemRef& line, int kind, const vnValueRef& value);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    int GetConstraintKind() const override { return kConstraintWithValue; }
    // Takes a direction edge and its value; anything else answers false and
    // changes nothing.
    bool SetSCGObject(const SCGObject& object) override;
    SCGObject GetSCGObject() const override { return edge; }
    vnResult GetCurrentResult() const override;
    void SetOwnSelected(bool on) override { edge.SetMarked(on); }
    bool GetOwnSelected() const override { return edge.IsMarked(); }

    std::wstring GetValueText() const;

private:
    vnValueRef value;
    SCGObject edge;
};

class vnDirectionMeasure : public vnQuantityMeasure<vnDirection>
{
public:
    vnDirectionMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                       std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                       const vnResultSettings& settings, const vnItemRef& line, int kind, int valueType,
                       const vnValueRef* storedValue);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    vnResult GetCurrentResult() const override;
    void SetOwnSelected(bool on) override { selected = on; }
    bool GetOwnSelected() const override { return selected; }
    bool NeedsEvaluation() const override { return NeedsMeasureEvaluation(valueType); }

    bool NeedsUpdate() const { return NeedsEvaluation() || !generator.HasValue(); }
    bool Update(GeometryEngine& engine);
    // The exact result's numeric twin and its derivation anew.
    bool MeasureOnFigure(SymExpression& value) const override;
    bool Rederive(GeometryEngine& engine) override;
};
