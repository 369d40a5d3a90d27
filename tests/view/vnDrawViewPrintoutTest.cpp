/*
 * Prints the figure into bitmaps and examines the dark pixels, and runs the print and page-setup
 * commands without showing a dialog. PrintOnPage plays the part of the printing loop, and DarkBox
 * measures what reached the page. For the commands, a scripted vnPrompts is installed, the menu
 * event is sent to the view, the recorded answers are checked, and the previous prompts are put
 * back. The scripted object belongs to vnPrompts while installed, so the tests look at it through
 * a raw pointer only until that swap.
 */
#include <memory>

#include <wx/cmndata.h>
#include <wx/dcmemory.h>

#include "app/vnPrompts.h"
#include "view/ViewTestFixture.h"
#include "view/vnDrawViewPrintout.h"

namespace {

// The box of the dark pixels; empty when there are none.
wxRect DarkBox(const wxImage& image)
{
    wxRect box;
    // A pixel counts as dark when its three channels sum to less than 480, an average below 160,
    // so pale grey edges do not widen the box.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 160)
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
    return box;
}

// Prints the page as the printing loop would: a device of the page's size
// at the printer's resolution.
wxImage PrintOnPage(vnDrawView::Printout& printout, const wxSize& page, int printerPpi, int screenPpi = 96)
{
    wxBitmap bitmap(page.x, page.y, 24);
    {
        // The inner block destroys the device context, which releases the bitmap, before the
        // bitmap is converted to an image.
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        // The device, both resolutions and the page size are set before OnPrintPage, since no real
        // printing framework is there to supply them.
        printout.SetDC(&memory);
        printout.SetPPIScreen(screenPpi, screenPpi);
        printout.SetPPIPrinter(printerPpi, printerPpi);
        printout.SetPageSizePixels(page.x, page.y);
        EXPECT_TRUE(printout.OnPrintPage(1));
        // The context is about to be destroyed, and the printout outlives it.
        printout.SetDC(nullptr);
    }
    return bitmap.ConvertToImage();
}

class DrawViewPrintoutTest : public ViewTestFixture
{
protected:
    // A triangle and a circle, off the origin, wider than tall; painted once,
    // so that the view holds the canvas's shapes when the page is printed.
    void MakeFigure()
    {
        auto a = Point(0.5, 0.5);
        auto b = Point(3.5, 0.5);
        auto c = Point(1.5, 2);
        Segment(a, b);
        Segment(b, c);
        Segment(c, a);
        Circle(c, Point(1.75, 1.75));
        Paint();
    }
};

TEST_F(DrawViewPrintoutTest, FigureIsScaledToFitAndCentredInEveryMode)
{
    MakeFigure();
    // A copy taken before printing, to compare with the canvas's scale after all the cases.
    const SCReal scale = Zoom().GetScale();
    const struct
    {
        int mode;
        wxSize page;
        int printerPpi;
        // Cases that leave this out get 96, so only the last one prints with a different screen
        // resolution.
        int screenPpi = 96;
    } cases[] = {
        {vnDrawView::Printout::kDirect, {400, 560}, 192},
        {vnDrawView::Printout::kBitmap, {400, 560}, 192},
        {vnDrawView::Printout::kPreview, {300, 420}, 96},
        {vnDrawView::Printout::kDirect, {160, 220}, 96},      // smaller than the canvas
        {vnDrawView::Printout::kDirect, {560, 400}, 300},     // landscape
        {vnDrawView::Printout::kDirect, {400, 560}, 300, 72}, // a screen unlike the canvas's
    };
    for (const auto& c : cases) {
        // The caller owns the printout. Each case gets a new one, so nothing carries over from the
        // previous mode or page.
        const std::unique_ptr<vnDrawView::Printout> printout(view->CreatePrintout(c.mode));
        ASSERT_TRUE(printout);
        const wxRect box = DarkBox(PrintOnPage(*printout, c.page, c.printerPpi, c.screenPpi));
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", page " << c.page.x << "x" << c.page.y);
        ASSERT_FALSE(box.IsEmpty());
        // Nothing clipped: a margin on every side.
        EXPECT_GT(box.GetLeft(), 2);
        EXPECT_GT(box.GetTop(), 2);
        EXPECT_LT(box.GetRight(), c.page.x - 3);
        EXPECT_LT(box.GetBottom(), c.page.y - 3);
        // Scaled to fit: the width, the figure's longer side, fills most of
        // the page's width.
        EXPECT_GT(box.width, c.page.x * 7 / 10);
        // Centred.
        EXPECT_NEAR(box.GetLeft() + box.width / 2.0, c.page.x / 2.0, c.page.x / 25.0);
        // The tolerance grows with the page: a page 560 pixels high allows the middle of the
        // figure to be 22.4 pixels off.
        EXPECT_NEAR(box.GetTop() + box.height / 2.0, c.page.y / 2.0, c.page.y / 25.0);
    }
    // The canvas keeps its zoom and nothing is left of the printing.
    EXPECT_EQ(view->GetZoom(), &Zoom());
    EXPECT_DOUBLE_EQ(Zoom().GetScale().x, scale.x);
    EXPECT_FALSE(view->IsPrinting());
    EXPECT_EQ(view->GetPickSet().GetCount(), 0u);
}

