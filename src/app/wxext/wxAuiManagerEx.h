#pragma once
// The program's docking manager: pane lookups by window id and by name, a
// rescue of docked panes that ended up outside a shrunken frame, layouts
// loaded with translated captions, and a status-bar repaint when the docking
// hint goes.

#include <wx/aui/framemanager.h>

class wxAuiManagerEx : public wxAuiManager
{
public:
    using wxAuiManager::wxAuiManager;

    void HideHint() override;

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
};
