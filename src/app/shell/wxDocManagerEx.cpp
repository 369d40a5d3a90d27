/*
 * Routes each request to open a path either to a figure or to a workbook, and keeps the state of
 * the one open workbook: its path, file stamp, modified flag and removed entry names.
 * CreateDocument decides the route, and OpenWorkbook fills that state only once the file has been
 * read. SaveWorkbookOf and SaveWorkbook both build a write request from the state, hand it to
 * vnWorkspace::Write, and change the state only when the result is kWritten. The recent-files
 * methods record what this instance added and dropped, so that saving can merge with a list stored
 * by another instance in the meantime.
 */
#include "shell/wxDocManagerEx.h"

#include "doc/vnDoc.h"
#include "doc/vnDocFileCheck.h"
#include "doc/vnWorkbookFigure.h"
#include "doc/vnWorkspace.h"
#include "doc/xml/vnDocIO.h"
#include "shell/vnFrame.h"
#include "view/vnDrawView.h"
#include "wxext/vnFileFolders.h"
#include "wxext/vnFileSave.h"
#include "wxext/vnPrompts.h"
#include "wxext/vnSaveLeftovers.h"
#include "wxext/wxConfigEx.h"

#include <algorithm>
#include <memory>

#include <wx/app.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxDocManagerEx, wxDocManager);

// The table of this class is searched before the toolkit's, so these three commands reach the
// handlers here first; every other document command still falls through to wxDocManager.
wxBEGIN_EVENT_TABLE(wxDocManagerEx, wxDocManager) EVT_MENU(wxID_OPEN, wxDocManagerEx::OnFileOpen)
    EVT_MENU(wxID_SAVE, wxDocManagerEx::OnFileSave) EVT_MENU(wxID_SAVEAS, wxDocManagerEx::OnFileSaveAs)
        wxEND_EVENT_TABLE()

            wxDocManagerEx::wxDocManagerEx(long flags, bool initialize)
    : wxDocManager(flags, initialize)
{
}

wxDocManagerEx::~wxDocManagerEx() = default;

wxDocument* wxDocManagerEx::CreateDocument(const wxString& path, long flags)
{
    wxDocument* doc = nullptr;
    // A new document needs no path and no routing, so the toolkit creates it; it still passes
    // through the view activation at the end.
    if (flags & wxDOC_NEW) {
        doc = wxDocManager::CreateDocument(path, flags);
    } else {
        wxString target = path;
        bool chosen = false;
        if (target.empty()) {
            // The open-file chooser over the templates offered now.
            std::vector<wxDocTemplate*> offered;
            for (wxDocTemplate* temp : GetTemplatesVector())
                if (temp->IsVisible())
                    offered.push_back(temp);
            // The empty check has to come first: SelectDocumentPath falls back to templates[0],
            // which needs at least one template. A cancelled chooser also ends here, with null.
            if (offered.empty() ||
                !SelectDocumentPath(offered.data(), static_cast<int>(offered.size()), target, flags))
                return nullptr;
            chosen = true;
        }
        // The workbook test comes before any template matching. Only the figure route needs to
        // know whether the name came from the chooser.
        doc = vnWorkspace::IsWorkbookFile(target) ? OpenWorkbook(target, flags)
                                                  : OpenFigure(target, flags, chosen);
    }
    if (!doc)
        return nullptr;
    // The cast gives null for a document without a view, or whose first view is of another kind;
    // such a document is returned without being activated here.
    if (auto* view = dynamic_cast<vnDrawView*>(doc->GetFirstView())) {
        view->Activate(true);
        ActivateView(view, true);
        view->ShowInFrame();
        doc->UpdateAllViews();
    }
    return doc;
}

