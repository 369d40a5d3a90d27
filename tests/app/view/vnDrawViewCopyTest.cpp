/*
 * Tests what the drawing view puts on the clipboard or into a file, and what it does with pasted
 * content. Copies are mostly filled into a local composite data object, from which the helpers
 * take the bitmap and the SVG text for comparison with the canvas; one test goes through the real
 * clipboard. The paste tests cover image placement, refusal and undo, and a visitor that compares
 * the document before and after a paste to decide which items to select.
 */
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include "doc/items/vnPicture.h"
#include "doc/vnDocItemLookup.h"
#include "draw/RealRect.h"
#include "view/ViewTestFixture.h"
#include "view/vnDrawViewPasteVisitors.h"

namespace {

using DrawViewCopyTest = ViewTestFixture;

TEST_F(DrawViewCopyTest, OutputModeAsksForTransparencyOnlyWhereAKindTakesIt)
{
    // A line at transparency 0 prints directly.
    auto a = Point(0, 0);
    auto b = Point(1, 1);
    auto segment = Segment(a, b);
    // Circles fill semi-transparently by default.
    auto circle = Circle(a, b);
    // The mode is 1 while some item needs transparency and 2 when everything can print directly.
    // The circle's default gives 1, and setting it to 0 gives 2.
    EXPECT_EQ(view->GetOutputMode(), 1);
    circle->GetDisplayProperties()->SetTransparency(0);
    EXPECT_EQ(view->GetOutputMode(), 2);
    // Kinds that take no transparency never count, whatever they hold.
    a->GetDisplayProperties()->SetTransparency(50);
    segment->GetDisplayProperties()->SetTransparency(50);
    EXPECT_EQ(view->GetOutputMode(), 2);
    // A semi-transparent circle does.
    circle->GetDisplayProperties()->SetTransparency(30);
    EXPECT_EQ(view->GetOutputMode(), 1);
    // The circle is made opaque again so that the pictures alone decide the answers that follow.
    circle->GetDisplayProperties()->SetTransparency(0);

    // A picture counts through its image's alpha channel or mask, even at
    // transparency 0.
    wxImage opaque(4, 4);
    opaque.SetRGB(wxRect(0, 0, 4, 4), 200, 30, 30);
    ASSERT_FALSE(doc->AddPictureFromImage(RealRect(10, 10, 20, 20), opaque).expired());
    EXPECT_EQ(view->GetOutputMode(), 2);
    // InitAlpha makes an image without a mask fully opaque, so the single pixel set to 0 is all
    // that makes this picture count.
    wxImage alpha = opaque.Copy();
    alpha.InitAlpha();
    alpha.SetAlpha(0, 0, 0);
    ASSERT_FALSE(doc->AddPictureFromImage(RealRect(40, 10, 20, 20), alpha).expired());
    EXPECT_EQ(view->GetOutputMode(), 1);
}

} // namespace

namespace {

TEST(DrawViewPaste, PastedImagesFitNinetyPercentOfTheCanvasAndAreCentred)
{
    // Ninety percent of the canvas is 720 by 540. An image of 2000 by 100 shrinks by 0.36 to 720
    // by 36 and is centred at ((800 - 720) / 2, (600 - 36) / 2) = (40, 282). One of 100 by 1000
    // shrinks by 0.54 to 54 by 540 at (373, 30). Smaller images are never enlarged, and one
    // without width gives an empty rectangle.
    const wxSize canvas(800, 600);
    const struct
    {
        wxSize image;
        wxRect expected;
    } cases[] = {
        {{2000, 100}, {40, 282, 720, 36}},  // too wide: the width sets the size
        {{100, 100}, {350, 250, 100, 100}}, // fits: kept
        {{100, 1000}, {373, 30, 54, 540}},  // too tall: the height sets the size
        {{0, 100}, {0, 0, 0, 0}},           // nothing to place
    };
    for (const auto& c : cases)
        EXPECT_EQ(vnDrawView::PastedImageRect(c.image, canvas), c.expected) << c.image.x << "x" << c.image.y;
}

TEST_F(DrawViewCopyTest, PastingAnImageAddsOnePictureInOneStep)
{
    Paint();
    const std::size_t items = Items().Size();
    view->PasteImage(wxBitmap(40, 20, 24));
    EXPECT_EQ(Items().Size(), items + 1);
    EXPECT_EQ(CurrentStepName(), "Paste Image");
    view->PasteImage(wxBitmap()); // not a bitmap: nothing
    EXPECT_EQ(Items().Size(), items + 1);
}

} // namespace

