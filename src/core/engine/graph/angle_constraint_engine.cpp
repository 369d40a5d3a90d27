#include "engine/graph/angle_constraint_engine.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "algebra/SimplificationMorphers.h"
#include "engine/construct/construction.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/gimage.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gngon.h"
#include "engine/graph/gngon_center.h"
#include "engine/graph/gob_list.h"
#include "engine/symbolic/NumericChoices.h"
#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "engine/symbolic/gobjectVisitor.h"
#include "expr/core/AlgebraException.h"
#include "expr/numbers/RVReal.h"

namespace {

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

SymScalar constant(const SCReal& x)
{
    return SymScalar(new RVReal(x), x);
}

SymScalar two_pi()
{
    return SymScalar(2) * Pi();
}

SymScalar half_pi()
{
    return Pi() / SymScalar(2);
}

int sign_of(const SCReal& dot)
{
    return dot > SCReal(0) ? 1 : -1;
}

bool is_line_kind(const gobject* o)
{
    const int code = o != nullptr ? o->type_code() : -1;
    return code == gobject::kCodeLine || code == gobject::kCodeSegment || code == gobject::kCodeVector;
}

bool is_point(const gobject* o)
{
    return o != nullptr && o->type_code() == gobject::kCodePoint;
}

// The centre point of a circle: its defining centre, else a point
// concentric with it; null when it has none.
gobject* centre_of(const gobject& circle)
{
    if (gobject* c = circle.part(0))
        return c;
    for (const edge* e = circle.first_edge(); e != nullptr; e = circle.next_edge(*e))
        if (e->type_code() == 54 && is_point(e->other_end(&circle)))
            return e->other_end(&circle);
    return nullptr;
}

// Gives the context back what a measurement's run of the graph drew from
// it: the free directions' parameters and their names. The run draws
// nothing else from the context.
class DirectionParametersGiven
{
public:
    explicit DirectionParametersGiven(SymbolicConstructionContext* context)
        : context_(context), before_(context != nullptr ? context->Mark() : run_mark())
    {
    }
    ~DirectionParametersGiven()
    {
        if (context_ != nullptr)
            context_->RollBackTo(before_);
    }
    DirectionParametersGiven(const DirectionParametersGiven&) = delete;
    DirectionParametersGiven& operator=(const DirectionParametersGiven&) = delete;

private:
    SymbolicConstructionContext* context_;
    run_mark before_;
};

} // namespace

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
            v = v - two_pi();
        for (int i = 0; i < 64 && v.GetValue() < SCReal(0); ++i)
            v = v + two_pi();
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

namespace {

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
        value_ = constant(s_line::Angle(line_->as_line()));
    }

    int type_code() const override { return kTypeLineDirection; }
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
        value_ = constant(s_vector::Angle(b_->as_point() - a_->as_point()));
    }

    int type_code() const override { return kTypeSegmentDirection; }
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
    int type_code() const override { return kTypeSameDirection; }
    int solver_category() const override { return kCategorySameDirection; }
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
    int type_code() const override { return kTypeIsosceles; }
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
        s_bm_ = sign_of(s_vector::Dot(b, m));
        s_am_ = sign_of(s_vector::Dot(a, m));
        s_ab_ = sign_of(s_vector::Dot(a, b));
    }
    int type_code() const override { return kTypeBisector; }
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;

    int s_bm() const { return s_bm_; }
    int s_am() const { return s_am_; }
    int s_ab() const { return s_ab_; }

private:
    int32_t s_bm_ = 1;
    int32_t s_am_ = 1;
    int32_t s_ab_ = 1;
};

// ---- Constructions ----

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
    void construct() override
    {
        target_->set_value(target_->engine()->new_parameter(s_vector::Angle(target_->as_vector())));
        target_->depends_on_nothing();
        mark_constructed();
    }
};

