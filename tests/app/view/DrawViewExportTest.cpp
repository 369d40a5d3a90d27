// The drawing view's image export and the entry points that other parts of
// the program call on the view as the model changes.

#include <gtest/gtest.h>

#include <wx/bmpbndl.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <cmath>
#include <cstdio>

#include "doc/items/vnLocus.h"
#include "view/ExportPrompts.h"
#include "view/ViewTestFixture.h"
#include "wxext/vnPrompts.h"

namespace {

// Exercises the view's image, EPS and SVG output on a small figure, along with its handling of
// envelopes and axis items. The usual path is to paint once so that the zoom has its resolution,
// place a segment, export into a temporary folder or an image, and read the result back. Sizes are
// derived from resolution and zoom, and ink is looked for at pixels computed from model points.
// Refused exports are checked for their return value, the messages they show and the files left in
// the folder.
class DrawViewExportTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        wxInitAllImageHandlers();
        // The call creates a file to reserve the name; it is removed so that a folder can be made
        // at the same path.
        folder = wxFileName::CreateTempFileName("corvane-export");
        wxRemoveFile(folder);
        wxMkdir(folder);
    }
    void TearDown() override
    {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        ViewTestFixture::TearDown();
    }
    // The resolution at which a render copies the canvas pixel for pixel:
    // an unzoomed canvas pixel counts as 1/25.4 inch.
    double ScreenResolution() { return 25.4 * Zoom().GetScale().x; }
    // Zoom factor 1 exactly, after the first paint set the resolution.
    void ZoomTo(double factor)
    {
        Paint();
        // ZoomBy is relative, so the wanted factor is divided by the current one: going from 2 to
        // 1 asks for 0.5.
        Zoom().ZoomBy(factor / Zoom().GetScale().x);
    }

    wxString folder;
};

TEST_F(DrawViewExportTest, RenderedSizeFollowsResolutionAndZoomAndTheViewIsLeftAsItWas)
{
    const auto a = Point(0, 0);
    const auto b = Point(2, 1);
    Segment(a, b);
    a->SetSelected(true);
    // k = resolution / 25.4 output pixels per canvas pixel at zoom 1.
    struct Case
    {
        double zoom;
        double resolution;
        wxSize region;
        // Each side becomes (pixels - 1) * k / zoom + 1. In the first row k is 5, so 51 gives 50 *
        // 5 + 1 = 251 and 21 gives 101. At zoom 2 with k = 10, 101 gives 100 * 5 + 1 = 501.
        wxSize expected;
    } cases[] = {{1, 127, {51, 21}, {251, 101}},
                 {1, 254, {101, 51}, {1001, 501}},
                 {2, 254, {101, 51}, {501, 251}},
                 {1, 25.4, {101, 51}, {101, 51}}};
    for (const Case& c : cases) {
        ZoomTo(c.zoom);
        // Pan and scale are taken after zooming and compared after the render, which has to put
        // back whatever it changes for its own drawing.
        const s_vector pan = Zoom().GetPan();
        const SCReal scale = Zoom().GetScale();
        wxImage image;
        ASSERT_TRUE(
            view->RenderImage(image, c.resolution, vnDrawView::kImagePng, wxRect(wxPoint(10, 20), c.region)));
        EXPECT_EQ(image.GetSize(), c.expected) << c.zoom << " " << c.resolution;
        EXPECT_EQ(Zoom().GetPan().x.x, pan.x.x);
        EXPECT_EQ(Zoom().GetScale().x, scale.x);
    }
    // One point is selected and the other is not, so both a lost selection and a spread one would
    // show.
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    // Picking still sees the canvas's shapes.
    EXPECT_TRUE(Hits(b, -1, Pixel(2, 1), 3));
}

