#pragma once
// The hidden frame of a table box; it keeps the box's table grid. Nothing
// shows it: the box draws the grid into the drawing.

#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "doc/items/vnTableBoxWindow.h"
#include "plots/vnTable.h"

class vnTableFrame : public wxFrame, public vnTableBoxWindow
{
public:
    vnTableFrame();
    ~vnTableFrame() override;

    void Discard() override;
    std::shared_ptr<vnTable> GetTable() const override { return table; }

    bool UsesVariables(const std::vector<std::wstring>& variables) const override;
    void UpdateVariables(const vnVariableValues& values) override;
    std::shared_ptr<vnTableData> GetTableData() const override;
    void SetTableData(std::shared_ptr<vnTableData> data) override;
    void DrawTable(wxDC& dc, const wxPoint& origin, unsigned char alpha, double scale) override;

    std::shared_ptr<vnTable> table;
};
