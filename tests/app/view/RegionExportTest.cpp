// Marking a region with the mouse and handing it to an exporter, and the
// export commands that push the region modes.

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vnImageExportDialog.h"
#include "doc/items/vnTableBox.h"
#include "doc/output/vnVisualOutputData.h"
#include "support/SourceResources.h"
#include "view/ExportPrompts.h"
#include "view/ViewTestFixture.h"
#include "view/modes/SelectMode.h"
#include "view/modes/TemporaryModes.h"

namespace {

// Records the regions handed to it instead of writing anything.
class RecordingRegionMode : public vnDrawView::FileExportMode
{
public:
    RecordingRegionMode(vnDrawView* view, std::vector<wxRect>* regions)
        : FileExportMode(view, wxString()), m_regions(regions)
    {
    }
    void Apply(const wxRect& region) override { m_regions->push_back(region); }

private:
    // Borrowed from the fixture, which must outlive the mode; the mode adds to the list and never
    // clears it.
    std::vector<wxRect>* m_regions;
};

class RegionExportTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        wxInitAllImageHandlers();
        ASSERT_NO_FATAL_FAILURE(LoadSourceResources({"vn_image_export_dialog.xrc"}));
        // CreateTempFileName makes a file to reserve the name, so the file has to go before a
        // folder can take its place.
        folder = wxFileName::CreateTempFileName("corvane-region");
        wxRemoveFile(folder);
        wxMkdir(folder);
        Paint();
        // Multiplying by the reciprocal brings the scale to 1 whatever the fixture started with; a
        // scale of 2, for example, is zoomed by 0.5.
        Zoom().ZoomBy(1 / Zoom().GetScale().x);
    }
    void TearDown() override
    {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        ViewTestFixture::TearDown();
    }
    void Press(const wxPoint& at) { Mouse(wxEVT_LEFT_DOWN, at, true); }
    void Release(const wxPoint& at) { Mouse(wxEVT_LEFT_UP, at); }
    void Move(const wxPoint& at, bool down) { Mouse(wxEVT_MOTION, at, down); }
    // Each region ends its mode, so every gesture needs a new recorder. The fixture keeps a
    // reference to it so that a test can ask whether the view's current mode is still this very
    // object.
    void PushRecorder()
    {
        recorder = std::make_shared<RecordingRegionMode>(view, &regions);
        view->PushMode(recorder);
    }

    wxString folder;
    std::vector<wxRect> regions;
    std::shared_ptr<RecordingRegionMode> recorder;
};

TEST_F(RegionExportTest, DraggedAndClickedRegionsReachTheWriterAndThenTheModeEnds)
{
    struct Case
    {
        const char* gesture;
        wxPoint from, to;
        bool click;
        // Both corner pixels belong to the region: 100 to 109 is 10 pixels wide, and 30 to 80 by
        // 40 to 45 is 51 by 6. The reverse drag must come out normalised to the same rectangle.
        wxRect expected;
    } cases[] = {
        {"drag", {100, 50}, {109, 59}, false, {100, 50, 10, 10}},
        {"reverse drag", {109, 59}, {100, 50}, false, {100, 50, 10, 10}},
        {"click, click", {30, 40}, {80, 45}, true, {30, 40, 51, 6}},
    };
    const int below = view->GetModeKind();
    for (const Case& c : cases) {
        regions.clear();
        PushRecorder();
        Press(c.from);
        if (c.click) {
            Release(c.from);
            // A release on the pressed pixel, with no motion between, does not end the mode: it
            // leaves the first corner set and waits for the second press. That press alone
            // completes the region, so this branch sends no further release.
            EXPECT_EQ(view->GetMode(), recorder) << c.gesture;
            Move(c.to, false);
            Press(c.to);
        } else {
            Move(c.to, true);
            Release(c.to);
        }
        ASSERT_EQ(regions.size(), 1u) << c.gesture;
        EXPECT_EQ(regions[0], c.expected) << c.gesture;
        EXPECT_NE(view->GetMode(), recorder) << c.gesture;
        EXPECT_EQ(view->GetModeKind(), below) << c.gesture;
    }
}