// A direction at a given angle from another.
class AEConstructFromAngle : public AEConstruction
{
public:
    AEConstructFromAngle(AEVertex* target, edge* angle) : AEConstruction(target), angle_(angle) { refresh(); }

    void refresh() override
    {
        const auto& a = static_cast<const gangle&>(*angle_);
        bool forward = (a.orientation() & gangle::kCounterClockwise) != 0;
        if (angle_->first() == target_.Get())
            forward = !forward;
        if (forward != forward_)
            set_changed(true);
        forward_ = forward;
    }
    void construct() override
    {
        const auto* other = static_cast<const AEVertex*>(angle_->other_end(target_.Get()));
        const auto* exact = dynamic_cast<const SymEdge*>(angle_.Get());
        SymScalar stored = exact != nullptr ? exact->Value() : constant(angle_->edge_value());
        if ((static_cast<const gangle&>(*angle_).orientation() & gangle::kSignsAgree) != 0)
            stored = stored + Pi();
        target_->set_value(forward_ ? other->value() + stored : other->value() - stored);
        target_->depends_on(*other);
        mark_constructed();
    }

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

    void refresh() override
    {
        const int sign =
            sign_of(s_vector::Dot(s_vector::UnitNormal(direction_->as_vector()), target_->as_vector()));
        if (sign != sign_)
            set_changed(true);
        sign_ = sign;
    }
    void construct() override
    {
        const auto* d = dynamic_cast<const SymDirection*>(direction_.Get());
        SymScalar angle =
            d != nullptr ? d->angle().symbolic_radians() : constant(s_vector::Angle(direction_->as_vector()));
        SymScalar v = angle + half_pi();
        if (sign_ <= 0)
            v = v + Pi();
        target_->set_value(v);
        target_->depends_on_nothing();
        target_->add_choice(direction_.Get(), NumericChoices::kStatedDirectionSense, sign_ > 0);
        mark_constructed();
    }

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

    void refresh() override
    {
        const gobject* source = same_->other_end(target_.Get());
        const s_vector t = target_->as_vector();
        bool flip;
        if (static_cast<const AESameDirection&>(*same_).kind() == 1)
            flip = s_vector::Dot(s_vector::UnitNormal(source->as_vector()), t) < SCReal(0);
        else
            flip = s_vector::Dot(source->as_vector(), t) < SCReal(0);
        if (flip != flip_)
            set_changed(true);
        flip_ = flip;
    }
    void construct() override
    {
        const auto* source = static_cast<const AEVertex*>(same_->other_end(target_.Get()));
        SymScalar v = source->value();
        const int kind = static_cast<const AESameDirection&>(*same_).kind();
        if (kind == 1)
            v = flip_ ? v - half_pi() : v + half_pi();
        else if (flip_)
            v = v + Pi();
        target_->set_value(v);
        target_->depends_on(*source);
        target_->add_choice(
            source, kind == 1 ? NumericChoices::kPerpendicularSense : NumericChoices::kParallelSense, flip_);
        mark_constructed();
    }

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
    void construct() override
    {
        const auto& l1 = static_cast<const AESegment&>(*leg1_);
        const auto& l2 = static_cast<const AESegment&>(*leg2_);
        const gobject* apex = l1.common_point(l2);
        target_->set_direction((l1.direction_from(apex) + l2.direction_from(apex)) / SymScalar(2) +
                               half_pi());
        mark_constructed();
    }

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
    void construct() override
    {
        const auto& k = static_cast<const AESegment&>(*known_);
        const auto& b = static_cast<const AESegment&>(*base_);
        const gobject* corner = k.common_point(b);
        target_->set_direction(SymScalar(2) * b.direction_from(corner) - k.direction_from(corner));
        mark_constructed();
    }

private:
    RefCountPtr<AEVertex> known_;
    RefCountPtr<AEVertex> base_;
};

SymScalar turned(const AEVertex& v, int sign)
{
    return sign == -1 ? v.value() + Pi() : v.value();
}

