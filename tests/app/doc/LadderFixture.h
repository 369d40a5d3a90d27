#pragma once
// The document fixture of the tests that build a lesson's figures through
// the Constrain commands: values named or plain, where a point stands, the
// angle item's quadrant for two rays, whether a constraint was taken, and
// the sliding ladder of length L between two lines, given its angle to the
// floor, its direction or its slope.

#include <cmath>
#include <memory>
#include <numbers>

#include "doc/DocTestFixture.h"
#include "doc/items/vnItem.h"
#include "doc/vnDocEquivalence.h"
#include "geom/SymVector.h"
#include "geom/s_vector.h"
#include "geom/vqAngleQuadrant.h"

class LadderFixture : public DocTestFixture
{
protected:
    static vnValueRef Named(const wchar_t* name, double value)
    {
        return vnValueRef(SymExpression(SymScalar(name, SCReal(value))), 0);
    }
    static vnValueRef Number(double value) { return vnValueRef(SymExpression(SymScalar(SCReal(value))), 0); }
    static vnValueRef Pair(double x, double y)
    {
        return vnValueRef(SymExpression(SymVector(SymScalar(SCReal(x)), SymScalar(SCReal(y)))), 0);
    }
    static s_point At(const vnItemPtr& point) { return point->GetSCGObject()->as_point(); }
    // The angle item's quadrant for the ray r1 along line1 and the ray r2
    // along line2.
    static int Quadrant(const vnItemRef& line1, const s_vector& r1, const vnItemRef& line2,
                        const s_vector& r2)
    {
        const auto direction = [](const vnItemRef& line) {
            return LineDirection(line.lock()->GetSCGObject().GetNumericLine());
        };
        return QuadrantNumber(vqAngleQuadrant(s_vector::Dot(direction(line1), r1) > SCReal(0),
                                              s_vector::Dot(direction(line2), r2) > SCReal(0)));
    }
    // Adds a constraint and answers whether the document took it: the item
    // is there and no conflict waits.
    bool Accepted(const vnItemRef& added)
    {
        const bool conflict = static_cast<bool>(doc->TakeConflictReport());
        return !added.expired() && !conflict;
    }

    // How the ladder's lean is given: the angle phi at the foot to the
    // floor, the direction phi from foot to top, or the slope m of the rung.
    enum class Lean {
        kAngle,
        kDirection,
        kSlope,
    };
    // The ladder of length L from foot P on the line `floor` to top Q on
    // the line `wall`, drawn from the given places.
    struct Ladder
    {
        std::shared_ptr<vnPoint> foot, top;
        std::shared_ptr<vnLineSegment> rung;
        vnItemRef floor, wall;
        vnItemRef length, angle;
    };
    void BuildLadder(Ladder& ladder, const s_point& foot, const s_point& top, Lean lean = Lean::kAngle)
    {
        ladder.foot = Point(foot.x.x, foot.y.x);
        ladder.top = Point(top.x.x, top.y.x);
        ladder.rung = Segment(ladder.foot, ladder.top);
        ASSERT_TRUE(Accepted(doc->AddIncidence(ladder.foot, ladder.floor)));
        ASSERT_TRUE(Accepted(doc->AddIncidence(ladder.top, ladder.wall)));
        ladder.length = doc->AddDistanceConstraint(ladder.foot, ladder.top, Named(L"L", 5));
        ASSERT_TRUE(Accepted(ladder.length));
        const s_vector up = At(ladder.top) - At(ladder.foot);
        if (lean == Lean::kSlope) {
            // A slope is kept as a number, the rung's as drawn.
            ladder.angle = doc->AddDirectionConstraint(ladder.rung, 0, Number(up.y.x / up.x.x));
            ASSERT_TRUE(Accepted(ladder.angle));
            return;
        }
        if (lean == Lean::kDirection) {
            const double phi = std::atan2(up.y.x, up.x.x);
            ladder.angle = doc->AddDirectionConstraint(
                ladder.rung, 1, Named(L"\u03C6", phi < 0 ? phi + 2 * std::numbers::pi : phi));
            ASSERT_TRUE(Accepted(ladder.angle));
            return;
        }
        // The angle at the foot between the ladder and the floor towards
        // the wall. Its variable takes the angle as drawn, turning one way
        // or the other from the floor.
        const s_vector along = LineDirection(ladder.floor.lock()->GetSCGObject().GetNumericLine());
        const s_vector towards = s_vector::Dot(along, up) > SCReal(0) ? along : -along;
        const double phi = std::atan2(std::abs(Cross(up, towards).x), s_vector::Dot(up, towards).x);
        ladder.angle = doc->AddAngleConstraint(Quadrant(ladder.rung, up, ladder.floor, towards), ladder.rung,
                                               ladder.floor, Named(L"\u03C6", phi));
        ASSERT_TRUE(Accepted(ladder.angle));
    }
};
