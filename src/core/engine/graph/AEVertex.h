#pragma once
// The vertices and edges of the angle planner's direction graph: the
// directions it values (a line's normal, the line through two points),
// the relations among three directions (an isosceles triangle, a bisector)
// and the dependencies joining a relation to its directions. The angle
// planner (angle_constraint_engine) builds them from the figure; their
// constructions (AEConstruction.h) give each direction its exact value.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/construct/construction.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gobject.h"
#include "engine/symbolic/NumericChoices.h"
#include "expr/core/SymScalar.h"
#include "expr/numbers/RVReal.h"
#include "expr/numbers/SCReal.h"
#include "geom/s_line.h"
#include "geom/s_vector.h"

class angle_constraint_engine;

// The codes the direction graph's objects answer, and the categories of the
// figure's facts the planner copies onto it.
namespace angle_graph {

constexpr int kCategoryLine = 11;
constexpr int kCategoryAngle = 26;
constexpr int kCategoryDirection = 27;
constexpr int kCategoryDependency = 28;
constexpr int kCategorySameDirection = 43;
constexpr int kTypeSegmentDirection = 89;
constexpr int kTypeLineDirection = 90;
constexpr int kTypeIsosceles = 91;
constexpr int kTypeBisector = 93;
constexpr int kTypeSameDirection = 94;
constexpr int kTypeNgon = 75;
constexpr int kTypeNgonPoint = 77;

inline SymScalar constant(const SCReal& x)
{
    return SymScalar(new RVReal(x), x);
}

inline SymScalar two_pi()
{
    return SymScalar(2) * Pi();
}

inline SymScalar half_pi()
{
    return Pi() / SymScalar(2);
}

inline int sign_of(const SCReal& dot)
{
    return dot > SCReal(0) ? 1 : -1;
}

} // namespace angle_graph

// A direction of the angle graph: an exact angle in radians, kept in step
// with the figure's current orientation of the line it stands for.
class AEVertex : public vertex
{
public:
    explicit AEVertex(angle_constraint_engine* engine) : engine_(engine) { set_state(kValid); }

    SymScalar value() const { return value_; }
    void set_value(const SymScalar& v)
    {
        value_ = v;
        set_state(kValid);
    }
    // Assigns p turned by pi where the figure's line points the other way,
    // brought into [0, 2 pi].
    void set_direction(const SymScalar& p)
    {
        depends_on_value();
        SymScalar v = p;
        const s_vector d = as_vector();
        const SCReal angle = p.GetValue();
        const s_vector u(Cos(angle), Sin(angle));
        if (s_vector::Dot(d, u) < SCReal(0))
            v = angle < SCReal(0) ? v + Pi() : v - Pi();
        // Bounded: a finite direction needs a few turns at most.
        for (int i = 0; i < 64 && v.GetValue() > SCReal(SCReal::kTwoPi); ++i)
            v = v - angle_graph::two_pi();
        for (int i = 0; i < 64 && v.GetValue() < SCReal(0); ++i)
            v = v + angle_graph::two_pi();
        set_value(v);
    }
    SymScalar angle_from(const AEVertex& other) const { return value_ - other.value_; }
    // Takes up the figure's current numbers again before a run of a graph
    // kept from an earlier measurement; nothing is wanted yet, and nothing
    // is known of what the value depends on until a construction sets it.
    virtual void restart()
    {
        wanted_ = 0;
        recorded_ = false;
        choices_.clear();
    }
    // The numeric choices the value depends on: none yet (a free direction),
    // those of the direction it was built from, and one of its own.
    void depends_on_nothing()
    {
        recorded_ = true;
        choices_.clear();
    }
    void depends_on(const AEVertex& source)
    {
        recorded_ = source.recorded_;
        choices_ = source.choices_;
    }
    void add_choice(const gobject* source, NumericChoices::Kind kind, bool result)
    {
        choices_.push_back({source, this, kind, result});
    }
    // Placed by its value: the choice cannot be told again from the numbers.
    void depends_on_value()
    {
        recorded_ = false;
        choices_.clear();
    }
    bool recorded() const { return recorded_; }
    // Notes the choices into the record, which holds their directions.
    void export_choices(NumericChoices& out) const
    {
        for (const choice& c : choices_)
            out.Note(c.kind, *c.source, *c.target, c.result ? 1 : 0);
    }
    bool wanted() const { return wanted_ != 0; }
    void set_wanted(bool on) { wanted_ = on ? 1 : 0; }
    angle_constraint_engine* engine() const { return engine_; }

    bool make_construction(std::unique_ptr<construction>& out, bool create) override;

protected:
    angle_constraint_engine* engine_; // the owner
    SymScalar value_;
    uint8_t wanted_ = 0;
    // A choice as recorded within the graph, which holds the directions.
    struct choice
    {
        const gobject* source;
        const gobject* target;
        NumericChoices::Kind kind;
        bool result;
    };
    bool recorded_ = false;
    std::vector<choice> choices_;
};

// The dependency of a relation on one of its directions. Its orientation
// toggles each time the relation sees one of its edges consumed.
class AEDependency : public gdependency
{
public:
    AEDependency(gobject* relation, gobject* direction) : gdependency(relation, direction) { set_weight(1); }
    // Whether the edge currently points at v.
    bool points_at(const gobject* v) const { return (second() == v) != (toggled_ != 0); }
    void toggle() { toggled_ ^= 1; }
    void restart() { toggled_ = 0; }

private:
    uint8_t toggled_ = 0;
};

