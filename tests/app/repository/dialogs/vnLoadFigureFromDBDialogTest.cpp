// The figure import dialog driven with posted events: over a fixture gallery
// made by scripts/make-gallery.py, and over the online service played by a
// loopback HTTP server. The tests read what a person sees: tile and crumb
// texts, tile positions, button labels.
#include "repository/dialogs/vnLoadFigureFromDBDialog.h"

#include "repository/GalleryFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/WxTestEnvironment.h"
#include "wxext/wxConfigEx.h"
#include "wxext/wxHTTPEx.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/textctrl.h>

// The initialiser registers the environment during static initialisation, before main runs the
// tests. GoogleTest takes ownership of the object, so nothing here deletes it.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

using Dialog = vnLoadFigureFromDBDialog;
using Tile = Dialog::RepositoryObjectDisplayPanel;

// A space stands between the letters, so the encoding loop in GalleryContents meets both its
// one-byte and its two-byte case. At six characters the name also stays short enough to show uncut
// as a crumb.
const std::wstring kRightToLeft = L"\x05d0\x05d1\x05d2 \x05d3\x05d4";
const std::string kLongName(300, 'L');

// A PNG head that claims a picture 20,000 pixels wide.
std::string WidePngHex()
{
    // Hex text rather than raw bytes, because GalleryContents splices it into a thumbnail_hex
    // field of the JSON.
    return "89504e470d0a1a0a0000000d49484452"
           "00004e20"
           "0000000a"
           "0802000000"
           "00000000";
}

// Builds the JSON that MakeGallery turns into the shared fixture. The root ends up with six
// categories: Polygons gets there only through the paths below it. Names mix upper and lower case
// so that the tests can tell a sort that ignores case from a plain one.
std::string GalleryContents()
{
    std::string rtl;
    for (const wchar_t c : kRightToLeft) {
        if (c < 0x80) {
            rtl += static_cast<char>(c);
        } else {
            // Two-byte UTF-8, which is enough for code points below 0x800. For example 0x5D0 gives
            // 0xC0 | 0x17 = 0xD7 and 0x80 | 0x10 = 0x90. A character from 0x800 up would need a
            // third byte.
            rtl += static_cast<char>(0xC0 | (c >> 6));
            rtl += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    // The names are pasted between quotes without escaping, so neither may contain a quote or a
    // backslash. The figures are listed out of order on purpose: a page that shows them sorted did
    // the sorting itself.
    return R"({"categories": ["/Polygons/regular", "/Polygons/Irregular", "/curves", "/Triangles",
                               "/Shapes & <Forms>", "/)" +
           rtl + R"(", "/)" + kLongName + R"("],
      "figures": [
        {"name": "hexagon", "path": "/Polygons/", "picture": [64, 48], "header": "Six <b>sides</b>",
         "footer": "Footer & more", "xml": "<figure/>"},
        {"name": "Square", "path": "/Polygons/", "picture": [64, 48], "xml": "<figure/>"},
        {"name": "kite", "path": "/Polygons/", "xml": "<figure/>"},
        {"name": "Hex grid", "path": "/Polygons/", "picture": [32, 32], "xml": "<figure/>"},
        {"name": "Not a picture", "path": "/Polygons/", "thumbnail_hex": "3c7376673e", "xml": "<figure/>"},
        {"name": "Far too wide", "path": "/Polygons/", "thumbnail_hex": ")" +
           WidePngHex() + R"(", "xml": "<figure/>"},
        {"name": "A & B <i>", "path": "/Triangles/", "xml": "<figure/>"},
        {"name": "Incircle excircles and the nine point circle of one triangle", "path": "/Triangles/",
         "xml": "<figure/>"}
      ]})";
}

// One gallery serves the whole suite, while each test makes its own dialog, stores it in the
// dialog member and leaves its destruction to TearDown. Tests act by posting events and calling
// Idle, which delivers them on the same thread before the next check.
class ImportDialogTest : public ::testing::Test
{
protected:
    // The gallery's import dialog runs for real; the test ends it.
    const ExpectModalWindows galleryDialog{
        [](wxDialog& dialog) { return dynamic_cast<vnLoadFigureFromDBDialog*>(&dialog) != nullptr; }};
    // OnlineImportDialogTest inherits this function, so it runs once for each of the two suites,
    // each time with a fresh folder.
    static void SetUpTestSuite()
    {
        // Guards against registering the handlers again when the second suite is set up.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxInitAllImageHandlers();
        // The online tests expect this name as the caption of the message about the unavailable
        // service.
        wxTheApp->SetAppDisplayName("Corvane");
        folder = new TempFolder;
        // The result is only stored here; SetUp asserts it, so every test reports a missing
        // gallery itself instead of failing later in some obscure way.
        made = MakeGallery(*folder, "FigureGallery.db", GalleryContents());
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(made) << "the fixture gallery could not be made";
        // The flag is static and outlives the dialogs. Without the reset, a test that left it
        // false would change how the next test's dialog starts.
        Dialog::serviceReachable = true;
    }
    void TearDown() override
    {
        // Destroy only schedules a top-level window for deletion. The Idle call below lets
        // wxWidgets carry it out now rather than in the middle of the next test.
        if (dialog != nullptr)
            dialog->Destroy();
        dialog = nullptr;
        Idle();
    }

