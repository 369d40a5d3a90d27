#include "engine/graph/one_parameter_cluster.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "algebra/EquationSolver.h"
#include "algebra/ExpressionMorpher.h"
#include "algebra/IntermediateVariableFunctionals.h"
#include "algebra/NodeCountFunctional.h"
#include "engine/CachedDynamicCast.h"
#include "engine/construct/construction.h"
#include "engine/construct/construction_list.h"
#include "engine/graph/gangle.h"
#include "engine/graph/gbasic_geomobj.h"
#include "engine/graph/gdistance.h"
#include "engine/symbolic/SymConstruction.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/AlgebraException.h"
#include "expr/core/ExpansionBudget.h"
#include "expr/core/RVVariable.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymLine.h"
#include "geom/SymPoint.h"
#include "geom/s_vector.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.14159265358979323846;
// Past this many nodes the exact solver is not asked: its search would hold
// up every run of the figure, and such equations are not ones it solves.
constexpr int kLargestEquation = 2000;
// The same for the equation written out before it is simplified: past this
// many nodes simplifying it alone would hold up every run.
constexpr int kLargestInlined = 40000;
// The terms all expansions of one equation's solution may build together:
// the solutions of ordinary figures build a few thousand at most, while an
// equation whose factoring multiplies out one large numerator after another
// would hold up the figure for many seconds.
constexpr std::int64_t kLargestSolveWork = 50000;
// The largest error, relative to the constraint's value, that a root the
// search brackets may leave; well inside what a solved figure must meet.
constexpr double kRootTolerance = 1e-8;
// How far beside a root, relative to the figure's size, the error is looked
// at again, and the largest error it may show there, relative to the
// constraint's value: a root the error crosses continuously leaves only a
// small error that near; a jump leaves the size of the jump.
constexpr double kBesideRoot = 1e-7;
constexpr double kNearRoot = 1e-3;
// How far from where it stands, relative to the figure's size, the search
// moves the point at most.
constexpr double kFarthest = 1e4;

// A line, a segment or a vector: what a point's distance is measured
// perpendicular to.
bool IsStraight(const gobject* o)
{
    const int code = o->type_code();
    return code == gobject::kCodeLine || code == gobject::kCodeSegment || code == gobject::kCodeVector;
}

bool finite(const s_point& p)
{
    return p.x.IsFinite() && p.y.IsFinite();
}

// Whether an exact root stands for the number the search found.
bool agrees(const SCReal& exact, const SCReal& number)
{
    return exact.IsFinite() && std::fabs(exact.x - number.x) <= 1e-9 * (1 + std::fabs(number.x));
}

// The zero marks of the equation's variables, in the order GetVariables
// meets them: the same tree with other marks is another equation.
std::vector<bool> zero_marks(const SymScalar& equation)
{
    SymScalarList variables;
    equation.GetVariables(variables);
    std::vector<bool> marks;
    for (SymScalarListIterator it(variables); SymScalar* v = it.NextScalar();) {
        const auto* variable = dynamic_cast<const RVVariable*>(v->GetNode());
        marks.push_back(variable != nullptr && variable->IsMarked());
    }
    return marks;
}

// The search along the locus: the point sits at the projection of
// base + s * direction, and every step behind its construction runs again.
class locus_search
{
public:
    locus_search(construction_list& plan, int first, construction& own, gobject& point, const edge& aside)
        : plan_(plan), first_(first), own_(own), point_(point), aside_(aside)
    {
        // What the plan builds behind the parameter point may be placed
        // from where it stands: a point at the nearest place on its locus, a
        // line at an angle turned about where it crosses its reference,
        // keeping its offset. Each trial starts it from where it stood
        // before the search, so that where it ends depends on the root alone
        // and not on the path the search took to find it. A solved figure
        // read back from its file, searched again, then stays where it was.
        int position = 0;
        plan_.for_each([this, &position](construction& c) {
            auto* target = dynamic_cast<gbasic_geomobj*>(c.target().Get());
            if (position++ > first_ && target != nullptr && target != &point_ && target->has_value() &&
                (target->type_code() != gobject::kCodePoint || finite(target->as_point())))
                behind_.emplace_back(target, target->current());
        });
    }

    // Places the point where its construction puts it from where it is now;
    // false when the construction cannot place it.
    bool settle()
    {
        run_numeric_step(own_);
        return point_.is_valid() && finite(point_.as_point());
    }

