/*
 * Relates two end points and a point between them, and chooses the construction that rebuilds
 * whichever of the three is asked for. Members are numbered 0 and 1 for the ends and 2 for the
 * dependent point, and build takes the same numbers as its target. The proportional relation
 * reuses the midpoint's line lookup, since its point lies on the same carrier, but supplies its
 * own constructions and copies its ratio.
 */
#include "engine/graph/gmidpoint.h"

#include <stdexcept>

#include "engine/construct/construct_mid_point.h"

namespace {

// Guards joining_line against relations that define each other in a ring.
thread_local int joiningDepth = 0;
// With the depth counted from 0, sixteen nested lookups may run on one thread; the seventeenth
// answers null.
constexpr int kMaxJoiningDepth = 16;

// Runs while the base class arguments are evaluated, so a null point throws before any part of the
// relation exists.
gbasic_geomobj* checked(gbasic_geomobj* p)
{
    if (p == nullptr)
        throw std::invalid_argument("a point relation needs all three points");
    return p;
}

} // namespace

gmidpoint::gmidpoint(gbasic_geomobj* a, gbasic_geomobj* b, gbasic_geomobj* m)
    : grelation(checked(a), checked(b), checked(m))
{
}

gbasic_geomobj* gmidpoint::point(int i) const
{
    return static_cast<gbasic_geomobj*>(member(i));
}

std::unique_ptr<construction> gmidpoint::build(int target)
{
    // The constructions take the two known points first and the point to place third. With B = (5,
    // 0) and M = (3, 0), target 0 has to give A = (1, 0).
    switch (target) {
    case 2:
        return std::make_unique<construct_mid_point>(point(0), point(1), point(2), true);
    case 1:
        return std::make_unique<construct_mid_point>(point(2), point(0), point(1), false);
    default:
        return std::make_unique<construct_mid_point>(point(2), point(1), point(0), false);
    }
}

grelation* gmidpoint::clone_on(gobject* a, gobject* b, gobject* m) const
{
    // A member copy that isn't a geometric object becomes null in the cast, and the constructor
    // then throws.
    return new gmidpoint(dynamic_cast<gbasic_geomobj*>(a), dynamic_cast<gbasic_geomobj*>(b),
                         dynamic_cast<gbasic_geomobj*>(m));
}

gobject* gmidpoint::joining_line(const gobject* a, const gobject* b) const
{
    // The relation adds knowledge only about lines through its dependent point; other pairs are
    // left to the callers' other sources.
    if (a != member(2) && b != member(2))
        return nullptr;
    const auto* first = dynamic_cast<const vertex*>(member(0));
    if (first == nullptr || joiningDepth >= kMaxJoiningDepth)
        return nullptr;
    // The query on the first end may lead back into this method through another relation, so the
    // depth must be raised before the call and lowered after it.
    ++joiningDepth;
    gobject* line = first->line_through_with(member(1));
    --joiningDepth;
    // Only a straight carrier holds the midpoint too; a chain both ends
    // belong to does not.
    if (line != nullptr && line->type_code() != kCodeLine && line->type_code() != kCodeSegment)
        return nullptr;
    return line;
}

gobject* gmidpoint::defined_point_line_through(const gobject* point, const gobject* other) const
{
    return joining_line(point, other);
}

// ---- gproportionalpoint

gproportionalpoint::gproportionalpoint(gbasic_geomobj* a, gbasic_geomobj* b, gbasic_geomobj* p,
                                       const SCReal& ratio)
    : gmidpoint(a, b, p), ratio_(ratio)
{
}

std::unique_ptr<construction> gproportionalpoint::build(int target)
{
    using C = construct_proportional_point;
    // The relation passes itself along so that the construction can read the ratio. For t = 0.25,
    // A = 0 and B = 8 along one axis, P is 2; the other targets solve the same equation for B or
    // A.
    switch (target) {
    case 2:
        return std::make_unique<C>(point(0), point(1), point(2), this, C::kTargetR);
    case 1:
        return std::make_unique<C>(point(2), point(0), point(1), this, C::kTargetB);
    default:
        return std::make_unique<C>(point(2), point(1), point(0), this, C::kTargetA);
    }
}

grelation* gproportionalpoint::clone_on(gobject* a, gobject* b, gobject* p) const
{
    // Overridden so that the copy keeps its kind and ratio; the inherited version would produce a
    // plain midpoint.
    return new gproportionalpoint(dynamic_cast<gbasic_geomobj*>(a), dynamic_cast<gbasic_geomobj*>(b),
                                  dynamic_cast<gbasic_geomobj*>(p), ratio_);
}

bool gproportionalpoint::members_incident_to(const edge& e) const
{
    const gobject* x = e.first() == member(0) ? member(1) : member(0);
    const gobject* y = member(2);
    const gobject* on = e.second();
    return x != nullptr && y != nullptr && x->is_incident_to(on) && y->is_incident_to(on);
}