wxDocument* wxDocManagerEx::OpenFigure(const wxString& path, long flags, bool chosen)
{
    wxDocTemplate* temp = FindTemplateForPath(path);
    // Workbooks were already sent to OpenWorkbook, so a name that matches only the workbook
    // template counts as one that no figure template takes.
    if (temp && dynamic_cast<vnWorkspaceTemplate*>(temp))
        temp = nullptr;
    // With wxDOC_SILENT the toolkit finds the template from the path itself, without asking, and
    // so arrives at a figure template as the lookup above did.
    if (temp)
        return wxDocManager::CreateDocument(path, flags | wxDOC_SILENT);
    // A name picked in the chooser under a figure filter is read as a
    // figure whatever its extension, as the chooser offered it.
    const bool plainXmlRefused = !vnDoc::IsCompressedFileName(path) && !vnDocIO::IsPlainXmlEnabled();
    // Clearing wxDOC_SILENT makes the toolkit choose by document type instead of by path, as
    // matching the path has just failed. An .xml figure picked while plain XML is off skips this
    // branch and gets the message about the switch.
    if (chosen && wxFileExists(path) && !plainXmlRefused)
        return wxDocManager::CreateDocument(path, flags & ~wxDOC_SILENT);
    // No figure template takes the name: say why rather than the toolkit's
    // "format could not be determined".
    vnDocFileCheck::Result problem = vnDocFileCheck::CheckBeforeLoad(path, true);
    wxString message;
    if (plainXmlRefused && wxFileExists(path)) {
        message = wxString(_("Sorry, could not open this file.")) + "\n\n" + path + "\n\n" +
                  _("Plain XML figures (.xml) are opened and saved only when Corvane is started with the "
                    "-x switch (corvane -x).");
    } else {
        // The check may find nothing wrong with the file itself. The refusal still needs a reason,
        // and the one left is that it is not a figure.
        if (problem.problem == vnDocFileCheck::Problem::None)
            problem.problem = vnDocFileCheck::Problem::NotFigure;
        message = vnDocFileCheck::Describe(problem, path);
    }
    vnDoc::ShowMessage(message, wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(), GetMainFrame());
    return nullptr;
}

vnWorkspaceTemplate* wxDocManagerEx::GetWorkbookTemplate() const
{
    // Visibility is not tested here, unlike in the chooser, so a workbook still opens while its
    // template is hidden.
    for (wxDocTemplate* temp : GetTemplatesVector())
        if (auto* workbook = dynamic_cast<vnWorkspaceTemplate*>(temp))
            return workbook;
    return nullptr;
}

wxDocument* wxDocManagerEx::OpenWorkbook(const wxString& path, long flags)
{
    vnWorkspaceTemplate* temp = GetWorkbookTemplate();
    if (!temp)
        return nullptr;
    const wxString caption = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString();
    // Checked before the folder is tidied or a document is made, so a missing file leaves the open
    // workbook and its state untouched.
    if (!wxFileExists(path)) {
        vnDoc::ShowMessage(vnDocFileCheck::Describe(vnDocFileCheck::CheckBeforeLoad(path, true), path),
                           caption, GetMainFrame());
        return nullptr;
    }
    // What hard stops in saves left in the folder goes.
    vnSaveLeftovers::RemoveBeside(path);
    // The open workbook, and every figure read from it, are replaced only
    // once the archive has been read.
    wxDocument* workbook = temp->CreateDocument(path, flags);
    if (!workbook)
        return nullptr;
    // The document is made by the template directly, not by the toolkit's CreateDocument, so its
    // name and template are set here, before it reads the file.
    workbook->SetDocumentName(temp->GetDocumentName());
    workbook->SetDocumentTemplate(temp);
    // Returning here leaves the path, stamp and removed entries of the workbook opened before, so
    // later saves still go to that one.
    if (!workbook->OnOpenDocument(path))
        return nullptr;
    // From here on HasWorkbook answers for the new file. The path must be set before
    // TakeWorkbookStamp, which takes the stamp of m_workbookPath. The removed entries belonged to
    // the previous workbook and would otherwise be left out of this one's writes.
    m_workbookPath = path;
    m_workbookModified = false;
    m_removedEntries.clear();
    TakeWorkbookStamp();
    AddFileToHistory(path);
    return workbook;
}