// The direction of a line-like object of the figure: the angle of its
// normal. Its numeric state reads through to the figure's line.
class AELine : public AEVertex
{
public:
    AELine(angle_constraint_engine* engine, gobject* line) : AEVertex(engine), line_(line) { restart(); }

    void restart() override
    {
        AEVertex::restart();
        value_ = angle_graph::constant(s_line::Angle(line_->as_line()));
    }

    int type_code() const override { return angle_graph::kTypeLineDirection; }
    s_vector as_vector() const override { return line_->as_line().GetVector(); }
    s_line as_line() const override { return line_->as_line(); }
    s_point reference_point() const override { return line_->reference_point(); }
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;

    const gobject* line() const { return line_.Get(); }

private:
    gobject_ptr line_;
};

// The direction of the line through two figure objects, read through their
// points: the angle of the vector from the first to the second.
class AESegment : public AEVertex
{
public:
    AESegment(angle_constraint_engine* engine, gobject* a, gobject* b) : AEVertex(engine), a_(a), b_(b)
    {
        restart();
    }

    void restart() override
    {
        AEVertex::restart();
        value_ = angle_graph::constant(s_vector::Angle(b_->as_point() - a_->as_point()));
    }

    int type_code() const override { return angle_graph::kTypeSegmentDirection; }
    s_vector as_vector() const override { return (b_->as_point() - a_->as_point()).Normalized(); }
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;

    gobject* first_point() const { return a_.Get(); }
    gobject* second_point() const { return b_.Get(); }
    bool joins(const gobject* a, const gobject* b) const
    {
        return (a_.Get() == a && b_.Get() == b) || (a_.Get() == b && b_.Get() == a);
    }
    // The direction read from one of its points.
    SymScalar direction_from(const gobject* point) const
    {
        if (point == a_.Get())
            return value_;
        return value_.GetValue() > SCReal(SCReal::kPi) ? value_ - Pi() : value_ + Pi();
    }
    gobject* common_point(const AESegment& other) const
    {
        if (a_.Get() == other.a_.Get() || a_.Get() == other.b_.Get())
            return a_.Get();
        if (b_.Get() == other.a_.Get() || b_.Get() == other.b_.Get())
            return b_.Get();
        return nullptr;
    }

private:
    gobject_ptr a_;
    gobject_ptr b_;
};

// Two directions parallel (kind 0) or perpendicular (kind 1).
class AESameDirection : public edge
{
public:
    AESameDirection(gobject* first, gobject* second, int kind) : edge(first, second), kind_(kind)
    {
        set_weight(1);
    }
    int type_code() const override { return angle_graph::kTypeSameDirection; }
    int solver_category() const override { return angle_graph::kCategorySameDirection; }
    edge* clone_onto(gobject* a, gobject* b) const override { return new AESameDirection(a, b, kind_); }
    int kind() const { return kind_; }

private:
    int kind_;
};

// A relation among three directions, joined to each by a dependency.
class AERelation : public AEVertex
{
public:
    AERelation(angle_constraint_engine* engine, AEVertex* d1, AEVertex* d2, AEVertex* d3) : AEVertex(engine)
    {
        parts_[0] = gobject_ptr(d1);
        parts_[1] = gobject_ptr(d2);
        parts_[2] = gobject_ptr(d3);
    }

    void attach(constraint_engine& engine) override
    {
        for (int i = 0; i < 3; ++i) {
            dependencies_[i] = new AEDependency(this, parts_[i].Get());
            engine.init_gobject(dependencies_[i]);
        }
    }
    // Each consumption of one of its edges turns its remaining dependencies
    // round, so the other directions cannot claim it as well.
    void notify_processed(edge&, constraint_engine&, bool) override
    {
        for (AEDependency* d : dependencies_)
            if (d != nullptr && !d->is_processed())
                d->toggle();
    }
    AEVertex* part_at(int i) const { return static_cast<AEVertex*>(parts_[i].Get()); }

protected:
    gobject_ptr parts_[3];
    AEDependency* dependencies_[3] = {nullptr, nullptr, nullptr}; // held by the object list
};

class AEIsosceles : public AERelation
{
public:
    using AERelation::AERelation;
    int type_code() const override { return angle_graph::kTypeIsosceles; }
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
};

class AEBisector : public AERelation
{
public:
    AEBisector(angle_constraint_engine* engine, AEVertex* a, AEVertex* b, AEVertex* m)
        : AERelation(engine, a, b, m)
    {
        restart();
    }
    // The signs of the three directions' current pairs.
    void restart() override
    {
        AERelation::restart();
        const s_vector a = part_at(0)->as_vector();
        const s_vector b = part_at(1)->as_vector();
        const s_vector m = part_at(2)->as_vector();
        s_bm_ = angle_graph::sign_of(s_vector::Dot(b, m));
        s_am_ = angle_graph::sign_of(s_vector::Dot(a, m));
        s_ab_ = angle_graph::sign_of(s_vector::Dot(a, b));
    }
    int type_code() const override { return angle_graph::kTypeBisector; }
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;

    int s_bm() const { return s_bm_; }
    int s_am() const { return s_am_; }
    int s_ab() const { return s_ab_; }

private:
    int32_t s_bm_ = 1;
    int32_t s_am_ = 1;
    int32_t s_ab_ = 1;
};
