#pragma once
// Lines that touch a conic, with exact values and no numeric twins: with a
// free direction, at an angle to a reference line, in a given direction, or
// through a placed point. Each computes the exact tangent and gives the
// target its numbers from it; of the two candidates it keeps the one on the
// side the drawing showed when the plan was refreshed.

#include "engine/construct/construction.h"
#include "engine/graph/gline.h"
#include "engine/symbolic/SymConstruction.h"

class SymEllipse;
class SymLine;
class SymScalar;

class SymConstructLTangentEllipse : public construction, public SymConstruction
{
public:
    // tangency is the ellipse-tangency edge between the target and the conic.
    SymConstructLTangentEllipse(SymConstructionFormulas* formulas, gline* target, edge* tangency);
    ~SymConstructLTangentEllipse() override;

    bool inputs_ready() const override { return ready(conic_); }
    // Clears the target's valid and has_value only.
    void invalidate() override { invalidate_target_only(*target_); }
    // A new direction parameter, started at the drawn normal's angle.
    void construct() override;
    void after_construct() override { RecordKnownEdges(target()); }
    // The conic, and the side of the target its centre lies on.
    void refresh() override;
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }
    int side() const { return side_; }

protected:
    // The exact conic, or false (and invalidated) when the conic has none.
    bool ExactConic(SymEllipse& out);
    // The tangent with normal (a, b) on the remembered side; invalidates
    // when there is none, else stores it exactly and in numbers.
    void StoreTangentWithNormal(const SymEllipse& conic, const SymScalar& a, const SymScalar& b);
    // Exactly, and normalised as the target's numbers.
    void StoreLine(const SymLine& line);

    edge_ptr tangency_;
    gobject_ptr conic_;
    RefCountPtr<gline> target_;
    int side_ = 1;
};

// At an angle to a reference line.
class SymConstructLTangentEllipseAngle : public SymConstructLTangentEllipse
{
public:
    SymConstructLTangentEllipseAngle(SymConstructionFormulas* formulas, gline* target, edge* tangency,
                                     edge* angle);
    ~SymConstructLTangentEllipseAngle() override;

    bool inputs_ready() const override { return ready(conic_, reference_); }
    void construct() override;
    // Also the reference line and the angle's orientation as seen from the
    // target.
    void refresh() override;

private:
    edge_ptr angle_;
    gobject_ptr reference_;
    bool orient_ = true;
};

// In a given direction.
class SymConstructLTangentEllipseDirection : public SymConstructLTangentEllipse
{
public:
    SymConstructLTangentEllipseDirection(SymConstructionFormulas* formulas, gline* target, edge* tangency,
                                         edge* direction);
    ~SymConstructLTangentEllipseDirection() override;

    void construct() override;
    // Also whether the drawn line runs with the direction (+1) or against it.
    void refresh() override;

private:
    edge_ptr direction_;
    int orient_ = 1;
};

// Through a placed point.
class SymConstructLTangentEllipseTP : public SymConstructLTangentEllipse
{
public:
    // through is the edge joining the target and the point.
    SymConstructLTangentEllipseTP(SymConstructionFormulas* formulas, gline* target, edge* tangency,
                                  edge* through);
    ~SymConstructLTangentEllipseTP() override;

    bool inputs_ready() const override { return ready(conic_, point_); }
    // The polar line itself when the point lies on the conic; else the line
    // to the touching point on the remembered branch, recorded with the
    // point and the conic.
    void construct() override;
    // Which of the two tangents from the point the drawn line is nearest.
    void refresh() override;

private:
    edge_ptr through_;
    gobject_ptr point_;
    int branch_ = 1;
};