// The bisector of two lines.
class AEConstructBisectorMidline : public AEConstruction
{
public:
    AEConstructBisectorMidline(AEBisector* relation)
        : AEConstruction(relation->part_at(2)), relation_(relation)
    {
    }
    bool queue_priority() const override { return true; }
    void construct() override
    {
        const SymScalar alpha = turned(*relation_->part_at(0), relation_->s_bm());
        const SymScalar beta = turned(*relation_->part_at(1), relation_->s_am());
        target_->set_direction((alpha + beta) / SymScalar(2));
        mark_constructed();
    }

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
    void construct() override
    {
        const SymScalar kappa = turned(*known_, s1_);
        const SymScalar mu = turned(*bisector_, s2_);
        target_->set_direction(SymScalar(2) * mu - kappa);
        mark_constructed();
    }

private:
    RefCountPtr<AEVertex> known_;
    RefCountPtr<AEVertex> bisector_;
    int s1_;
    int s2_;
};

template <class C, class... Args> bool answer(std::unique_ptr<construction>& out, bool create, Args... args)
{
    if (create)
        out = std::make_unique<C>(args...);
    return true;
}

// A direction a relation writes: its one remaining edge is a dependency
// pointing at it.
bool written_by_relation(AEVertex& v, std::unique_ptr<construction>& out, bool create)
{
    if (v.counter() != 1)
        return false;
    const edge* e = v.first_unprocessed_edge();
    if (e == nullptr || e->derived_category() != kCategoryDependency)
        return false;
    const auto* d = dynamic_cast<const AEDependency*>(e);
    if (d == nullptr || !d->points_at(&v))
        return false;
    return answer<null_construction>(out, create, static_cast<gobject*>(&v));
}

} // namespace

bool AEVertex::make_construction(std::unique_ptr<construction>& out, bool create)
{
    if (counter() == 0)
        return answer<AENullConstruction>(out, create, this);
    if (counter() != 1)
        return false;
    edge* e = first_unprocessed_edge();
    if (e == nullptr)
        return false;
    switch (e->derived_category()) {
    case kCategoryAngle:
        return answer<AEConstructFromAngle>(out, create, this, e);
    case kCategoryDirection:
        return answer<AEConstructFromDirection>(out, create, this, e);
    case kCategorySameDirection:
        return answer<AEConstructFromSameDirection>(out, create, this, e);
    default:
        return false;
    }
}

namespace {

bool AELine::make_construction(std::unique_ptr<construction>& out, bool create)
{
    return written_by_relation(*this, out, create) || AEVertex::make_construction(out, create);
}

bool AESegment::make_construction(std::unique_ptr<construction>& out, bool create)
{
    return written_by_relation(*this, out, create) || AEVertex::make_construction(out, create);
}

bool AEIsosceles::make_construction(std::unique_ptr<construction>& out, bool create)
{
    if (counter() > 2 || counter() < 0)
        return false;
    AEVertex* leg1 = part_at(0);
    AEVertex* leg2 = part_at(1);
    AEVertex* base = part_at(2);
    if (leg1->is_processed())
        return answer<AEConstructIsoscelesSide>(out, create, leg1, leg2, base);
    if (leg2->is_processed())
        return answer<AEConstructIsoscelesSide>(out, create, leg2, leg1, base);
    return answer<AEConstructIsoscelesBase>(out, create, base, leg1, leg2);
}

bool AEBisector::make_construction(std::unique_ptr<construction>& out, bool create)
{
    if (counter() > 2 || counter() < 0)
        return false;
    AEVertex* a = part_at(0);
    AEVertex* b = part_at(1);
    AEVertex* m = part_at(2);
    if (a->is_processed())
        return answer<AEConstructBisectorEndline>(out, create, a, b, m, s_ab_, s_bm_);
    if (b->is_processed())
        return answer<AEConstructBisectorEndline>(out, create, b, a, m, s_bm_, s_am_);
    return answer<AEConstructBisectorMidline>(out, create, this);
}

} // namespace

