#include "wxext/wxGridEx.h"

#include "support/WxTestEnvironment.h"
#include "wxext/vnPrompts.h"

#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/cmndata.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>

namespace {

bool IsDark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128;
}

// The box of the dark pixels inside the rectangle; empty when there are none.
wxRect DarkBox(const wxImage& image, const wxRect& inside)
{
    wxRect box;
    for (int y = inside.y; y < inside.GetBottom() + 1; ++y)
        for (int x = inside.x; x < inside.GetRight() + 1; ++x)
            if (IsDark(image, x, y))
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
    return box;
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// A grid of the given size in a frame; cell (r, c) holds its spreadsheet
// name ("A1" is row 0, column 0).
class GridTest : public ::testing::Test
{
protected:
    void MakeGrid(int rows, int cols)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "grid");
        grid = new wxGridEx(frame, wxID_ANY);
        grid->CreateGrid(rows, cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid->SetCellValue(r, c, wxString::Format("%c%d", 'A' + c, r + 1));
    }
    void TearDown() override
    {
        vnPrompts::Set(nullptr);
        if (frame)
            frame->Destroy();
    }

    wxFrame* frame = nullptr;
    wxGridEx* grid = nullptr;
};

TEST_F(GridTest, SelectionCopiesAsOneLinePerRowWithTabsBetweenCells)
{
    struct Block
    {
        int top, left, bottom, right;
    };
    struct Case
    {
        std::vector<Block> blocks;
        const char* emptyCell; // cleared before copying
        const char* text;
    } const cases[] = {
        {{}, nullptr, ""},
        {{{0, 1, 0, 1}, {1, 2, 1, 2}}, nullptr, "B1\nC2"},
        {{{0, 0, 1, 1}}, nullptr, "A1\tB1\nA2\tB2"},
        {{{1, 1, 1, 2}, {3, 0, 3, 0}}, nullptr, "B2\tC2\nA4"},
        // An empty first cell still ends its row's line.
        {{{0, 0, 1, 0}}, "A1", "\nA2"},
        {{{0, 0, 0, 1}}, "A1", "\tB1"},
    };
    MakeGrid(4, 3);
    for (const Case& c : cases) {
        grid->ClearSelection();
        for (const Block& b : c.blocks)
            grid->SelectBlock(b.top, b.left, b.bottom, b.right, true);
        if (c.emptyCell)
            grid->SetCellValue(c.emptyCell[1] - '1', c.emptyCell[0] - 'A', "");
        EXPECT_EQ(grid->GetSelectionAsText(), c.text);
        if (c.emptyCell)
            grid->SetCellValue(c.emptyCell[1] - '1', c.emptyCell[0] - 'A', c.emptyCell);
    }
}

TEST_F(GridTest, CopiesReachTheClipboardAsPlainText)
{
    MakeGrid(2, 2);
    grid->SelectBlock(0, 0, 1, 0);
    for (const bool html : {false, true}) {
        if (html)
            grid->CopySelectionAsHtml();
        else
            grid->CopySelectionAsText();
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTextDataObject text;
        EXPECT_TRUE(wxTheClipboard->GetData(text));
        wxTheClipboard->Close();
        EXPECT_EQ(text.GetText(), html ? grid->GetSelectionAsHtml() : wxString("A1\nA2"));
    }
}

TEST_F(GridTest, HtmlListsEveryColumnLabelAndEscapesTexts)
{
    MakeGrid(3, 3);
    EXPECT_EQ(grid->GetSelectionAsHtml(), "");

    grid->SetColLabelValue(1, "");
    grid->SetColLabelValue(2, "x<y");
    grid->SetCellValue(0, 2, "a<b & \"c\" > d");
    grid->SetCellValue(2, 0, "");
    grid->SelectBlock(0, 2, 0, 2);
    grid->SelectBlock(2, 0, 2, 0, true);
    EXPECT_EQ(grid->GetSelectionAsHtml(),
              "<html>\n<body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"5\">\n"
              "<tr>\n"
              "<th align=\"center\" valign=\"bottom\">A</th>\n"
              "<th align=\"center\" valign=\"bottom\">&nbsp;</th>\n"
              "<th align=\"center\" valign=\"bottom\">x&lt;y</th>\n"
              "</tr>\n"
              "<tr>\n"
              "<td align=\"left\" valign=\"center\">a&lt;b &amp; &quot;c&quot; &gt; d</td>\n"
              "</tr>\n"
              "<tr>\n"
              "<td align=\"left\" valign=\"center\">&nbsp;</td>\n"
              "</tr>\n"
              "</table>\n</body>\n</html>\n");
}

