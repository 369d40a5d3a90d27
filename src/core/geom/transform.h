#pragma once

#include "geom/s_point.h"
#include "geom/s_vector.h"

#include <array>

class s_circle;
class s_line;
class s_region;

// Numeric affine map of the plane, carrying its inverse alongside so that the
// images of lines and conics (which need the inverse) cost no inversion. The
// inverse is never computed: constructors supply it, composition multiplies
// the inverses in reverse order and Invert swaps the two matrices. Nothing
// checks that they are inverses of each other.
class transform : public s_geometry
{
public:
    using Matrix = std::array<std::array<SCReal, 3>, 3>; // row by row; row 3 is (0, 0, 1)

    // Identity; det and scale 1.
    transform();
    // Forward rows (r0.x, r0.y, t.x), (r1.x, r1.y, t.y); inverse rows likewise.
    transform(const s_vector& r0, const s_vector& r1, const s_vector& t, const s_vector& ir0,
              const s_vector& ir1, const s_vector& it);

    // det of the linear part, and scale := sqrt|det| (0 when |det| <= 1e-12).
    void UpdateScale();
    SCReal GetDeterminant() const { return det; }
    SCReal GetScale() const { return scale; }
    const Matrix& GetForward() const { return forward; }
    const Matrix& GetInverse() const { return inverse; }

    void Invert();
    transform Inverse() const;

    static transform RotationFromCosSin(const SCReal& c, const SCReal& s);
    // Counter-clockwise about the origin.
    static transform Rotation(const SCReal& angle);
    // For unit vectors, the rotation taking the direction of `from` onto `to`.
    static transform RotationToFrom(const s_vector& to, const s_vector& from);
    static transform Scaling(const SCReal& sx, const SCReal& sy);
    static transform UniformScaling(const SCReal& s);
    static transform Translation(const s_vector& v);
    static transform ReflectionInYAxis();
    static transform ReflectionInXAxis();
    static transform RotationAbout(const SCReal& angle, const s_point& centre);
    static transform DilationAbout(const SCReal& factor, const s_point& centre);
    // Takes a normalised line onto the y axis, its normal onto (1, 0).
    static transform LineToYAxis(const s_line& line);
    // Reflection in a normalised line.
    static transform Reflection(const s_line& line);
    // A rigid motion that carries L1 onto L2 (both taken as normalised).
    static transform LineOntoLine(s_line L1, s_line L2);

    // The linear part only.
    static s_vector ApplyToVector(const transform& T, const s_vector& v);
    static s_point ApplyToPoint(const transform& T, const s_point& p);
    // The image line, normalised.
    static s_line ApplyToLine(const transform& T, const s_line& line);
    // Centre mapped, radius scaled by GetScale.
    static s_circle ApplyToCircle(const transform& T, s_circle circle);
    // Bounding box of the image of the box.
    static s_region ApplyToRegion(const transform& T, const s_region& box);

    friend transform operator*(const transform& A, const transform& B);

private:
    Matrix forward;
    Matrix inverse;
    SCReal det;
    SCReal scale;
};

// The map that applies B first, then A.
transform operator*(const transform& A, const transform& B);