// ---- The engine ----

angle_constraint_engine::angle_constraint_engine(SymbolicConstructionContext* context) : context_(context)
{
    // Directions are never held: a free one takes a parameter.
    set_hold_free_points(false);
}

angle_constraint_engine::~angle_constraint_engine()
{
    clear();
    parameters_.DeleteAll();
}

gobject* angle_constraint_engine::line_vertex(const gobject* object) const
{
    if (object == nullptr)
        return nullptr;
    gob_list_iterator it(objects());
    for (gobject* v = it.first_live(); v != nullptr; v = it.next_live())
        if (v->type_code() == kTypeLineDirection && static_cast<const AELine*>(v)->line() == object)
            return v;
    return nullptr;
}

AEVertex* angle_constraint_engine::find_segment(const gobject* a, const gobject* b) const
{
    gob_list_iterator it(objects());
    for (gobject* v = it.first_live(); v != nullptr; v = it.next_live())
        if (v->type_code() == kTypeSegmentDirection && static_cast<const AESegment*>(v)->joins(a, b))
            return static_cast<AEVertex*>(v);
    return nullptr;
}

AEVertex* angle_constraint_engine::get_segment(gobject* a, gobject* b)
{
    if (AEVertex* found = find_segment(a, b))
        return found;
    auto* s = new AESegment(this, a, b);
    init_gobject(s);
    return s;
}

void angle_constraint_engine::add_isosceles(AEVertex* leg1, AEVertex* leg2, AEVertex* base)
{
    init_gobject(new AEIsosceles(this, leg1, leg2, base));
}

void angle_constraint_engine::add_same_direction(AEVertex* first, AEVertex* second, int kind)
{
    init_gobject(new AESameDirection(first, second, kind));
}

void angle_constraint_engine::add_bisector(AEVertex* a, AEVertex* b, AEVertex* m)
{
    init_gobject(new AEBisector(this, a, b, m));
}

SymScalar angle_constraint_engine::new_parameter(const SCReal& angle)
{
    // Without a context each parameter still needs a name of its own.
    const SymScalar theta =
        context_ != nullptr ? context_->NewDirectionParameter(angle)
                            : SymScalar(SCName(L"\u03B8", std::to_wstring(parameters_.GetCount())), angle);
    parameters_.Append(theta);
    return theta;
}

void CircleIncidenceConstraintCreator::create(angle_constraint_engine& engine, const gobject& carrier,
                                              gobject* x, gobject* y) const
{
    gobject* c = centre_of(carrier);
    if (c == nullptr || c == x || c == y)
        return;
    engine.add_isosceles(engine.get_segment(c, x), engine.get_segment(c, y), engine.get_segment(x, y));
}

void LineIncidenceConstraintCreator::create(angle_constraint_engine& engine, const gobject& carrier,
                                            gobject* x, gobject* y) const
{
    if (auto* line = static_cast<AEVertex*>(engine.line_vertex(&carrier)))
        engine.add_same_direction(engine.get_segment(x, y), line, 1);
}

void NgonIncidenceConstraintCreator::create(angle_constraint_engine& engine, const gobject& carrier,
                                            gobject* x, gobject* y) const
{
    gobject* c = static_cast<const gngon&>(carrier).centre();
    if (c == nullptr || c == x || c == y)
        return;
    engine.add_isosceles(engine.get_segment(c, x), engine.get_segment(c, y), engine.get_segment(x, y));
}

