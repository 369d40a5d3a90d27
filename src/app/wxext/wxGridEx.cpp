/*
 * Copies a grid's selected cells as text or HTML, paints its visible part with labels into a given
 * device context, and prints or previews the whole grid over several pages. Both copies start from
 * the bounds of the selection and then test each cell, since the bounds can enclose unselected
 * ones. For printing, OnPreparePrinting has to run first: it stores the first column and row of
 * each page, which DrawPage looks up from the page number. Pages are laid out in the grid's own
 * screen pixels, and the DC's user scale turns these into device units.
 */
#include "wxext/wxGridEx.h"

#include <algorithm>
#include <memory>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/printdlg.h>
#include <wx/region.h>
#include <wx/settings.h>

#include "wxext/vnPrompts.h"

namespace {

// Text and labels inside the HTML table; an empty one keeps its cell open.
void AppendHtmlText(wxString& html, const wxString& text)
{
    if (text.empty()) {
        html += "&nbsp;";
        return;
    }
    // One pass over the source text, so the ampersands of the entities added here are not escaped
    // again: "a<b" becomes "a&lt;b".
    for (const wxUniChar c : text) {
        switch (c.GetValue()) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        default:
            html += c;
        }
    }
}

// Puts the text on the clipboard as plain text; nothing when the clipboard
// cannot be opened.
void PutOnClipboard(const wxString& text)
{
    if (!wxTheClipboard->Open())
        return;
    // The clipboard takes over the composite, and the composite the text object, so neither is
    // deleted here. An empty text is handed over like any other, which is what happens when a copy
    // is asked for without a selection.
    auto* data = new wxDataObjectComposite;
    data->Add(new wxTextDataObject(text), true);
    wxTheClipboard->SetData(data);
    wxTheClipboard->Close();
}

