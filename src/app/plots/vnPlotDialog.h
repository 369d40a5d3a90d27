#pragma once
// The modal dialog in which the user says what a plot shows: one document
// variable, its range, and the measurements and expressions depending on
// that variable. It is built from the dialog resource "EDIT_PLOT_DIALOG" and
// fills a plot data record.

#include <memory>

#include <wx/dialog.h>
#include <wx/string.h>

class vnDoc;
class vnPlotData;
class wxButton;
class wxChoice;
class wxListBox;
class wxTextCtrl;

class vnPlotDialog : public wxDialog
{
public:
    vnPlotDialog(vnDoc* doc, wxWindow* parent, const wxString& title);

    // Builds the controls; false without a document, the resource or one of
    // its controls.
    bool CreateControls();
    // Runs the dialog over a fresh record: true when the user confirmed and
    // the record took at least one result.
    bool EditNewPlot(const std::shared_ptr<vnPlotData>& data);
    // Runs the dialog over a plot's record, its variable fixed.
    bool EditExistingPlot(const std::shared_ptr<vnPlotData>& data);

    bool Validate() override;
    void OnVariableSelected();
    void SelectFromPlotData(const vnPlotData& data);
    // Variable and range into the record; the results and a cleared view
    // only when the selection differs from the record's results. True when
    // results were added.
    bool ApplyToPlotData(vnPlotData& data);

    wxChoice* GetVariableChoice() const { return m_variables; }
    wxListBox* GetResultList() const { return m_results; }
    wxTextCtrl* GetStartField() const { return m_start; }
    wxTextCtrl* GetEndField() const { return m_end; }
    wxButton* GetOkButton() const { return m_ok; }

private:
    void OnVariableChoice(wxCommandEvent& event);
    void Refuse(const wxString& message);

    vnDoc* m_doc;
    wxWindow* m_parent;
    wxString m_title;
    wxChoice* m_variables = nullptr;
    wxListBox* m_results = nullptr;
    wxTextCtrl* m_start = nullptr;
    wxTextCtrl* m_end = nullptr;
    wxButton* m_ok = nullptr;
};
