/*
 * Gives a construction step access to the symbolic context and reports to it which edges the step
 * has made exact. RecordKnownEdges walks the target's edges, asks WasConsumed about each, and
 * passes on those whose far end is exact as well. Without a formulas object or a context, nothing
 * is recorded.
 */
#include "engine/symbolic/SymConstruction.h"

#include <algorithm>

#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymbolicConstructionContext.h"

SymbolicConstructionContext* SymConstruction::GetContext() const
{
    return m_formulas != nullptr ? m_formulas->GetContext() : nullptr;
}

void SymConstruction::RestartContextParameters()
{
    if (SymbolicConstructionContext* context = GetContext())
        context->RestartParameters();
}

bool SymConstruction::WasConsumed(const edge* e) const
{
    const SymbolicConstructionContext* context = GetContext();
    // The context's own record, once present, takes precedence over the list kept by the numeric
    // construction.
    if (context != nullptr && context->HasConsumedRecord())
        return context->IsConsumedEdge(e);
    // This cast crosses to the numeric construction within the same object.
    const auto* self = dynamic_cast<const construction*>(this);
    if (self == nullptr)
        return false;
    const auto& record = self->consumed_edges();
    return std::any_of(record.begin(), record.end(), [e](const edge_ptr& c) { return c.Get() == e; });
}

void SymConstruction::RecordKnownEdges(const gobject_ptr& target)
{
    SymbolicConstructionContext* context = GetContext();
    if (!target || context == nullptr)
        return;
    for (edge* e = target->first_edge(); e != nullptr; e = target->next_edge(*e)) {
        if (!e->is_edge() || !WasConsumed(e))
            continue;
        const gobject* other = e->other_end(target.Get());
        // An edge without another end needs no further exact value.
        if (other == nullptr || other->has_state(gobject::kExactDone))
            context->AddKnownEdge(e);
    }
}

SymBasicGeomObj* SymConstruction::SymbolicPartOf(gobject* object)
{
    return dynamic_cast<SymBasicGeomObj*>(object);
}

const SymBasicGeomObj* SymConstruction::SymbolicPartOf(const gobject* object)
{
    return dynamic_cast<const SymBasicGeomObj*>(object);
}
