#pragma once
// Plain double vectors for the dimension images' device and model
// arithmetic: cheaper than extended reals in the drawing pass, with the
// conversions from and to the geometry's points.

#include <cmath>

#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "geom/s_point.h"

struct Vec2
{
    double x = 0;
    double y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b)
{
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b)
{
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator-(Vec2 a)
{
    return {-a.x, -a.y};
}
inline Vec2 operator*(double s, Vec2 a)
{
    return {s * a.x, s * a.y};
}
inline bool operator==(Vec2 a, Vec2 b)
{
    return a.x == b.x && a.y == b.y;
}
inline double Dot(Vec2 a, Vec2 b)
{
    return a.x * b.x + a.y * b.y;
}
inline double Cross(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}
inline double Length(Vec2 a)
{
    return std::hypot(a.x, a.y);
}
// The unit vector along a; a vector shorter than 1e-12 is left unchanged.
inline Vec2 Unit(Vec2 a)
{
    const double length = Length(a);
    return length < 1e-12 ? a : Vec2{a.x / length, a.y / length};
}
// The left-hand perpendicular (-y, x), made unit.
inline Vec2 UnitNormal(Vec2 a)
{
    return Unit(Vec2{-a.y, a.x});
}
// a turned counterclockwise (in model terms) by the angle.
inline Vec2 Rotated(Vec2 a, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * a.x - s * a.y, s * a.x + c * a.y};
}
inline Vec2 Midpoint(Vec2 a, Vec2 b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}
inline bool IsFinite(Vec2 a)
{
    return std::isfinite(a.x) && std::isfinite(a.y);
}
// Infinities become infinite doubles, an indeterminate value NaN.
inline Vec2 ToVec(const s_vector& v)
{
    return {DeviceValue(v.x), DeviceValue(v.y)};
}
inline s_point ToPoint(Vec2 a)
{
    return s_point(SCReal(a.x), SCReal(a.y));
}
inline s_vector ToVector(Vec2 a)
{
    return s_vector(SCReal(a.x), SCReal(a.y));
}
// Distance from p to the segment ab, the parameter clamped to [0, 1].
inline double DistanceToSegment(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 d = b - a;
    const double squared = Dot(d, d);
    double t = squared > 0 ? Dot(p - a, d) / squared : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return Length(p - (a + t * d));
}

inline Vec2 ToDevice(const vnZoom& zoom, Vec2 model)
{
    return ToVec(zoom.ToDevice(ToPoint(model)));
}
inline Vec2 ToDeviceVector(const vnZoom& zoom, Vec2 model)
{
    return ToVec(zoom.ToDeviceVector(ToVector(model)));
}
// A line between two device points.
inline void DrawDeviceLine(vqDC& dc, Vec2 a, Vec2 b)
{
    dc.DrawLine(ToPoint(a), ToPoint(b));
}
// A filled head with its tip at the device point, pointing along the
// direction.
inline void DrawFilledHead(vqDC& dc, Vec2 tip, Vec2 direction, double halfAngleDegrees, int length)
{
    dc.DrawArrowHead(ToPoint(tip), ToVector(direction), halfAngleDegrees, length, vqDC::kArrowFilled);
}