void wxDocManagerEx::TakeWorkbookStamp()
{
    m_workbookStamp = vnFileStamp::Take(m_workbookPath);
}

void wxDocManagerEx::ForgetWorkbook()
{
    // All workbook state is dropped together; a removed name or a stamp left behind would be
    // applied to the next workbook saved.
    vnWorkspace::ForgetUnopened();
    m_workbookPath.clear();
    m_workbookModified = false;
    m_workbookStamp = vnFileStamp();
    m_removedEntries.clear();
}

bool wxDocManagerEx::RemoveFromWorkbook(wxDocument& figure)
{
    // An empty entry name means that the figure is not in the workbook, even if it is of the right
    // type. SaveWorkbookOf uses the same test.
    auto* member = dynamic_cast<vnWorkbookFigure*>(&figure);
    if (!HasWorkbook() || !member || member->GetEntryName().empty())
        return false;
    // Name and stamp are copied because they are needed twice: to put the figure back if closing
    // is refused, and to record the removal after closing, when the figure may no longer exist.
    // Neither member nor figure may be used once CloseDocument has succeeded.
    const wxString entry = member->GetEntryName();
    const vnWorkbookFigure::EntryStamp stamp = member->GetEntryStamp();
    // Out of the workbook first, so that a save asked for while closing
    // writes a file of its own.
    member->SetEntryName(wxString());
    member->SetEntryStamp({});
    if (!CloseDocument(member)) {
        member->SetEntryName(entry);
        member->SetEntryStamp(stamp);
        return false;
    }
    // The file itself still holds the entry. The name is remembered so that the next write leaves
    // it out, and the flag shows that such a write is due.
    m_removedEntries.insert(entry);
    m_workbookModified = true;
    return true;
}

namespace {

wxString FileErrorCaption()
{
    return wxTheApp && !wxTheApp->GetAppDisplayName().empty() ? wxTheApp->GetAppDisplayName()
                                                              : wxString(_("File error"));
}

} // namespace

bool wxDocManagerEx::CanSaveTo(const wxString& path, wxWindow* parent) const
{
    wxString reason;
    // Asked before a write is started, so that a place that cannot be written is reported with its
    // reason and nothing has been changed yet.
    if (vnFileSave::CanCreate(path, &reason))
        return true;
    vnPrompts::Get().Message(wxString(_("Sorry, could not open this file for saving.")) + "\n\n" + path +
                                 "\n\n" + reason,
                             FileErrorCaption(), wxOK | wxICON_EXCLAMATION, parent);
    return false;
}

void wxDocManagerEx::TellNotWritten(const wxString& path, const wxString& reason, wxWindow* parent) const
{
    wxString message =
        wxString(_("Sorry, the workbook could not be written; the file was left as it was.")) + "\n\n" + path;
    if (!reason.empty())
        message << "\n\n" << reason;
    vnPrompts::Get().Message(message, FileErrorCaption(), wxOK | wxICON_EXCLAMATION, parent);
}

void wxDocManagerEx::TellKeptTwice(const std::vector<std::pair<wxString, wxString>>& keptTwice,
                                   wxWindow* parent) const
{
    if (keptTwice.empty())
        return;
    wxString message = _("These figures were changed both here and by another program. The workbook keeps "
                         "both: the other program's under the name it had, this window's under a new name:");
    for (const auto& [theirs, mine] : keptTwice)
        message << "\n" << theirs << L" \u2192 " << mine;
    vnPrompts::Get().Message(message, wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(),
                             wxOK | wxICON_INFORMATION | wxCENTRE, parent);
}

std::vector<wxString> wxDocManagerEx::ReadFileHistory(const wxConfigBase& config, size_t max)
{
    std::vector<wxString> files;
    // The keys count from 1 and the list ends at the first missing or empty one, because
    // FileHistorySave writes empty strings into unused slots. With file1 and file2 set and file3
    // empty, two names are returned whatever max is.
    for (size_t i = 1; i <= max; ++i) {
        wxString file;
        if (!config.Read(wxString::Format("file%d", static_cast<int>(i)), &file) || file.empty())
            break;
        files.push_back(file);
    }
    return files;
}

