// Services of the drawing view that belong to no larger feature: variable
// values, the interface language, the area under an arc, the repository
// dialogs, error dialogs, printouts, label placement and small queries.

#include "view/vnDrawView.h"

#include <wx/cmndata.h>
#include <wx/event.h>
#include <wx/filename.h>

#include <cmath>
#include <memory>

#include "app/vnFrame.h"
#include "app/vnPrompts.h"
#include "doc/items/vnLabel.h"
#include "doc/vnDoc.h"
#include "doc/vnVariableContainer.h"
#include "draw/RectGeometry.h"
#include "draw/vnCanvas.h"
#include "draw/vqDC.h"
#include "view/images/vnItemImage.h"
#include "view/vnDrawViewPrintout.h"
#include "view/vnZoom.h"
#include "wxext/wxPageSetupDialogEx.h"

// Will ask for the variables' values in a property grid; true in any case.
bool vnDrawView::AssignVariables(VariableValueArray&)
{
    return true;
}

// Will store the chosen interface language for the next start.
void vnDrawView::OnLanguage(wxCommandEvent&) {}

// Will build the area under the selected arc in one undo step.
void vnDrawView::OnConstructAreaUnderArc(wxCommandEvent&) {}
// Will enable the command when the selection is a single arc.
void vnDrawView::OnUpdateConstructAreaUnderArc(wxUpdateUIEvent&) {}

// Will build the region between the selected arc and the x axis; with
// testOnly it will only tell whether it can.
bool vnDrawView::ConstructAreaUnderArc(bool)
{
    return false;
}

// Will open the figure repository's browser.
void vnDrawView::OnLoadFigureFromDb(wxCommandEvent&) {}
// Will open the figure repository's browser on the online repository.
void vnDrawView::OnLoadFigureFromSkerry(wxCommandEvent&) {}
// Will open the dialog that saves the figure to the repository.
void vnDrawView::OnSaveFigureToDb(wxCommandEvent&) {}

// A message box with the main frame as parent; through the prompts, so that
// tests see the message instead of a modal window.
void vnDrawView::ShowErrorDialog(const wxString& message)
{
    vnPrompts::Get().Message(message, _("Error"), wxOK | wxICON_ERROR, GetMainFrame());
}

vnDrawView::Printout* vnDrawView::CreatePrintout(int mode)
{
    const vnDoc* doc = GetDoc();
    const wxString title = doc ? wxFileName(doc->GetFilename()).GetFullName() : wxString();
    return new Printout(this, title, mode == -1 ? Printout::kDirect : mode);
}

void vnDrawView::OnPrint(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    const std::unique_ptr<Printout> printout(CreatePrintout(GetOutputMode()));
    wxPrintDialogData data(doc->GetPageSetupData().GetPrintData());
    const vnPrompts::PrintResult result = vnPrompts::Get().Print(*printout, data, m_canvas);
    if (result == vnPrompts::kPrinted)
        doc->GetPageSetupData().SetPrintData(data.GetPrintData());
    else if (result == vnPrompts::kPrintFailed)
        vnPrompts::Get().Message(_("Printing error"), _("Printing"), wxOK, GetMainFrame());
}

void vnDrawView::OnPrintSetup(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    const wxPageSetupDialogDataEx setup(doc->GetPageSetupData());
    wxPageSetupDialogEx dialog(GetMainFrame(), &setup);
    if (dialog.ShowModal() != wxID_OK)
        return;
    doc->Modify(true);
    doc->GetPageSetupData() = dialog.GetPageSetupData();
    doc->UpdateAllViews();
}

void vnDrawView::PlacePointLabel(const vnItemRef& point, const s_point& at)
{
    vnDoc* doc = GetDoc();
    vnZoom* zoom = GetZoom();
    if (!doc || !zoom || !std::isfinite(at.x.x) || !std::isfinite(at.y.x))
        return;
    const auto label = std::dynamic_pointer_cast<vnLabel>(doc->FindLabelForPoint(point).lock());
    if (!label)
        return;
    const std::shared_ptr<vqDC> dc = CreateCanvasDC(true, true);
    if (!dc)
        return;
    // From the canvas centre towards the point; a point at the centre
    // takes its label to the right.
    const s_point centre = zoom->FromPixel(GetCentre(wxRect(GetCanvasSize())));
    const s_vector away = (at - centre).Normalized();
    const wxFont font = GetScaledTextFont(*label, zoom);
    int width = 0, height = 0;
    dc->GetMultiLineTextExtent(label->GetAnchorName(), &width, &height, nullptr, &font);
    const s_vector extent = zoom->PixelVectorToModel(wxPoint(width, height));
    // The text box's top-left corner: its centre lies three quarters of the
    // box's diagonal beyond the point.
    label->SetAttachedPosition(at + away * (SCReal(0.75) * extent.Length()) - extent * SCReal(0.5), 0);
}

void vnDrawView::PostVariableChanged()
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    auto* event = new wxCommandEvent(vnEVT_DOC_VARIABLES_CHANGED, wxID_ANY);
    event->SetEventObject(doc);
    event->SetInt(1);
    QueueEvent(event);
}

// Will give the selection mode the smart-board setting of the defaults.
void vnDrawView::SyncSmartBoardMode() {}

wxSize vnDrawView::GetCanvasSize() const
{
    return m_canvas ? m_canvas->GetClientSize() : wxSize(0, 0);
}

wxString vnDrawView::GetDocumentTitle() const
{
    const vnDoc* doc = GetDoc();
    return doc ? doc->GetUserReadableName() : wxString();
}

bool vnDrawView::CaptureMouse(bool force)
{
    vnFrame* frame = GetMainFrame();
    if (frame && wxWindow::GetCapture() == frame)
        return false;
    if (!m_canvas || (!force && m_canvas->HasCapture()))
        return false;
    // A canvas that is not on screen cannot hold the pointer.
    if (!m_canvas->IsShownOnScreen())
        return false;
    m_canvas->CaptureMouse();
    return true;
}

void vnDrawView::ReleaseMouse(bool force)
{
    if (!m_canvas)
        return;
    while (m_canvas->HasCapture()) {
        m_canvas->ReleaseMouse();
        if (!force)
            break;
    }
}
