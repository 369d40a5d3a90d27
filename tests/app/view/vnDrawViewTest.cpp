#include <wx/dcmemory.h>

#include "doc/vnDocItemLookup.h"
#include "support/WxTestEnvironment.h"
#include "view/ViewTestFixture.h"
#include "view/vnDrawViewXmlParser.h"

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

class DrawViewTest : public ViewTestFixture
{
protected:
    bool Read(const std::string& text) { return view->ReadViewState(text.data(), text.size()); }
    int Kind() const { return view->GetModeKind(); }
};

TEST(DrawViewConstruction, AViewWithoutWindowsIsCompleteAndGoesQuietly)
{
    auto* view = new vnDrawView;
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_EQ(view->GetZoom(), nullptr);
    ASSERT_NE(view->GetOwnZoom(), nullptr);
    view->UseOwnZoom(true);
    EXPECT_EQ(view->GetZoom(), view->GetOwnZoom());
    EXPECT_EQ(view->GetPageWindow(), nullptr);
    EXPECT_FALSE(view->OnCreate(nullptr, 0)); // no main frame: no window
    EXPECT_EQ(view->GetPageWindow(), nullptr);
    delete view;
}

// A canvas may outlive its view until the toolkit deletes it (a destroyed
// frame goes at the next idle time) and still be painted meanwhile.
TEST(DrawViewConstruction, ACanvasThatOutlivesItsViewNoLongerReachesIt)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "view");
    auto* view = new vnDrawView;
    auto* canvas = new vnCanvas(view, frame, wxPoint(0, 0), wxSize(40, 30));
    view->SetCanvas(canvas);
    delete view;
    EXPECT_EQ(canvas->GetView(), nullptr);
    EXPECT_EQ(canvas->GetDrawView(), nullptr);
    wxBitmap bitmap(40, 30);
    {
        wxMemoryDC memory(bitmap);
        canvas->DrawOn(memory, false, false); // paints nothing, reaches nothing
    }
    frame->Destroy();
}

TEST_F(DrawViewTest, ModeStackReplacesPushesAndReturnsToSelection)
{
    auto drawing = std::make_shared<KindMode>(4);
    view->SetMode(drawing);
    EXPECT_EQ(Kind(), 4);
    EXPECT_EQ(drawing->activations, 1);

    auto pushed = std::make_shared<KindMode>(20);
    view->PushMode(pushed);
    EXPECT_EQ(Kind(), 20);
    EXPECT_EQ(drawing->deactivations, 1);
    view->PopMode();
    EXPECT_EQ(Kind(), 4);
    EXPECT_EQ(drawing->activations, 2);

    // Choosing the tool that is current again goes back to selecting.
    view->SetMode(std::make_shared<KindMode>(4));
    EXPECT_EQ(Kind(), 0);
    view->ClearModes();
    EXPECT_EQ(Kind(), -1);
    EXPECT_EQ(view->GetMode(), nullptr);
}

TEST_F(DrawViewTest, FirstPaintCentresThePaperAndLeavesNothingToUndo)
{
    AddPointStep(0, 0);
    ASSERT_TRUE(History().CanUndo());
    Paint();
    EXPECT_FALSE(History().CanUndo());
    const s_point origin = Zoom().GetGeometryOrigin();
    EXPECT_NEAR(origin.x.x, 105, 1e-9); // the middle of an A4 sheet
    EXPECT_NEAR(origin.y.x, 148.5, 1e-9);
    const wxPoint centre = Pixel(0, 0);
    EXPECT_NEAR(centre.x, (kWidth - 1) / 2, 1);
    EXPECT_NEAR(centre.y, (kHeight - 1) / 2, 1);
    // Later paints leave the view where it is.
    Zoom().Translate(s_vector(SCReal(10), SCReal(0)));
    const wxPoint moved = Pixel(0, 0);
    Paint();
    EXPECT_EQ(Pixel(0, 0), moved);
}