void wxDocManagerEx::FileHistoryLoad(const wxConfigBase& config)
{
    // The toolkit's list must be loaded first, as the snapshot is copied from it. Both change sets
    // are emptied last, so that they hold only what happens after this load.
    wxDocManager::FileHistoryLoad(config);
    m_historyLoaded.clear();
    for (size_t i = 0; i < GetHistoryFilesCount(); ++i)
        m_historyLoaded.push_back(GetHistoryFile(i));
    m_historyAdded.clear();
    m_historyRemoved.clear();
}

void wxDocManagerEx::AddFileToHistory(const wxString& file)
{
    wxDocManager::AddFileToHistory(file);
    // A name is kept in at most one of the two sets, the later action winning: a file dropped and
    // then opened again counts as added.
    m_historyAdded.insert(file);
    m_historyRemoved.erase(file);
}

void wxDocManagerEx::RemoveFileFromHistory(size_t i)
{
    if (i < GetHistoryFilesCount()) {
        // The name is read before the toolkit removes the item, since afterwards index i would
        // stand for another file or for none.
        const wxString file = GetHistoryFile(i);
        m_historyRemoved.insert(file);
        m_historyAdded.erase(file);
    }
    wxDocManager::RemoveFileFromHistory(i);
}

void wxDocManagerEx::OnMRUFileNotExist(unsigned n, const wxString& filename)
{
    // Goes through the override above, so the drop is also recorded and the merge does not bring
    // the file back from the stored list.
    RemoveFileFromHistory(n);
    vnDocFileCheck::Result missing;
    missing.problem = vnDocFileCheck::Problem::Missing;
    vnDoc::ShowMessage(vnDocFileCheck::Describe(missing, filename) + "\n\n" +
                           _("It was removed from the recent files."),
                       wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(), GetMainFrame());
}

std::vector<wxString> wxDocManagerEx::MergeFileHistory(const std::vector<wxString>& stored, size_t max) const
{
    // For example, with max 4, this instance's list C, A, B where only C was added, D dropped, and
    // A, D, E, B stored: C is taken first, then A, E and B, giving C, A, E, B. With max 3 the
    // result is C, A, E.
    std::vector<wxString> merged;
    const auto take = [&](const wxString& file) {
        // The first occurrence wins, so a file opened here keeps its place at the front when the
        // stored list names it again.
        if (merged.size() < max && std::find(merged.begin(), merged.end(), file) == merged.end())
            merged.push_back(file);
    };
    // What this instance opened or saved, in its list's order (the most
    // recent first).
    for (size_t i = 0; i < GetHistoryFilesCount(); ++i)
        if (m_historyAdded.count(GetHistoryFile(i)) != 0)
            take(GetHistoryFile(i));
    // The stored list holds the rest as every instance left it, also the
    // files this one read at start and did not touch; a file this instance
    // dropped stays out.
    for (const wxString& file : stored)
        if (m_historyRemoved.count(file) == 0)
            take(file);
    return merged;
}

void wxDocManagerEx::FileHistorySave(wxConfigBase& config)
{
    wxFileHistory* history = GetFileHistory();
    if (!history)
        return;
    // Clamped at zero before the cast, as a negative count would turn into a huge unsigned one.
    const size_t max = static_cast<size_t>(std::max(history->GetMaxFiles(), 0));
    // The list as stored now; without a stored file, the list this instance
    // read at start.
    std::vector<wxString> stored = m_historyLoaded;
    if (const auto* file = dynamic_cast<const wxConfigEx*>(&config)) {
        // A null result means there is no stored list to read, and the snapshot from the start is
        // used.
        if (std::unique_ptr<wxFileConfig> now = file->ReadStored()) {
            // The freshly read configuration must be moved to the group that config is in, or the
            // file1, file2 keys would be looked up in the wrong place.
            now->SetPath(config.GetPath());
            stored = ReadFileHistory(*now, max);
        }
    }
    const std::vector<wxString> merged = MergeFileHistory(stored, max);
    // All max slots are written, those past the merged list as empty strings. Otherwise a list
    // that shrank from five names to three would leave the old fourth and fifth in the file.
    for (size_t i = 0; i < max; ++i)
        config.Write(wxString::Format("file%d", static_cast<int>(i + 1)),
                     i < merged.size() ? merged[i] : wxString());
}

