/*
 * Prints a small triangle into bitmaps that stand in for paper and compares the box of its dark
 * pixels with the place the zoom's model-to-page mapping gives. PrintOnPage plays the part of the
 * printing loop for a printout made by the view, and DarkBox reads the result back. The fixture
 * supplies the A4 page and the expected box, so the printable size, the paper size and the 5 mm
 * margin have to agree. The menu commands are driven through scripted vnPrompts objects, which
 * replace the dialogs for one pass and are then swapped back for the previous ones.
 */
#include <memory>

#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/print.h>

#include "view/ViewTestFixture.h"
#include "view/vnDrawViewPrintout.h"
#include "wxext/vnPrompts.h"

namespace {

// The box of the dark pixels; empty when there are none.
wxRect DarkBox(const wxImage& image)
{
    // The default rectangle is empty, which lets the loop tell the first dark pixel from later
    // ones. A pixel counts as dark when its channels add up to less than 480, so pure red (255)
    // counts and white (765) does not.
    wxRect box;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 160)
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
    return box;
}

// The printable area the tests' printer offers: A4 less 5 mm all round.
constexpr int kPrintableWidthMM = 200;
// Both sizes follow from the 210 by 297 mm paper set in SetUp: 210 - 10 = 200 and 297 - 10 = 287.
// Changing the paper or the margin means changing these and the 5 in ExpectedBox together.
constexpr int kPrintableHeightMM = 287;

// Prints the page as the printing loop would: a device of the page's size
// (the printable area at the printer's resolution, or a smaller preview
// bitmap) with the printout told the sizes and resolutions.
wxImage PrintOnPage(vnDrawView::Printout& printout, int printerPpi, double shrink = 1.0, int screenPpi = 96)
{
    // Millimetres become device pixels and the cast cuts off the fraction: at 96 ppi the page is
    // 755 by 1084 pixels.
    const wxSize page(static_cast<int>(kPrintableWidthMM * printerPpi / 25.4),
                      static_cast<int>(kPrintableHeightMM * printerPpi / 25.4));
    // Only the bitmap shrinks; the printout is still told the full page size below. With a shrink
    // of 0.5 at 96 ppi it has to fit a page of 755 by 1084 pixels into 377 by 542.
    wxBitmap bitmap(static_cast<int>(page.x * shrink), static_cast<int>(page.y * shrink), 24);
    {
        // The inner block ends the life of the device context, which releases the bitmap before it
        // is converted to an image.
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        // A new bitmap has no defined content, so it is painted white for DarkBox to find nothing
        // but what the printout drew.
        memory.Clear();
        printout.SetDC(&memory);
        printout.SetPPIScreen(screenPpi, screenPpi);
        printout.SetPPIPrinter(printerPpi, printerPpi);
        printout.SetPageSizePixels(page.x, page.y);
        printout.SetPageSizeMM(kPrintableWidthMM, kPrintableHeightMM);
        EXPECT_TRUE(printout.OnPrintPage(1));
        // The printout outlives the device context, and some tests print with it again, so it must
        // not keep the pointer.
        printout.SetDC(nullptr);
    }
    return bitmap.ConvertToImage();
}

// Adds to the view fixture an A4 portrait page, a triangle to print and the box that triangle
// should cover on a device. ExpectedBox asks the canvas's zoom at the moment of the call, so it
// follows a geometry scale changed after MakeFigure.
class DrawViewPrintoutTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        doc->GetPageSetupData().SetPaperSize(wxSize(210, 297));
    }
    // A triangle off the origin, painted once, so that the canvas's zoom is
    // set up as on the screen.
    void MakeFigure()
    {
        auto a = Point(0.5, 0.5);
        auto b = Point(3.5, 0.5);
        auto c = Point(1.5, 2);
        Segment(a, b);
        Segment(b, c);
        Segment(c, a);
        Paint();
    }
    // Where the page puts the triangle's box on a device of that
    // resolution: page millimetres less the 5 mm margin, in device pixels.
    wxRect ExpectedBox(int printerPpi, double shrink = 1.0)
    {
        // Device pixels per millimetre, reduced like the bitmap: about 3.78 at 96 ppi, and half of
        // that for a shrink of 0.5.
        const double k = printerPpi / 25.4 * shrink;
        // Model y grows upwards and page y downwards, so the top left corner of the box on the
        // page takes the smallest x, 0.5, with the largest y, 2.
        const s_point low = Zoom().ModelToPage(s_point(SCReal(0.5), SCReal(2)));
        const s_point high = Zoom().ModelToPage(s_point(SCReal(3.5), SCReal(0.5)));
        const int left = static_cast<int>((low.x.x - 5) * k), top = static_cast<int>((low.y.x - 5) * k);
        const int right = static_cast<int>((high.x.x - 5) * k), bottom = static_cast<int>((high.y.x - 5) * k);
        // A wxRect built from two points includes both corners, so GetRight and GetBottom give
        // back exactly the values computed here.
        return wxRect(wxPoint(left, top), wxPoint(right, bottom));
    }
    static void ExpectNear(const wxRect& box, const wxRect& expected, int tolerance)
    {
        EXPECT_NEAR(box.GetLeft(), expected.GetLeft(), tolerance);
        EXPECT_NEAR(box.GetTop(), expected.GetTop(), tolerance);
        EXPECT_NEAR(box.GetRight(), expected.GetRight(), tolerance);
        EXPECT_NEAR(box.GetBottom(), expected.GetBottom(), tolerance);
    }
};

