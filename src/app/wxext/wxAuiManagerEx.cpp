/*
 * Wraps the toolkit's layout pass so that shown panes are prepared before they are measured.
 * LoadLayout and KeepPanesVisible both go through this class's Update for that reason. The lookups
 * and loops work directly on the manager's pane array, so a returned pane is the live one and
 * changes to it show at the next Update.
 */
#include "wxext/wxAuiManagerEx.h"

#include <algorithm>

#include <wx/aui/dockart.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/statusbr.h>

void wxAuiManagerEx::HideHint()
{
    if (auto* frame = dynamic_cast<wxFrame*>(GetManagedWindow())) {
        if (wxStatusBar* bar = frame->GetStatusBar()) {
            bar->Refresh(true);
            bar->Update();
        }
    }
    wxAuiManager::HideHint();
}

void wxAuiManagerEx::Update()
{
    // The preparer runs for every shown pane at each update, so it must cope with panes it has
    // already filled.
    if (m_preparer) {
        wxAuiPaneInfoArray& panes = GetAllPanes();
        for (size_t i = 0; i < panes.GetCount(); ++i)
            if (panes[i].IsShown())
                m_preparer(panes[i]);
    }
    wxAuiManager::Update();
}

wxAuiPaneInfo& wxAuiManagerEx::FindPaneById(int id)
{
    wxAuiPaneInfoArray& panes = GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        if (panes[i].window && panes[i].window->GetId() == id)
            return panes[i];
    }
    static wxAuiPaneInfo null;
    // The static is reset at each miss, so nothing a caller wrote into it earlier can leak into
    // this result.
    null = wxAuiPaneInfo();
    return null;
}

wxAuiPaneInfo& wxAuiManagerEx::FindPaneByName(const wxString& name)
{
    wxAuiPaneInfoArray& panes = GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        if (panes[i].name == name)
            return panes[i];
    }
    static wxAuiPaneInfo null;
    null = wxAuiPaneInfo();
    return null;
}

void wxAuiManagerEx::KeepPanesVisible()
{
    // Lays out first, so that the window positions compared below are current.
    Update();
    wxWindow* managed = GetManagedWindow();
    if (!managed)
        return;
    // Docked panes are children of the managed window: they are compared in
    // its client coordinates, and floated at its screen position.
    const wxRect outer(managed->GetPosition(), managed->GetSize());
    wxRect area(wxPoint(0, 0), managed->GetClientSize());
    wxAuiDockArt* art = GetArtProvider();
    const int step =
        art ? art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE) + art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE)
            : 20;
    // A pane starting within the last caption step counts as outside: with a client height of 600
    // and a step of 20, one at y = 590 is floated.
    area.height -= step;
    int nextY = outer.y;
    bool changed = false;
    wxAuiPaneInfoArray& panes = GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        wxAuiPaneInfo& pane = panes[i];
        if (!pane.IsShown() || pane.IsFloating() || !pane.window)
            continue;
        // A window squeezed to nothing still has its place: one pixel.
        const wxSize size = pane.window->GetSize();
        // An empty rectangle intersects nothing, and the pane would be floated wrongly.
        const wxRect rect(pane.window->GetPosition(), wxSize(std::max(size.x, 1), std::max(size.y, 1)));
        if (rect.Intersects(area))
            continue;
        pane.Float().FloatingPosition(outer.x, nextY);
        nextY += step;
        changed = true;
    }
    if (changed)
        Update();
}

bool wxAuiManagerEx::LoadLayout(const wxString& layout, bool update)
{
    // The toolkit's own update would skip the preparer.
    const bool loaded = LoadPerspective(layout, false);
    wxAuiPaneInfoArray& panes = GetAllPanes();
    // The text carries captions of its own, which may be in another language, so they are replaced
    // after loading.
    for (size_t i = 0; i < panes.GetCount(); ++i)
        panes[i].caption = wxGetTranslation(panes[i].name);
    if (loaded && update)
        Update();
    return loaded;
}
