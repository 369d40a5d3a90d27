#include "shell/wxDocManagerEx.h"

#include "doc/vnDocFileCheck.h"
#include "doc/vnWorkbookFigure.h"
#include "doc/vnWorkspace.h"
#include "shell/vnFrame.h"
#include "view/vnDrawView.h"
#include "wxext/vnFileFolders.h"
#include "wxext/vnPrompts.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxDocManagerEx, wxDocManager);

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
    wxDocument* doc = wxDocManager::CreateDocument(path, flags);
    if (!doc)
        return nullptr;
    if (auto* view = dynamic_cast<vnDrawView*>(doc->GetFirstView())) {
        view->Activate(true);
        ActivateView(view, true);
        view->ShowInFrame();
        doc->UpdateAllViews();
    }
    return doc;
}

bool wxDocManagerEx::SetTemplateFlags(const wxString& path, long flags)
{
    wxDocTemplate* found = FindTemplateForPath(path);
    if (!found)
        return false;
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
    // The figure's own entry is replaced; the workbook's other entries stay
    // as they are, also those of figures already closed (at quit the figures
    // close one by one).
    auto* member = dynamic_cast<vnWorkbookFigure*>(&figure);
    if (member && !member->GetEntryName().empty() && wxFileExists(m_workbookPath)) {
        bool written = false;
        {
            wxBusyCursor busy;
            wxLogNull quiet;
            written = vnWorkspace::SaveEntry(m_workbookPath, *member, member->GetEntryName());
        }
        if (!written) {
            const wxString caption = wxTheApp && !wxTheApp->GetAppDisplayName().empty()
                                         ? wxTheApp->GetAppDisplayName()
                                         : wxString(_("File error"));
            vnPrompts::Get().Message(
                _("Sorry, the workbook could not be written; the file was left as it was."), caption,
                wxOK | wxICON_EXCLAMATION, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
            return false;
        }
        figure.Modify(false);
        m_workbookModified = false;
        UpdateWorkbookModified();
        return true;
    }
    // A workbook file that is gone is written anew from the open figures.
    vnFrame* frame = GetMainFrame();
    return frame && frame->SaveWorkbook(m_workbookPath);
}

void wxDocManagerEx::OnFileOpen(wxCommandEvent&)
{
    UpdateWorkbookModified();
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
        if (wxDocTemplate* matching = FindTemplateForPath(before))
            doc->SetDocumentTemplate(matching);
    }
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
        wildcard << templates[i]->GetDescription() << " (" << templates[i]->GetFileFilter() << ") |"
                 << templates[i]->GetFileFilter();
    }
    int filterIndex = -1;
    const wxString chosen =
        vnPrompts::Get().OpenFile(_("Open File"), vnFileFolders::Get(vnFileFolders::kFigure), wildcard,
                                  &filterIndex, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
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
    SetLastDirectory(wxPathOnly(chosen));
    vnFileFolders::Remember(vnFileFolders::kFigure, chosen);
    path = chosen;
    wxDocTemplate* chosenTemplate = nullptr;
    if (filterIndex >= 0 && filterIndex < noTemplates)
        chosenTemplate = templates[filterIndex];
    if (!chosenTemplate)
        chosenTemplate = FindTemplateForPath(path);
    if (!chosenTemplate)
        vnPrompts::Get().Message(_("Sorry, the format for this file is unknown."), _("Open File"),
                                 wxOK | wxICON_EXCLAMATION | wxCENTRE, nullptr);
    return chosenTemplate;
}
