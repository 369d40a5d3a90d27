#pragma once
// Turns the engine's removals into item removals and makes every removal of
// one user action a single undo step "Remove Items" with one run of the
// update pipeline. The document keeps only a weak reference to the remover in
// use; it lives as long as someone holds it, and its end commits the step
// when anything was removed or hidden.

#include <memory>

#include "doc/items/vnItem.h"
#include "engine/SCGObject.h"

class vnDoc;
class vnDocResolveConstraints;
class vnDocUndo;

class vnDocItemRemover
{
public:
    explicit vnDocItemRemover(vnDoc* doc);
    virtual ~vnDocItemRemover();
    vnDocItemRemover(const vnDocItemRemover&) = delete;
    vnDocItemRemover& operator=(const vnDocItemRemover&) = delete;

    // The engine removed the object: its item (if any) leaves the item set.
    void OnObjectRemoved(const SCGObject& object);
    // Removes the item's engine object with everything depending on it; the
    // item itself goes directly when it has no object or when the engine is
    // not left to it.
    void RemoveItem(const vnItemRef& item, bool leaveToEngine);
    // Removes the selection: the engine's selected objects first, then what
    // is still selected (labels are hidden instead).
    void Execute();
    std::shared_ptr<vnDocUndo> GetUndo() const { return m_undo; }
    bool HasRemovedAny() const { return m_removedAny; }

private:
    bool m_removedAny = false;
    std::shared_ptr<vnDocUndo> m_undo;
    std::shared_ptr<vnDocResolveConstraints> m_batch;
    vnDoc* m_doc;
};
