#pragma once
// The program's document manager: the toolkit's, plus the workbook state that
// the frame's workbook commands keep, templates that can be hidden and shown
// by path, activation of a new document's drawing view and its notebook page,
// the open-file chooser asked through the program's prompts, and the keeping
// of the open workbook that figures read from it are saved into.

#include "doc/vnWorkbookKeeper.h"
#include "wxext/vnFileStamp.h"

#include <set>
#include <utility>
#include <vector>

#include <wx/docview.h>

class vnWorkspaceTemplate;
class wxWindow;

class wxDocManagerEx : public wxDocManager, public vnWorkbookKeeper
{
public:
    explicit wxDocManagerEx(long flags = 0, bool initialize = true);
    ~wxDocManagerEx() override;

    // Every way a file is opened ends here: the command line, File > Open,
    // File > Open Workbook, File > Recent Files, a dropped file and the
    // algebra link. An empty path asks for one with the open-file chooser.
    // A workbook (by its extension or by what the file holds) opens its
    // figures and becomes the open workbook, as File > Open Workbook makes
    // it; a name no figure template takes is refused with a message that
    // says why (plain XML figures need the -x switch). A document whose first
    // view is a drawing view gets that view activated, made current and
    // shown in the main frame.
    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;

    // Makes the template that matches the path invisible (visible); false
    // when no template matches.
    bool HideTemplate(const wxString& path);
    bool ShowTemplate(const wxString& path);

    // Clears the workbook-modified flag when no document is open; sets it
    // when some open document is modified.
    void UpdateWorkbookModified();

    // A workbook is open while its path is known. A figure whose home it is
    // is saved by writing its entry into the workbook file, keeping the
    // others as they are there now; when that file is gone, the workbook is
    // written whole from the open figures.
    bool HasWorkbook() const override;
    bool SaveWorkbookOf(wxDocument& figure) override;

    // Save Workbook (a path) and Save Workbook As (empty: the chooser asks
    // for one, the extension "cvnw" added when none is given): every open
    // figure goes into the workbook, which also keeps the entries of the
    // open workbook that no open figure takes (figures whose page was
    // closed, entries not opened, figures another program added), unless
    // the person removed them. Figures without a file of their own are
    // saved by it and have it as their home from then on. Another
    // program's save since this one read or wrote the file is asked about
    // (vnFileSave). True when written; the person was told why not.
    bool SaveWorkbook(const wxString& path, wxWindow* parent);

    // Removes the figure from the open workbook: it is closed (asking about
    // its unsaved changes, which then go to a file of its own), and its
    // entry is left out of the workbook's writes from then on. False, the
    // figure still in the workbook, when it is not in it or stays open.
    bool RemoveFromWorkbook(wxDocument& figure);

    // The workbook file as this program last read or wrote it.
    void TakeWorkbookStamp();
    // Forgets the open workbook (Close Workbook).
    void ForgetWorkbook();

    // The recent-files list is shared by every instance of the program: each
    // writes it when it ends. Saving merges this instance's list with the
    // one stored now. Files this instance opened or saved come first, most
    // recent first; then the stored list in its order, except the files this
    // instance dropped from the list. A file dropped by another instance
    // since this one read the list stays dropped unless this one opened it
    // again.
    void FileHistoryLoad(const wxConfigBase& config) override;
    void FileHistorySave(wxConfigBase& config) override;
    void AddFileToHistory(const wxString& file) override;
    void RemoveFileFromHistory(size_t i) override;
    // The merged list that FileHistorySave writes, at most max entries.
    std::vector<wxString> MergeFileHistory(const std::vector<wxString>& stored, size_t max) const;

    void OnFileOpen(wxCommandEvent& event);
    void OnFileSave(wxCommandEvent& event);
    void OnFileSaveAs(wxCommandEvent& event);

    // The toolkit's chooser, through the program's prompts: one
    // "description (filter)|filter" pair per template offered, in their order.
    wxDocTemplate* SelectDocumentPath(wxDocTemplate** templates, int noTemplates, wxString& path, long flags,
                                      bool save = false) override;

    wxString m_workbookPath;
    bool m_workbookModified = false;

protected:
    // A recent file that is gone: told through the program's prompts, and
    // dropped from the list.
    void OnMRUFileNotExist(unsigned n, const wxString& filename) override;

private:
    bool SetTemplateFlags(const wxString& path, long flags);
    // The template every workbook opens with: the first workbook template.
    vnWorkspaceTemplate* GetWorkbookTemplate() const;
    wxDocument* OpenWorkbook(const wxString& path, long flags);
    wxDocument* OpenFigure(const wxString& path, long flags, bool chosen);
    static std::vector<wxString> ReadFileHistory(const wxConfigBase& config, size_t max);

    // Whether the workbook may be written at path; when not, the person is
    // told why.
    bool CanSaveTo(const wxString& path, wxWindow* parent) const;
    // Tells the person that the workbook at path was not written, and why.
    void TellNotWritten(const wxString& path, const wxString& reason, wxWindow* parent) const;
    // Shows what a write of the workbook kept twice, if anything.
    void TellKeptTwice(const std::vector<std::pair<wxString, wxString>>& keptTwice, wxWindow* parent) const;

    vnFileStamp m_workbookStamp;
    // Entries the person removed from the open workbook since it was read.
    std::set<wxString> m_removedEntries;
    // The recent files as read at start, and what this instance added and
    // removed since (see FileHistorySave).
    std::vector<wxString> m_historyLoaded;
    std::set<wxString> m_historyAdded;
    std::set<wxString> m_historyRemoved;

    wxDECLARE_DYNAMIC_CLASS(wxDocManagerEx);
    wxDECLARE_EVENT_TABLE();
};