bool wxDocManagerEx::SetTemplateFlags(const wxString& path, long flags)
{
    wxDocTemplate* found = FindTemplateForPath(path);
    if (!found)
        return false;
    // This replaces the template's flags as a whole rather than changing one bit, which is why
    // hiding and showing each pass a complete value.
    found->SetFlags(flags);
    return true;
}

bool wxDocManagerEx::HideTemplate(const wxString& path)
{
    return SetTemplateFlags(path, wxTEMPLATE_INVISIBLE);
}

bool wxDocManagerEx::ShowTemplate(const wxString& path)
{
    return SetTemplateFlags(path, wxTEMPLATE_VISIBLE);
}

void wxDocManagerEx::UpdateWorkbookModified()
{
    const wxList& docs = GetDocuments();
    // The flag is cleared only when no document is open. With unmodified documents open it keeps
    // its value, so a change such as a removed entry is not forgotten; a caller that wants a fresh
    // answer must clear it first.
    if (docs.empty()) {
        m_workbookModified = false;
        return;
    }
    for (const wxObject* object : docs) {
        if (static_cast<const wxDocument*>(object)->IsModified()) {
            m_workbookModified = true;
            return;
        }
    }
}

bool wxDocManagerEx::HasWorkbook() const
{
    return !m_workbookPath.empty();
}

bool wxDocManagerEx::SaveWorkbookOf(wxDocument& figure)
{
    if (!HasWorkbook())
        return false;
    // A figure that has no entry yet cannot be written as one, so it too takes the route of a
    // whole workbook save.
    auto* member = dynamic_cast<vnWorkbookFigure*>(&figure);
    // A workbook file that is gone is written anew from the open figures.
    if (!member || member->GetEntryName().empty() || !wxFileExists(m_workbookPath))
        return SaveWorkbook(m_workbookPath, figure.GetDocumentWindow());
    if (!CanSaveTo(m_workbookPath, figure.GetDocumentWindow()))
        return false;
    // The figure's own entry is written; the workbook's other entries stay
    // as they are in the file now, also those of figures already closed (at
    // quit the figures close one by one).
    vnWorkspace::WriteRequest request;
    request.figures = {member};
    request.basePath = m_workbookPath;
    request.removed = m_removedEntries;
    request.requireBase = true;
    vnWorkspace::WriteReport report;
    vnFileSave::Result result = vnFileSave::Result::kFailed;
    {
        // Both objects live only for the write: the normal cursor and logging are back before any
        // message below is shown.
        wxBusyCursor busy;
        wxLogNull quiet;
        result =
            vnWorkspace::Write(m_workbookPath, request, m_workbookStamp, figure.GetDocumentWindow(), &report);
    }
    switch (result) {
    case vnFileSave::Result::kWritten:
        break;
    case vnFileSave::Result::kSaveElsewhere:
        // Here saving elsewhere concerns this one figure, which gets a file of its own;
        // SaveWorkbook asks for another workbook path instead.
        return figure.SaveAs();
    case vnFileSave::Result::kCancelled:
        return false;
    case vnFileSave::Result::kFailed:
        TellNotWritten(m_workbookPath, report.failure, figure.GetDocumentWindow());
        return false;
    }
    figure.Modify(false);
    // Cleared first because UpdateWorkbookModified does not clear the flag while documents are
    // open. If a second figure still has changes, the call sets the flag again; pending removals
    // were part of this write.
    m_workbookModified = false;
    UpdateWorkbookModified();
    TellKeptTwice(report.keptTwice, figure.GetDocumentWindow());
    return true;
}

