/*
 * Passes on newly assigned values that a receiver cares about, and can record them as graph edges
 * to be replayed later. The Report methods ask Accepts before calling the matching On method. The
 * storing notifier turns each call into an edge, and Replay reads the edges back and offers their
 * values to another notifier. The expression notifier accepts only values sharing a variable with
 * the expressions given to it beforehand.
 */
#include "engine/symbolic/AddedVariableNotifier.h"

#include "engine/symbolic/SymDirectionBetweenPoints.h"
#include "engine/symbolic/SymEdge.h"
#include "engine/symbolic/SymbolicGraphAccess.h"
#include "expr/core/RValue.h"
#include "geom/SymLine.h"

// --- AddedVariableNotifier ----------------------------------------------------

void AddedVariableNotifier::ReportCoordinates(const gobject_ptr& point, const SymVector& value)
{
    // One accepted coordinate is enough, and the whole vector is then passed on, so a receiver may
    // get a coordinate it would not have accepted alone.
    if (Accepts(value.GetX()) || Accepts(value.GetY()))
        OnCoordinates(point, value);
}

void AddedVariableNotifier::ReportDirectionBetweenPoints(const gobject_ptr& a, const gobject_ptr& b,
                                                         const SymScalar& value)
{
    if (Accepts(value))
        OnDirectionBetweenPoints(a, b, value);
}

// --- StoreAddedVariablesNotifier ----------------------------------------------

void StoreAddedVariablesNotifier::Clear()
{
    m_edges.clear();
    m_ends.clear();
}

// Rolls the record back to an earlier state. Two counts are needed because an edge adds one or two
// ends: after edges with 2, 1 and 2 ends, dropping the last means passing 2 and 3. Both counts
// must come from the same moment, or edges and ends fall out of step.
void StoreAddedVariablesNotifier::Truncate(std::int32_t edges, std::size_t ends)
{
    m_edges.truncate(edges);
    if (ends < m_ends.size())
        m_ends.erase(m_ends.begin() + static_cast<std::ptrdiff_t>(ends), m_ends.end());
}

void StoreAddedVariablesNotifier::Store(edge* e)
{
    // A null edge leaves both lists untouched, which keeps them in step.
    if (e == nullptr)
        return;
    m_edges.append(e);
    m_ends.emplace_back(e->first());
    if (e->second() != nullptr)
        m_ends.emplace_back(e->second());
}

void StoreAddedVariablesNotifier::OnDistance(gobject_ptr a, gobject_ptr b, SymScalar value)
{
    if (m_access && a)
        Store(m_access->NewDistance(a.Get(), b.Get(), value));
}

void StoreAddedVariablesNotifier::OnDirectionBetweenPoints(gobject_ptr a, gobject_ptr b, SymScalar value)
{
    // This edge is built directly, so directions are recorded even when no graph access is set,
    // unlike the other kinds.
    if (a)
        Store(new SymDirectionBetweenPoints(a.Get(), b.Get(), value));
}

void StoreAddedVariablesNotifier::OnRadius(gobject_ptr circle, SymScalar value)
{
    if (m_access && circle)
        Store(m_access->NewRadius(circle.Get(), value));
}

void StoreAddedVariablesNotifier::OnCoordinates(gobject_ptr point, SymVector value)
{
    if (m_access && point)
        Store(m_access->NewCoordinates(point.Get(), value));
}

void StoreAddedVariablesNotifier::OnAnimation(gobject_ptr object, gobject_ptr curve, SymScalar value)
{
    if (m_access && object)
        Store(m_access->NewAnimation(object.Get(), curve.Get(), value));
}

void StoreAddedVariablesNotifier::OnLineEquation(gobject_ptr line, SymScalar value)
{
    if (!m_access || !line)
        return;
    const int code = line->type_code();
    // Only lines and segments are recorded; for other objects the call does nothing.
    if (code != gobject::kCodeLine && code != gobject::kCodeSegment)
        return;
    SymLine exact;
    // The line's symbolic form must be fetched first, because the new edge is built from it
    // together with the value.
    m_access->SymbolicLine(*line, exact);
    Store(m_access->NewLineEquation(line.Get(), exact, value));
}

bool StoreAddedVariablesNotifier::ScalarOf(const edge& e, SymScalar& out) const
{
    // Graph access is asked first; an edge it cannot read may still carry its own symbolic value.
    // If neither works, out must not be used.
    if (m_access && m_access->EdgeScalar(e, out))
        return true;
    if (const auto* symbolic = dynamic_cast<const SymEdge*>(&e)) {
        out = symbolic->Value();
        return true;
    }
    return false;
}

void StoreAddedVariablesNotifier::Replay(AddedVariableNotifier& receiver)
{
    // Replaying into itself would append to the list while it is being walked.
    if (&receiver == this)
        return;
    gob_list_iterator it(m_edges);
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live()) {
        if (!object->is_edge())
            continue;
        const auto& e = static_cast<const edge&>(*object);
        const gobject_ptr first(e.first());
        const gobject_ptr second(e.second());
        SymScalar value;
        switch (e.type_code()) {
        case gobject::kCodeDistance:
            if (ScalarOf(e, value) && receiver.Accepts(value))
                receiver.OnDistance(first, second, value);
            break;
        case gobject::kCodeRadius:
            if (ScalarOf(e, value) && receiver.Accepts(value))
                receiver.OnRadius(first, value);
            break;
        case gobject::kCodeAnimation:
            if (ScalarOf(e, value) && receiver.Accepts(value))
                receiver.OnAnimation(first, second, value);
            break;
        case gobject::kCodeCoordinates: {
            SymVector vector;
            // Coordinates go through the Report method, which does the Accepts test itself; the
            // scalar kinds call the On methods directly and so test here.
            if (m_access && m_access->EdgeVector(e, vector))
                receiver.ReportCoordinates(first, vector);
            break;
        }
        case gobject::kCodeLineEquation:
            if (ScalarOf(e, value) && receiver.Accepts(value))
                receiver.OnLineEquation(first, value);
            break;
        case SymDirectionBetweenPoints::kTypeCode:
            if (ScalarOf(e, value) && receiver.Accepts(value))
                receiver.OnDirectionBetweenPoints(first, second, value);
            break;
        default:
            break;
        }
    }
}

// --- AddedVariableInExpressionNotifier ----------------------------------------

void AddedVariableInExpressionNotifier::AddVariablesOf(const SymScalar& expression)
{
    // Variables add up over repeated calls, so one notifier can watch several expressions.
    expression.GetVariables(m_variables);
}

bool AddedVariableInExpressionNotifier::Accepts(const SymScalar& value) const
{
    const RValue* node = value.GetNode();
    // With no variables gathered yet, nothing is accepted.
    if (node == nullptr || m_variables.GetCount() == 0)
        return false;
    // A value that is a lone variable is looked up directly, which spares building two sets.
    if (node->Kind() == RValue::kVariable)
        return m_variables.ContainsEqual(value);
    OrderedSymScalarSet variables;
    value.GetVariables(variables);
    OrderedSymScalarSet common;
    // With x and y gathered, y + z shares y and is accepted, while the constant 3 has no variables
    // and is refused.
    m_variables.IntersectInto(variables, common);
    return common.GetCount() != 0;
}
