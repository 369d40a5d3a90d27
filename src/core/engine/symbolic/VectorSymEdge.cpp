/*
 * Links the components of a constraint to value nodes and carries numbers both ways. Binding comes
 * first and fills nodes_, which the other steps consult; an empty slot means that the component's
 * own number is used. Measures then go out through push_values, and solved numbers return through
 * update_values into the numeric edge.
 */
#include "engine/symbolic/VectorSymEdge.h"

#include "algebra/SymScalarFunctional.h"
#include "engine/VariableEngine.h"

namespace {

bool nearly_zero(const SCReal& x)
{
    return Fabs(x) < SCReal(1e-8);
}

} // namespace

void VectorSymEdge::bind_component_nodes(VariableEngine* engine)
{
    if (engine == nullptr)
        return;
    bool made_any = false;
    for (int i = 0; i < component_count(); ++i) {
        SymScalar c = component(i);
        engine->Consolidate(c);
        gobject_ptr made;
        if (engine->MakeValueNode(c, made) && made) {
            nodes_[static_cast<size_t>(i)] = made;
            made_any = true;
        }
        // Stored back even when no node was made, because Consolidate worked on a local copy.
        set_component(i, c);
    }
    // Pushing waits until the loop ends, since scale_ratio prefers unbound components and must
    // know which ones those are.
    if (made_any)
        push_values();
}

bool VectorSymEdge::scale_ratio(SCReal& ratio) const
{
    ratio = SCReal(1);
    const int n = component_count();
    // A scalable kind first tries unbound components, whose numbers do not depend on a node, and
    // then all of them; other kinds go straight to the second pass. Requiring both numbers to be
    // at least 1e-8 in size prevents a zero ratio or a division by zero.
    for (int pass = is_scalable() ? 0 : 1; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            if (pass == 0 && nodes_[static_cast<size_t>(i)])
                continue;
            const SCReal s = component(i).GetValue();
            const SCReal m = current_component_measure(i);
            if (!nearly_zero(m) && !nearly_zero(s)) {
                ratio = s / m;
                return true;
            }
        }
    }
    return false;
}

void VectorSymEdge::push_values()
{
    if (!any_bound())
        return;
    SCReal ratio;
    const bool scaled = scale_ratio(ratio);
    for (int i = 0; i < component_count(); ++i) {
        const gobject_ptr& n = nodes_[static_cast<size_t>(i)];
        if (!n)
            continue;
        const SCReal m = current_component_measure(i);
        // For a scalable kind with a fixed component 2 measured as 4, the ratio is 0.5, so a bound
        // component measured as 6 hands its node 3.
        n->set_value(scaled ? m * ratio : m);
    }
}

void VectorSymEdge::update_values(const VariableEngine& engine)
{
    std::vector<SCReal> numbers(nodes_.size());
    for (int i = 0; i < component_count(); ++i) {
        const gobject_ptr& n = nodes_[static_cast<size_t>(i)];
        // Unbound components are filled in too, because set_numbers expects a complete array.
        numbers[static_cast<size_t>(i)] = n ? engine.NodeValue(*n) : component(i).GetValue();
    }
    set_numbers(numbers.data());
}

void VectorSymEdge::register_component_nodes(VariableEngine& engine) const
{
    for (int i = component_count() - 1; i >= 0; --i)
        if (nodes_[static_cast<size_t>(i)])
            engine.AddValueNode(nodes_[static_cast<size_t>(i)]);
}

void VectorSymEdge::report_components(SymValueCollector& collector) const
{
    for (int i = 0; i < component_count(); ++i)
        collector.Collect(component(i));
}

void VectorSymEdge::visit_components(SymScalarFunctional& functional)
{
    for (int i = 0; i < component_count(); ++i) {
        SymScalar value = component(i);
        const RValue* before = value.GetNode();
        functional.Apply(value);
        // Storing back re-derives the kinds' values; only a replaced root
        // needs it (rewrites below the root change the shared tree itself).
        if (value.GetNode() != before)
            set_component(i, value);
    }
}

bool VectorSymEdge::any_bound() const
{
    for (const gobject_ptr& n : nodes_)
        if (n)
            return true;
    return false;
}