TEST_F(DrawViewExportTest, TheWholeCanvasAtScreenResolutionShowsThePicture)
{
    Paint();
    const auto a = Point(-2, -1);
    const auto b = Point(2, 1);
    Segment(a, b);
    const wxImage canvas = Paint();
    wxImage image;
    // An empty rectangle stands for the whole canvas, which is why the size must equal that of the
    // painted image.
    ASSERT_TRUE(view->RenderImage(image, ScreenResolution(), vnDrawView::kImagePng, wxRect()));
    ASSERT_EQ(image.GetSize(), canvas.GetSize());
    // The segment's middle is drawn where the canvas draws it.
    const wxPoint middle = Pixel(0, 0);
    EXPECT_FALSE(IsWhite(At(image, middle)));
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
    EXPECT_GE(written.GetWidth(), 199);
    EXPECT_LE(written.GetHeight(), 200);
    // No file with the added .part may stay beside the finished one.
    EXPECT_FALSE(wxFileExists(path + ".part"));

    // The clipboard form fills the given composite.
    wxDataObjectComposite composite;
    // The path is empty because the image goes into the composite instead of a file.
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
        int Message(const wxString&, const wxString&, long, wxWindow*) override
        {
            ++*count;
            return wxOK;
        }
        // The counter lives in the test, since the prompts object is handed over below and can no
        // longer be reached through its own pointer.
        int* count = nullptr;
    };
    int messages = 0;
    auto counting = std::make_unique<CountingPrompts>();
    counting->count = &messages;
    // Set returns the prompts that were in force; they are kept so that they can be put back.
    std::unique_ptr<vnPrompts> previous = vnPrompts::Set(std::move(counting));
    // More than the pixel cap, a resolution that is no number, a folder
    // that does not exist.
    EXPECT_FALSE(view->ExportBitmap(folder + "/big.png", 100000, vnDrawView::kImagePng, nullptr, wxRect()));
    EXPECT_FALSE(
        view->ExportBitmap(folder + "/nan.png", std::nan(""), vnDrawView::kImagePng, nullptr, wxRect()));
    EXPECT_FALSE(view->ExportBitmap(folder + "/none/x.png", 96, vnDrawView::kImagePng, nullptr, wxRect()));
    EXPECT_FALSE(view->ExportVisibleDrawing(folder + "/zero.png", 0, 100, vnDrawView::kImagePng, nullptr));
    // Putting the old prompts back also destroys the counting ones, while the counter they point
    // to still exists.
    vnPrompts::Set(std::move(previous));
    // Four calls are refused but three messages are counted, so one refusal is told by the return
    // value alone.
    EXPECT_EQ(messages, 3);
}

TEST_F(DrawViewExportTest, TooLargeARenderIsRefusedWithItsSizeBeforeAnythingIsMade)
{
    ZoomTo(1);
    ExportPromptsScope scope;
    // The whole 400 by 300 canvas at 10000 dots per inch: about 157,000 by
    // 118,000 pixels.
    EXPECT_FALSE(view->ExportBitmap(folder + "/big.png", 10000, vnDrawView::kImagePng, nullptr, wxRect()));
    ASSERT_EQ(scope.prompts->messages.size(), 1u);
    // At zoom 1, k is 10000 / 25.4, about 393.70. The width is 399 * k + 1 = 157087.6 and the
    // height 299 * k + 1 = 117717.5, both cut to whole pixels.
    EXPECT_NE(scope.prompts->messages[0].Find("157087 by 117717"), wxNOT_FOUND) << scope.prompts->messages[0];
    EXPECT_FALSE(wxFileExists(folder + "/big.png"));
    wxArrayString files;
    // The folder must be entirely empty, which also rules out a partly written file under another
    // name.
    EXPECT_EQ(wxDir::GetAllFiles(folder, &files), 0u);
}

