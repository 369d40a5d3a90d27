/*
 * Holds a table of cells row by row in one vector and provides its layout, drawing, caret
 * movement, selection and text output. Layout measures the cells, then LayoutRows and
 * LayoutColumns turn their sizes into offsets within the table. SetPosition and Draw hand the
 * table's absolute corner to the cells, and CursorAt relies on the absolute positions. MoveCursor
 * offers a move to the cells first and acts itself once a cell reports its edge. The table has two
 * caret places of its own, 0 before it and 1 after it.
 */
#include "layout/MUIArray.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

#include "layout/MUIAligner.h"
#include "layout/MUICursor.h"
#include "layout/MUIFunctional.h"
#include "layout/MUIString.h"
#include "layout/MathDisplaySystem.h"

namespace {

std::size_t CheckedCellCount(int rows, int columns)
{
    // The product is formed in long long because 100000 by 100000 would overflow an int. The signs
    // are tested separately, since two negative counts give a positive product.
    const long long cells = static_cast<long long>(rows) * columns;
    if (rows < 0 || columns < 0 || cells >= MUIArray::kMaxCells)
        throw std::bad_array_new_length();
    return static_cast<std::size_t>(cells);
}

} // namespace

MUIArray::MUIArray(int rows, int columns) : m_rows(rows), m_columns(columns)
{
    const std::size_t count = CheckedCellCount(rows, columns);
    // The cells start as empty texts because the other methods call through them without a null
    // test.
    m_cells.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        m_cells.push_back(MUIString::CreateFromText(std::wstring()));
}

// The caller must pass exactly rows * columns cells in row order, because Index checks only
// against the dimensions and not against the vector's size.
MUIArray::MUIArray(int rows, int columns, std::vector<MUIObjectRef> cells)
    : m_rows(rows), m_columns(columns), m_cells(std::move(cells))
{
}

std::size_t MUIArray::Index(int row, int column) const
{
    // The column needs its own check: in a 2 by 3 table, (0, 3) would otherwise compute index 3,
    // which is cell (1, 0).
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
    m_cells[Index(row, column)] = MUIOrEmpty(cell);
}

void MUIArray::Layout(int level)
{
    ResetOffsets();
    m_box.height = 0;
    m_box.width = 0;
    m_box.axis = 0;
    // The passes below add to the cells' offsets, so they rely on each cell coming out of its own
    // Layout with offsets of 0.
    for (MUIObjectRef& cell : m_cells)
        cell->Layout(level);
    // A table without cells measures 0 by 0 (no gaps around nothing).
    if (m_cells.empty())
        return;
    LayoutRows(level);
    LayoutColumns(level);
}

