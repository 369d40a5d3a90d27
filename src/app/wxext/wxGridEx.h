#pragma once
// The toolkit's grid with what the value tables need beyond it: the selected
// cells copied as tab-separated text or as an HTML table, the visible part
// drawn with its labels into any device context (a table shown inside the
// drawing), and the whole grid printed or previewed over as many pages as it
// needs, through wxGridPrintout.

#include <vector>

#include <wx/grid.h>
#include <wx/print.h>

class wxDC;
class wxPrintData;

class wxGridEx : public wxGrid
{
public:
    wxGridEx() = default;
    wxGridEx(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS,
             const wxString& name = wxASCII_STR(wxGridNameStr));
    // The value tables' form: keyboard input, the window name "grid", and two
    // flags kept for the caller (the tables pass true and false).
    wxGridEx(wxWindow* parent, bool flag1, bool flag2, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);

    bool GetFlag1() const { return m_flag1; }
    bool GetFlag2() const { return m_flag2; }

    // The value the grid's table gives for the cell; empty without a table.
    wxString GetCellText(int row, int col) const;

    // The selected cells row by row: a line per row that has selected cells,
    // its cells separated by tabs; empty without a selection.
    wxString GetSelectionAsText() const;
    // GetSelectionAsText on the clipboard; nothing when the clipboard cannot
    // be opened.
    void CopySelectionAsText() const;
    // An HTML table of the selected cells under a header row of every
    // column's label; texts and labels escaped, empty ones "&nbsp;". Empty
    // without a selection.
    wxString GetSelectionAsHtml() const;
    // GetSelectionAsHtml on the clipboard as plain text.
    void CopySelectionAsHtml() const;

    // Draws the part of the grid the window shows, with its labels at the top
    // and left, into a region of the rectangle's size at the DC's origin (the
    // rectangle's position is not used). Columns are not shifted by a
    // horizontal scroll.
    using wxGrid::Render;
    virtual void Render(wxDC& dc, const wxRect& rect);

    // Shows a preview frame over the whole grid, or asks the prompts to print
    // it. The print data start the dialog and receive the user's choices once
    // printed.
    void Print(bool preview, wxPrintData* printData);

private:
    bool m_flag1 = false;
    bool m_flag2 = false;

    // The rows and columns holding selected cells lie within these bounds;
    // false without a selection.
    bool SelectionBounds(int* top, int* left, int* bottom, int* right) const;
};

// Prints a grid over pages of its printable size: the columns are broken into
// column pages and the rows into row pages, and the pages run row of pages by
// row of pages, each left to right. Grid pixels are drawn at the scale the
// grid has on the screen.
class wxGridPrintout : public wxPrintout
{
public:
    // Label flags: which pages show the column and row labels.
    enum LabelFlags {
        kColLabelsOnFirstRow = 1,
        kRowLabelsOnFirstColumn = 2,
        kColLabelsOnEveryPage = 4,
        kRowLabelsOnEveryPage = 8,
        kAllLabels = 16,
    };
    // The grid is not owned.
    wxGridPrintout(wxGridEx* grid, const wxString& title, int labelFlags);
    ~wxGridPrintout() override;

    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    virtual bool DrawPage(wxDC& dc, int page);

    int GetPageCount() const { return m_lastPage; }
    const std::vector<int>& GetRowStarts() const { return m_rowStarts; }
    const std::vector<int>& GetColStarts() const { return m_colStarts; }

    // The first row (or column) of each page along one direction. A size
    // reaching the printable extent starts a new page at its row or column;
    // one that does not fit even on a page of its own stands alone there,
    // clipped. firstLabel is the label extent on the first page, everyLabel
    // on the pages after it.
    static std::vector<int> BreakIntoPages(const std::vector<int>& sizes, int firstLabel, int everyLabel,
                                           int printable);

    // The page margin on every side, in grid pixels.
    static constexpr int kMargin = 50;

private:
    // DC pixels per grid pixel for the printout's DC.
    float ComputeScale() const;
    // Sets the DC's user scale; the effective scale.
    float ApplyScale(wxDC& dc);
    // Draws the rectangle and the text in it, wrapped at word boundaries and
    // clipped to the rectangle.
    void DrawTextBox(wxDC& dc, const wxRect& rect, const wxFont& font, const wxString& text, int hAlign,
                     int vAlign) const;

    wxGridEx* m_grid;
    int m_labelFlags;
    bool m_colLabelsOnFirstRow = false;
    bool m_rowLabelsOnFirstColumn = false;
    bool m_colLabelsOnEveryPage = false;
    bool m_rowLabelsOnEveryPage = false;
    int m_firstPage = 1;
    int m_lastPage = 1;
    int m_selPageFrom = 1;
    int m_selPageTo = 1;
    int m_printableWidth = 0;
    int m_printableHeight = 0;
    std::vector<int> m_rowStarts{0};
    std::vector<int> m_colStarts{0};
    float m_scale = 1.0f;
    float m_userScale = 1.0f;
    float m_effectiveScale = 1.0f;
};