TEST_F(DrawViewTest, TheLayoutPassRecordsWhatThePaintShows)
{
    auto p = Point(1, 1);
    p->displayProperties.SetPointSize(6);
    const wxImage image = Paint();
    const wxPoint at = Pixel(1, 1);
    EXPECT_FALSE(IsWhite(At(image, at)));
    const auto found = view->GetPickSet().FindTouching(wxRect(at.x - 1, at.y - 1, 3, 3));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().item.lock(), p);
}

TEST_F(DrawViewTest, DrawingForExportShowsOnlySelectedItemsWithoutHighlights)
{
    auto a = Point(0, 0);
    auto b = Point(2, 0);
    a->displayProperties.SetPointSize(6);
    b->displayProperties.SetPointSize(6);
    a->SetSelected(true);
    Paint();
    view->SetDrawingForExport(true);
    const wxImage image = Paint();
    EXPECT_FALSE(IsWhite(At(image, Pixel(0, 0))));
    EXPECT_TRUE(IsWhite(At(image, Pixel(2, 0))));
    // No pale highlight band around the selected point.
    const wxPoint beside = Pixel(0, 0) + wxPoint(8, 0);
    EXPECT_TRUE(IsWhite(At(image, beside)));
}

TEST_F(DrawViewTest, OverlayFollowsThePointerOnlyWhenTheModeSaysSo)
{
    auto follows = std::make_shared<KindMode>(4, true);
    view->SetMode(follows);
    view->SetPointerInside(false);
    Paint();
    EXPECT_EQ(follows->overlays, 0);
    view->SetPointerInside(true);
    Paint();
    EXPECT_EQ(follows->overlays, 1);

    auto band = std::make_shared<KindMode>(20, false);
    view->PushMode(band);
    view->SetPointerInside(false);
    Paint();
    EXPECT_EQ(band->overlays, 1);
}

TEST_F(DrawViewTest, PageBoundaryIsDrawnOnlyWhenItsKindIsVisible)
{
    Paint();
    wxRect paper, printable;
    ASSERT_TRUE(view->GetPageRects(paper, printable));
    Zoom().ZoomBy(0.2); // bring the whole sheet into the window
    ASSERT_TRUE(view->GetPageRects(paper, printable));
    ASSERT_GE(paper.GetLeft(), 0);
    // Ink along the sheet's left edge (the boundary's pen may be dashed).
    const auto inkOnEdge = [&](const wxImage& image) {
        int ink = 0;
        for (int y = std::max(0, paper.GetTop()); y <= std::min(kHeight - 1, paper.GetBottom()); ++y)
            ink += IsWhite(At(image, wxPoint(paper.GetLeft(), y))) ? 0 : 1;
        return ink;
    };
    vnDisplayProperties::SetDefaultVisible(false, 12);
    EXPECT_EQ(inkOnEdge(Paint()), 0);
    vnDisplayProperties::SetDefaultVisible(true, 12);
    EXPECT_GT(inkOnEdge(Paint()), 10);
    vnDisplayProperties::SetDefaultVisible(false, 12);
}

// ---- View state ----

TEST_F(DrawViewTest, GeometryAndDisplayComeBackFromTheViewState)
{
    Paint();
    doc->Modify(false);
    ASSERT_TRUE(
        Read("<document><draw_view>"
             "<geometry originx=\"20.0000000000\" originy=\"-15.0000000000\" scale=\"25.4000000000\"/>"
             "<display panx=\"3.0000000000\" pany=\"4.0000000000\" zoom=\"2.0000000000\"/>"
             "</draw_view></document>"));
    const s_point origin = Zoom().GetGeometryOrigin();
    EXPECT_NEAR(origin.x.x, 20, 1e-9);
    EXPECT_NEAR(origin.y.x, -15, 1e-9);
    EXPECT_NEAR(Zoom().GetGeometryScale(), 25.4, 1e-9);
    EXPECT_NEAR(view->GetScale(), 2, 1e-9);
    EXPECT_NEAR(Zoom().GetPan().x.x, 3, 1e-9);
    EXPECT_NEAR(Zoom().GetPan().y.x, 4, 1e-9);
    // Restoring what was stored is not a change of the user's.
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DrawViewTest, AxesVisibilityChangesOnlyWhenTheAttributeIsGiven)
{
    const bool before = view->GetAxesProperties().IsVisible(11);
    ASSERT_TRUE(Read("<draw_view><geometry scale=\"1\"/></draw_view>"));
    EXPECT_EQ(view->GetAxesProperties().IsVisible(11), before);
    ASSERT_TRUE(Read("<draw_view><geometry axes_visible=\"0\" grid_visible=\"t\"/></draw_view>"));
    EXPECT_FALSE(view->GetAxesProperties().IsVisible(11));
    EXPECT_TRUE(view->GetGridProperties().IsVisible(9));
}

