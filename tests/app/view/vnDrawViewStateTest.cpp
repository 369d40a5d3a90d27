/*
 * Checks that a view's placement, axes and grid visibility, pan and zoom survive being written as
 * XML, saved, undone and read back. The first fixture works on the view alone, comparing its XML
 * literally and counting the undo entries of the toggles. The second goes through the document and
 * its codec: a test applies one known state, stores it, applies a contrasting one, restores, and
 * compares all fields. Geometry placement belongs to undo snapshots, while pan and zoom are
 * written for files and left out of snapshots.
 */
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

#include "doc/vnVariableContainer.h"
#include "doc/xml/vnDocIO.h"
#include "geom/transform.h"
#include "view/ViewTestFixture.h"
#include "wxext/wxXmlOutputStream.h"

namespace {

class DrawViewStateTest : public ViewTestFixture
{
protected:
    static std::string Write(const vnDrawView& v, bool withDisplay)
    {
        wxStringOutputStream bytes;
        {
            // The writers live in a block of their own so that whatever they still write on
            // destruction is in the stream before its string is taken.
            wxTextOutputStream text(bytes);
            wxXmlOutputStream out(text, L"1.0", L"UTF-8");
            EXPECT_TRUE(v.WriteViewState(out, withDisplay));
        }
        return bytes.GetString().ToStdString();
    }
    // The history's entries, after the first step has stored the base state.
    size_t Entries()
    {
        {
            // Opens and closes a step that changes nothing. Once the base state is stored this
            // adds no entry, so two calls around an action differ by that action's steps.
            vnDocUndo base(doc);
        }
        return History().GetCommands().size();
    }
};

TEST_F(DrawViewStateTest, WrittenStateHoldsPlacementAndDisplayAndReadsBack)
{
    // The first paint places the page, so it comes before the values set below, which it could
    // otherwise replace.
    Paint();
    Zoom().SetScaleAndPan(SCReal(1), s_vector(SCReal(0), SCReal(0)));
    Zoom().SetGeometryScale(2);
    Zoom().SetGeometryOrigin(s_point(SCReal(105), SCReal(148.5)));
    view->GetAxesProperties().SetVisible(true);
    view->GetGridProperties().SetVisible(false);

    const std::string saved = Write(*view, true);
    EXPECT_NE(saved.find("<!--*** draw view ***-->"), std::string::npos) << saved;
    // Numbers are written with ten decimals and flags as 1 or 0. The match is literal, so the
    // order of the attributes counts too.
    EXPECT_NE(saved.find("<geometry originx=\"105.0000000000\" originy=\"148.5000000000\" "
                         "scale=\"2.0000000000\" axes_visible=\"1\" grid_visible=\"0\"/>"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("<display panx=\"0.0000000000\" pany=\"0.0000000000\" zoom=\"1.0000000000\"/>"),
              std::string::npos)
        << saved;

    const std::string snapshot = Write(*view, false);
    EXPECT_NE(snapshot.find("<geometry"), std::string::npos);
    EXPECT_EQ(snapshot.find("<display"), std::string::npos);

    // What was written comes back.
    Zoom().SetGeometryScale(7);
    // Scale, pan and axes are moved away from what was saved, so the values checked after the read
    // must come from the text.
    Zoom().SetScaleAndPan(SCReal(1.5), s_vector(SCReal(4), SCReal(5)));
    view->GetAxesProperties().SetVisible(false);
    ASSERT_TRUE(view->ReadViewState(saved.data(), saved.size()));
    EXPECT_NEAR(Zoom().GetGeometryScale(), 2, 1e-9);
    EXPECT_NEAR(Zoom().GetGeometryOrigin().y.x, 148.5, 1e-9);
    EXPECT_NEAR(view->GetScale(), 1, 1e-9);
    EXPECT_NEAR(Zoom().GetPan().x.x, 0, 1e-9);
    EXPECT_TRUE(view->GetAxesProperties().IsVisible(11));
}

TEST_F(DrawViewStateTest, ViewWithoutZoomWritesAnEmptyElement)
{
    // Created outside the fixture and never given a zoom, so there is no placement to write, yet
    // writing still has to succeed.
    vnDrawView bare;
    const std::string text = Write(bare, true);
    // The tag is searched without its closing bracket, so both a self-closing and an open element
    // match.
    EXPECT_NE(text.find("<draw_view"), std::string::npos);
    EXPECT_EQ(text.find("<geometry"), std::string::npos);
}

} // namespace

namespace {

TEST_F(DrawViewStateTest, ToggleGridCyclesAxesAndGridInOneStepEach)
{
    wxCommandEvent command;
    view->GetAxesProperties().SetVisible(false);
    view->GetGridProperties().SetVisible(false);
    // Starting with both hidden, the steps are axes alone, then axes and grid, then neither, which
    // closes the cycle.
    const struct
    {
        bool axes, grid;
    } expected[] = {{true, false}, {true, true}, {false, false}};
    for (const auto& e : expected) {
        // Counted anew in each round, so every toggle is held to exactly one entry.
        const size_t entries = Entries();
        view->OnViewToggleGrid(command);
        EXPECT_EQ(view->GetAxesProperties().IsVisible(11), e.axes);
        EXPECT_EQ(view->GetGridProperties().IsVisible(9), e.grid);
        EXPECT_EQ(Entries(), entries + 1);
        EXPECT_EQ(CurrentStepName(), "Toggle Grid");
    }
    // Only the grid shown: both come on.
    view->GetGridProperties().SetVisible(true);
    // The cycle never passes through this state, as the grid comes on after the axes there. The
    // loop ended with both hidden, so the line above makes the grid the only one shown.
    view->OnViewToggleGrid(command);
    EXPECT_TRUE(view->GetAxesProperties().IsVisible(11));
    EXPECT_TRUE(view->GetGridProperties().IsVisible(9));
}

TEST_F(DrawViewStateTest, TogglingTheAxesIsOneUndoEntry)
{
    wxCommandEvent command;
    view->GetAxesProperties().SetVisible(false);
    // Taken after the axes are hidden, so the base state holds them hidden and the toggle is the
    // one change that follows.
    const size_t entries = Entries();
    // Cleared after counting, so the modified flag checked below can only come from the toggle.
    doc->Modify(false);
    view->OnViewAxes(command);
    EXPECT_TRUE(view->GetAxesProperties().IsVisible(11));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Entries(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Toggle Axes");
    // Showing the axis items themselves adds nothing.
    view->SyncAxesItem();
    EXPECT_EQ(Entries(), entries + 1);
}

} // namespace

namespace {

// The view's state as the document carries it through files and undo steps.
class DocumentViewStateTest : public ViewTestFixture
{
protected:
    struct State
    {
        double originX, originY, scale;
        bool axes, grid;
        double panX, panY, zoom;
    };