void angle_constraint_engine::pair_incidences(const gobject& carrier, int edge_code, bool points_only,
                                              int creator)
{
    static const CircleIncidenceConstraintCreator circle;
    static const LineIncidenceConstraintCreator line;
    static const NgonIncidenceConstraintCreator ngon;
    const IncidenceBasedConstraintCreator* creators[3] = {&circle, &line, &ngon};
    std::vector<gobject*> others;
    for (const edge* e = carrier.first_edge(); e != nullptr; e = carrier.next_edge(*e)) {
        if (e->type_code() != edge_code)
            continue;
        gobject* other = e->other_end(&carrier);
        if (other != nullptr && (!points_only || is_point(other)))
            others.push_back(other);
    }
    for (size_t i = 0; i < others.size(); ++i)
        for (size_t j = i + 1; j < others.size(); ++j)
            if (others[i] != others[j])
                creators[creator]->create(*this, carrier, others[i], others[j]);
}

void angle_constraint_engine::add_congruence_facts(const gobject& congruence)
{
    const gobject* s1 = congruence.part(0);
    const gobject* s2 = congruence.part(1);
    if (s1 == nullptr || s2 == nullptr)
        return;
    gobject* a = s1->part(0);
    gobject* b = s1->part(1);
    gobject* c = s2->part(0);
    gobject* d = s2->part(1);
    if (a == nullptr || b == nullptr || c == nullptr || d == nullptr)
        return;
    // A shared endpoint: an isosceles triangle.
    gobject* apex = nullptr;
    gobject* p = nullptr;
    gobject* q = nullptr;
    if (a == c || a == d) {
        apex = a;
        p = b;
        q = a == c ? d : c;
    } else if (b == c || b == d) {
        apex = b;
        p = a;
        q = b == c ? d : c;
    }
    if (apex != nullptr) {
        if (p != q)
            add_isosceles(get_segment(apex, p), get_segment(apex, q), get_segment(p, q));
        return;
    }
    // Two congruences closing a parallelogram: opposite sides are parallel.
    const bool same_sense =
        s_vector::Dot(b->as_point() - a->as_point(), d->as_point() - c->as_point()) > SCReal(0);
    const gobject* want1a = b;
    const gobject* want1b = same_sense ? d : c;
    const gobject* want2a = same_sense ? c : d;
    const gobject* want2b = a;
    auto joins = [](const gobject& other, const gobject* u, const gobject* v) {
        for (int i = 0; i < 2; ++i) {
            const gobject* s = other.part(i);
            if (s != nullptr &&
                ((s->part(0) == u && s->part(1) == v) || (s->part(0) == v && s->part(1) == u)))
                return true;
        }
        return false;
    };
    for (const edge* e = a->first_edge(); e != nullptr; e = a->next_edge(*e)) {
        if (e->type_code() != gobject::kCodeDistance)
            continue;
        const gobject* other = e->other_end(a);
        if (other == nullptr || other == &congruence || other->type_code() != gobject::kCodeCongruence4)
            continue;
        if (joins(*other, want1a, want1b) && joins(*other, want2a, want2b)) {
            add_same_direction(get_segment(a, b), get_segment(c, d), 0);
            return;
        }
    }
}

void angle_constraint_engine::add_equal_distance_facts(const gobject& point)
{
    std::vector<const edge*> distances;
    for (const edge* e = point.first_edge(); e != nullptr; e = point.next_edge(*e))
        if (e->type_code() == gobject::kCodeDistance)
            distances.push_back(e);
    for (size_t i = 0; i < distances.size(); ++i) {
        const edge* d1 = distances[i];
        gobject* x = d1->other_end(&point);
        const auto* v1 = dynamic_cast<const SymEdge*>(d1);
        if (!is_point(x) || v1 == nullptr)
            continue;
        for (size_t j = i + 1; j < distances.size(); ++j) {
            const edge* d2 = distances[j];
            gobject* y = d2->other_end(&point);
            const auto* v2 = dynamic_cast<const SymEdge*>(d2);
            if (!is_point(y) || v2 == nullptr || x == y)
                continue;
            bool equal = false;
            try {
                SymScalar difference = v1->Value() - v2->Value();
                difference.Rebuild();
                QuickSimplifyMorpher simplify;
                equal = simplify.Morph(difference).IsZero();
            } catch (const AlgebraException&) {
                equal = false;
            }
            if (equal)
                add_isosceles(get_segment(d1->first(), d1->second()), get_segment(d2->first(), d2->second()),
                              get_segment(x, y));
        }
    }
}