TEST_F(DrawViewTest, ElementsOutsideTheViewStateAreIgnored)
{
    Paint();
    const double scale = Zoom().GetGeometryScale();
    const struct
    {
        const char* text;
        bool parses;
    } cases[] = {
        {"<root><geometry scale=\"7\"/><draw_view/></root>", true},          // before the view state
        {"<root><draw_view/><geometry scale=\"7\"/></root>", true},          // after it
        {"<draw_view><document/><geometry scale=\"7\"/></draw_view>", true}, // a document ends it
        {"<draw_view><geometry scale=\"7\"", false},                         // cut off
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.text), c.parses) << c.text;
        EXPECT_NEAR(Zoom().GetGeometryScale(), scale, 1e-12) << c.text;
    }
    // A text cut off inside the view state does not switch the next one on.
    ASSERT_FALSE(Read("<draw_view><display zoom=\"1\""));
    EXPECT_TRUE(Read("<root><geometry scale=\"7\"/></root>"));
    EXPECT_NEAR(Zoom().GetGeometryScale(), scale, 1e-12);
}

TEST_F(DrawViewTest, ValuesThatAreNotNumbersOrOutOfRangeKeepTheView)
{
    Paint();
    const double scale = Zoom().GetGeometryScale();
    const double zoom = view->GetScale();
    const char* cases[] = {
        "<draw_view><geometry scale=\"abc\"/><display zoom=\"abc\"/></draw_view>",
        "<draw_view><geometry scale=\"0\"/><display zoom=\"0\"/></draw_view>",
        "<draw_view><geometry scale=\"-3\"/><display zoom=\"-1\"/></draw_view>",
        "<draw_view><geometry scale=\"1e999\"/><display zoom=\"1e999\"/></draw_view>",
        "<draw_view><geometry scale=\"nan\"/><display zoom=\"inf\"/></draw_view>",
        "<draw_view><geometry scale=\"1e-9\"/><display zoom=\"1e6\"/></draw_view>",
    };
    for (const char* text : cases) {
        EXPECT_TRUE(Read(text)) << text;
        EXPECT_NEAR(Zoom().GetGeometryScale(), scale, 1e-12) << text;
        EXPECT_NEAR(view->GetScale(), zoom, 1e-12) << text;
    }
}

TEST_F(DrawViewTest, TheDocumentElementGivesIdAndTitle)
{
    ASSERT_TRUE(Read("<document id=\"42\" title=\"Triangle\"/>"));
    EXPECT_EQ(doc->GetDocumentId(), 42);
    EXPECT_EQ(doc->GetTitle(), "Triangle");
    // An id outside the 32-bit range is ignored.
    ASSERT_TRUE(Read("<document id=\"99999999999\" title=\"T\"/>"));
    EXPECT_EQ(doc->GetDocumentId(), 42);
}

TEST(DrawViewXmlParser, AReaderWithoutAViewParsesNothing)
{
    vnDrawViewXmlParser parser(nullptr);
    const std::string text = "<draw_view/>";
    EXPECT_FALSE(parser.ParseBuffer(text.data(), static_cast<unsigned>(text.size())));
    EXPECT_FALSE(parser.ParseFile(L"/dev/null"));
}

} // namespace