TEST(GridPrintoutPages, BreakingAlwaysAdvancesAndLeavesAnOverWideColumnAlone)
{
    struct Case
    {
        std::vector<int> sizes;
        int firstLabel, everyLabel, printable;
        std::vector<int> starts;
    } const cases[] = {
        {{}, 50, 50, 400, {0}},
        {{100, 100, 100, 100, 100, 100, 100}, 50, 50, 400, {0, 3, 6}},
        // Reaching the printable extent exactly starts a new page.
        {{100, 100, 150}, 50, 50, 400, {0, 2}},
        // Labels only on the first page leave more room on the others.
        {{90, 90, 90, 90, 90, 90, 90, 90}, 50, 50, 400, {0, 3, 6}},
        {{90, 90, 90, 90, 90, 90, 90, 90}, 50, 0, 400, {0, 3, 7}},
        // Over-wide columns stand alone on their pages.
        {{100, 500, 100, 100}, 50, 50, 400, {0, 1, 2}},
        {{500, 500}, 50, 50, 400, {0, 1}},
        {{100, 100, 350}, 50, 50, 400, {0, 2}},
        // No printable room at all: one column per page, and no endless loop.
        {{10, 10, 10}, 0, 0, -20, {0, 1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wxGridPrintout::BreakIntoPages(c.sizes, c.firstLabel, c.everyLabel, c.printable), c.starts)
            << c.sizes.size() << " sizes, printable " << c.printable;
}

// Nine columns of 100 and twelve rows of 40 under labels of 50 and 30 on a
// 500 x 400 page (printable 400 x 300 at scale 1): three columns and six
// rows a page, three pages wide and two tall. The cells of each page have a
// colour of their own.
class GridPrintoutTest : public GridTest
{
protected:
    static constexpr int kPageWidth = 500;
    static constexpr int kPageHeight = 400;

    void SetUp() override
    {
        MakeGrid(12, 9);
        grid->SetRowLabelSize(50);
        grid->SetColLabelSize(30);
        for (int c = 0; c < 9; ++c)
            grid->SetColSize(c, 100);
        for (int r = 0; r < 12; ++r) {
            grid->SetRowSize(r, 40);
            for (int c = 0; c < 9; ++c)
                grid->SetCellBackgroundColour(r, c, PageColour(c / 3, r / 6));
        }
    }
    static wxColour PageColour(int colPage, int rowPage)
    {
        return wxColour(static_cast<unsigned char>(80 * colPage + 40), 200,
                        static_cast<unsigned char>(100 * rowPage + 50));
    }

    // Prints the page as the printing loop would, on a page-sized bitmap.
    wxImage PrintPage(wxGridPrintout& printout, int page)
    {
        wxBitmap bitmap(kPageWidth, kPageHeight, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            Attach(printout, dc);
            EXPECT_TRUE(printout.OnPrintPage(page));
            printout.SetDC(nullptr);
        }
        return bitmap.ConvertToImage();
    }
    static void Attach(wxGridPrintout& printout, wxDC& dc)
    {
        printout.SetDC(&dc);
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(96, 96);
        printout.SetPageSizePixels(kPageWidth, kPageHeight);
    }
    void Prepare(wxGridPrintout& printout)
    {
        wxBitmap bitmap(kPageWidth, kPageHeight, 24);
        wxMemoryDC dc(bitmap);
        Attach(printout, dc);
        printout.OnPreparePrinting();
        printout.SetDC(nullptr);
    }
};

TEST_F(GridPrintoutTest, SixPagesInRowOrderEachWithCornerAndLabels)
{
    wxGridPrintout printout(grid, "wxGridPrintout", wxGridPrintout::kAllLabels);
    Prepare(printout);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 6);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 1);

    const wxColour grey = wxLIGHT_GREY_BRUSH->GetColour();
    for (int page = 1; page <= 6; ++page) {
        SCOPED_TRACE(page);
        const wxImage image = PrintPage(printout, page);
        // The page margin of 50 is left blank.
        EXPECT_TRUE(DarkBox(image, wxRect(0, 0, kPageWidth, 49)).IsEmpty());
        // Corner box, then the column labels, then the row labels.
        EXPECT_EQ(PixelAt(image, 55, 55), grey);
        EXPECT_EQ(PixelAt(image, 105, 55), grey);
        EXPECT_EQ(PixelAt(image, 55, 85), grey);
        // The first and the last column label show their text; so does the
        // first row label.
        EXPECT_FALSE(DarkBox(image, wxRect(110, 52, 80, 26)).IsEmpty());
        EXPECT_FALSE(DarkBox(image, wxRect(310, 52, 80, 26)).IsEmpty());
        EXPECT_FALSE(DarkBox(image, wxRect(52, 82, 46, 36)).IsEmpty());
        // The cells are those of the page's place in the grid, row by row.
        const int colPage = (page - 1) % 3;
        const int rowPage = (page - 1) / 3;
        EXPECT_EQ(PixelAt(image, 190, 110), PageColour(colPage, rowPage));
        EXPECT_EQ(PixelAt(image, 390, 310), PageColour(colPage, rowPage));
    }
}