// The text's lines: a break at the start gives an empty first line, the text
// after the last break is the last line.
std::vector<wxString> SplitLines(const wxString& text)
{
    // Starting with one empty line means the result is never empty: "" gives one empty line, "a\n"
    // gives "a" and an empty line.
    std::vector<wxString> lines(1);
    for (const wxUniChar c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// The carriage return counts as a break because SplitLines cuts at '\n' only: the '\r' left at the
// end of a CRLF line is then skipped like a blank instead of being drawn.
bool IsWordBreak(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

wxGridEx::wxGridEx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                   const wxString& name)
    : wxGrid(parent, id, pos, size, style, name)
{
}

wxGridEx::wxGridEx(wxWindow* parent, bool flag1, bool flag2, wxWindowID id, const wxPoint& pos,
                   const wxSize& size)
    : wxGrid(parent, id, pos, size, wxWANTS_CHARS, "grid"), m_flag1(flag1), m_flag2(flag2)
{
}

// Reads the table directly and passes the indices on unchecked. Callers keep them in range: the
// copies through the clamping in SelectionBounds, the printout through its page starts and the
// grid's counts.
wxString wxGridEx::GetCellText(int row, int col) const
{
    wxGridTableBase* table = GetTable();
    return table ? table->GetValue(row, col) : wxString();
}

// Forms the smallest rectangle around all selected blocks: blocks on rows 1 to 2 and on row 5 give
// rows 1 to 5, although rows 3 and 4 may hold nothing selected. Callers therefore still have to
// ask IsInSelection for each cell.
bool wxGridEx::SelectionBounds(int* top, int* left, int* bottom, int* right) const
{
    bool any = false;
    for (const wxGridBlockCoords& block : GetSelectedBlocks()) {
        // The first block sets the bounds outright, because the callers' starting values (0 and
        // -1) are no selection and would distort the minimum.
        if (!any) {
            *top = block.GetTopRow();
            *left = block.GetLeftCol();
            *bottom = block.GetBottomRow();
            *right = block.GetRightCol();
            any = true;
            continue;
        }
        *top = std::min(*top, block.GetTopRow());
        *left = std::min(*left, block.GetLeftCol());
        *bottom = std::max(*bottom, block.GetBottomRow());
        *right = std::max(*right, block.GetRightCol());
    }
    // The clamping after this check keeps the bounds inside the grid's present size. In a grid
    // without rows the bottom becomes -1, so the final comparison reports no selection.
    if (!any)
        return false;
    *top = std::max(*top, 0);
    *left = std::max(*left, 0);
    *bottom = std::min(*bottom, GetNumberRows() - 1);
    *right = std::min(*right, GetNumberCols() - 1);
    return *top <= *bottom && *left <= *right;
}

// Only selected cells are written, and a gap between them leaves no extra tab: with columns 1 and
// 3 of a row selected, the line is the two texts with a single tab between them. A row without
// selected cells adds no line at all.
wxString wxGridEx::GetSelectionAsText() const
{
    wxString text;
    int top = 0, left = 0, bottom = -1, right = -1;
    if (!SelectionBounds(&top, &left, &bottom, &right))
        return text;
    // A row's line feed goes by the rows written, not by the text so far: a
    // first row whose cells are empty still ends its line.
    bool anyRow = false;
    for (int row = top; row <= bottom; ++row) {
        bool rowStarted = false;
        for (int col = left; col <= right; ++col) {
            if (!IsInSelection(row, col))
                continue;
            // The separator is written before a cell, never after it, so the text ends without a
            // trailing tab or line feed.
            if (rowStarted)
                text += '\t';
            else if (anyRow)
                text += '\n';
            rowStarted = anyRow = true;
            text += GetCellText(row, col);
        }
    }
    return text;
}

void wxGridEx::CopySelectionAsText() const
{
    PutOnClipboard(GetSelectionAsText());
}

wxString wxGridEx::GetSelectionAsHtml() const
{
    wxString html;
    int top = 0, left = 0, bottom = -1, right = -1;
    if (!SelectionBounds(&top, &left, &bottom, &right))
        return html;
    // The 48 characters reserved per cell cover its tags, 39 for a data cell and 41 for a header
    // cell, and leave a few for short text. The factors are widened to size_t before multiplying
    // so that a large selection does not overflow int.
    const int cols = GetNumberCols();
    // Room for the tags of every cell of the bounds, so that the text grows
    // once or twice rather than with every cell.
    html.reserve(static_cast<size_t>(bottom - top + 1) * static_cast<size_t>(right - left + 1) * 48 +
                 static_cast<size_t>(cols) * 48 + 128);
    html += "<html>\n<body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"5\">\n";
    html += "<tr>\n";
    for (int col = 0; col < cols; ++col) {
        html += "<th align=\"center\" valign=\"bottom\">";
        AppendHtmlText(html, GetColLabelValue(col));
        html += "</th>\n";
    }
    html += "</tr>\n";
    for (int row = top; row <= bottom; ++row) {
        bool rowStarted = false;
        for (int col = left; col <= right; ++col) {
            if (!IsInSelection(row, col))
                continue;
            // The row is opened at its first selected cell, so a row inside the bounds without any
            // selected cell leaves no empty table row behind.
            if (!rowStarted)
                html += "<tr>\n";
            rowStarted = true;
            html += "<td align=\"left\" valign=\"center\">";
            AppendHtmlText(html, GetCellText(row, col));
            html += "</td>\n";
        }
        if (rowStarted)
            html += "</tr>\n";
    }
    html += "</table>\n</body>\n</html>\n";
    return html;
}

void wxGridEx::CopySelectionAsHtml() const
{
    PutOnClipboard(GetSelectionAsHtml());
}

// Paints in layers, each covering what the one before spilled: cells first, then the blank label
// strips, the labels, and last the corner. Each layer sets its own device origin, because the
// grid's drawing methods work in unscrolled grid coordinates.
void wxGridEx::Render(wxDC& dc, const wxRect& rect)
{
    const int rowLabelWidth = GetRowLabelSize();
    const int colLabelHeight = GetColLabelSize();
    int scrollX = 0, scrollY = 0;
    // The window's top left corner in unscrolled coordinates, which is how far the grid is
    // scrolled. With row labels 80 wide and a scroll of 30, the cells' origin lies at 50, so the
    // column pixel at 30 lands at 80, right beside the labels.
    CalcUnscrolledPosition(0, 0, &scrollX, &scrollY);
    const wxPoint origin = dc.GetDeviceOrigin();
    const wxRegion exposed(0, 0, rect.width, rect.height);

    // Everything is drawn relative to the DC's own origin, and the cells and
    // column labels are moved by the horizontal scroll like the rows by the
    // vertical one, so that what the window shows is what is drawn.
    dc.SetDeviceOrigin(origin.x + rowLabelWidth - scrollX, origin.y + colLabelHeight - scrollY);
    const wxGridCellCoordsArray cells = CalcCellsExposed(exposed);
    for (size_t i = 0; i < cells.GetCount(); ++i) {
        DrawCell(dc, cells[i]);
        DrawCellBorder(dc, cells[i]);
    }

    // Back to the unscrolled origin for the label strips. They are filled after the cells because
    // a partly scrolled cell reaches under them.
    dc.SetDeviceOrigin(origin.x, origin.y);
    const wxBrush keptBrush = dc.GetBrush();
    const wxPen keptPen = dc.GetPen();
    const wxBrush face(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE), wxBRUSHSTYLE_SOLID);
    const wxPen shadow(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), 1, wxPENSTYLE_SOLID);
    dc.SetBrush(face);
    dc.SetPen(shadow);
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.DrawRectangle(0, 0, rect.width, colLabelHeight);
    dc.DrawRectangle(0, 0, rowLabelWidth, rect.height);
    dc.SetBrush(keptBrush);
    dc.SetPen(keptPen);

    // Row labels follow the vertical scroll only and column labels the horizontal one only, so
    // each strip stays at its edge while its labels move along it.
    dc.SetDeviceOrigin(origin.x, origin.y + colLabelHeight - scrollY);
    DrawRowLabels(dc, CalcRowLabelsExposed(exposed));
    dc.SetDeviceOrigin(origin.x + rowLabelWidth - scrollX, origin.y);
    DrawColLabels(dc, CalcColLabelsExposed(exposed));

    // The corner comes last, as labels partly scrolled out at the top or left have been drawn into
    // it. The white lines along its top and left give it a raised look.
    dc.SetDeviceOrigin(origin.x, origin.y);
    dc.SetBrush(face);
    dc.SetPen(shadow);
    dc.DrawRectangle(0, 0, rowLabelWidth, colLabelHeight);
    dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_SOLID));
    dc.DrawLine(1, 1, rowLabelWidth - 2, 1);
    dc.DrawLine(1, 1, 1, colLabelHeight - 1);
    dc.SetBrush(keptBrush);
    dc.SetPen(keptPen);
}

