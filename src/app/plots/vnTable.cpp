/*
 * Fills a grid with text computed from the table record, which remains the source of everything
 * shown. ApplyStyle first gives the grid its shape, sizes, fonts and scroll position and ends in
 * Rebuild, which computes the texts; changed variable values need Rebuild alone. Both call
 * MatchShape, so the grid follows a record whose row or result count has changed since the last
 * call. The grid shares the record with its holders and does not watch it: after a change made
 * elsewhere, one of these methods has to be called.
 */
#include "plots/vnTable.h"

#include <algorithm>
#include <vector>

#include <wx/app.h>
#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include "engine/VariableValueArray.h"

namespace {

constexpr int kRowLabelWidth = 82;

// Writes six decimals with a point in any locale, so 0.5 becomes "0.500000".
wxString CellText(double value)
{
    return wxString::FromCDouble(value, 6);
}

// The number in x is used for the finite kind alone; the infinities get the sign U+221E, and
// whatever other kind there is reads as indeterminate.
wxString CellText(const SCReal& value)
{
    switch (value.kind) {
    case SCReal::kFinite:
        return CellText(value.x);
    case SCReal::kPlusInfinity:
        return wxString(wxUniChar(0x221E));
    case SCReal::kMinusInfinity:
        return wxString("-") + wxUniChar(0x221E);
    default:
        return _("Indeterminate");
    }
}

} // namespace

wxBEGIN_EVENT_TABLE(vnTable, wxGridEx) EVT_GRID_CELL_RIGHT_CLICK(vnTable::OnCellRightClick)
    wxEND_EVENT_TABLE()

        vnTable::vnTable(std::shared_ptr<vnTableData> tableData, wxWindow* parent, bool flag1, bool flag2,
                         wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxGridEx(parent, flag1, flag2, id, position, size),
      data(tableData ? std::move(tableData) : std::make_shared<vnTableData>())
{
    CreateGrid(GetShownRowCount(), data->GetResultCount() + 1, wxGridSelectCells);
    // The cells are read-only: the grid's editing is off as a whole.
    EnableEditing(false);
    Rebuild();
    ApplyStyle();
}

int vnTable::GetShownRowCount() const
{
    return std::clamp(data->rowCount, 0, kMaxRows);
}

// A null pointer keeps the present record, so data stays non-null; the style and cells are
// refreshed in either case.
void vnTable::SetTableData(std::shared_ptr<vnTableData> newData)
{
    if (newData)
        data = std::move(newData);
    ApplyStyle();
}

// Working at the end leaves the remaining rows and columns at their indexes. Going from 10 rows to
// 6 deletes 4 starting at index 6.
void vnTable::MatchShape()
{
    const int rows = GetShownRowCount();
    const int columns = data->GetResultCount() + 1;
    if (GetNumberRows() > rows)
        DeleteRows(rows, GetNumberRows() - rows);
    else if (GetNumberRows() < rows)
        AppendRows(rows - GetNumberRows());
    if (GetNumberCols() > columns)
        DeleteCols(columns, GetNumberCols() - columns);
    else if (GetNumberCols() < columns)
        AppendCols(columns - GetNumberCols());
}

void vnTable::ApplyStyle()
{
    BeginBatch();
    // The counts first, so that every stored size lands on its own row and
    // column.
    MatchShape();
    for (int c = 0; c < GetNumberCols(); ++c)
        SetColSize(c, data->GetColumnWidth(c));
    for (int r = 0; r < GetNumberRows(); ++r)
        SetRowSize(r, data->GetRowHeight(r));
    const TextStyle& style = data->textStyle;
    SetDefaultCellAlignment(style.horizontalAlignment, style.verticalAlignment);
    // A width of 0 hides the row labels.
    SetRowLabelSize(style.showRowLabels ? kRowLabelWidth : 0);
    if (style.GetFont().IsOk()) {
        SetDefaultCellFont(style.GetFont());
        wxFont label = style.GetFont();
        label.SetWeight(wxFONTWEIGHT_BOLD);
        SetLabelFont(label);
    }
    if (style.GetFontColour().IsOk()) {
        SetDefaultCellTextColour(style.GetFontColour());
        SetLabelTextColour(style.GetFontColour());
    }
    EndBatch();
    // Comes after the sizes, since how far the grid can scroll depends on them.
    Scroll(data->scrollX, data->scrollY);
    Rebuild();
}

void vnTable::Rebuild()
{
    const int rows = GetShownRowCount();
    // Held by a pointer so that the cursor, once set, lasts until the method returns.
    std::unique_ptr<wxBusyCursor> busy;
    if (rows > kBusyRows && wxTheApp)
        busy = std::make_unique<wxBusyCursor>();

    BeginBatch();
    ClearGrid();
    MatchShape();
    SetColLabelValue(0, data->GetVariableName());
    for (int i = 0; i < data->GetResultCount(); ++i)
        SetColLabelValue(i + 1, data->GetResultName(i));

    // Both ends are shown, so there is one step fewer than rows: 11 rows from 0 to 5 step by 0.5.
    // A single row shows the start, and the test avoids dividing by zero.
    const double step = rows > 1 ? (data->end - data->start) / (rows - 1) : 0;
    std::vector<wxString> variableColumn;
    for (int i = 0; i < data->GetResultCount(); ++i) {
        const vnOutputExpression result = data->PrepareResult(i);
        // An empty result leaves its column blank under its label. The variable's column is filled
        // along with a usable result, so it stays blank too if there is none.
        if (result.IsEmpty())
            continue;
        if (variableColumn.empty()) {
            variableColumn.reserve(rows);
            for (int j = 0; j < rows; ++j)
                variableColumn.push_back(CellText(j * step + data->start));
        }
        for (int j = 0; j < rows; ++j) {
            // Computed from the row index instead of by repeated addition, so rounding errors do
            // not build up down the table.
            const double x = j * step + data->start;
            SetCellValue(j, 0, variableColumn[j]);
            SetCellValue(j, i + 1, CellText(result.At(x)));
        }
    }
    EndBatch();
}

void vnTable::ApplyVariableValues(const vnVariableValues& values)
{
    data->SetVariableValues(values);
    Rebuild();
}

bool vnTable::UsesVariable(const VariableValueArray& values) const
{
    const std::wstring name = data->GetVariableName();
    for (int i = 0; i < values.Count(); ++i)
        if (values.NameAt(i).GetText() == name)
            return true;
    return false;
}

void vnTable::RenderAt(wxDC& dc, const wxPoint& origin)
{
    if (onRender)
        onRender(*this);
    wxGrid::Render(dc, origin);
}

void vnTable::OnCellRightClick(wxGridEvent& event)
{
    // The parent handles the event before this call returns, so it may use the grid event
    // directly.
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->ProcessEvent(event);
}
