#include "plots/vnTableFrame.h"

#include <cmath>
#include <map>

#include "doc/items/vnTableBox.h"
#include "engine/VariableValueArray.h"

namespace {

// A size times the scale, truncated; a scale that is not a positive finite
// number leaves the size as it is.
int Scaled(int size, double scale)
{
    const double scaled = size * scale;
    return std::isfinite(scaled) && scaled >= 0 && scaled < 1e6 ? static_cast<int>(scaled) : size;
}

wxFont ScaledFont(const wxFont& font, double scale)
{
    wxFont copy = font;
    const int points = Scaled(font.GetPointSize(), scale);
    if (points > 0)
        copy.SetPointSize(points);
    return copy;
}

} // namespace

vnTableBoxWindow* vnTableBoxWindow::Make(std::shared_ptr<vnTableData> data)
{
    auto* frame = new vnTableFrame;
    // Deleting a child window takes it out of its frame's children, so the
    // pointer may be the one to let go of it.
    frame->table = std::shared_ptr<vnTable>(new vnTable(std::move(data), frame, true, false));
    return frame;
}

vnTableFrame::vnTableFrame()
    : wxFrame(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "frame")
{
}

vnTableFrame::~vnTableFrame()
{
    table.reset();
}

void vnTableFrame::Discard()
{
    table.reset();
    Destroy();
}

// Each call works on its own reference to the grid, which keeps the grid
// alive while the call runs.

bool vnTableFrame::UsesVariables(const std::vector<std::wstring>& variables) const
{
    const auto current = table;
    if (!current)
        return false;
    VariableValueArray values;
    values.Resize(static_cast<int>(variables.size()));
    for (std::size_t i = 0; i < variables.size(); ++i)
        values.SetEntryAt(static_cast<int>(i), SymScalar(variables[i], SCReal(0)));
    return current->UsesVariable(values);
}

void vnTableFrame::UpdateVariables(const vnVariableValues& values)
{
    if (const auto current = table)
        current->ApplyVariableValues(values);
}

std::shared_ptr<vnTableData> vnTableFrame::GetTableData() const
{
    const auto current = table;
    return current ? current->GetTableData() : nullptr;
}

void vnTableFrame::SetTableData(std::shared_ptr<vnTableData> data)
{
    if (table && data)
        table->SetTableData(std::move(data));
    else
        table = std::shared_ptr<vnTable>(new vnTable(std::move(data), this, true, false));
}

void vnTableFrame::DrawTable(wxDC& dc, const wxPoint& origin, unsigned char alpha, double scale)
{
    const auto current = table;
    if (!current)
        return;
    vnTable& grid = *current;
    grid.SetGridLineColour(ColourWithAlpha(grid.GetGridLineColour(), alpha));
    grid.SetLabelBackgroundColour(ColourWithAlpha(grid.GetLabelBackgroundColour(), alpha));
    grid.SetLabelTextColour(ColourWithAlpha(grid.GetLabelTextColour(), alpha));
    grid.SetDefaultCellBackgroundColour(ColourWithAlpha(grid.GetDefaultCellBackgroundColour(), alpha));
    grid.SetDefaultCellTextColour(ColourWithAlpha(grid.GetDefaultCellTextColour(), alpha));

    grid.BeginBatch();
    const wxFont cellFont = grid.GetDefaultCellFont();
    const wxFont labelFont = grid.GetLabelFont();
    const int columnLabelHeight = grid.GetColLabelSize();
    const int rowLabelWidth = grid.GetRowLabelSize();
    std::map<int, int> widths, heights;
    for (int c = 0; c < grid.GetNumberCols(); ++c)
        widths[c] = grid.GetColSize(c);
    for (int r = 0; r < grid.GetNumberRows(); ++r)
        heights[r] = grid.GetRowSize(r);

    grid.SetDefaultCellFont(ScaledFont(cellFont, scale));
    grid.SetLabelFont(ScaledFont(labelFont, scale));
    grid.SetColLabelSize(Scaled(columnLabelHeight, scale));
    grid.SetRowLabelSize(Scaled(rowLabelWidth, scale));
    for (const auto& [c, w] : widths)
        grid.SetColSize(c, Scaled(w, scale));
    for (const auto& [r, h] : heights)
        grid.SetRowSize(r, Scaled(h, scale));
    grid.EndBatch();

    grid.RenderAt(dc, origin);

    grid.BeginBatch();
    grid.SetDefaultCellFont(cellFont);
    grid.SetLabelFont(labelFont);
    grid.SetColLabelSize(columnLabelHeight);
    grid.SetRowLabelSize(rowLabelWidth);
    for (const auto& [c, w] : widths)
        grid.SetColSize(c, w);
    for (const auto& [r, h] : heights)
        grid.SetRowSize(r, h);
    grid.EndBatch();
}