    void SetUp() override
    {
        ViewTestFixture::SetUp();
        // The codec is what lets the document turn itself into bytes and back, which the snapshots
        // and the undo test below rely on.
        doc->SetCodec(std::make_shared<vnDocIO>());
        Point(1, 2);
        // Places the page before a test applies its own state, so a later first paint cannot
        // overwrite it.
        Paint();
    }

    void Apply(const State& s)
    {
        Zoom().SetGeometryOrigin(s_point(SCReal(s.originX), SCReal(s.originY)));
        Zoom().SetGeometryScale(s.scale);
        view->GetAxesProperties().SetVisible(s.axes);
        view->GetGridProperties().SetVisible(s.grid);
        Zoom().SetScaleAndPan(SCReal(s.zoom), s_vector(SCReal(s.panX), SCReal(s.panY)));
    }
    State Current()
    {
        const s_point origin = Zoom().GetGeometryOrigin();
        const s_vector pan = Zoom().GetPan();
        // An aggregate filled by position: the order has to match the fields of State, as most are
        // doubles and a swap would still compile.
        return {origin.x.x,
                origin.y.x,
                Zoom().GetGeometryScale(),
                view->GetAxesProperties().IsVisible(11),
                view->GetGridProperties().IsVisible(9),
                pan.x.x,
                pan.y.x,
                view->GetScale()};
    }
    static void ExpectState(const State& want, const State& got)
    {
        // Uses EXPECT throughout, so one run reports each field that is off and not just the
        // first.
        EXPECT_NEAR(got.originX, want.originX, 1e-9);
        EXPECT_NEAR(got.originY, want.originY, 1e-9);
        EXPECT_NEAR(got.scale, want.scale, 1e-9);
        EXPECT_EQ(got.axes, want.axes);
        EXPECT_EQ(got.grid, want.grid);
        EXPECT_NEAR(got.panX, want.panX, 1e-9);
        EXPECT_NEAR(got.panY, want.panY, 1e-9);
        EXPECT_NEAR(got.zoom, want.zoom, 1e-9);
    }
    static wxString Text(const std::string& bytes)
    {
        // The document's bytes are UTF-16LE, unlike the UTF-8 of the view's own writer above, so a
        // search in the raw bytes would miss the tags. The length is given in bytes.
        return wxString(bytes.data(), wxMBConvUTF16LE(), bytes.size());
    }
    size_t Entries()
    {
        {
            vnDocUndo base(doc);
        }
        return History().GetCommands().size();
    }