void angle_constraint_engine::add_reflection_facts(const gobject& reflection)
{
    const gobject* mirror = nullptr;
    for (const edge* e = reflection.first_edge(); e != nullptr; e = reflection.next_edge(*e))
        if (e->type_code() == gobject::kCodeTransformDefinition)
            mirror = e->other_end(&reflection);
    if (mirror == nullptr)
        return;
    auto* mirror_line = static_cast<AEVertex*>(line_vertex(mirror));
    for (const edge* e = reflection.first_edge(); e != nullptr; e = reflection.next_edge(*e)) {
        if (e->type_code() != gobject::kCodeImage)
            continue;
        const auto* link = dynamic_cast<const gimage*>(e);
        if (link == nullptr || link->partner() == nullptr)
            continue;
        gobject* x = link->other_end(&reflection);
        gobject* y = link->partner()->other_end(&reflection);
        // Each pair once.
        if (x == nullptr || y == nullptr || x == y || !(x < y))
            continue;
        if (is_point(x)) {
            if (mirror_line != nullptr)
                add_same_direction(get_segment(x, y), mirror_line, 0);
        } else if (x->type_code() == gobject::kCodeLine || x->type_code() == gobject::kCodeSegment) {
            auto* xl = static_cast<AEVertex*>(line_vertex(x));
            auto* yl = static_cast<AEVertex*>(line_vertex(y));
            if (xl != nullptr && yl != nullptr && mirror_line != nullptr)
                add_bisector(xl, yl, mirror_line);
        }
    }
}

void angle_constraint_engine::add_tangent_pair_facts(const gobject& circle)
{
    gobject* c = centre_of(circle);
    if (c == nullptr)
        return;
    std::vector<gobject*> tangents;
    for (const edge* e = circle.first_edge(); e != nullptr; e = circle.next_edge(*e))
        if (e->type_code() == gobject::kCodeTangency)
            tangents.push_back(e->other_end(&circle));
    for (size_t i = 0; i < tangents.size(); ++i) {
        gobject* x = tangents[i];
        if (!is_line_kind(x))
            continue;
        for (size_t j = i + 1; j < tangents.size(); ++j) {
            gobject* y = tangents[j];
            if (!is_line_kind(y) || x == y)
                continue;
            gobject* p = nullptr;
            for (const edge* e = x->first_edge(); e != nullptr && p == nullptr; e = x->next_edge(*e))
                if (e->type_code() == gobject::kCodeIncidence && is_point(e->first()) &&
                    e->first()->has_edge_of_type_to(y, gobject::kCodeIncidence))
                    p = e->first();
            auto* xl = static_cast<AEVertex*>(line_vertex(x));
            auto* yl = static_cast<AEVertex*>(line_vertex(y));
            if (p != nullptr && p != c && xl != nullptr && yl != nullptr)
                add_bisector(xl, yl, get_segment(p, c));
        }
    }
}

void angle_constraint_engine::add_ngon_facts(const gobject& ngon)
{
    const auto* polygon = dynamic_cast<const gngon*>(&ngon);
    if (polygon == nullptr)
        return;
    pair_incidences(ngon, kTypeNgonPoint, false, 2);
    gobject* c = polygon->centre();
    gobject* v = polygon->first_vertex();
    if (c == nullptr || v == nullptr || c == v)
        return;
    for (const edge* e = ngon.first_edge(); e != nullptr; e = ngon.next_edge(*e)) {
        if (e->type_code() != kTypeNgonPoint)
            continue;
        const int k = static_cast<const gngon_point&>(*e).vertex_index();
        gobject* p = e->other_end(&ngon);
        if (k == 0 || p == nullptr || p == c)
            continue;
        auto* from = static_cast<AESegment*>(get_segment(c, v));
        auto* to = static_cast<AESegment*>(get_segment(c, p));
        SymScalar value = two_pi() * SymScalar(k) / SymScalar(polygon->count());
        // A direction stored towards the centre reads the other way.
        if ((from->first_point() != c) != (to->first_point() != c))
            value = value - Pi();
        auto* angle = new SymAngle(from, to, SymAngleValue(value, false, false), 1, 1);
        angle->set_orientation(0);
        init_gobject(angle);
    }
}