// Both ways start from a copy of the print data in the dialog data. Without print data from the
// caller, a local default set is used and the user's choices are lost on return.
void wxGridEx::Print(bool preview, wxPrintData* printData)
{
    wxPrintData ownData;
    wxPrintData& data = printData ? *printData : ownData;
    auto printout = std::make_unique<wxGridPrintout>(this, "wxGridPrintout", wxGridPrintout::kAllLabels);
    auto forPrinting = std::make_unique<wxGridPrintout>(this, "wxGridPrintout", wxGridPrintout::kAllLabels);
    wxPrintDialogData dialogData(data);

    if (preview) {
        // The preview owns both printouts from here on.
        auto* printPreview = new wxPrintPreview(printout.release(), forPrinting.release(), &dialogData);
        // Deleting the preview also deletes the two printouts it was given, so nothing else is to
        // be freed on this path.
        if (!printPreview->IsOk()) {
            delete printPreview;
            vnPrompts::Get().Message(_("There was a problem previewing.\nPlease check your printer setup."),
                                     _("Previewing"), wxOK, this);
            return;
        }
        // The frame takes over the preview and lives on after this method returns; it is not modal
        // by this code.
        auto* frame =
            new wxPreviewFrame(printPreview, this, _("Table Print Preview"), wxPoint(10, 10),
                               wxSize(600, 650), wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
        frame->Centre(wxBOTH);
        frame->Initialize();
        frame->Show();
        return;
    }

    // For direct printing the printouts stay with their unique_ptrs, so they must outlive this
    // call and are freed on return.
    switch (vnPrompts::Get().Print(*printout, dialogData, this)) {
    case vnPrompts::kPrinted:
        // `data` is a reference, so this writes into the caller's print data when there are any. A
        // cancelled or failed print leaves them as they were.
        data = dialogData.GetPrintData();
        break;
    case vnPrompts::kPrintFailed:
        vnPrompts::Get().Message(_("Printer error"), _("Printer..."), wxOK, this);
        break;
    case vnPrompts::kPrintCancelled:
        break;
    }
}

wxGridPrintout::wxGridPrintout(wxGridEx* grid, const wxString& title, int labelFlags)
    : wxPrintout(title), m_grid(grid), m_labelFlags(labelFlags)
{
    // kAllLabels is compared as a whole value, not tested as a bit: it is meant to be passed
    // alone, while the other flags can be combined.
    const bool all = labelFlags == kAllLabels;
    m_colLabelsOnFirstRow = all || (labelFlags & kColLabelsOnFirstRow) != 0;
    m_rowLabelsOnFirstColumn = all || (labelFlags & kRowLabelsOnFirstColumn) != 0;
    m_colLabelsOnEveryPage = all || (labelFlags & kColLabelsOnEveryPage) != 0;
    m_rowLabelsOnEveryPage = all || (labelFlags & kRowLabelsOnEveryPage) != 0;
}

wxGridPrintout::~wxGridPrintout() = default;

// Multiplies the DC's share of the page width by the ratio of printer to screen resolution. At 600
// and 96 dots per inch a full-size page gives 6.25, so a 64 pixel column takes 400 dots; a preview
// DC a quarter as wide gives 1.5625. Without a DC, or with a measure that is not positive, the
// scale is 1, which also avoids dividing by zero.
float wxGridPrintout::ComputeScale() const
{
    const wxDC* dc = GetDC();
    if (!dc)
        return 1.0f;
    int dcWidth = 0, dcHeight = 0;
    dc->GetSize(&dcWidth, &dcHeight);
    int pageWidth = 0, pageHeight = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    int printerX = 0, printerY = 0;
    GetPPIPrinter(&printerX, &printerY);
    int screenX = 0, screenY = 0;
    GetPPIScreen(&screenX, &screenY);
    if (dcWidth <= 0 || pageWidth <= 0 || printerX <= 0 || screenX <= 0)
        return 1.0f;
    return static_cast<float>(dcWidth) / static_cast<float>(pageWidth) *
           (static_cast<float>(printerX) / static_cast<float>(screenX));
}

float wxGridPrintout::ApplyScale(wxDC& dc)
{
    m_scale = ComputeScale();
    m_effectiveScale = m_userScale * m_scale;
    dc.SetUserScale(m_effectiveScale, m_effectiveScale);
    return m_effectiveScale;
}

// Adds up sizes until the printable extent is reached. With sizes 40, 40, 40, both labels 10 and
// 100 printable, the sum runs 50, 90, 130; the third item starts a page and the result is {0, 2}.
// A sum equal to the extent breaks as well. The result always begins with 0, even for no sizes.
std::vector<int> wxGridPrintout::BreakIntoPages(const std::vector<int>& sizes, int firstLabel, int everyLabel,
                                                int printable)
{
    std::vector<int> starts{0};
    int running = firstLabel;
    const int count = static_cast<int>(sizes.size());
    for (int i = 0; i < count; ++i) {
        running += sizes[i];
        // An item that already starts the current page is not pushed again, which would produce an
        // empty page. With 100 printable and no labels, sizes 30, 200, 30 give {0, 1, 2}: the 200
        // gets its own page and the last item follows on the next.
        if (running >= printable && i != starts.back()) {
            starts.push_back(i);
            running = everyLabel + sizes[i];
        }
        // Too large even for a page of its own: it stays alone on its page,
        // clipped, and the next one starts a new page.
        if (running >= printable && i + 1 < count) {
            starts.push_back(i + 1);
            running = everyLabel;
        }
    }
    return starts;
}

void wxGridPrintout::OnPreparePrinting()
{
    wxDC* dc = GetDC();
    if (!dc || !m_grid)
        return;
    const float scale = ApplyScale(*dc);
    int dcWidth = 0, dcHeight = 0;
    dc->GetSize(&dcWidth, &dcHeight);
    // Device units divided by the scale are grid pixels: 4800 dots at 6.25 make 768, less 50 on
    // both sides 668. A preview DC of 1200 at 1.5625 also makes 768, so preview and print break at
    // the same places.
    m_printableWidth = static_cast<int>(dcWidth / scale) - 2 * kMargin;
    m_printableHeight = static_cast<int>(dcHeight / scale) - 2 * kMargin;

    std::vector<int> widths(static_cast<size_t>(std::max(m_grid->GetNumberCols(), 0)));
    for (size_t col = 0; col < widths.size(); ++col)
        widths[col] = m_grid->GetColSize(static_cast<int>(col));
    std::vector<int> heights(static_cast<size_t>(std::max(m_grid->GetNumberRows(), 0)));
    for (size_t row = 0; row < heights.size(); ++row)
        heights[row] = m_grid->GetRowSize(static_cast<int>(row));

    const int rowLabelWidth = m_grid->GetRowLabelSize();
    const int colLabelHeight = m_grid->GetColLabelSize();
    // The first page has to make room for labels when either flag shows them there; later pages
    // only when labels are on every page. These conditions must match those in DrawPage, or the
    // cells would overrun the page.
    m_colStarts =
        BreakIntoPages(widths, m_rowLabelsOnFirstColumn || m_rowLabelsOnEveryPage ? rowLabelWidth : 0,
                       m_rowLabelsOnEveryPage ? rowLabelWidth : 0, m_printableWidth);
    m_rowStarts =
        BreakIntoPages(heights, m_colLabelsOnFirstRow || m_colLabelsOnEveryPage ? colLabelHeight : 0,
                       m_colLabelsOnEveryPage ? colLabelHeight : 0, m_printableHeight);
    // Every column page is combined with every row page, so 3 column pages and 2 row pages make 6
    // pages.
    m_lastPage = static_cast<int>(m_colStarts.size() * m_rowStarts.size());
}

// Accepts any number; DrawPage is what turns away a page below 1 or past the last row page.
bool wxGridPrintout::HasPage(int)
{
    return true;
}

bool wxGridPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc)
        return false;
    // The scale is set again for each page, since the DC at hand need not be the one the pages
    // were measured on. The device origin is in device units, so the margin is scaled by hand: 50
    // at 6.25 gives 312.
    const float scale = ApplyScale(*dc);
    dc->SetDeviceOrigin(static_cast<wxCoord>(scale * kMargin), static_cast<wxCoord>(scale * kMargin));
    return DrawPage(*dc, page);
}

