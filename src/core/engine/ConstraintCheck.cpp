#include "engine/ConstraintCheck.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/CachedDynamicCast.h"
#include "engine/GeometryEngine.h"
#include "engine/RemovedObjectCollector.h"
#include "engine/graph/gbasic_geomobj.h"
#include "engine/graph/gdirection.h"
#include "engine/graph/gline_equation.h"
#include "engine/graph/gobject.h"
#include "engine/graph/gperpendicular_bisector.h"
#include "geom/s_circle.h"
#include "geom/s_line.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"

namespace {

constexpr double kTolerance = 1e-6;
constexpr double kNoDirection = 1e-9;

bool WithoutDirection(const gobject* object)
{
    if (object == nullptr ||
        (object->type_code() != gobject::kCodeSegment && object->type_code() != gobject::kCodeVector))
        return false;
    const s_vector d = object->as_vector();
    return !(std::hypot(d.x.x, d.y.x) > kNoDirection);
}

// The graph's own readings that hold where the figure does not, or the
// reverse; each answers whether it judged the constraint, and holds then.

// A point on a circle lies its radius from the centre. The graph reads an
// incidence as a distance 0, which keeps no measure between a point and a
// circle and always holds.
bool JudgeIncidenceOnCircle(const edge& incidence, const SCReal& tolerance, bool& holds)
{
    const gobject* a = incidence.first();
    const gobject* b = incidence.second();
    if (a == nullptr || b == nullptr)
        return false;
    if (a->effective_kind() != gobject::kCodePoint)
        std::swap(a, b);
    if (a->effective_kind() != gobject::kCodePoint || b->effective_kind() != gobject::kCodeCircle)
        return false;
    // The point a circle was drawn through is one of its parts, joined to it
    // by its definition: a circle equation places the circle and leaves that
    // point where the plan leaves it. It is read as the graph reads it.
    if (b->part(0) == a || b->part(1) == a)
        return false;
    const s_circle circle = b->as_circle();
    holds = Fabs(s_vector::Distance(a->as_point(), circle.centre) - Fabs(circle.radius)) < tolerance;
    return true;
}

// An infinite line runs along (b, -a), as its direction is measured; the
// graph reads its record's vector, which is the line's normal (a, b).
bool JudgeDirectionOfLine(const gdirection& direction, const SCReal& tolerance, bool& holds)
{
    const gobject* line = direction.first();
    if (line == nullptr || line->effective_kind() != gobject::kCodeLine || direction.slope_form())
        return false;
    const s_line now = line->as_line();
    SCReal d = Fabs(gdirection::direction_angle(direction.as_vector()) -
                    gdirection::direction_angle(s_vector(now.n.y, -now.n.x)));
    holds = false;
    if (!d.IsFinite())
        return true;
    while (d > SCReal(SCReal::kPi))
        d = d - SCReal(SCReal::kTwoPi);
    holds = Fabs(d) < tolerance;
    return true;
}

// An equation names the points of a line, not the way it runs: the line's
// construction keeps the orientation it was drawn with and takes the
// equation's coefficients negated when its normal points the other way. The
// graph compares the coefficients with their signs.
bool JudgeLineEquation(const gline_equation& equation, const SCReal& tolerance, bool& holds)
{
    if (equation.first() == nullptr)
        return false;
    s_line kept = equation.equation();
    s_line now = equation.first()->as_line();
    kept.Normalize();
    now.Normalize();
    const auto same = [&](const SCReal& sign) {
        return Fabs(sign * kept.n.x - now.n.x) <= tolerance && Fabs(sign * kept.n.y - now.n.y) <= tolerance &&
               Fabs(sign * kept.c - now.c) <= tolerance;
    };
    holds = same(SCReal(1)) || same(SCReal(-1));
    return true;
}

bool Finite(const SCReal& x)
{
    return std::isfinite(x.x);
}

class DegenerateVisitor : public gobjectVisitor
{
public:
    void Visit(gobject& object) override
    {
        if (object.is_live() && ObjectDegenerate(object))
            found.push_back(&object);
    }
    std::vector<const gobject*> found;
};

class UnmetVisitor : public gobjectVisitor
{
public:
    void Visit(gobject& object) override
    {
        if (object.is_live() && dynamic_cast<const edge*>(&object) != nullptr &&
            ConstraintJudgesItself(object) && !ConstraintHolds(object))
            unmet.push_back(&object);
    }
    std::vector<const gobject*> unmet;
};

} // namespace