    // The direction of the locus at the point: where small moves across it
    // in x and in y are projected back to; false when the point cannot move.
    bool find_direction()
    {
        base_ = point_.as_point();
        const double size = 1 + std::fabs(base_.x.x) + std::fabs(base_.y.x);
        const double h = 1e-6 * size;
        double best = 0;
        for (const s_vector& nudge : {s_vector(h, 0), s_vector(0, h)}) {
            move_to(base_ + nudge);
            if (!settle())
                continue;
            const s_point moved = point_.as_point();
            const double dx = moved.x.x - base_.x.x;
            const double dy = moved.y.x - base_.y.x;
            const double length = std::hypot(dx, dy);
            if (length > best) {
                best = length;
                dx_ = dx / length;
                dy_ = dy / length;
            }
        }
        move_to(base_);
        settle();
        return best > 1e-3 * h;
    }

    // The constraint's error with the point at parameter s; NaN where the
    // figure cannot be built.
    double at(double s)
    {
        move_to(s_point(base_.x.x + s * dx_, base_.y.x + s * dy_));
        for (const auto& [target, stood] : behind_)
            if (target->is_live())
                target->put_back(stood);
        int position = 0;
        plan_.for_each([this, &position](construction& c) {
            if (position++ >= first_)
                run_numeric_step(c);
        });
        SCReal error;
        if (!aside_.first()->is_valid() || !aside_.second()->is_valid() ||
            !one_parameter_cluster::residual(aside_, error))
            return kNaN;
        return error.x;
    }

    // A root between lo and hi, whose errors have opposite signs: regula
    // falsi with the Illinois halving, which keeps the bracket.
    double refine(double lo, double flo, double hi, double fhi)
    {
        int kept = 0;
        for (int i = 0; i < 200; ++i) {
            double s = (lo * fhi - hi * flo) / (fhi - flo);
            if (!(s > std::fmin(lo, hi) && s < std::fmax(lo, hi)))
                s = (lo + hi) / 2;
            const double fs = at(s);
            if (std::isnan(fs)) {
                // An unbuildable gap inside the bracket: halve towards lo.
                hi = (lo + hi) / 2;
                fhi = at(hi);
                if (std::isnan(fhi))
                    return kNaN;
                continue;
            }
            if (fs == 0 || std::fabs(hi - lo) <= 1e-15 * (1 + std::fabs(s)))
                return s;
            if ((fs < 0) == (flo < 0)) {
                lo = s;
                flo = fs;
                if (kept == -1)
                    fhi /= 2;
                kept = -1;
            } else {
                hi = s;
                fhi = fs;
                if (kept == 1)
                    flo /= 2;
                kept = 1;
            }
        }
        return (lo + hi) / 2;
    }

    // The root refine finds, when the constraint holds there; NaN when the
    // error only jumps across zero (an angle turning past a half turn, a
    // construction changing branch), which is no solution. A jump may pass
    // through zero at the one place where a construction has no answer of
    // its own and keeps its last (the perpendicular bisector of two points
    // that meet): the constraint must also hold nearly just beside a root.
    double root(double lo, double flo, double hi, double fhi)
    {
        const double s = refine(lo, flo, hi, fhi);
        if (std::isnan(s))
            return kNaN;
        const double fs = at(s);
        const double tolerance = kRootTolerance * (1 + std::fabs(aside_.edge_value().x));
        return std::fabs(fs) <= tolerance && holds_beside(s) ? s : kNaN;
    }

    // Whether the constraint nearly holds just beside s on both sides.
    bool holds_beside(double s)
    {
        const double beside = kBesideRoot * (1 + std::fabs(base_.x.x) + std::fabs(base_.y.x));
        const double near = kNearRoot * (1 + std::fabs(aside_.edge_value().x));
        for (const double side : {s - beside, s + beside}) {
            const double f = at(side);
            if (!std::isnan(f) && !(std::fabs(f) <= near))
                return false;
        }
        return true;
    }

    // Whether the constraint's error stays what it is wherever the point
    // sits on its locus, as far as the figure can be built.
    bool error_stays()
    {
        const double f0 = at(0);
        if (std::isnan(f0))
            return false;
        const double size = 1 + std::fabs(base_.x.x) + std::fabs(base_.y.x);
        const double tolerance = kRootTolerance * (1 + std::fabs(aside_.edge_value().x));
        const bool is_angle = dynamic_cast<const gangle*>(&aside_) != nullptr;
        bool probed = false;
        for (const double step : {1e-3, 1e-2, 1e-1}) {
            for (const double side : {1.0, -1.0}) {
                const double f = at(side * step * size);
                if (std::isnan(f))
                    continue;
                probed = true;
                // An angle's error a whole turn on is the same error.
                const double change = is_angle ? std::remainder(f - f0, 2 * kPi) : f - f0;
                if (!(std::fabs(change) <= tolerance))
                    return false;
            }
        }
        return probed;
    }