    // A gallery dialog on its home page, shown.
    void OpenGallery(int pickMode = 0)
    {
        // The page is opened directly instead of through Run, so there is no modal loop and the
        // test decides through Idle when events are handled.
        dialog = new Dialog(nullptr, pickMode, false, wxString::FromUTF8(*folder / "FigureGallery.db"));
        ASSERT_TRUE(dialog->OpenCategory(0, 0));
        dialog->LayoutAll();
        dialog->Show();
        Idle();
    }

    // Delivers what was posted, then the idle time that ends a busy spell.
    static void Idle()
    {
        // Events first, idle second: the handlers mark work such as a layout, and the idle pass
        // then carries it out. Swapping the two would leave that work undone when the caller
        // checks.
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }

    // Only queues the event; nothing happens until Idle or an event loop runs. wxQueueEvent takes
    // ownership of the heap object and may be called from another thread, which the test of queued
    // clicks relies on.
    static void Post(wxWindow* window, wxEventType type)
    {
        auto* event = new wxMouseEvent(type);
        event->SetEventObject(window);
        wxQueueEvent(window->GetEventHandler(), event);
    }
    // The handler has run by the time this returns and may have changed the page, so look tiles up
    // again with TileNamed instead of keeping pointers across a call.
    void DoubleClick(Tile* tile)
    {
        Post(tile, wxEVT_LEFT_DCLICK);
        Idle();
    }
    void Click(wxWindow* window)
    {
        Post(window, wxEVT_LEFT_DOWN);
        Idle();
    }
    // The event goes straight to the handler without passing through the native control, so even a
    // hidden button would react. Tests that care about visibility check IsShown themselves.
    void Press(wxWindow* control, wxEventType type = wxEVT_BUTTON)
    {
        auto* event = new wxCommandEvent(type, control->GetId());
        event->SetEventObject(control);
        wxQueueEvent(control->GetEventHandler(), event);
        Idle();
    }
    void Search(const wxString& term)
    {
        // ChangeValue, unlike SetValue, sends no text event, so only the press on the button can
        // start the search.
        dialog->GetTopPanel()->searchText->ChangeValue(term);
        Press(dialog->GetTopPanel()->goButton);
    }

    // The reference belongs to the page shown at the time of the call; after a navigation, call it
    // again.
    const Dialog::Page& Page() const { return *dialog->GetMainPanel()->CurrentPage(); }
    // Collects what the labels show, which can differ from the object's name: online, the category
    // Kites reads "Kites (3)".
    std::vector<wxString> Names() const
    {
        std::vector<wxString> names;
        for (const Tile* tile : Page())
            names.push_back(tile->GetNameLabel()->GetLabelText());
        return names;
    }
    std::vector<wxString> Crumbs() const
    {
        std::vector<wxString> crumbs;
        for (const Dialog::TextLink* link : dialog->GetTopPanel()->trail->links)
            crumbs.push_back(link->GetLabelText());
        return crumbs;
    }
    // Compares the object's name, not the label, so a tile is found whatever its label adds or how
    // it wraps: "Kites" finds the tile labelled "Kites (3)".
    Tile* TileNamed(const wxString& name) const
    {
        for (Tile* tile : Page())
            if (tile->GetObject()->name == name)
                return tile;
        // The fatal ASSERT macros need a function returning void, so the failure is recorded
        // without stopping the test.
        ADD_FAILURE() << "no tile " << name;
        return Page().front();
    }
    // history, pages and pageValid run in step.
    void ExpectStacks(size_t depth) const
    {
        // The home page counts as one level, so depth is 1 at home and 3 on a figure opened from a
        // category.
        EXPECT_EQ(dialog->history.size(), depth);
        EXPECT_EQ(dialog->GetMainPanel()->pages.size(), depth);
        EXPECT_EQ(dialog->GetMainPanel()->pageValid.size(), depth);
    }

    // Static because the suite functions have no test object to keep them in; TearDownTestSuite
    // deletes the folder and clears the pointer for the next suite.
    static TempFolder* folder;
    static bool made;
    PromptsScope prompts;
    Dialog* dialog = nullptr;
};

TempFolder* ImportDialogTest::folder = nullptr;
bool ImportDialogTest::made = false;