namespace {

// The formats a composite offers, by id.
bool Offers(const wxDataObjectComposite& data, const wxDataFormat& format)
{
    // The Get direction asks for formats the composite can deliver, not for those it would accept.
    return data.IsSupported(format, wxDataObject::Get);
}

// Returns an invalid image when the composite holds no bitmap object, so callers check IsOk or the
// size before they read pixels.
wxImage BitmapOf(wxDataObjectComposite& data)
{
    auto* object = dynamic_cast<wxBitmapDataObject*>(data.GetObject(wxDF_BITMAP));
    return object ? object->GetBitmap().ConvertToImage() : wxImage();
}

// Counts a pixel only if all three channels are below 40. The green used for the picture test, (0,
// 200, 0), therefore does not count, while a black frame or handle would.
int BlackPixels(const wxImage& image)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += image.GetRed(x, y) < 40 && image.GetGreen(x, y) < 40 && image.GetBlue(x, y) < 40 ? 1 : 0;
    return count;
}

// Asks for the size first, because GetDataHere writes into a buffer that the caller must have made
// large enough. No data gives an empty string.
std::string SvgOf(wxDataObjectComposite& data)
{
    const wxDataFormat svg("image/svg+xml");
    const size_t size = data.GetDataSize(svg);
    std::string bytes(size, '\0');
    if (size > 0)
        data.GetDataHere(svg, bytes.data());
    return bytes;
}

TEST_F(DrawViewCopyTest, CopyingWithNothingSelectedGivesTheWholeCanvasAsBitmapAndSvgAndKeepsTheModes)
{
    auto a = Point(0, 0);
    Segment(a, Point(2, 1));
    Paint();
    auto mode = std::make_shared<KindMode>(5);
    view->PushMode(mode);
    // Read after the push, so that whatever pushing the mode does to the counters is not charged
    // to the copy. Copying must then add exactly one deactivation and one activation and leave the
    // same mode object current.
    const int activations = mode->activations, deactivations = mode->deactivations;

    wxDataObjectComposite data;
    view->FillCopyDataObjects(&data);
    EXPECT_TRUE(Offers(data, wxDF_BITMAP));
    EXPECT_TRUE(Offers(data, wxDataFormat("image/svg+xml")));
    const wxImage bitmap = BitmapOf(data);
    EXPECT_EQ(bitmap.GetSize(), wxSize(kWidth, kHeight));
    EXPECT_GT(DarkPixels(bitmap), 0);
    const std::string svg = SvgOf(data);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);

    EXPECT_EQ(view->GetMode(), mode);
    EXPECT_EQ(mode->deactivations, deactivations + 1);
    EXPECT_EQ(mode->activations, activations + 1);
}

TEST_F(DrawViewCopyTest, TheCopyDrawingCommandPutsBitmapAndSvgOnTheClipboard)
{
    Segment(Point(0, 0), Point(2, 1));
    Paint();
    Command("EDIT_COPY_DRAWING");
    // The clipboard must be open for the queries and closed again afterwards, as other users are
    // shut out while it is held.
    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("image/svg+xml")));
    wxTheClipboard->Close();
}

TEST_F(DrawViewCopyTest, ACopiedRegionShowsWhatTheCanvasShowsThere)
{
    auto a = Point(0, 0);
    Segment(a, Point(3, 0));
    const wxImage canvas = Paint();
    // The middle of the segment from (0, 0) to (3, 0). The region starts 20 pixels left of it and
    // 15 above, so the line's middle lies at (20, 15) in the copy.
    const wxPoint on = Pixel(1.5, 0);
    const wxRect region(on.x - 20, on.y - 15, 40, 30);
    wxDataObjectComposite data;
    view->FillRegionDataObjects(region.x, region.y, region.width, region.height, &data);
    const wxImage copy = BitmapOf(data);
    ASSERT_EQ(copy.GetSize(), region.GetSize());
    for (const wxPoint& p : {wxPoint(20, 15), wxPoint(5, 15), wxPoint(20, 2)})
        EXPECT_EQ(IsWhite(At(copy, p)), IsWhite(At(canvas, region.GetTopLeft() + p))) << p.x << "," << p.y;
    // Without this the comparison would also pass if copy and canvas were both blank at the three
    // probes.
    EXPECT_FALSE(IsWhite(At(copy, wxPoint(20, 15))));
}

