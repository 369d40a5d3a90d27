#pragma once
// Reports of the free parameters a run introduces, each with the quantity of
// the figure it stands for (d[0] the distance of a free point from the
// origin, u[0] and v[0] its coordinates, r[0] a radius ...). The construction
// context tells its own store about each one while the run builds exact
// values; the engine later replays the store to a notifier of the caller's,
// which keeps those whose value mentions a variable it is interested in.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graph/gob_list.h"
#include "engine/graph/gobject.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/OrderedSymScalarList.h"
#include "geom/SymVector.h"

class SymbolicGraphAccess;

class AddedVariableNotifier
{
public:
    virtual ~AddedVariableNotifier() = default;

    // The operations in the order of their design.
    virtual void Clear() = 0;
    virtual bool Accepts(const SymScalar& value) const = 0;
    virtual void OnDistance(gobject_ptr a, gobject_ptr b, SymScalar value) = 0;
    virtual void OnDirectionBetweenPoints(gobject_ptr a, gobject_ptr b, SymScalar value) = 0;
    virtual void OnRadius(gobject_ptr circle, SymScalar value) = 0;
    virtual void OnCoordinates(gobject_ptr point, SymVector value) = 0;
    virtual void OnAnimation(gobject_ptr object, gobject_ptr curve, SymScalar value) = 0;
    virtual void OnLineEquation(gobject_ptr line, SymScalar value) = 0;
    virtual void Replay(AddedVariableNotifier& receiver) = 0;

    // OnCoordinates when either component is accepted.
    void ReportCoordinates(const gobject_ptr& point, const SymVector& value);
    // OnDirectionBetweenPoints when the value is accepted.
    void ReportDirectionBetweenPoints(const gobject_ptr& a, const gobject_ptr& b, const SymScalar& value);
};

// The context's record of a run's parameters: each report is kept as a new
// constraint edge of its kind, in the order of the reports, until Clear.
class StoreAddedVariablesNotifier : public AddedVariableNotifier
{
public:
    // The access makes the symbolic edges and reads them back; without one
    // only directions between points are stored.
    explicit StoreAddedVariablesNotifier(SymbolicGraphAccess* access = nullptr) : m_access(access) {}

    void SetGraphAccess(SymbolicGraphAccess* access) { m_access = access; }

    void Clear() override;
    bool Accepts(const SymScalar&) const override { return true; }
    void OnDistance(gobject_ptr a, gobject_ptr b, SymScalar value) override;
    void OnDirectionBetweenPoints(gobject_ptr a, gobject_ptr b, SymScalar value) override;
    void OnRadius(gobject_ptr circle, SymScalar value) override;
    void OnCoordinates(gobject_ptr point, SymVector value) override;
    void OnAnimation(gobject_ptr object, gobject_ptr curve, SymScalar value) override;
    // Lines and segments only; other kinds are ignored.
    void OnLineEquation(gobject_ptr line, SymScalar value) override;
    // Every stored edge, in order, to the receiver's operation of its kind
    // when the receiver accepts its value. Replaying into the store itself
    // does nothing.
    void Replay(AddedVariableNotifier& receiver) override;

    const gob_list& StoredEdges() const { return m_edges; }
    // How many edges and held ends are stored, and dropping what was stored
    // after such a count.
    std::int32_t EdgeCount() const { return m_edges.count_all(); }
    std::size_t EndCount() const { return m_ends.size(); }
    void Truncate(std::int32_t edges, std::size_t ends);

private:
    void Store(edge* e);
    bool ScalarOf(const edge& e, SymScalar& out) const;

    SymbolicGraphAccess* m_access; // not owned; may be null
    gob_list m_edges;
    // The stored edges' ends, held so that a replay after the objects left
    // the graph still hands out live objects.
    std::vector<gobject_ptr> m_ends;
};

// A receiver that keeps the reports whose value mentions one of its
// variables. The document's handler derives from it, fills the set and
// overrides the On* operations; here they do nothing.
class AddedVariableInExpressionNotifier : public AddedVariableNotifier
{
public:
    // The variables of interest: those of the expression are added.
    void AddVariablesOf(const SymScalar& expression);
    const OrderedSymScalarSet& Variables() const { return m_variables; }

    void Clear() override {}
    // A variable: whether the set holds it; any other value: whether one of
    // its variables is in the set. Numbers are refused.
    bool Accepts(const SymScalar& value) const override;
    void OnDistance(gobject_ptr, gobject_ptr, SymScalar) override {}
    void OnDirectionBetweenPoints(gobject_ptr, gobject_ptr, SymScalar) override {}
    void OnRadius(gobject_ptr, SymScalar) override {}
    void OnCoordinates(gobject_ptr, SymVector) override {}
    void OnAnimation(gobject_ptr, gobject_ptr, SymScalar) override {}
    void OnLineEquation(gobject_ptr, SymScalar) override {}
    void Replay(AddedVariableNotifier&) override {}

protected:
    OrderedSymScalarSet m_variables;
};
