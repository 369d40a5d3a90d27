#pragma once
// The constructions of the angle planner's direction graph: each gives one
// direction (AEVertex.h) its exact value from the directions and facts the
// plan has already valued. The vertices choose them (their
// make_construction); the angle planner runs them.

#include "engine/construct/construction.h"
#include "engine/graph/AEVertex.h"
#include "engine/graph/gobject.h"

class AEConstruction : public construction
{
public:
    explicit AEConstruction(AEVertex* target) : target_(target) {}
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

protected:
    RefCountPtr<AEVertex> target_;
};

// A free direction: a new angle parameter at its current angle.
class AENullConstruction : public AEConstruction
{
public:
    using AEConstruction::AEConstruction;
    void construct() override;
};

// A direction at a given angle from another.
class AEConstructFromAngle : public AEConstruction
{
public:
    AEConstructFromAngle(AEVertex* target, edge* angle) : AEConstruction(target), angle_(angle) { refresh(); }

    void refresh() override;
    void construct() override;

private:
    edge_ptr angle_;
    bool forward_ = true;
};

// A line's direction from a direction constraint given by its angle: the
// normal is the perpendicular of the direction, turned by pi where the
// figure's normal points the other way.
class AEConstructFromDirection : public AEConstruction
{
public:
    AEConstructFromDirection(AEVertex* target, edge* direction)
        : AEConstruction(target), direction_(direction)
    {
        refresh();
    }

    void refresh() override;
    void construct() override;

private:
    edge_ptr direction_;
    int sign_ = 1;
};

// A direction parallel or perpendicular to another.
class AEConstructFromSameDirection : public AEConstruction
{
public:
    AEConstructFromSameDirection(AEVertex* target, edge* same) : AEConstruction(target), same_(same)
    {
        refresh();
    }

    void refresh() override;
    void construct() override;

private:
    edge_ptr same_;
    bool flip_ = false;
};

// The base of an isosceles triangle from its two legs.
class AEConstructIsoscelesBase : public AEConstruction
{
public:
    AEConstructIsoscelesBase(AEVertex* target, AEVertex* leg1, AEVertex* leg2)
        : AEConstruction(target), leg1_(leg1), leg2_(leg2)
    {
    }
    bool queue_priority() const override { return true; }
    void construct() override;

private:
    RefCountPtr<AEVertex> leg1_;
    RefCountPtr<AEVertex> leg2_;
};

// One leg of an isosceles triangle from the other and the base.
class AEConstructIsoscelesSide : public AEConstruction
{
public:
    AEConstructIsoscelesSide(AEVertex* target, AEVertex* known, AEVertex* base)
        : AEConstruction(target), known_(known), base_(base)
    {
    }
    bool queue_priority() const override { return true; }
    void construct() override;

private:
    RefCountPtr<AEVertex> known_;
    RefCountPtr<AEVertex> base_;
};

// The bisector of two lines.
class AEConstructBisectorMidline : public AEConstruction
{
public:
    AEConstructBisectorMidline(AEBisector* relation)
        : AEConstruction(relation->part_at(2)), relation_(relation)
    {
    }
    bool queue_priority() const override { return true; }
    void construct() override;

private:
    RefCountPtr<AEBisector> relation_;
};

// One line from the other and the bisector.
class AEConstructBisectorEndline : public AEConstruction
{
public:
    AEConstructBisectorEndline(AEVertex* target, AEVertex* known, AEVertex* bisector, int s1, int s2)
        : AEConstruction(target), known_(known), bisector_(bisector), s1_(s1), s2_(s2)
    {
    }
    bool queue_priority() const override { return true; }
    void construct() override;

private:
    RefCountPtr<AEVertex> known_;
    RefCountPtr<AEVertex> bisector_;
    int s1_;
    int s2_;
};
