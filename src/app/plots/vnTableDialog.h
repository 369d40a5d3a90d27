#pragma once
// The modal dialog in which the user says what a table shows: one document
// variable, the number of rows, the variable's first and last value, and the
// measurements and expressions depending on that variable. It is built from
// the dialog resource "EDIT_TABLE_DIALOG" and fills a table data record.

#include <memory>

#include <wx/dialog.h>

class vnDoc;
class vnTableData;
class wxButton;
class wxChoice;
class wxListBox;
class wxTextCtrl;

class vnTableDialog : public wxDialog
{
public:
    // The most rows a table may have.
    static constexpr int kMaxRows = 5000;

    vnTableDialog(vnDoc* doc, wxWindow* parent);

    // Builds the controls; false without a document, the resource or one of
    // its controls.
    bool CreateControls();
    // Runs the dialog over a fresh record: true when the user confirmed and
    // the record took at least one result.
    bool EditNewTable(const std::shared_ptr<vnTableData>& data);
    // Runs the dialog over a table's record, its variable fixed. On OK the
    // record takes the rows, range and results; its results are replaced
    // only when at least one chosen result is found.
    bool EditExistingTable(const std::shared_ptr<vnTableData>& data);

    bool Validate() override;
    void OnVariableSelected();
    // The choice shows the table's variable, the list that variable's
    // results with the table's own selected, the fields its rows and range.
    void SelectFromTableData(const vnTableData& data);
    // Rows, range, variable and results into the record; true when a result
    // was added. With replace set, the record's results are emptied first,
    // but only when there is a result to add.
    bool ApplyToTableData(vnTableData& data, bool replace = false);

    wxChoice* GetVariableChoice() const { return m_variables; }
    wxListBox* GetResultList() const { return m_results; }
    wxTextCtrl* GetRowCountField() const { return m_rowCount; }
    wxTextCtrl* GetStartField() const { return m_start; }
    wxTextCtrl* GetEndField() const { return m_end; }
    wxButton* GetOkButton() const { return m_ok; }

private:
    void OnVariableChoice(wxCommandEvent& event);
    // Shows the message box of a refused field and selects the field's text.
    void Refuse(const wxString& message, wxTextCtrl* field);

    vnDoc* m_doc;
    wxWindow* m_parent;
    wxChoice* m_variables = nullptr;
    wxListBox* m_results = nullptr;
    wxTextCtrl* m_rowCount = nullptr;
    wxTextCtrl* m_start = nullptr;
    wxTextCtrl* m_end = nullptr;
    wxButton* m_ok = nullptr;
};
