#pragma once
// The parts of a regular n-gon: its centre, one of its vertices (by index)
// and one of its sides (by the indices of its two vertices).

#include "engine/graph/gobject.h"

class gngon_center : public edge
{
public:
    gngon_center(gobject* centre, gobject* ngon);
    int type_code() const override { return 76; }
    int solver_category() const override { return 37; }
    edge* clone_onto(gobject* a, gobject* b) const override { return new gngon_center(a, b); }
};

class gngon_point : public edge
{
public:
    gngon_point(gobject* point, gobject* ngon, int index);
    int type_code() const override { return 77; }
    int solver_category() const override { return 38; }
    edge* clone_onto(gobject* a, gobject* b) const override { return new gngon_point(a, b, index_); }
    int vertex_index() const { return index_; }
    void set_vertex_index(int index) { index_ = index; }

private:
    int index_;
};

class gngon_side : public edge
{
public:
    gngon_side(gobject* side, gobject* ngon, int first_index, int second_index);
    int type_code() const override { return 78; }
    int solver_category() const override { return 39; }
    edge* clone_onto(gobject* a, gobject* b) const override { return new gngon_side(a, b, first_, second_); }
    int first_index() const { return first_; }
    int second_index() const { return second_; }

private:
    int first_;
    int second_;
};
