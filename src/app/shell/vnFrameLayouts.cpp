// The View menu's named pane layouts: saving the current layout under a name,
// deleting saved ones, setting one (saved or built in), and going back to the
// layout the frame had when it was built. Every name list is the store's:
// the saved names and the two built-in ones, sorted.

#include "shell/vnFrame.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxAuiLayoutStore.h"

#include <wx/intl.h>
#include <wx/wupdlock.h>

void vnFrame::LoadLayout(const wxString& layout)
{
    wxWindowUpdateLocker frozen(this);
    m_aui.LoadLayout(layout, false);
    m_aui.KeepPanesVisible();
}

void vnFrame::OnAddLayout(wxCommandEvent&)
{
    wxString name;
    if (!vnPrompts::Get().TextEntry(_("Configuration name"), _("Save Tool Panel Configuration"), &name, this))
        return;
    // The store refuses an empty name or layout and trims the name.
    wxAuiLayoutStore().Save(name, m_aui.SavePerspective());
}

void vnFrame::OnDeleteLayouts(wxCommandEvent&)
{
    wxAuiLayoutStore store;
    wxArrayString names;
    store.GetNames(names);
    wxArrayInt chosen;
    if (!vnPrompts::Get().MultipleChoice(_("Select configurations to delete"),
                                         _("Delete Tool Panel Configuration"), names, &chosen, this))
        return;
    // A built-in name has no saved entry: removing it changes nothing.
    for (const int index : chosen)
        if (index >= 0 && static_cast<size_t>(index) < names.size())
            store.Remove(names[index]);
}

void vnFrame::OnSetLayout(wxCommandEvent&)
{
    wxAuiLayoutStore store;
    wxArrayString names;
    store.GetNames(names);
    const int index = vnPrompts::Get().SingleChoice(_("Select configuration"),
                                                    _("Set Tool Panel Configuration"), names, this);
    if (index < 0 || static_cast<size_t>(index) >= names.size() || names[index].empty())
        return;
    // A name with no layout leaves the panes where they are.
    const wxString layout = store.Get(names[index]);
    if (!layout.empty())
        LoadLayout(layout);
}

void vnFrame::OnDefaultLayout(wxCommandEvent&)
{
    LoadLayout(GetDefaultLayout());
}

void vnFrame::OnUpdateLayoutCommand(wxUpdateUIEvent& event)
{
    event.Enable(wxAuiLayoutStore().GetCount() > 0);
}
