#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/symbolic/QuantitativeSymEdge.h"
#include "engine/symbolic/SymFunctionEquation.h"
#include "engine/symbolic/SymGCurve.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"

#include "engine/symbolic/VariableEngineDouble.h"
#include "geom/GeomTestSupport.h"

namespace {

// A function graph y = f(x) reduced to what the equation meets: the vertex
// the edge sits on, whose exact points come from formulas that share the
// equation's variables.
class graph_curve : public vertex, public SymGCurve
{
public:
    graph_curve(const SymScalar& f, const SymScalar& x) : SymGCurve(nullptr), f(f), x(x) {}
    int type_code() const override { return 18; }
    SymVector point_at_parameter(const SymScalar& t) const override
    {
        return SymVector(t, SymScalar(f.ValueAt(x, t.GetValue())));
    }
    SymScalar f;
    SymScalar x;
};

class text_collector : public SymValueCollector
{
public:
    void Collect(const SymScalar& value) override { texts.push_back(value.GetText(6)); }
    std::vector<std::wstring> texts;
};

} // namespace

TEST(SymCurveEquation, FreeVariablesAreTheComponentsInCanonicalOrder)
{
    const SymScalar x(L"x", SCReal(2));
    const SymScalar t(L"t", SCReal(0));
    const SymScalar a(L"a", SCReal(1));
    const SymScalar b(L"b", SCReal(3));
    gobject_ptr curve(new graph_curve(x, x));
    struct Case
    {
        const char* name;
        edge_ptr twin;
        int code;
        std::vector<std::wstring> components;
        size_t reported;
    };
    std::vector<Case> cases;
    cases.push_back(
        {"function", new SymFunctionEquation(curve.Get(), b + a * x * x, x), 85, {L"a", L"b"}, 1});
    cases.push_back(
        {"function of its variable alone", new SymFunctionEquation(curve.Get(), x * x, x), 85, {}, 1});
    // A variable in both formulas is one component; the order is canonical,
    // not the order of appearance.
    cases.push_back(
        {"parametric", new SymParametricEquations(curve.Get(), b * t, a + t + b, t), 86, {L"a", L"b"}, 2});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* twin = dynamic_cast<SymCurveEquation*>(c.twin.Get());
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(twin->type_code(), c.code);
        EXPECT_EQ(twin->derived_category(), 42);
        EXPECT_EQ(twin->first(), curve.Get());
        EXPECT_EQ(twin->second(), nullptr);
        EXPECT_FALSE(twin->is_given());
        EXPECT_EQ(twin->clone_onto(curve.Get(), nullptr), nullptr);
        ASSERT_EQ(twin->component_count(), static_cast<int>(c.components.size()));
        for (int i = 0; i < twin->component_count(); ++i)
            EXPECT_EQ(twin->component(i).GetText(6), c.components[static_cast<size_t>(i)]);

        // Without a free variable nothing is bound or registered.
        engine_double engine;
        twin->bind_value_nodes(engine);
        EXPECT_EQ(twin->has_bound_nodes(), !c.components.empty());
        twin->register_nodes(engine);
        EXPECT_EQ(engine.added.size(), c.components.size());

        // The typed formulas are reported, not the components.
        text_collector reported;
        twin->report_values(reported);
        EXPECT_EQ(reported.texts.size(), c.reported);
    }
}

TEST(SymCurveEquation, SolvedNumbersMoveTheCurveAndTheCurvesValuesArePushed)
{
    const SymScalar x(L"x", SCReal(2));
    const SymScalar a(L"a", SCReal(1));
    RefCountPtr<graph_curve> curve(new graph_curve(a * x * x, x));
    RefCountPtr<SymFunctionEquation> twin(new SymFunctionEquation(curve.Get(), a * x * x, x));
    engine_double engine;
    twin->bind_value_nodes(engine);
    EXPECT_EQ(engine.consolidated, 2); // the component, then the expression
    ASSERT_TRUE(static_cast<bool>(twin->node(0)));
    EXPECT_TRUE(NearValue(twin->node(0)->numeric_value(), 1));

    // The engine solves a = 2: the curve through the shared variable follows,
    // and the kept expression is re-evaluated.
    twin->node(0)->set_value(SCReal(2));
    twin->update_from_nodes(engine);
    EXPECT_TRUE(NearValue(curve->point_at_parameter(SymScalar(2)).GetY().GetValue(), 8));
    EXPECT_TRUE(NearValue(twin->expression().GetValue(), 8));

    // A drag of the curve sets a through the curve's own handle; the node
    // receives that value unscaled.
    SymScalarList variables;
    curve->f.GetVariablesExcept(variables, x);
    variables.GetFirst()->SetValue(SCReal(3));
    twin->push_to_nodes(engine);
    EXPECT_TRUE(NearValue(twin->node(0)->numeric_value(), 3));
    EXPECT_TRUE(NearValue(twin->component(0).GetValue(), 3));
}
