/*
 * Hosts a live plot over a private copy of a plot record and turns toolbar, menu and mouse input
 * into calls on it. The dialog and the plot window share one record, m_data: the plot reads its
 * view from it, and StorePlotView writes the window's scales and centre back. That has to happen
 * before the plot reads the record again, or the view the user arrived at is lost. Without the
 * toolbar's layout the constructor stops early, and m_plot and m_position stay null.
 */
#include "plots/vnPlotEditDialog.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "plots/vnPlot.h"
#include "plots/vnPlotDialog.h"
#include "plots/vnPlotPropertiesDialog.h"
#include "plots/vnWindowGeometry.h"
#include "wxext/vnPrompts.h"

namespace {

const char* const kGeometryKeys[] = {"PlotEdit.PosX", "PlotEdit.PosY", "PlotEdit.Width", "PlotEdit.Height"};

} // namespace

vnPlotEditDialog::vnPlotEditDialog(vnDoc* doc, wxWindow* parent, const std::shared_ptr<vnPlotData>& data,
                                   const wxSize& plotSize, wxWindowID id, const wxString& title,
                                   const wxPoint& position, const wxSize& size, long style,
                                   const wxString& name)
    : wxDialogEx(parent, id, title, position, size, style, name), m_doc(doc),
      m_data(std::make_shared<vnPlotData>(data ? *data : vnPlotData()))
{
    if (wxXmlResource* resources = wxXmlResource::Get();
        resources && resources->GetResourceNode("PLOT_EDIT_TOOLBAR"))
        m_toolBar = resources->LoadToolBar(this, "PLOT_EDIT_TOOLBAR");
    if (!m_toolBar) {
        wxLogDebug("The plot edit toolbar PLOT_EDIT_TOOLBAR is missing.");
        return;
    }
    m_toolBar->Realize();
    m_position = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(140, 22),
                                wxTE_READONLY | wxTE_RIGHT | wxBORDER_NONE, wxDefaultValidator, "text");
    m_position->SetBackgroundColour(m_toolBar->GetBackgroundColour());

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_toolBar, 1, wxEXPAND);
    row->Add(m_position, 0, wxTOP, 8);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 0, wxEXPAND);
    m_plot = new vnPlot(this, m_data, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    sizer->Add(m_plot, 1, wxEXPAND);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxNO_DEFAULT), 0, wxALIGN_CENTER | wxALL, 4);
    SetSizer(sizer);

    const struct
    {
        const char* name;
        const char* label;
    } items[] = {{"PE_TRACE_MODE", "Trace"},
                 {"PE_PAN_MODE", "Pan"},
                 {"PE_ZOOM_IN", "Zoom in"},
                 {"PE_ZOOM_OUT", "Zoom out"},
                 {"PE_ZOOM_SELECTION", "Zoom box"}};
    for (const auto& item : items)
        m_menu.Append(XRCID(item.name), wxGetTranslation(item.label), wxGetTranslation(item.label));
    m_menu.AppendSeparator();
    m_menu.Append(XRCID("PE_PROPERTIES"), _("Properties..."), _("Set Graph Properties"));

    // In wxWidgets a toolbar click and a menu choice are the same event type, and XRCID gives a
    // name the same id everywhere, so one binding serves both the tool and the context menu's
    // item.
    Bind(wxEVT_MENU, &vnPlotEditDialog::OnZoomIn, this, XRCID("PE_ZOOM_IN"));
    Bind(wxEVT_MENU, &vnPlotEditDialog::OnZoomOut, this, XRCID("PE_ZOOM_OUT"));
    Bind(wxEVT_MENU, &vnPlotEditDialog::OnPanMode, this, XRCID("PE_PAN_MODE"));
    Bind(wxEVT_MENU, &vnPlotEditDialog::OnZoomBoxMode, this, XRCID("PE_ZOOM_SELECTION"));
    Bind(wxEVT_MENU, &vnPlotEditDialog::OnTraceMode, this, XRCID("PE_TRACE_MODE"));
    Bind(wxEVT_MENU, &vnPlotEditDialog::OnEditPlot, this, XRCID("PE_EDIT_PLOT"));
    Bind(wxEVT_MENU, &vnPlotEditDialog::OnProperties, this, XRCID("PE_PROPERTIES"));
    // Mouse events do not climb to parent windows by themselves; this one arrives because the plot
    // hands its mouse events on to its parent.
    Bind(wxEVT_RIGHT_DOWN, &vnPlotEditDialog::OnPlotMouse, this);
    Bind(vnEVT_PLOT_ZOOMBOX_FINISHED, &vnPlotEditDialog::OnZoomBoxFinished, this);
    Bind(vnEVT_PLOT_TRACE_POSITION, &vnPlotEditDialog::OnTracePosition, this);

    // A made-up menu event goes through the normal handler, so that the pressed tool and the
    // plot's mode agree from the start.
    wxCommandEvent trace(wxEVT_MENU, XRCID("PE_TRACE_MODE"));
    OnTraceMode(trace);
    double x = 0, y = 0, width = 0, height = 0;
    m_data->GetBoundary(x, y, width, height);
    m_plot->SetBoxRegion(RealRect(x, y, width, height));
    m_plotSize = plotSize;
    // A stored place and size replace the ones passed to the constructor.
    RestoreGeometry();
}

