/*
 * Checks which labels the visitor moves: those of points outside a given set of old points go
 * beside their points, the rest stay. The tests first park labels at (40, 40), then run the
 * visitor over the document and measure distances. The old set is collected by a vnPointVisitor,
 * which has to run before the new points are added.
 */
#include "repository/dialogs/vnResetLabelLocationVisitor.h"
#include "doc/items/vnLabel.h"
#include "repository/dialogs/GalleryDialogFixture.h"

namespace {

class ResetLabelLocationTest : public GalleryDialogFixture
{
protected:
    // Puts the point's label far off, where no placement would put it.
    void MoveLabelAway(const vnItemRef& point)
    {
        auto label = std::dynamic_pointer_cast<vnLabel>(doc->FindLabelForPoint(point).lock());
        ASSERT_TRUE(label);
        label->SetAttachedPosition(s_point(SCReal(40), SCReal(40)), 0);
    }
    static double Distance(const s_point& a, const s_point& b) { return (a - b).Length().x; }
};

// The old points keep their labels; every new one, also one standing at an
// old point's x coordinate, gets its label placed beside it.
TEST_F(ResetLabelLocationTest, NewPointsAreToldByIdentityNotByPosition)
{
    const vnItemRef a = AddPoint(0, 0);
    const vnItemRef b = AddPoint(3, 0);
    vnPointVisitor before;
    doc->Accept(before, false);
    ASSERT_EQ(before.points.size(), 2u);

    // Shares x = 0 with the first point, so a comparison by x would take it for an old one.
    const vnItemRef sameX = AddPoint(0, 2);
    const vnItemRef other = AddPoint(5, 5);
    for (const vnItemRef& p : {a, b, sameX, other})
        MoveLabelAway(p);
    const s_point farA = LabelOf(a);

    vnResetLabelLocationVisitor reset(view, before.points);
    doc->Accept(reset, false);

    EXPECT_EQ(Distance(LabelOf(a), farA), 0.0);
    EXPECT_EQ(Distance(LabelOf(b), LabelOf(a)), 0.0) << "both old labels stay where they were put";
    // The parked label is about 55 away from this point, so a distance below 3 proves that it was
    // moved.
    EXPECT_LT(Distance(LabelOf(sameX), s_point(SCReal(0), SCReal(2))), 3.0);
    EXPECT_LT(Distance(LabelOf(other), s_point(SCReal(5), SCReal(5))), 3.0);
}

TEST_F(ResetLabelLocationTest, WithoutOldPointsEveryLabelIsPlacedAndWithoutAViewNone)
{
    const vnItemRef a = AddPoint(1, 1);
    MoveLabelAway(a);
    const s_point far = LabelOf(a);
    const vnPointSet none;

    // With a null view the visitor must pass over the labels without placing them.
    vnResetLabelLocationVisitor idle(nullptr, none);
    doc->Accept(idle, false);
    EXPECT_EQ(Distance(LabelOf(a), far), 0.0);

    vnResetLabelLocationVisitor reset(view, none);
    doc->Accept(reset, false);
    EXPECT_LT(Distance(LabelOf(a), s_point(SCReal(1), SCReal(1))), 3.0);
}

} // namespace
