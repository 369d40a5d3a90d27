/*
 * Creates the tool bar by its class name, as code that knows only the name would, then calls
 * Create and checks the notebook it hosts and its reaction to a size event.
 */
#include "wxext/wxTabbedToolBar.h"

#include "support/WxTestEnvironment.h"

#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>

namespace {

TEST(wxTabbedToolBar, HostsOneBottomTabbedNotebookSizedByItsOwner)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bar", wxDefaultPosition, wxSize(500, 300));
    auto* bar = wxDynamicCast(wxCreateDynamicObject("wxTabbedToolBar"), wxTabbedToolBar);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->Create(frame, wxID_ANY));
    wxNotebook* notebook = bar->GetNotebook();
    ASSERT_TRUE(notebook);
    EXPECT_EQ(bar->GetNotebook(), notebook);
    EXPECT_TRUE(notebook->HasFlag(wxBK_BOTTOM));
    EXPECT_EQ(notebook->GetName(), "notebook");
    EXPECT_EQ(notebook->GetParent()->GetName(), "panel");
    auto* page = new wxPanel(notebook);
    notebook->AddPage(page, "one");
    // Moves the page off the origin, so that finding it at (0, 0) later shows that the size
    // handler placed it.
    page->Move(7, 9);

    bar->m_toolWidth = 12;
    bar->m_pageHeight = 40;
    wxSizeEvent size(wxSize(500, 80), bar->GetId());
    size.SetEventObject(bar);
    bar->GetEventHandler()->ProcessEvent(size);
    EXPECT_EQ(bar->GetToolBitmapSize().x, 12);
    EXPECT_EQ(page->GetPosition(), wxPoint(0, 0));
    frame->Destroy();
}

} // namespace
