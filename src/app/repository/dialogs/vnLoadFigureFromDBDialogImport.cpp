// Importing the figure of the import dialog's detail page. The figure's
// "XML" bytes never pass through the system clipboard: a gallery import keeps
// them for the view's import command, which merges them into its document;
// an online import merges them into a new document. A figure's name becomes
// the document's name, never part of a path.

#include "repository/dialogs/vnLoadFigureFromDBDialog.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "doc/vnDoc.h"
#include "doc/xml/vnDocIO.h"
#include "view/vnDrawView.h"
#include "wxext/vnPrompts.h"

namespace {

wxString ProductName()
{
    return wxTheApp != nullptr && !wxTheApp->GetAppDisplayName().empty() ? wxTheApp->GetAppDisplayName()
                                                                         : wxString("Corvane");
}

bool HasXml(const vnRepositoryFigure* figure)
{
    return figure != nullptr && figure->clipboardData && figure->clipboardData->GetSize() > 0 &&
           figure->clipboardData->GetData() != nullptr;
}

// The figure's name as a document's file name: separators of folders become
// "_", so that the name never leads anywhere.
wxString PlainFileName(const wxString& name)
{
    wxString plain = name;
    plain.Replace("/", "_");
    plain.Replace("\\", "_");
    return plain;
}

void CannotImport()
{
    vnPrompts::Get().Message(_("This figure could not be imported."), ProductName(), wxOK | wxCENTRE,
                             nullptr);
}

// A new document of the figure, unsaved and modified, named after it; null
// when no document could be made or the figure does not read (the new
// document is then closed again).
vnDoc* OpenAsNewDocument(const vnRepositoryFigure& figure)
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (manager == nullptr)
        return nullptr;
    auto* doc = dynamic_cast<vnDoc*>(manager->CreateDocument(wxString(), wxDOC_NEW));
    if (doc == nullptr)
        return nullptr;
    if (!vnDocIO().LoadXmlText(*doc, *figure.clipboardData)) {
        doc->Modify(false);
        doc->DeleteAllViews();
        return nullptr;
    }
    doc->ResolveAndUpdate();
    doc->SetTitle(figure.name);
    doc->SetFilename(PlainFileName(figure.name), true);
    doc->SetLoadedFromFile(false);
    doc->Modify(true);
    doc->SetOnlineImport(true);
    doc->UpdateAllViews();
    return doc;
}

} // namespace

bool vnLoadFigureFromDBDialog::ImportCurrentFigure()
{
    // A category picker imports nothing.
    if (pickMode != 0)
        return false;
    const Page* page = mainPanel->CurrentPage();
    vnRepositoryFigure* figure = page != nullptr && page->size() == 1 ? page->front()->GetFigure() : nullptr;

    if (IsSkerryMode()) {
        if (figure == nullptr)
            return false;
        if (!HasXml(figure) || OpenAsNewDocument(*figure) == nullptr) {
            CannotImport();
            return false;
        }
        EndModalWith(wxID_OK);
        return true;
    }

    vnDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr || busy)
        return false;
    busy = true;
    pointSet.clear();
    if (figure == nullptr)
        return false;
    if (!HasXml(figure)) {
        CannotImport();
        return false;
    }
    importData = std::move(figure->clipboardData);
    figureFileName = PlainFileName(figure->name) + ".cvn";
    vnPointVisitor points;
    doc->Accept(points, false);
    pointSet = std::move(points.points);
    EndModalWith(wxID_OK);
    return true;
}

void vnLoadFigureFromDBDialog::ResetNewPointLabels(const vnPointSet& points)
{
    vnDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr)
        return;
    vnResetLabelLocationVisitor reset(view, points);
    doc->Accept(reset, false);
}