TEST_F(ImportDialogTest, CategoriesOpenWithSubcategoriesFirstAndBackSelectsTheCategoryLeft)
{
    OpenGallery();
    EXPECT_EQ(dialog->GetTitle(), "Import a Figure");
    // The order ignores case: by character code alone, "curves" would come after "Triangles".
    EXPECT_EQ(Names(), (std::vector<wxString>{"curves", wxString(kLongName), "Polygons", "Shapes & <Forms>",
                                              "Triangles", kRightToLeft}));
    EXPECT_EQ(Crumbs(), std::vector<wxString>{"Home"});
    ExpectStacks(1);

    DoubleClick(TileNamed("Polygons"));
    // Both subcategories come before the figures, although "regular" sorts after "hexagon"; each
    // group is sorted on its own. "Hex grid" precedes "hexagon" because a space sorts before a
    // letter.
    EXPECT_EQ(Names(), (std::vector<wxString>{"Irregular", "regular", "Far too wide", "Hex grid", "hexagon",
                                              "kite", "Not a picture", "Square"}));
    EXPECT_EQ(Crumbs(), (std::vector<wxString>{"Home", "Polygons"}));
    ExpectStacks(2);
    // The earlier crumb became a link back; the current one is inert.
    EXPECT_EQ(dialog->GetTopPanel()->trail->links.front()->kind, 2);
    EXPECT_EQ(dialog->GetTopPanel()->trail->links.back()->kind, 3);
    // Separators stand between crumbs, so there is one fewer than there are links.
    EXPECT_EQ(dialog->GetTopPanel()->trail->separators.size(), 1u);

    Press(dialog->GetTopPanel()->backButton);
    EXPECT_EQ(Crumbs(), std::vector<wxString>{"Home"});
    ExpectStacks(1);
    ASSERT_NE(dialog->GetSelectedCategory(), nullptr);
    EXPECT_EQ(dialog->GetSelectedCategory()->name, "Polygons");
    // TileNamed searches the page now shown, so this also proves that the selection points into
    // the home page and not at a tile of the page that was left.
    EXPECT_EQ(dialog->GetSelectedPanel(), TileNamed("Polygons"));
    // Back on the home page alone does nothing.
    EXPECT_TRUE(dialog->GoBack());
    ExpectStacks(1);
}

TEST_F(ImportDialogTest, AFigureOpensItsDetailPageAndBackSelectsNothing)
{
    OpenGallery();
    DoubleClick(TileNamed("Polygons"));
    DoubleClick(TileNamed("hexagon"));
    // A detail page is an ordinary page holding a single panel, which is why the figure can be
    // reached through front().
    ASSERT_EQ(Page().size(), 1u);
    auto* detail = dynamic_cast<Dialog::FigureDetailDisplayPanel*>(Page().front());
    ASSERT_NE(detail, nullptr);
    // Texts from the repository are plain text.
    EXPECT_EQ(detail->headerText->GetLabelText(), "Six <b>sides</b>");
    EXPECT_EQ(detail->footerText->GetLabelText(), "Footer & more");
    // The size is the one the fixture gives for hexagon's picture, so the image was decoded at
    // full size.
    EXPECT_EQ(detail->GetFigure()->image.GetSize(), wxSize(64, 48));
    const Dialog::TextLink* name = detail->GetNameLabel();
    EXPECT_GE(name->GetSize().x, name->GetTextExtent("hexagon").x);
    EXPECT_EQ(dialog->GetBottomPanel()->selectButton->GetLabelText(), "Import");
    EXPECT_EQ(Crumbs(), (std::vector<wxString>{"Home", "Polygons", "hexagon"}));
    ExpectStacks(3);
    // The detail page's history repeats the category's location.
    EXPECT_EQ(dialog->history[2], dialog->history[1]);

    Press(dialog->GetTopPanel()->backButton);
    EXPECT_EQ(Crumbs(), (std::vector<wxString>{"Home", "Polygons"}));
    ExpectStacks(2);
    // Unlike leaving a category, leaving a figure selects no tile, and the button returns to its
    // label for browsing.
    EXPECT_EQ(dialog->GetSelectedPanel(), nullptr);
    EXPECT_EQ(dialog->GetBottomPanel()->selectButton->GetLabelText(), "Select");
}

TEST_F(ImportDialogTest, ASecondSearchReplacesTheFirstAndHomeKeepsOnlyTheRootPage)
{
    OpenGallery();
    DoubleClick(TileNamed("Polygons"));
    Search("hex");
    // The match ignores case, since the term is in lower case and "Hex grid" is found.
    EXPECT_EQ(Names(), (std::vector<wxString>{"Hex grid", "hexagon"}));
    EXPECT_EQ(Crumbs(), (std::vector<wxString>{"Home", "Polygons", "hex"}));
    ExpectStacks(3);

    Search("kite");
    EXPECT_EQ(Names(), std::vector<wxString>{"kite"});
    // The second search takes the place of the first page of results: a stacked one would give
    // four crumbs and a depth of 4.
    EXPECT_EQ(Crumbs(), (std::vector<wxString>{"Home", "Polygons", "kite"}));
    ExpectStacks(3);

    // An empty field searches nothing.
    Search("");
    ExpectStacks(3);

    Press(dialog->GetTopPanel()->homeButton);
    EXPECT_EQ(Crumbs(), std::vector<wxString>{"Home"});
    // Six is the number of root categories in GalleryContents, so this is the full home page and
    // not leftovers of the search.
    EXPECT_EQ(Names().size(), 6u);
    ExpectStacks(1);
}