namespace {

// Copies the figure's exact angle and direction constraints onto the
// directions of their lines.
class angle_fact_copier : public gobjectVisitor
{
public:
    explicit angle_fact_copier(angle_constraint_engine& engine) : engine_(engine) {}

    void visit_angle(SymAngle& angle) override
    {
        gobject* first = engine_.line_vertex(angle.first());
        gobject* second = engine_.line_vertex(angle.second());
        if (first == nullptr || second == nullptr)
            return;
        // The copy keeps the figure's orientation bits.
        auto* copy = static_cast<SymAngle*>(angle.clone_onto(first, second));
        copy->set_orientation(angle.orientation());
        engine_.init_gobject(copy);
    }

    void visit_direction(SymDirection& direction) override
    {
        gobject* line = engine_.line_vertex(direction.first());
        if (!direction.slope_form() && line != nullptr)
            engine_.init_gobject(new SymDirection(line, direction.angle(), false));
    }

private:
    angle_constraint_engine& engine_;
};

} // namespace

void angle_constraint_engine::build_from_incidences(const constraint_engine& figure)
{
    const gob_list& list = figure.objects();
    // 1. Directions of lines.
    gob_list_iterator it(list);
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live())
        if (o->solver_category() == kCategoryLine && !o->is_edge())
            init_gobject(new AELine(this, o));
    // 2. Copies of angle and direction facts.
    angle_fact_copier copies(*this);
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live())
        o->accept(copies);
    // 3. Pairs of objects on a circle (points only) or on a line.
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live()) {
        if (o->is_edge())
            continue;
        if (o->type_code() == gobject::kCodeCircle)
            pair_incidences(*o, gobject::kCodeIncidence, true, 0);
        else if (is_line_kind(o))
            pair_incidences(*o, gobject::kCodeIncidence, false, 1);
    }
    // 4. Tangency at a point: the radius is parallel to the line's normal.
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live()) {
        if (o->type_code() != gobject::kCodeTangency || !o->is_edge())
            continue;
        // The document names the two ends in the order they were selected.
        const auto& t = static_cast<const edge&>(*o);
        gobject* line = t.first();
        gobject* circle = t.second();
        if (circle != nullptr && line->type_code() == gobject::kCodeCircle)
            std::swap(line, circle);
        if (line == nullptr || line->solver_category() != kCategoryLine || circle == nullptr ||
            circle->type_code() != gobject::kCodeCircle)
            continue;
        auto* direction = static_cast<AEVertex*>(line_vertex(line));
        gobject* c = centre_of(*circle);
        if (direction == nullptr || c == nullptr)
            continue;
        for (const edge* e = line->first_edge(); e != nullptr; e = line->next_edge(*e)) {
            gobject* p = e->other_end(line);
            if (e->type_code() == gobject::kCodeIncidence && is_point(p) && p != c &&
                p->is_incident_to(circle))
                add_same_direction(direction, get_segment(c, p), 0);
        }
    }
    // 5. Congruences; 6. equal distances from a point; 7. reflections;
    // 8. two tangents from a point; 9. regular polygons.
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live())
        if (o->type_code() == gobject::kCodeCongruence3 || o->type_code() == gobject::kCodeCongruence4)
            add_congruence_facts(*o);
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live())
        if (is_point(o))
            add_equal_distance_facts(*o);
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live())
        if (o->type_code() == gobject::kCodeReflection && !o->is_edge())
            add_reflection_facts(*o);
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live())
        if (o->type_code() == gobject::kCodeCircle)
            add_tangent_pair_facts(*o);
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live())
        if (o->type_code() == kTypeNgon)
            add_ngon_facts(*o);
}

