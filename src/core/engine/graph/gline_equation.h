/*
 * Holds an object to an equation stored by value inside the constraint. Each class is an edge
 * whose second end is null, so value checks and comparisons go through first() alone. The three
 * share one solver category and are told apart by type code. The line and circle classes compare
 * the object's current shape with the stored one; the conic class adds no comparison of its own
 * and keeps the inherited one.
 */
#pragma once
// Given equations of a line, a circle and a conic (one-ended).

#include "engine/graph/gobject.h"
#include "geom/s_ellipse.h"

class gline_equation : public edge
{
public:
    gline_equation(gobject* line, const s_line& equation);

    int type_code() const override { return 81; }
    int solver_category() const override { return 42; }
    // Needs a first end; the constraint can be evaluated just when that object has a value.
    bool has_value() const override { return first()->has_value(); }
    // Both lines normalised, each coefficient within the tolerance.
    bool is_satisfied(const SCReal& tolerance) const override;
    // The second argument goes unused because there is no second end; the equation is copied
    // unchanged.
    edge* clone_onto(gobject* a, gobject*) const override { return new gline_equation(a, equation_); }

    virtual bool is_given() const { return true; }
    const s_line& equation() const { return equation_; }

protected:
    s_line equation_;
};

class gcircle_equation : public edge
{
public:
    gcircle_equation(gobject* circle, const s_circle& equation);

    int type_code() const override { return 82; }
    int solver_category() const override { return 42; }
    bool has_value() const override { return first()->has_value(); }
    // Centres within the tolerance of each other and radii within it.
    bool is_satisfied(const SCReal& tolerance) const override;
    edge* clone_onto(gobject* a, gobject*) const override { return new gcircle_equation(a, equation_); }

    virtual bool is_given() const { return true; }
    const s_circle& equation() const { return equation_; }

protected:
    s_circle equation_;
};

class gellipse_equation : public edge
{
public:
    gellipse_equation(gobject* conic, const s_ellipse& equation);

    int type_code() const override { return 83; }
    int solver_category() const override { return 42; }
    bool has_value() const override { return first()->has_value(); }
    edge* clone_onto(gobject* a, gobject*) const override { return new gellipse_equation(a, equation_); }

    virtual bool is_given() const { return true; }
    const s_ellipse& equation() const { return equation_; }

protected:
    s_ellipse equation_;
};
