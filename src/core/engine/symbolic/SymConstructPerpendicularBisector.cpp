#include "engine/symbolic/SymConstructPerpendicularBisector.h"

#include "engine/construct/numeric_primitives.h"
#include "engine/graph/gsegment.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymGSegment.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymBaseVector.h"

namespace {

SymLine ExactLineOf(const gobject* object)
{
    const auto* part = dynamic_cast<const SymBasicGeomObj*>(object);
    return part != nullptr ? part->SymbolicLine() : SymLine();
}

// The endpoint two segments share, or null.
const gobject* SharedEndpoint(const gobject* l1, const gobject* l2)
{
    if (l1 == nullptr || l2 == nullptr || l1->type_code() != gobject::kCodeSegment ||
        l2->type_code() != gobject::kCodeSegment)
        return nullptr;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            if (l1->part(i) != nullptr && l1->part(i) == l2->part(j))
                return l1->part(i);
    return nullptr;
}

// The direction from a to b where the figure knows it as an angle of its
// own (a direction or a distance laid off along one), not one taken from
// both points' known coordinates, which vanishes with their distance.
bool OwnDirectionBetween(SymbolicConstructionContext* context, const gobject* a, const gobject* b,
                         SymScalar& angle)
{
    if (context == nullptr || context->FindKnownAngle(a, b) == nullptr)
        return false;
    if (context->FindKnownCoordinates(a) != nullptr && context->FindKnownCoordinates(b) != nullptr) {
        SymVector scratch;
        if (context->KnownCoordinates(a, scratch) && context->KnownCoordinates(b, scratch))
            return false;
    }
    return context->KnownAngle(a, b, angle);
}

} // namespace

void SymConstructPerpendicularBisector::construct()
{
    construct_perpendicular_bisector::construct();
    const gobject_ptr line = target();
    SymBasicGeomObj* part = SymbolicPartOf(line.Get());
    SymConstructionFormulas* formulas = GetFormulas();
    if (!line->is_valid() || part == nullptr || formulas == nullptr)
        return;
    const gobject* first = first_point().Get();
    const gobject* second = second_point().Get();
    const SymVector a = exact_point_of(first);
    const SymVector b = exact_point_of(second);
    SymScalar direction;
    if (bisector_points_meet(first->as_point(), second->as_point())) {
        // The numeric step keeps the drawn direction through points that
        // meet; so does the exact line, with a new angle about the point,
        // where the normal b - a would be zero.
        part->SetSymbolicLine(formulas->LineThroughPointFreeDirection(line->as_line(), a));
    } else if (OwnDirectionBetween(GetContext(), first, second, direction)) {
        // The unit normal along the known direction from a to b: b - a is
        // that times their distance, and vanishes with it where the drawn
        // line keeps its direction.
        const SymVector n(new SymPolarVector(SymScalar(1), direction));
        part->SetSymbolicLine(SymLine(n, (a + b) / SymScalar(2)));
    } else {
        part->SetSymbolicLine(formulas->PerpendicularBisectorLine(a, b));
    }
    line->set_state(gobject::kExactDone);
}

void SymConstructAngleBisectorMidLine::construct()
{
    construct_angle_bisector_mid_line::construct();
    const gobject_ptr line = target();
    SymBasicGeomObj* part = SymbolicPartOf(line.Get());
    if (!line->is_valid() || part == nullptr || GetFormulas() == nullptr)
        return;
    const gobject* vertex = SharedEndpoint(first_line().Get(), second_line().Get());
    const bool vertexKnown = vertex != nullptr && vertex->has_state(gobject::kExactDone);
    const SymPoint v = vertexKnown ? exact_point_of(vertex) : SymPoint();
    SymLine bisector = GetFormulas()->AngleBisectorLine(ExactLineOf(first_line().Get()), first_orientation(),
                                                        ExactLineOf(second_line().Get()),
                                                        second_orientation(), vertexKnown, v);
    if (flip() < 0)
        bisector = bisector.Negated();
    part->SetSymbolicLine(bisector);
    line->set_state(gobject::kExactDone);
}