TEST_F(GridPrintoutTest, LabelsOnlyOnTheFirstRowAndColumnOfPages)
{
    wxGridPrintout printout(grid, "t",
                            wxGridPrintout::kColLabelsOnFirstRow | wxGridPrintout::kRowLabelsOnFirstColumn);
    Prepare(printout);
    EXPECT_EQ(printout.GetColStarts(), (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(printout.GetRowStarts(), (std::vector<int>{0, 6}));

    const wxColour grey = wxLIGHT_GREY_BRUSH->GetColour();
    const wxImage second = PrintPage(printout, 2);
    EXPECT_EQ(PixelAt(second, 55, 55), grey);              // column label from the page's left edge
    EXPECT_EQ(PixelAt(second, 60, 100), PageColour(1, 0)); // cells from the left edge too
    const wxImage fourth = PrintPage(printout, 4);
    EXPECT_EQ(PixelAt(fourth, 55, 55), grey); // row label from the page's top
    EXPECT_EQ(PixelAt(fourth, 150, 60), PageColour(0, 1));
}

TEST_F(GridPrintoutTest, LongTextWrapsAtWordsAndIsClippedAtTheCellEdge)
{
    // Column B is narrow and rows 1 and 2 tall; C1 and C2 are empty.
    grid->SetColSize(1, 60);
    grid->SetRowSize(0, 120);
    grid->SetRowSize(1, 120);
    for (int r = 0; r < 2; ++r)
        for (int c = 1; c < 3; ++c)
            grid->SetCellBackgroundColour(r, c, *wxWHITE);
    grid->SetCellValue(0, 1, "alpha beta gamma delta");
    grid->SetCellValue(1, 1, "Supercalifragilisticexpialidocious");
    grid->SetCellValue(0, 2, "");
    grid->SetCellValue(1, 2, "");
    wxGridPrintout printout(grid, "t", wxGridPrintout::kAllLabels);
    Prepare(printout);

    const wxImage image = PrintPage(printout, 1);
    // B1's cell interior: x 200..259, y 80..199 (frame lines excluded).
    const wxRect wrapped = DarkBox(image, wxRect(201, 81, 58, 118));
    int lineHeight = 0;
    {
        wxMemoryDC dc;
        dc.SetFont(grid->GetCellFont(0, 1));
        lineHeight = dc.GetCharHeight();
    }
    EXPECT_GT(wrapped.height, 2 * lineHeight); // four words on at least three lines
    // The long word starts on the cell's first line.
    const wxRect word = DarkBox(image, wxRect(201, 201, 58, 118));
    ASSERT_FALSE(word.IsEmpty());
    EXPECT_LT(word.y, 201 + lineHeight);
    // Nothing crosses into the empty cells to the right.
    EXPECT_TRUE(DarkBox(image, wxRect(261, 81, 98, 118)).IsEmpty());
    EXPECT_TRUE(DarkBox(image, wxRect(261, 201, 98, 118)).IsEmpty());
}

// Answers the print dialog as a printer would that prints, fails or is
// cancelled, and records the messages.
class ScriptedPrinter : public vnPrompts
{
public:
    explicit ScriptedPrinter(PrintResult result) : m_result(result) {}
    PrintResult Print(wxPrintout& printout, wxPrintDialogData& data, wxWindow*) override
    {
        title = printout.GetTitle();
        if (m_result == kPrinted)
            data.GetPrintData().SetNoCopies(3);
        return m_result;
    }
    int Message(const wxString& message, const wxString& caption, long, wxWindow*) override
    {
        messages.push_back(caption + ": " + message);
        return wxOK;
    }

    wxString title;
    std::vector<wxString> messages;

private:
    PrintResult m_result;
};

TEST_F(GridTest, PrintGoesThroughThePromptsAndSaysWhenThePrinterFails)
{
    MakeGrid(3, 3);
    struct Case
    {
        vnPrompts::PrintResult result;
        int copies;
        std::vector<wxString> messages;
    } const cases[] = {
        {vnPrompts::kPrinted, 3, {}},
        {vnPrompts::kPrintCancelled, 1, {}},
        {vnPrompts::kPrintFailed, 1, {"Printer...: Printer error"}},
    };
    for (const Case& c : cases) {
        auto* prompts = new ScriptedPrinter(c.result);
        vnPrompts::Set(std::unique_ptr<vnPrompts>(prompts));
        wxPrintData data;
        grid->Print(false, &data);
        EXPECT_EQ(prompts->title, "wxGridPrintout");
        EXPECT_EQ(data.GetNoCopies(), c.copies);
        EXPECT_EQ(prompts->messages, c.messages);
    }
}

TEST_F(GridTest, PreviewOpensTheTablePreviewFrame)
{
    MakeGrid(3, 3);
    auto* prompts = new ScriptedPrinter(vnPrompts::kPrintCancelled);
    vnPrompts::Set(std::unique_ptr<vnPrompts>(prompts));
    wxPrintData data;
    grid->Print(true, &data);
    wxWindow* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (!window->IsBeingDeleted() && window->IsKindOf(wxCLASSINFO(wxPreviewFrame)))
            preview = window;
    ASSERT_NE(preview, nullptr) << (prompts->messages.empty() ? "" : prompts->messages[0]);
    EXPECT_EQ(preview->GetLabel(), "Table Print Preview");
    EXPECT_EQ(preview->GetName(), "frame");
    EXPECT_EQ(preview->GetParent(), grid);
    EXPECT_TRUE(preview->IsShown());
    // Closed as the user closes it: the frame's close handler frees what it
    // set up to disable the other windows.
    preview->Close(true);
}

TEST_F(GridTest, RenderDrawsTheLabelsAndTheCellsTheWindowShows)
{
    MakeGrid(20, 3);
    frame->SetClientSize(400, 300);
    grid->SetSize(400, 300);
    grid->SetRowLabelSize(50);
    grid->SetColLabelSize(30);
    grid->SetDefaultRowSize(25, true);
    grid->SetScrollLineY(25);
    grid->SetCellBackgroundColour(0, 0, *wxRED);
    grid->SetCellBackgroundColour(4, 0, *wxBLUE);

    const auto render = [&] {
        wxBitmap bitmap(300, 200, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        grid->Render(dc, wxRect(999, 999, 300, 200));
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    const wxImage top = render();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    EXPECT_EQ(PixelAt(top, 10, 10), face);
    EXPECT_EQ(PixelAt(top, 5, 1), *wxWHITE);
    EXPECT_EQ(PixelAt(top, 1, 5), *wxWHITE);
    EXPECT_EQ(PixelAt(top, 60, 40), *wxRED);   // A1 just below and right of the labels
    EXPECT_EQ(PixelAt(top, 60, 140), *wxBLUE); // A5

    // Scrolled down by four rows, A5 is the first row drawn.
    grid->Scroll(0, 4);
    const wxImage scrolled = render();
    EXPECT_EQ(PixelAt(scrolled, 60, 40), *wxBLUE);
    EXPECT_EQ(PixelAt(scrolled, 10, 10), face);
}

} // namespace
