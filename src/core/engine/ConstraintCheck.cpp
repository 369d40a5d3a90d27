#include "engine/ConstraintCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/GeometryEngine.h"
#include "engine/RemovedObjectCollector.h"
#include "engine/graph/gobject.h"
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
    return object.is_satisfied(SCReal(kTolerance * scale));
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
