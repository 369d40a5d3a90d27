#pragma once
// The placements of a regular polygon from its centre, vertex and side
// constraints. They move the polygon's centre point and first vertex point;
// vertex k is the first vertex turned about the centre by -2 pi k / n.
// Also the point placed at a vertex of a placed polygon.

#include "engine/construct/point_construction.h"
#include "geom/s_line.h"

class gngon;

// p turned by angle about centre: the image under
// transform::RotationAbout(angle, centre), number for number, without
// building the transform's inverse map.
s_point point_rotated_about(const s_point& p, const SCReal& angle, const s_point& centre);

// The line through p whose normal is the normal of `line` turned by angle.
s_line line_through_point_rotated(const s_line& line, const SCReal& angle, const s_point& p);

// Shared base: the target polygon and its constraints, in order.
class ngon_construction : public construction
{
public:
    void invalidate() override { invalidate_with_target(*target_); }
    void set_target_freedom() override { set_freedom(*target_, 0); }
    gobject_ptr target() const override { return target_; }
    ~ngon_construction() override;

protected:
    ngon_construction(gngon* target, edge* first, edge* second);
    // The far end of a constraint seen from the polygon.
    gobject* far_end(const edge_ptr& e) const;
    // Writes the polygon's centre point and first vertex point (no marks).
    void place_centre(const s_point& c) const;
    void place_first_vertex(const s_point& p) const;
    s_point centre_position() const;

    gngon* ngon_; // held by target_
    gobject_ptr target_;
    edge_ptr first_;
    edge_ptr second_;
    gobject_ptr first_input_;
    gobject_ptr second_input_;
};

// The centre point takes the position of the point bound as centre.
class construct_ngon_center : public ngon_construction
{
public:
    construct_ngon_center(gngon* target, edge* centre) : ngon_construction(target, centre, nullptr) {}
    bool inputs_ready() const override { return ready(first_input_); }
    void construct() override;
    void refresh() override;
};

// From one vertex constraint: the polygon's own first vertex turns onto
// vertex k; any other point moves the centre onto it.
class construct_ngon_p : public ngon_construction
{
public:
    construct_ngon_p(gngon* target, edge* vertex) : ngon_construction(target, vertex, nullptr) {}
    bool inputs_ready() const override { return ready(first_input_); }
    void construct() override;
    void refresh() override;
    int vertex_index() const { return index_; }

protected:
    int index_ = 0;
};

// From the centre and one vertex.
class construct_ngon_center_p : public ngon_construction
{
public:
    construct_ngon_center_p(gngon* target, edge* centre, edge* vertex)
        : ngon_construction(target, centre, vertex)
    {
    }
    bool inputs_ready() const override { return ready(first_input_, second_input_); }
    void construct() override;
    void refresh() override;

protected:
    int index_ = 0;
};

// From the centre and the line of one side.
class construct_ngon_center_side : public ngon_construction
{
public:
    construct_ngon_center_side(gngon* target, edge* centre, edge* side)
        : ngon_construction(target, centre, side)
    {
    }
    bool inputs_ready() const override { return ready(first_input_, second_input_); }
    void construct() override;
    void refresh() override;

protected:
    int first_index_ = 0;
    int second_index_ = 0;
};

// From two vertices.
class construct_ngon_p_p : public ngon_construction
{
public:
    construct_ngon_p_p(gngon* target, edge* first, edge* second) : ngon_construction(target, first, second) {}
    bool inputs_ready() const override { return ready(first_input_, second_input_); }
    void construct() override;
    void refresh() override;

protected:
    int first_index_ = 0;
    int second_index_ = 0;
};

// A point at a vertex of a placed polygon.
class construct_c_ngon_special_point : public point_construction
{
public:
    construct_c_ngon_special_point(gbasic_geomobj* target, edge* vertex, bool centre = false);
    ~construct_c_ngon_special_point() override;

    bool inputs_ready() const override { return ready(ngon_); }
    void construct() override;
    void refresh() override;

protected:
    edge_ptr edge_;
    gobject_ptr ngon_;
    uint8_t centre_;
};
