/*
 * Tests that paint a drawing view holding picture, plot, table and text boxes and check the
 * pixels, the recorded part rectangles and the undo history that follow. The fixture helpers place
 * boxes by device pixels, so expectations can be written in pixels although the document stores
 * page coordinates. A paint records the rectangles of an item's parts, so a test calls Paint after
 * a change and before it reads them. Item targets are built directly from a part number, or
 * reached by picking and mouse events. The dialog tests swap in scripted prompts and put the
 * previous ones back at their end. The export tests render SVG, EPS, bitmap and print output and
 * compare it with the window.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/dataobj.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vnTextEditor.h"
#include "doc/items/vnPicture.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "doc/items/vnText.h"
#include "doc/vnVariableContainer.h"
#include "plots/vnPlotEditDialog.h"
#include "plots/vnTable.h"
#include "plots/vnTableEditDialog.h"
#include "support/ExternalTools.h"
#include "support/TestPrompts.h"
#include "support/WxTestEnvironment.h"
#include "view/ViewTestFixture.h"
#include "view/images/vnBoxImages.h"
#include "view/images/vnTextImage.h"
#include "view/vnDrawViewPrintout.h"

// Static initialisation registers the environment before the tests start. Googletest takes
// ownership of the object, so nothing here deletes it.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// Answers every item dialog with a fixed code after letting the test edit it.
class DialogAnswerer : public TestPrompts
{
public:
    // Cancel is the starting answer, so a dialog's changes are accepted only after a test has set
    // wxID_OK itself.
    DialogAnswerer()
    {
        answer = wxID_CANCEL;
        validateOnOk = false;
    }

    // These are references to inherited members, not copies: assigning to edit replaces the script
    // the base class holds, and shown follows its counter.
    std::function<void(wxDialog&)>& edit = script;
    int& shown = dialogsShown;
};

// The image has no alpha channel, which the transparency test needs for its cases without alpha of
// their own.
wxImage SolidImage(int width, int height, const wxColour& colour)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return image;
}

// Fixture for the box tests. The creating helpers return an empty pointer if the item has another
// type or is gone, so tests assert the result before they rely on it.
class BoxImagesTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        Paint(); // the first paint places the page
    }

    // The page rectangle whose device rectangle is the pixel rectangle.
    RealRect PageRect(const wxRect& pixels)
    {
        // The second corner is the last pixel inside the rectangle, not the one past it. For kBox
        // the pixels (100, 80) and (219, 169) are converted, so the page size spans 119 by 89
        // pixel steps and the painted box covers 120 by 90 pixels again. The result fits only the
        // zoom in force at the call.
        const s_point a = Zoom().FromPixelBase(pixels.GetTopLeft());
        const s_point b =
            Zoom().FromPixelBase(pixels.GetTopLeft() + wxPoint(pixels.width - 1, pixels.height - 1));
        return RealRect(a.x.x, a.y.x, b.x.x - a.x.x, b.y.x - a.y.x);
    }
    std::shared_ptr<vnPicture> Picture(const wxRect& pixels, const wxImage& image)
    {
        // The undo object lives until the function returns, so the item is added within its scope.
        vnDocUndo undo(doc);
        return std::dynamic_pointer_cast<vnPicture>(doc->AddPictureFromImage(PageRect(pixels), image).lock());
    }
    std::shared_ptr<vnPlotBox> PlotBox(const wxRect& pixels)
    {
        vnDocUndo undo(doc);
        auto data = std::make_shared<vnPlotData>();
        return std::dynamic_pointer_cast<vnPlotBox>(
            doc->AddPlotBox(PageRect(pixels), data, pixels.width, pixels.height).lock());
    }
    std::shared_ptr<vnTableBox> TableBox(const wxRect& pixels)
    {
        vnDocUndo undo(doc);
        return std::dynamic_pointer_cast<vnTableBox>(
            doc->AddTableBox(PageRect(pixels), std::make_shared<vnTableData>()).lock());
    }
    vnResizeableBoxImage& ImageOf(vnDrawView::ImageKind kind)
    {
        // The cast is unchecked: kind must name an image that derives from vnResizeableBoxImage,
        // as those for picture, plot, table and text boxes do.
        return *static_cast<vnResizeableBoxImage*>(view->GetImage(kind));
    }
    std::set<int> Parts(const vnItemRef& item)
    {
        // Reads what the latest paint recorded, so a change to the item shows up only after
        // another Paint. An item without a recorder gives an empty set, and the comparison then
        // fails with a readable difference.
        const ShapeRecorder* shapes = Shapes(item);
        std::set<int> ids = shapes ? shapes->GetTargetIds() : std::set<int>();
        ids.erase(0); // the recorder's starting part, left empty
        return ids;
    }
    std::shared_ptr<vnItemTarget> Target(vnDrawView::ImageKind kind, const vnItemRef& item, int part)
    {
        // Built straight from the part number with an empty rectangle, so a test can address a
        // handle without painting or picking first.
        return ImageOf(kind).CreateTarget(item, wxRect(), part);
    }
    // Pins of two plain colours, so that a screenshot tells them apart.
    void ColouredPins(vnDrawView::ImageKind kind)
    {
        // The order matters: the first bitmap is shown while the box is pinned and the second
        // while it is not, as the click test sees when blue turns to red. Twelve pixels a side
        // also fix where that test looks for the pin's middle.
        ImageOf(kind).SetPinBitmaps(
            {wxBitmap(SolidImage(12, 12, *wxRED)), wxBitmap(SolidImage(12, 12, *wxBLUE))});
    }

    // Holds the prompts that a test's own answerer replaced, until the test hands them back at its
    // end. It stays empty in tests that open no dialog.
    std::unique_ptr<vnPrompts> m_kept;
};

// Its last pixel is (219, 169), which is what GetRight and GetBottom return, since wxRect counts
// both ends as inside.
const wxRect kBox(100, 80, 120, 90);

TEST_F(BoxImagesTest, OnlyASelectedBoxWithHandlesShownDrawsFrameHandlesAndPin)
{
    const auto picture = Picture(kBox, SolidImage(40, 30, *wxGREEN));
    ASSERT_TRUE(picture);
    Paint();
    // Part 16 is the box itself, the one part recorded while it is not selected.
    EXPECT_EQ(Parts(picture), (std::set<int>{16}));
    const wxRect r = Shapes(picture)->GetBounds(16);
    EXPECT_EQ(r, kBox);

    picture->SetSelected(true);
    Paint();
    // The numbers from 17 to 26 are 16 plus the flags of the edges a handle moves. 21 is 16 + 1 +
    // 4, the top-left corner, and 26 is 16 + 2 + 8, the bottom-right one. 19 is absent because 1
    // and 2 stand for opposite edges, which no handle moves together.
    EXPECT_EQ(Parts(picture), (std::set<int>{16, 17, 18, 20, 21, 22, 24, 25, 26, 32}));
    // Handles are 7 x 7 about the corners and edge middles.
    EXPECT_EQ(Shapes(picture)->GetBounds(26), wxRect(kBox.GetRight() - 3, kBox.GetBottom() - 3, 7, 7));
    // This gives pixels 97 to 103 across and 77 to 83 down, so the handle's middle is the corner
    // pixel (100, 80). The bottom-right one runs from 216 to 222 about 219 in the same way.
    EXPECT_EQ(Shapes(picture)->GetBounds(21), wxRect(kBox.x - 3, kBox.y - 3, 7, 7));

    // The picture stays selected; switching the handles off is enough to bring the recorded parts
    // back to the box alone.
    picture->SetShowHandles(false);
    Paint();
    EXPECT_EQ(Parts(picture), (std::set<int>{16}));
}

TEST_F(BoxImagesTest, HandleTargetsGrabTheirEdgesAndOnlyTheGrabbedOneIsSelectedOrHighlighted)
{
    const auto picture = Picture(kBox, SolidImage(40, 30, *wxGREEN));
    const auto corner = Target(vnDrawView::kPictureImage, picture, 25);
    corner->SetSelected(true);
    // The flags are the part number less 16: 25 - 16 = 9. They are kept on the picture and not in
    // the target, which is why the new targets made in the loop below agree on which part is
    // grabbed.
    EXPECT_EQ(picture->GetHandleFlags(), 9);
    for (int part : {16, 17, 18, 20, 21, 22, 24, 25, 26})
        EXPECT_EQ(Target(vnDrawView::kPictureImage, picture, part)->IsSelected(), part == 25) << part;

    const vnItemImage& image = ImageOf(vnDrawView::kPictureImage);
    // Only the return value matters here, so both pointers are null. The flags still stand at 9,
    // so part 22, whose flags are 6, is not highlighted, while the box itself is, as it is
    // whenever some handle is grabbed.
    EXPECT_FALSE(image.GetColour(picture, 22, nullptr, nullptr));
    EXPECT_TRUE(image.GetColour(picture, 16, nullptr, nullptr));
    picture->SetHandleFlags(6);
    EXPECT_TRUE(image.GetColour(picture, 22, nullptr, nullptr));

    // Deselecting clears all the flags and not just those of the part it is called on: the flags
    // were 6 and part 18 stands for 2, yet 0 is left.
    Target(vnDrawView::kPictureImage, picture, 18)->SetSelected(false);
    EXPECT_EQ(picture->GetHandleFlags(), 0);
    EXPECT_FALSE(image.GetColour(picture, 16, nullptr, nullptr));
    // 15 is 1 + 2 + 4 + 8, all four edges at once, and that counts as the box itself being
    // selected. With 9 above, part 16 was not.
    picture->SetHandleFlags(15);
    EXPECT_TRUE(Target(vnDrawView::kPictureImage, picture, 16)->IsSelected());
    EXPECT_FALSE(Target(vnDrawView::kPictureImage, picture, 16)->AllowsValueEdit());
}

TEST_F(BoxImagesTest, ClickingThePinOfAnAnchoredBoxPinsItInOneUndoStep)
{
    ColouredPins(vnDrawView::kPictureImage);
    const auto picture = Picture(kBox, SolidImage(40, 30, *wxGREEN));
    // The properties are changed in a copy and set back as a whole, a pattern the other style
    // changes here follow too.
    vnDisplayProperties anchored = picture->displayProperties;
    anchored.SetPinned(false);
    picture->SetDisplayProperties(anchored);
    picture->SetSelected(true);
    StartHistory();
    // The anchored pin (blue) sits above and left of the top-left corner.
    const wxPoint pin(kBox.x - 3 - 6, kBox.y - 3 - 6);
    // The probed pixel is (91, 71): 3 pixels from the corner to the outer edge of its 7 x 7
    // handle, then 6 more to about the middle of the 12 x 12 pin. This paint is also the first one
    // with the picture selected, so it is the one that records the pin for the picking below.
    wxColour before = At(Paint(), pin);
    EXPECT_GT(before.Blue(), 200);
    EXPECT_LT(before.Red(), 60);

    const auto target = view->PickItemTarget(pin, 2, vnDrawView::kPickSelectedFirst);
    ASSERT_TRUE(target);
    target->OnActivate(doc);
    EXPECT_TRUE(picture->displayProperties.IsPinned(22));
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Pin item");
    const wxColour after = At(Paint(), pin);
    EXPECT_GT(after.Red(), 200);
    EXPECT_LT(after.Blue(), 60);
}

TEST_F(BoxImagesTest, DraggingTheBottomRightHandleResizesTheBox)
{
    const auto picture = Picture(kBox, SolidImage(40, 30, *wxGREEN));
    Paint();
    // The point lies 30 pixels inside the box, well away from the edges, so the click selects the
    // picture.
    Click(wxPoint(kBox.x + 30, kBox.y + 30));
    ASSERT_TRUE(picture->IsSelected());
    // Handles are recorded only when a selected box is painted. Without this second paint there
    // would be no bottom-right handle for the drag to catch.
    Paint();
    const RealRect before = picture->GetRectangle();
    const wxPoint handle(kBox.GetRight(), kBox.GetBottom());
    Drag(handle, handle + wxPoint(40, 20));
    Idle();
    const RealRect after = picture->GetRectangle();
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    // Forty pixels on 120 make the box about 1.33 times as wide, and twenty on 90 about 1.22 times
    // as high. The limits of 1.2 and 1.1 leave some slack, while the top-left corner has to stay
    // put.
    EXPECT_GT(after.width, before.width * 1.2);
    EXPECT_GT(after.height, before.height * 1.1);
}

TEST_F(BoxImagesTest, PictureTransparencyScalesTheAlphaItHasOrGivesOne)
{
    struct Case
    {
        int transparency;
        int ownAlpha; // -1: none
        int expected;
    };
    // The expected alpha is the image's own, or 255 if it has none, times (100 - transparency) /
    // 100 with the fraction dropped. So 255 * 50 / 100 = 127.5 gives 127, and 200 * 50 / 100 gives
    // 100.
    const Case cases[] = {{50, -1, 127}, {0, -1, 255}, {100, -1, 0}, {50, 200, 100}, {0, 200, 200}};
    for (const Case& c : cases) {
        wxImage image = SolidImage(3, 2, *wxRED);
        if (c.ownAlpha >= 0) {
            image.InitAlpha();
            // Six is the 3 x 2 pixels of the image, one alpha byte for a pixel.
            for (int i = 0; i < 6; ++i)
                image.GetAlpha()[i] = static_cast<unsigned char>(c.ownAlpha);
        }
        ApplyPictureTransparency(image, c.transparency);
        // An alpha channel is expected even at transparency 0, where an image without one gets 255
        // throughout. The check must come first, as GetAlpha at a position needs the channel to
        // exist.
        ASSERT_TRUE(image.HasAlpha());
        EXPECT_EQ(image.GetAlpha(2, 1), c.expected) << c.transparency << " " << c.ownAlpha;
    }
}

TEST_F(BoxImagesTest, AMissingPictureDrawsNothingButRecordsItsBox)
{
    vnDocUndo undo(doc);
    const auto picture = std::dynamic_pointer_cast<vnPicture>(doc->AddPicture(PageRect(kBox)).lock());
    ASSERT_TRUE(picture);
    const wxImage image = Paint();
    // This is pixel (160, 125), the middle of the box. It has to stay white, yet the box is still
    // recorded as part 16.
    EXPECT_TRUE(IsWhite(At(image, wxPoint(kBox.x + 60, kBox.y + 45))));
    EXPECT_EQ(Shapes(picture)->GetBounds(16), kBox);
}

TEST_F(BoxImagesTest, PlotAreaIsTheBoxInsetFiveAndTheTitleTakesRoomOnlyWhenItFits)
{
    const auto box = PlotBox(wxRect(50, 50, 60, 60));
    ASSERT_TRUE(box);
    Paint();
    // Five pixels go from each side: 50 + 5 = 55 for the corner and 60 - 10 = 50 for the size.
    EXPECT_EQ(box->GetPlotArea(), wxRect(55, 55, 50, 50));
    EXPECT_EQ(Shapes(box)->GetBounds(16), wxRect(50, 50, 60, 60));

    PlotStyle style = box->displayProperties.GetPlotStyle(30);
    style.title = "Heights";
    style.titleFont = *wxNORMAL_FONT;
    vnDisplayProperties props = box->displayProperties;
    props.SetPlotStyle(style);
    box->SetDisplayProperties(props);
    Paint();
    EXPECT_GT(box->GetPlotArea().y, 55);
    // 55 + 50 - 1 = 104 is the last row of the area without a title. The title pushes the top down
    // and leaves the bottom where it was.
    EXPECT_EQ(box->GetPlotArea().GetBottom(), 104);

    // The style keeps its title, but at 20 pixels high the insets leave only 10 rows. The title is
    // then given no room and the area starts at 50 + 5 = 55 again.
    box->SetRectangle(PageRect(wxRect(50, 50, 200, 20)));
    Paint();
    EXPECT_EQ(box->GetPlotArea().y, 55);
}

TEST_F(BoxImagesTest, TinyBoxesSkipTheRenderingAndStillRecordTheirBox)
{
    // With five pixels taken off at either side, an 8 pixel plot box would be left with 8 - 10 =
    // -2, so there is no area to render. The box must be recorded all the same.
    const auto plot = PlotBox(wxRect(50, 50, 8, 8));
    const auto table = TableBox(wxRect(150, 50, 3, 3));
    Paint();
    EXPECT_EQ(Shapes(plot)->GetBounds(16), wxRect(50, 50, 8, 8));
    EXPECT_EQ(Shapes(table)->GetBounds(16), wxRect(150, 50, 3, 3));
}

TEST_F(BoxImagesTest, AFullyTransparentTableIsWhiteInside)
{
    const auto table = TableBox(wxRect(60, 60, 200, 120));
    ASSERT_TRUE(table);
    vnDisplayProperties props = table->displayProperties;
    props.SetTransparency(100);
    table->SetDisplayProperties(props);
    const wxImage image = Paint();
    int dark = 0;
    // The scan stays four pixels inside the box, x from 64 to 255 out of 60 to 259 and y from 64
    // to 175 out of 60 to 179, so an outline at the edge does not count.
    for (int y = 64; y < 176; ++y)
        for (int x = 64; x < 256; ++x)
            dark += IsWhite(At(image, wxPoint(x, y))) ? 0 : 1;
    EXPECT_EQ(dark, 0);

    // The counter-check: the same table painted opaque does leave dark pixels. Without it, the
    // zero above would also pass for a table that draws nothing at all.
    props.SetTransparency(0);
    table->SetDisplayProperties(props);
    EXPECT_GT(DarkPixels(Paint()), 0);
}

// The SVG outputs (the drawing's file, a region's file, the clipboard's
// picture) show inside plot, table and picture boxes what the screen does:
// the plot's axes, the picture's colour, the table's cells pixel for pixel.
TEST_F(BoxImagesTest, SvgPicturesShowWhatTheScreenShowsInsideTheBoxes)
{
    REQUIRE_TOOL("rsvg-convert");
    const wxRect plotBox(40, 40, 200, 150), pictureBox(260, 40, 60, 60), tableBox(40, 200, 300, 90);
    ASSERT_TRUE(PlotBox(plotBox));
    ASSERT_TRUE(Picture(pictureBox, SolidImage(8, 8, *wxRED)));
    // A table of a² for a = 1, 2, 3: a variable a of its own, drawn nowhere.
    const auto p = Point(0, 0), q = Point(2, 0);
    const vnItemPtr length =
        doc->AddDistanceConstraint(p, q, vnValueRef(SymExpression(SymScalar(L"a", SCReal(2))), 0)).lock();
    ASSERT_TRUE(length);
    // Hidden, the points and the constraint add no marks of their own to the dark pixels counted
    // below.
    for (const vnItemPtr& item : {vnItemPtr(p), vnItemPtr(q), length})
        Hide(item);
    vnVariable a;
    ASSERT_TRUE(Variables().Find(L"a", a));
    const auto table = TableBox(tableBox);
    ASSERT_TRUE(table);
    const std::shared_ptr<vnTableData> rows = table->GetTableData();
    ASSERT_TRUE(rows);
    rows->SetVariable(a);
    // Three rows from 1 to 3, both ends included, give a step of (3 - 1) / (3 - 1) = 1.
    rows->rowCount = 3;
    rows->start = 1;
    rows->end = 3;
    // The symbol carries the value 2, but the table puts the row's own value in its place: the
    // last row, a = 3, reads 9 and not 4.
    vnResult square(SymExpression(SymScalar(L"a", SCReal(2)) * SymScalar(L"a", SCReal(2))), kResultComplete);
    square.name = SCName(L"f");
    rows->AddResult(square);
    table->SetTableData(rows);
    ASSERT_TRUE(table->GetTable());
    ASSERT_EQ(table->GetTable()->GetNumberRows(), 3);
    ASSERT_EQ(table->GetTable()->GetCellValue(2, 1), "9.000000");

    const wxImage screen = Paint();
    // Both rectangles keep off the outlines, by ten pixels in the plot and four in the table, so a
    // bare frame cannot satisfy the counts.
    const wxRect inside(plotBox.x + 10, plotBox.y + 10, plotBox.width - 20, plotBox.height - 20);
    const wxRect cells(tableBox.x + 4, tableBox.y + 4, tableBox.width - 8, tableBox.height - 8);
    const auto darkIn = [](const wxImage& image, const wxRect& r) {
        int dark = 0;
        for (int y = r.y; y < r.GetBottom(); ++y)
            for (int x = r.x; x < r.GetRight(); ++x)
                dark += IsWhite(At(image, wxPoint(x, y))) ? 0 : 1;
        return dark;
    };
    // Pixels of the rectangle whose colour differs between the two images
    // (the second read at the offset).
    const auto differing = [](const wxImage& first, const wxImage& second, const wxRect& r, const wxPoint& offset) {
        int count = 0;
        for (int y = r.y; y < r.GetBottom(); ++y)
            for (int x = r.x; x < r.GetRight(); ++x) {
                const wxColour one = At(first, wxPoint(x, y)), two = At(second, wxPoint(x, y) - offset);
                // The differences of the three channels are added before the comparison, and a
                // pixel counts once the sum passes 96. A shift of 30 in each channel makes 90 and
                // is let through, which allows for a renderer that smooths edges differently.
                count += std::abs(one.Red() - two.Red()) + std::abs(one.Green() - two.Green()) +
                                     std::abs(one.Blue() - two.Blue()) >
                                 96
                             ? 1
                             : 0;
            }
        return count;
    };
    // The screen is checked first, because the comparisons with the files would mean little if the
    // window itself showed nothing.
    ASSERT_GT(darkIn(screen, inside), 0) << "the screen shows the plot's axes";
    // The grid's lines and the digits of its cells.
    ASSERT_GT(darkIn(screen, cells), 200) << "the screen shows the table's cells";

    const tools::TempDir folder;
    const std::string whole = folder / "whole.svg", region = folder / "region.svg";
    ASSERT_TRUE(view->WriteSvg(whole));
    ASSERT_TRUE(view->WriteEmf(region, 20, 20, 340, 275));
    wxDataObjectComposite clipboard;
    view->FillDrawingDataObjects(&clipboard);
    const wxDataFormat svgFormat("image/svg+xml");
    ASSERT_TRUE(clipboard.IsSupported(svgFormat));
    // GetDataHere fills the buffer without knowing its length, so the string must first be given
    // the size the object reports.
    std::string copied(clipboard.GetDataSize(svgFormat), '\0');
    ASSERT_TRUE(clipboard.GetDataHere(svgFormat, copied.data()));
    const std::string copy = folder / "copy.svg";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is read. Binary mode keeps the bytes as they were copied.
    std::ofstream(copy, std::ios::binary) << copied;

    // The origin is the window pixel that lands in the picture's top-left corner. For the region
    // it is (20, 20), so the middle of the picture box, window pixel (290, 70), is looked up at
    // (270, 50).
    const struct
    {
        std::string path;
        wxPoint origin;
    } outputs[] = {{whole, wxPoint(0, 0)}, {region, wxPoint(20, 20)}, {copy, wxPoint(0, 0)}};
    for (const auto& o : outputs) {
        const std::string text = tools::ReadAll(o.path);
        // Nothing is linked to a file beside the picture.
        EXPECT_EQ(text.find(".png\""), std::string::npos) << o.path;
        EXPECT_NE(text.find("data:image/png;base64,"), std::string::npos) << o.path;
        const std::string png = o.path + ".png";
        // Starts at a failure value, so that only a status of 0 reported by the tool passes.
        int status = -1;
        const std::string said =
            // At the 72 dpi the pictures are written at: one pixel for one.
            tools::Output("rsvg-convert", {"-d", "72", "-p", "72", "-b", "white", "-o", png, o.path},
                          png + ".log", &status);
        ASSERT_EQ(status, 0) << said;
        const wxImage rendered(wxString::FromUTF8(png));
        ASSERT_TRUE(rendered.IsOk()) << o.path;
        const wxRect plotted(inside.GetTopLeft() - o.origin, inside.GetSize());
        // Half the screen's count is enough, since thin lines may come out lighter in another
        // renderer.
        EXPECT_GT(darkIn(rendered, plotted), darkIn(screen, inside) / 2) << o.path;
        const wxColour centre = At(rendered, wxPoint(pictureBox.x + 30, pictureBox.y + 30) - o.origin);
        EXPECT_TRUE(centre.Red() > 200 && centre.Green() < 60 && centre.Blue() < 60) << o.path;
        // The table's picture as the screen shows it, cells and all.
        const wxRect shown = cells.Intersect(wxRect(o.origin, rendered.GetSize()));
        EXPECT_GT(darkIn(rendered, wxRect(shown.GetTopLeft() - o.origin, shown.GetSize())),
                  darkIn(screen, shown) * 9 / 10)
            << o.path;
        // At most two pixels in a hundred may differ: for the full 292 x 82 cells that is 23944 /
        // 50, or 478. The count of dark pixels above guards against a picture that is merely pale.
        EXPECT_LT(differing(screen, rendered, shown, o.origin), shown.width * shown.height / 50) << o.path;
    }
}

// Every picture that leaves the view shows the figure as its reader sees it:
// a selected plot and segment come out without the selection's colour and
// without the box's handles and pin, in SVG and EPS files, image files, the
// clipboard's pictures and the printed page. In SVG the plot is drawn as
// lines and text, not embedded as a bitmap of the window's resolution.
TEST_F(BoxImagesTest, ExportsShowNeitherTheSelectionNorTheHandlesAndSvgDrawsPlotsAsVectors)
{
    REQUIRE_TOOL("rsvg-convert");
    REQUIRE_TOOL("gs");
    const wxRect plotBox(60, 50, 200, 150);
    const auto plot = PlotBox(plotBox);
    ASSERT_TRUE(plot);
    ColouredPins(vnDrawView::kPlotBoxImage);
    const auto p = Point(-3, -2.5), q = Point(3, -2.5);
    const auto segment = Segment(p, q);
    ASSERT_TRUE(segment);
    for (const vnItemPtr& end : {vnItemPtr(p), vnItemPtr(q)})
        Hide(end);
    // Painted before anything is selected. The marks are found as the difference between this
    // image and the next, so the order of the two paints matters.
    const wxImage plain = Paint();
    plot->SetSelected(true);
    segment->SetSelected(true);
    const wxImage marked = Paint();

    // The colours the selection adds on the screen: its highlight and the
    // pin (black handles aside, which a figure's lines share).
    const auto coloured = [](const wxColour& c) {
        // The spread between the strongest and weakest channel is 0 for black, white and grey, so
        // those are ruled out, while plain red or blue has a spread of 255.
        return std::max({c.Red(), c.Green(), c.Blue()}) - std::min({c.Red(), c.Green(), c.Blue()}) > 60;
    };
    std::vector<wxColour> marks;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const wxColour c = At(marked, wxPoint(x, y));
            // A colour is kept once, and only if the unselected image shows another colour at the
            // same pixel, so colours that belong to the figure there are not taken for marks.
            if (coloured(c) && c != At(plain, wxPoint(x, y)) &&
                std::find(marks.begin(), marks.end(), c) == marks.end())
                marks.push_back(c);
        }
    ASSERT_FALSE(marks.empty()) << "the window shows the selection";
    // If the background were among the marks, almost any picture would seem to show the selection.
    ASSERT_TRUE(std::none_of(marks.begin(), marks.end(),
                             [&](const wxColour& m) { return m == At(plain, wxPoint(0, 0)); }));
    // Pixels of a picture in one of those colours.
    const auto markPixels = [&](const wxImage& image) {
        int n = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                const wxColour c(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
                if (!coloured(c))
                    continue;
                // The match is loose, with a summed channel difference below 60, so a mark blended
                // a little by a renderer is still found. The break makes a pixel count once even
                // if it is close to several marks.
                for (const wxColour& m : marks)
                    if (std::abs(c.Red() - m.Red()) + std::abs(c.Green() - m.Green()) +
                            std::abs(c.Blue() - m.Blue()) <
                        60) {
                        ++n;
                        break;
                    }
            }
        return n;
    };
    // Shows that the counter does find the marks in the window, which gives the zeros expected
    // below their meaning.
    ASSERT_GT(markPixels(marked), 100);

    const tools::TempDir folder;
    // The arguments are taken by value because the output options are appended to them.
    const auto draw = [&](const std::string& path, std::vector<std::string> args) {
        const std::string png = path + ".png";
        args.insert(args.end(), {"-o", png, path});
        int status = -1;
        const std::string said = tools::Output("rsvg-convert", args, png + ".log", &status);
        // An ASSERT cannot be used in a function that returns a value. If rendering fails, the
        // image returned is not valid and the IsOk checks further down stop the test.
        EXPECT_EQ(status, 0) << said;
        return wxImage(wxString::FromUTF8(png));
    };
    std::vector<std::pair<std::string, wxImage>> pictures;
    std::vector<std::string> svgs;
    // The SVG files of the drawing and of a region.
    const std::string whole = folder / "whole.svg", region = folder / "region.svg";
    ASSERT_TRUE(view->WriteSvg(whole));
    ASSERT_TRUE(view->WriteEmf(region, 20, 20, 340, 260));
    svgs.insert(svgs.end(), {whole, region});
    // The clipboard's pictures of the drawing and of the selection.
    for (const bool selection : {false, true}) {
        wxDataObjectComposite copied;
        if (selection)
            view->FillCopyDataObjects(&copied);
        else
            view->FillDrawingDataObjects(&copied);
        const wxDataFormat svgFormat("image/svg+xml");
        ASSERT_TRUE(copied.IsSupported(svgFormat)) << selection;
        std::string bytes(copied.GetDataSize(svgFormat), '\0');
        ASSERT_TRUE(copied.GetDataHere(svgFormat, bytes.data()));
        const std::string path = folder / (selection ? "selection.svg" : "drawing.svg");
        std::ofstream(path, std::ios::binary) << bytes;
        svgs.push_back(path);
        // The bitmap is rebuilt from the raw bytes the clipboard object hands out, so the check
        // covers what a receiving program would get.
        wxBitmapDataObject bitmap;
        ASSERT_TRUE(copied.IsSupported(bitmap.GetFormat())) << selection;
        std::string pixels(copied.GetDataSize(bitmap.GetFormat()), '\0');
        ASSERT_TRUE(copied.GetDataHere(bitmap.GetFormat(), pixels.data()));
        ASSERT_TRUE(bitmap.SetData(pixels.size(), pixels.data()));
        pictures.emplace_back(selection ? "copied selection" : "copied drawing",
                              bitmap.GetBitmap().ConvertToImage());
    }
    for (const std::string& svg : svgs) {
        const std::string text = tools::ReadAll(svg);
        // The drawing holds just a plot and a segment here, so no embedded bitmap is expected,
        // unlike the test above, whose files must contain one.
        EXPECT_EQ(text.find("data:image/png"), std::string::npos) << svg << ": the plot is no bitmap";
        pictures.emplace_back(svg, draw(svg, {"-d", "72", "-p", "72", "-b", "white"}));
    }
    // The plot's axes and numbers are in the drawing's SVG, four times as
    // sharp at four times the size.
    const wxImage sharp = draw(whole, {"-z", "4", "-b", "white"});
    ASSERT_TRUE(sharp.IsOk());
    int dark = 0;
    // At four times the size the box runs from (240, 200), and the 40 pixels left out at the edges
    // are ten on the screen. Scanned are x from 280 to 995 and y from 240 to 755.
    for (int y = plotBox.y * 4 + 40; y < plotBox.GetBottom() * 4 - 40; ++y)
        for (int x = plotBox.x * 4 + 40; x < plotBox.GetRight() * 4 - 40; ++x)
            dark += sharp.GetRed(x, y) < 100 ? 1 : 0;
    EXPECT_GT(dark, 400) << "the plot's axes drawn at the picture's size";
    // EPS, read back by Ghostscript.
    const std::string eps = folder / "figure.eps";
    ASSERT_TRUE(view->WriteEps(eps, wxRect(0, 0, kWidth, kHeight)));
    const std::string epsPng = eps + ".png";
    int status = -1;
    const std::string said = tools::Output(
        "gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r72", "-o", epsPng, eps},
        epsPng + ".log", &status);
    ASSERT_EQ(status, 0) << said;
    pictures.emplace_back("EPS", wxImage(wxString::FromUTF8(epsPng)));
    // Image files at two resolutions, one the HTML page's.
    for (const int dpi : {96, 300}) {
        const std::string png = folder / ("figure" + std::to_string(dpi) + ".png");
        ASSERT_TRUE(view->ExportBitmap(png, dpi, vnDrawView::kImagePng, nullptr, wxRect()));
        pictures.emplace_back(png, wxImage(wxString::FromUTF8(png)));
    }
    // The printed page.
    {
        // A4 in millimetres.
        doc->GetPageSetupData().SetPaperSize(wxSize(210, 297));
        const std::unique_ptr<vnDrawView::Printout> printout(
            view->CreatePrintout(vnDrawView::Printout::kDirect));
        ASSERT_TRUE(printout);
        const wxSize page(800, 1100);
        wxBitmap bitmap(page.x, page.y, 24);
        {
            // The inner block ends the memory DC's life, and with it its hold on the bitmap,
            // before the bitmap is converted to an image.
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            printout->SetDC(&memory);
            printout->SetPPIScreen(96, 96);
            printout->SetPPIPrinter(96, 96);
            printout->SetPageSizePixels(page.x, page.y);
            // Pixels at 96 to the inch turned into millimetres, x * 25.4 / 96 written in whole
            // numbers: 800 gives 211 and 1100 gives 291.
            printout->SetPageSizeMM(page.x * 254 / 960, page.y * 254 / 960);
            EXPECT_TRUE(printout->OnPrintPage(1));
            // The printout outlives the DC, so its pointer is cleared before the DC is destroyed.
            printout->SetDC(nullptr);
        }
        pictures.emplace_back("printed page", bitmap.ConvertToImage());
    }

    for (const auto& [name, image] : pictures) {
        ASSERT_TRUE(image.IsOk()) << name;
        EXPECT_EQ(markPixels(image), 0) << name << " shows the selection or the pin";
    }
    // The window shows the selection as before.
    EXPECT_TRUE(plot->IsSelected() && plot->GetShowHandles() && segment->IsSelected());
    // Exporting must leave the selection and the handles in place, so a new paint has to show as
    // many marked pixels as the one before the exports.
    EXPECT_EQ(markPixels(Paint()), markPixels(marked));
}

TEST_F(BoxImagesTest, APictureActivatedForEditingLeavesNoUndoEntry)
{
    const auto picture = Picture(kBox, SolidImage(40, 30, *wxGREEN));
    StartHistory();
    const size_t steps = History().GetCount();
    // No edit request comes back for a picture, and the attempt must not leave an empty step for
    // the user to undo.
    EXPECT_FALSE(Target(vnDrawView::kPictureImage, picture, 16)->CreateEditRequestAt(doc, Zoom()));
    EXPECT_EQ(History().GetCount(), steps);
}

TEST_F(BoxImagesTest, PlotAndTableDialogsEditACopyThatOnlyOkApplies)
{
    // The edit windows' toolbars.
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    ASSERT_TRUE(source);
    // The resource object is shared by the whole process, so the toolbars are loaded only if an
    // earlier test has not done so.
    if (!wxXmlResource::Get()->GetResourceNode("PLOT_EDIT_TOOLBAR")) {
        wxXmlResource::Get()->InitAllHandlers();
        for (const char* file : {"/res/vn_plot_dialog.xrc", "/res/vn_table_dialog.xrc"})
            ASSERT_TRUE(wxXmlResource::Get()->Load(wxString(source) + file));
    }
    // Ownership goes to the prompts below, and the plain pointer is kept to steer the answers. It
    // is valid until the previous prompts are set again at the end of the test.
    auto* answerer = new DialogAnswerer;
    m_kept = vnPrompts::Set(std::unique_ptr<vnPrompts>(answerer));
    const auto plot = PlotBox(wxRect(40, 40, 100, 80));
    const auto table = TableBox(wxRect(200, 40, 100, 80));
    StartHistory();
    // Taken after both boxes exist, so the difference found later comes from the dialogs alone.
    const size_t steps = History().GetCount();
    // One script serves both dialogs: the cast that does not fit gives null and its change is
    // skipped.
    answerer->edit = [](wxDialog& dialog) {
        if (auto* p = dynamic_cast<vnPlotEditDialog*>(&dialog))
            p->GetPlotData()->plotStyle.title = "Changed";
        if (auto* t = dynamic_cast<vnTableEditDialog*>(&dialog))
            t->GetTableData()->textStyle.title = "Changed";
    };

    answerer->answer = wxID_CANCEL;
    Target(vnDrawView::kPlotBoxImage, plot, 16)->CreateEditRequestAt(doc, Zoom());
    Target(vnDrawView::kTableBoxImage, table, 16)->CreateEditRequestAt(doc, Zoom());
    // Proves that both dialogs did open and the script could make its changes; otherwise the
    // unchanged titles below would show nothing.
    EXPECT_EQ(answerer->shown, 2);
    EXPECT_EQ(plot->GetPlotData()->plotStyle.title, "");
    EXPECT_EQ(table->GetTableData()->textStyle.title, "");
    EXPECT_EQ(History().GetCount(), steps);

    answerer->answer = wxID_OK;
    Target(vnDrawView::kPlotBoxImage, plot, 16)->CreateEditRequestAt(doc, Zoom());
    // The name has to be read before the table is edited, as only the latest command can be asked
    // for.
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Edit Plot");
    Target(vnDrawView::kTableBoxImage, table, 16)->CreateEditRequestAt(doc, Zoom());
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Edit Table");
    // The script changed the title in the dialog's plot data, yet it is read here from the box's
    // display properties: accepting the dialog carries the style over to them.
    EXPECT_EQ(plot->displayProperties.GetPlotStyle(30).title, "Changed");
    EXPECT_EQ(table->displayProperties.GetTableStyle(31).title, "Changed");
    // One step for each accepted dialog, and none from the two that were cancelled.
    EXPECT_EQ(History().GetCount(), steps + 2);
    // Putting the old prompts back also ends the life of the answerer, so its pointer must not be
    // used after this line.
    vnPrompts::Set(std::move(m_kept));
}

// ---- Text boxes ----

class TextImageTest : public BoxImagesTest
{
protected:
    std::shared_ptr<vnText> TextBox(const wxRect& pixels, const wxString& html)
    {
        vnDocUndo undo(doc);
        auto text = std::dynamic_pointer_cast<vnText>(doc->AddText(PageRect(pixels)).lock());
        // The text is set while the undo object is still alive, so adding the box and filling it
        // fall in the same scope.
        text->SetText(html);
        return text;
    }
    // The bounding box of the dark pixels.
    static wxRect Ink(const wxImage& image)
    {
        // Dark means an average channel value below 128, that is a sum below 384. The whole image
        // is scanned, so the result is the text's extent only if nothing else dark is painted.
        // With no dark pixel the rectangle stays empty, which callers check before they compare
        // sizes.
        wxRect ink;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128)
                    ink = ink.IsEmpty() ? wxRect(x, y, 1, 1) : ink.Union(wxRect(x, y, 1, 1));
        return ink;
    }
};

TEST_F(TextImageTest, AtZoomTwoTheTextIsTwiceAsLargeAndStaysInsideTheBox)
{
    const wxRect box(20, 20, 160, 80);
    const auto text = TextBox(box, "<html><p>Wide</p></html>");
    ASSERT_TRUE(text);
    vnDisplayProperties pinned = text->displayProperties;
    pinned.SetPinned(true); // the box keeps its page place through the zoom
    text->SetDisplayProperties(pinned);
    const wxRect plain = Ink(Paint());
    ASSERT_FALSE(plain.IsEmpty());
    EXPECT_TRUE(box.Contains(plain));

    // Only the scale changes. The page position that belongs to the pixel corner (20, 20) is then
    // worked out again under the new scale, so the conversion has to come after this line.
    Zoom().SetScaleAndPan(SCReal(2), Zoom().GetPan());
    RealRect page = text->GetRectangle();
    const s_point corner = Zoom().FromPixelBase(box.GetTopLeft());
    page.x = corner.x.x;
    page.y = corner.y.x;
    // Only the corner was moved. The page width and height are as before, so at twice the scale
    // the box covers about twice the pixels.
    text->SetRectangle(page);
    const wxRect large = Ink(Paint());
    const wxRect r = Shapes(text)->GetBounds(16);
    // The box spans 159 pixel steps at scale one, so about 319 pixels are expected here against
    // 320. The tolerance of 3 covers that and the rounding.
    EXPECT_NEAR(r.width, 2 * box.width, 3);
    ASSERT_FALSE(large.IsEmpty());
    EXPECT_TRUE(r.Contains(large)) << large.x << "," << large.y << " in " << r.x << "," << r.y;
    // The letters must grow with the zoom; text drawn at its old size would still lie inside the
    // larger box and pass the check above.
    EXPECT_NEAR(large.height, 2.0 * plain.height, 3);
}

TEST_F(TextImageTest, DrawingLeavesTheUserScaleAndOriginAsTheyWere)
{
    const auto text = TextBox(wxRect(60, 60, 160, 80), "<html><p>Kept</p></html>");
    Zoom().SetScaleAndPan(SCReal(2), Zoom().GetPan());
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC memory(bitmap);
    // The scale of 1.5 and the origin (7, 9) differ from a DC's defaults of 1 and (0, 0), so
    // drawing code that reset the values instead of restoring them would be caught.
    memory.SetUserScale(1.5, 1.5);
    memory.SetDeviceOrigin(7, 9);
    vqDC surface(&memory);
    view->GetImage(vnDrawView::kTextImage)->Draw(&surface, &Zoom(), text);
    double sx = 0, sy = 0;
    memory.GetUserScale(&sx, &sy);
    EXPECT_EQ(sx, 1.5);
    EXPECT_EQ(sy, 1.5);
    EXPECT_EQ(memory.GetDeviceOrigin(), wxPoint(7, 9));
}

TEST_F(TextImageTest, TheEditorStoresTheTextOnlyOnOk)
{
    auto* answerer = new DialogAnswerer;
    m_kept = vnPrompts::Set(std::unique_ptr<vnPrompts>(answerer));
    const auto text = TextBox(wxRect(60, 60, 160, 80), "<html><p>First</p></html>");
    const wxString before = text->GetText();
    StartHistory();
    const size_t steps = History().GetCount();
    answerer->edit = [](wxDialog& dialog) {
        if (auto* editor = dynamic_cast<vnTextEditor*>(&dialog))
            editor->GetTextCtrl()->SetValue("Second");
    };
    // The answer is still the Cancel set by the answerer's constructor, so this first round must
    // change neither the text nor the history.
    Target(vnDrawView::kTextImage, text, 16)->CreateEditRequestAt(doc, Zoom());
    EXPECT_EQ(text->GetText(), before);
    EXPECT_EQ(History().GetCount(), steps);
    answerer->answer = wxID_OK;
    Target(vnDrawView::kTextImage, text, 16)->CreateEditRequestAt(doc, Zoom());
    // Only the presence of the word is checked, since the stored text need not be the bare word
    // typed into the control.
    EXPECT_NE(text->GetText().Find("Second"), wxNOT_FOUND);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Edit Text");
    // As in the plot and table test, this hands back the earlier prompts and leaves the answerer's
    // pointer unusable.
    vnPrompts::Set(std::move(m_kept));
}

} // namespace
