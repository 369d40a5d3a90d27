#pragma once
// Common base of the vertices that carry a plain numeric value: points,
// lines, segments, vectors and circles. The value is a numeric_point_state;
// constructions and drags replace `current` through the store operations,
// which keep the record it replaced as `previous` where they say so.

#include "engine/graph/gobject.h"
#include "engine/numeric_point_state.h"

// What the basic objects need from a transformation vertex to map
// themselves. The transformation kinds implement it; an object that is not
// one gives no image.
class numeric_transformation
{
public:
    virtual ~numeric_transformation() = default;
    virtual transform numeric_transform() const = 0;
    // Whether circles map to circles (similarities).
    virtual bool keeps_circles() const = 0;
};

class gbasic_geomobj : public vertex
{
public:
    int effective_kind() const override { return current_.kind; }
    void save_state() override;
    int restore_state() override;
    SCReal radius_value() const override { return current_.value3; }
    s_vector as_vector() const override { return current_.vector(); }
    s_point as_point() const override { return current_.point(); }
    s_line as_line() const override { return current_.line(); }
    s_circle as_circle() const override { return current_.circle(); }
    void transform_numeric(const transform& t) override;
    void place_transformed(gobject& image, const transform& t, bool inverse, int mode) override;
    bool equal_value(const gobject& other) const override;
    void set_value_from(const gobject& other) override;
    // Called after transform_numeric has mapped the value.
    virtual void after_transform() {}

    // Store operations. set_point and set_geometry set valid and has_value;
    // set_geometry and set_parameter keep the replaced record as previous.
    void set_point(const s_point& p);
    void set_geometry(const s_line& line);
    void set_parameter(const SCReal& t);
    // Radius only, kind and centre kept, the replaced record kept as previous;
    // no marks are set (the circle constructions set them when they succeed).
    void set_radius(const SCReal& r);
    void save_previous() { previous_ = current_; }
    // The record replaced wholesale, the old one kept as previous; no marks.
    void set_record(const numeric_point_state& record)
    {
        previous_ = current_;
        current_ = record;
    }

    // The record put back as it was, the previous one kept: an object that
    // a trial moved stands again where it stood before it.
    void put_back(const numeric_point_state& record) { current_ = record; }

    const numeric_point_state& current() const { return current_; }
    const numeric_point_state& previous() const { return previous_; }
    // The previous record read as a line.
    s_line previous_line() const { return previous_.line(); }

protected:
    gbasic_geomobj() = default;
    // Marks a stored result: valid and has_value.
    void mark_stored();
    // An independent object of the same kind for another graph: the value,
    // the flag words and the name are copied; the copy is added to `target`
    // and cached. Null when `target` refuses it.
    gobject* register_copy(gbasic_geomobj* copy, constraint_engine& target);
    // Adds `image` to the engine as the image of this object under
    // `transformation`, linked to it by image edges, and tells the collector.
    // Null when the engine refuses it.
    gobject* add_linked_image(constraint_engine& engine, gobject& transformation, gobject_ptr image,
                              image_collector* collector);

    numeric_point_state current_;
    numeric_point_state previous_;
    numeric_point_state saved_;
};

// The transform of a transformation vertex, or false when the object is not
// one.
bool numeric_transform_of(const gobject& transformation, transform& out, bool* keepsCircles = nullptr);

// Adds `image` to the engine as the image of `source` under `transformation`,
// linked to it by image edges, and tells the collector. Null when the engine
// refuses it.
gobject* link_image(constraint_engine& engine, gobject& source, gobject& transformation, gobject_ptr image,
                    image_collector* collector);

// Finishes a copy of `original` for another graph whose value is already set:
// the flag words and the name are copied, the copy is added to `target` and
// cached on the original. Null (the copy deleted) when `target` refuses it.
gobject* register_value_copy(gobject& original, gobject_ptr copy, constraint_engine& target);
