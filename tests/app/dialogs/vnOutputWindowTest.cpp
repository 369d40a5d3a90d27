/*
 * Drives the tabbed output window for measurement results and watches the calls that reach its
 * handler. AddMeasurement opens a page for a result whose settings ask for it, UpdatePages drops
 * pages whose item is gone or no longer asks, and closing a tab switches the setting off in the
 * item itself. The handler hears when the window becomes empty or non-empty and when the user
 * picks a page. Notebook and mouse events are built by hand and sent straight to their event
 * handlers, so the tests need no running event loop.
 */
#include "dialogs/vnOutputWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/imaglist.h>

#include "doc/DocTestFixture.h"
#include "doc/eval/vnResultSettings.h"
#include "draw/vnImageBuffer.h"

namespace {

// Records what the window tells its owner, with the page count at the time.
class RecordingHandler : public vnOutputWindow::Handler
{
public:
    // Bound to the fixture's own pointer and not to a copy, so Pages sees null once TearDown has
    // cleared it.
    explicit RecordingHandler(vnOutputWindow*& window) : m_window(window) {}
    void OnMeasurementActivated(const vnItemRef& item, int index) override
    {
        // Only the address is stored, for comparison. A shared pointer kept here would hold the
        // item alive after its deletion.
        activated.push_back({item.lock().get(), index});
        calls.push_back("activated");
    }
    void OnClearSelection() override { calls.push_back("clear"); }
    void OnBecameEmpty() override { calls.push_back("empty:" + Pages()); }
    void OnBecameNonEmpty() override { calls.push_back("nonempty:" + Pages()); }

    std::vector<std::pair<const vnItem*, int>> activated;
    std::vector<std::string> calls;

private:
    // The count dates a call: "empty:1" means that the page was still there when the call came,
    // "empty:0" that it had already gone.
    std::string Pages() const
    {
        return m_window && m_window->GetNotebook() ? std::to_string(m_window->GetNotebook()->GetPageCount())
                                                   : "-";
    }
    vnOutputWindow*& m_window;
};

class OutputWindowTest : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "output", wxDefaultPosition, wxSize(400, 300));
        window = new vnOutputWindow(doc->CreateItemLookup(), frame, wxID_ANY);
        handler = std::make_shared<RecordingHandler>(window);
        window->SetHandler(handler);
    }
    void TearDown() override
    {
        // The window goes before the frame, because a wx parent deletes the children it still has
        // and the window would then be deleted twice. The document it looks items up in is taken
        // down last.
        delete window;
        window = nullptr;
        frame->Destroy();
        DocTestFixture::TearDown();
    }
    // A distance measure whose result asks (or not) for the output window.
    std::shared_ptr<vnDistanceMeasure> Measure(bool output, double x = 0)
    {
        // The points lie 3 across and 4 up from each other, so the distance is 5 for every x. The
        // offset only keeps the measures of one test apart.
        auto measure = DistanceMeasure(Point(x, 0), Point(x + 3, 4));
        vnResultSettings settings;
        // The current settings are read first so that the fields not touched here keep their
        // values.
        measure->GetResultSettings(settings);
        settings.output = output;
        settings.tooBig = false;
        measure->SetResultSettings(settings);
        return measure;
    }
    bool ShownInOutput(const vnItemPtr& item)
    {
        vnResultSettings settings;
        item->GetResultSettings(settings);
        return settings.IsShownInOutput();
    }
    // The user closes the tab as the notebook's close button does.
    void CloseTab(size_t index)
    {
        vnOutputWindow::Notebook* notebook = window->GetNotebook();
        // The event goes out while the page still exists, and the page is deleted only if no
        // handler has vetoed the close.
        wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
        close.SetSelection(static_cast<int>(index));
        close.SetEventObject(notebook);
        notebook->GetEventHandler()->ProcessEvent(close);
        if (close.IsAllowed())
            notebook->DeletePage(index);
    }
    size_t Pages() { return window->GetNotebook()->GetPageCount(); }

    wxFrame* frame = nullptr;
    vnOutputWindow* window = nullptr;
    std::shared_ptr<RecordingHandler> handler;
};

