#include "dialogs/vnOutputWindow.h"

#include "doc/vnDocItemLookup.h"

vnOutputWindow::vnOutputWindow(std::shared_ptr<vnDoc::ItemLookup> lookup, wxWindow* parent, wxWindowID id)
    : wxNotebook(parent, id), m_lookup(std::move(lookup))
{
}

void vnOutputWindow::RebuildPages()
{
    // No result page kind exists yet, so there is nothing to rebuild; the
    // pane stays empty and its owner keeps it hidden.
    if (GetPageCount() == 0)
        if (const std::shared_ptr<Handler> handler = m_handler.lock())
            handler->HideOutput();
}
