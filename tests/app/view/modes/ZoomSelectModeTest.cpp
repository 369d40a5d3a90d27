/*
 * Runs the zoom-to-selection and scale-to-selection commands by mouse drag and checks the mode,
 * the undo entries, the modified flag and where two model points land on screen. A command enters
 * the region mode, a drag marks the region and its end returns the view to select mode. Both tests
 * start from the one point that SetUp adds.
 */
#include "view/modes/ZoomSelectMode.h"
#include "view/modes/RegionModeFixture.h"
#include "view/modes/SelectMode.h"

// The toolkit environment is registered by DragGridModeTest.cpp.

namespace {

class ZoomSelectModeTest : public RegionModeFixture
{
protected:
    void SetUp() override
    {
        RegionModeFixture::SetUp();
        StartWithOnePoint();
    }
    // Where two model points land, which fixes scale and position.
    std::pair<wxPoint, wxPoint> Placement() { return {Pixel(0, 0), Pixel(1, 1)}; }
    // Puts back the zoom only. Undo entries made since the snapshot stay, so each round must count
    // its entries anew.
    void Restore(const vnZoom& saved)
    {
        Zoom().SetGeometryScale(saved.GetGeometryScale());
        Zoom().SetGeometryOrigin(saved.GetGeometryOrigin());
        Zoom().SetScaleAndPan(saved.GetScale(), saved.GetPan());
    }
};

TEST_F(ZoomSelectModeTest, ARegionDraggedEitherWayZoomsOrScalesTheSame)
{
    const struct
    {
        const char* command;
        size_t entries;
    } cases[] = {{"VIEW_ZOOM_SELECTION", 0}, {"GEOMETRY_SCALE_SELECTION", 1}};
    const wxPoint p(100, 80), q(180, 140);
    const vnZoom saved(Zoom());
    const int unit = Pixel(1, 1).x - Pixel(0, 0).x;
    for (const auto& t : cases) {
        std::pair<wxPoint, wxPoint> placements[2];
        // The drag runs down right, then up left, over the same 80 by 60 pixel region.
        const wxPoint corners[][2] = {{p, q}, {q, p}};
        for (int i = 0; i < 2; ++i) {
            Restore(saved);
            doc->Modify(false);
            const size_t before = Entries();
            Command(t.command);
            ASSERT_EQ(view->GetModeKind(), vnDrawView::ZoomSelectMode::kKind) << t.command;
            Drag(corners[i][0], corners[i][1]);
            EXPECT_EQ(view->GetModeKind(), vnDrawView::SelectMode::kKind) << t.command;
            EXPECT_EQ(Entries(), before + t.entries) << t.command;
            EXPECT_TRUE(doc->IsModified()) << t.command;
            placements[i] = Placement();
        }
        EXPECT_EQ(placements[0], placements[1]) << t.command;
        // The region now fills more of the window.
        EXPECT_GT(placements[0].second.x - placements[0].first.x, unit) << t.command;
        // Only scaling the geometry is an undoable step; a plain zoom adds no entry although it
        // also marks the document modified.
        if (t.entries) {
            EXPECT_EQ(CurrentStepName(), "Scale to Selection");
        }
    }
    Restore(saved);
}

TEST_F(ZoomSelectModeTest, ARegionWithoutWidthOrHeightOnlyLeavesTheMode)
{
    const wxPoint p(100, 80);
    // From (100, 80) the ends give no drag at all, a width of 40 without height, and a height of
    // 40 without width.
    const wxPoint ends[] = {p, p + wxPoint(40, 0), p + wxPoint(0, 40)};
    for (const char* command : {"VIEW_ZOOM_SELECTION", "GEOMETRY_SCALE_SELECTION"})
        for (const wxPoint& end : ends) {
            const auto before = Placement();
            const size_t entries = Entries();
            doc->Modify(false);
            Command(command);
            Drag(p, end);
            EXPECT_EQ(view->GetModeKind(), vnDrawView::SelectMode::kKind) << command;
            EXPECT_EQ(Placement(), before) << command;
            EXPECT_EQ(Entries(), entries) << command;
            EXPECT_FALSE(doc->IsModified()) << command;
        }
}

} // namespace