gobject* angle_constraint_engine::when_stuck()
{
    for (;;) {
        AERelation* chosen = nullptr;
        int least = 0;
        gob_list_iterator it(objects());
        for (gobject* o = it.first_unprocessed(); o != nullptr; o = it.next_unprocessed()) {
            if (o->type_code() != kTypeIsosceles)
                continue;
            auto* relation = static_cast<AERelation*>(o);
            bool touches_wanted = false;
            int smallest = 0;
            for (int i = 0; i < 3; ++i) {
                touches_wanted = touches_wanted || relation->part_at(i)->wanted();
                smallest = i == 0 ? relation->part_at(i)->counter()
                                  : std::min(smallest, relation->part_at(i)->counter());
            }
            if (touches_wanted)
                continue;
            if (chosen == nullptr || smallest < least) {
                chosen = relation;
                least = smallest;
            }
        }
        if (chosen == nullptr)
            return nullptr;
        // The fact is given up: its edges are consumed without a construction.
        mark_processed(*chosen, false, nullptr);
        gobject_ptr next;
        if (pop_queue(next))
            return next.Get(); // the object list still holds it
    }
}

void angle_constraint_engine::restart()
{
    parameters_.DeleteAll();
    gob_list_iterator it(objects());
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live()) {
        if (auto* v = dynamic_cast<AEVertex*>(o))
            v->restart();
        else if (auto* d = dynamic_cast<AEDependency*>(o))
            d->restart();
    }
}

bool angle_constraint_engine::measure_angle(const gobject* line1, const gobject* line2, SymScalar& out,
                                            NumericChoices& choices, bool& recorded)
{
    if (!measure_angle(line1, line2, out))
        return false;
    const auto* q = static_cast<const AEVertex*>(line_vertex(line1));
    const auto* r = static_cast<const AEVertex*>(line_vertex(line2));
    recorded = q->recorded() && r->recorded();
    if (recorded) {
        q->export_choices(choices);
        r->export_choices(choices);
    }
    return true;
}

bool angle_constraint_engine::measure_angle(const gobject* line1, const gobject* line2, SymScalar& out)
{
    auto* q = static_cast<AEVertex*>(line_vertex(line1));
    auto* r = static_cast<AEVertex*>(line_vertex(line2));
    if (q == nullptr || r == nullptr)
        return false;
    restart();
    // The free directions' parameters serve this answer alone: the figure's
    // parameter list and names are given them back when it is told.
    const DirectionParametersGiven given(context_);
    q->set_wanted(true);
    r->set_wanted(true);
    gob_list_iterator it(objects());
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live()) {
        if (o->type_code() != kTypeSameDirection)
            continue;
        const auto& e = static_cast<const edge&>(*o);
        auto* a = static_cast<AEVertex*>(e.first());
        auto* b = static_cast<AEVertex*>(e.second());
        if (a->wanted())
            b->set_wanted(true);
        else if (b->wanted())
            a->set_wanted(true);
    }
    SymScalar angle;
    try {
        set_changed();
        if (update() != 0)
            return false;
        angle = r->angle_from(*q);
    } catch (const AlgebraException&) {
        return false;
    }
    try {
        angle.Rebuild();
        QuickSimplifyMorpher simplify;
        SymScalar simplified = simplify.Morph(angle);
        angle = simplified;
        angle = simplified.Expand();
    } catch (const AlgebraException&) {
        // The difference as far as the simplification got.
    }
    SymScalarListIterator params(parameters_);
    for (SymScalar* theta = params.FirstScalar(); theta != nullptr; theta = params.NextScalar())
        if (angle.Contains(*theta))
            return false;
    out = angle;
    return true;
}