bool wxDocManagerEx::SaveWorkbook(const wxString& path, wxWindow* parent)
{
    wxString target = path;
    if (target.empty()) {
        target = vnPrompts::Get().SaveFile(_("Save Workbook"), vnFileFolders::Get(vnFileFolders::kWorkbook),
                                           wxString(), vnFrame::GetWorkbookWildcard(), parent);
        if (target.empty())
            return false;
        vnFileFolders::Remember(vnFileFolders::kWorkbook, target);
        // Only a name without any extension is completed: "plan" becomes "plan.cvnw", while
        // "plan.v2" is kept as typed.
        if (!wxFileName(target).HasExt())
            target += ".cvnw";
    }
    const wxString caption = wxTheApp && !wxTheApp->GetAppDisplayName().empty()
                                 ? wxTheApp->GetAppDisplayName()
                                 : wxString(_("File error"));
    if (!CanSaveTo(target, parent))
        return false;
    vnWorkspace::WriteRequest request;
    // Entries the workbook could not even read as stored cannot be copied:
    // writing over it would shorten it, so the person decides.
    if (const std::vector<wxString> lost = vnWorkspace::GetLostEntries(m_workbookPath);
        !lost.empty() && wxFileName(target).SameAs(wxFileName(m_workbookPath))) {
        // Asked only when the target is the open workbook's own file. Saving under another name
        // leaves the original, with these entries, where it is. "No" is the default answer, and
        // anything but "Yes" stops before anything is written.
        wxString question = _("These entries of the workbook could not be read and cannot be copied; saving "
                              "the workbook leaves them out:");
        for (const wxString& name : lost)
            question << "\n" << name;
        question << "\n\n" << _("Save the workbook without them?");
        if (vnPrompts::Get().Message(question, caption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE,
                                     parent) != wxYES)
            return false;
        request.dropUnreadable = true;
    }
    // Open documents that are not figures are passed over.
    for (wxDocument* doc : GetDocumentsVector()) {
        if (auto* figure = dynamic_cast<vnDoc*>(doc))
            request.figures.push_back(figure);
    }
    // The base is the open workbook even when the target is another file, since the entries that
    // no open figure takes come from there. It is empty when no workbook is open yet.
    request.basePath = m_workbookPath;
    request.removed = m_removedEntries;
    request.unopened = vnWorkspace::GetUnopened(m_workbookPath);
    vnWorkspace::WriteReport report;
    vnFileSave::Result result = vnFileSave::Result::kFailed;
    {
        wxBusyCursor busy;
        wxLogNull quiet;
        result = vnWorkspace::Write(target, request, m_workbookStamp, parent, &report);
    }
    switch (result) {
    case vnFileSave::Result::kWritten:
        break;
    case vnFileSave::Result::kSaveElsewhere:
        // The empty path brings up the chooser again. Cancelling it returns false with the
        // workbook state as it was.
        return SaveWorkbook(wxString(), parent);
    case vnFileSave::Result::kCancelled:
        return false;
    case vnFileSave::Result::kFailed:
        TellNotWritten(target, report.failure, parent);
        return false;
    }
    // Figures without a file of their own (read from a workbook, or new and
    // never saved) have the workbook as their home: they are saved now. A
    // figure with its own file keeps its changes marked until that file is
    // written.
    for (wxDocument* doc : GetDocumentsVector()) {
        if (vnWorkspace::HasNoFileOfItsOwn(doc))
            doc->Modify(false);
    }
    // The entries it kept unopened are in the file just written.
    vnWorkspace::MoveUnopened(m_workbookPath, target);
    // The order matters here: m_workbookPath changes only after MoveUnopened has used the old
    // value. The removals are cleared because the file just written is the new base and they were
    // already left out of it.
    AddFileToHistory(target);
    m_workbookModified = false;
    m_workbookPath = target;
    m_removedEntries.clear();
    TellKeptTwice(report.keptTwice, parent);
    return true;
}