// The last page is known only after OnPreparePrinting; until then the range is the single page 1.
void wxGridPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    *minPage = m_firstPage;
    *maxPage = m_lastPage;
    *selPageFrom = m_selPageFrom;
    *selPageTo = m_selPageTo;
}

bool wxGridPrintout::DrawPage(wxDC& dc, int page)
{
    if (!m_grid || page < 1)
        return false;
    const size_t colPages = m_colStarts.size();
    // Pages run through the column pages first. With 3 column pages, page 5 gives 4 % 3 = 1 and 4
    // / 3 = 1: the second column page of the second row page. The starts hold at least the 0, so
    // the divisor is never zero.
    const size_t colPage = static_cast<size_t>(page - 1) % colPages;
    const size_t rowPage = static_cast<size_t>(page - 1) / colPages;
    if (rowPage >= m_rowStarts.size())
        return false;
    const int firstCol = m_colStarts[colPage];
    // A page ends where the next one starts; the last one runs to the grid's own count.
    const int endCol = colPage + 1 < colPages ? m_colStarts[colPage + 1] : m_grid->GetNumberCols();
    const int firstRow = m_rowStarts[rowPage];
    const int endRow = rowPage + 1 < m_rowStarts.size() ? m_rowStarts[rowPage + 1] : m_grid->GetNumberRows();

    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    const wxFont labelFont = m_grid->GetLabelFont();
    const int rowLabelWidth = m_grid->GetRowLabelSize();
    const int colLabelHeight = m_grid->GetColLabelSize();
    const bool colLabels = (m_colLabelsOnFirstRow && rowPage == 0) || m_colLabelsOnEveryPage;
    const bool rowLabels = (m_rowLabelsOnFirstColumn && colPage == 0) || m_rowLabelsOnEveryPage;

    int y = 0;
    if (colLabels) {
        int x = 0;
        if (rowLabels) {
            dc.SetBrush(*wxLIGHT_GREY_BRUSH);
            dc.DrawRectangle(0, 0, rowLabelWidth, colLabelHeight);
            x = rowLabelWidth;
        }
        for (int col = firstCol; col < endCol; ++col) {
            const int width = m_grid->GetColSize(col);
            dc.SetBrush(*wxLIGHT_GREY_BRUSH);
            DrawTextBox(dc, wxRect(x, 0, width, colLabelHeight), labelFont, m_grid->GetColLabelValue(col),
                        wxALIGN_CENTRE_HORIZONTAL, wxALIGN_CENTRE_VERTICAL);
            x += width;
        }
        y = colLabelHeight;
    }

    // Cells begin right of the row labels and, through `y`, below the column labels, or at 0 where
    // the page shows none.
    int cellsX = 0;
    if (rowLabels) {
        int labelY = y;
        for (int row = firstRow; row < endRow; ++row) {
            const int height = m_grid->GetRowSize(row);
            dc.SetBrush(*wxLIGHT_GREY_BRUSH);
            DrawTextBox(dc, wxRect(0, labelY, rowLabelWidth, height), labelFont,
                        m_grid->GetRowLabelValue(row), wxALIGN_CENTRE_HORIZONTAL, wxALIGN_CENTRE_VERTICAL);
            labelY += height;
        }
        cellsX = rowLabelWidth;
    }

    for (int row = firstRow; row < endRow; ++row) {
        const int height = m_grid->GetRowSize(row);
        int x = cellsX;
        for (int col = firstCol; col < endCol; ++col) {
            const int width = m_grid->GetColSize(col);
            // Each cell is framed with the black pen on its own background.
            dc.SetPen(*wxBLACK_PEN);
            dc.SetBrush(wxBrush(m_grid->GetCellBackgroundColour(row, col), wxBRUSHSTYLE_SOLID));
            DrawTextBox(dc, wxRect(x, y, width, height), m_grid->GetCellFont(row, col),
                        m_grid->GetCellText(row, col), wxALIGN_LEFT, wxALIGN_TOP);
            x += width;
        }
        y += height;
    }
    return true;
}