    void move_to(const s_point& p) { point_.translate_by(p - point_.as_point()); }
    const s_point& base() const { return base_; }

private:
    construction_list& plan_;
    int first_;
    construction& own_;
    gobject& point_;
    const edge& aside_;
    // The objects built behind the parameter point, where they stood.
    std::vector<std::pair<gbasic_geomobj*, numeric_point_state>> behind_;
    s_point base_;
    double dx_ = 1;
    double dy_ = 0;
};

// The search for the cluster's point, settled where its construction puts
// it and with its locus's direction found; none when the constraint or the
// point has gone, the plan does not build the point, or it cannot move.
std::optional<locus_search> ready_search(const one_parameter_cluster& cluster, construction_list& plan)
{
    edge* aside = cluster.aside();
    gobject* point = cluster.parameter();
    if (aside == nullptr || point == nullptr || !aside->is_live() || !point->is_live())
        return std::nullopt;
    int first = 0;
    construction* own = cluster.own_construction(plan, &first);
    if (own == nullptr || !own->inputs_ready())
        return std::nullopt;
    std::optional<locus_search> search(std::in_place, plan, first, *own, *point, *aside);
    if (!search->settle() || !search->find_direction())
        return std::nullopt;
    return search;
}

} // namespace

void run_numeric_step(construction& c)
{
    if (!c.inputs_ready()) {
        c.invalidate();
    } else if (auto* exact = CachedDynamicCast<SymConstruction>(&c)) {
        exact->ConstructNumeric();
    } else {
        c.construct();
        c.after_construct();
    }
}

one_parameter_cluster::one_parameter_cluster(edge* aside, gobject* parameter)
    : aside_(aside), parameter_(parameter)
{
}

bool one_parameter_cluster::has_residual(const edge& e)
{
    return e.second() != nullptr &&
           (dynamic_cast<const gdistance*>(&e) != nullptr || dynamic_cast<const gangle*>(&e) != nullptr);
}

bool one_parameter_cluster::residual(const edge& e, SCReal& out)
{
    if (e.second() == nullptr)
        return false;
    double error = kNaN;
    if (const auto* distance = dynamic_cast<const gdistance*>(&e)) {
        const SCReal measured = distance->current_measure();
        if (measured.IsFinite() && e.edge_value().IsFinite())
            error = measured.x - e.edge_value().x;
    } else if (const auto* angle = dynamic_cast<const gangle*>(&e)) {
        const SCReal measured = angle->current_measure();
        if (measured.IsFinite() && e.edge_value().IsFinite()) {
            // The nearest turn: an angle and the same angle a whole turn on
            // are one.
            error = std::remainder(measured.x - e.edge_value().x, 2 * kPi);
        }
    }
    if (!std::isfinite(error))
        return false;
    out = SCReal(error);
    return true;
}

construction* one_parameter_cluster::own_construction(const construction_list& plan, int* position) const
{
    construction* own = nullptr;
    int index = 0;
    plan.for_each([&](construction& c) {
        if (own == nullptr && c.target().Get() == parameter_.Get()) {
            own = &c;
            if (position != nullptr)
                *position = index;
        }
        ++index;
    });
    return own;
}

void one_parameter_cluster::before_own_run(SymbolicConstructionContext& context) const
{
    if (fixing_)
        context.FixNextParameter(root_);
    else
        context.WatchNextParameter();
}

