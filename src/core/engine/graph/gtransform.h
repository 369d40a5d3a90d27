#pragma once
// Transformations as vertices of the figure: a rotation or dilatation about
// a centre, a reflection in a line, a translation by a vector. Each holds the
// numeric transform it stands for and the parameters it is rebuilt from; a
// definition edge ties it to the object that defines it, and a pair of image
// links ties it to every object it maps and that object's image.

#include "engine/graph/gbasic_geomobj.h"
#include "geom/transform.h"

class gtransform : public vertex, public numeric_transformation
{
public:
    explicit gtransform(int keepsCircles = 0) : keeps_circles_(keepsCircles) {}

    int type_code() const override { return 29; }
    // Takes remove_mark when the object at a definition edge carries it.
    bool propagate_removal() override;
    void save_state() override;
    int restore_state() override;
    void mark_dependent() override { set_state(kRemoveCandidate); }
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    // Composes t after the current transform.
    void transform_numeric(const transform& t) override;

    transform numeric_transform() const override { return current_; }
    bool keeps_circles() const override { return keeps_circles_ != 0; }

    // Recomputes the transform from the parameters and stores it.
    virtual void rebuild() {}
    // What the pair (object, image) says about the parameter; success false
    // and the default for a pair the kind does not handle. Changes nothing.
    virtual SCReal parameter_from_pair(const gobject& object, const gobject& image, bool& success) const;

    // Stores the transform: has_value set, valid while the determinant is
    // finite.
    void set_transform(const transform& t);
    const transform& current_transform() const { return current_; }
    // The object at the other end of the first definition edge, or null.
    gobject* defining_object() const;

protected:
    // The kinds' parameters: copied into their saved copies, and exchanged.
    virtual void save_parameters() {}
    virtual void exchange_parameters() {}

private:
    transform current_;
    transform saved_;
    int32_t keeps_circles_;
};

// A rotation or dilatation: a centre and one parameter (angle or factor).
class gcentral_transform : public gtransform
{
public:
    gcentral_transform(const s_point& centre, const SCReal& parameter);

    bool make_construction(std::unique_ptr<construction>& out, bool create) override;

    const s_point& centre() const { return centre_; }
    void set_centre(const s_point& c) { centre_ = c; }
    const SCReal& parameter() const { return parameter_; }
    void set_parameter(const SCReal& p) { parameter_ = p; }
    // The mean of what the successful source-image pairs say about the
    // parameter; the own parameter when none succeeds.
    SCReal average_parameter_from_images() const;

protected:
    void save_parameters() override;
    void exchange_parameters() override;

    s_point centre_;
    s_point saved_centre_;
    SCReal parameter_;
    SCReal saved_parameter_;
};

class grotation : public gcentral_transform
{
public:
    grotation(const s_point& centre, const SCReal& angle);

    int type_code() const override { return 32; }
    int solver_category() const override { return 9; }
    bool keeps_circles() const override { return true; }
    void rebuild() override;
    // Points: the counter-clockwise angle at the centre from object to
    // image; lines: the difference of their angles; in [0, 2 pi).
    SCReal parameter_from_pair(const gobject& object, const gobject& image, bool& success) const override;
};

class gdilatation : public gcentral_transform
{
public:
    gdilatation(const s_point& centre, const SCReal& factor);

    int type_code() const override { return 33; }
    int solver_category() const override { return 8; }
    bool keeps_circles() const override { return true; }
    void rebuild() override;
    // Points: the projection of image onto object seen from the centre;
    // lines: the same for the centre's feet on them. 1 when the object sits
    // at the centre.
    SCReal parameter_from_pair(const gobject& object, const gobject& image, bool& success) const override;
};

class greflection : public gtransform
{
public:
    explicit greflection(const s_line& axis);

    int type_code() const override { return 31; }
    bool keeps_circles() const override { return true; }
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    void rebuild() override;

    const s_line& axis() const { return axis_; }
    void set_axis(const s_line& l) { axis_ = l; }

protected:
    void save_parameters() override { saved_axis_ = axis_; }
    void exchange_parameters() override;

private:
    s_line axis_;
    s_line saved_axis_;
};

class gtranslation : public gtransform
{
public:
    explicit gtranslation(const s_vector& v);

    int type_code() const override { return 30; }
    bool keeps_circles() const override { return true; }
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    s_vector as_vector() const override { return vector_; }
    void rebuild() override;

    void set_vector(const s_vector& v) { vector_ = v; }

protected:
    void save_parameters() override { saved_vector_ = vector_; }
    void exchange_parameters() override;

private:
    s_vector vector_;
    s_vector saved_vector_;
};

// Whether the object is a transformation vertex (type codes 29 to 33, or one
// that gives a numeric transform).
bool is_transformation(const gobject* object);
