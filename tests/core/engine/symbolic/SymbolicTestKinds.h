#pragma once
// Small symbolic stand-ins for the context's, the notifiers' and the
// framework's tests: a point vertex with an exact position, symbolic edges
// that carry exact values, the graph access that makes and reads them, and
// two symbolic constructions (a free point, and a point at a given distance
// from one other point with a free angle).

#include <memory>
#include <string>
#include <vector>

#include "engine/construct/construction.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/gcoordinates.h"
#include "engine/graph/gdistance.h"
#include "engine/graph/gline_equation.h"
#include "engine/graph/gobject.h"
#include "engine/graph/gradius.h"
#include "engine/symbolic/SymConstruction.h"
#include "engine/symbolic/SymEdge.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "engine/symbolic/SymbolicGraphAccess.h"
#include "geom/SymLine.h"
#include "geom/SymPoint.h"

namespace sym_test {

using run_log = std::vector<std::wstring>;

// A point with a numeric position and an exact one. It is free when no
// unprocessed constraint bears on it, unless marked derived: then it is
// built at a distance from the other end of its one distance edge.
class point : public vertex
{
public:
    explicit point(const s_point& p, const wchar_t* name = L"") : position(p)
    {
        if (*name != 0)
            set_name(SCName(std::wstring(name)));
    }

    int type_code() const override { return kCodePoint; }
    int solver_category() const override { return 14; }
    s_point as_point() const override { return position; }
    s_vector as_vector() const override { return position; }
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;

    s_point position;
    SymPoint exact;
    bool derived = false;
    SymConstructionFormulas* formulas = nullptr;
    run_log* log = nullptr;
};

// Symbolic twins of the graph's edges: the numeric edge plus its exact value.
class distance : public gdistance, public SymEdge
{
public:
    distance(gobject* a, gobject* b, const SymScalar& v) : gdistance(a, b, v.GetValue()), value(v) {}
    SymScalar Value() const override { return value; }
    SymScalar value;
};

class radius : public gradius, public SymEdge
{
public:
    radius(gobject* c, const SymScalar& v) : gradius(c, v.GetValue()), value(v) {}
    SymScalar Value() const override { return value; }
    SymScalar value;
};

class coordinates : public gcoordinates
{
public:
    coordinates(gobject* p, const SymVector& v) : gcoordinates(p, v.ToNumeric()), value(v) {}
    SymVector value;
};

class line_equation : public gline_equation
{
public:
    line_equation(gobject* l, const SymLine& line, const SymScalar& v)
        : gline_equation(l, line.ToNumeric()), value(v)
    {
    }
    SymScalar value;
};

class graph_access : public SymbolicGraphAccess
{
public:
    bool SymbolicPoint(const gobject& object, SymPoint& out) const override
    {
        const auto* p = dynamic_cast<const point*>(&object);
        if (p == nullptr)
            return false;
        out = p->exact;
        return true;
    }
    bool SymbolicLine(const gobject&, SymLine&) const override { return false; }
    bool SetSymbolicPosition(gobject& object, const SymPoint& position) override
    {
        auto* p = dynamic_cast<point*>(&object);
        if (p != nullptr)
            p->exact = position;
        return p != nullptr;
    }
    edge* NewDistance(gobject* a, gobject* b, const SymScalar& v) override { return new distance(a, b, v); }
    edge* NewRadius(gobject* c, const SymScalar& v) override { return new radius(c, v); }
    edge* NewCoordinates(gobject* p, const SymVector& v) override { return new coordinates(p, v); }
    edge* NewAnimation(gobject*, gobject*, const SymScalar&) override { return nullptr; }
    edge* NewLineEquation(gobject* l, const SymLine& line, const SymScalar& v) override
    {
        return new line_equation(l, line, v);
    }
    edge* NewAngle(gobject*, gobject*, const SymScalar&) override { return nullptr; }
    bool EdgeScalar(const edge& e, SymScalar& out) const override
    {
        if (const auto* l = dynamic_cast<const line_equation*>(&e)) {
            out = l->value;
            return true;
        }
        return false;
    }
    bool EdgeVector(const edge& e, SymVector& out) const override
    {
        const auto* c = dynamic_cast<const coordinates*>(&e);
        if (c != nullptr)
            out = c->value;
        return c != nullptr;
    }
    bool IsAxisLineEquation(const edge&) const override { return false; }
    bool ParameterOfPointOnCurve(const gobject&, const gobject&, SymScalar&) const override { return false; }
};

// The free point: placed by the context, exact value done.
class free_point : public SymConstructionOn<null_construction, true, false>
{
public:
    free_point(SymConstructionFormulas* formulas, point* target, run_log* log)
        : SymConstructionOn(formulas, target), log_(log)
    {
    }
    void construct() override
    {
        GetContext()->PlaceFreePoint(target());
        target()->set_state(gobject::kExactDone);
        if (log_ != nullptr)
            log_->push_back(target()->name().GetText());
    }
    void refresh() override
    {
        ++refreshes;
        SymConstructionOn::refresh();
    }
    int refreshes = 0;

private:
    run_log* log_;
};

// A point at the distance of its edge from the edge's other end, at the
// angle it is drawn: exact value (other) + d (cos φ, sin φ) with a new curve
// parameter φ; built only when the other end has its exact value.
class at_distance : public construction, public SymConstruction
{
public:
    at_distance(SymConstructionFormulas* formulas, point* target, edge* e, run_log* log)
        : SymConstruction(formulas), target_(target), edge_(e), log_(log)
    {
    }
    bool inputs_ready() const override { return ready(other()); }
    void construct() override;
    void after_construct() override { RecordKnownEdges(target()); }
    int free_parameter_count() const override { return 1; }
    void refresh() override { ++refreshes; }
    gobject_ptr target() const override { return target_; }
    gobject_ptr other() const { return edge_->other_end(target_.Get()); }
    int refreshes = 0;

private:
    RefCountPtr<point> target_;
    edge_ptr edge_;
    run_log* log_;
};

} // namespace sym_test