// The frame and background use the pen and brush the caller has set, so both must be chosen before
// the call. The font is set before any measuring, as the wrapping and line height depend on it.
void wxGridPrintout::DrawTextBox(wxDC& dc, const wxRect& rect, const wxFont& font, const wxString& text,
                                 int hAlign, int vAlign) const
{
    dc.DrawRectangle(rect);
    const wxRect box(rect.x + 2, rect.y, rect.width - 2, rect.height);
    if (box.width <= 0 || box.height <= 0)
        return;
    dc.SetFont(font);

    // Wrapped at word boundaries: each word with one blank after it joins the
    // line while it fits; a word that does not fit starts the next line. A
    // word too wide for the box stands on a line of its own, clipped.
    std::vector<wxString> lines;
    for (const wxString& textLine : SplitLines(text)) {
        wxString line;
        wxCoord lineWidth = 0;
        size_t i = 0;
        const size_t length = textLine.length();
        while (i < length) {
            // Runs of blanks are skipped and one blank is put back after each word, so repeated or
            // leading blanks do not survive.
            while (i < length && IsWordBreak(textLine[i]))
                ++i;
            if (i == length)
                break;
            const size_t start = i;
            while (i < length && !IsWordBreak(textLine[i]))
                ++i;
            const wxString word = textLine.substr(start, i - start) + ' ';
            const wxCoord wordWidth = dc.GetTextExtent(word).x;
            // The width compared includes the word's blank. In a box 50 wide, words of 20 each
            // stand two to a line: 40 fits, 60 does not. An empty line takes its word whatever the
            // width, so no empty line is pushed before an overlong word.
            if (line.empty() || lineWidth + wordWidth <= box.width) {
                line += word;
                lineWidth += wordWidth;
                continue;
            }
            lines.push_back(line);
            line = word;
            lineWidth = wordWidth;
        }
        // Pushed even when empty, so that blank lines in the text keep their height.
        lines.push_back(line);
    }

    dc.SetClippingRegion(box);
    const wxCoord lineHeight = dc.GetCharHeight();
    const int total = lineHeight * static_cast<int>(lines.size());
    int y = box.y + 1;
    // wxALIGN_TOP and wxALIGN_LEFT are zero and have no bit to test, so they are the starting
    // values here and for x below. Centred text taller than its box starts above it: 28 in a box
    // of 20 starts at -4 and is clipped equally at both ends.
    if (vAlign & wxALIGN_CENTRE_VERTICAL)
        y = box.y + (box.height - total) / 2;
    else if (vAlign & wxALIGN_BOTTOM)
        y = box.y + box.height - total - 1;
    for (const wxString& line : lines) {
        const wxCoord width = dc.GetTextExtent(line).x;
        int x = box.x + 1;
        if (hAlign & wxALIGN_CENTRE_HORIZONTAL)
            x = box.x + (box.width - width) / 2;
        else if (hAlign & wxALIGN_RIGHT)
            x = box.x + box.width - width - 1;
        dc.DrawText(line, x, y);
        y += lineHeight;
    }
    // Clipping regions intersect with the one in force, so leaving this one set would clip the
    // next box's text away.
    dc.DestroyClippingRegion();
}