vnPlotEditDialog::~vnPlotEditDialog()
{
    // This runs after OK and Cancel alike, so the window's place is kept whatever becomes of the
    // edit. The window itself still exists here, as the base destructors run later.
    SaveGeometry();
}

int vnPlotEditDialog::ShowModal()
{
    // The flag tells two entries apart. The outer call hands the dialog to the prompts; a
    // ShowModal call that arrives while they run goes straight to the base class. Without the flag
    // such a call would go back to the prompts again and again.
    if (m_running)
        return wxDialogEx::ShowModal();
    if (!HasLayout())
        return wxID_CANCEL;
    m_running = true;
    const int result = vnPrompts::Get().ShowDialog(*this);
    m_running = false;
    if (result == wxID_OK)
        StoreView();
    return result;
}

void vnPlotEditDialog::SelectModeTool(int id)
{
    if (!m_toolBar)
        return;
    // ToggleTool sends no event, so the plot's mode does not change here; each caller sets it with
    // a call of its own.
    for (const char* name : {"PE_PAN_MODE", "PE_TRACE_MODE", "PE_ZOOM_SELECTION"})
        m_toolBar->ToggleTool(XRCID(name), false);
    m_toolBar->ToggleTool(id, true);
}

void vnPlotEditDialog::StorePlotView()
{
    if (!m_plot)
        return;
    m_data->SetScale(m_plot->GetScaleX(), m_plot->GetScaleY());
    m_data->SetPan(m_plot->GetPosX(), m_plot->GetPosY());
}

void vnPlotEditDialog::StoreView()
{
    StorePlotView();
    double x = 0, y = 0, width = 0, height = 0;
    // The size passed is the box's, not that of the plot window in this dialog: for a box of 300
    // by 200 pixels, 300 and 200 go in however large the dialog is. The view must have been stored
    // before, since the rectangle is asked of the record.
    m_data->GetViewRect(m_plotSize.x, m_plotSize.y, x, y, width, height);
    m_data->SetViewRect(x, y, width, height, m_plotSize.x, m_plotSize.y);
}

void vnPlotEditDialog::OnZoomIn(wxCommandEvent&)
{
    m_plot->ZoomIn();
    StorePlotView();
}

void vnPlotEditDialog::OnZoomOut(wxCommandEvent&)
{
    m_plot->ZoomOut();
    StorePlotView();
}

void vnPlotEditDialog::OnPanMode(wxCommandEvent& event)
{
    SelectModeTool(event.GetId());
    m_plot->SetPanMode();
}

void vnPlotEditDialog::OnZoomBoxMode(wxCommandEvent& event)
{
    SelectModeTool(event.GetId());
    m_plot->SetZoomBoxMode();
}

void vnPlotEditDialog::OnTraceMode(wxCommandEvent& event)
{
    SelectModeTool(event.GetId());
    m_plot->SetTraceMode();
}

void vnPlotEditDialog::OnEditPlot(wxCommandEvent&)
{
    StorePlotView();
    vnPlotDialog dialog(m_doc, this, _("Edit Plot"));
    // The answer is not used, because false also covers a new range with the same results. The
    // plot takes the record again in every case, after a cancel too.
    dialog.EditExistingPlot(m_data);
    SetTitle(_("Plot of ") + m_data->GetTitle());
    m_plot->SetPlotData(m_data);
}

void vnPlotEditDialog::OnProperties(wxCommandEvent&)
{
    StorePlotView();
    vnPlotPropertiesDialog dialog(this, m_data, _("Properties of ") + m_data->GetTitle());
    if (dialog.ShowModal() == wxID_OK) {
        // The properties dialog may hand back another record object, so m_data and the plot have
        // to change over together. Otherwise StorePlotView would write into a record that the plot
        // does not show.
        m_data = dialog.GetPlotData();
        m_plot->SetPlotData(m_data);
    }
}

void vnPlotEditDialog::OnPlotMouse(wxMouseEvent& event)
{
    // The position is in the plot's coordinates, so the menu must pop up from the plot and not
    // from the dialog. Its commands then climb from the plot to the dialog's bindings.
    if (m_plot && event.GetEventObject() == m_plot)
        m_plot->PopupMenu(&m_menu, event.GetPosition());
    else
        event.Skip();
}

void vnPlotEditDialog::OnZoomBoxFinished(wxCommandEvent&)
{
    // A zoom box serves once, then tracing resumes. The tool is switched here by hand, as this
    // event comes from the plot and not from a toolbar click.
    SelectModeTool(XRCID("PE_TRACE_MODE"));
    m_plot->SetTraceMode();
}

void vnPlotEditDialog::OnTracePosition(wxCommandEvent& event)
{
    if (m_position)
        m_position->ChangeValue(event.GetString());
}

void vnPlotEditDialog::RestoreGeometry()
{
    wxRect rect;
    if (ReadStoredGeometry(kGeometryKeys, rect))
        SetSize(OnSomeScreen(rect));
}

void vnPlotEditDialog::SaveGeometry()
{
    WriteStoredGeometry(kGeometryKeys, GetRect());
}
