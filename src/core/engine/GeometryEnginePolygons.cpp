/*
 * Turns corner lists, selections and handles into polygons, congruences and curve tangents and
 * puts them into the figure. CloseTentative comes before an object joins, so that a rollback of an
 * open drag cannot follow the addition. Refusal shows in two ways: the polygon builders that take
 * ok return a handle even when nothing was added, while congruences and tangents answer unfit
 * input with an empty handle.
 */
#include "engine/GeometryEngine.h"

#include "engine/graph/gline.h"
#include "engine/graph/gsegment.h"
#include "engine/symbolic/SymGCongruence.h"
#include "engine/symbolic/SymGCurveTangent.h"
#include "engine/symbolic/SymGCurvilinearPolygon.h"

#include <vector>

gobject_ptr GeometryEngine::AddPolygon(gob_list& points, bool* ok)
{
    auto* polygon = new SymGCurvilinearPolygon(formulas_.get());
    gobject_ptr handle(polygon);
    std::vector<gobject*> corners;
    gob_list_iterator it(points);
    // A corner given twice in a row makes no side of its own.
    for (gobject* entry = it.first_live(); entry != nullptr; entry = it.next_live())
        if ((corners.empty() || entry->type_code() == gobject::kCodePoint) &&
            (corners.empty() || corners.back() != entry))
            corners.push_back(entry);
    // A list that names its first corner again at the end would close twice: A, B, C, A becomes A,
    // B, C, and the closing side below supplies C to A.
    while (corners.size() > 1 && corners.back() == corners.front())
        corners.pop_back();
    for (std::size_t i = 1; i < corners.size(); ++i)
        polygon->add_side(new SymGPolygonSegment(formulas_.get(), corners[i - 1], corners[i]));
    if (!corners.empty())
        polygon->add_side(new SymGPolygonSegment(formulas_.get(), corners.back(), corners.front()));
    bool added = false;
    // Two corners give only the sides A to B and B to A, so at least three sides are required. A
    // refused polygon leaves an open drag untouched.
    if (polygon->sides().count_all() > 2) {
        CloseTentative();
        added = add_gobject(polygon);
    }
    if (ok != nullptr)
        *ok = added;
    return handle;
}

gobject_ptr GeometryEngine::AddPolygonFromSelection(bool* ok)
{
    auto* polygon = new SymGCurvilinearPolygon(formulas_.get());
    gobject_ptr handle(polygon);
    // Sides are tried first; points are looked at only when no polygon comes from the sides.
    bool added = polygon->build_from_sides(objects(), true) || polygon->build_from_points(objects(), true);
    if (added) {
        CloseTentative();
        added = add_gobject(polygon);
    }
    if (ok != nullptr)
        *ok = added;
    return handle;
}

bool GeometryEngine::CanMakePolygonFromSelection()
{
    // The probe lives on the stack and is never added, so asking neither changes the figure nor
    // ends a drag.
    SymGCurvilinearPolygon probe(formulas_.get());
    return probe.BuildFrom(objects());
}

gobject_ptr GeometryEngine::AddEmptyPolygon()
{
    gobject_ptr polygon(new SymGCurvilinearPolygon(formulas_.get()));
    CloseTentative();
    add_gobject(polygon.Get());
    return polygon;
}

gobject_ptr GeometryEngine::AddCongruence(gobject_ptr s1, gobject_ptr s2)
{
    CloseTentative();
    auto* first = dynamic_cast<gsegment*>(s1.Get());
    auto* second = dynamic_cast<gsegment*>(s2.Get());
    if (first == nullptr || second == nullptr || first == second)
        return gobject_ptr();
    gobject_ptr congruence;
    // Segments AB and BC share B and need only three points; AB and CD take the form with four.
    if (gobject* shared = first->common_endpoint(*second))
        congruence = gobject_ptr(new SymGCongruence3(formulas_.get(), first, second, shared));
    else
        congruence = gobject_ptr(new SymGCongruence4(formulas_.get(), first, second));
    return add_gobject(congruence.Get()) ? congruence : gobject_ptr();
}

gobject_ptr GeometryEngine::AddCurveTangent(gobject_ptr curve, gobject_ptr point, gobject_ptr line)
{
    auto* tangent = dynamic_cast<gline*>(line.Get());
    if (!curve || !point || tangent == nullptr)
        return gobject_ptr();
    gobject_ptr relation(new SymGCurveTangent(formulas_.get(), curve.Get(), point.Get(), tangent));
    CloseTentative();
    // This relation goes in through init_gobject rather than add_gobject, and the change is
    // announced here by hand.
    init_gobject(relation.Get());
    set_changed();
    return relation;
}

gobject_ptr GeometryEngine::AddCurvilinearPolygon()
{
    return AddEmptyPolygon();
}
