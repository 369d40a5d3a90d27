#pragma once
// The modal dialog in which the user says what a new plot shows. This is its
// least form: it is built from the dialog resource "EDIT_PLOT_DIALOG" and,
// while that resource is not part of the program, answers false without
// showing anything, so that the plot tool adds no box.

#include <memory>

#include <wx/dialog.h>
#include <wx/string.h>

class vnDoc;
class vnPlotData;

class vnPlotDialog : public wxDialog
{
public:
    vnPlotDialog(vnDoc* doc, wxWindow* parent, const wxString& title);

    // Builds the controls; false without a document or the resource.
    bool CreateControls();
    // Runs the dialog over a fresh record: true when the user confirmed and
    // the record took the choices.
    bool EditNewPlot(const std::shared_ptr<vnPlotData>& data);

private:
    vnDoc* m_doc;
    wxWindow* m_parent;
    wxString m_title;
};
