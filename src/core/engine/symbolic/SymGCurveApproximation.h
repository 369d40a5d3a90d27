#pragma once
// A curve approximation with an exact node count (which may be a variable)
// and exact start, step and end parameters; and the polygon side that runs
// along one between two attached nodes.

#include "engine/graph/gcurve_approximation.h"
#include "engine/symbolic/QuantitativeSymEdge.h"
#include "engine/symbolic/SymGCurvilinearPolygon.h"
#include "engine/symbolic/SymGeomObj.h"
#include "geom/SymVector.h"

class SymGCurveApproximation : public gcurve_approximation, public SymGeomObj, public QuantitativeSymEdge
{
public:
    // The numeric count is n's number rounded down; below 1 throws
    // std::invalid_argument.
    SymGCurveApproximation(SymConstructionFormulas* formulas, gobject* curve, const SymScalar& n, bool closed,
                           bool joins_any_nodes);

    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    bool joins_end_points(int i, int j) const override;
    void bind_value_nodes(VariableEngine& engine) override { bind_value_node(&engine); }
    void update_from_nodes(VariableEngine& engine) override { update_from_node(engine); }
    void register_nodes(VariableEngine& engine) override { register_node(engine); }
    bool has_bound_nodes() const override { return is_bound(); }

    // QuantitativeSymEdge: the exact node count.
    const SymScalar& value_ref() const override { return count_exact_; }
    SymScalar& value_ref() override;
    void set_value(const SymScalar& s) override { count_exact_ = s; }
    void set_number(const SCReal& x) override;
    SCReal current_measure_value() const override { return count_exact_.GetValue(); }
    // Stores the count and its number rounded down as the number of
    // segments (kept when that number is below 1 or has none).
    void SetCount(const SymScalar& count);

    // i itself, or from the end for i < 0 (n + i closed, n + i + 1 open).
    SymScalar IndexScalar(int i) const;
    // The lowest and highest attached node index, when n is not a constant.
    void UpdateIndexBounds();
    int lowest_index() const { return lowest_; }
    int highest_index() const { return highest_; }
    bool spans_zero() const { return spans_zero_ != 0; }

    const SymScalar& start() const { return start_; }
    const SymScalar& step() const { return step_; }
    void SetStartAndStep(const SymScalar& start, const SymScalar& step);
    // end := e, step := end - start.
    void SetEnd(const SymScalar& e);
    // The end parameter when given, else start + step.
    SymScalar EndParameter() const { return end_given_ != 0 ? end_ : start_ + step_; }

    // The curve's exact point at node k: the curve parameter is k itself
    // with joins-any-nodes, start + k step otherwise.
    SymVector PointAtIndex(const SymScalar& k) const;
    // The contribution of the chords from node a to node b, summed over a
    // new index parameter (an unevaluated sum the expression layer writes
    // out when the range is short); from b to a when a > b, negated for an
    // oriented function.
    SymScalar ContributionSum(const SegmentFunction& f, int a, int b) const;
    // With joins-any-nodes the length of the curve from start to the end
    // parameter (the indices only give the direction); otherwise the sum of
    // the chord lengths from node a to node b.
    SymScalar PerimeterBetween(int a, int b) const;
    // With joins-any-nodes the area term of the curve from start to the end
    // parameter for the side from `from` to `to` (negated for b < a);
    // otherwise the sum of the chords' area terms from node a to node b.
    SymScalar AreaBetween(const gobject* from, const gobject* to, int a, int b) const;

private:
    // The curve's exact point at parameter t.
    SymVector CurvePoint(const SymScalar& t) const;
    // A new parameter of the construction context for a bound index or
    // integration variable.
    SymScalar NewBoundParameter() const;
    // The arc length and the area term of the curve from start to the end
    // parameter.
    SymScalar ArcLength() const;
    SymScalar ArcArea(const gobject* from, const gobject* to) const;

    SymScalar count_exact_;
    SymScalar start_;
    SymScalar step_;
    SymScalar end_;
    int32_t lowest_ = 0;
    int32_t highest_ = 0;
    uint8_t spans_zero_ = 0;
    uint8_t end_given_ = 0;
};

// A polygon side whose ends are nodes of one approximation.
class SymGCurveApproximationPolygonSegment : public SymGPolygonSegment
{
public:
    SymGCurveApproximationPolygonSegment(SymConstructionFormulas* formulas, gobject* first, gobject* second,
                                         SymGCurveApproximation* approximation);

    int type_code() const override { return 37; }
    SymScalar AreaContribution() const override;
    SymScalar PerimeterContribution() const override;
    void reverse() override;
    int start_index() const { return start_; }
    int end_index() const { return end_; }
    // The approximation the side runs along.
    gobject* carrier() const { return approximation_.Get(); }

private:
    // Whether it measures along the approximation rather than as its chord.
    bool follows_curve() const;
    SymGCurveApproximation& approximation() const;

    gobject_ptr approximation_;
    int32_t start_ = 0;
    int32_t end_ = 0;
};
