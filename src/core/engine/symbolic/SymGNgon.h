#pragma once
// A regular polygon of the figure with an exact vertex count, which may be a
// variable: the numeric polygon on its centre and first vertex points, its
// exact circumradius, area and side length, and the vertex numbers of the
// points tied to it.

#include "engine/graph/gngon.h"
#include "engine/graph/gngon_center.h"
#include "engine/graph/gob_list.h"
#include "engine/symbolic/QuantitativeSymEdge.h"
#include "engine/symbolic/SymGeomObj.h"

#include <vector>

class SymGNgon : public gngon, public SymGeomObj, public QuantitativeSymEdge
{
public:
    // The numeric count is the exact count's number rounded down; a count
    // below 3 throws std::invalid_argument.
    SymGNgon(SymConstructionFormulas* formulas, gobject* centre, gobject* first_vertex,
             const SymScalar& count);

    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    void bind_value_nodes(VariableEngine& engine) override;
    void update_from_nodes(VariableEngine& engine) override { update_from_node(engine); }
    void register_nodes(VariableEngine& engine) override { register_node(engine); }
    bool has_bound_nodes() const override { return is_bound(); }

    // QuantitativeSymEdge: the exact count.
    SymScalar Value() const override { return SymScalar(); }
    const SymScalar& value_ref() const override { return count_exact_; }
    SymScalar& value_ref() override;
    void set_value(const SymScalar& s) override { count_exact_ = s; }
    void set_number(const SCReal& x) override;
    SCReal current_measure_value() const override { return count_exact_.GetValue(); }

    const SymScalar& ExactCount() const { return count_exact_; }
    // The distance from the centre to the first vertex (a recorded one when
    // the construction context holds it).
    SymScalar Circumradius() const;
    // 2 R sin(pi / n).
    SymScalar SideLength() const;
    // n R^2 sin(2 pi / n) / 2.
    SymScalar Area() const;
    // One triangle of the centre and two neighbouring vertices.
    SymScalar TriangleArea() const;
    // k itself when k >= 0, n + k otherwise.
    SymScalar IndexScalar(int k) const;
    // The lowest and highest vertex numbers of the tied points (0, 0 without).
    void IndexRange(int& lowest, int& highest) const;
    // Entry (k - lowest) holds the point tied as vertex k.
    void VertexTable(std::vector<gobject*>& table) const;
    // Whether the count is not a plain number and the tied vertex numbers
    // run from negative to positive.
    bool OpenCount(int& lowest, int& highest) const;
    bool IsClosingSide(int i, int j) const;
    // Records the exact side length between neighbouring tied vertices.
    void RecordSideLengths();
    // Calls visit(tie) for every live vertex tie, in the edge list's order,
    // in one walk of the list (a polygon may carry a thousand ties).
    template <class F> void ForEachVertexTie(F&& visit) const
    {
        if (edge_list() == nullptr)
            return;
        gob_list_iterator it(*edge_list());
        for (gobject* e = it.first_live(); e != nullptr; e = it.next_live())
            if (e->is_edge() && e->type_code() == kCodeVertexTie)
                visit(static_cast<const gngon_point&>(*e));
    }

private:
    static constexpr int kCodeVertexTie = 77;

    SymScalar count_exact_;
};
