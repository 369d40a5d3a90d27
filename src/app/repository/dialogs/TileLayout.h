#pragma once
// The pixel arithmetic of the figure import dialog, as pure functions over
// sizes: the tile grid, the tiles' own contents, the two bars, the breadcrumb
// trail, the wheel and the background's scroll offset. The dialog's windows
// read their sizes, call these and move themselves; tests call them with
// tables of sizes and no window. Every quotient is guarded, so that no size
// (zero, negative, huge) divides by zero or yields a position that is not a
// finite int.

#include <cstddef>
#include <vector>

namespace TileLayout {

struct Size
{
    int w = 0;
    int h = 0;
};

struct Box
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct Point
{
    int x = 0;
    int y = 0;
};

// Layout constants in pixels.
constexpr int kPad = 5;
constexpr int kGap = 10;
constexpr int kTileWidth = 250;
constexpr int kGridMargin = 10;
constexpr int kRowGap = 10;
constexpr int kTopBarHeight = 60;
constexpr int kBottomBarHeight = 40;
constexpr int kWheelStep = 7;

// The grid of one page: every tile is widened to the widest, tiles are
// centred in equal cells of (clientWidth - 40) / columns, filled row by row
// from x = 20, y = 20, rows 10 apart, each tile as tall as its row's tallest.
// At least one column, whatever the client width. `out` is resized to the
// page (its capacity is reused); the answer is the virtual height, 40 for an
// empty page.
int LayoutGrid(int clientWidth, const std::vector<Size>& tiles, std::vector<Box>& out);
// The number of columns the grid uses: at least 1.
int GridColumns(int clientWidth, int tileWidth);

// trunc(v * 0.5) of the layout: half a difference, as a floating-point
// product truncated toward zero.
int HalfTrunc(int difference);

// A figure tile: label width, and the tile's height from its picture height,
// wrapped label height and label top.
constexpr int kFigureLabelWidth = kTileWidth - kPad;
int FigureTileHeight(int imageHeight, int labelHeight, int labelY);
// A category tile's size from its label, folder picture and cut picture widths.
Size CategoryTileSize(Size label, Size folder, int cutWidth);

// A detail tile laid out in a grid panel of the given client width.
struct DetailLayout
{
    int width = 0;     // the tile's width
    int wrapWidth = 0; // where header and footer wrap
    int labelWrap = 0; // 0: the label stays as it is; else wrap it here
    int labelX = 0;
};
DetailLayout LayoutDetail(int parentClientWidth, int labelWidth);
// The tile's height once its texts are placed: header below the label,
// footer below header and picture; answers the header and footer tops too.
struct DetailRows
{
    int headerY = 0;
    int footerY = 0;
    int height = 0;
};
DetailRows DetailTileRows(int labelY, int labelH, int headerH, int imageH, int footerH);

// The painted picture frame of a figure tile.
Box FigurePictureFrame(Size client, int labelY, int labelH);

// Wheel scrolling: the new vertical scroll position from the wheel event's
// rotation and delta, the current position, and the panel's virtual and own
// heights. Turning away from the user scrolls up; never below 0.
int WheelScrollTarget(int rotation, int delta, int position, int virtualHeight, int panelHeight);

// How far the painted background moves up: trunc(pos / range * virtualHeight),
// 0 for a range of 0 or below and for a negative or non-finite quotient.
int BackgroundOffset(int position, int range, int virtualHeight);

// The gauge value while the k-th of `total` tiles is built (k from 1):
// trunc(k / total * 50 + 50) with the quotient in single precision.
int GaugeStep(std::size_t k, std::size_t total);

// The top bar: Back, Home, the search field and Go from the left, then the
// right-hand buttons. homeHeight decides the margin m = (60 - homeHeight) / 2.
struct TopBarLayout
{
    Point back, home, search, go;
    int margin = 0;
};
TopBarLayout LayoutTopBar(Size back, Size home, Size search, Size go);
// x of each right-hand button in order (Rename, Paste, Cut, Delete, Add
// Category, then the reconnect button last); widths of hidden ones are given
// as -1 and get x 0.
std::vector<int> LayoutRightButtons(int clientWidth, int margin, const std::vector<int>& widths);

// The bottom bar: Select right, Cancel left, Select & Keep left of Select,
// and the gauge centred.
struct BottomBarLayout
{
    Point select, keep, cancel, gauge;
};
BottomBarLayout LayoutBottomBar(int width, Size select, Size keep, Size gauge);

// The breadcrumb trail: the width available from the dialog's client width
// and the Go button's x and width; crumbs and separators placed in lines.
int TrailAvailableWidth(bool skerry, int dialogWidth, int goX, int goWidth);
struct TrailLayout
{
    std::vector<Point> crumbs;
    std::vector<Point> separators;
    Size size;
};
// separators.size() is crumbs.size() - 1 (or 0 without crumbs).
TrailLayout LayoutTrail(int available, const std::vector<Size>& crumbs, const std::vector<Size>& separators);
// Where the trail stands in the top bar.
Point TrailPosition(int dialogWidth, Size trail, int goRight);

} // namespace TileLayout