std::vector<SymScalar>
one_parameter_cluster::aside_residuals(const SymbolicConstructionContext& context) const
{
    std::vector<SymScalar> residuals;
    const gobject* first = aside_->first();
    const gobject* second = aside_->second();
    const SymScalar value = context.EdgeValue(*aside_);
    SymPoint p, q;
    if (dynamic_cast<const gdistance*>(aside_.Get()) != nullptr &&
        first->type_code() == gobject::kCodePoint && second->type_code() == gobject::kCodePoint &&
        context.ExactPoint(first, p) && context.ExactPoint(second, q)) {
        const SymScalar dx = p.GetX() - q.GetX();
        const SymScalar dy = p.GetY() - q.GetY();
        // Squared, so that the distance's root does not stand in the way.
        residuals.push_back(dx * dx + dy * dy - value * value);
        return residuals;
    }
    SymLine l, m;
    if (dynamic_cast<const gdistance*>(aside_.Get()) != nullptr) {
        // A point at a distance from a line: (a x + b y + c)^2 equals the
        // distance squared times a^2 + b^2, free of the root and of the
        // absolute value, on whichever side of the line the point lies.
        const gobject* point = first->type_code() == gobject::kCodePoint ? first : second;
        const gobject* line = point == first ? second : first;
        if (point->type_code() == gobject::kCodePoint && IsStraight(line) && context.ExactPoint(point, p) &&
            context.ExactLine(line, l)) {
            const SymScalar along = l.GetA() * p.GetX() + l.GetB() * p.GetY() + l.GetConstant();
            residuals.push_back(along * along - value * value * (l.GetA() * l.GetA() + l.GetB() * l.GetB()));
        }
        return residuals;
    }
    if (dynamic_cast<const gangle*>(aside_.Get()) != nullptr && context.ExactLine(first, l) &&
        context.ExactLine(second, m)) {
        // The lines meet at the angle a, one way round or the other, where
        // the sine of the turn from one normal to the other, less a, is zero:
        // cross cos a - dot sin a = 0, or with +, free of roots and inverse
        // trigonometry. A turn by a half turn more is the same pair of lines.
        const SymScalar cross = l.GetA() * m.GetB() - l.GetB() * m.GetA();
        const SymScalar dot = l.GetA() * m.GetA() + l.GetB() * m.GetB();
        residuals.push_back(cross * Cos(value) - dot * Sin(value));
        residuals.push_back(cross * Cos(value) + dot * Sin(value));
    }
    return residuals;
}

bool one_parameter_cluster::find_exact_root(SymbolicConstructionContext& context)
{
    fixing_ = false;
    SymScalar unknown;
    if (!context.WatchedParameter(unknown))
        return false;
    const SCReal number = unknown.GetValue();
    if (!number.IsFinite())
        return false;
    // The number the search found stands for the parameter unless the
    // equation gives its root exactly: a formula then carries that number
    // and never a parameter that the figure does not leave free.
    root_ = SymScalar(number);
    fixing_ = true;
    // Each equation the constraint set aside may stand for; the first whose
    // root agrees with the number found gives the parameter. The one that
    // gave it last time is tried first, so that a figure whose constraint
    // has two equations (an angle) finds its kept roots at once.
    const std::vector<SymScalar> residuals = aside_residuals(context);
    if (kept_.size() != residuals.size()) {
        kept_.assign(residuals.size(), kept_equation());
        last_ = 0;
    }
    for (std::size_t k = 0; k < residuals.size(); ++k) {
        const std::size_t i = (last_ + k) % residuals.size();
        // The ends' formulas hold the parameter inside intermediate
        // variables, where the solver does not look: it gets a copy with
        // them written out. A distance or an angle does not change when the
        // whole figure moves, so the parameters that only place the figure
        // (its first free point, its one free direction) are set to 0 as in
        // a measurement, which leaves a rational equation in the parameter
        // and the figure's own variables.
        context.PrepareMeasurement(residuals[i]);
        SymScalar inlined = InlinedCopy(residuals[i]);
        const std::vector<bool> marks = zero_marks(inlined);
        context.Reset();
        NodeCountFunctional inlinedSize;
        inlinedSize.Apply(inlined);
        if (inlinedSize.Count() > kLargestInlined)
            continue;
        SymScalar kept;
        if (kept_root(kept_[i], inlined, marks, number, kept)) {
            root_ = kept;
            last_ = i;
            return true;
        }
        // An equation whose solution was given up once is not tried again
        // while it stays the same formula.
        const kept_equation& before = kept_[i];
        if (before.solved && before.roots.empty() && marks == before.marks &&
            CanonicallyEqual(inlined, before.equation))
            continue;
        SymScalar equation = SimplifiedCopyOf(inlined);
        NodeCountFunctional size;
        size.Apply(equation);
        if (size.Count() > kLargestEquation)
            continue;
        // The roots are formulas in the equation's variables alone: they
        // stay the roots for as long as the equation is the same formula.
        kept_equation& solved = kept_[i];
        solved.equation = inlined;
        solved.marks = marks;
        solved.roots.clear();
        solved.solved = true;
        EquationSolver solver(equation, unknown);
        try {
            ExpansionBudget budget(kLargestSolveWork);
            solver.Run();
        } catch (const AlgebraException&) {
            // A step of the solution grew past what an expansion may hold,
            // or the solution's expansions together passed their budget:
            // the equation gives no exact root, and the number found stands.
            continue;
        }
        for (SymScalarListIterator it(solver.GetSolutions()); SymScalar* r = it.NextScalar();)
            solved.roots.push_back(*r);
        solved.solved = true;
        if (solver.GetSolutions().GetCount() == 0)
            continue;
        const SymScalar exact = solver.NearestSolution(number);
        if (agrees(exact.GetValue(), number)) {
            root_ = exact;
            last_ = i;
            return true;
        }
    }
    return true;
}

