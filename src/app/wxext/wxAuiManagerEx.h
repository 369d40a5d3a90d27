#pragma once
// The program's docking manager: pane lookups by window id and by name, a
// rescue of docked panes that ended up outside a shrunken frame, layouts
// loaded with translated captions, a status-bar repaint when the docking
// hint goes, and panes whose windows are filled only when they first show.

#include <functional>

#include <wx/aui/framemanager.h>

class wxAuiManagerEx : public wxAuiManager
{
public:
    using wxAuiManager::wxAuiManager;

    void HideHint() override;

    // Called for each pane that is to show, before every layout of this
    // class (Update, KeepPanesVisible, LoadLayout with an update): whatever
    // the route that shows a pane (a menu toggle, a named layout, the layout
    // restored at start), its window can be filled first and laid out at its
    // real size. None by default.
    using PanePreparer = std::function<void(wxAuiPaneInfo&)>;
    void SetPanePreparer(PanePreparer preparer) { m_preparer = std::move(preparer); }

    // The toolkit's Update after the preparer ran for the panes to show. It
    // hides the toolkit's own (not virtual), so a call through this class
    // always prepares first.
    void Update();

    // The first pane whose window has the id (whose name is the text); the
    // toolkit's null pane otherwise.
    wxAuiPaneInfo& FindPaneById(int id);
    wxAuiPaneInfo& FindPaneByName(const wxString& name);

    // Updates the layout; a shown docked pane whose window lies wholly
    // outside the managed window becomes a floating pane at its left edge,
    // each such pane one caption step below the last.
    void KeepPanesVisible();

    // Loads a layout text; every pane's caption becomes the translation of
    // its name, also when the text does not load.
    bool LoadLayout(const wxString& layout, bool update = true);

private:
    PanePreparer m_preparer;
};
