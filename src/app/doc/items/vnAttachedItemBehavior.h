#pragma once
// Attachment behaviours: the strategy of an attached item that keeps a
// placement relative to the item's parents, computes the item's position from
// the parents' current geometry and turns a new position back into a
// placement. Each kind has its own placement: an offset in the frame of two
// points, an offset from a point, coordinates along a circle's or conic's
// axes, an angle and offset on a circle, an angle and distance from a point.
//
// A behaviour never holds its item or parents; every operation receives the
// item and reads the parents through it. A placement that would come out
// non-finite is not stored.

#include <memory>

#include "geom/s_point.h"
#include "geom/s_vector.h"

class vnAttachedItem;

class vnAttachedItemBehavior
{
public:
    virtual ~vnAttachedItemBehavior() = default;
    virtual std::shared_ptr<vnAttachedItemBehavior> Clone() const = 0;
    // Computes the current position, adds delta and stores the sum.
    virtual void DragBy(const vnAttachedItem& item, const s_vector& delta);
    virtual void OnDragEnd(const vnAttachedItem& item);
    virtual void ComputePosition(s_point& position, const vnAttachedItem& item, int withoutClearance) = 0;
    virtual void StorePosition(const vnAttachedItem& item, const s_point& position, int withoutClearance) = 0;
    virtual void FinishPlacement();
    // Scales the stored lengths by a uniform scaling of the figure.
    virtual void Scale(const SCReal& factor);
    // Takes the placement of a behaviour of the same kind.
    virtual void Assign(const std::shared_ptr<vnAttachedItemBehavior>& other);
};

// An offset in the frame of two end points: `along` from their midpoint
// towards end point 1, `distance` (plus the value box's clearance in
// constant-clearance mode) off the line on the side `positiveSide` names.
class vnTwoPointAttachment : public vnAttachedItemBehavior
{
public:
    std::shared_ptr<vnAttachedItemBehavior> Clone() const override;
    void DragBy(const vnAttachedItem& item, const s_vector& delta) override;
    void OnDragEnd(const vnAttachedItem& item) override;
    void ComputePosition(s_point& position, const vnAttachedItem& item, int withoutClearance) override;
    void StorePosition(const vnAttachedItem& item, const s_point& position, int withoutClearance) override;
    void Scale(const SCReal& factor) override;
    void Assign(const std::shared_ptr<vnAttachedItemBehavior>& other) override;
    // End point `index` (0 or 1) from the parents; false when missing.
    virtual bool GetEndPoint(const vnAttachedItem& item, s_point& point, int index) const;

    bool positiveSide = true;
    SCReal distance = 0;
    SCReal along = 0;
    SCReal margin = 0;
    bool dragEnded = false;
};

// A point and a line: the line's end point is the foot from the point.
class vnPointLineAttachment : public vnTwoPointAttachment
{
public:
    std::shared_ptr<vnAttachedItemBehavior> Clone() const override;
    bool GetEndPoint(const vnAttachedItem& item, s_point& point, int index) const override;
};

// Two lines: the end points are the feet of the midpoint of their positions.
class vnLineLineAttachment : public vnTwoPointAttachment
{
public:
    std::shared_ptr<vnAttachedItemBehavior> Clone() const override;
    bool GetEndPoint(const vnAttachedItem& item, s_point& point, int index) const override;
};

// Coordinates along the axes of parent 0 (a circle or conic).
class vnThreePointAttachment : public vnAttachedItemBehavior
{
public:
    std::shared_ptr<vnAttachedItemBehavior> Clone() const override;
    void ComputePosition(s_point& position, const vnAttachedItem& item, int withoutClearance) override;
    void StorePosition(const vnAttachedItem& item, const s_point& position, int withoutClearance) override;
    void Assign(const std::shared_ptr<vnAttachedItemBehavior>& other) override;

    SCReal first = 0;
    SCReal second = 0;
};

// The mark of a circle's radius: axis coordinates, brought halfway to the
// centre once placed.
class vnCircleCenterRadiusAttachment : public vnThreePointAttachment
{
public:
    std::shared_ptr<vnAttachedItemBehavior> Clone() const override;
    void FinishPlacement() override;
    // 0 the centre, 1 the circle point of parent 0.
    bool GetEndPoint(const vnAttachedItem& item, s_point& point, int index) const;
};

// An angle on parent 0's circle and an offset from the point there.
class vnCircleAttachment : public vnAttachedItemBehavior
{
public:
    std::shared_ptr<vnAttachedItemBehavior> Clone() const override;
    void ComputePosition(s_point& position, const vnAttachedItem& item, int withoutClearance) override;
    void StorePosition(const vnAttachedItem& item, const s_point& position, int withoutClearance) override;
    void Scale(const SCReal& factor) override;
    void Assign(const std::shared_ptr<vnAttachedItemBehavior>& other) override;

    s_vector offset{0, 0};
    SCReal angle = 0;
};

// An offset from parent 0's position.
class vnPointAttachment : public vnAttachedItemBehavior
{
public:
    vnPointAttachment() = default;
    explicit vnPointAttachment(const s_vector& initialOffset) : offset(initialOffset) {}

    std::shared_ptr<vnAttachedItemBehavior> Clone() const override;
    void ComputePosition(s_point& position, const vnAttachedItem& item, int withoutClearance) override;
    void StorePosition(const vnAttachedItem& item, const s_point& position, int withoutClearance) override;
    void Scale(const SCReal& factor) override;
    void Assign(const std::shared_ptr<vnAttachedItemBehavior>& other) override;

    s_vector offset{0, 0};
};

// A distance and an angle from the item's own position, the angle measured
// from a reference direction of the frame record.
class vnPointProportionalAttachment : public vnAttachedItemBehavior
{
public:
    struct Frame
    {
        s_point points[4];
    };

    std::shared_ptr<vnAttachedItemBehavior> Clone() const override;
    void ComputePosition(s_point& position, const vnAttachedItem& item, int withoutClearance) override;
    void StorePosition(const vnAttachedItem& item, const s_point& position, int withoutClearance) override;
    void Scale(const SCReal& factor) override;
    void Assign(const std::shared_ptr<vnAttachedItemBehavior>& other) override;

    SCReal angle = 0;
    SCReal distance = 0;
    SCReal defaultDistance = 0;
    bool firstUse = true;
    Frame firstFrame;
    Frame secondFrame;
};