TEST_F(ImportDialogTest, PressingACrumbTwoLevelsUpGoesBackTwice)
{
    OpenGallery();
    DoubleClick(TileNamed("Polygons"));
    DoubleClick(TileNamed("regular"));
    EXPECT_EQ(Crumbs(), (std::vector<wxString>{"Home", "Polygons", "regular"}));
    Click(dialog->GetTopPanel()->trail->links.back()); // the current crumb: nothing
    ExpectStacks(3);
    // The first link is Home. One click has to take the stacks from three levels to one, with all
    // three containers still in step.
    Click(dialog->GetTopPanel()->trail->links.front());
    EXPECT_EQ(Crumbs(), std::vector<wxString>{"Home"});
    ExpectStacks(1);
}

TEST_F(ImportDialogTest, PickModeEndsRunWithTheChosenCategoryAndImportsNothing)
{
    dialog = new Dialog(nullptr, 1, false, wxString::FromUTF8(*folder / "FigureGallery.db"));
    int polygonsId = 0;
    // Run blocks in its modal loop, so the steps are queued beforehand and delivered by that loop.
    // Capturing locals by reference works because Run returns before they go out of scope.
    dialog->CallAfter([&] {
        Click(TileNamed("Polygons"));
        // The id is assigned when the gallery is made, so it is read from the tile rather than
        // written into the test.
        polygonsId = TileNamed("Polygons")->GetObject()->id;
        Press(dialog->GetBottomPanel()->selectButton);
    });
    // Should the steps above fail, the dialog still ends.
    dialog->CallAfter([&] {
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    });
    EXPECT_TRUE(dialog->Run());
    ASSERT_FALSE(dialog->history.empty());
    // A location pairs a local id with an online one, and -1 marks the side not in use. The online
    // tests expect the mirror image, such as (-1, 40).
    EXPECT_EQ(dialog->history.back(), Dialog::Location(polygonsId, -1));
    EXPECT_FALSE(dialog->GetBottomPanel()->selectAndKeepButton->IsShown());
    // GetLabelText strips mnemonic markers, so the ampersand found here is a real character of the
    // label.
    EXPECT_EQ(dialog->GetBottomPanel()->selectAndKeepButton->GetLabelText(), "Select & Keep");
}

TEST_F(ImportDialogTest, AResizeLaysTheGridOutOnceAtTheNextIdleTime)
{
    OpenGallery();
    DoubleClick(TileNamed("Polygons"));
    // The last tile is the one to watch: the first stays in its corner whatever the number of
    // columns.
    const wxPoint before = Page().back()->GetPosition();
    dialog->SetClientSize(1300, 700);
    for (int i = 0; i < 5; ++i) {
        wxSizeEvent size(dialog->GetSize(), dialog->GetId());
        size.SetEventObject(dialog);
        // ProcessEvent handles the event at once, so all five handlers have finished before the
        // next check. That the tile has not moved by then shows that they put the layout off.
        dialog->GetEventHandler()->ProcessEvent(size);
    }
    EXPECT_EQ(Page().back()->GetPosition(), before);
    wxTheApp->ProcessIdle();

    // The tiles stand where the grid arithmetic puts them for the new width.
    EXPECT_EQ(dialog->GetMainPanel()->GetSize().x, dialog->GetClientSize().x);
    std::vector<TileLayout::Size> sizes;
    for (const Tile* tile : Page())
        sizes.push_back({tile->GetSize().x, tile->GetSize().y});
    std::vector<TileLayout::Box> boxes;
    // Repeats the grid arithmetic on the real tile sizes. The boxes can be compared with window
    // positions directly because the page is not scrolled; a scrolled one needs the conversion
    // used in the long page test.
    TileLayout::LayoutGrid(dialog->GetMainPanel()->GetClientSize().x, sizes, boxes);
    for (size_t i = 0; i < Page().size(); ++i)
        EXPECT_EQ(Page()[i]->GetPosition(), wxPoint(boxes[i].x, boxes[i].y)) << i;
    // Without this check the test could pass on a width that changes nothing. Four columns or more
    // put the eight tiles in at most two rows.
    EXPECT_NE(Page().back()->GetPosition(), before);
    EXPECT_GE(TileLayout::GridColumns(dialog->GetMainPanel()->GetClientSize().x, sizes.front().w), 4);
}

