/*
 * Checks the arithmetic that lays out a gallery page of tiles, its bars, scrolling and gauge,
 * using plain numbers instead of windows. Each test passes sizes to a function of the TileLayout
 * namespace and compares the returned positions with figures worked out by hand. Integer division
 * rounds many of them, so a change in rounding or in the order of operations shows up as a
 * difference of one. The tests share no state and can run in any order.
 */
#include "repository/dialogs/TileLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace TileLayout;

namespace {

std::vector<Size> Tiles(size_t n, int w, int h)
{
    return std::vector<Size>(n, Size{w, h});
}

// Comparing the whole list of x values also checks the number of boxes and their order.
std::vector<int> Xs(const std::vector<Box>& boxes)
{
    std::vector<int> xs;
    for (const Box& b : boxes)
        xs.push_back(b.x);
    return xs;
}

std::vector<int> Ys(const std::vector<Box>& boxes)
{
    std::vector<int> ys;
    for (const Box& b : boxes)
        ys.push_back(b.y);
    return ys;
}

} // namespace

TEST(TileGrid, TilesSitCentredInEqualCellsRowByRow)
{
    // The xs and ys hold one expected position per tile, in tile order.
    struct Case
    {
        const char* name;
        int clientWidth;
        std::vector<Size> tiles;
        std::vector<int> xs;
        std::vector<int> ys;
        int virtualHeight;
    };
    // The expected values follow x = 20 + column * cell + (cell - width) / 2, and rows stand 10
    // apart. At 840 the cell is 800 / 3 = 266, so the first x is 20 + 16 / 2 = 28. The height adds
    // 20 below the last row: 240 + 100 + 20 = 360.
    const Case cases[] = {
        // available 660, 3 columns of 220: rows of 3, 3, 3, 1.
        {"ten of 180 at 700",
         700,
         Tiles(10, 180, 50),
         {40, 260, 480, 40, 260, 480, 40, 260, 480, 40},
         {20, 20, 20, 80, 80, 80, 140, 140, 140, 200},
         270},
        // available 800, 3 columns of 266.
        {"seven of 250 at 840",
         840,
         Tiles(7, 250, 100),
         {28, 294, 560, 28, 294, 560, 28},
         {20, 20, 20, 130, 130, 130, 240},
         360},
        // Below the minimum width there is still one column.
        {"narrower than one tile", 100, Tiles(3, 250, 30), {-75, -75, -75}, {20, 60, 100}, 150},
        {"no width at all", 0, Tiles(2, 250, 30), {-125, -125}, {20, 60}, 110},
        {"tiles of width 0", 500, Tiles(2, 0, 30), {250, 250}, {20, 60}, 110},
        {"empty page", 700, {}, {}, {}, 40},
    };
    // One vector serves all the cases, so LayoutGrid must replace its contents: seven boxes follow
    // ten, and the empty page must leave none.
    std::vector<Box> boxes;
    for (const Case& c : cases) {
        const int height = LayoutGrid(c.clientWidth, c.tiles, boxes);
        EXPECT_EQ(Xs(boxes), c.xs) << c.name;
        EXPECT_EQ(Ys(boxes), c.ys) << c.name;
        EXPECT_EQ(height, c.virtualHeight) << c.name;
    }
}

TEST(TileGrid, EveryTileTakesTheWidestWidthAndItsRowsTallestHeight)
{
    const std::vector<Size> tiles = {{200, 40}, {250, 90}, {180, 60}, {230, 20}, {100, 35}};
    std::vector<Box> boxes;
    // available 760, 3 columns of 253 for tiles widened to 250.
    const int height = LayoutGrid(800, tiles, boxes);
    // Stops the test here if boxes are absent, since the lines below index up to boxes[4].
    ASSERT_EQ(boxes.size(), 5u);
    for (const Box& b : boxes)
        EXPECT_EQ(b.w, 250);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<int>{boxes[0].h, boxes[1].h, boxes[2].h}), (std::vector<int>{90, 90, 90}));
    EXPECT_EQ((std::vector<int>{boxes[3].h, boxes[4].h}), (std::vector<int>{35, 35}));
    EXPECT_EQ(Xs(boxes), (std::vector<int>{21, 274, 527, 21, 274}));
    EXPECT_EQ(boxes[3].y, 20 + 90 + 10);
    EXPECT_EQ(height, 120 + 35 + 20);
}

TEST(TileGrid, HugePagesAndSizesStayWithinIntRange)
{
    std::vector<Box> boxes;
    // At width 300 there is one column, so 5000 rows of about a thousand million each far exceed
    // an int. The total must stop at INT_MAX, and no y may wrap to a negative value.
    const int height = LayoutGrid(300, Tiles(5000, 250, INT_MAX / 2), boxes);
    EXPECT_EQ(height, INT_MAX);
    for (const Box& b : boxes)
        EXPECT_GE(b.y, 0);
    // Subtracting the margins of 40 from INT_MIN in int arithmetic would overflow; the answer must
    // still be one column.
    EXPECT_EQ(GridColumns(INT_MIN, 250), 1);
    EXPECT_EQ(GridColumns(INT_MAX, 1), INT_MAX - 40);
}

