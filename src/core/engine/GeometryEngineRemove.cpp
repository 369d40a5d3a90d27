/*
 * Removes objects in two stages: they are first marked, directly or through the selection, and
 * then purged together. Between the stages a collector, if given, receives a handle to each object
 * marked as removed. The removals that use the selection clear it first or act on what the user
 * selected, so the selection is state shared by these methods. A purge leaves the variables marked
 * dirty, and the next update gathers them again from the objects that remain.
 */
#include "engine/GeometryEngine.h"

#include "engine/RemovedObjectCollector.h"
#include "engine/graph/angle_constraint_engine.h"

void GeometryEngine::CloseTentative()
{
    if (tentative_open())
        rollback_tentative();
    // The places before a drag are the drag's to restore, and it is over.
    dragStart_.clear();
}

void GeometryEngine::Select(const gobject_ptr& object)
{
    if (object)
        object->set_display(gobject::kSelected);
}

void GeometryEngine::ClearSelection()
{
    CloseTentative();
    objects().set_selected_all(false);
}

void GeometryEngine::CollectRemoved(const gob_list& list, RemovedObjectCollector* collector)
{
    // The collector is optional; without one the purge goes ahead and nothing is handed out.
    if (collector == nullptr)
        return;
    for (SCListNode* node = list.GetFirstNode(); node != nullptr; node = list.next_node(node)) {
        gobject* object = gob_list::object_at(node);
        if (object->list_state() == gobject::kRemoved)
            collector->Collect(gobject_ptr(object));
    }
}

void GeometryEngine::PurgeRemoved(RemovedObjectCollector* collector)
{
    CloseTentative();
    // Collecting has to come before purge_removed, while the marked objects can still be found in
    // the list.
    CollectRemoved(objects(), collector);
    purge_removed();
    // The lookup map and the kept angle planner keep no purged object alive.
    ForgetRemovedNames();
    anglePlanner_.reset();
    objects().clear_removal_marks_all();
    // Whatever survived the purge starts again as settled, so no earlier list state reaches the
    // next removal.
    const gob_list& list = objects();
    for (SCListNode* node = list.GetFirstNode(); node != nullptr; node = list.next_node(node))
        gob_list::object_at(node)->set_list_state(gobject::kSettled);
}

void GeometryEngine::RemoveObject(const gobject_ptr& object, RemovedObjectCollector* collector, bool resolve)
{
    CloseTentative();
    if (!object)
        return;
    mark_for_removal(object.Get());
    reset_graph(false);
    PurgeRemoved(collector);
    // Makes the next UpdateVariables rebuild the variable set from live objects, which drops
    // variables only the removed object used. With resolve false the flag waits for a later run.
    valuesDirty_ = 1;
    if (resolve)
        ResolveConstraints(false);
}

int GeometryEngine::RemoveSelected(RemovedObjectCollector* collector, bool resolve)
{
    CloseTentative();
    mark_selected_for_removal();
    PurgeRemoved(collector);
    valuesDirty_ = 1;
    // Zero also stands for a removal that was not followed by a run.
    return resolve ? ResolveConstraints(false) : 0;
}

void GeometryEngine::RemoveEdgesBetween(const gobject_ptr& a, const gobject_ptr& b,
                                        RemovedObjectCollector* collector)
{
    // RemoveSelected takes everything selected, so an older selection must go first or it would be
    // deleted along with the edges. The selection is lost even when a handle is empty.
    ClearSelection();
    if (!a || !b)
        return;
    for (edge* e = a->first_edge(); e != nullptr; e = a->next_edge(*e))
        if (e->other_end(a.Get()) == b.Get())
            e->set_display(gobject::kSelected);
    // Removal waits until the walk is over, because next_edge needs the chain of edges intact.
    RemoveSelected(collector, false);
}

bool GeometryEngine::RemoveAxisIncidences(const gobject_ptr& point, RemovedObjectCollector* collector)
{
    objects().set_selected_all(false);
    if (!point)
        return false;
    bool any = false;
    for (edge* e = point->first_edge(); e != nullptr; e = point->next_edge(*e)) {
        // Only incidences that have the point as their first end and something at the second can
        // lead to an axis.
        if (e->type_code() != gobject::kCodeIncidence || e->first() != point.Get() || e->second() == nullptr)
            continue;
        gobject* line = e->second();
        for (edge* f = line->first_edge(); f != nullptr; f = line->next_edge(*f)) {
            // Line-equation constraints made for an axis carry the axis flag
            // in their word.
            if (f->type_code() == gobject::kCodeLineEquation && f->word() != 0) {
                e->set_display(gobject::kSelected);
                any = true;
                // One flagged equation is enough to select this incidence; the outer loop goes on
                // to the point's other edges.
                break;
            }
        }
    }
    if (any)
        RemoveSelected(collector, false);
    return any;
}
