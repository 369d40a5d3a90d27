/*
 * Checks how the view's state is written as XML and read back, and how toggling the axes and grid
 * enters the undo history. Write captures the XML in a string, with or without the display part,
 * and ReadViewState is given that same text. Entries makes sure the base state is stored before it
 * counts, so a difference between two calls is what the command between them added.
 */
#include <wx/sstream.h>
#include <wx/txtstrm.h>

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
            // The inner block destroys both writers before the string is taken, so nothing they
            // still hold can be missing from it.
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
            // The step opens and closes within this block and changes nothing. Once the base state
            // is stored, repeating it adds no entry, so Entries can be called freely.
            vnDocUndo base(doc);
        }
        return History().GetCommands().size();
    }
};

TEST_F(DrawViewStateTest, WrittenStateHoldsPlacementAndDisplayAndReadsBack)
{
    Paint();
    Zoom().SetScaleAndPan(SCReal(1), s_vector(SCReal(0), SCReal(0)));
    Zoom().SetGeometryScale(2);
    Zoom().SetGeometryOrigin(s_point(SCReal(105), SCReal(148.5)));
    view->GetAxesProperties().SetVisible(true);
    view->GetGridProperties().SetVisible(false);

    const std::string saved = Write(*view, true);
    EXPECT_NE(saved.find("<!--*** draw view ***-->"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<geometry originx=\"105.0000000000\" originy=\"148.5000000000\" "
                         "scale=\"2.0000000000\" axes_visible=\"1\" grid_visible=\"0\"/>"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("<display panx=\"0.0000000000\" pany=\"0.0000000000\" zoom=\"1.0000000000\"/>"),
              std::string::npos)
        << saved;

    // Without the display part the text still holds the geometry but no pan or zoom.
    const std::string snapshot = Write(*view, false);
    EXPECT_NE(snapshot.find("<geometry"), std::string::npos);
    EXPECT_EQ(snapshot.find("<display"), std::string::npos);

    // What was written comes back.
    Zoom().SetGeometryScale(7);
    // The values are moved away from the saved ones first, so the checks below pass only if
    // reading restores them.
    Zoom().SetScaleAndPan(SCReal(1.5), s_vector(SCReal(4), SCReal(5)));
    view->GetAxesProperties().SetVisible(false);
    ASSERT_TRUE(view->ReadViewState(saved.data(), saved.size()));
    // The text carries ten decimals, so rounding costs at most 5e-11, well within this tolerance.
    EXPECT_NEAR(Zoom().GetGeometryScale(), 2, 1e-9);
    EXPECT_NEAR(Zoom().GetGeometryOrigin().y.x, 148.5, 1e-9);
    EXPECT_NEAR(view->GetScale(), 1, 1e-9);
    EXPECT_NEAR(Zoom().GetPan().x.x, 0, 1e-9);
    EXPECT_TRUE(view->GetAxesProperties().IsVisible(11));
}

TEST_F(DrawViewStateTest, ViewWithoutZoomWritesAnEmptyElement)
{
    // A view made on its own has no zoom, so there is no placement to write, yet the enclosing
    // element must still appear.
    vnDrawView bare;
    const std::string text = Write(bare, true);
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
    const struct
    {
        // The states expected after each toggle, starting with both hidden: axes alone, then axes
        // and grid, then neither.
        bool axes, grid;
    } expected[] = {{true, false}, {true, true}, {false, false}};
    for (const auto& e : expected) {
        const size_t entries = Entries();
        view->OnViewToggleGrid(command);
        EXPECT_EQ(view->GetAxesProperties().IsVisible(11), e.axes);
        EXPECT_EQ(view->GetGridProperties().IsVisible(9), e.grid);
        // Axes and grid may both change in one toggle, as in the third pass, and still make a
        // single entry.
        EXPECT_EQ(Entries(), entries + 1);
        EXPECT_EQ(CurrentStepName(), "Toggle Grid");
    }
    // Only the grid shown: both come on.
    view->GetGridProperties().SetVisible(true);
    view->OnViewToggleGrid(command);
    EXPECT_TRUE(view->GetAxesProperties().IsVisible(11));
    EXPECT_TRUE(view->GetGridProperties().IsVisible(9));
}

TEST_F(DrawViewStateTest, TogglingTheAxesIsOneUndoEntry)
{
    wxCommandEvent command;
    view->GetAxesProperties().SetVisible(false);
    const size_t entries = Entries();
    // Clears the flag so that the check after the toggle shows the toggle itself marking the
    // document as modified.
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