void MUIArray::LayoutRows(int level)
{
    const int rowGap = MathDisplaySystem::GetCurrent().GetArrayRowGap(level);
    int total = 0;
    for (int i = 0; i < m_rows; ++i) {
        // This copy grows into the box of the whole row, while the cells themselves only receive
        // offsets.
        MUIBox row = m_cells[Index(i, 0)]->GetBox();
        int smallest = row.offsetY;
        for (int j = 1; j < m_columns; ++j) {
            MUIBox& cell = m_cells[Index(i, j)]->GetBox();
            MUIBox joined;
            JoinOnAxis(row, cell, joined);
            row = joined;
            smallest = std::min(smallest, cell.offsetY);
        }
        // Moves the highest cell top of the row to total. With axes 5 and 8 the second cell sits
        // at -3, so in the first row the offsets become 3 and 0 and the row's axis becomes 8.
        for (int j = 0; j < m_columns; ++j)
            m_cells[Index(i, j)]->GetBox().offsetY += total - smallest;
        row.height -= smallest;
        row.axis -= smallest;
        if (i == 0)
            m_box.axis = row.axis;
        total += row.height + rowGap;
    }
    // The loop adds a gap after the last row too, which is taken off here: heights 10 and 20 with
    // gap 4 give 38 - 4 = 34.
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
    // Column 0 stays where it is, so x starts at column 1. Widths 30 and 20 with gap 6 put the
    // second column at 36 and give a total width of 56.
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
    // The table's own position must be settled first, since the cells are placed from its absolute
    // corner.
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

int MUIArray::MoveCursor(MUICursor& cursor, int direction, bool descend) const
{
    if (cursor.IsOn(this)) {
        const int position = cursor.ClampedPosition();
        if (m_cells.empty())
            return kCursorAtEdge;
        // Going left from behind the table enters the end of the first row's last cell, and going
        // right from in front of it enters the first cell. Other moves from the table itself
        // report its edge.
        if (position == 1 && direction == kCursorLeft) {
            const MUIObjectRef& cell = m_cells[Index(0, m_columns - 1)];
            cursor.Set(cell, cell->GetLength());
            return kCursorMoved;
        }
        if (position == 0 && direction == kCursorRight) {
            cursor.Set(m_cells.front(), 0);
            return kCursorMoved;
        }
        return kCursorAtEdge;
    }
    for (std::size_t index = 0; index < m_cells.size(); ++index) {
        const int result = m_cells[index]->MoveCursor(cursor, direction, descend);
        if (result == kCursorNotInside)
            continue;
        if (result == kCursorMoved)
            return result;
        // The caret is in this cell and the cell could not carry out the move. With 3 columns,
        // index 5 is row 1, column 2.
        const int row = static_cast<int>(index) / m_columns;
        const int column = static_cast<int>(index) % m_columns;
        const bool top = row == 0;
        const bool bottom = row == m_rows - 1;
        int x = 0;
        int caretTop = 0;
        int caretBottom = 0;
        switch (direction) {
        case kCursorUp:
        case kCursorDown: {
            // There is no row to go to, so no new place is set and the move is left to the caller.
            if ((direction == kCursorUp && top) || (direction == kCursorDown && bottom))
                return kCursorNotInside;
            cursor.GetCaret(x, caretTop, caretBottom);
            const int target = direction == kCursorUp ? row - 1 : row + 1;
            // The cell above or below in the same column picks its caret place from the old x, so
            // the caret keeps its horizontal position as far as that cell allows.
            cursor = m_cells[Index(target, column)]->CursorAt(x, caretBottom);
            return kCursorMoved;
        }
        case kCursorLeft:
            // Sideways moves out of a cell follow the column: left goes to the end of the cell
            // above, right to the start of the cell below. Past the first or last row the caret
            // comes out on the table itself, at 0 or 1.
            if (top) {
                cursor.Set(Self(), 0);
            } else {
                const MUIObjectRef& cell = m_cells[Index(row - 1, column)];
                cursor.Set(cell, cell->GetLength());
            }
            return kCursorMoved;
        default:
            if (bottom)
                cursor.Set(Self(), 1);
            else
                cursor.Set(m_cells[Index(row + 1, column)], 0);
            return kCursorMoved;
        }
    }
    return kCursorNotInside;
}

MUISelection MUIArray::GetSelection(const MUICursor& first, const MUICursor& second) const
{
    if (first.IsOn(this) && second.IsOn(this))
        return MUIObject::GetSelection(first, second);
    const MUIObject* a = first.GetObject().Get();
    const MUIObject* b = second.GetObject().Get();
    // A selection lying within one cell is left to that cell. If the ends are in different cells,
    // or just one is on the table, the whole table is selected.
    if (a && b && !first.IsOn(this) && !second.IsOn(this)) {
        for (const MUIObjectRef& cell : m_cells) {
            if (cell->Contains(a) && cell->Contains(b))
                return cell->GetSelection(first, second);
        }
    }
    return MUISelection(Self(), 0, 1);
}

void MUIArray::LiftCursor(MUICursor& cursor, int direction) const
{
    LiftOntoSelf(cursor, direction);
}

MUICursor MUIArray::CursorAt(int x, int y) const
{
    for (const MUIObjectRef& cell : m_cells) {
        const MUIBox& box = cell->GetBox();
        // The comparisons are strict, so a point on a cell's border counts as outside it.
        if (box.absoluteX < x && x < box.absoluteX + box.width && box.absoluteY < y &&
            y < box.absoluteY + box.height)
            return cell->CursorAt(x, y);
    }
    // Points in the gaps or outside the table go to the nearer side of the table as a whole.
    return MUICursor(Self(), x < m_box.absoluteX + m_box.width / 2 ? 0 : 1);
}

MUIObjectRef MUIArray::VisitChildren(MUIFunctional& functional) const
{
    std::vector<MUIObjectRef> cells;
    for (std::size_t index = 0; index < m_cells.size(); ++index) {
        MUIObjectRef cell = m_cells[index];
        functional.Apply(cell);
        // The copy of the cells is made only once one was replaced.
        if (cells.empty() && cell != m_cells[index]) {
            cells.reserve(m_cells.size());
            cells.assign(m_cells.begin(), m_cells.begin() + static_cast<std::ptrdiff_t>(index));
        }
        // The vector is still empty when the very first cell is the one replaced, so the second
        // test is needed to get that cell in. From then on each cell is appended, changed or not.
        if (!cells.empty() || cell != m_cells[index])
            cells.push_back(cell);
    }
    // A null reference tells the caller that nothing was replaced; this table itself is not
    // modified in either case.
    if (cells.empty())
        return MUIObjectRef();
    return MUIObjectRef(new MUIArray(m_rows, m_columns, std::move(cells)));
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
    // Rows are put in braces: a 2 by 2 table of a, b, c, d reads {a,b},{c,d}.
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
        // Unlike the linear text, empty cells are written too, which keeps later cells in their
        // columns.
        for (int j = 0; j < m_columns; ++j)
            markup += L"<mtd>" + m_cells[Index(i, j)]->GetMathML() + L"</mtd>";
        markup += L"</mtr>";
    }
    return markup + L"</mtable>";
}