bool ObjectDegenerate(const gobject& o)
{
    // A perpendicular bisector of two points that meet has no direction of
    // its own: the line keeps the one it had, which no formula of the
    // points gives.
    if (const auto* bisector = dynamic_cast<const gperpendicular_bisector*>(&o)) {
        const gobject* a = bisector->member(0);
        const gobject* b = bisector->member(1);
        return a != nullptr && b != nullptr && a->type_code() == gobject::kCodePoint &&
               b->type_code() == gobject::kCodePoint &&
               s_vector::Distance(a->as_point(), b->as_point()).x <= SCReal::kZeroTolerance;
    }
    const auto* basic = CachedDynamicCast<const gbasic_geomobj>(&o);
    if (basic == nullptr)
        return false;
    const numeric_point_state& state = basic->current();
    switch (state.kind) {
    case numeric_point_state::kPoint:
    case numeric_point_state::kVector:
        return !Finite(state.value1) || !Finite(state.value2);
    case numeric_point_state::kLine:
    case numeric_point_state::kCircle:
        if (!Finite(state.value1) || !Finite(state.value2) || !Finite(state.value3))
            return true;
        break;
    default:
        return false;
    }
    if (o.type_code() == gobject::kCodeCircle)
        return state.value3.x <= SCReal::kZeroTolerance;
    if (o.type_code() == gobject::kCodeSegment && o.part(0) != nullptr && o.part(1) != nullptr)
        return s_vector::Distance(o.part(0)->as_point(), o.part(1)->as_point()).x <= SCReal::kZeroTolerance;
    return false;
}

std::vector<const gobject*> DegenerateObjects(const GeometryEngine& engine)
{
    DegenerateVisitor visitor;
    engine.VisitObjects(visitor);
    std::sort(visitor.found.begin(), visitor.found.end());
    return visitor.found;
}

bool ConstraintHolds(const gobject& object)
{
    const auto* constraint = dynamic_cast<const edge*>(&object);
    if (constraint == nullptr)
        return false;
    const int code = object.type_code();
    if ((code == gobject::kCodeAngle || code == gobject::kCodeDirection) &&
        (WithoutDirection(constraint->first()) || WithoutDirection(constraint->second())))
        return false;
    const double scale = std::max(1.0, std::fabs(constraint->edge_value().x));
    const SCReal tolerance(kTolerance * scale);
    bool holds = false;
    if (code == gobject::kCodeIncidence && JudgeIncidenceOnCircle(*constraint, tolerance, holds))
        return holds;
    if (const auto* direction =
            code == gobject::kCodeDirection ? dynamic_cast<const gdirection*>(constraint) : nullptr;
        direction != nullptr && JudgeDirectionOfLine(*direction, tolerance, holds))
        return holds;
    if (const auto* equation =
            code == gobject::kCodeLineEquation ? dynamic_cast<const gline_equation*>(constraint) : nullptr;
        equation != nullptr && JudgeLineEquation(*equation, tolerance, holds))
        return holds;
    return object.is_satisfied(tolerance);
}

bool ConstraintJudgesItself(const gobject& constraint)
{
    const int code = constraint.type_code();
    if (code == gobject::kCodeOnCurve || code == gobject::kCodeAnimation)
        return false;
    // The constraints that join a congruence's auxiliary vertex to the
    // segments' ends: the vertex's numbers hold whichever point or line it
    // stood for last, not a place those constraints could be read against.
    const auto* e = dynamic_cast<const edge*>(&constraint);
    for (const gobject* end : {e ? e->first() : nullptr, e ? e->second() : nullptr})
        if (end != nullptr &&
            (end->type_code() == gobject::kCodeCongruence3 || end->type_code() == gobject::kCodeCongruence4))
            return false;
    return true;
}

std::vector<const gobject*> UnmetConstraints(const GeometryEngine& engine)
{
    UnmetVisitor visitor;
    engine.VisitObjects(visitor);
    std::sort(visitor.unmet.begin(), visitor.unmet.end());
    return visitor.unmet;
}

bool LeavesConstraintUnmet(const GeometryEngine& engine, const std::vector<const gobject*>& unmetBefore)
{
    const std::vector<const gobject*> unmet = UnmetConstraints(engine);
    return std::any_of(unmet.begin(), unmet.end(), [&unmetBefore](const gobject* constraint) {
        return !std::binary_search(unmetBefore.begin(), unmetBefore.end(), constraint);
    });
}
