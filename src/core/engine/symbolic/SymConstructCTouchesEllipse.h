#pragma once
// A point (or a circle's centre) held on a conic by its one remaining
// constraint. It has no numeric twin: a new parameter u runs along the
// conic's principal axis, the exact point is M + u A + sign sqrt(s (1 - u^2)) w
// (A the axis from the centre M to the vertex, w its unit perpendicular, s the
// conic's third parameter), sign keeping the side of the axis the point was
// drawn on, and the numeric position is taken from the exact point.
// SymConstructCTouchesEllipseOnLine places a point on both a conic and a
// line: the crossing that the point showed when the plan was refreshed.

#include "engine/construct/construction.h"
#include "engine/graph/gcirc.h"
#include "engine/symbolic/SymConstruction.h"

class SymPoint;

class SymConstructCTouchesEllipse : public construction, public SymConstruction
{
public:
    SymConstructCTouchesEllipse(SymConstructionFormulas* formulas, gcirc* target, edge* tie);

    bool inputs_ready() const override { return ready(conic_); }
    // Clears the target's valid and has_value only.
    void invalidate() override { invalidate_target_only(*target_); }
    // A conic without an exact ellipse or hyperbola gives nothing and
    // invalidates the target.
    void construct() override;
    void after_construct() override { RecordKnownEdges(target()); }
    void set_target_freedom() override { set_freedom(*target_, 0); }
    void refresh() override;
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

private:
    edge_ptr tie_;
    gobject_ptr conic_;
    RefCountPtr<gcirc> target_;
};

class SymConstructCTouchesEllipseOnLine : public construction, public SymConstruction
{
public:
    // onConic ties the target to the conic, onLine to the line or segment.
    SymConstructCTouchesEllipseOnLine(SymConstructionFormulas* formulas, gcirc* target, edge* onConic,
                                      edge* onLine);
    ~SymConstructCTouchesEllipseOnLine() override;

    bool inputs_ready() const override { return ready(conic_, line_); }
    // Clears the target's valid and has_value only.
    void invalidate() override { invalidate_target_only(*target_); }
    // A line that misses the conic, or inputs without exact values,
    // invalidate.
    void construct() override;
    void after_construct() override { RecordKnownEdges(target()); }
    void set_target_freedom() override { set_freedom(*target_, 0); }
    // The conic and the line, and the crossing the target shows now.
    void refresh() override;
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

    // The exact point of the first point already built in this run that
    // lies on both the line and the conic by their constraints.
    bool FindKnownCommonPoint(SymPoint* out) const;
    int branch() const { return branch_; }

private:
    // Exact and numeric position of the target.
    void Place(const SymPoint& p);
    // The crossing's side by the numbers of the line and the conic.
    int BranchOf(const SymPoint& p) const;

    edge_ptr onConic_;
    edge_ptr onLine_;
    gobject_ptr conic_;
    gobject_ptr line_;
    RefCountPtr<gcirc> target_;
    int branch_ = 1;
};