TEST_F(ImportDialogTest, OddNamesAndPicturesShowAsPlainTextWithinTheirTiles)
{
    OpenGallery();
    const int gridWidth = dialog->GetMainPanel()->GetClientSize().x;
    for (const Tile* tile : Page()) {
        const Dialog::TextLink* label = tile->GetNameLabel();
        // Even the 300-letter name must leave 40 pixels of the grid's width free.
        EXPECT_LE(tile->GetSize().x, gridWidth - 40) << tile->GetObject()->name;
        EXPECT_LE(label->GetSize().x, tile->GetSize().x) << tile->GetObject()->name;
        // The whole name shows in the tiles' larger font, up to the tile's width.
        EXPECT_EQ(label->GetFont().GetPointSize(), 17);
        // A name 80 pixels wide must get at least 80, while the 300-letter name only has to reach
        // 250, since it cannot fit whole.
        EXPECT_GE(label->GetSize().x, std::min(250, label->GetTextExtent(label->GetLabelText()).x))
            << tile->GetObject()->name;
    }
    DoubleClick(TileNamed(wxString(kLongName)));
    // A long crumb keeps its first ten characters and gains three dots; the shorter names opened
    // below appear unchanged.
    EXPECT_EQ(Crumbs(), (std::vector<wxString>{"Home", wxString(10, 'L') + "..."}));
    Press(dialog->GetTopPanel()->homeButton);
    DoubleClick(TileNamed(kRightToLeft));
    EXPECT_EQ(Crumbs(), (std::vector<wxString>{"Home", kRightToLeft}));
    Press(dialog->GetTopPanel()->homeButton);
    DoubleClick(TileNamed("Triangles"));
    EXPECT_EQ(Names().front(), "A & B <i>");
    // A long name wraps within the figure tile, whose label shows every line.
    const Dialog::TextLink* wrapped =
        TileNamed("Incircle excircles and the nine point circle of one triangle")->GetNameLabel();
    // The line breaks are part of the label's own text, so a test that looks for such a tile by
    // its label would not match the plain name.
    EXPECT_TRUE(wrapped->GetLabelText().Contains("\n"));
    EXPECT_LE(wrapped->GetSize().x, 245);
    // The height of a single "I" stands for one line, so the label must have room for two at
    // least.
    EXPECT_GE(wrapped->GetSize().y, 2 * wrapped->GetTextExtent("I").y);

    // Thumbnails that are not PNG, or too wide to decode, show no picture:
    // the tile is as high as its label and the margins.
    Press(dialog->GetTopPanel()->homeButton);
    DoubleClick(TileNamed("Polygons"));
    for (const char* name : {"Not a picture", "Far too wide", "kite"}) {
        const Tile* tile = TileNamed(name);
        // Three ways to have no picture: bytes of another format, a width beyond the limit, and
        // for kite no thumbnail at all. All of them must leave the image unset without disturbing
        // the tile.
        EXPECT_FALSE(tile->GetObject()->image.IsOk()) << name;
    }
    auto* kite = dynamic_cast<Dialog::FigureDisplayPanel*>(TileNamed("kite"));
    ASSERT_NE(kite, nullptr);
    kite->LayoutContents();
    // Nothing is added for a missing picture: a label 20 pixels high gives a tile of 55.
    EXPECT_EQ(kite->GetSize().y, kite->GetNameLabel()->GetSize().y + 30 + 5);
}

TEST_F(ImportDialogTest, AnEmptyGallerySaysSoAndHowToAddAFigure)
{
    // A file name of its own keeps the gallery shared by the other tests untouched.
    ASSERT_TRUE(MakeGallery(*folder, "Empty.db", ""));
    dialog = new Dialog(nullptr, 0, false, wxString::FromUTF8(*folder / "Empty.db"));
    ASSERT_TRUE(dialog->OpenCategory(0, 0));
    dialog->LayoutAll();
    dialog->Show();
    Idle();
    EXPECT_TRUE(Page().empty());
    EXPECT_EQ(dialog->EmptyGalleryText(), "The Figure Gallery is empty.\nTo add a figure, draw it and choose "
                                          "Save to Gallery in the File menu.");
    // A search that finds nothing is no empty gallery.
    Search("nothing");
    EXPECT_EQ(dialog->EmptyGalleryText(), "");
    // OpenGallery overwrites the pointer, and TearDown destroys only the dialog stored last, so
    // this one has to go here.
    dialog->Destroy();

    // A gallery with figures says nothing of the kind.
    OpenGallery();
    EXPECT_FALSE(Page().empty());
    EXPECT_EQ(dialog->EmptyGalleryText(), "");
}

