/*
 * Checks how a picture box is dragged, selected, compared, placed under a zoom and fitted to its
 * image. The fixture installs a shift-key query on the box class, and the drag cases steer it
 * through one flag of the fixture. Each drag case builds a new box, sets its aspect, handles and
 * pin point, moves it and compares the resulting rectangle. The picture test sends image data out
 * of one picture and into others, and ends with data that cannot be decoded.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "doc/items/vnPicture.h"
#include "doc/vnImageManager.h"
#include "draw/vnZoom.h"

namespace {

class Boxes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The query is installed on the class and captures this fixture, so TearDown has to clear
        // it before the fixture is destroyed.
        vnResizeableBox::SetShiftKeyQuery([this] { return shift; });
    }
    void TearDown() override { vnResizeableBox::SetShiftKeyQuery(nullptr); }

    static void ExpectRect(const RealRect& r, double x, double y, double w, double h)
    {
        EXPECT_DOUBLE_EQ(r.x, x);
        EXPECT_DOUBLE_EQ(r.y, y);
        EXPECT_DOUBLE_EQ(r.width, w);
        EXPECT_DOUBLE_EQ(r.height, h);
    }

    bool shift = false;
};

} // namespace

TEST_F(Boxes, DraggingEdgesAndMovingTheWholeBox)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The start box spans x 10 to 30 and y 10 to 20. Moving the low x edge by 30 puts it at 40,
    // past 30, so the edges swap and the box spans 30 to 40. With shift down the ratio 2 holds:
    // the right edge gives width 30 and height 30 / 2 = 15, the bottom edge gives height 20 and
    // width 40. In mode 1 the width decides, so pulling the bottom edge changes nothing.
    const struct
    {
        const char* what;
        int flags;
        int part;
        bool shift;
        int mode;
        double dx, dy;
        RealRect expected;
    } cases[] = {
        {"low x past high x", 1, 0, false, 3, 30, 0, {30, 10, 10, 10}},
        {"right edge, shift up", 2, 1, false, 3, 10, 0, {10, 10, 30, 10}},
        {"right edge, shift down", 2, 1, true, 3, 10, 0, {10, 10, 30, 15}},
        {"bottom edge, shift down", 8, 0, true, 3, 0, 10, {10, 10, 40, 20}},
        {"bottom edge, width decides", 8, 0, true, 1, 0, 10, {10, 10, 20, 10}},
        {"corner", 10, 0, false, 3, 5, -15, {10, 5, 25, 5}},
        {"selected box, part 0", 15, 0, false, 3, 5, 5, {15, 15, 20, 10}},
        {"edge, part 2", 2, 2, false, 3, 5, 5, {15, 15, 20, 10}},
        {"not finite", 2, 0, true, 3, nan, 0, {10, 10, 20, 10}},
        {"infinite", 15, 0, false, 3, inf, 0, {10, 10, 20, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vnPicture box(RealRect(10, 10, 20, 10));
        box.SetAspect(c.mode, 2);
        box.SetHandleFlags(c.flags);
        shift = c.shift;
        // Set before the move, because a finite move uses the pin point up, while one that is not
        // finite leaves both it and the rectangle alone.
        box.SetPinPoint(s_point(0, 0));
        box.MoveBy(s_vector(c.dx, c.dy), c.part);
        ExpectRect(box.GetRectangle(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        EXPECT_EQ(box.IsPinPointValid(), !std::isfinite(c.dx));
    }
}

TEST_F(Boxes, SelectionIsTheWholeBox)
{
    vnPicture box(RealRect(0, 0, 4, 2));
    EXPECT_EQ(box.GetAspectMode(), 3);
    EXPECT_DOUBLE_EQ(box.GetAspectRatio(), 2);
    EXPECT_FALSE(box.IsSelected());
    box.SetSelected(true);
    EXPECT_EQ(box.GetHandleFlags(), 15);
    box.SetSelected(false);
    EXPECT_EQ(box.GetHandleFlags(), 0);
    EXPECT_EQ(box.GetCategory(), 10);
    EXPECT_EQ(box.GetDisplayKind(), 22);
    EXPECT_EQ(box.GetTypeName(), "picture");
}

TEST_F(Boxes, EquivalentWithinTheTenThousandthCell)
{
    const struct
    {
        double x1, x2;
        // Positions are compared by cells of 0.0001, not by distance: 1.00001 and 1.00006 share
        // cell 10000, while 0.00009 and 0.00011 lie closer together but fall into cells 0 and 1.
        bool equivalent;
    } cases[] = {{1.00001, 1.00006, true}, {0.00009, 0.00011, false}};
    for (const auto& c : cases) {
        auto a = std::make_shared<vnPicture>(RealRect(c.x1, 0, 1, 1));
        auto b = std::make_shared<vnPicture>(RealRect(c.x2, 0, 1, 1));
        EXPECT_EQ(a->IsEquivalent(b), c.equivalent) << c.x1;
        EXPECT_FALSE(a->IsEquivalent(a));
    }
}

TEST_F(Boxes, UnpinnedBoxFollowsItsCornerPinnedBoxKeepsItsPlace)
{
    vnZoom zoom(nullptr);
    for (const bool pinned : {false, true}) {
        vnPicture box(RealRect(10, 20, 5, 5));
        vnDisplayProperties properties;
        properties.SetPinned(pinned);
        box.SetDisplayProperties(properties);
        box.GetRectangle(zoom); // takes the pin point
        EXPECT_TRUE(box.IsPinPointValid());
        zoom.MoveGeometry(s_vector(3, 0));
        const RealRect r = box.GetRectangle(zoom);
        EXPECT_DOUBLE_EQ(r.x, pinned ? 10 : 13) << pinned;
        EXPECT_DOUBLE_EQ(r.width, 5);
        // Both passes share the zoom, so the shift is undone before the pinned box is tried.
        zoom.MoveGeometry(s_vector(-3, 0));
    }
}

TEST_F(Boxes, PictureFitsItsImageAndKeepsOnlyTheSourceFileName)
{
    vnPicture picture(RealRect(0, 0, 50, 50));
    ASSERT_TRUE(picture.SetFromImage(wxImage(200, 100)));
    EXPECT_DOUBLE_EQ(picture.GetAspectRatio(), 2);
    // The width 50 is kept and the height becomes 50 / 2 = 25.
    picture.FitToImage();
    EXPECT_DOUBLE_EQ(picture.GetRectangle().width, 50);
    EXPECT_DOUBLE_EQ(picture.GetRectangle().height, 25);
    ASSERT_TRUE(picture.GetImage());

    const std::wstring data = picture.GetPictureData();
    ASSERT_FALSE(data.empty());
    for (const wchar_t* source : {L"/home/someone/pictures/a.png", L"C:\\pictures\\a.png", L"a.png"}) {
        vnPicture copy(RealRect(0, 0, 1, 1));
        ASSERT_TRUE(copy.SetFromData(data, source));
        EXPECT_EQ(copy.GetPictureSource(), L"a.png") << source;
    }

    picture.SetTransparentColour(wxColour(1, 2, 3));
    EXPECT_TRUE(picture.GetImage()->HasMask());
    EXPECT_EQ(picture.GetImage()->GetMaskRed(), 1);

    vnPicture missing(RealRect(0, 0, 10, 10));
    EXPECT_FALSE(missing.SetFromData(L"not base64!", L"x.png"));
    EXPECT_FALSE(missing.GetImage());
    EXPECT_TRUE(missing.GetPictureData().empty());
    missing.FitToImage();
    EXPECT_DOUBLE_EQ(missing.GetRectangle().width, 10);
}