TEST(TileContents, FigureAndCategoryTilesGrowWithTheirLabelsAndPictures)
{
    // A figure without a picture is its label's height and 30 high.
    EXPECT_EQ(FigureTileHeight(0, 23, 0), 53);
    EXPECT_EQ(FigureTileHeight(96, 46, 5), 96 + 30 + 46 + 5);
    // A negative picture height counts as 0: 30 + 23 = 53.
    EXPECT_EQ(FigureTileHeight(-1, 23, 0), 53);

    struct Case
    {
        Size label;
        Size folder;
        int cutW;
        Size tile;
    };
    // The width is the larger of label + cutW + 5 and folder + 10: 120 + 16 + 5 = 141 against 74
    // in the first case, 51 against 74 in the second. The height is label + folder + 20, so 25 +
    // 48 + 20 = 93.
    const Case cases[] = {
        {{120, 25}, {64, 48}, 16, {141, 93}}, // the label decides the width
        {{30, 25}, {64, 48}, 16, {74, 93}},   // the folder does
        {{30, 25}, {0, 0}, 0, {35, 45}},      // no pictures at all
    };
    for (const Case& c : cases) {
        const Size tile = CategoryTileSize(c.label, c.folder, c.cutW);
        EXPECT_EQ(tile.w, c.tile.w);
        EXPECT_EQ(tile.h, c.tile.h);
    }
}

TEST(TileContents, DetailTileCentresItsNameOrWrapsItAcrossTheGrid)
{
    // Grid client width 800: the tile is 760 wide, 750 available for the name.
    DetailLayout d = LayoutDetail(800, 300);
    EXPECT_EQ(d.width, 760);
    EXPECT_EQ(d.labelWrap, 0);
    // The name is centred in the 750 available: (750 - 300) / 2 = 225, after a margin of 5.
    EXPECT_EQ(d.labelX, 5 + 225);
    EXPECT_EQ(d.wrapWidth, 750);
    d = LayoutDetail(800, 900);
    EXPECT_EQ(d.labelWrap, 750);
    EXPECT_EQ(d.labelX, 5);
    // A grid narrower than its margins still wraps at a width of at least 1.
    d = LayoutDetail(20, 50);
    EXPECT_GE(d.labelWrap, 1);
    EXPECT_GE(d.wrapWidth, 1);

    const DetailRows rows = DetailTileRows(5, 30, 40, 300, 20);
    EXPECT_EQ(rows.headerY, 40);
    EXPECT_EQ(rows.footerY, 40 + 40 + 300 + 20);
    EXPECT_EQ(rows.height, rows.footerY + 20 + 10);
}

TEST(TileContents, PictureFrameLiesBelowTheLabelInsideTheMargins)
{
    // The frame starts 5 below the label, at 5 + 25 + 5 = 35, and is 10 in from each side: 250 -
    // 20 = 230.
    const Box frame = FigurePictureFrame({250, 180}, 5, 25);
    EXPECT_EQ(frame.x, 10);
    EXPECT_EQ(frame.w, 230);
    EXPECT_EQ(frame.y, 35);
    EXPECT_EQ(frame.h, 180 - 20 - 25 - 5);
}

TEST(TileScrolling, WheelAndBackgroundOffsetAreBoundedAndNeverDivideByZero)
{
    struct Wheel
    {
        int rotation, delta, position, virtualH, panelH, expected;
    };
    // The third case would reach 3 - 7 = -4 and is held at 0.
    const Wheel wheels[] = {
        {120, 120, 20, 2000, 500, 13},  // one notch away from the user: up 7
        {-120, 120, 20, 2000, 500, 27}, // towards the user: down 7
        {120, 120, 3, 2000, 500, 0},    // never below 0
        {-240, 120, 10, 100, 500, 0},   // a page that fits: nothing to scroll
        {120, 0, 20, 2000, 500, 20},    // no wheel delta: no move
    };
    for (const Wheel& w : wheels)
        EXPECT_EQ(WheelScrollTarget(w.rotation, w.delta, w.position, w.virtualH, w.panelH), w.expected)
            << w.rotation << "/" << w.delta << " at " << w.position;

    EXPECT_EQ(BackgroundOffset(0, 0, 900), 0);
    EXPECT_EQ(BackgroundOffset(50, 0, 900), 0);
    // The offset scales the position by the ratio of the last two arguments: 25 * 900 / 100 = 225.
    // A zero divisor or a negative position gives 0.
    EXPECT_EQ(BackgroundOffset(25, 100, 900), 225);
    EXPECT_EQ(BackgroundOffset(-5, 100, 900), 0);
    // The product here exceeds an int, so the result must be capped and not wrap.
    EXPECT_EQ(BackgroundOffset(INT_MAX, 1, INT_MAX), INT_MAX);
}

