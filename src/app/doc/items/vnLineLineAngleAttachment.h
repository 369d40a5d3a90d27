#pragma once
// Attachment behaviours that place a mark inside an angle, in polar form
// around the angle's vertex: at some radius from it, at some angle from the
// bisector of the marked angle. vnLineLineAngleAttachment marks the angle
// between two line items, vnLineAngleAttachment the angle between one line
// item and the horizontal. In constant-clearance mode the value box is kept
// clear of the arc, its corners rounded by the margin.

#include <cstdint>

#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnItem.h"
#include "geom/s_line.h"
#include "geom/vqAngleQuadrant.h"

// The geometry of a marked angle, computed afresh for every operation.
struct AngleGeometry
{
    s_line firstLine;
    s_line secondLine;
    s_vector firstArm; // unit directions of the marked angle's arms
    s_vector secondArm;
    SCReal bisectorAngle = 0; // in [-pi, pi]
    s_point vertex;
};

// The geometry of the angle between two line items; false when either is not
// a line or they have no common point.
bool ComputeAngleGeometry(const vnItemRef& first, const vnItemRef& second, const vqAngleQuadrant& quadrant,
                          bool arcFlag, AngleGeometry& out);

class vnLineLineAngleAttachment : public vnAttachedItemBehavior
{
public:
    explicit vnLineLineAngleAttachment(const vqAngleQuadrant& quadrant);

    std::shared_ptr<vnAttachedItemBehavior> Clone() const override;
    void DragBy(const vnAttachedItem& item, const s_vector& delta) override;
    void OnDragEnd(const vnAttachedItem& item) override;
    void ComputePosition(s_point& position, const vnAttachedItem& item, int withoutClearance) override;
    void StorePosition(const vnAttachedItem& item, const s_point& position, int withoutClearance) override;
    void Scale(const SCReal& factor) override;
    void Assign(const std::shared_ptr<vnAttachedItemBehavior>& other) override;
    // The angle the mark sits in, from parents 0 and 1.
    virtual bool ComputeGeometry(const vnAttachedItem& item, AngleGeometry& out) const;

    // Marks another of the four angles; with turnOffset the mark keeps its
    // absolute direction.
    void SetQuadrant(const AngleGeometry& geometry, const vqAngleQuadrant& newQuadrant, bool turnOffset);
    bool GetArcFlag() const { return arcFlag; }
    void SetArcFlag(bool on) { arcFlag = on; }

    SCReal angleOffset = 0;
    SCReal radius = 0;
    vqAngleQuadrant quadrant;
    SCReal margin = 0;
    bool dragEnded = true;
    bool arcFlag = true;
    SCReal extraRadius = 0;

protected:
    // The clearance term of the placement; 0.0001 when the box is left out.
    SCReal Clearance(const vnAttachedItem& item, const AngleGeometry& geometry, const SCReal& offset,
                     int withoutClearance) const;
    // Whether the anchor's angle counts from the bisector forwards.
    virtual bool IsForward(const AngleGeometry& geometry) const;
    // Whether the extra radius is part of the drawn radius.
    virtual bool UsesExtraRadius() const { return true; }
};

// The angle between one line item (parent 0) and the horizontal through a
// virtual vertex on it.
class vnLineAngleAttachment : public vnLineLineAngleAttachment
{
public:
    // angleMode 0: the base direction is the bisector between the line and
    // the horizontal; 1: it is horizontal.
    explicit vnLineAngleAttachment(int angleMode);

    std::shared_ptr<vnAttachedItemBehavior> Clone() const override;
    void Scale(const SCReal& factor) override;
    void Assign(const std::shared_ptr<vnAttachedItemBehavior>& other) override;
    bool ComputeGeometry(const vnAttachedItem& item, AngleGeometry& out) const override;

    // Moves the virtual vertex along the line by delta's share along it.
    void MoveVertex(const vnAttachedItem& item, const s_vector& delta);

    int32_t angleMode;
    SCReal vertexOffset = 0;

protected:
    bool IsForward(const AngleGeometry& geometry) const override;
    bool UsesExtraRadius() const override { return false; }
};

// The distance from the value box's centre to its edge in the direction of
// the anchor, corners rounded by margin.
SCReal AngleBoxClearance(const AngleGeometry& geometry, const s_vector& extent, const SCReal& angleOffset,
                         const SCReal& margin);
