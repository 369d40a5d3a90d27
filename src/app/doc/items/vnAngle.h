#pragma once
// Angles between two line items: an annotation (a mark showing a typed
// formula), a constraint (the engine's angle edge and its value) and a measure
// (the exact angle evaluated in the background, or a real one computed from
// the drawing). A quadrant picks one of the four angles the lines form; the
// user drags the arc to change its radius and to move it into another
// quadrant. Values carry the is-angle flag, so they show in the document's
// angle mode.

#include <cstdint>
#include <string>

#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnQuantityAnnotation.h"
#include "doc/items/vnQuantityMeasure.h"
#include "draw/vnValueRef.h"
#include "geom/vqAngleQuadrant.h"

class GeometryEngine;
class vnLine;
class vnLineLineAngleAttachment;
struct AngleGeometry;

// The arc of an angle mark: its two arms (unit directions, counterclockwise
// from the first to the second) and the vertex.
struct vnAngleArc
{
    s_vector firstArm{0, 0};
    s_vector secondArm{0, 0};
    s_point vertex;
};

// A line item without a direction: one the figure could not place, a
// vanishing coefficient vector, or end points that coincide. Real angles and
// directions of it are indeterminate.
bool HasNoDirection(const vnLine& line);

class vnAngle : public vnAttachedItem
{
public:
    // The mark sits in a line-line-angle attachment of the quadrant.
    vnAngle(const vqAngleQuadrant& quadrant, const vnItemRef& parent0, const vnItemRef& parent1);

    void GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const override;
    // Mode 1 only: moves the whole mark while the item is selected, else
    // drags the selected arc.
    void Drag(const s_point& from, const s_point& to, int dragMode) override;
    // Alone-dragged items only: settles the mark, or leaves the quadrant the
    // arc was turned to pending.
    void OnDragEnd(int selectedCount) override;
    int GetCategory() const override { return kCategoryNone; }
    bool IsSelected() const override { return GetOwnSelected() || arcSelected; }
    void SetSelected(bool on) override;
    int GetValueType() const override { return valueType; }
    // Listing results as if real switches the value type for a moment.
    void SetValueType(int type) { valueType = type; }
    wxString GetTypeName() const override;
    int GetSymbolicValueCount() const override { return 1; }
    SymExpression GetSymbolicValue(int index) const override;
    s_vector GetBoxExtent() const override { return boxExtent; }

    virtual vnResult GetCurrentResult() const;
    virtual void SetOwnSelected(bool on);
    virtual bool GetOwnSelected() const;
    virtual bool QuadrantMatchesEdge() const { return false; }
    // Marks another quadrant, the mark keeping its place.
    virtual void SetQuadrant(const vqAngleQuadrant& quadrant);
    virtual void MarkDirty() {}
    virtual bool NeedsEvaluation() const { return false; }

    // The attachment's quadrant; (true, true) without a line-line-angle one.
    vqAngleQuadrant GetQuadrant() const;
    // The attachment's orientation flag; true without one.
    bool GetArcFlag() const;
    void SetArcFlag(bool on);
    // False while no quadrant is pending.
    bool GetPendingQuadrant(vqAngleQuadrant& quadrant) const;
    // With apply, the attachment takes the pending quadrant as it is (its
    // offset unturned) and the item is marked dirty; the pending quadrant is
    // cleared in every case.
    void ApplyPendingQuadrant(bool apply);
    // Turns the arc's accumulated rotation into a pending quadrant.
    void RefreshQuadrant();
    // The quadrant nearest to the current one turned by rotation (brought
    // into [-pi, pi]); the current one for a quarter turn or less. rotation
    // keeps what is left of it.
    vqAngleQuadrant ChooseQuadrant(SCReal& rotation) const;
    // Mode 0 the arc as it is, 1 turned by the drag so far, 2 in the
    // quadrant the drag so far chooses. False, arc zero, when the geometry
    // cannot be computed.
    bool ComputeArc(vnAngleArc& arc, int mode) const;
    // The arc's angle in [0, 2 pi]; false (x zero) when the geometry fails.
    bool NumericAngle(SCReal& angle) const;
    // Sets the arc's radius to the pointer and turns the arc with it.
    void DragArc(const s_point& from, const s_point& to);
    // The lines' common point; false when either parent is no line or they
    // do not meet.
    bool GetVertex(s_point& point) const;
    // Parent `index` when it is a line item, else null.
    const vnLine* GetParentLine(int index) const;
    SCGObject GetParentObject(int index) const;
    bool Connects(const SCGObject& a, const SCGObject& b) const;
    // The quadrant seen with a as the first line.
    vqAngleQuadrant QuadrantFor(const SCGObject& a, const SCGObject& b) const;
    bool Matches(const vqAngleQuadrant& quadrant, const SCGObject& a, const SCGObject& b) const;