TEST_F(DrawViewPrintoutTest, OnePageTitledWithTheFileAndAnEmptyFigurePrintsBlank)
{
    doc->SetFilename("/tmp/somewhere/triangle.cvn");
    // With -1 no mode is named, and the printout falls back to kDirect.
    const std::unique_ptr<vnDrawView::Printout> printout(view->CreatePrintout(-1));
    EXPECT_EQ(printout->GetMode(), vnDrawView::Printout::kDirect);
    EXPECT_EQ(printout->GetTitle(), "triangle.cvn");
    EXPECT_EQ(printout->GetView(), view);
    int pages[4] = {0, 0, 0, 0};
    // The four outputs are the first and last page available and the first and last to print, so
    // all ones means a single page.
    printout->GetPageInfo(&pages[0], &pages[1], &pages[2], &pages[3]);
    for (int page : pages)
        EXPECT_EQ(page, 1);
    EXPECT_TRUE(DarkBox(PrintOnPage(*printout, {200, 280}, 96)).IsEmpty());
}

// Prints into a page bitmap instead of showing the print dialog, or answers
// as a failing or cancelled printer would.
class ScriptedPrinting : public vnPrompts
{
public:
    explicit ScriptedPrinting(PrintResult result) : m_result(result) {}
    PrintResult Print(wxPrintout& printout, wxPrintDialogData&, wxWindow*) override
    {
        // Only the successful answer draws anything; the other two leave page as an empty image.
        // The cast relies on the view's print command passing its own kind of printout.
        if (m_result == kPrinted)
            page = PrintOnPage(static_cast<vnDrawView::Printout&>(printout), {300, 420}, 96);
        return m_result;
    }
    int Message(const wxString& message, const wxString& caption, long, wxWindow*) override
    {
        // Caption and text are joined so that one comparison covers both, and wxOK is returned at
        // once, so no message box waits for a user.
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
        // Ownership passes to vnPrompts on the next line. The raw pointer stays valid until the
        // previous prompts are restored at the end of the pass, so every check on it comes before
        // that.
        auto* prompts = new ScriptedPrinting(result);
        auto previous = vnPrompts::Set(std::unique_ptr<vnPrompts>(prompts));
        wxCommandEvent event(wxEVT_MENU, wxID_PRINT);
        EXPECT_TRUE(view->ProcessEvent(event));
        if (result == vnPrompts::kPrinted)
            EXPECT_FALSE(DarkBox(prompts->page).IsEmpty());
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
        ++calls;
        shownOver = parent;
        // Read before the answer is filled in, so it shows what the view put into the dialog
        // rather than the paper chosen here.
        paperShown = data.GetPaperSize();
        // Cancelling returns before data is touched, while the call, the parent and the paper
        // shown are already recorded.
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
    // Clears the modified flag after the paper size is set, so that a flag found later comes from
    // the command.
    doc->Modify(false);
    const size_t undoSteps = doc->GetCommandProcessor()->GetCommands().GetCount();
    // Cancel has to come first: that pass expects the document unmodified and still 210 by 297,
    // and the accepting pass then expects to be shown that same size.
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
            // The stored size stays upright whatever the orientation; the size in millimetres
            // below has its sides swapped for landscape. Letter, 215.9 by 279.4 mm, appears here
            // in whole millimetres.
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