void wxDocManagerEx::OnFileOpen(wxCommandEvent&)
{
    UpdateWorkbookModified();
    // Null covers a cancelled chooser as well as a refused file, so OnOpenFileFailure is called
    // for both.
    if (!CreateDocument(wxString(), 0))
        OnOpenFileFailure();
}

void wxDocManagerEx::OnFileSave(wxCommandEvent& event)
{
    UpdateWorkbookModified();
    wxDocManager::OnFileSave(event);
}

void wxDocManagerEx::OnFileSaveAs(wxCommandEvent& event)
{
    UpdateWorkbookModified();
    wxDocument* doc = GetCurrentDocument();
    wxString before;
    if (doc) {
        before = doc->GetFilename();
        // The template is matched to the present file name first, because the toolkit's Save As
        // takes its filter and default extension from the document's template.
        if (wxDocTemplate* matching = FindTemplateForPath(before))
            doc->SetDocumentTemplate(matching);
    }
    // The toolkit's handler reports no outcome, so a changed file name is the sign that the
    // document was saved; after a cancelled dialog the name equals the one noted before.
    wxDocManager::OnFileSaveAs(event);
    // The document may have gone while the dialog was open.
    if (doc && GetDocuments().Member(doc) && doc->GetFilename() != before)
        m_workbookModified = true;
}

wxDocTemplate* wxDocManagerEx::SelectDocumentPath(wxDocTemplate** templates, int noTemplates, wxString& path,
                                                  long, bool)
{
    wxString wildcard;
    for (int i = 0; i < noTemplates; ++i) {
        if (!wildcard.empty())
            wildcard << '|';
        // Two templates give "A (*.a) |*.a|B (*.b) |*.b". The separator goes only between pairs,
        // so each pair's position equals its template's index, which the filter lookup below
        // relies on.
        wildcard << templates[i]->GetDescription() << " (" << templates[i]->GetFileFilter() << ") |"
                 << templates[i]->GetFileFilter();
    }
    int filterIndex = -1;
    const wxString chosen =
        vnPrompts::Get().OpenFile(_("Open File"), vnFileFolders::Get(vnFileFolders::kFigure), wildcard,
                                  &filterIndex, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    // Cleared before the early returns, so a caller never finds an old path after a cancelled or
    // failed choice.
    path.clear();
    if (chosen.empty())
        return nullptr;
    if (!wxFileExists(chosen)) {
        const wxString caption = wxTheApp && !wxTheApp->GetAppDisplayName().empty()
                                     ? wxTheApp->GetAppDisplayName()
                                     : wxString(_("File error"));
        const vnDocFileCheck::Result problem = vnDocFileCheck::CheckBeforeLoad(chosen, true);
        vnPrompts::Get().Message(vnDocFileCheck::Describe(problem, chosen), caption,
                                 wxOK | wxICON_EXCLAMATION | wxCENTRE,
                                 wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        return nullptr;
    }
    // The folder is remembered only for a file that exists; a mistyped name does not move the next
    // chooser.
    SetLastDirectory(wxPathOnly(chosen));
    vnFileFolders::Remember(vnFileFolders::kFigure, chosen);
    path = chosen;
    wxDocTemplate* chosenTemplate = nullptr;
    // The filter the person chose takes precedence over the file's extension. The range check also
    // covers -1, the value kept when no filter is reported. CreateDocument only tests the returned
    // template for null and then goes by the path.
    if (filterIndex >= 0 && filterIndex < noTemplates)
        chosenTemplate = templates[filterIndex];
    if (!chosenTemplate)
        chosenTemplate = FindTemplateForPath(path);
    // The opening itself says why a file it cannot take is refused.
    return chosenTemplate ? chosenTemplate : templates[0];
}
