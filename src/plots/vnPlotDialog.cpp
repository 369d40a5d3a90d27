#include "plots/vnPlotDialog.h"

#include <wx/xrc/xmlres.h>

vnPlotDialog::vnPlotDialog(vnDoc* doc, wxWindow* parent, const wxString& title)
    : m_doc(doc), m_parent(parent), m_title(title)
{
}

bool vnPlotDialog::CreateControls()
{
    wxXmlResource* resources = wxXmlResource::Get();
    if (!m_doc || !resources)
        return false;
    // The resource is looked up before it is loaded, so that a missing one
    // logs nothing.
    if (!resources->GetResourceNode("EDIT_PLOT_DIALOG"))
        return false;
    if (!resources->LoadDialog(this, m_parent, "EDIT_PLOT_DIALOG"))
        return false;
    SetTitle(m_title);
    return true;
}

bool vnPlotDialog::EditNewPlot(const std::shared_ptr<vnPlotData>& data)
{
    if (!data || !CreateControls())
        return false;
    return ShowModal() == wxID_OK;
}
