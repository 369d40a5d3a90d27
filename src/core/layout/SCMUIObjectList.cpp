/*
 * Keeps references to layout objects in an untyped pointer list, where each element is a heap copy
 * that the destructor deletes. Measuring and moving walk the list with a separate iterator.
 */
#include "layout/SCMUIObjectList.h"

#include <algorithm>
#include <memory>

SCMUIObjectList::~SCMUIObjectList()
{
    while (void* element = RemoveFirst())
        delete static_cast<MUIObjectRef*>(element);
}

void SCMUIObjectList::Add(const MUIObjectRef& ref)
{
    auto element = std::make_unique<MUIObjectRef>(ref);
    // The unique_ptr still holds the copy here, so an exception from Append frees it.
    Append(element.get());
    element.release(); // the list owns it now
}

void SCMUIObjectList::AddFront(const MUIObjectRef& ref)
{
    auto element = std::make_unique<MUIObjectRef>(ref);
    Prepend(element.get());
    element.release();
}

int SCMUIObjectList::MinOffsetY() const
{
    SCMUIObjectListIterator it(*this);
    MUIObjectRef* ref = it.FirstRef();
    if (!ref)
        return 0;
    // Starting from the first element keeps 0 out of the comparison: offsets 5 and 3 give 3.
    int smallest = (*ref)->GetBox().offsetY;
    for (; ref; ref = it.NextRef())
        smallest = std::min(smallest, (*ref)->GetBox().offsetY);
    return smallest;
}

void SCMUIObjectList::Translate(int dx, int dy) const
{
    SCMUIObjectListIterator it(*this);
    for (MUIObjectRef* ref = it.FirstRef(); ref; ref = it.NextRef()) {
        MUIBox& box = (*ref)->GetBox();
        box.offsetX += dx;
        box.offsetY += dy;
    }
}
