// Services of the drawing view that belong to no larger feature: variable
// values, the interface language, the area under an arc, the repository
// dialogs, error dialogs, label placement and small queries.

#include "view/vnDrawView.h"

#include <wx/cmndata.h>
#include <wx/event.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnLineCacheItem.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "doc/vnVariableContainer.h"
#include "draw/RectGeometry.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "engine/VariableValueArray.h"
#include "repository/dialogs/vnLoadFigureFromDBDialog.h"
#include "repository/dialogs/vnSaveFigureToDBDialog.h"
#include "view/images/vnItemImage.h"
#include "view/modes/SelectMode.h"
#include "view/vnCanvas.h"
#include "view/vnDrawViewPrintout.h"
#include "view/vnViewFrame.h"
#include "wxext/vnAppServices.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxConfigEx.h"
#include "wxext/wxDialogEx.h"
#include "wxext/wxPageSetupDialogEx.h"

namespace {

constexpr int kLanguageCount = 20;
constexpr int kSelectionDisplayKind = 7;

} // namespace

bool vnDrawView::AssignVariables(VariableValueArray& values)
{
    if (values.Count() < 1)
        return true;
    wxDialogEx dialog(GetViewFrameWindow(), wxID_ANY, _("Assign Variables"), wxDefaultPosition, wxSize(300, 300),
                      wxDEFAULT_DIALOG_STYLE, "dialogBox");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(&dialog, wxID_ANY, _("Please assign a real value to each variable"),
                                wxDefaultPosition, wxDefaultSize, 0, "staticText"),
               0, wxEXPAND | wxALL, 4);
    auto* grid =
        new wxPropertyGrid(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxPG_AUTO_SORT | wxPG_BOLD_MODIFIED | wxPG_SPLITTER_AUTO_CENTER, "wxPropertyGrid");
    sizer->Add(grid, 1, wxEXPAND | wxALL, 4);
    sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
    std::vector<wxPGProperty*> properties;
    for (int i = 0; i < values.Count(); ++i) {
        const wxString name(values.NameAt(i).GetText());
        // The entry's index keeps equal or empty names apart.
        properties.push_back(grid->Append(new wxFloatProperty(name, wxString::Format("entry%d", i),
                                                              DeviceValue(values.NumericValueAt(i)))));
    }
    dialog.SetSizerAndFit(sizer);
    vnPrompts::Get().ShowDialog(dialog);
    for (int i = 0; i < values.Count(); ++i) {
        const double value = properties[static_cast<size_t>(i)]->GetValue().GetDouble();
        if (std::isfinite(value))
            values.SetValueAt(i, SCReal(value));
    }
    return true;
}

void vnDrawView::OnLanguage(wxCommandEvent& event)
{
    int n = 0;
    for (int i = 1; i <= kLanguageCount && n == 0; ++i)
        if (event.GetId() == XRCID(wxString::Format("LANGUAGE_%02d", i)))
            n = i;
    const vnAppServices* app = vnAppServices::Get();
    ChooseLanguage(n, app ? app->GetLanguageTable() : std::map<wxString, int>());
}

void vnDrawView::OnUpdateLanguage(wxUpdateUIEvent& event)
{
    event.Enable(!m_conflictLock);
}

bool vnDrawView::ChooseLanguage(int n, const std::map<wxString, int>& table)
{
    bool written = false;
    if (wxConfigEx* config = wxConfigEx::Get(true); config && n >= 1 && n <= static_cast<int>(table.size())) {
        config->SetPath("/");
        auto entry = table.begin();
        std::advance(entry, n - 1);
        written = config->Write("Locale", static_cast<long>(entry->second)) && config->Flush();
    }
    if (written)
        vnPrompts::Get().Message(_("Corvane must be restarted for your changes to take affect."),
                                 _("Language Settings"), wxOK, GetViewFrameWindow());
    else
        vnPrompts::Get().Message(_("There was an error trying to set your language."), _("Language Settings"),
                                 wxOK, GetViewFrameWindow());
    return written;
}

void vnDrawView::OnConstructAreaUnderArc(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    {
        vnDocUndo undo(doc, _("Construct Area Under Arc"));
        if (ConstructAreaUnderArc(false)) {
            undo.Commit();
        } else {
            // Nothing half-built stays: the points and segments go too.
            undo.Rollback();
            ShowErrorDialog(_("The area under the arc could not be made."));
        }
    }
    doc->UpdateAllViews();
}

void vnDrawView::OnUpdateConstructAreaUnderArc(wxUpdateUIEvent& event)
{
    event.Enable(!m_conflictLock && ConstructAreaUnderArc(true));
}

