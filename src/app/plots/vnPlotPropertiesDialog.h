#pragma once
// The modal dialog that edits, on a property grid, the look of one plot (its
// title, axes and curves) and the rectangle of the plane it shows. It writes
// into the very record its caller holds, and only after OK.

#include <memory>

#include "wxext/wxDialogEx.h"

class vnPlotData;
class wxPropertyGrid;

class vnPlotPropertiesDialog : public wxDialogEx
{
public:
    vnPlotPropertiesDialog(wxWindow* parent, std::shared_ptr<vnPlotData> data, const wxString& title);

    // The modal run through the prompts; on OK the rows are written into the
    // record.
    int ShowModal() override;
    // The four bounds must be numbers with each minimum below its maximum.
    bool Validate() override;
    // The rows into the record (what OK does).
    void ApplyToPlotData();

    std::shared_ptr<vnPlotData> GetPlotData() const { return m_data; }
    wxPropertyGrid* GetGrid() const { return m_grid; }

private:
    void BuildRows();

    std::shared_ptr<vnPlotData> m_data;
    wxPropertyGrid* m_grid = nullptr;
    bool m_running = false;
};