// Another program holds the gallery (the real file, locked by a connection of
// its own, with the program's usual wait for the lock) while the home page is
// read: one message says so, the page says it could not be read, and it is
// read again when it is shown next.
TEST_F(ImportDialogTest, APageThatCouldNotBeReadSaysSoAndIsReadAgainWhenShownNext)
{
    const std::string path = *folder / "FigureGallery.db";
    dialog = new Dialog(nullptr, 0, false, wxString::FromUTF8(path));
    // The gallery must be open before the lock is taken, so that the failure strikes the reading
    // of the page and not the opening of the file.
    ASSERT_TRUE(dialog->GetLocalRepository().IsOpen());
    {
        // The lock lasts until the end of this block. It has to be gone before Home is pressed, or
        // the second reading would fail too.
        ExclusiveLock lock(path);
        ASSERT_TRUE(lock.held);
        dialog->OpenCategory(0, 0);
    }
    dialog->LayoutAll();
    dialog->Show();
    Idle();
    ASSERT_EQ(prompts->Messages().size(), 1u);
    EXPECT_TRUE(prompts->Messages()[0].Contains("in use by another program"));
    EXPECT_TRUE(Page().empty());
    EXPECT_TRUE(dialog->GridText().Contains("could not be read"));

    Press(dialog->GetTopPanel()->homeButton);
    EXPECT_EQ(Names().size(), 6u);
    EXPECT_EQ(dialog->GridText(), "");
    // Still the one message from before: the successful second reading adds none.
    EXPECT_EQ(prompts->Messages().size(), 1u);
    EXPECT_EQ(Crumbs(), std::vector<wxString>{"Home"});
    ExpectStacks(1);
}

// A long page shows at once with the first tiles; the others come in steps
// while the events run, in name order, and land in the grid's cells.
TEST_F(ImportDialogTest, ALongPageShowsAtOnceAndGrowsInSteps)
{
    std::string contents = R"({"categories": ["/Long"], "figures": [)";
    // Numbers from 1000 to 1399 all have four digits, so sorting the names as text gives the same
    // order as counting. The comma is left out before the first entry to keep the JSON valid.
    for (int i = 0; i < 400; ++i)
        contents += std::string(i ? "," : "") + R"({"name": "F)" + std::to_string(1000 + i) +
                    R"(", "path": "/Long/", "picture": [40, 32], "xml": "<figure/>"})";
    contents += "]}";
    ASSERT_TRUE(MakeGallery(*folder, "Long.db", contents));
    dialog = new Dialog(nullptr, 0, false, wxString::FromUTF8(*folder / "Long.db"));
    ASSERT_TRUE(dialog->OpenCategory(0, 0));
    dialog->LayoutAll();
    dialog->Show();
    Idle();
    ASSERT_EQ(Page().size(), 1u);
    Dialog::MainPanel* grid = dialog->GetMainPanel();
    // Called directly rather than by a double click, because the Idle in DoubleClick would let
    // events run. With none delivered in between, the counts below describe the page as it first
    // appears.
    ASSERT_TRUE(dialog->OpenCategory(Page().front()->GetObject()->id, -1));
    const size_t first = Page().size();
    EXPECT_GT(first, 0u);
    EXPECT_LT(first, 400u);
    EXPECT_TRUE(grid->HasPendingTiles());

    // Scrolled down meanwhile (once the dialog's pending layout has run):
    // the steps keep the place.
    for (int i = 0; i < 5; ++i) {
        // Yield runs the event loop's own work besides the posted events, which Idle alone would
        // not do.
        wxTheApp->Yield(true);
        Idle();
    }
    // Scroll and GetViewStart both count in scroll units and not in pixels, so the 10 can be
    // compared unchanged below.
    grid->Scroll(0, 10);
    // The limit keeps a stalled fill from hanging the run; the count of 400 then fails instead.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (grid->HasPendingTiles() && std::chrono::steady_clock::now() < limit) {
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
    ASSERT_EQ(Page().size(), 400u);
    int x = 0;
    int y = 0;
    grid->GetViewStart(&x, &y);
    EXPECT_EQ(y, 10);
    // Every tile shows, in name order, in a cell of its own and as wide as the first.
    std::vector<wxString> names = Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // A set drops duplicates, so 400 entries mean that no two tiles share a position.
    std::set<std::pair<int, int>> cells;
    for (const Tile* tile : Page()) {
        EXPECT_TRUE(tile->IsShown());
        EXPECT_EQ(tile->GetSize().x, Page().front()->GetSize().x);
        // Child positions in a scrolled window are relative to the visible part. Converting them
        // gives places in the whole grid, independent of the offset of 10.
        const wxPoint at = grid->CalcUnscrolledPosition(tile->GetPosition());
        cells.insert({at.x, at.y});
    }
    EXPECT_EQ(cells.size(), 400u);
    // The last tile lies within the scrolled area.
    const wxPoint last = grid->CalcUnscrolledPosition(Page().back()->GetPosition());
    EXPECT_LE(last.y + Page().back()->GetSize().y, grid->GetVirtualSize().y);

    // Back and forth before the steps end: each page keeps its own tiles.
    dialog->GoBack();
    Idle();
    EXPECT_EQ(Page().size(), 1u);
    EXPECT_FALSE(grid->HasPendingTiles());
}