TEST_F(DrawViewCopyTest, SelectedBoxesAreCopiedWithoutHandlesAndStaySelected)
{
    Paint();
    wxImage green(10, 10);
    green.SetRGB(wxRect(0, 0, 10, 10), 0, 200, 0);
    // The picture's box is worked out backwards from the screen, so that it covers 100 by 80
    // pixels at any zoom the fixture sets.
    const s_point corner = Zoom().FromPixelBase(wxPoint(100, 80));
    const s_point far = Zoom().FromPixelBase(wxPoint(200, 160));
    {
        // The undo scope ends with this block, before the picture is selected and copied.
        vnDocUndo undo(doc);
        doc->AddPictureFromImage(RealRect(corner.x.x, corner.y.x, far.x.x - corner.x.x, far.y.x - corner.y.x),
                                 green);
    }
    auto picture = ItemsOf<vnPicture>().front();
    picture->SetSelected(true);
    Paint();
    // Cleared after the picture was added, so that the final check concerns the copy alone.
    // Copying without handles must leave the selection, the handle setting and the export state as
    // they were.
    doc->Modify(false);
    wxDataObjectComposite data;
    view->FillCopyDataObjects(&data);
    const wxImage copy = BitmapOf(data);
    ASSERT_TRUE(copy.IsOk());
    EXPECT_LT(copy.GetWidth(), kWidth); // the selection's neighbourhood only
    EXPECT_EQ(BlackPixels(copy), 0);    // no frame or handles
    EXPECT_TRUE(picture->IsSelected());
    EXPECT_TRUE(picture->GetShowHandles());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(view->IsDrawingForExport());
}

TEST_F(DrawViewCopyTest, WritingAMetafileReplacesAnExistingFile)
{
    Segment(Point(0, 0), Point(1, 1));
    Paint();
    const wxString path = wxFileName::CreateTempFileName("drawing") + ".svg";
    {
        // The block closes the file, so the old contents are on disk before WriteEmf is asked to
        // replace them.
        wxFFile old(path, "wb");
        old.Write(wxString("old contents"));
    }
    // The output is read back as SVG text, whatever the method's name suggests.
    ASSERT_TRUE(view->WriteEmf(path, 10, 10, 200, 150));
    wxFFile file(path, "rb");
    wxString text;
    file.ReadAll(&text);
    EXPECT_TRUE(text.Contains("<svg"));
    EXPECT_FALSE(text.Contains("old contents"));
    // Closed before the removal, because Windows does not delete a file that is still open this
    // way.
    file.Close();
    wxRemoveFile(path);
    // A region without width is refused with false.
    EXPECT_FALSE(view->WriteEmf(path, 0, 0, 0, 10));
}

TEST_F(DrawViewCopyTest, PastingRefusesPicturesBeyondTheStoreLimits)
{
    Paint();
    const std::size_t items = Items().Size();
    // The bitmap holds only 40000 pixels, as many as one of 200 by 200, yet it must add no item.
    view->PasteImage(wxBitmap(40000, 1, 24));
    EXPECT_EQ(Items().Size(), items);
}

// Runs the selecting visitor around a paste that the test supplies as a callable. The items are
// added directly to the document, so no clipboard is needed.
class PastedSelectionTest : public DrawViewCopyTest
{
protected:
    // Pass 0 before the paste, the others after it.
    template <class Paste> void PasteWith(Paste paste)
    {
        vnDoc::ItemLookup lookup(doc);
        // One visitor serves all four walks, because what it learns before the paste is needed
        // afterwards. It holds a pointer to the lookup, which is declared first and so outlives
        // it.
        vnDrawView::SelectPastedItemsVisitor visitor(&lookup);
        doc->VisitItems(visitor, 1);
        paste();
        for (int pass = 1; pass <= 3; ++pass) {
            visitor.SetPass(pass);
            doc->VisitItems(visitor, 1);
        }
    }
};

TEST_F(PastedSelectionTest, APointWithItsLabelSelectsThePoint)
{
    // This point exists before the paste and gives pass 0 an old item to see.
    Point(5, 5);
    vnItemRef point;
    PasteWith([&] { point = doc->AddPoint(s_point(SCReal(1), SCReal(1)), SCReal(0)); });
    ASSERT_FALSE(point.expired());
    EXPECT_TRUE(point.lock()->IsSelected());
    EXPECT_FALSE(doc->FindLabelForPoint(point).lock()->IsSelected());
}

TEST_F(PastedSelectionTest, ASegmentWithItsEndsAndLabelSelectsTheSegmentOnly)
{
    vnItemRef a, b, segment;
    PasteWith([&] {
        a = doc->AddPoint(s_point(SCReal(0), SCReal(0)), SCReal(0));
        b = doc->AddPoint(s_point(SCReal(2), SCReal(0)), SCReal(0));
        segment = doc->AddLineSegment(a, b);
    });
    ASSERT_FALSE(segment.expired());
    EXPECT_TRUE(segment.lock()->IsSelected());
    EXPECT_FALSE(a.lock()->IsSelected());
    EXPECT_FALSE(b.lock()->IsSelected());
    EXPECT_FALSE(doc->FindLabelForPoint(a).lock()->IsSelected());

    // The document now holds two points, their labels and the segment; only the labels count as
    // attached.
    vnDrawView::GetAttachedItemListVisitor attached;
    doc->VisitItems(attached, 1);
    EXPECT_EQ(attached.GetAttachedItemList().size(), 2u); // the two labels
}

} // namespace