TEST_F(RegionExportTest, ARegionOfNoSizeOrEscEndsTheModeWithoutOutput)
{
    PushRecorder();
    Press(wxPoint(50, 50));
    Move(wxPoint(60, 60), true);
    // Coming back to the start after real motion makes this a drag of no size, which ends the
    // mode. Without the motion, the same press and release would count as the first click of a
    // click, click region and keep the mode on.
    Move(wxPoint(50, 50), true);
    Release(wxPoint(50, 50));
    EXPECT_TRUE(regions.empty());
    EXPECT_NE(view->GetMode(), recorder);

    PushRecorder();
    Press(wxPoint(50, 50));
    wxKeyEvent escape(wxEVT_KEY_DOWN);
    escape.m_keyCode = WXK_ESCAPE;
    view->OnKeyDown(escape);
    EXPECT_NE(view->GetMode(), recorder);
    // Escape comes while the button is still down, so the mouse capture must be given up here. The
    // release that follows arrives after the mode has gone and must not produce a region.
    EXPECT_FALSE(canvas->HasCapture());
    Release(wxPoint(90, 90));
    EXPECT_TRUE(regions.empty());
}

TEST_F(RegionExportTest, BeforeAnyPressTheOverlayIsTheCrosshairAndTheHintBox)
{
    // Pixels that are not white in a rectangle of the image.
    const auto inked = [](const wxImage& image, const wxRect& r) {
        int count = 0;
        for (int y = r.y; y < r.GetBottom(); ++y)
            for (int x = r.x; x < r.GetRight(); ++x)
                count += IsWhite(At(image, wxPoint(x, y))) ? 0 : 1;
        return count;
    };
    const wxRect hint(0, 0, 120, 45);
    auto copy = std::make_shared<vnDrawView::CopyMarqueeMode>(view);
    view->PushMode(copy);
    // The pointer is kept well away from the top left corner, so neither crosshair line passes
    // through the hint rectangle and ink found there can only be the hint box.
    Move(wxPoint(250, 200), false);
    const wxImage plain = Paint();
    // The crosshair's two lines cross the whole canvas, and nothing else.
    EXPECT_GT(inked(plain, wxRect(249, 0, 3, kHeight)), kHeight / 3);
    EXPECT_GT(inked(plain, wxRect(0, 199, kWidth, 3)), kWidth / 3);
    EXPECT_EQ(inked(plain, hint), 0);
    EXPECT_EQ(copy->GetStatusText(), "Create Region to Copy");
    // The copy mode has to go before the recorder is pushed: it draws the crosshair without a hint
    // box, and the export mode is checked on its own for the box.
    view->PopMode();

    PushRecorder();
    Move(wxPoint(250, 200), false);
    EXPECT_GT(inked(Paint(), hint), 100);
    EXPECT_EQ(recorder->GetStatusText(), "Create Export Region");
    // The tests below compare the view's mode kind with this same value to tell whether an export
    // command has its region mode on.
    EXPECT_EQ(recorder->GetKind(), 35);
}

