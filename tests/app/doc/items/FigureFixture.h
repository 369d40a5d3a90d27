#pragma once
// A geometry engine to build test figures with: points, segments, vectors,
// lines and circles added and resolved through the engine.

#include <gtest/gtest.h>

#include "engine/GeometryEngine.h"
#include "engine/SCGObject.h"

class FigureFixture : public ::testing::Test
{
protected:
    SCGObject Point(double x, double y)
    {
        return engine.AddPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y)));
    }
    SCGObject Segment(const SCGObject& a, const SCGObject& b) { return engine.AddSegment(a, b, false); }
    SCGObject Vector(const SCGObject& a, const SCGObject& b) { return engine.AddVector(a, b, false); }
    SCGObject Circle(const SCGObject& centre, const SCGObject& through)
    {
        return engine.AddCircle(centre, through, false);
    }
    // The line a x + b y + c = 0.
    SCGObject Line(double a, double b, double c)
    {
        return engine.AddLine(SymScalar(SCReal(a)), SymScalar(SCReal(b)), SymScalar(SCReal(c)), false);
    }
    void Resolve() { ASSERT_EQ(engine.ResolveConstraints(), 0); }

    GeometryEngine engine;
};

inline void ExpectNear(const s_vector& actual, double x, double y, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x.x, x, tolerance);
    EXPECT_NEAR(actual.y.x, y, tolerance);
}
