#pragma once
// A conic that stands on its own: its value is a whole numeric conic record
// (defining points, coefficients and kind word). It is what a circle becomes
// under a map that does not keep circles and what any conic's image is. It
// also answers the curve queries of the drawing and of the point-on-curve
// constructions: point at a parameter, nearest point, tangent, circle of
// curvature, bounding box and the visible parameter interval of a branch.

#include "engine/graph/gobject.h"
#include "geom/s_ellipse.h"

class gellipse : public vertex
{
public:
    static constexpr int kTypeCode = 2;
    // Conic values closer than this (coefficients compared up to a common
    // factor) are equal.
    static constexpr double kEqualTolerance = 0.001;

    // The unit circle.
    gellipse();
    explicit gellipse(const s_ellipse& conic);

    int type_code() const override { return kTypeCode; }
    int solver_category() const override { return 13; }
    // Moves the conic, coefficients included.
    void translate_by(const s_vector& v) override;
    void save_state() override;
    int restore_state() override;
    gobject* copy_for(constraint_engine& target) override;
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    void transform_numeric(const transform& t) override;
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;
    // Writes this conic, mapped by t (its inverse when `inverse` is set), into
    // a conic image; the mode is not used.
    void place_transformed(gobject& image, const transform& t, bool inverse, int mode) override;
    // The extreme x and y values of a real ellipse; false (region untouched)
    // for every unbounded or empty conic.
    bool bounding_region(s_region& out) const override;
    bool intersects_region(const s_region& region) const override;
    // Against conics and circles, up to a common factor of the coefficients.
    bool equal_value(const gobject& other) const override;
    void set_value_from(const gobject& other) override;
    // Any conic or circle kind.
    bool interchangeable_with(const gobject& other) const override;
    s_point point_at(const SCReal& t) const override;
    // The projection of p (see project) and the parameter of the conic's
    // kind: the eccentric angle of p for an ellipse, the inverse of the
    // parametrisation at the projected point otherwise; t is left alone for
    // a kind without a parametrisation.
    s_point nearest_point(const s_point& p, SCReal& t) const override;
    int conic_kind() const override { return conic_.kind; }

    // The point of the conic towards p.
    s_point project(const s_point& p) const;
    // The tangent at the projection of p; its normal is the gradient of the
    // conic's form, taken with a positive leading coefficient, so that it
    // points out of an ellipse. t is not used.
    s_line tangent_at(const s_point& p, const SCReal& t) const;
    // The circle of curvature at p, from the ellipse formulas whatever the
    // kind. A degenerate conic, a vanishing speed or a vanishing curvature
    // sets flag to 1 and answers the default circle; flag is 0 otherwise.
    s_circle circle_at(const s_point& p, const SCReal& t, int& flag) const;
    // The parameter of a point of a hyperbola, the inverse of (sec t, tan t).
    SCReal hyperbola_parameter(const s_point& q) const;
    // The parameter of a point of a parabola, the inverse of (t/2, t^2/4); 0
    // when vertex and focus (nearly) coincide.
    SCReal parabola_parameter(const s_point& q) const;
    // The parameter interval of the unit hyperbola branch (cosh u, sinh u),
    // u >= 0, or of the unit parabola half y = x^2, x >= 0, that the region
    // mapped back through `frame` allows; false when no part can be visible.
    static bool hyperbola_parameter_range(const s_region& region, const transform& frame, SCReal& low,
                                          SCReal& high);
    static bool parabola_parameter_range(const s_region& region, const transform& frame, SCReal& low,
                                         SCReal& high);

    const s_ellipse& conic() const { return conic_; }
    // Stores the whole record; sets no marks.
    void set_conic(const s_ellipse& conic) { conic_ = conic; }
    // Marks a stored result: valid and has_value.
    void mark_stored();

protected:
    // The copy's value, flag words and name taken from this object; added to
    // `target` and cached. Null when `target` refuses it.
    gobject* register_copy(gellipse* copy, constraint_engine& target);

    s_ellipse conic_;
    s_ellipse saved_conic_;
};

// The numeric conic of a conic object; false for any other object.
bool GetEngineConicEllipse(const gobject& object, s_ellipse& out);
