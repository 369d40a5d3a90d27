/*
 * Lays out, draws and describes a table of formula cells kept row by row in one vector. Layout
 * measures the cells first, then moves them by offsets within the table: LayoutRows sets the
 * vertical ones and LayoutColumns the horizontal ones. SetPosition and Draw then place the cells
 * from the table's own absolute position. Index checks every row and column access, and the cells
 * are dereferenced without a null test, so none may be null.
 */
#include "draw/layout/MUIArray.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "draw/layout/MUIAligner.h"
#include "draw/layout/MUIString.h"
#include "draw/layout/MathDisplaySystem.h"

namespace {

std::size_t CheckedCellCount(int rows, int columns)
{
    // Multiplied in 64 bits, as 65536 by 65536 would overflow an int. The signs are tested
    // separately because two negative counts have a positive product. Zero is allowed, and the
    // limit itself is already refused.
    const long long cells = static_cast<long long>(rows) * columns;
    if (rows < 0 || columns < 0 || cells >= MUIArray::kMaxCells)
        throw std::bad_array_new_length();
    return static_cast<std::size_t>(cells);
}

} // namespace

MUIArray::MUIArray(int rows, int columns) : m_rows(rows), m_columns(columns)
{
    const std::size_t count = CheckedCellCount(rows, columns);
    m_cells.reserve(count);
    // Each cell gets an object of its own, since layout stores a separate box in each.
    for (std::size_t i = 0; i < count; ++i)
        m_cells.push_back(MUIString::CreateFromText(std::wstring()));
}

std::size_t MUIArray::Index(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        throw std::out_of_range("MUIArray cell outside the table");
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
           static_cast<std::size_t>(column);
}

const MUIObjectRef& MUIArray::GetCell(int row, int column) const
{
    return m_cells[Index(row, column)];
}

void MUIArray::SetCell(int row, int column, const MUIObjectRef& cell)
{
    // Goes through MUIOrEmpty because layout and drawing call into the cell unconditionally.
    m_cells[Index(row, column)] = MUIOrEmpty(cell);
}

void MUIArray::Layout(int level)
{
    ResetOffsets();
    m_box.height = 0;
    m_box.width = 0;
    m_box.axis = 0;
    for (MUIObjectRef& cell : m_cells)
        cell->Layout(level);
    // A table without cells measures 0 by 0 (no gaps around nothing).
    if (m_cells.empty())
        return;
    // Both passes read the boxes just measured and use row 0 or column 0, so they need at least
    // one cell.
    LayoutRows(level);
    LayoutColumns(level);
}

void MUIArray::LayoutRows(int level)
{
    const int rowGap = MathDisplaySystem::GetCurrent().GetArrayRowGap(level);
    int total = 0;
    for (int i = 0; i < m_rows; ++i) {
        // A copy that grows to enclose the row; the cells' own boxes are changed through
        // references.
        MUIBox row = m_cells[Index(i, 0)]->GetBox();
        int smallest = row.offsetY;
        for (int j = 1; j < m_columns; ++j) {
            MUIBox& cell = m_cells[Index(i, j)]->GetBox();
            MUIBox joined;
            JoinOnAxis(row, cell, joined);
            row = joined;
            smallest = std::min(smallest, cell.offsetY);
        }
        // Moves the row so that its highest cell starts at total. With offsets 0 and -3 and a
        // total of 20 they become 23 and 20.
        for (int j = 0; j < m_columns; ++j)
            m_cells[Index(i, j)]->GetBox().offsetY += total - smallest;
        // The row's height and axis follow the same shift: a smallest offset of -3 adds 3 to each.
        row.height -= smallest;
        row.axis -= smallest;
        // The table takes its axis from the first row.
        if (i == 0)
            m_box.axis = row.axis;
        total += row.height + rowGap;
    }
    // Removes the gap after the last row: heights 10 and 12 with a gap of 4 add up to 30, giving
    // 26.
    m_box.height = total - rowGap;
}

void MUIArray::LayoutColumns(int level)
{
    const int columnGap = MathDisplaySystem::GetCurrent().GetArrayColumnGap(level);
    auto widest = [this](int column) {
        int width = 0;
        for (int i = 0; i < m_rows; ++i)
            width = std::max(width, m_cells[Index(i, column)]->GetBox().width);
        return width;
    };
    // x is the left edge of the next column, and column 0 keeps its offset. Widths 30 and 20 with
    // a gap of 6 put column 1 at 36 and give a table width of 56.
    int x = widest(0) + columnGap;
    for (int j = 1; j < m_columns; ++j) {
        for (int i = 0; i < m_rows; ++i)
            m_cells[Index(i, j)]->GetBox().offsetX += x;
        x += columnGap + widest(j);
    }
    m_box.width = x - columnGap;
}

void MUIArray::SetPosition(int level, int x, int y)
{
    // Comes first, because the cells are placed from the absolute position in m_box.
    MUIObject::SetPosition(level, x, y);
    for (MUIObjectRef& cell : m_cells)
        cell->SetPosition(level, m_box.absoluteX, m_box.absoluteY);
}

void MUIArray::Draw(int level, int x, int y)
{
    PlaceAt(x, y);
    for (MUIObjectRef& cell : m_cells)
        cell->Draw(level, m_box.absoluteX, m_box.absoluteY);
}

bool MUIArray::Contains(const MUIObject* obj) const
{
    return obj == this || std::any_of(m_cells.begin(), m_cells.end(),
                                      [obj](const MUIObjectRef& cell) { return cell->Contains(obj); });
}

std::wstring MUIArray::GetLinearText() const
{
    std::wstring text;
    if (m_columns == 1) {
        // A column of values: empty cells are skipped, and a cell that reads
        // "x|..." (a bar as its second character) ends the list.
        for (int i = 0; i < m_rows; ++i) {
            const std::wstring cell = m_cells[Index(i, 0)]->GetLinearText();
            if (cell.empty())
                continue;
            if (cell.size() > 1 && cell[1] == L'|')
                break;
            if (i > 0)
                text += L',';
            text += cell;
        }
        return text;
    }
    // Several columns give one braced group per row: a full 2 by 2 table reads "{a,b},{c,d}".
    for (int i = 0; i < m_rows; ++i) {
        if (i > 0)
            text += L',';
        text += L'{';
        for (int j = 0; j < m_columns; ++j) {
            const std::wstring cell = m_cells[Index(i, j)]->GetLinearText();
            if (cell.empty())
                continue;
            if (j > 0)
                text += L',';
            text += cell;
        }
        text += L'}';
    }
    return text;
}

std::wstring MUIArray::GetMathML() const
{
    std::wstring markup = L"<mtable>";
    for (int i = 0; i < m_rows; ++i) {
        markup += L"<mtr>";
        // Empty cells are written too, so each row keeps the same number of entries.
        for (int j = 0; j < m_columns; ++j)
            markup += L"<mtd>" + m_cells[Index(i, j)]->GetMathML() + L"</mtd>";
        markup += L"</mtr>";
    }
    return markup + L"</mtable>";
}