void one_parameter_cluster::take_kept_roots(const one_parameter_cluster& before)
{
    if (&before == this || before.kept_.empty() || before.aside_.Get() != aside_.Get() ||
        before.parameter_.Get() != parameter_.Get())
        return;
    kept_ = before.kept_;
    last_ = before.last_;
}

bool one_parameter_cluster::kept_root(const kept_equation& kept, const SymScalar& equation,
                                      const std::vector<bool>& marks, const SCReal& number, SymScalar& out)
{
    // Another formula behind either end (a new branch, a new plan of the
    // part behind the point) is another equation, with other roots.
    if (!kept.solved || marks != kept.marks || !CanonicallyEqual(equation, kept.equation))
        return false;
    SymScalarList variables;
    equation.GetVariables(variables);
    bool found = false;
    SCReal best;
    for (const SymScalar& root : kept.roots) {
        // A copy of the root over this run's variables, at their values.
        SymScalar candidate = RebuiltCopy(root);
        for (SymScalarListIterator it(variables); SymScalar* v = it.NextScalar();)
            candidate.UseVariableInstance(*v);
        candidate.Reevaluate();
        const SCReal at = candidate.GetValue();
        if (!agrees(at, number))
            continue;
        const SCReal distance = SCReal(std::fabs(at.x - number.x));
        if (!found || distance.x < best.x) {
            out = candidate;
            best = distance;
            found = true;
        }
    }
    return found;
}

bool one_parameter_cluster::decided_elsewhere(construction_list& plan) const
{
    std::optional<locus_search> ready = ready_search(*this, plan);
    if (!ready)
        return false;
    locus_search& search = *ready;
    const s_point start = search.base();
    const bool stays = search.error_stays();
    search.at(0);
    search.move_to(start);
    return stays;
}

bool one_parameter_cluster::solve(construction_list& plan) const
{
    std::optional<locus_search> ready = ready_search(*this, plan);
    if (!ready)
        return false;
    locus_search& search = *ready;
    const s_point start = search.base();
    const double f0 = search.at(0);
    if (std::isnan(f0))
        return false;
    if (f0 == 0 && search.holds_beside(0)) {
        search.at(0);
        return true;
    }
    // Outwards on both sides at once, the step doubling, until the error
    // changes sign; the nearer root wins. An error that only fades as the
    // point runs off far from the figure meets the constraint nowhere: the
    // search stops before the point is that far.
    const double size = 1 + std::fabs(start.x.x) + std::fabs(start.y.x);
    const double h0 = std::fmax(std::fabs(f0), 1e-9 * size) / 8;
    double last[2] = {0, 0};
    double flast[2] = {f0, f0};
    for (int k = 0; k < 64 && h0 * std::ldexp(1.0, k) <= kFarthest * size; ++k) {
        double found[2] = {kNaN, kNaN};
        for (int side = 0; side < 2; ++side) {
            const double s = (side == 0 ? 1 : -1) * h0 * std::ldexp(1.0, k);
            const double fs = search.at(s);
            if (!std::isnan(fs) && !std::isnan(flast[side]) && (fs < 0) != (flast[side] < 0))
                found[side] = search.root(last[side], flast[side], s, fs);
            last[side] = s;
            flast[side] = fs;
        }
        if (std::isnan(found[0]) && std::isnan(found[1]))
            continue;
        const double s =
            std::isnan(found[1]) || (!std::isnan(found[0]) && std::fabs(found[0]) <= std::fabs(found[1]))
                ? found[0]
                : found[1];
        search.at(s);
        return true;
    }
    search.at(0);
    search.move_to(start);
    return false;
}