TEST_F(ImportDialogTest, TheDialogPointerNamesTheLastDialogWhileItLives)
{
    const wxString path = wxString::FromUTF8(*folder / "FigureGallery.db");
    auto* first = new Dialog(nullptr, 0, false, path);
    EXPECT_EQ(Dialog::currentDialog, first);
    auto* second = new Dialog(nullptr, 0, false, path);
    EXPECT_EQ(Dialog::currentDialog, second);
    // Deleting an older dialog must leave the pointer alone, since it names the newer one. These
    // dialogs stay out of the dialog member, so TearDown does not touch them.
    delete first;
    EXPECT_EQ(Dialog::currentDialog, second);
    delete second;
    EXPECT_EQ(Dialog::currentDialog, nullptr);
}

// ---- Online mode ----

std::string CategoryXml(int id, const std::string& name, int selfSubcategory = 0)
{
    // The count of 3 shows up in the tile's label. Names go in unescaped and must not contain
    // markup; a selfSubcategory of 0 leaves the subcategory out.
    std::string xml = "<category id='" + std::to_string(id) + "' numFigures='3'><name>" + name + "</name>";
    if (selfSubcategory != 0)
        xml += "<subcategory id='" + std::to_string(selfSubcategory) + "'><subcategoryName>" + name +
               "</subcategoryName></subcategory>";
    return xml + "</category>";
}

std::string FigureXml(int id, const std::string& name)
{
    // The hash code is built from the id, such as "7a" for 7, so different figures have different
    // ones.
    return "<figure id='" + std::to_string(id) + "'><name>" + name + "</name><hashCode>" +
           std::to_string(id) + "a</hashCode></figure>";
}

// The tests hand the loopback server a list of replies, which must follow the order of the
// dialog's requests. The server and its port have to be in place before the dialog opens a page.
class OnlineImportDialogTest : public ImportDialogTest
{
protected:
    void SetUp() override
    {
        ImportDialogTest::SetUp();
        // Waits become no-ops, so that retries against a dead port do not slow the test down.
        wxHTTPEx::SetSleepFunction([](unsigned) {});
        Config().Write("/Repository/SkerrySite", "https://figures.example.org/browse");
    }
    void TearDown() override
    {
        // The base class goes first, so the dialog is gone before the sleep function and the
        // settings it may use are withdrawn.
        ImportDialogTest::TearDown();
        wxHTTPEx::SetSleepFunction(nullptr);
        Config().DeleteGroup("/Repository");
        Dialog::serviceReachable = true;
    }
    static wxConfigEx& Config() { return *wxConfigEx::Get(true); }
    static void UsePort(unsigned short port)
    {
        Config().Write("/Repository/SkerryHost", wxString::Format("127.0.0.1:%u", port));
    }
    void OpenService()
    {
        dialog = new Dialog(nullptr, 0, true);
        dialog->SetSkerryMode();
        ASSERT_TRUE(dialog->OpenCategory(0, 0));
        dialog->LayoutAll();
        dialog->Show();
        Idle();
    }
    // Home: the category list, then the figures of the root.
    static std::vector<std::string> HomeReplies()
    {
        // The figures arrive as Dart, arrow, Chevron, so a sorted page shows that the dialog put
        // them in order.
        return {LoopbackHttpServer::Ok("<categories>" + CategoryXml(40, "Kites", 40) + "</categories>"),
                LoopbackHttpServer::Ok("<figures>" + FigureXml(7, "Dart") + FigureXml(8, "arrow") +
                                       FigureXml(9, "Chevron") + "</figures>")};
    }
};

TEST_F(OnlineImportDialogTest, TheServiceAloneFillsThePagesWithTheGaugeMoving)
{
    std::vector<std::string> replies = HomeReplies();
    // Kites names itself as its own subcategory: still one page per click.
    for (const std::string& reply : HomeReplies())
        replies.push_back(reply);
    LoopbackHttpServer server(replies);
    UsePort(server.Port());
    OpenService();
    EXPECT_EQ(dialog->GetTitle(), "Import CVN File");
    EXPECT_EQ(Names(), (std::vector<wxString>{"Kites (3)", "arrow", "Chevron", "Dart"}));
    wxGauge* gauge = dialog->GetBottomPanel()->gauge;
    EXPECT_TRUE(gauge->IsShown());
    EXPECT_EQ(gauge->GetValue(), 100);
    EXPECT_EQ(server.Requests().size(), 2u);

    DoubleClick(TileNamed("Kites"));
    EXPECT_EQ(server.Requests().size(), 4u);
    // rfind with position 0 tests for a prefix. The space at the end closes the id, so 400 would
    // not pass for 40.
    EXPECT_EQ(server.Requests()[2].rfind("GET /skerryAccess.php?mode=categoryList&categoryId=40 ", 0), 0u);
    EXPECT_EQ(Crumbs(), (std::vector<wxString>{"Home", "Kites"}));
    EXPECT_EQ(dialog->history.back(), Dialog::Location(-1, 40));
    ExpectStacks(2);
    EXPECT_FALSE(dialog->GetTopPanel()->reconnectButton->IsShown());
}