TEST_F(DrawViewPrintoutTest, TheFigureLandsWhereThePageSetupPutsItInEveryMode)
{
    MakeFigure();
    // Taken before any printing, to be compared with the zoom's scale after all the modes have
    // run.
    const SCReal scale = Zoom().GetScale();
    const struct
    {
        int mode;
        int printerPpi;
        double shrink;
    } cases[] = {
        {vnDrawView::Printout::kDirect, 96, 1.0},
        {vnDrawView::Printout::kDirect, 192, 1.0},
        {vnDrawView::Printout::kBitmap, 96, 1.0},
        {vnDrawView::Printout::kPreview, 96, 0.5}, // the preview's reduced page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.printerPpi << " dpi");
        const std::unique_ptr<vnDrawView::Printout> printout(view->CreatePrintout(c.mode));
        ASSERT_TRUE(printout);
        const wxRect box = DarkBox(PrintOnPage(*printout, c.printerPpi, c.shrink));
        ASSERT_FALSE(box.IsEmpty());
        // The points' marks reach a few pixels past their centres.
        ExpectNear(box, ExpectedBox(c.printerPpi, c.shrink), static_cast<int>(8 * c.printerPpi / 96.0));
    }
    // The canvas keeps its zoom and nothing is left of the printing.
    EXPECT_EQ(view->GetZoom(), &Zoom());
    EXPECT_DOUBLE_EQ(Zoom().GetScale().x, scale.x);
    EXPECT_FALSE(view->IsPrinting());
    // Drawing the page must not leave entries in the pick set, which would otherwise refer to
    // places on the paper.
    EXPECT_EQ(view->GetPickSet().GetCount(), 0u);
}

TEST_F(DrawViewPrintoutTest, ScreenZoomAndPanLeaveThePrintedPageTheGeometryScaleChangesIt)
{
    MakeFigure();
    const std::unique_ptr<vnDrawView::Printout> printout(view->CreatePrintout(vnDrawView::Printout::kDirect));
    const wxRect printed = DarkBox(PrintOnPage(*printout, 96));
    ASSERT_FALSE(printed.IsEmpty());
    Zoom().ZoomBy(2);
    Zoom().SetPan(s_vector(SCReal(30), SCReal(-12)));
    // The same printout is used again and the boxes must match to the pixel, so neither the screen
    // zoom nor the pan may enter the page mapping.
    EXPECT_EQ(DarkBox(PrintOnPage(*printout, 96)), printed);

    Zoom().SetGeometryScale(Zoom().GetGeometryScale() * 2);
    const wxRect scaled = DarkBox(PrintOnPage(*printout, 96));
    ExpectNear(scaled, ExpectedBox(96), 8);
    // The triangle doubles in size, but the box also holds the marks around its points, so the
    // width is only required to grow by more than half.
    EXPECT_GT(scaled.width, printed.width * 3 / 2);
}

