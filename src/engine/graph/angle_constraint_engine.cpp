/*
 * Finds the exact angle between two lines by giving lines a direction vertex each and joining
 * these with copies of the figure's angle constraints. build_from_incidences sets up this graph
 * and measure_angle then solves it and subtracts the two directions. Solving sets a direction
 * either to a fresh parameter or to its neighbour's value plus or minus the angle between them. A
 * difference counts as an answer only when the parameters have cancelled out of it.
 */
#include "engine/graph/angle_constraint_engine.h"

#include "algebra/SimplificationMorphers.h"
#include "engine/construct/construction.h"
#include "engine/graph/gob_list.h"
#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/AlgebraException.h"
#include "expr/numbers/RVReal.h"

namespace {

constexpr int kCategoryLine = 11;
constexpr int kCategoryAngle = 26;
constexpr int kTypeLineDirection = 90;

// The direction of a line-like object of the figure: the angle of its
// normal. Its numeric state reads through to the figure's line.
class AELine : public vertex
{
public:
    // The vertex starts out valid with the line's numeric angle; an exact value arrives only
    // through set_value, when a construction runs.
    AELine(angle_constraint_engine* engine, gobject* line) : engine_(engine), line_(line)
    {
        const SCReal angle = s_line::Angle(line->as_line());
        value_ = SymScalar(new RVReal(angle), angle);
        set_state(kValid);
    }

    int type_code() const override { return kTypeLineDirection; }
    s_vector as_vector() const override { return line_->as_line().GetVector(); }
    s_line as_line() const override { return line_->as_line(); }
    s_point reference_point() const override { return line_->reference_point(); }
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;

    const gobject* line() const { return line_.Get(); }
    const SymScalar& value() const { return value_; }
    void set_value(const SymScalar& v)
    {
        value_ = v;
        set_state(kValid);
    }
    angle_constraint_engine* engine() const { return engine_; }

private:
    angle_constraint_engine* engine_; // the owner
    gobject_ptr line_;
    SymScalar value_;
};

// A free direction: a new angle parameter at its current angle.
class AENullConstruction : public construction
{
public:
    explicit AENullConstruction(AELine* target) : target_(target) {}
    void construct() override
    {
        // The parameter starts at the angle the line has now, so the numbers of directions built
        // on it match the figure.
        const s_vector v = target_->as_vector();
        target_->set_value(target_->engine()->new_parameter(s_vector::Angle(v)));
        mark_constructed();
    }
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

private:
    RefCountPtr<AELine> target_;
};

// A direction at a given angle from another.
class AEConstructFromAngle : public construction
{
public:
    AEConstructFromAngle(AELine* target, edge* angle) : target_(target), angle_(angle) { refresh(); }

    bool inputs_ready() const override { return ready(gobject_ptr(angle_->other_end(target_.Get()))); }
    // Works out whether the angle is added or subtracted when going from the other end to the
    // target. With a counterclockwise edge of 30° from A to B, B is A + 30°, but with A as the
    // target the sense flips and A is B − 30°. The construction is marked changed only when the
    // sense differs from the last one.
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
        const auto* other = static_cast<const AELine*>(angle_->other_end(target_.Get()));
        const auto* exact = dynamic_cast<const SymEdge*>(angle_.Get());
        SymScalar stored = exact != nullptr ? exact->Value() : SymScalar(0);
        // The half turn joins the stored angle before the sign is applied, so it is subtracted too
        // when the sense is backward.
        if ((static_cast<const gangle&>(*angle_).orientation() & gangle::kSignsAgree) != 0)
            stored = stored + Pi();
        target_->set_value(forward_ ? other->value() + stored : other->value() - stored);
        mark_constructed();
    }
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

private:
    RefCountPtr<AELine> target_;
    edge_ptr angle_;
    bool forward_ = true;
};

// Accepts a direction with a counter of 0 as free and one with a counter of 1 if its unprocessed
// edge is an angle; all else is refused. With create false it only reports whether a construction
// exists and leaves out untouched.
bool AELine::make_construction(std::unique_ptr<construction>& out, bool create)
{
    if (counter() == 0) {
        if (create)
            out = std::make_unique<AENullConstruction>(this);
        return true;
    }
    if (counter() != 1)
        return false;
    edge* e = first_unprocessed_edge();
    if (e == nullptr || e->derived_category() != kCategoryAngle)
        return false;
    if (create)
        out = std::make_unique<AEConstructFromAngle>(this, e);
    return true;
}

} // namespace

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

// Matches the type code before the cast, which is what lets callers treat a non-null result as an
// AELine.
gobject* angle_constraint_engine::line_vertex(const gobject* object) const
{
    gob_list_iterator it(objects());
    for (gobject* v = it.first_live(); v != nullptr; v = it.next_live())
        if (v->type_code() == kTypeLineDirection && static_cast<const AELine*>(v)->line() == object)
            return v;
    return nullptr;
}

SymScalar angle_constraint_engine::new_parameter(const SCReal& angle)
{
    const SymScalar theta = context_ != nullptr ? context_->NewDirectionParameter(angle)
                                                : SymScalar(std::wstring(L"\u03B8"), angle);
    // Each parameter is recorded because measure_angle searches its result for them.
    parameters_.Append(theta);
    return theta;
}

void angle_constraint_engine::build_from_incidences(const constraint_engine& figure)
{
    // Lines go first: an angle edge can be cloned only once both its ends have a vertex here.
    // Angles with an end that has none are skipped.
    gob_list_iterator lines(figure.objects());
    for (gobject* o = lines.first_live(); o != nullptr; o = lines.next_live())
        if (o->solver_category() == kCategoryLine && !o->is_edge())
            init_gobject(new AELine(this, o));
    gob_list_iterator angles(figure.objects());
    for (gobject* o = angles.first_live(); o != nullptr; o = angles.next_live()) {
        if (o->type_code() != gobject::kCodeAngle || !o->is_edge())
            continue;
        const auto* angle = dynamic_cast<const SymAngle*>(o);
        const auto& e = static_cast<const edge&>(*o);
        gobject* first = line_vertex(e.first());
        gobject* second = line_vertex(e.second());
        if (angle == nullptr || first == nullptr || second == nullptr)
            continue;
        init_gobject(angle->clone_onto(first, second));
    }
}

// Returns the second line's direction minus the first's. If the first is θ and the second θ + π/6,
// θ cancels and the answer is π/6; if they rest on separate parameters, nothing cancels and the
// result is false. The output may already have been written by then, so it is meaningful only on
// true.
bool angle_constraint_engine::measure_angle(const gobject* line1, const gobject* line2, SymScalar& out)
{
    const auto* q = static_cast<const AELine*>(line_vertex(line1));
    const auto* r = static_cast<const AELine*>(line_vertex(line2));
    if (q == nullptr || r == nullptr)
        return false;
    set_changed();
    if (update() != 0)
        return false;
    out = r->value() - q->value();
    try {
        // Simplifying has to precede the search below, since θ + π/6 − θ still contains θ as
        // written. After an exception the search runs all the same, so an uncancelled parameter is
        // still caught.
        out.Rebuild();
        QuickSimplifyMorpher simplify;
        SymScalar simplified = simplify.Morph(out);
        out = simplified.Expand();
    } catch (const AlgebraException&) {
        // The difference as far as the simplification got.
    }
    SymScalarListIterator it(parameters_);
    for (SymScalar* theta = it.FirstScalar(); theta != nullptr; theta = it.NextScalar())
        if (out.Contains(*theta))
            return false;
    return true;
}
