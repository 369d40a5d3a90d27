#pragma once
// The counted handle through which the document holds a graph object: a
// gobject_ptr with the few queries that items ask of the object they wrap.
// It converts to and from gobject_ptr freely, so engine operations take and
// return either. Every query answers safely for an empty handle.

#include <string>

#include "engine/graph/gobject.h"
#include "geom/s_line.h"

class SCGObject : public gobject_ptr
{
public:
    using gobject_ptr::gobject_ptr;
    SCGObject() = default;
    SCGObject(const gobject_ptr& other) : gobject_ptr(other) {}

    // The engine's selection mark of the object; false for an empty handle.
    bool IsMarked() const;
    // Sets or clears that mark; nothing for an empty handle.
    void SetMarked(bool marked) const;
    // Whether the object has a value; a segment or vector also needs both
    // ends to have one, a circle both its centre and its circumference point.
    bool IsDefined() const;

    // The held object when it is of the kind named, else null.
    gobject* AsPoint() const;                   // 6
    gobject* AsLine() const;                    // 7, 11, 12, 14
    gobject* AsSegmentOrVector() const;         // 11, 14
    gobject* AsAbstractParametricCurve() const; // 18, 19, 22-26
    gobject* AsParametricCurve() const;         // 19, 22-26
    gobject* AsAbstractLocus() const;           // 22, 23, 24
    gobject* AsCongruence() const;              // 42, 43, 44

    // The object's numeric line; the zero line for an empty handle.
    s_line GetNumericLine() const;
    // The display text of the object's name; empty for an empty handle.
    std::wstring GetNameText() const;
};