TEST_F(OnlineImportDialogTest, AnUnreachableServiceEndsRunAndOffersToReconnectOnceShown)
{
    UsePort(LoopbackHttpServer::UnusedPort());
    {
        // The category list fails: no dialog; after the retry questions one
        // message says the service is unavailable.
        Dialog first(nullptr, 0, true);
        first.SetSkerryMode();
        EXPECT_FALSE(first.Run());
        // The failed run leaves its mark in the static flag, which is how the second dialog knows
        // to test the connection first.
        EXPECT_FALSE(Dialog::serviceReachable);
        ASSERT_FALSE(prompts->shown.empty());
        // All prompts but the last are retry questions. Writing i + 1 < size avoids subtracting
        // from an unsigned size.
        for (size_t i = 0; i + 1 < prompts->shown.size(); ++i)
            EXPECT_EQ(prompts->shown[i].caption, "Connection Error");
        EXPECT_EQ(prompts->shown.back().caption, "Corvane");
        EXPECT_TRUE(prompts->shown.back().message.StartsWith("Either the Skerry is unavailable"));
    }
    prompts->shown.clear();
    {
        // The next dialog tests the connection first and says why it stays away.
        Dialog second(nullptr, 0, true);
        second.SetSkerryMode();
        EXPECT_FALSE(second.Run());
        ASSERT_FALSE(prompts->shown.empty());
        EXPECT_EQ(prompts->shown.back().caption, "Corvane");
        EXPECT_EQ(prompts->shown.back().message,
                  "Either the Skerry is unavailable at this time or your computer is not connected to the "
                  "internet.  "
                  "Until this is fixed you will not be able to use the Skerry.");
    }

    // Reachable again: the test passes, the dialog opens on an empty page
    // with the reconnect button; reconnecting fills the page.
    std::vector<std::string> replies = {LoopbackHttpServer::Ok("<ok/>"), LoopbackHttpServer::Ok("<ok/>")};
    // The two plain replies answer the connection tests; the home page's category list and figures
    // must come after them.
    for (const std::string& reply : HomeReplies())
        replies.push_back(reply);
    LoopbackHttpServer server(replies);
    UsePort(server.Port());
    dialog = new Dialog(nullptr, 0, true);
    dialog->SetSkerryMode();
    bool reconnectShown = false;
    // A starting value that differs from the expected 0, so the check fails if the queued steps do
    // not run.
    size_t tilesBefore = 99;
    std::vector<wxString> namesAfter;
    dialog->CallAfter([&] {
        reconnectShown = dialog->GetTopPanel()->reconnectButton->IsShown();
        tilesBefore = Page().size();
        Press(dialog->GetTopPanel()->reconnectButton);
        namesAfter = Names();
        dialog->EndModal(wxID_CANCEL);
    });
    // False here only reflects the cancel that ended the dialog; the flag checked below shows that
    // the service was reached.
    EXPECT_FALSE(dialog->Run());
    EXPECT_TRUE(reconnectShown);
    EXPECT_EQ(tilesBefore, 0u);
    EXPECT_EQ(namesAfter, (std::vector<wxString>{"Kites (3)", "arrow", "Chevron", "Dart"}));
    EXPECT_TRUE(Dialog::serviceReachable);
    EXPECT_FALSE(dialog->GetTopPanel()->reconnectButton->IsShown());
}

TEST_F(OnlineImportDialogTest, ClicksQueuedDuringABlockingRequestAreDropped)
{
    std::vector<std::string> replies = HomeReplies();
    replies.push_back(
        LoopbackHttpServer::Ok("<figureDetail><name>Dart</name><figureData>PGZpZ3VyZS8+</figureData>"
                               "</figureDetail>"));
    LoopbackHttpServer server(replies);
    UsePort(server.Port());
    OpenService();
    // Set after the home page has loaded, so only the figure's request is slow. The 300 ms are the
    // time in which the clicks can queue up.
    server.SetReplyDelay(300);

    // While the figure's request waits on the service, three presses on the
    // Home crumb queue up.
    Dialog::TextLink* home = dialog->GetTopPanel()->trail->links.front();
    // Two requests belong to the home page, so a third means that the main thread is now waiting.
    // The loop gives up after 200 rounds of 5 ms, about a second.
    std::thread clicker([&] {
        for (int i = 0; i < 200 && server.Requests().size() < 3; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (int i = 0; i < 3; ++i)
            Post(home, wxEVT_LEFT_DOWN);
    });
    EXPECT_TRUE(dialog->OpenFigure(-1, 7));
    // Joining first makes sure that all three clicks are in the queue before Idle delivers them.
    clicker.join();
    // The dialog stays busy after the reply until the next idle time. Idle delivers the clicks
    // while that still holds, then ends it; had one been handled, the trail would be back at Home
    // alone.
    EXPECT_TRUE(dialog->IsBusy());
    Idle();
    EXPECT_FALSE(dialog->IsBusy());
    EXPECT_EQ(Crumbs(), (std::vector<wxString>{"Home", "Dart"}));
    ExpectStacks(2);
    EXPECT_EQ(Page().front()->GetKind(), 3);
}

} // namespace
