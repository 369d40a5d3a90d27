#pragma once
// Table of cells: vectors, lists, piecewise cases and expressions with their
// assumptions. Cells are left-aligned in their column; the cells of a row
// line up on their axes; the array's axis is the first row's axis.

#include <vector>

#include "layout/MUIObject.h"

class MUIArray : public MUIObject
{
public:
    // Cell count must stay below this; larger requests fail as allocation
    // failures.
    static constexpr long long kMaxCells = 1LL << 30;

    // Every cell starts as a new empty text run. Throws std::bad_array_new_length
    // for negative sizes or kMaxCells cells or more.
    MUIArray(int rows, int columns);

    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }
    // Throw std::out_of_range outside the table. An empty reference stores an
    // empty text run.
    const MUIObjectRef& GetCell(int row, int column) const;
    void SetCell(int row, int column, const MUIObjectRef& cell);

    int GetType() const override { return kMUIArray; }
    void Layout(int level) override;
    void SetPosition(int level, int x, int y) override;
    void Draw(int level, int x, int y) override;
    // Positions 0 (before) and 1 (after); inside, the cursor is in a cell.
    // Left and right walk the rows of a column, up and down cross rows.
    int MoveCursor(MUICursor& cursor, int direction, bool descend) const override;
    MUISelection GetSelection(const MUICursor& first, const MUICursor& second) const override;
    void LiftCursor(MUICursor& cursor, int direction) const override;
    bool Contains(const MUIObject* obj) const override;
    MUICursor CursorAt(int x, int y) const override;
    MUIObjectRef VisitChildren(MUIFunctional& functional) const override;
    std::wstring GetLinearText() const override;
    std::wstring GetMathML() const override;

private:
    // Takes the cells as they are; rows * columns of them.
    MUIArray(int rows, int columns, std::vector<MUIObjectRef> cells);
    std::size_t Index(int row, int column) const;
    void LayoutRows(int level);
    void LayoutColumns(int level);

    int m_rows;
    int m_columns;
    // Row order: the cell of row i and column j is element j + i * columns.
    std::vector<MUIObjectRef> m_cells;
};
