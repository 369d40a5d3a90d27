#pragma once
// The modal dialog in which the user says what a new table shows. This is
// its least form: it is built from the dialog resource "EDIT_TABLE_DIALOG"
// and, while that resource is not part of the program, answers false without
// showing anything, so that the table tool adds no box.

#include <memory>

#include <wx/dialog.h>

class vnDoc;
class vnTableData;

class vnTableDialog : public wxDialog
{
public:
    vnTableDialog(vnDoc* doc, wxWindow* parent);

    // Builds the controls; false without a document or the resource.
    bool CreateControls();
    // Runs the dialog over a fresh record: true when the user confirmed and
    // the record took the choices.
    bool EditNewTable(const std::shared_ptr<vnTableData>& data);

private:
    vnDoc* m_doc;
    wxWindow* m_parent;
};
