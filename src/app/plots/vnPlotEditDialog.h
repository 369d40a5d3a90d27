#pragma once
// The window in which the user works on one plot box: the plot of the box's
// data in a live plot window under a toolbar (trace, pan, zoom box, zoom in
// and out, the definition and properties dialogs) with the traced position
// beside it. It works on its own deep copy of the box's data, so that Cancel
// leaves the box's data untouched; on OK the copy takes the view the user
// arrived at, for the box's pixel size, and the caller takes the copy. The
// window's place and size are kept under "/Settings" as "PlotEdit.*".

#include <memory>

#include <wx/menu.h>

#include "doc/output/vnVisualOutputData.h"
#include "wxext/wxDialogEx.h"

class vnDoc;
class vnPlot;
class wxTextCtrl;
class wxToolBar;

class vnPlotEditDialog : public wxDialogEx
{
public:
    vnPlotEditDialog(vnDoc* doc, wxWindow* parent, const std::shared_ptr<vnPlotData>& data,
                     const wxSize& plotSize, wxWindowID id, const wxString& title,
                     const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(640, 480),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER,
                     const wxString& name = "dialogBox");
    ~vnPlotEditDialog() override;

    // The modal run through the prompts; on OK the view is stored. Without
    // its toolbar's layout the dialog logs that and answers Cancel unshown.
    int ShowModal() override;

    // The edited copy.
    std::shared_ptr<vnPlotData> GetPlotData() const { return m_data; }
    wxSize GetPlotSize() const { return m_plotSize; }
    vnPlot* GetPlot() const { return m_plot; }
    wxToolBar* GetToolBar() const { return m_toolBar; }
    wxTextCtrl* GetPositionField() const { return m_position; }
    wxMenu& GetContextMenu() { return m_menu; }
    bool HasLayout() const { return m_toolBar != nullptr; }

    // Releases the three mode tools and presses the one of the id.
    void SelectModeTool(int id);
    // The plot's scales and view centre into the data.
    void StorePlotView();
    // What OK does: StorePlotView, then the data's view rectangle for the
    // box's pixel size.
    void StoreView();

    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnPanMode(wxCommandEvent& event);
    void OnZoomBoxMode(wxCommandEvent& event);
    void OnTraceMode(wxCommandEvent& event);
    void OnEditPlot(wxCommandEvent& event);
    void OnProperties(wxCommandEvent& event);
    void OnPlotMouse(wxMouseEvent& event);
    void OnZoomBoxFinished(wxCommandEvent& event);
    void OnTracePosition(wxCommandEvent& event);

    // The stored place and size, when all four entries are there; one off
    // every screen is moved onto the first.
    void RestoreGeometry();
    void SaveGeometry();

private:
    vnDoc* m_doc;
    std::shared_ptr<vnPlotData> m_data;
    vnPlot* m_plot = nullptr;
    wxToolBar* m_toolBar = nullptr;
    wxTextCtrl* m_position = nullptr;
    wxMenu m_menu;
    wxSize m_plotSize;
    bool m_running = false;
};
