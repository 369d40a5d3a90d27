#pragma once
// The program's document manager: the toolkit's, plus the workbook state that
// the frame's workbook commands keep, templates that can be hidden and shown
// by path, activation of a new document's drawing view and its notebook page,
// the open-file chooser asked through the program's prompts, and the keeping
// of the open workbook that figures read from it are saved into.

#include "doc/vnWorkbookKeeper.h"

#include <wx/docview.h>

class wxDocManagerEx : public wxDocManager, public vnWorkbookKeeper
{
public:
    explicit wxDocManagerEx(long flags = 0, bool initialize = true);
    ~wxDocManagerEx() override;

    // The toolkit's creation; a document whose first view is a drawing view
    // gets that view activated, made current and shown in the main frame.
    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;

    // Makes the template that matches the path invisible (visible); false
    // when no template matches.
    bool HideTemplate(const wxString& path);
    bool ShowTemplate(const wxString& path);

    // Clears the workbook-modified flag when no document is open; sets it
    // when some open document is modified.
    void UpdateWorkbookModified();

    // A workbook is open while its path is known. A figure read from it is
    // saved by replacing its entry in the workbook file, keeping the others;
    // when that file is gone, the workbook is written whole from the open
    // figures through the main frame.
    bool HasWorkbook() const override;
    bool SaveWorkbookOf(wxDocument& figure) override;

    void OnFileOpen(wxCommandEvent& event);
    void OnFileSave(wxCommandEvent& event);
    void OnFileSaveAs(wxCommandEvent& event);

    // The toolkit's chooser, through the program's prompts: one
    // "description (filter)|filter" pair per template offered, in their order.
    wxDocTemplate* SelectDocumentPath(wxDocTemplate** templates, int noTemplates, wxString& path, long flags,
                                      bool save = false) override;

    wxString m_workbookPath;
    bool m_workbookModified = false;

private:
    bool SetTemplateFlags(const wxString& path, long flags);

    wxDECLARE_DYNAMIC_CLASS(wxDocManagerEx);
    wxDECLARE_EVENT_TABLE();
};
