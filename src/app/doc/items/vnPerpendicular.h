#pragma once
// Perpendicularity of two lines, in two forms that share this base: an
// annotation (a right-angle mark that constrains nothing) and a constraint
// (the engine's angle edge between the two lines). Both keep weak references
// to the two line items and draw their mark with a thin solid line whatever
// the kind's defaults say.

#include "doc/items/vnItem.h"
#include "geom/vqAngleQuadrant.h"

class vnLine;

class vnPerpendicular : public vnItem
{
public:
    vnPerpendicular(const vnItemRef& line1, const vnItemRef& line2);

    wxString GetTypeName() const override;
    vnItemRefList GetParentItems(const ItemLookup& lookup) const override;

    // The line items, null when gone or not lines. Valid while the document
    // keeps the items.
    vnLine* GetFirstLineItem() const;
    vnLine* GetSecondLineItem() const;
    // Whether the two lines are p and q in either order.
    virtual bool Joins(const SCGObject& p, const SCGObject& q) const = 0;

    // Which of the four corners of the two lines carries the right-angle
    // mark; both flags set until the mark chooses another.
    const vqAngleQuadrant& GetQuadrant() const { return quadrant; }
    void SetQuadrant(const vqAngleQuadrant& corner) { quadrant = corner; }

protected:
    vnItemRef line1;
    vnItemRef line2;
    vqAngleQuadrant quadrant{true, true};
};

class vnPerpendicularAnnotation : public vnPerpendicular, public vnAnnotation
{
public:
    vnPerpendicularAnnotation(const vnItemRef& line1, const vnItemRef& line2);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 25; }
    int GetCategory() const override { return 8; }
    bool IsSelected() const override { return selected; }
    void SetSelected(bool on) override { selected = on; }
    wxString GetTypeName() const override;
    // Both line items are alive with engine objects p and q, in either order.
    bool Joins(const SCGObject& p, const SCGObject& q) const override;
    // Always empty.
    vnResult GetCurrentResult() const { return vnResult(); }

private:
    bool selected = false;
};

class vnPerpendicularConstraint : public vnPerpendicular
{
public:
    vnPerpendicularConstraint(const SCGObject& angle, const vnItemRef& line1, const vnItemRef& line2);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    SCGObject GetSCGObject() const override { return engineObject; }
    wxString GetTypeName() const override;
    int GetConstraintKind() const override { return kConstraintWithoutValue; }
    // The angle edge is live and joins p and q in either order.
    bool Joins(const SCGObject& p, const SCGObject& q) const override;

private:
    SCGObject engineObject;
};