TEST_F(RegionExportTest, TheBitmapCommandWritesTheDraggedRegionAtTheChosenResolution)
{
    Segment(Point(-2, -1), Point(2, 1));
    const auto kept = Point(1, 1);
    kept->SetSelected(true);
    ExportPromptsScope scope;
    const wxString path = folder + "/region.png";
    scope.prompts->files = {path};
    // Runs while the export dialog is shown, before it answers, so the resolution is set as if
    // typed by the user.
    scope.prompts->workDialog = [](wxDialog& dialog) {
        XRCCTRL(dialog, "IMAGE_EXPORT_DPI", wxComboBox)->SetValue("127");
    };
    const int before = view->GetModeKind();
    Command("FILE_EXPORT_BITMAP");
    EXPECT_EQ(view->GetModeKind(), 35);
    const wxPoint from = Pixel(-1, 0);
    Press(from);
    Move(from + wxPoint(50, 20), true);
    Release(from + wxPoint(50, 20));
    wxImage written(path, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(written.IsOk());
    // The drag covers 50 by 20 pixel steps. At 127 dots per inch each step becomes five image
    // pixels, and one more closes the far edge: 50 * 5 + 1 = 251 and 20 * 5 + 1 = 101.
    EXPECT_EQ(written.GetSize(), wxSize(251, 101));
    EXPECT_GT(DarkPixels(written), 50);
    EXPECT_EQ(view->GetModeKind(), before);
    EXPECT_TRUE(kept->IsSelected());
    EXPECT_TRUE(scope.prompts->messages.empty());
}

// A drag that starts on a box is a region like any other: the press marks
// the region's corner and never moves the box, the release writes the file
// and ends the mode, however the toolkit reports the gesture between them.
TEST_F(RegionExportTest, ARegionDraggedFromATableIsWrittenAndTheTableStays)
{
    // The constraint is added for its value: it brings the variable a into the document, which the
    // table data below needs to find.
    ASSERT_FALSE(doc->AddDistanceConstraint(Point(-3, -2), Point(-1, -2),
                                            vnValueRef(SymExpression(SymScalar(L"a", SCReal(2))), 0))
                     .expired());
    vnVariable a;
    ASSERT_TRUE(Variables().Find(L"a", a));
    auto data = std::make_shared<vnTableData>();
    data->SetVariable(a);
    data->rowCount = 3;
    data->start = 1;
    data->end = 3;
    // Drawn as Draw > Table does, from two corner pixels.
    const auto page = [&](const wxPoint& pixel) {
        const s_point p = Zoom().FromPixelBase(pixel);
        return wxRealPoint(p.x.x, p.y.x);
    };
    const auto table = std::dynamic_pointer_cast<vnTableBox>(
        doc->AddTableBox(RealRect(page(wxPoint(60, 60)), page(wxPoint(220, 160))), data).lock());
    ASSERT_TRUE(table);
    const RealRect placed = table->GetRectangle();
    const wxRect box = Zoom().ToPixelRectBase(placed);
    const wxPoint on = box.GetPosition() + wxSize(box.width / 2, box.height / 2);
    // The far corner lies beyond the table but must still be on the canvas, which the next check
    // makes sure of before any gesture relies on it.
    const wxPoint past = box.GetBottomRight() + wxPoint(60, 40);
    ASSERT_TRUE(wxRect(0, 0, kWidth, kHeight).Contains(past));
    // With the select mode underneath and the table selected, a press that slipped through to the
    // mode below could start moving the box, which is what the gestures try to provoke.
    view->SetMode(std::make_shared<vnDrawView::SelectMode>(view));
    // The table is selected, as after a click on it.
    Paint();
    Click(on);
    ASSERT_TRUE(table->IsSelected());
    const int below = view->GetModeKind();

    struct Gesture
    {
        const char* name;
        std::function<void()> run;
    };
    const Gesture gestures[] = {
        {"press on the table, drag past it, release",
         [&] {
             Press(on);
             Move(on + wxPoint(20, 10), true);
             Move(past, true);
             Release(past);
         }},
        {"press on the table, release past it with no motion reported between",
         [&] {
             Press(on);
             Release(past);
         }},
        {"the pointer leaves the canvas and comes back with the button held",
         [&] {
             Press(on);
             Move(on + wxPoint(20, 10), true);
             Mouse(wxEVT_LEAVE_WINDOW, wxPoint(kWidth + 5, past.y), true);
             Mouse(wxEVT_ENTER_WINDOW, wxPoint(kWidth - 1, past.y), true);
             Move(past, true);
             Release(past);
         }},
        {"click on the table, then a press past it that drags on over the table",
         [&] {
             Press(on);
             Release(on);
             Move(past, false);
             // This second press completes the region and ends the mode while the button is still
             // held. The motion and release after it therefore reach the select mode, which never
             // saw the press and must not take them for a drag of the table.
             Press(past);
             Move(past - wxPoint(30, 30), true);
             Move(on, true);
             Release(on);
         }},
    };
    int number = 0;
    // Not fully specified until a gesture has written a file; the first size read is kept and the
    // later images are compared with it.
    wxSize size = wxDefaultSize;
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        ExportPromptsScope scope;
        // A separate file for each gesture, so that an image left by an earlier one cannot pass
        // for the output of this one.
        const wxString path = folder + wxString::Format("/region%d.png", ++number);
        scope.prompts->files = {path};
        const size_t steps = History().GetCount();
        Command("FILE_EXPORT_BITMAP");
        ASSERT_EQ(view->GetModeKind(), 35);
        gesture.run();
        Idle();
        EXPECT_EQ(view->GetModeKind(), below) << "the region mode is still on";
        // Recovers after a failed expectation: with the region mode left on, the remaining
        // gestures would fail for this one's reason.
        if (view->GetModeKind() == 35) {
            wxKeyEvent escape(wxEVT_KEY_DOWN);
            escape.m_keyCode = WXK_ESCAPE;
            view->OnKeyDown(escape);
            view->SetMode(std::make_shared<vnDrawView::SelectMode>(view));
        }
        // Every gesture marks the same region.
        const wxImage written(path, wxBITMAP_TYPE_PNG);
        EXPECT_TRUE(written.IsOk()) << "no file was written";
        if (written.IsOk() && !size.IsFullySpecified()) {
            size = written.GetSize();
        } else if (written.IsOk()) {
            EXPECT_EQ(written.GetSize(), size);
        }
        // Nothing moved.
        EXPECT_EQ(table->GetRectangle().x, placed.x);
        EXPECT_EQ(table->GetRectangle().y, placed.y);
        // Comparing the position alone would miss a move that was made and taken back; an
        // unchanged history shows that no step was recorded either.
        EXPECT_EQ(History().GetCount(), steps);
        // The mode below takes the next gesture afresh: a click elsewhere
        // clears the selection.
        Paint();
        Click(wxPoint(5, 5));
        EXPECT_FALSE(table->IsSelected());
        Paint();
        // Selects the table again, since the next gesture starts from a selected one. The paint
        // before it records the shapes anew after the selection changed.
        Click(on);
        ASSERT_TRUE(table->IsSelected());
    }
}