TEST(TileGauge, StepsWhileTheTilesOfAPageAreBuilt)
{
    // Building the tiles fills the second half of the gauge: 50 + 50 * 1 / 4 = 62, rounded down.
    // With no tiles the gauge is full at once.
    EXPECT_EQ((std::vector<int>{GaugeStep(1, 4), GaugeStep(2, 4), GaugeStep(3, 4), GaugeStep(4, 4)}),
              (std::vector<int>{62, 75, 87, 100}));
    EXPECT_EQ((std::vector<int>{GaugeStep(1, 3), GaugeStep(2, 3), GaugeStep(3, 3)}),
              (std::vector<int>{66, 83, 100}));
    EXPECT_EQ(GaugeStep(0, 0), 100);
}

TEST(TileBars, TopAndBottomBarsPlaceTheirControlsFromTheirSizes)
{
    const TopBarLayout top = LayoutTopBar({30, 30}, {30, 30}, {150, 28}, {50, 34});
    EXPECT_EQ(top.margin, 15);
    EXPECT_EQ(top.back.x, 15);
    EXPECT_EQ(top.back.y, 14);
    // Controls follow one another 15 apart: 15 + 30 + 15 = 60, then 105, then 105 + 150 + 15 =
    // 270.
    EXPECT_EQ(top.home.x, 60);
    EXPECT_EQ(top.search.x, 105);
    EXPECT_EQ(top.search.y, 16);
    EXPECT_EQ(top.go.x, 270);
    EXPECT_EQ(top.go.y, 13);

    // Rename, Paste, Cut, Delete, Add Category, Reconnect; -1: hidden.
    EXPECT_EQ(LayoutRightButtons(800, 15, {-1, -1, -1, -1, -1, 30}), (std::vector<int>{0, 0, 0, 0, 0, 755}));
    // Places are given out from the right edge in list order: 800 - 15 - 30 = 755, then 45 less
    // for each shown button. A hidden one takes no room and keeps its slot in the result as 0.
    EXPECT_EQ(LayoutRightButtons(800, 15, {30, -1, 30, -1, -1, 30}),
              (std::vector<int>{755, 0, 710, 0, 0, 665}));

    const BottomBarLayout bottom = LayoutBottomBar(850, {80, 30}, {110, 30}, {200, 20});
    EXPECT_EQ(bottom.select.x, 850 - 80 - 5);
    EXPECT_EQ(bottom.select.y, 5);
    EXPECT_EQ(bottom.cancel.x, 5);
    EXPECT_EQ(bottom.keep.x, 765 - 110 - 5);
    // The gauge is centred in the bar: (850 - 200) / 2 = 325.
    EXPECT_EQ(bottom.gauge.x, 325);
    EXPECT_EQ(bottom.gauge.y, 10);
}

TEST(TileBars, TrailWrapsItsCrumbsIntoLinesWithinTheAvailableWidth)
{
    EXPECT_EQ(TrailAvailableWidth(true, 850, 270, 50), 510);
    // With false the width is what a centred trail can use: twice the distance from Go's right
    // edge, 320, to the middle, 425.
    EXPECT_EQ(TrailAvailableWidth(false, 850, 270, 50), 210);

    const std::vector<Size> crumbs = {{60, 20}, {80, 20}, {70, 20}};
    const std::vector<Size> marks = {{8, 20}, {8, 20}};
    TrailLayout t = LayoutTrail(400, crumbs, marks);
    ASSERT_EQ(t.crumbs.size(), 3u);
    ASSERT_EQ(t.separators.size(), 2u);
    EXPECT_EQ(t.crumbs[1].x, 60 + 5 + 8 + 5);
    EXPECT_EQ(t.separators[1].x, 78 + 85);
    EXPECT_EQ(t.crumbs[2].x, 176);
    // The width counts a gap of 5 after the last crumb too: 176 + 70 + 5.
    EXPECT_EQ(t.size.w, 251);
    EXPECT_EQ(t.size.h, 20);

    // Narrow: every crumb that does not fit starts a line, even the first.
    t = LayoutTrail(70, crumbs, marks);
    EXPECT_EQ(t.crumbs[0].y, 0);
    EXPECT_EQ(t.crumbs[1].y, 25);
    EXPECT_EQ(t.crumbs[1].x, 0);
    t = LayoutTrail(50, {{60, 20}}, {});
    // The crumb of 60 exceeds 50, so it moves down by 20 + 5 and the first line stays empty, yet
    // counts in the height of 45.
    EXPECT_EQ(t.crumbs[0].y, 25);
    EXPECT_EQ(t.size.h, 45);

    t = LayoutTrail(400, {}, {});
    EXPECT_EQ(t.size.w, 0);
    EXPECT_EQ(t.size.h, 0);
    // Without crumbs the trail stands at the centre, or right of Go.
    const Point centre = TrailPosition(850, {0, 0}, 320);
    EXPECT_EQ(centre.x, 425);
    EXPECT_EQ(centre.y, 30);
    // Centred, a trail of 600 would start at 125, over the controls, so it starts 5 after Go's
    // edge at 320.
    EXPECT_EQ(TrailPosition(850, {600, 20}, 320).x, 325);
}
