// The drawing view's image export and the entry points that other parts of
// the program call on the view as the model changes.

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <cmath>

#include "app/vnPrompts.h"
#include "doc/items/vnLocus.h"
#include "view/ViewTestFixture.h"

namespace {

// Gives each test its own empty folder for exported files and removes it with its contents
// afterwards.
class DrawViewExportTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        // Writing and loading PNG files needs the image handlers registered.
        wxInitAllImageHandlers();
        // CreateTempFileName also creates a file of that name, which must go before a folder can
        // take its place.
        folder = wxFileName::CreateTempFileName("corvane-export");
        wxRemoveFile(folder);
        wxMkdir(folder);
    }
    void TearDown() override
    {
        // Recursive, because the tests leave their exported images in the folder.
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        ViewTestFixture::TearDown();
    }
    // Pixels per inch of the canvas's zoom: rendering at it copies the
    // canvas pixel for pixel.
    double ScreenResolution()
    {
        // Taking the difference of two neighbouring pixels cancels the pan. With 0.25 page units
        // per pixel the result is 25.4 / 0.25 = 101.6 pixels per inch.
        const double pageUnitsPerPixel =
            (Zoom().FromPixelBase(wxPoint(1, 0)).x - Zoom().FromPixelBase(wxPoint(0, 0)).x).x;
        return 25.4 / pageUnitsPerPixel;
    }

    wxString folder;
};

// Rendering works at another resolution than the canvas, so the test records selection, pan and
// scale around it and expects the very same values back, not merely close ones.
TEST_F(DrawViewExportTest, RenderedSizeFollowsResolutionAndTheViewIsLeftAsItWas)
{
    Paint();
    const auto a = Point(0, 0);
    const auto b = Point(2, 1);
    Segment(a, b);
    a->SetSelected(true);
    const s_vector pan = Zoom().GetPan();
    const SCReal scale = Zoom().GetScale();

    const double dpi = ScreenResolution();
    // The size scales the steps between pixels, not the pixels: 101 by 51 has 100 and 50 steps, so
    // twice the resolution gives 2 * 100 + 1 = 201 by 2 * 50 + 1 = 101.
    struct Case
    {
        double resolution;
        wxSize expected;
    } cases[] = {{dpi, {101, 51}}, {2 * dpi, {201, 101}}};
    for (const Case& c : cases) {
        wxImage image;
        ASSERT_TRUE(view->RenderImage(image, c.resolution, vnDrawView::kImagePng, wxRect(10, 20, 101, 51)));
        EXPECT_EQ(image.GetSize(), c.expected) << c.resolution;
    }
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(Zoom().GetPan().x.x, pan.x.x);
    EXPECT_EQ(Zoom().GetScale().x, scale.x);
    // Picking still sees the canvas's shapes.
    EXPECT_TRUE(Hits(b, -1, Pixel(2, 1), 3));
}

TEST_F(DrawViewExportTest, TheWholeCanvasAtScreenResolutionShowsThePicture)
{
    Paint();
    const auto a = Point(-2, -1);
    const auto b = Point(2, 1);
    Segment(a, b);
    // Painted again after the segment was added, to have the canvas's own picture and size to
    // compare with.
    const wxImage canvas = Paint();
    wxImage image;
    // An empty rectangle asks for the whole canvas, as the size check confirms.
    ASSERT_TRUE(view->RenderImage(image, ScreenResolution(), vnDrawView::kImagePng, wxRect()));
    ASSERT_EQ(image.GetSize(), canvas.GetSize());
    // The segment's middle is drawn where the canvas draws it.
    const wxPoint middle = Pixel(0, 0);
    EXPECT_FALSE(IsWhite(At(image, middle)));
    // A blank spot near the corner rules out an image that is dark all over.
    EXPECT_TRUE(IsWhite(At(image, wxPoint(2, 2))));
}

