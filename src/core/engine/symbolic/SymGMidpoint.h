#pragma once
// The midpoint and proportional-point relations as the engine holds them:
// the numeric relation with the formulas handle, so that the member placed
// through the relation gets its exact value from the symbolic construction.
// The proportional point also keeps its ratio as an exact value that a
// formula, a measurement or a variable can give.

#include "engine/graph/gmidpoint.h"
#include "engine/symbolic/QuantitativeSymEdge.h"
#include "engine/symbolic/SymGeomObj.h"

class SymGMidpoint : public gmidpoint, public SymGeomObj
{
public:
    void accept(gobjectVisitor& visitor) override;
    SymGMidpoint(SymConstructionFormulas* formulas, gbasic_geomobj* a, gbasic_geomobj* b, gbasic_geomobj* m);

protected:
    std::unique_ptr<construction> build(int target) override;
    grelation* clone_on(gobject* a, gobject* b, gobject* m) const override;
};

class SymGProportionalpoint : public gproportionalpoint, public SymGeomObj, public QuantitativeSymEdge
{
public:
    void accept(gobjectVisitor& visitor) override;
    // The numeric ratio is the exact ratio's number.
    SymGProportionalpoint(SymConstructionFormulas* formulas, gbasic_geomobj* a, gbasic_geomobj* b,
                          gbasic_geomobj* p, const SymScalar& ratio);

    const SymScalar& value_ref() const override { return ratio_; }
    SymScalar& value_ref() override { return ratio_; }
    void set_value(const SymScalar& s) override { ratio_ = s; }
    void set_number(const SCReal& x) override;
    // The parameter of P's foot on the line AB: 0 at A, 1 at B; 0 when A
    // and B coincide.
    SCReal current_measure_value() const override;

    void bind_value_nodes(VariableEngine& engine) override { bind_value_node(&engine); }
    void update_from_nodes(VariableEngine& engine) override { update_from_node(engine); }
    void push_to_nodes(VariableEngine&) override { push_value(); }
    void register_nodes(VariableEngine& engine) override { register_node(engine); }
    bool has_bound_nodes() const override { return is_bound(); }

protected:
    std::unique_ptr<construction> build(int target) override;
    grelation* clone_on(gobject* a, gobject* b, gobject* p) const override;

private:
    SymScalar ratio_;
};
