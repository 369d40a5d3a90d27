// The frame's side of workbooks: opening one through the workbook template,
// saving the open figures as one (the document manager writes it, through
// the program's one write path), closing it with its save question, and
// when each command is enabled. The document manager keeps the workbook's
// path and modified flag.

#include "shell/vnFrame.h"

#include "doc/vnDoc.h"
#include "doc/vnWorkbookFigure.h"
#include "doc/vnWorkspace.h"
#include "shell/wxDocManagerEx.h"
#include "view/vnDrawView.h"
#include "wxext/vnFileFolders.h"
#include "wxext/vnPrompts.h"

#include <wx/app.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <vector>

void vnFrame::BindWorkbookAndAboutCommands()
{
    Bind(wxEVT_MENU, &vnFrame::OnOpenWorkbook, this, XRCID("FILE_OPEN_WORKSPACE"));
    Bind(wxEVT_MENU, &vnFrame::OnSaveWorkbook, this, XRCID("FILE_SAVE_WORKSPACE"));
    Bind(wxEVT_MENU, &vnFrame::OnSaveWorkbookAs, this, XRCID("FILE_SAVE_WORKSPACE_AS"));
    Bind(wxEVT_MENU, &vnFrame::OnCloseWorkbook, this, XRCID("FILE_CLOSE_WORKSPACE"));
    Bind(wxEVT_MENU, &vnFrame::OnRemoveFromWorkbook, this, XRCID("FILE_REMOVE_FROM_WORKSPACE"));
    Bind(wxEVT_UPDATE_UI, &vnFrame::OnUpdateRemoveFromWorkbook, this, XRCID("FILE_REMOVE_FROM_WORKSPACE"));
    Bind(wxEVT_UPDATE_UI, &vnFrame::OnUpdateSaveWorkbook, this, XRCID("FILE_SAVE_WORKSPACE"));
    Bind(wxEVT_UPDATE_UI, &vnFrame::OnUpdateWorkbookCommand, this, XRCID("FILE_SAVE_WORKSPACE_AS"));
    Bind(wxEVT_UPDATE_UI, &vnFrame::OnUpdateWorkbookCommand, this, XRCID("FILE_CLOSE_WORKSPACE"));
    Bind(wxEVT_MENU, &vnFrame::ShowAbout, this, XRCID("HELP_ABOUT"));
}

const wxString& vnFrame::GetWorkbookWildcard()
{
    static const wxString wildcard = _("Corvane Workbook Files (*.cvnw)|*.cvnw");
    return wildcard;
}

void vnFrame::OnOpenWorkbook(wxCommandEvent&)
{
    wxDocManagerEx* manager = GetDocManagerEx();
    if (!manager)
        return;
    // The chooser offers workbooks only, with or without -x; the opening is
    // the document manager's, as for every other way a workbook is opened.
    const wxString path = vnPrompts::Get().OpenFile(
        _("Open Workbook"), vnFileFolders::Get(vnFileFolders::kWorkbook), GetWorkbookWildcard(), nullptr, this);
    if (path.empty())
        return;
    vnFileFolders::Remember(vnFileFolders::kWorkbook, path);
    if (wxFileExists(path) && !vnWorkspace::IsWorkbookFile(path)) {
        vnDoc::ShowMessage(wxString(_("Sorry, could not open this file.")) + "\n\n" + path + "\n\n" +
                               _("The file is not a workbook."),
                           wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(), this);
        return;
    }
    if (!manager->CreateDocument(path, wxDOC_SILENT))
        manager->OnOpenFileFailure();
}

bool vnFrame::SaveWorkbook(const wxString& path)
{
    wxDocManagerEx* manager = GetDocManagerEx();
    if (!manager)
        return false;
    // An edit in progress is finished first, so that it is saved too.
    if (vnDrawView* view = GetSelectedView())
        view->LeaveCurrentMode();
    return manager->SaveWorkbook(path, this);
}

void vnFrame::OnSaveWorkbook(wxCommandEvent&)
{
    if (wxDocManagerEx* manager = GetDocManagerEx())
        SaveWorkbook(manager->m_workbookPath);
}

void vnFrame::OnSaveWorkbookAs(wxCommandEvent&)
{
    SaveWorkbook(wxString());
}

void vnFrame::OnCloseWorkbook(wxCommandEvent&)
{
    wxDocManagerEx* manager = GetDocManagerEx();
    if (!manager)
        return;
    // An edit in progress ends first; a figure that must stay open stops the
    // close before anything is asked.
    if (vnDrawView* view = GetSelectedView(); view && !view->LeaveCurrentMode())
        return;
    if (manager->m_workbookModified) {
        const wxString name = wxFileName(manager->m_workbookPath).GetName();
        wxString question = _("Do you want to save the workbook?");
        if (!name.empty()) {
            question = _("Do you want to save changes to workbook %s?");
            question.Replace("%s", vnPrompts::NameForQuestion(name), false);
        }
        const int answer =
            vnPrompts::Get().Message(question, wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(),
                                     wxYES_NO | wxCANCEL | wxICON_QUESTION | wxCENTRE, this);
        if (answer == wxCANCEL)
            return;
        if (answer == wxYES && !SaveWorkbook(manager->m_workbookPath))
            return;
    }
    // Each figure may still ask about its own changes and refuse.
    if (!manager->CloseDocuments(false))
        return;
    manager->ForgetWorkbook();
}

void vnFrame::OnRemoveFromWorkbook(wxCommandEvent&)
{
    wxDocManagerEx* manager = GetDocManagerEx();
    vnDrawView* view = GetSelectedView();
    if (!manager || !view || !view->LeaveCurrentMode())
        return;
    if (wxDocument* doc = view->GetDocument())
        manager->RemoveFromWorkbook(*doc);
}

void vnFrame::OnUpdateRemoveFromWorkbook(wxUpdateUIEvent& event)
{
    const wxDocManagerEx* manager = GetDocManagerEx();
    const vnDrawView* view = GetSelectedView();
    const auto* figure = view ? dynamic_cast<const vnWorkbookFigure*>(view->GetDocument()) : nullptr;
    event.Enable(manager && manager->HasWorkbook() && figure && !figure->GetEntryName().empty());
}

void vnFrame::OnUpdateSaveWorkbook(wxUpdateUIEvent& event)
{
    wxDocManagerEx* manager = GetDocManagerEx();
    if (!manager) {
        event.Enable(false);
        return;
    }
    manager->UpdateWorkbookModified();
    event.Enable(manager->m_workbookModified);
}

void vnFrame::OnUpdateWorkbookCommand(wxUpdateUIEvent& event)
{
    wxDocManager* manager = GetDocumentManager();
    event.Enable(manager && !manager->GetDocuments().empty());
}
