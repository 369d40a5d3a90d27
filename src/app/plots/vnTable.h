#pragma once
// The table grid over one shared table data record: column 0 holds the
// data's variable from its start to its end over the data's rows, each
// further column one result evaluated there. Every cell is read-only text.
// A table box keeps one in a hidden frame and draws it into the drawing; the
// table window hosts one at full size.
//
// A right click on a cell is handed to the parent window, which shows its
// popup menu there.

#include <functional>
#include <memory>

#include "doc/output/vnVisualOutputData.h"
#include "wxext/wxGridEx.h"

class VariableValueArray;
class wxDC;

class vnTable : public wxGridEx
{
public:
    // The most rows a table shows; a larger row count is clamped.
    static constexpr int kMaxRows = 5000;
    // A rebuild of more rows than this shows the busy cursor.
    static constexpr int kBusyRows = 1000;

    vnTable(std::shared_ptr<vnTableData> data, wxWindow* parent, bool flag1, bool flag2,
            wxWindowID id = wxID_ANY, const wxPoint& position = wxDefaultPosition,
            const wxSize& size = wxDefaultSize);

    std::shared_ptr<vnTableData> GetTableData() const { return data; }
    // Takes the record, then ApplyStyle.
    void SetTableData(std::shared_ptr<vnTableData> newData);
    // The row and column counts, then the stored sizes, scroll position and
    // text style; then Rebuild.
    void ApplyStyle();
    // Every cell again from the data, inside one grid batch.
    void Rebuild();
    // The figure's current values for the results' other variables; the
    // rows are computed again.
    void ApplyVariableValues(const vnVariableValues& values);
    // Whether one of the values is the table's variable.
    bool UsesVariable(const VariableValueArray& values) const;

    // The row count the grid shows for the data: its rowCount within
    // 0..kMaxRows.
    int GetShownRowCount() const;

    // Draws the whole grid on the device context at the origin.
    void RenderAt(wxDC& dc, const wxPoint& origin);
    // Told before each rendering, with the grid as it is drawn.
    std::function<void(const vnTable&)> onRender;

private:
    // Brings the grid to the data's rows and columns, adding and removing at
    // the end.
    void MatchShape();
    void OnCellRightClick(wxGridEvent& event);

    std::shared_ptr<vnTableData> data;

    wxDECLARE_EVENT_TABLE();
};
