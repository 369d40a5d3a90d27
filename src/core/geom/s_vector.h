#pragma once

#include "expr/numbers/SCReal.h"
#include "geom/s_geometry.h"

// Numeric two-dimensional vector on extended reals: displacements and
// directions of the numeric constructions, the drawing and the picking.
// Arithmetic is SCReal arithmetic, so infinite and indeterminate coordinates
// flow through every operation.
class s_vector : public s_geometry
{
public:
    s_vector() = default;
    s_vector(const SCReal& x_, const SCReal& y_) : x(x_), y(y_) {}

    // x for 0, y for 1, the finite 0 for any other index.
    SCReal Component(int index) const;

    // Euclidean length; exactly 0 when the sum of squares is not above 1e-12.
    SCReal Length() const;
    // Scales to unit length; a vector of length 0 (by Length) becomes (1, 0).
    void Normalize();
    s_vector Normalized() const;
    // The larger of |x| and |y|, |x| unless |y| > |x| on the stored doubles.
    SCReal MaxAbsComponent() const;

    s_vector& operator+=(const s_vector& v);
    s_vector& operator-=(const s_vector& v);
    s_vector& operator*=(const SCReal& s);

    static SCReal Dot(const s_vector& u, const s_vector& v);
    // Direction angle in [0, 2 pi).
    static SCReal Angle(const s_vector& v);
    // (-y, x) normalised: the left-hand perpendicular; (0, 0) gives (1, 0).
    static s_vector UnitNormal(const s_vector& v);
    static SCReal Distance(const s_vector& a, const s_vector& b);

    SCReal x;
    SCReal y;
};

// Exact equality: both coordinates have the same kind and the same stored
// double. Comparing the doubles alone would make (plus infinity, 0) equal to
// (1, 0), since an infinity stores +-1.
bool operator==(const s_vector& u, const s_vector& v);
bool operator!=(const s_vector& u, const s_vector& v);

s_vector operator-(const s_vector& v);
s_vector operator+(const s_vector& u, const s_vector& v);
s_vector operator-(const s_vector& u, const s_vector& v);
s_vector operator*(const SCReal& s, const s_vector& v);
s_vector operator*(const s_vector& v, const SCReal& s);

// z component of the cross product: u.x * v.y - u.y * v.x.
SCReal Cross(const s_vector& u, const s_vector& v);
// Counter-clockwise turn from u to v in [0, 2 pi); equal directions give 0.
SCReal AngleBetween(const s_vector& u, const s_vector& v);
