#pragma once
// Ellipses placed from a point bound to an axis end or to the centre,
// exactly. Each is its numeric construction with the symbolic mix-in: built
// from the formulas object and then the numeric arguments; after a run it
// records the target's known edges. After a successful numeric step each
// stores the exact ellipse: the given point exact, the rest new parameters
// valued at the drawn ellipse (exact_done stays as the run left it).
// SymConstructEllipseAxT has no numeric twin: an axis end and a line the
// ellipse touches (or a point on it) fix the exact ellipse about a free
// centre.

#include "engine/construct/construct_ellipse_c.h"
#include "engine/construct/construction.h"
#include "engine/symbolic/SymConstruction.h"

class SymEllipse;

class SymConstructEllipseAx : public SymConstructionOn<construct_ellipse_ax, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    int BuildSymbolicConic(SymEllipse& out);
};

class SymConstructEllipseC : public SymConstructionOn<construct_ellipse_c, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    int BuildSymbolicConic(SymEllipse& out);
};

class SymConstructEllipseAxT : public construction, public SymConstruction
{
public:
    // axisEdge joins the target to the axis end; second is a tangency with a
    // line (type code 58) or a constraint with a point on the ellipse.
    SymConstructEllipseAxT(SymConstructionFormulas* formulas, gobject* target, edge* axisEdge, edge* second);
    ~SymConstructEllipseAxT() override;

    bool inputs_ready() const override { return ready(axis_, other_); }
    // Clears the target's valid and has_value only.
    void invalidate() override { invalidate_target_only(*target_); }
    // Stores the exact ellipse (and its numbers on the target), or
    // invalidates when the build fails; exact_done stays as it was.
    void construct() override;
    void after_construct() override { RecordKnownEdges(target()); }
    // The axis end and the line or point, seen from the target.
    void refresh() override;
    gobject_ptr target() const override { return target_; }

    // The centre (u, v) is new, started at the centre of the target's
    // current exact ellipse; the semi-minor axis square makes the line
    // tangent or the point lie on the ellipse. 0 when built.
    int BuildSymbolicConic(SymEllipse& out);

private:
    edge_ptr axisEdge_;
    edge_ptr second_;
    gobject_ptr axis_;
    gobject_ptr other_;
    gobject_ptr target_;
};
