/*
 * Fills a grid with values of the data's results over a range of its variable. Evaluate sizes the
 * grid and recomputes all cells; it runs at construction and again when a listed variable is the
 * table's own.
 */
#include "plots/vnTable.h"

#include <algorithm>

#include <wx/dc.h>

namespace {

// The rows a table may show.
constexpr int kMaxRows = 5000;

} // namespace

vnTable::vnTable(wxWindow* parent, std::shared_ptr<vnTableData> data)
    : wxGrid(parent, wxID_ANY), data(data ? std::move(data) : std::make_shared<vnTableData>())
{
    // The grid needs its table before Evaluate can add or remove rows and columns.
    CreateGrid(0, 1);
    Evaluate();
}

bool vnTable::UsesVariables(const std::vector<std::wstring>& variables) const
{
    const std::wstring name = data->GetVariableName();
    return !name.empty() && std::find(variables.begin(), variables.end(), name) != variables.end();
}

void vnTable::UpdateVariables(const std::vector<std::wstring>& variables)
{
    if (UsesVariables(variables))
        Evaluate();
}

void vnTable::Evaluate()
{
    // A negative row count gives an empty table.
    const int rows = std::clamp(data->rowCount, 0, kMaxRows);
    // Column 0 holds the variable, so result i stands in column i + 1.
    const int columns = data->GetResultCount() + 1;
    // Holds back repainting until the matching EndBatch.
    BeginBatch();
    if (GetNumberRows() > rows)
        DeleteRows(rows, GetNumberRows() - rows);
    else if (GetNumberRows() < rows)
        AppendRows(rows - GetNumberRows());
    if (GetNumberCols() > columns)
        DeleteCols(columns, GetNumberCols() - columns);
    else if (GetNumberCols() < columns)
        AppendCols(columns - GetNumberCols());
    SetColLabelValue(0, data->GetVariableName());
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            SetColLabelValue(c, data->GetResultName(c - 1));
        SetColSize(c, data->GetColumnWidth(c));
    }
    const vnVariable variable = data->GetVariable();
    for (int r = 0; r < rows; ++r) {
        SetRowSize(r, data->GetRowHeight(r));
        // Both ends are included: from 0 to 10 with 5 rows, row 1 is 0 + 10 * 1 / 4 = 2.5 and row
        // 4 is 10. A single row shows the start, which avoids dividing by zero.
        const double t = rows > 1 ? data->start + (data->end - data->start) * r / (rows - 1) : data->start;
        SetCellValue(r, 0, wxString::Format("%g", t));
        for (int c = 1; c < columns; ++c) {
            bool isScalar = false;
            const SymScalar value = data->GetResultScalar(c - 1, isScalar);
            // A result without a scalar value blanks the cell, clearing text from an earlier
            // evaluation.
            SetCellValue(r, c, isScalar ? wxString::Format("%g", EvaluateAt(value, variable, t)) : "");
        }
    }
    EndBatch();
}

void vnTable::RenderAt(wxDC& dc, const wxPoint& origin)
{
    // The hook runs first, so its changes to the grid appear in the rendered output.
    if (onRender)
        onRender(*this);
    Render(dc, origin);
}