    // The two states differ in all eight fields, so any field that was not restored shows up in
    // the comparison.
    const State saved{90, 120, 2.5, true, true, -7, 3, 1.25};
    const State other{10, 15, 7, false, false, 4, -2, 0.75};
};

TEST_F(DocumentViewStateTest, SavingAndReopeningRestoresTheView)
{
    Apply(saved);
    const wxString path = wxFileName::CreateTempFileName("vnview");
    {
        // The block closes the file before it is loaded, so everything buffered has reached it.
        wxFileOutputStream out(path);
        ASSERT_TRUE(vnDocIO().Save(*doc, out, true));
    }
    // Overwrites the view and then empties the document, so the state checked after loading can
    // only have come from the file.
    Apply(other);
    doc->ClearContents();
    const bool loaded = vnDocIO().Load(*doc, path, true);
    // Removed before the assertion, which would otherwise leave the file behind when loading
    // fails.
    wxRemoveFile(path);
    ASSERT_TRUE(loaded);
    ExpectState(saved, Current());

    // Restoring the view is no change of the user's.
    std::string text;
    ASSERT_TRUE(doc->WriteBytes(text, false));
    Apply(other);
    doc->Modify(false);
    // Here the view is given the bytes of the whole document and has to find its own element in
    // them.
    ASSERT_TRUE(view->ReadViewState(text.data(), text.size()));
    ExpectState(saved, Current());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentViewStateTest, SnapshotsKeepThePlacementButNotTheDisplay)
{
    std::string bytes;
    // With true the bytes are a snapshot; with false, as further down, they are the full text
    // including the display.
    ASSERT_TRUE(doc->WriteBytes(bytes, true));
    const wxString snapshot = Text(bytes);
    EXPECT_NE(snapshot.Find("<draw_view>"), wxNOT_FOUND) << snapshot;
    EXPECT_NE(snapshot.Find("<geometry "), wxNOT_FOUND);
    EXPECT_EQ(snapshot.Find("<display "), wxNOT_FOUND);
    ASSERT_TRUE(doc->WriteBytes(bytes, false));
    EXPECT_NE(Text(bytes).Find("<display "), wxNOT_FOUND);

    // Reading a snapshot back moves the geometry only.
    Apply(saved);
    ASSERT_TRUE(doc->WriteBytes(bytes, true));
    Apply(other);
    doc->ClearContents();
    ASSERT_TRUE(doc->ReadBytes(bytes));
    // The expected state is a mixture: origin (90, 120), scale 2.5, axes and grid on from the
    // snapshot, but pan (4, -2) and zoom 0.75 as they stood before the read.
    State want = saved;
    want.panX = other.panX;
    want.panY = other.panY;
    want.zoom = other.zoom;
    ExpectState(want, Current());
}

TEST_F(DocumentViewStateTest, UndoBringsTheGeometryPlacementBack)
{
    wxCommandEvent command;
    // Besides counting, this stores the base state, so undo has the unscaled placement to return
    // to.
    const size_t entries = Entries();
    const State before = Current();
    view->OnScaleGeometryUp(command);
    ASSERT_EQ(Entries(), entries + 1);
    const State scaled = Current();
    // Without a real change of scale, the undo below would pass without doing anything.
    ASSERT_GT(scaled.scale, before.scale);

    ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    ExpectState(before, Current());
    ASSERT_TRUE(doc->GetCommandProcessor()->Redo());
    ExpectState(scaled, Current());
}

TEST_F(DocumentViewStateTest, TextWithoutViewStateLeavesTheViewAsItWas)
{
    std::string bytes;
    // With all switches off the text carries no view element, which the next line confirms before
    // the test relies on it.
    ASSERT_TRUE(vnDocIO::WriteText(*doc, bytes, false, false, false, false, false));
    ASSERT_EQ(Text(bytes).Find("draw_view"), wxNOT_FOUND);
    Apply(other);
    doc->ClearContents();
    ASSERT_TRUE(doc->ReadBytes(bytes));
    // Reading succeeds and keeps the current values; a missing element must not reset the view to
    // defaults.
    ExpectState(other, Current());
}

TEST_F(DocumentViewStateTest, MergedTextMovesNoView)
{
    // A whole document's text, view state included, pasted into this one.
    Apply(saved);
    std::string bytes;
    ASSERT_TRUE(doc->WriteBytes(bytes, false));
    Apply(other);
    const wxString title = doc->GetTitle();
    wxCustomDataObject data;
    // SetData copies the bytes into the data object, the form in which LoadXmlText takes pasted
    // text.
    data.SetData(bytes.size(), bytes.data());
    // The document is not cleared first, as this is a merge. Neither the view state nor the title
    // in the pasted text may replace those of the receiving document.
    ASSERT_TRUE(vnDocIO().LoadXmlText(*doc, data));
    ExpectState(other, Current());
    EXPECT_EQ(doc->GetTitle(), title);
}

TEST_F(DocumentViewStateTest, ModelTransformPostedByTheDocumentKeepsTheFigureOnScreen)
{
    const s_point p(SCReal(4), SCReal(-1));
    const wxPoint before = Zoom().ToPixel(p);
    const double scale = Zoom().GetGeometryScale();

    // Doubles distances from (1, 3), so p = (4, -1) goes to (1 + 2 * 3, 3 + 2 * -4) = (7, -5).
    const transform t = transform::DilationAbout(SCReal(2), s_point(SCReal(1), SCReal(3)));
    doc->OnModelTransformed(t);
    // The view is told through a posted event, so nothing has moved until the pending events are
    // processed.
    wxTheApp->ProcessPendingEvents();
    // The figure became twice as large in its own units, so half the scale keeps its size on
    // screen.
    EXPECT_NEAR(Zoom().GetGeometryScale(), scale / 2, 1e-12);
    const wxPoint after = Zoom().ToPixel(transform::ApplyToPoint(t, p));
    // Pixels are whole numbers, so rounding may shift the point by one.
    EXPECT_NEAR(after.x, before.x, 1);
    EXPECT_NEAR(after.y, before.y, 1);

    // A transform that flattens the figure changes nothing.
    const State kept = Current();
    // Scaling by 0 sends all points to one place. No finite scale could make up for that, so the
    // view has to keep the placement it has.
    doc->OnModelTransformed(transform::UniformScaling(SCReal(0)));
    // Processed before comparing, so that an event posted for this transform would have had its
    // effect.
    wxTheApp->ProcessPendingEvents();
    ExpectState(kept, Current());
}

} // namespace
