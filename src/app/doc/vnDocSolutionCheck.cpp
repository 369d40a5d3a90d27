// Whether the figure still has a solution after a value changed: the scan
// of the figure before the change and the comparison with it after.

#include "doc/vnDocSolutionCheck.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/intl.h>

#include "engine/ConstraintCheck.h"
#include "engine/GeometryEngine.h"
#include "engine/RemovedObjectCollector.h"
#include "engine/graph/gobject.h"
#include "geom/s_point.h"

namespace {

// The live objects the last resolve could not place (IsUnsolved).
class UnsolvedObjects : public gobjectVisitor
{
public:
    void Visit(gobject& object) override
    {
        if (object.is_live() && IsUnsolved(object))
            found.push_back(&object);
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

bool IsUnsolved(const gobject& object)
{
    if (!object.is_valid())
        return true;
    if (object.type_code() != gobject::kCodePoint)
        return false;
    const s_point p = object.as_point();
    return !std::isfinite(p.x.x) || !std::isfinite(p.y.x);
}

vnFigureState FigureStateOf(const GeometryEngine& engine)
{
    return {Unsolved(engine), UnmetConstraints(engine), DegenerateObjects(engine)};
}

// A solver that finds no real solution stops where its last step took the
// figure; the values of constraints bound to variables must then be the ones
// the variables give (GeometryEngine::ResolveWithVariableValues) for the
// comparison to see it.
vnSolution SolutionWith(const GeometryEngine& engine, const SCGObject& added, const vnFigureState& before)
{
    const auto anyNew = [](const std::vector<const gobject*>& now, const std::vector<const gobject*>& then) {
        return std::any_of(now.begin(), now.end(), [&then](const gobject* object) {
            return !std::binary_search(then.begin(), then.end(), object);
        });
    };
    if (anyNew(DegenerateObjects(engine), before.degenerate))
        return vnSolution::kDegenerate;
    const auto* constraint = dynamic_cast<const edge*>(added.Get());
    const int code = added ? added->type_code() : 0;
    if (constraint != nullptr && (code == gobject::kCodeDistance || code == gobject::kCodeRadius) &&
        !ConstraintHolds(*added))
        return vnSolution::kNone;
    if (anyNew(Unsolved(engine), before.unsolved) || BrokeConstraint(engine, before))
        return vnSolution::kNone;
    return vnSolution::kHeld;
}

bool NoSolutionWith(const GeometryEngine& engine, const SCGObject& added, const vnFigureState& before)
{
    return SolutionWith(engine, added, before) != vnSolution::kHeld;
}

wxString RefusedValueMessage(vnSolution solution)
{
    if (solution == vnSolution::kDegenerate)
        return _("The value was not taken: with it a construction of the figure degenerates "
                 "(the objects that define it fall together).");
    return _("The value was not taken: the figure has no solution with it.");
}

bool BrokeConstraint(const GeometryEngine& engine, const vnFigureState& before)
{
    return LeavesConstraintUnmet(engine, before.unmet);
}