bool vnDrawView::ConstructAreaUnderArc(bool testOnly)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return false;
    vnItemRefList selected;
    doc->GetSelection(selected);
    if (selected.size() != 1)
        return false;
    const auto arc = std::dynamic_pointer_cast<vnArc>(selected.front().lock());
    if (!arc)
        return false;
    if (testOnly)
        return true;
    // Both ends must be points, and the region must be made; otherwise the
    // answer is false and the caller keeps nothing. The ends are checked
    // before anything is added.
    const vnItemRef e1 = arc->GetFirstPoint(), e2 = arc->GetSecondPoint();
    if (!std::dynamic_pointer_cast<vnPoint>(e1.lock()) || !std::dynamic_pointer_cast<vnPoint>(e2.lock()))
        return false;
    // Each foot lies under its own end point: the arc's start and end may
    // be swapped against its first and second point (a clockwise trace).
    s_point p1, p2;
    if (!e1.lock()->GetPosition(p1) || !e2.lock()->GetPosition(p2))
        return false;
    vnItemRef horizontal, vertical;
    doc->GetAxes(horizontal, vertical);
    if (horizontal.expired()) {
        // The axis items exist only once the axes were shown: the feet
        // need the x axis either way.
        doc->EnsureAxes();
        doc->GetAxes(horizontal, vertical);
    }
    if (horizontal.expired())
        return false;
    const vnItemRef f1 = doc->AddPoint(s_point(p1.x, SCReal(0)), SCReal(0));
    const vnItemRef f2 = doc->AddPoint(s_point(p2.x, SCReal(0)), SCReal(0));
    doc->AddIncidence(f1, horizontal);
    doc->AddIncidence(f2, horizontal);
    const vnItemRef s1 = doc->AddLineSegment(e1, f1);
    doc->AddPerpendicularConstraint(s1, horizontal);
    const vnItemRef s2 = doc->AddLineSegment(e2, f2);
    doc->AddPerpendicularConstraint(s2, horizontal);
    const vnItemRef s3 = doc->AddLineSegment(f1, f2);
    vnItemRefList sides{selected.front()};
    for (const vnItemRef& side : {s1, s2, s3})
        if (!side.expired())
            sides.push_back(side);
    doc->SelectItems(sides, true, true);
    const vnItemRef polygon = doc->AddPolygon(sides);
    doc->ClearSelection();
    if (polygon.expired())
        return false;
    doc->SelectItems({polygon}, true, true);
    return true;
}

// ---- Distance and radius labels before drawing ----

bool vnDrawView::KeepDistanceLabelInPlace(vnItem& item)
{
    // Arc distances and system variables keep their own modes.
    const bool kind =
        dynamic_cast<vnDistanceAnnotation*>(&item) || dynamic_cast<vnDistanceConstraint*>(&item) ||
        dynamic_cast<vnDistanceMeasure*>(&item) || dynamic_cast<vnCircleRadiusAnnotation*>(&item) ||
        dynamic_cast<vnCircleRadiusConstraint*>(&item) || dynamic_cast<vnCircleRadiusMeasure*>(&item);
    auto* attached = kind ? dynamic_cast<vnAttachedItem*>(&item) : nullptr;
    if (!attached || attached->GetAttachMode() != vnAttachedItem::kConstantClearance)
        return false;
    attached->SetAttachMode(vnAttachedItem::kConstantDistance, true);
    return attached->GetAttachMode() == vnAttachedItem::kConstantDistance;
}

// ---- Decimal digits ----

int CountDecimalDigits(int n)
{
    // Unsigned, so that the smallest int has a magnitude too.
    unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    int digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

// The import dialog's test commands: over the local gallery, or over the
// online figure service alone; what the dialog answers is not used.
void vnDrawView::OnLoadFigureFromDb(wxCommandEvent&)
{
    vnLoadFigureFromDBDialog dialog(this, 0, false);
    dialog.Run();
}
void vnDrawView::OnLoadFigureFromSkerry(wxCommandEvent&)
{
    vnLoadFigureFromDBDialog dialog(this, 0, false);
    dialog.SetSkerryMode();
    dialog.Run();
}

// Saving the figure into the local gallery.
void vnDrawView::OnSaveFigureToDb(wxCommandEvent&)
{
    if (!GetDoc())
        return;
    FinishEditing();
    vnSaveFigureToDBDialog dialog(this);
    dialog.Run();
}

// The error dialog of the resources, shown through the prompts so that tests
// see it instead of a modal window. Without the resource the message still
// reaches the user, in a message box.
void vnDrawView::ShowErrorDialog(const wxString& message)
{
    std::unique_ptr<wxDialog> dialog;
    {
        wxLogNull quiet;
        dialog.reset(wxXmlResource::Get()->LoadDialog(GetViewFrameWindow(), "DIALOG_ERROR"));
    }
    auto* text = dialog ? dynamic_cast<wxTextCtrl*>(dialog->FindWindow(XRCID("DE_ERROR"))) : nullptr;
    if (!text) {
        vnPrompts::Get().Message(message, _("Error"), wxOK | wxICON_ERROR, GetViewFrameWindow());
        return;
    }
    text->SetValue(message);
    dialog->Fit();
    dialog->Centre(wxBOTH);
    vnPrompts::Get().ShowDialog(*dialog);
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

void vnDrawView::SyncTouchBoardMode()
{
    if (auto select = std::dynamic_pointer_cast<SelectMode>(GetMode()))
        select->SetTouchBoardMode(vnDisplayProperties().GetTouchBoardMode(kSelectionDisplayKind));
}

bool vnDrawView::GetTouchBoardMode() const
{
    if (auto select = std::dynamic_pointer_cast<SelectMode>(GetMode()))
        return select->GetTouchBoardMode();
    return vnDisplayProperties().GetTouchBoardMode(kSelectionDisplayKind);
}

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
    vnViewFrame* frame = GetViewFrame();
    if (frame && wxWindow::GetCapture() == frame->GetFrameWindow())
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
