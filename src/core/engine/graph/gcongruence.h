#pragma once
// The congruence objects: an auxiliary vertex V that makes two segments
// equally long, joined to the segments' endpoints by ordinary constraints.
// Seen from the constraint a construction goes through, V stands for a point
// (the centre of a circle on which an endpoint must lie) or for a line (the
// perpendicular bisector on which a shared endpoint lies); its numeric record
// holds whichever was stored last.

#include "engine/graph/gbasic_geomobj.h"

class gsegment;

class gcongruence : public gbasic_geomobj
{
public:
    int solver_category() const override { return 3; }
    // Both segments and its own flag have a value.
    bool has_value() const override;
    // Removed with either segment.
    bool propagate_removal() override;
    // Grouped when both segments are.
    void propagate_group_mark() override;
    void detach() override;
    // Marks itself and its constraints.
    void mark_dependent() override;
    gobject* copy_for(constraint_engine& target) override;
    // The two segments (0, 1).
    gobject* part(int index) const override;

    gsegment* first_segment() const;
    gsegment* second_segment() const;
    // The other endpoint of the segment that holds `endpoint`.
    virtual gobject* partner_of(const gobject* /*endpoint*/) const { return nullptr; }
    // A congruence of this kind on the given segments; null for the base.
    virtual gcongruence* make_like(gobject* /*first*/, gobject* /*second*/, gobject* /*shared*/) const
    {
        return nullptr;
    }

    // The endpoint whose position the object copied last; null while it
    // stands for a line.
    gobject* centre() const { return centre_; }
    void set_centre(gobject* point) { centre_ = point; }

protected:
    gcongruence() = default;
    // Throws std::invalid_argument when a segment is null.
    gcongruence(gobject* first, gobject* second);
    // The constraints made by attach; null entries before.
    virtual int constraint_count() const { return 0; }
    virtual edge_ptr* constraints() { return nullptr; }
    // The constraint among those made by attach, or -1.
    int constraint_index(const gobject* e);

private:
    gobject* centre_ = nullptr; // not owned
    gobject_ptr first_;
    gobject_ptr second_;
};

// Two segments AB and AC sharing the endpoint A.
class gcongruence3 : public gcongruence
{
public:
    // Throws std::invalid_argument when `shared` is not an end of both.
    gcongruence3(gobject* first, gobject* second, gobject* shared);

    int type_code() const override { return kCodeCongruence3; }
    void attach(constraint_engine& engine) override;
    // Counter 2: A placed on the bisector of B and C, or B or C on the circle
    // about A through the other.
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    void part_hook(gobject* constraint) override;
    gobject* partner_of(const gobject* endpoint) const override { return endpoint == a_ ? b_ : a_; }
    gcongruence* make_like(gobject* first, gobject* second, gobject* shared) const override
    {
        return new gcongruence3(first, second, shared);
    }
    gobject* shared_endpoint() const { return a_; }
    // B and C: the other ends of the first and of the second segment.
    gobject* first_end() const { return b_; }
    gobject* second_end() const { return c_; }

protected:
    int constraint_count() const override { return 3; }
    edge_ptr* constraints() override { return constraints_; }
    virtual edge* new_incidence(gobject* point);
    virtual edge* new_distance(gobject* point);
    virtual construction* new_endpoint_construction(gobject* p, gobject* q, gobject* r, edge* distance);
    virtual construction* new_midpoint_construction(gobject* p, gobject* q);

private:
    gobject* a_; // not owned
    gobject* b_;
    gobject* c_;
    edge_ptr constraints_[3]; // incidence A-V, distances B-V and C-V
};

// Two segments AB and CD with four distinct endpoints.
class gcongruence4 : public gcongruence
{
public:
    gcongruence4(gobject* first, gobject* second) : gcongruence(first, second) {}

    int type_code() const override { return kCodeCongruence4; }
    void attach(constraint_engine& engine) override;
    // Counter 3: the endpoint whose distance was consumed is placed at the
    // other segment's length from its partner.
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    void part_hook(gobject* constraint) override;
    gobject* partner_of(const gobject* endpoint) const override;
    gcongruence* make_like(gobject* first, gobject* second, gobject*) const override
    {
        return new gcongruence4(first, second);
    }

protected:
    int constraint_count() const override { return 4; }
    edge_ptr* constraints() override { return constraints_; }
    virtual edge* new_distance(gobject* point);
    virtual construction* new_endpoint_construction(gobject* p, gobject* q, gobject* r, edge* distance);

private:
    // A, B, C, D.
    gobject* end(int i) const;
    edge_ptr constraints_[4];
};
