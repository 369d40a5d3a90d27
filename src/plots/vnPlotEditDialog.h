#pragma once
// The editing dialogs of plot and table boxes, in their least form: each
// works on its own deep copy of the box's data, so that Cancel leaves the box
// untouched, and offers the title for editing. The caller takes the edited
// copy after OK.

#include <memory>

#include <wx/dialog.h>

#include "plots/vnVisualOutputData.h"

class vnDoc;
class wxTextCtrl;

class vnPlotEditDialog : public wxDialog
{
public:
    vnPlotEditDialog(vnDoc* doc, wxWindow* parent, const std::shared_ptr<vnPlotData>& data,
                     const wxSize& plotSize, wxWindowID id, const wxString& title,
                     const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(640, 480),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER,
                     const wxString& name = "dialogBox");

    // The edited copy; the title field is applied to it on OK.
    std::shared_ptr<vnPlotData> GetPlotData() const { return m_data; }
    wxSize GetPlotSize() const { return m_plotSize; }
    bool TransferDataFromWindow() override;

private:
    std::shared_ptr<vnPlotData> m_data;
    wxSize m_plotSize;
    wxTextCtrl* m_title = nullptr;
};

class vnTableEditDialog : public wxDialog
{
public:
    vnTableEditDialog(vnDoc* doc, wxWindow* parent, const std::shared_ptr<vnTableData>& data, wxWindowID id,
                      const wxString& title, const wxPoint& position = wxDefaultPosition,
                      const wxSize& size = wxSize(640, 480),
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER,
                      const wxString& name = "dialogBox");

    std::shared_ptr<vnTableData> GetTableData() const { return m_data; }
    bool TransferDataFromWindow() override;

private:
    std::shared_ptr<vnTableData> m_data;
    wxTextCtrl* m_title = nullptr;
};

// The title when there is one, else "<results> vs <variable>".
wxString DescribePlotData(const vnPlotData& data);
wxString DescribeTableData(const vnTableData& data);
