/*
 * Loads the table dialog from its XRC resource and runs it modally; EditNewTable builds the
 * controls first, and a missing record, document or resource answers false before anything shows.
 */
#include "plots/vnTableDialog.h"

#include <wx/xrc/xmlres.h>

vnTableDialog::vnTableDialog(vnDoc* doc, wxWindow* parent) : m_doc(doc), m_parent(parent) {}

bool vnTableDialog::CreateControls()
{
    wxXmlResource* resources = wxXmlResource::Get();
    if (!m_doc || !resources)
        return false;
    if (!resources->GetResourceNode("EDIT_TABLE_DIALOG"))
        return false;
    return resources->LoadDialog(this, m_parent, "EDIT_TABLE_DIALOG");
}

bool vnTableDialog::EditNewTable(const std::shared_ptr<vnTableData>& data)
{
    if (!data || !CreateControls())
        return false;
    return ShowModal() == wxID_OK;
}
