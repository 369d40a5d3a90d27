// Whether the figure still has a solution after a value changed: the scan
// of the figure before the change and the comparison with it after.

#include "doc/vnDocSolutionCheck.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ConstraintCheck.h"
#include "engine/GeometryEngine.h"
#include "engine/RemovedObjectCollector.h"
#include "engine/graph/gobject.h"
#include "geom/s_point.h"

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

} // namespace

vnFigureState FigureStateOf(const GeometryEngine& engine)
{
    return {Unsolved(engine), UnmetConstraints(engine)};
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
        !ConstraintHolds(*added))
        return true;
    const std::vector<const gobject*> unsolved = Unsolved(engine);
    if (std::any_of(unsolved.begin(), unsolved.end(), [&before](const gobject* object) {
            return !std::binary_search(before.unsolved.begin(), before.unsolved.end(), object);
        }))
        return true;
    return BrokeConstraint(engine, before);
}

bool BrokeConstraint(const GeometryEngine& engine, const vnFigureState& before)
{
    return LeavesConstraintUnmet(engine, before.unmet);
}
