#pragma once
// The table grid of a table box: column 0 holds the data's variable from its
// start to its end over the data's rows, each further column one result
// evaluated there.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/grid.h>

#include "plots/vnVisualOutputData.h"

class wxDC;

class vnTable : public wxGrid
{
public:
    vnTable(wxWindow* parent, std::shared_ptr<vnTableData> data);

    bool UsesVariables(const std::vector<std::wstring>& variables) const;
    // Evaluates the results again when the table's variable is listed.
    void UpdateVariables(const std::vector<std::wstring>& variables);
    // Fills the grid from the data.
    void Evaluate();
    std::shared_ptr<vnTableData> GetTableData() const { return data; }
    // Draws the whole grid on the device context at the origin.
    void RenderAt(wxDC& dc, const wxPoint& origin);

    // Told before each rendering, with the grid as it is drawn.
    std::function<void(const vnTable&)> onRender;

private:
    std::shared_ptr<vnTableData> data;
};