TEST_F(OutputWindowTest, OnlyResultsAskingForTheWindowGetOnePageEach)
{
    auto quiet = Measure(false);
    auto first = Measure(true, 1);
    auto second = Measure(true, 2);
    EXPECT_FALSE(window->AddMeasurement(quiet, 0));
    EXPECT_TRUE(window->IsEmpty());
    window->AddMeasurement(first, 0);
    // The same item and index again must find the page already there and not open a second one.
    window->AddMeasurement(first, 0);
    window->AddMeasurement(second, 0);
    EXPECT_EQ(Pages(), 2u);
    // The call comes once the first page is in, and neither the repeated result nor the second
    // page causes another.
    EXPECT_EQ(handler->calls, std::vector<std::string>{"nonempty:1"});
    // Tabs carry only their picture of the result's name, 32 wide and tall
    // enough for the name's subscript, which ends above its bottom edge.
    wxImageList* images = window->GetNotebook()->GetImageListEx();
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->GetImageCount(), 2);
    EXPECT_EQ(images->GetSize().x, 32);
    EXPECT_GE(images->GetSize().y, 16);
    const wxImage picture = images->GetBitmap(0).ConvertToImage();
    // Setting this variable to a file path saves the picture for a look by eye; the checks do not
    // depend on it.
    if (const char* shot = std::getenv("CORVANE_TAB_PICTURE"))
        picture.SaveFile(shot, wxBITMAP_TYPE_PNG);
    // A row has ink when one visible pixel averages below 160 per channel: (100, 100, 100) adds up
    // to 300, under the limit of 480, while a light grey (200, 200, 200) with 600 does not count.
    const auto inkedRow = [&picture](int y) {
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (!picture.IsTransparent(x, y) &&
                picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 3 * 160)
                return true;
        return false;
    };
    // Stays at -1 when no row has ink, which fails the first check below. In a picture 16 high the
    // last ink must lie in rows 1 to 14, so that the bottom row stays free.
    int lastInk = -1;
    for (int y = 0; y < picture.GetHeight(); ++y)
        if (inkedRow(y))
            lastInk = y;
    EXPECT_GT(lastInk, 0);
    EXPECT_LT(lastInk, picture.GetHeight() - 1) << "the name is cut off at the bottom";
    EXPECT_TRUE(window->GetNotebook()->GetPageText(0).empty());
    EXPECT_TRUE(window->GetNotebook()->GetPageBitmap(1).IsOk());
}

TEST_F(OutputWindowTest, ClosingTheLastTabSwitchesTheOutputOffAndReportsEmptyFirst)
{
    auto measure = Measure(true);
    window->AddMeasurement(measure, 0);
    handler->calls.clear();
    CloseTab(0);
    // The close has to change the item and not just the notebook, as AddMeasurement goes by the
    // item's setting and would open the page again.
    EXPECT_FALSE(ShownInOutput(measure));
    // Reported while the tab is still there.
    EXPECT_EQ(handler->calls, std::vector<std::string>{"empty:1"});
    EXPECT_TRUE(window->IsEmpty());
    // The next drawing pass brings no page back.
    window->AddMeasurement(measure, 0);
    EXPECT_TRUE(window->IsEmpty());
}

