// Whether the figure still has a solution after a value changed: the scan
// of the figure before the change and the comparison with it after.

#include "doc/vnDocSolutionCheck.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/GeometryEngine.h"
#include "engine/graph/gobject.h"
#include "engine/RemovedObjectCollector.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"

namespace {

// The live objects the last resolve could not place: not valid, or a point
// whose numbers are not finite.
class UnsolvedObjects : public gobjectVisitor
{
public:
    void Visit(gobject& object) override
    {
        if (object.is_live() && Unsolved(object))
            found.push_back(&object);
    }
    static bool Unsolved(const gobject& object)
    {
        if (!object.is_valid())
            return true;
        if (object.type_code() != gobject::kCodePoint)
            return false;
        const s_point p = object.as_point();
        return !std::isfinite(p.x.x) || !std::isfinite(p.y.x);
    }
    std::vector<const gobject*> found;
};

std::vector<const gobject*> Unsolved(const GeometryEngine& engine)
{
    UnsolvedObjects unsolved;
    engine.VisitObjects(unsolved);
    std::sort(unsolved.found.begin(), unsolved.found.end());
    return unsolved.found;
}

// The live constraints of the figure, the ones it meets and the ones it does
// not: an edge is met when its own is_satisfied holds within a tolerance
// relative to the size of its value.
class ConstraintsMet : public gobjectVisitor
{
public:
    void Visit(gobject& object) override
    {
        if (!object.is_live() || dynamic_cast<const edge*>(&object) == nullptr)
            return;
        (Satisfied(object) ? met : unmet).push_back(&object);
    }
    static bool Satisfied(const gobject& object)
    {
        constexpr double kTolerance = 1e-6;
        const auto* constraint = dynamic_cast<const edge*>(&object);
        if (constraint == nullptr)
            return false;
        // An angle or a direction of a segment whose ends fell together is
        // not met, whatever the direction the segment kept.
        const int code = object.type_code();
        if ((code == gobject::kCodeAngle || code == gobject::kCodeDirection) &&
            (WithoutDirection(constraint->first()) || WithoutDirection(constraint->second())))
            return false;
        const double scale = std::max(1.0, std::fabs(constraint->edge_value().x));
        return object.is_satisfied(SCReal(kTolerance * scale));
    }
    static bool WithoutDirection(const gobject* object)
    {
        constexpr double kNoDirection = 1e-9;
        if (object == nullptr ||
            (object->type_code() != gobject::kCodeSegment && object->type_code() != gobject::kCodeVector))
            return false;
        const s_vector d = object->as_vector();
        return !(std::hypot(d.x.x, d.y.x) > kNoDirection);
    }
    std::vector<const gobject*> met;
    std::vector<const gobject*> unmet;
};

// The unmet ones among the constraints that judge themselves: a point on a
// curve keeps no measure of its own and always answers unmet.
std::vector<const gobject*> Unmet(const ConstraintsMet& constraints)
{
    std::vector<const gobject*> unmet;
    for (const gobject* object : constraints.unmet) {
        const int code = object->type_code();
        if (code != gobject::kCodeOnCurve && code != gobject::kCodeAnimation)
            unmet.push_back(object);
    }
    std::sort(unmet.begin(), unmet.end());
    return unmet;
}

} // namespace

vnFigureState FigureStateOf(const GeometryEngine& engine)
{
    ConstraintsMet constraints;
    engine.VisitObjects(constraints);
    std::sort(constraints.met.begin(), constraints.met.end());
    return {Unsolved(engine), std::move(constraints.met), Unmet(constraints)};
}

std::vector<const gobject*> UnmetConstraints(const GeometryEngine& engine)
{
    ConstraintsMet constraints;
    engine.VisitObjects(constraints);
    return Unmet(constraints);
}

// A solver that finds no real solution stops where its last step took the
// figure; the values of constraints bound to variables must then be the ones
// the variables give (GeometryEngine::ResolveWithVariableValues) for the
// comparison to see it.
bool NoSolutionWith(const GeometryEngine& engine, const SCGObject& added, const vnFigureState& before)
{
    const auto* constraint = dynamic_cast<const edge*>(added.Get());
    const int code = added ? added->type_code() : 0;
    if (constraint != nullptr && (code == gobject::kCodeDistance || code == gobject::kCodeRadius) &&
        !ConstraintsMet::Satisfied(*added))
        return true;
    const std::vector<const gobject*> unsolved = Unsolved(engine);
    if (std::any_of(unsolved.begin(), unsolved.end(), [&before](const gobject* object) {
            return !std::binary_search(before.unsolved.begin(), before.unsolved.end(), object);
        }))
        return true;
    const std::vector<const gobject*> unmet = UnmetConstraints(engine);
    return std::any_of(unmet.begin(), unmet.end(), [&before](const gobject* object) {
        return !std::binary_search(before.unmet.begin(), before.unmet.end(), object);
    });
}
