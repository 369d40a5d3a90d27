#pragma once
// A regular polygon, held by its centre point, its first vertex point and
// its vertex count; vertex k is the first vertex turned about the centre by
// -2 pi k / n. Other points are tied to it by n-gon centre, vertex and side
// constraints.

#include "engine/graph/gobject.h"

class gngon : public vertex
{
public:
    // The default pattern polygon: no points, three vertices.
    gngon() = default;
    gngon(gobject* centre, gobject* first_vertex, int count);

    int type_code() const override { return 75; }
    int solver_category() const override { return 16; }
    // Removed with its centre, its first vertex or a point tied to a vertex.
    bool propagate_removal() override;
    // Marked when every point tied to a vertex is selected or marked.
    void propagate_group_mark() override;
    void unmark_parts() override;
    gobject* copy_for(constraint_engine& target) override;
    // Free with only its centre constraint left; placed from one or two
    // vertices, or from the centre and one vertex.
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    void set_value_from(const gobject& other) override;

    gobject* centre() const { return centre_.Get(); }
    gobject* first_vertex() const { return first_vertex_.Get(); }
    int count() const { return count_; }
    // Whether vertex k (a negative k counts back from n) is one of 0..n-1.
    bool index_in_range(int k) const;
    // Whether the vertex numbers a vertex or side constraint carries are in
    // range; other edges pass.
    bool edge_in_range(const edge* e) const;

protected:
    void set_count(int n) { count_ = n; }

private:
    gobject_ptr centre_;
    gobject_ptr first_vertex_;
    int count_ = 3;
};

// The regular polygon both points are tied to (by centre or vertex
// constraints), or null.
gngon* common_ngon(const gobject& a, const gobject& b);

// Whether the vertex or node numbers of a constraint of `self` fit the
// regular polygon or curve approximation at its far end; other constraints
// pass.
bool far_indices_in_range(const edge* e, const gobject* self);
