#include "engine/symbolic/SymConstructPerpendicularBisector.h"

#include "engine/graph/gsegment.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymGSegment.h"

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

} // namespace

void SymConstructPerpendicularBisector::construct()
{
    construct_perpendicular_bisector::construct();
    const gobject_ptr line = target();
    SymBasicGeomObj* part = SymbolicPartOf(line.Get());
    if (!line->is_valid() || part == nullptr || GetFormulas() == nullptr)
        return;
    part->SetSymbolicLine(GetFormulas()->PerpendicularBisectorLine(exact_point_of(first_point().Get()),
                                                                   exact_point_of(second_point().Get())));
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
