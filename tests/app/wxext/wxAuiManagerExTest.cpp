/*
 * Checks the docking manager and the notebook on a real frame: loading layouts, finding panes,
 * floating the panes that a shrunken frame can't hold, and locking the notebook's pages. The
 * fixture attaches the manager to a new frame for each test, and AddPane gives it plain panels to
 * arrange. Size changes take effect through events, so the tests call Settle before they look at
 * the result. The notebook test uses the frame only as a parent and leaves the manager out.
 */
#include "wxext/wxAuiManagerEx.h"
#include "wxext/wxAuiLayoutStore.h"
#include "wxext/wxAuiNotebookEx.h"

#include "support/WxTestEnvironment.h"

#include <wx/aui/dockart.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/panel.h>

namespace {

// Handles pending events five times over, because handling one, such as a resize, can queue
// others.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        wxYield();
}

// A frame managed by the program's docking manager; destroyed with the test.
class wxAuiManagerExTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "panes", wxPoint(50, 40), wxSize(800, 600));
        manager.SetManagedWindow(frame);
    }
    void TearDown() override
    {
        // The manager hooks into the frame's event handling, so it has to let go while the frame
        // still exists. Destroy only schedules the deletion of a top-level window, and Settle
        // gives it the chance to happen.
        manager.UnInit();
        frame->Destroy();
        Settle();
    }

    wxPanel* AddPane(const wxString& name, const wxAuiPaneInfo& info, int id = wxID_ANY)
    {
        auto* panel = new wxPanel(frame, id, wxDefaultPosition, wxSize(120, 80));
        // The caption is made to differ from the name, so a test can tell whether LoadLayout
        // replaced it. The info is copied and the caller's stays as it was.
        manager.AddPane(panel, wxAuiPaneInfo(info).Name(name).Caption("untranslated " + name));
        return panel;
    }

    wxFrame* frame = nullptr;
    wxAuiManagerEx manager;
};

} // namespace

TEST_F(wxAuiManagerExTest, BuiltInLayoutLoadsAndPanesTakeTheirNamesAsCaptions)
{
    AddPane("FrameNotebook", wxAuiPaneInfo().CenterPane());
    for (const char* name : {"Draw", "Annotate", "Variables"})
        AddPane(name, wxAuiPaneInfo().Right());
    manager.Update();

    // The layout text names more panes than the four added here, and the load must succeed all the
    // same.
    ASSERT_TRUE(manager.LoadLayout(wxAuiLayoutStore::DynamicGeometryLayout(), true));
    EXPECT_FALSE(manager.FindPaneByName("Annotate").IsShown());
    EXPECT_TRUE(manager.FindPaneByName("Draw").IsShown());
    // The panel was created 120 wide, so 239 is the width from the layout text.
    EXPECT_EQ(manager.FindPaneByName("Draw").best_size.x, 239);
    for (const char* name : {"Draw", "Annotate", "Variables"})
        EXPECT_EQ(manager.FindPaneByName(name).caption, name);

    // A text that does not load still gives every pane its caption.
    manager.FindPaneByName("Draw").Caption("changed");
    EXPECT_FALSE(manager.LoadLayout("not a layout", true));
    EXPECT_EQ(manager.FindPaneByName("Draw").caption, "Draw");
}

TEST_F(wxAuiManagerExTest, PanesAreFoundByIdAndByExactName)
{
    AddPane("Draw", wxAuiPaneInfo().Right(), 4711);
    EXPECT_EQ(manager.FindPaneById(4711).name, "Draw");
    EXPECT_FALSE(manager.FindPaneById(4712).IsOk());
    EXPECT_TRUE(manager.FindPaneByName("Draw").IsOk());
    EXPECT_FALSE(manager.FindPaneByName("draw").IsOk());
}

TEST_F(wxAuiManagerExTest, PanesOutsideAShrunkenFrameFloatAtItsLeftEdge)
{
    frame->Show();
    AddPane("Centre", wxAuiPaneInfo().CenterPane());
    // Bottom rows that cannot all fit a low frame.
    for (int row = 0; row < 4; ++row)
        AddPane(wxString::Format("Row%d", row), wxAuiPaneInfo().Bottom().Row(row).MinSize(wxSize(100, 140)));
    manager.Update();
    Settle();
    // Four rows of at least 140 pixels need 560 or more, which a frame 300 high cannot hold, so
    // some rows end up outside.
    frame->SetSize(400, 300);
    Settle();

    manager.KeepPanesVisible();
    Settle();
    // These point into the manager's own array and hold only while no pane is added or removed.
    std::vector<wxAuiPaneInfo*> floated;
    wxAuiPaneInfoArray& panes = manager.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        if (panes[i].IsFloating())
            floated.push_back(&panes[i]);
    }
    ASSERT_FALSE(floated.empty());
    const wxPoint corner = frame->GetPosition();
    wxAuiDockArt* art = manager.GetArtProvider();
    // One caption plus one border, so each floating pane leaves the caption of the one before it
    // visible. The third pane, k = 2, sits two steps below the frame's top.
    const int step =
        art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE) + art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
    for (size_t k = 0; k < floated.size(); ++k) {
        EXPECT_EQ(floated[k]->floating_pos.x, corner.x);
        EXPECT_EQ(floated[k]->floating_pos.y, corner.y + static_cast<int>(k) * step);
    }
    // What still lies inside stays docked.
    EXPECT_FALSE(manager.FindPaneByName("Centre").IsFloating());
}

TEST_F(wxAuiManagerExTest, NotebookPicturesByIndexAndTheLock)
{
    auto* notebook = new wxAuiNotebookEx(frame, wxID_ANY);
    auto* images = new wxImageList(16, 16);
    images->Add(wxBitmap(16, 16));
    notebook->AssignImageList(images);
    ASSERT_TRUE(notebook->AddPage(new wxPanel(notebook), "one", true, 0));
    // The list holds one picture, so index 5 is out of range. The page is still added, only
    // without a picture.
    ASSERT_TRUE(notebook->AddPage(new wxPanel(notebook), "two", false, 5));
    EXPECT_TRUE(notebook->GetPageBitmap(0).IsOk());
    EXPECT_FALSE(notebook->GetPageBitmap(1).IsOk());
    EXPECT_FALSE(notebook->SetPageImage(1, 1)); // index equal to the count
    EXPECT_FALSE(notebook->GetPageBitmap(1).IsOk());
    // There are pages 0 and 1 only, so a valid picture does not help here.
    EXPECT_FALSE(notebook->SetPageImage(2, 0));
    EXPECT_TRUE(notebook->SetPageImage(1, 0));

    // While locked, the notebook ignores a selection made in code and vetoes the closing of a
    // page.
    notebook->m_locked = true;
    notebook->SetSelection(1);
    EXPECT_EQ(notebook->GetSelection(), 0);
    // The event is built by hand and sent through the notebook's handler, so no click is needed.
    // It starts out allowed, so a refusal afterwards comes from a handler.
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
    close.SetSelection(0);
    close.SetEventObject(notebook);
    notebook->GetEventHandler()->ProcessEvent(close);
    EXPECT_FALSE(close.IsAllowed());

    notebook->m_locked = false;
    notebook->SetSelection(1);
    EXPECT_EQ(notebook->GetSelection(), 1);
}