TEST_F(DrawViewExportTest, VisibleDrawingFitsTheSizeAndReplacesTheFile)
{
    Paint();
    Segment(Point(-2, -1), Point(2, 1));
    const wxString path = folder + "/figure.png";
    ASSERT_TRUE(view->ExportVisibleDrawing(path, 200, 200, vnDrawView::kImagePng, nullptr));
    wxImage written(path, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(written.IsOk());
    // The canvas is 400 by 300: its width is the limit.
    EXPECT_LE(written.GetWidth(), 201);
    // Halving 400 by 300 to fit gives about 200 by 150; a pixel either way is left for rounding.
    EXPECT_GE(written.GetWidth(), 199);
    EXPECT_LE(written.GetHeight(), 200);
    // No partial file may stay beside the finished one.
    EXPECT_FALSE(wxFileExists(path + ".part"));

    // The clipboard form fills the given composite.
    wxDataObjectComposite composite;
    // This form takes no path; the bitmap goes into the composite.
    ASSERT_TRUE(view->ExportVisibleDrawing(wxString(), 100, 100, vnDrawView::kImageToClipboard, &composite));
    EXPECT_TRUE(composite.IsSupported(wxDF_BITMAP));
}

TEST_F(DrawViewExportTest, RefusedRendersAndUnwritablePathsAreReported)
{
    Paint();
    Segment(Point(-2, -1), Point(2, 1));
    // Counts the messages shown instead of showing them.
    struct CountingPrompts : vnPrompts
    {
        // Answers wxOK at once, so no dialog waits for a user.
        int Message(const wxString&, const wxString&, long, wxWindow*) override
        {
            ++*count;
            return wxOK;
        }
        // Points to the test's own counter, because the prompts object is handed over to
        // vnPrompts::Set and the total is read after it has been replaced.
        int* count = nullptr;
    };
    int messages = 0;
    auto counting = std::make_unique<CountingPrompts>();
    counting->count = &messages;
    // Set returns the prompts used until now; they are kept to be put back below. The checks in
    // between use EXPECT, which goes on after a failure, so the restoring line is still reached.
    std::unique_ptr<vnPrompts> previous = vnPrompts::Set(std::move(counting));
    // More than the pixel cap, a resolution that is no number, a folder
    // that does not exist.
    EXPECT_FALSE(view->ExportBitmap(folder + "/big.png", 100000, vnDrawView::kImagePng, nullptr, wxRect()));
    EXPECT_FALSE(
        view->ExportBitmap(folder + "/nan.png", std::nan(""), vnDrawView::kImagePng, nullptr, wxRect()));
    EXPECT_FALSE(view->ExportBitmap(folder + "/none/x.png", 96, vnDrawView::kImagePng, nullptr, wxRect()));
    // A width of zero leaves no image to make.
    EXPECT_FALSE(view->ExportVisibleDrawing(folder + "/zero.png", 0, 100, vnDrawView::kImagePng, nullptr));
    vnPrompts::Set(std::move(previous));
    // Four calls are refused but three messages are expected, so one refusal is reported by its
    // return value alone.
    EXPECT_EQ(messages, 3);
}

TEST_F(DrawViewExportTest, EnvelopesHideDuringADragOnlyWhenTheyAskForIt)
{
    auto traced = Point(1, 1);
    // Adds an envelope over the shared point and returns it, so its state can be asked later. The
    // two envelopes differ just in the hide flag.
    auto make = [&](bool hide) {
        auto envelope = std::make_shared<vnEnvelope>(SymScalar(std::wstring(L"a"), SCReal(0)), SCReal(0),
                                                     SCReal(1), SCReal(2), std::list<vnItemRef>{traced});
        // The display properties are copied, changed and set back on the envelope.
        vnDisplayProperties display = *envelope->GetDisplayProperties();
        display.SetHideDuringDrag(hide);
        envelope->SetDisplayProperties(display);
        Items().Add(envelope);
        return envelope;
    };
    const auto hiding = make(true);
    const auto staying = make(false);
    // True stands for the start of a drag and false for its end; the envelope that was hidden must
    // become active again.
    view->HideEnvelopesOnDrag(true);
    EXPECT_FALSE(hiding->IsActive());
    EXPECT_TRUE(staying->IsActive());
    view->HideEnvelopesOnDrag(false);
    EXPECT_TRUE(hiding->IsActive());
}

TEST_F(DrawViewExportTest, APaintBringsTheAxisItemsInLineWithoutAnUndoEntry)
{
    Paint();
    vnItemRef horizontal, vertical;
    doc->GetAxes(horizontal, vertical);
    // Display kind 11 holds the axes' visibility.
    const bool shown = view->GetAxesProperties().IsVisible(11);
    // The references are weak, so an expired one means that the document holds no such axis item.
    EXPECT_EQ(!horizontal.expired(), shown);
    // Counted after the first paint, so the check below is about what the second paint adds.
    const size_t steps = History().GetCommands().GetCount();
    Paint();
    EXPECT_TRUE(view->AxesItemsInSync());
    EXPECT_EQ(History().GetCommands().GetCount(), steps);
}

} // namespace
