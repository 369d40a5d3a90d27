#pragma once
// Holds the document's updates-suspended flag set while an edit that chains
// several nested edits runs, so that they do not each owe a symbolic update,
// and puts back the value it found when it ends, on every path out. Declared
// after the edit's undo step and resolve batch, it ends before them, so the
// pipeline at the batch's close runs with the value that was found.

#include "doc/vnDoc.h"

class vnDocSuspendUpdates
{
public:
    explicit vnDocSuspendUpdates(vnDoc* doc)
        : m_doc(doc), m_saved(doc != nullptr && doc->AreUpdatesSuspended())
    {
        if (m_doc != nullptr)
            m_doc->SetUpdatesSuspended(true);
    }
    ~vnDocSuspendUpdates()
    {
        if (m_doc != nullptr)
            m_doc->SetUpdatesSuspended(m_saved);
    }
    vnDocSuspendUpdates(const vnDocSuspendUpdates&) = delete;
    vnDocSuspendUpdates& operator=(const vnDocSuspendUpdates&) = delete;

private:
    vnDoc* m_doc;
    bool m_saved;
};