TEST(DrawViewPrintout, PagesTooLargeForOneBitmapGoInBandsOfAtMost32MB)
{
    using Printout = vnDrawView::Printout;
    // Expected rows are 32 MB divided by the bytes in a row, at four bytes a pixel, limited to the
    // page height and to at least one row for a page that has a width. For 4961 pixels a row takes
    // 19844 bytes, which gives 1690 rows; for 400 pixels the limit would allow 20971, so the
    // height of 560 decides.
    const struct
    {
        wxSize page;
        int rows;
    } cases[] = {
        {{0, 100}, 0},
        {{400, 560}, 560},
        {{4096, 2048}, 2048},                    // exactly 32 MB
        {{4961, 7016}, (32 << 20) / (4961 * 4)}, // A4 at 600 dpi
        {{100000, 3}, 3},
        {{10000000, 5}, 1}, // a row beyond the band size still prints, a row at a time
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page.x << "x" << c.page.y);
        const int rows = Printout::BandHeight(c.page);
        EXPECT_EQ(rows, c.rows);
        // A single row may exceed the limit, as with 10000000 pixels and 40000000 bytes, so the
        // size is checked for taller bands only.
        if (rows > 1) {
            EXPECT_LE(static_cast<long long>(rows) * c.page.x * Printout::kBytesPerPixel,
                      Printout::kMaxBandBytes);
        }
    }
}

TEST_F(DrawViewPrintoutTest, OnePageTitledWithTheFileAndAnEmptyFigurePrintsBlank)
{
    doc->SetFilename("/tmp/somewhere/triangle.cvn");
    // A mode of -1 names none of the modes and has to yield a direct printout.
    const std::unique_ptr<vnDrawView::Printout> printout(view->CreatePrintout(-1));
    EXPECT_EQ(printout->GetMode(), vnDrawView::Printout::kDirect);
    EXPECT_EQ(printout->GetTitle(), "triangle.cvn");
    EXPECT_EQ(printout->GetView(), view);
    // Minimum, maximum, first and last page. They start at 0 so that a value GetPageInfo does not
    // write fails the check for 1.
    int pages[4] = {0, 0, 0, 0};
    printout->GetPageInfo(&pages[0], &pages[1], &pages[2], &pages[3]);
    for (int page : pages)
        EXPECT_EQ(page, 1);
    EXPECT_TRUE(printout->HasPage(1));
    EXPECT_FALSE(printout->HasPage(2));
    EXPECT_TRUE(DarkBox(PrintOnPage(*printout, 96)).IsEmpty());
}

TEST_F(DrawViewPrintoutTest, PreviewOpensItsFrameOverTheFigure)
{
    MakeFigure();
    wxFrame* preview = view->OpenPrintPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetTitle(), "Print Preview");
    EXPECT_EQ(preview->GetName(), "frame");
    // The toolkit may widen the frame to fit its control bar.
    EXPECT_GE(preview->GetSize().x, 600);
    EXPECT_EQ(preview->GetSize().y, 650);
    EXPECT_TRUE(preview->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    auto* frame = dynamic_cast<wxPreviewFrame*>(preview);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(frame->GetControlBar());
    // The preview holds two printouts: one drawn in the frame, in preview mode, and one for
    // sending to the printer from there, in direct mode.
    wxPrintPreviewBase* shown = frame->GetControlBar()->GetPrintPreview();
    ASSERT_TRUE(shown);
    EXPECT_EQ(static_cast<vnDrawView::Printout*>(shown->GetPrintout())->GetMode(),
              vnDrawView::Printout::kPreview);
    EXPECT_EQ(static_cast<vnDrawView::Printout*>(shown->GetPrintoutForPrinting())->GetMode(),
              vnDrawView::Printout::kDirect);
    // Closing, not destroying: the frame's close gives the rest of the
    // program back its input.
    preview->Close(true);
    // A closed frame is deleted later, when pending events are processed, so this is done while
    // the document and view still exist.
    wxTheApp->ProcessPendingEvents();
}

// Prints into a page bitmap instead of showing the print dialog, or answers
// as a failing or cancelled printer would.
class ScriptedPrinting : public vnPrompts
{
public:
    explicit ScriptedPrinting(PrintResult result) : m_result(result) {}
    PrintResult Print(wxPrintout& printout, wxPrintDialogData&, wxWindow*) override
    {
        // Only a successful result draws anything; for the other two the page image stays unset
        // and must not be searched for pixels.
        if (m_result == kPrinted)
            page = PrintOnPage(static_cast<vnDrawView::Printout&>(printout), 96);
        return m_result;
    }
    int Message(const wxString& message, const wxString& caption, long, wxWindow*) override
    {
        // Caption and text are joined into one string, so a test can compare both at once.
        messages.push_back(caption + ": " + message);
        return wxOK;
    }