TEST_F(RegionExportTest, VectorCommandsWarnOfTransparencyOnlyWhenItIsThere)
{
    ExportPromptsScope scope;
    // Nothing transparent: straight to the chooser.
    scope.prompts->files = {folder + "/a.eps"};
    Command("FILE_EXPORT_EPS");
    EXPECT_TRUE(scope.prompts->messages.empty());
    // The chooser has been opened before any region is marked: the command asks for the path
    // first, then waits in the region mode, and the release writes the file.
    EXPECT_EQ(scope.prompts->wildcards.at(0), "EPS files (*.eps)|*.eps");
    ASSERT_EQ(view->GetModeKind(), 35);
    Press(wxPoint(10, 10));
    Move(wxPoint(60, 40), true);
    Release(wxPoint(60, 40));
    EXPECT_TRUE(wxFileExists(folder + "/a.eps"));

    // A semi-transparent item of a kind that takes transparency: the
    // warning, and Cancel stops the command.
    const auto circle = Circle(Point(0, 0), Point(1, 0));
    circle->GetDisplayProperties()->SetTransparency(50);
    // The answers are set before the command runs because the message box and the chooser are both
    // answered while it is being processed.
    scope.prompts->messageAnswer = wxCANCEL;
    scope.prompts->files = {folder + "/b.svg"};
    Command("FILE_EXPORT_EMF");
    ASSERT_EQ(scope.prompts->messages.size(), 1u);
    // Recorded messages read "caption: text", so this checks the box's caption together with the
    // start of its text.
    EXPECT_TRUE(scope.prompts->messages[0].StartsWith("Export Warning: Semi-transparent objects"));
    EXPECT_TRUE(scope.prompts->messages[0].EndsWith("exported to SVG."));
    EXPECT_NE(view->GetModeKind(), 35);

    // OK goes on; the metafile is SVG.
    scope.prompts->messageAnswer = wxOK;
    // The path queued for b.svg is still waiting, since the cancelled command never reached the
    // chooser; this run takes it.
    Command("FILE_EXPORT_EMF");
    EXPECT_EQ(scope.prompts->wildcards.back(), "SVG files (*.svg)|*.svg");
    EXPECT_EQ(scope.prompts->chooserTitles.back().Find("EMF"), wxNOT_FOUND)
        << scope.prompts->chooserTitles.back();
    ASSERT_EQ(view->GetModeKind(), 35);
    Press(wxPoint(10, 10));
    Move(wxPoint(60, 40), true);
    Release(wxPoint(60, 40));
    wxFFile svg(folder + "/b.svg", "rb");
    wxString text;
    ASSERT_TRUE(svg.ReadAll(&text));
    EXPECT_NE(text.Find("<svg"), wxNOT_FOUND);
}

} // namespace