TEST_F(OutputWindowTest, IdleClosesPagesOfDeletedItemsAndResultsTakenOut)
{
    auto kept = Measure(true, 1);
    auto taken = Measure(true, 2);
    auto deleted = Measure(true, 3);
    // The braced list holds its own copies of the three pointers. They are gone after the loop, so
    // they do not keep the deleted item alive.
    for (const auto& item : {kept, taken, deleted})
        window->AddMeasurement(item, 0);
    vnResultSettings settings;
    taken->GetResultSettings(settings);
    settings.output = false;
    taken->SetResultSettings(settings);
    Items().Remove(deleted);
    // For comparison only; the address is not followed after the item is gone.
    const vnItem* deletedAddress = deleted.get();
    deleted.reset();
    handler->calls.clear();
    window->UpdatePages();
    ASSERT_EQ(Pages(), 1u);
    auto* page = dynamic_cast<vnOutputWindow::MeasurementPage*>(window->GetNotebook()->GetPage(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetItem().lock(), kept);
    EXPECT_NE(page->GetItem().lock().get(), deletedAddress);
    // One page is left, so the window has not become empty and the handler hears nothing.
    EXPECT_TRUE(handler->calls.empty());

    Items().Remove(kept);
    kept.reset();
    window->UpdatePages();
    EXPECT_TRUE(window->IsEmpty());
    // Here the page is gone before the report, unlike a tab closed by the user, where the report
    // comes first.
    EXPECT_EQ(handler->calls, std::vector<std::string>{"empty:0"});
}

TEST_F(OutputWindowTest, OnlyTheUsersChoiceOfAPageSelectsTheItem)
{
    auto first = Measure(true, 1);
    auto second = Measure(true, 2);
    window->AddMeasurement(first, 0);
    window->AddMeasurement(second, 0);
    window->SelectMeasurement(first, 0);
    window->SelectMeasurement(second, 0);
    // Selecting from code must not come back as a choice by the user, or the program's own
    // selection would trigger another one.
    EXPECT_TRUE(handler->activated.empty());

    // The user picks the first tab.
    wxAuiNotebookEvent changed(wxEVT_AUINOTEBOOK_PAGE_CHANGED, window->GetNotebook()->GetId());
    // The window goes by the index in the event. Index 0 reports the first item; index 7, with two
    // pages, must add nothing, so one activation is expected after both.
    changed.SetSelection(0);
    window->GetNotebook()->GetEventHandler()->ProcessEvent(changed);
    // A selection outside the pages is ignored.
    changed.SetSelection(7);
    window->GetNotebook()->GetEventHandler()->ProcessEvent(changed);
    ASSERT_EQ(handler->activated.size(), 1u);
    EXPECT_EQ(handler->activated[0].first, first.get());

    // A click on an unselected item's page chooses it; a selected one's not.
    auto* page = window->FindPage(second, 0);
    ASSERT_NE(page, nullptr);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    page->GetEventHandler()->ProcessEvent(click);
    // The same click is sent again with the item now selected, so the total stays at two: one from
    // the tab and one from the first click.
    second->SetSelected(true);
    page->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(handler->activated.size(), 2u);
    EXPECT_EQ(handler->activated[1].first, second.get());
}

TEST_F(OutputWindowTest, APageDrawsTheResultAndScrollsToItsSize)
{
    auto measure = Measure(true);
    window->AddMeasurement(measure, 0);
    auto* page = window->FindPage(measure, 0);
    ASSERT_NE(page, nullptr);
    page->SetSize(wxSize(300, 200));
    wxBitmap bitmap(300, 200, 24);
    {
        // The inner block ends the memory DC, which releases the bitmap before its pixels are
        // converted.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        page->PaintOn(dc);
    }
    const wxRect result = page->GetResultRect();
    EXPECT_GT(result.width, 10);
    EXPECT_GT(result.height, 5);
    // The virtual width does not fall below the visible one, so a narrow result leaves nothing to
    // scroll sideways.
    EXPECT_EQ(page->GetVirtualSize().x, std::max(result.width, page->GetClientSize().x));
    const wxImage image = bitmap.ConvertToImage();
    int dark = 0;
    for (int y = 0; y < result.GetBottom() && y < 200; ++y)
        for (int x = 0; x < result.GetRight() && x < 300; ++x)
            dark += image.GetRed(x, y) < 128 ? 1 : 0;
    EXPECT_GT(dark, 10);
}

TEST_F(OutputWindowTest, AResultWiderThanAnyBitmapIsDrawnWhereItIsInView)
{
    // A sum of 1500 variables: its formula is wider than a bitmap may be.
    vnResultSettings settings;
    settings.output = true;
    auto measure = std::make_shared<vnDistanceMeasure>(names, resultHandler, settings, Point(0, 0), Point(3, 4), 0,
                                                       nullptr);
    Items().Add(measure);
    // The sum begins with v0 and the loop adds v1 to v1499. The names all differ, so no two terms
    // can merge and shorten the formula.
    SymScalar sum(std::wstring(L"v0"), SCReal(1));
    for (int i = 1; i < 1500; ++i)
        sum = sum + SymScalar(L"v" + std::to_wstring(i), SCReal(1));
    // Puts the long sum in the place of the measured distance.
    measure->GetGenerator().SetResult(vnValueRef(SymExpression(sum), 0));
    window->AddMeasurement(measure, 0);
    auto* page = window->FindPage(measure, 0);
    ASSERT_NE(page, nullptr);
    page->SetSize(wxSize(300, 200));
    // Each call paints onto a fresh white bitmap, so the count covers only what the current scroll
    // position shows.
    const auto darkPixels = [&] {
        wxBitmap bitmap(300, 200, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            page->PaintOn(dc);
        }
        const wxImage image = bitmap.ConvertToImage();
        int dark = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                dark += image.GetRed(x, y) < 128 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(darkPixels(), 10);
    // Makes sure the test meets its case: the result is really wider than one buffer may be.
    EXPECT_GT(page->GetResultRect().width, vnImageBuffer::kMaxSide);
    // Scrolled to the middle of the formula, the part in view shows.
    page->Scroll(page->GetResultRect().width / 2 / 20, 0);
    EXPECT_GT(darkPixels(), 10);
}

TEST_F(OutputWindowTest, AWindowWhoseNotebookWentFirstNeverTouchesItAgain)
{
    auto measure = Measure(true);
    window->AddMeasurement(measure, 0);
    // The notebook is destroyed on its own, ahead of the window that uses it. TearDown deletes the
    // window later, so its destructor has to cope with the missing notebook as well.
    window->GetNotebook()->Destroy();
    EXPECT_EQ(window->GetNotebook(), nullptr);
    EXPECT_TRUE(window->IsEmpty());
    // This measure asks for the output window, so only the missing notebook keeps it from getting
    // a page.
    window->AddMeasurement(Measure(true, 5), 0);
    window->SelectMeasurement(measure, 0);
    window->UpdatePages();
    window->RefreshTabImages();
    window->ForgetPage(nullptr);
    // The page's item keeps its flag: nothing closed it.
    EXPECT_TRUE(ShownInOutput(measure));
}

} // namespace