    // The value box's extent and the margin kept around it.
    void SetLabelSize(const s_vector& size) { boxExtent = size; }
    void SetLabelMargin(const SCReal& margin);
    bool IsArcSelected() const { return arcSelected; }
    void SetArcSelected(bool on) { arcSelected = on; }
    SCReal GetArcRadius() const { return arcRadius; }
    bool HasArcRadius() const { return arcRadiusSet; }
    void SetArcRadius(const SCReal& radius)
    {
        arcRadius = radius;
        arcRadiusSet = true;
    }
    SCReal GetDragRotation() const { return dragRotation; }
    bool imageFlag = false; // the image's own, set and cleared while drawing

    // Helpers of the angle generators that pick a quadrant from a click.
    // On which rays from the point the line's defining points lie.
    static vqAngleQuadrant PointSides(const vnLine& line, const s_point& point);
    static bool PointInQuadrant(const vnLine& line0, const vnLine& line1, const AngleGeometry& geometry,
                                const vqAngleQuadrant& quadrant);
    // How far the point's direction from the vertex lies from the quadrant's
    // reference; pi more when the quadrant is not where the lines' points lie.
    static SCReal AngleToPoint(const vnItemRef& line0, const vnItemRef& line1,
                               const vqAngleQuadrant& quadrant, const s_point& point);

protected:
    vnLineLineAngleAttachment* GetAngleAttachment() const;

    SCReal dragRotation = 0;
    bool unusedFlag1 = false;
    bool unusedFlag2 = true;
    bool arcSelected = false;
    s_vector boxExtent{0, 0};
    int32_t valueType = 1;
    vqAngleQuadrant pendingQuadrant{true, true};
    bool pendingQuadrantSet = false;
    SCReal arcRadius = 0;
    bool arcRadiusSet = false;
};

class vnAngleAnnotation : public vnQuantityAnnotation<vnAngle>
{
public:
    // Takes the shared mark style last applied.
    vnAngleAnnotation(const vqAngleQuadrant& quadrant, const vnItemRef& parent0, const vnItemRef& parent1,
                      const MUIObjectRef& formula);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    // Copies the record's congruence style, tic count and show-arrowheads
    // into the shared mark style of angle annotations.
    void ApplySharedMarkStyle(const vnDisplayProperties& properties) override;
    bool IsAngleAnnotation() const override { return true; }
    void GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const override;
    void SetOwnSelected(bool on) override { selected = on; }
    bool GetOwnSelected() const override { return selected; }
};

class vnAngleConstraint : public vnAngle
{
public:
    vnAngleConstraint(const vqAngleQuadrant& quadrant, const SCGObject& edge, const vnItemRef& parent0,
                      const vnItemRef& parent1, const vnValueRef& value);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    int GetConstraintKind() const override { return kConstraintWithValue; }
    // Takes an angle edge and its value; anything else answers false and
    // changes nothing.
    bool SetSCGObject(const SCGObject& object) override;
    SCGObject GetSCGObject() const override { return edge; }
    vnResult GetCurrentResult() const override;
    void SetOwnSelected(bool on) override { edge.SetMarked(on); }
    bool GetOwnSelected() const override { return edge.IsMarked(); }
    // Whether the edge's orientation bits mark the item's quadrant.
    bool QuadrantMatchesEdge() const override;

    std::wstring GetValueText() const;

private:
    vnValueRef value;
    SCGObject edge;
};

class vnAngleMeasure : public vnQuantityMeasure<vnAngle>
{
public:
    vnAngleMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                   std::shared_ptr<vnBackgroundEvaluate::Handler> handler, const vnResultSettings& settings,
                   const vqAngleQuadrant& quadrant, const vnItemRef& parent0, const vnItemRef& parent1,
                   int valueType, const vnValueRef* storedValue);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    vnResult GetCurrentResult() const override;
    void SetOwnSelected(bool on) override { selected = on; }
    bool GetOwnSelected() const override { return selected; }
    void MarkDirty() override { dirty = true; }
    bool NeedsEvaluation() const override;

    // Whether a line turned over since the last exact measurement: the side
    // factors of the quadrant on the lines as they lie now differ from those
    // it was measured with. False for real measures.
    bool OrientationChanged() const;
    bool NeedsUpdate() const { return NeedsEvaluation() || !generator.HasValue(); }
    bool Update(GeometryEngine& engine);
    // The exact result's numeric twin and its derivation anew.
    bool MeasureOnFigure(SymExpression& value) const override;
    bool Rederive(GeometryEngine& engine) override;
    int GetSide1() const { return side1; }
    int GetSide2() const { return side2; }
    // The sides a stored result was made with (a document read).
    void SetSides(int s1, int s2)
    {
        side1 = s1;
        side2 = s2;
    }

private:
    // The side factors of the current quadrant; false without both lines.
    bool CurrentSides(int& s1, int& s2) const;

    int32_t side1 = 0;
    int32_t side2 = 0;
};