TEST_F(DrawViewExportTest, EpsFilesCarryTheTitleAndTheRegionsBoundingBox)
{
    ZoomTo(1);
    Segment(Point(-2, -1), Point(2, 1));
    const wxString path = folder + "/figure.eps";
    const wxRect region(100, 50, 200, 100);
    ASSERT_TRUE(view->WriteEps(path, region));
    wxFFile file(path, "rb");
    wxString text;
    ASSERT_TRUE(file.ReadAll(&text));
    EXPECT_TRUE(text.StartsWith("%!PS-Adobe-3.0 EPSF-3.0\n%%Title: Corvane EPS Exported File...\n"));
    // The box lies on the page, with the region's proportions.
    int left = 0, bottom = 0, right = 0, top = 0;
    const int at = text.Find("%%BoundingBox: ");
    ASSERT_NE(at, wxNOT_FOUND);
    // In a scanf format two percent signs match one, so four are needed for the comment's leading
    // pair. The result 4 means that all the numbers were read.
    ASSERT_EQ(sscanf(text.Mid(at).utf8_str(), "%%%%BoundingBox: %d %d %d %d", &left, &bottom, &right, &top),
              4);
    // Page units per canvas pixel; the 1 is added because both edges count. A box 150 wide would
    // give s = 0.75, and then a height and a left edge both near 75.
    const double s = double(right - left + 1) / region.width;
    EXPECT_GT(s, 0.5);
    EXPECT_NEAR(top - bottom + 1, region.height * s, 1.5);
    EXPECT_NEAR(left, region.x * s, 1.5);
    // The page's y axis runs upwards. The region ends at row 150 of 300, so the lower half of the
    // canvas lies beneath it and the box starts above 0.
    EXPECT_GT(bottom, 0);
    EXPECT_NE(text.Find(" lineto"), wxNOT_FOUND);

    // The drawing as a whole, and an unwritable place.
    EXPECT_TRUE(view->WriteEpsOfDrawing(folder + "/drawing.eps"));
    EXPECT_TRUE(wxFileExists(folder + "/drawing.eps"));
    // The scope starts only here, so the single message counted below belongs to the failed write.
    ExportPromptsScope scope;
    EXPECT_FALSE(view->WriteEps(folder + "/none/x.eps", region));
    EXPECT_EQ(scope.prompts->messages.size(), 1u);
    wxArrayString left_over;
    wxDir::GetAllFiles(folder, &left_over, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    // The two files are figure.eps and drawing.eps. Hidden files are listed too, so a leftover of
    // the failed write would be counted.
    EXPECT_EQ(left_over.size(), 2u);
}

TEST_F(DrawViewExportTest, SvgOfTheWholeCanvasRendersBackWithTheFigure)
{
    ZoomTo(1);
    Segment(Point(-2, -1), Point(2, 1));
    const wxImage canvasImage = Paint();
    ExportPromptsScope scope;
    const wxString path = folder + "/figure.svg";
    // This is the scripted answer to the file chooser that the command opens.
    scope.prompts->files = {path};
    Command("FILE_EXPORT_SVG");
    ASSERT_TRUE(wxFileExists(path));
    EXPECT_EQ(scope.prompts->wildcards.at(0), "SVG files (*.svg)|*.svg");
    const wxBitmapBundle bundle = wxBitmapBundle::FromSVGFile(path, wxSize(kWidth, kHeight));
    ASSERT_TRUE(bundle.IsOk());
    // Rendering at the canvas's size lets pixel positions computed for the canvas be looked up
    // directly in the image.
    const wxImage image = bundle.GetBitmap(wxSize(kWidth, kHeight)).ConvertToImage();
    // Ink is opaque and not white; the rest is white or transparent.
    const auto inked = [&](const wxPoint& p) {
        // GetAlpha may be asked only of an image that has an alpha channel, so HasAlpha has to
        // come first.
        const bool opaque = !image.HasAlpha() || image.GetAlpha(p.x, p.y) > 128;
        return opaque && !IsWhite(At(image, p));
    };
    EXPECT_TRUE(inked(Pixel(0, 0)));
    // At x = 1 the segment is at y = 0.5, so (1, -1) lies well away from it.
    EXPECT_FALSE(inked(Pixel(1, -1)));
}

TEST_F(DrawViewExportTest, EnvelopesHideDuringADragOnlyWhenTheyAskForIt)
{
    auto traced = Point(1, 1);
    auto make = [&](bool hide) {
        auto envelope = std::make_shared<vnEnvelope>(SymScalar(std::wstring(L"a"), SCReal(0)), SCReal(0),
                                                     SCReal(1), SCReal(2), std::list<vnItemRef>{traced});
        // The properties are changed on a copy, which takes effect only once it is set back on the
        // envelope.
        vnDisplayProperties display = *envelope->GetDisplayProperties();
        display.SetHideDuringDrag(hide);
        envelope->SetDisplayProperties(display);
        Items().Add(envelope);
        return envelope;
    };
    const auto hiding = make(true);
    const auto staying = make(false);
    view->HideEnvelopesOnDrag(true);
    EXPECT_FALSE(hiding->IsActive());
    // The second envelope differs only in its flag, which shows that the flag decides and not the
    // kind of item.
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
    // An expired reference means that the document holds no such axis item; the item has to exist
    // exactly when the axes are visible.
    EXPECT_EQ(!horizontal.expired(), shown);
    // The count is taken between two paints, so an undo entry added by the second one would show.
    const size_t steps = History().GetCommands().GetCount();
    Paint();
    EXPECT_TRUE(view->AxesItemsInSync());
    EXPECT_EQ(History().GetCommands().GetCount(), steps);
}

} // namespace