    wxImage page;
    std::vector<wxString> messages;

private:
    PrintResult m_result;
};

TEST_F(DrawViewPrintoutTest, PrintCommandPrintsTheFigureAndSaysWhenThePrinterFails)
{
    MakeFigure();
    for (const auto result : {vnPrompts::kPrinted, vnPrompts::kPrintCancelled, vnPrompts::kPrintFailed}) {
        // The plain pointer is kept for reading the records after vnPrompts has taken ownership.
        // It is valid until the previous prompts are put back at the end of the pass.
        auto* prompts = new ScriptedPrinting(result);
        auto previous = vnPrompts::Set(std::unique_ptr<vnPrompts>(prompts));
        wxCommandEvent event(wxEVT_MENU, wxID_PRINT);
        // The command counts as handled whatever the printer answers; a cancelled job gives no
        // message, a failed one gives exactly one.
        EXPECT_TRUE(view->ProcessEvent(event));
        if (result == vnPrompts::kPrinted) {
            EXPECT_FALSE(DarkBox(prompts->page).IsEmpty());
        }
        if (result == vnPrompts::kPrintFailed) {
            ASSERT_EQ(prompts->messages.size(), 1u);
            EXPECT_EQ(prompts->messages[0], "Printing: Printing error");
        } else {
            EXPECT_TRUE(prompts->messages.empty());
        }
        vnPrompts::Set(std::move(previous));
    }
}

// Answers the page-setup dialog with landscape Letter and margins of 20 mm,
// or cancels it.
class ScriptedPageSetup : public vnPrompts
{
public:
    explicit ScriptedPageSetup(bool accept) : m_accept(accept) {}
    int PageSetup(wxPageSetupDialogData& data, wxWindow* parent) override
    {
        // What the dialog was given is recorded before the data is changed, so paperShown is the
        // document's paper and not the scripted answer.
        ++calls;
        shownOver = parent;
        paperShown = data.GetPaperSize();
        if (!m_accept)
            return wxID_CANCEL;
        data.SetPaperSize(wxPAPER_LETTER);
        data.GetPrintData().SetOrientation(wxLANDSCAPE);
        data.SetMarginTopLeft(wxPoint(20, 20));
        data.SetMarginBottomRight(wxPoint(20, 20));
        return wxID_OK;
    }
    int calls = 0;
    wxWindow* shownOver = nullptr;
    wxSize paperShown;

private:
    bool m_accept;
};

TEST_F(DrawViewPrintoutTest, PageSetupCommandStoresTheChosenPageWithoutAnUndoStep)
{
    StartHistory();
    doc->GetPageSetupData().SetPaperSize(wxSize(210, 297));
    // Clears the modified flag, so that its later value comes from the command alone.
    doc->Modify(false);
    const size_t undoSteps = doc->GetCommandProcessor()->GetCommands().GetCount();
    // The cancelled pass has to come first: the accepted one leaves Letter paper and a modified
    // document, and both passes expect A4 to be shown.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        auto* prompts = new ScriptedPageSetup(accept);
        auto previous = vnPrompts::Set(std::unique_ptr<vnPrompts>(prompts));
        wxCommandEvent event(wxEVT_MENU, wxID_PRINT_SETUP);
        EXPECT_TRUE(view->ProcessEvent(event));
        EXPECT_EQ(prompts->calls, 1);
        EXPECT_EQ(prompts->paperShown, wxSize(210, 297));
        const wxPageSetupDialogDataEx& setup = doc->GetPageSetupData();
        EXPECT_EQ(doc->IsModified(), accept);
        if (accept) {
            // The paper size stays in portrait order whatever the orientation, while
            // GetPaperSizeMM swaps the sides for landscape, giving 279 by 215.
            EXPECT_EQ(setup.GetPaperSize(), wxSize(215, 279));
            EXPECT_EQ(setup.GetPaperSizeMM(), wxSize(279, 215));
            EXPECT_EQ(setup.GetMarginTopLeft(), wxPoint(20, 20));
        } else {
            EXPECT_EQ(setup.GetPaperSize(), wxSize(210, 297));
            EXPECT_EQ(setup.GetPrintData().GetOrientation(), wxPORTRAIT);
        }
        vnPrompts::Set(std::move(previous));
    }
    EXPECT_EQ(doc->GetCommandProcessor()->GetCommands().GetCount(), undoSteps);
}

} // namespace
