#pragma once
// Receives, once each, the objects the geometry engine removes from a figure,
// before they leave its object list, so that the caller can drop what shows
// them.

#include "engine/graph/gobject.h"

class RemovedObjectCollector
{
public:
    virtual ~RemovedObjectCollector() = default;
    virtual void Collect(const gobject_ptr& object) = 0;
};

// Visits the entries of the engine's object list.
class gobjectVisitor
{
public:
    virtual ~gobjectVisitor() = default;
    virtual void Visit(gobject& object) = 0;
};
