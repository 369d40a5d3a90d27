// An over-determined figure in the running program: the conflict dialog
// comes up beside the window, the frame blocks New, Open, Close, Undo and
// Redo and the variables list is disabled until the conflict is settled;
// Cancel gives everything back and leaves the figure as it was.

#include <memory>
#include <tuple>

#include <wx/listctrl.h>
#include <wx/xrc/xmlres.h>

#include "doc/items/vnDistance.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "draw/vnValueRef.h"
#include "engine/GeometryEngine.h"
#include "shell/FrameTestFixture.h"
#include "view/modes/ResolveConstraintConflictMode.h"
#include "view/vnDrawView.h"
#include "wxext/wxAuiNotebookEx.h"

namespace {

class ConflictSessionTest : public FrameTestFixture
{
protected:
    void SetUp() override
    {
        FrameTestFixture::SetUp();
        Start();
        // An ASSERT that fails inside Start leaves only Start, so the failure has to be checked
        // here before the frame is used.
        if (HasFatalFailure())
            return;
        wxAuiNotebookEx* notebook = frame->GetNotebook();
        ASSERT_GT(notebook->GetPageCount(), 0u);
        view = frame->FindViewOfPage(notebook->GetPage(notebook->GetSelection()));
        ASSERT_TRUE(view);
        doc = view->GetDoc();
        ASSERT_TRUE(doc);
    }
    void Started() override { frame->SetSize(1000, 700); }

    std::shared_ptr<vnPoint> Point(double x, double y)
    {
        auto p = std::make_shared<vnPoint>(
            doc->GetGeometryEngine()->AddPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y))));
        doc->GetItemSet()->Add(p);
        return p;
    }
    static vnValueRef Value(int n) { return vnValueRef(SymExpression(SymScalar(n)), 0); }
    // Asks the frame as the toolkit does when it updates a menu item. A handler that does not call
    // Enable leaves GetSetEnabled false, which counts as enabled here, so a false result means
    // that a handler refused the command.
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        return !event.GetSetEnabled() || event.GetEnabled();
    }
    std::size_t Constraints()
    {
        std::size_t count = 0;
        for (const vnItemPtr& item : doc->GetItemSet()->DrawOrder())
            count += std::dynamic_pointer_cast<vnDistanceConstraint>(item) != nullptr;
        return count;
    }
    // Null when the frame has no such window; the test then skips its checks on the list.
    wxWindow* VariablesList() { return frame->FindWindow(XRCID("wxID_PV_LIST")); }

    vnDrawView* view = nullptr;
    vnDoc* doc = nullptr;
};

TEST_F(ConflictSessionTest, TheFrameIsLockedWhileTheConflictDialogIsUp)
{
    // Corners of a 4 by 3 rectangle with diagonals of 5. Four points have 8 coordinates, less 3
    // for moving and turning the whole, so 5 distances fix the shape. The sixth, from c to d,
    // already measures 4 by then: it conflicts by being redundant, not by its value.
    const auto a = Point(-2, -1.5), b = Point(2, -1.5), c = Point(-2, 1.5), d = Point(2, 1.5);
    for (const auto& [p, q, value] : {std::tuple{a, b, 4}, std::tuple{b, c, 5}, std::tuple{c, a, 3},
                                      std::tuple{a, d, 5}, std::tuple{b, d, 3}})
        ASSERT_FALSE(doc->AddDistanceConstraint(p, q, Value(value)).expired());
    Settle();
    // Counted before the sixth constraint is added, for the comparison after Cancel.
    const std::size_t constraints = Constraints();
    ASSERT_FALSE(doc->AddDistanceConstraint(c, d, Value(4)).expired());
    Settle();

    // The shared pointer keeps the mode object alive while Cancel makes the view leave it.
    const auto mode = std::dynamic_pointer_cast<vnDrawView::ResolveConstraintConflictMode>(view->GetMode());
    ASSERT_TRUE(mode);
    ASSERT_TRUE(mode->GetDialog());
    EXPECT_TRUE(mode->GetDialog()->IsShown());
    const wxRect window = frame->GetScreenRect();
    const wxRect box = mode->GetDialog()->GetScreenRect();
    EXPECT_NEAR(box.GetRight(), window.GetRight(), 2);
    EXPECT_TRUE(frame->IsLocked());
    for (const int id : {wxID_NEW, wxID_OPEN, wxID_CLOSE, wxID_UNDO, wxID_REDO})
        EXPECT_FALSE(Enabled(id)) << id;
    wxWindow* list = VariablesList();
    if (list) {
        // IsThisEnabled reads the list's own flag and disregards its parents, so disabling a
        // parent alone would not pass.
        EXPECT_FALSE(list->IsThisEnabled());
    }

    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    cancel.SetEventObject(mode->GetDialog());
    mode->GetDialog()->ProcessWindowEvent(cancel);
    Settle();
    EXPECT_FALSE(frame->IsLocked());
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_TRUE(Enabled(wxID_NEW));
    if (list) {
        EXPECT_TRUE(list->IsThisEnabled());
    }
    EXPECT_EQ(Constraints(), constraints) << "the added constraint is discarded";
}

} // namespace
