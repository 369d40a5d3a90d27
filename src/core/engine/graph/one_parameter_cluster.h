#pragma once
// A figure that the planner splits by setting one constraint aside: a point
// with one freedom left (it slides along a line or a circle) is built before
// both ends of that constraint, so everything the plan builds behind it is a
// function of where the point sits on its locus. Before each run the point
// is moved along its locus until the constraint set aside holds again: a
// one-dimensional root search from where the point stands, outwards on both
// sides at once, so that the root nearest the figure as drawn is taken and a
// drag stays on its branch.
//
// The exact side: a run of the plan watches the parameter the point's
// construction issues; the constraint set aside, written in the exact values
// of its ends, is solved for that parameter, the root nearest its number is
// taken, and a second run issues that root in the parameter's place, so that
// every formula behind the point is one of the figure's own variables.

#include <cstddef>
#include <vector>

#include "engine/graph/gobject.h"
#include "expr/core/SymScalar.h"
#include "geom/s_point.h"

class construction;
class construction_list;
class SymbolicConstructionContext;

// The numeric step of one construction, as a run of numbers alone takes it:
// an exact construction computes its numbers without its formulas.
void run_numeric_step(construction& c);

class one_parameter_cluster
{
public:
    one_parameter_cluster(edge* aside, gobject* parameter);

    edge* aside() const { return aside_.Get(); }
    gobject* parameter() const { return parameter_.Get(); }

    // Whether the constraint's kind has a signed error the search can use:
    // distances and angles.
    static bool has_residual(const edge& e);
    // The signed error of the constraint in the current numbers, measured
    // minus given; false for other kinds and for numbers that are not finite.
    static bool residual(const edge& e, SCReal& out);

    // Moves the parameter point along its locus, running the numeric steps
    // of the plan from the point's own construction on after each move,
    // until the constraint set aside holds. False, with the point back where
    // it stood, when no root is found or the plan does not build the point.
    bool solve(construction_list& plan) const;
    // Whether the constraint set aside keeps its error wherever the point
    // sits on its locus: the rest of the figure already decides whether it
    // holds, and the point cannot make it hold. The point is left where it
    // stood; false when the plan does not build the point or it cannot move.
    bool decided_elsewhere(construction_list& plan) const;

    // The construction of the parameter point in the plan, or null; its
    // place in the plan's order goes to `position` when one is given.
    construction* own_construction(const construction_list& plan, int* position = nullptr) const;
    // Just ahead of the point's construction in a run: the root found, when
    // there is one, takes the parameter's place; else the parameter is
    // watched.
    void before_own_run(SymbolicConstructionContext& context) const;
    // After a run that watched the parameter: the value the parameter takes
    // in a second run. The constraint set aside, written in the exact values
    // of its ends, is solved for the parameter and the root nearest its
    // number taken; where no exact root is found the number itself stands.
    // The roots of the last equation solved are kept: while the equation
    // stays the same formula, its kept roots are taken at the current values
    // and one that agrees with the number is used without solving again.
    // False when no parameter was watched.
    bool find_exact_root(SymbolicConstructionContext& context);
    void clear_root() { fixing_ = false; }
    // A new plan's cluster for the same constraint and point takes the roots
    // the old one kept: they stand for the equation they were found for,
    // whichever plan writes it out, and are used only where it is the same.
    void take_kept_roots(const one_parameter_cluster& before);

private:
    // The equations, each zero where the constraint set aside holds, written
    // in the exact values of its ends: a distance's one, an angle's two (the
    // lines turned one way or the other). None for any other constraint.
    std::vector<SymScalar> aside_residuals(const SymbolicConstructionContext& context) const;

    // An equation last solved (written out, before it was simplified), the
    // zero marks its variables carried, and every root the solver gave.
    struct kept_equation
    {
        SymScalar equation;
        std::vector<bool> marks;
        std::vector<SymScalar> roots;
        bool solved = false;
    };
    // Among the kept roots of an equation, the one that agrees with the
    // number at the current values, its variables those of the equation;
    // false when the equation is not the one they were found for or none
    // agrees.
    static bool kept_root(const kept_equation& kept, const SymScalar& equation,
                          const std::vector<bool>& marks, const SCReal& number, SymScalar& out);

    edge_ptr aside_;
    gobject_ptr parameter_;
    SymScalar root_;
    bool fixing_ = false;
    // One kept equation for each of the constraint's equations, and the
    // one whose root was taken last.
    std::vector<kept_equation> kept_;
    std::size_t last_ = 0;
};
