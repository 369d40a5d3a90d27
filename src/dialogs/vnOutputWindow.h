#pragma once
// The output pane under a drawing's canvas: a notebook with one page per
// result shown. This holds the pane and its listener; the result pages come
// with the output window's own pages.

#include <memory>

#include <wx/notebook.h>

#include "doc/items/vnItem.h"
#include "doc/vnDoc.h"

class vnOutputWindow : public wxNotebook
{
public:
    // What the pane tells its owner.
    class Handler
    {
    public:
        virtual ~Handler() = default;
        // An output page's item was chosen.
        virtual void OnOutputItemChosen(const vnItemRef& item) = 0;
        // The pane's pages were cleared.
        virtual void OnOutputCleared() = 0;
        // The pane has no page left to show, or got its first one.
        virtual void HideOutput() = 0;
        virtual void ShowOutput() = 0;
    };

    vnOutputWindow(std::shared_ptr<vnDoc::ItemLookup> lookup, wxWindow* parent, wxWindowID id);

    // The pane keeps only a weak reference to its listener.
    void SetHandler(const std::shared_ptr<Handler>& handler) { m_handler = handler; }
    std::shared_ptr<Handler> GetHandler() const { return m_handler.lock(); }
    bool HasPages() const { return GetPageCount() > 0; }
    // Builds the pages again from the document's results.
    void RebuildPages();

private:
    std::shared_ptr<vnDoc::ItemLookup> m_lookup;
    std::weak_ptr<Handler> m_handler;
};
