/*
 * Turns the sizes of windows, labels and pictures into pixel positions and hands them back as
 * plain values, with no window touched and no state kept between calls. LayoutGrid takes its
 * column count from GridColumns, and results that start as fractions go through Truncate. The
 * examples below use the constants of the header.
 */
#include "repository/dialogs/TileLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace TileLayout {

namespace {

// Sums and products of sizes are formed in 64 bits and brought back into int
// range, so that no tile count or size can wrap a position around.
int Clamp(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

int Truncate(double v)
{
    // NaN and infinities become 0. Other values are limited before the cast, because casting a
    // double that the integer type cannot hold is undefined.
    if (!std::isfinite(v))
        return 0;
    return Clamp(static_cast<long long>(std::clamp(v, double(INT_MIN), double(INT_MAX))));
}

} // namespace

int HalfTrunc(int difference)
{
    return Truncate(difference * 0.5);
}

int GridColumns(int clientWidth, int tileWidth)
{
    // The 40 pixels are a margin of 20 on either side. A client width of 850 leaves 810, which
    // holds three tiles of 250.
    const long long available = static_cast<long long>(clientWidth) - 4 * kGridMargin;
    if (available <= 0 || tileWidth <= 0)
        return 1;
    return std::max(1, Clamp(available / tileWidth));
}

int LayoutGrid(int clientWidth, const std::vector<Size>& tiles, std::vector<Box>& out)
{
    // Done before the empty test, so an empty page also clears the boxes of the page before.
    out.resize(tiles.size());
    if (tiles.empty())
        return 2 * kRowGap + 2 * kGridMargin;

    int maxW = 0;
    for (const Size& t : tiles)
        maxW = std::max(maxW, t.w);

    const long long available = static_cast<long long>(clientWidth) - 4 * kGridMargin;
    const int columns = GridColumns(clientWidth, maxW);
    const long long cellW = available / columns;
    const long long left = 2 * kGridMargin;

    // Centres a tile in its cell: at width 850 with tiles of 250, cells are 270 wide and the tiles
    // stand at x = 30, 300 and 570. When a cell is narrower than the tile the difference is
    // negative and the tile starts further left.
    long long x = left + (cellW - maxW) / 2;
    long long rowTop = 2 * kGridMargin;
    long long rowH = 0;
    size_t rowStart = 0;
    for (size_t k = 0; k < tiles.size(); ++k) {
        // A row's height is known only once its last tile has been seen, so the heights are
        // written back when the next row begins. GridColumns answers at least 1, which keeps the
        // remainder defined.
        if (k > 0 && k % static_cast<size_t>(columns) == 0) {
            for (size_t i = rowStart; i < k; ++i)
                out[i].h = Clamp(rowH);
            rowStart = k;
            x = left + (cellW - maxW) / 2;
            // With heights of 100, 140 and 120 in the first row, the second starts at 20 + 10 +
            // 140 = 170.
            rowTop += kRowGap + rowH;
            rowH = 0;
        }
        out[k] = {Clamp(x), Clamp(rowTop), maxW, tiles[k].h};
        x += cellW;
        rowH = std::max<long long>(rowH, tiles[k].h);
    }
    // The last row, full or not, is never closed inside the loop.
    for (size_t i = rowStart; i < tiles.size(); ++i)
        out[i].h = Clamp(rowH);
    return Clamp(rowTop + rowH + 2 * kGridMargin);
}

int FigureTileHeight(int imageHeight, int labelHeight, int labelY)
{
    return Clamp(static_cast<long long>(std::max(0, imageHeight)) + 3 * kGap + labelHeight + labelY);
}

Size CategoryTileSize(Size label, Size folder, int cutWidth)
{
    // The wider need wins: a label of 100 with a cut picture of 16 needs 121, a folder picture of
    // 128 needs 138, so the tile is 138 wide.
    const long long byLabel = static_cast<long long>(label.w) + kPad + std::max(0, cutWidth);
    const long long byFolder = static_cast<long long>(folder.w) + kGap;
    return {Clamp(std::max(byLabel, byFolder)), Clamp(static_cast<long long>(folder.h) + label.h + 2 * kGap)};
}

DetailLayout LayoutDetail(int parentClientWidth, int labelWidth)
{
    DetailLayout layout;
    layout.width = Clamp(static_cast<long long>(parentClientWidth) - 4 * kGridMargin);
    const long long available = static_cast<long long>(layout.width) - kGap;
    // For a parent width of 850 the tile is 810 and 800 are available. A label of 200 gives x =
    // 300 and stands at 305; one of 900 gives -50, so it wraps at 800 and starts at 5.
    const long long x = (available - labelWidth) / 2;
    if (x < 0) {
        layout.labelWrap = Clamp(std::max<long long>(1, available));
        layout.labelX = kPad;
    } else {
        layout.labelX = Clamp(kPad + x);
    }
    layout.wrapWidth = std::max(1, Clamp(static_cast<long long>(layout.width) - 2 * kPad));
    return layout;
}

DetailRows DetailTileRows(int labelY, int labelH, int headerH, int imageH, int footerH)
{
    DetailRows rows;
    rows.headerY = Clamp(static_cast<long long>(labelY) + labelH + kPad);
    // Built on the header's top: label top 10 and height 20 put the header at 35; a header of 40
    // and a picture of 200 then put the footer at 295.
    rows.footerY = Clamp(static_cast<long long>(rows.headerY) + headerH + std::max(0, imageH) + 2 * kGap);
    rows.height = Clamp(static_cast<long long>(rows.footerY) + footerH + kGap);
    return rows;
}

Box FigurePictureFrame(Size client, int labelY, int labelH)
{
    Box frame;
    frame.w = client.w - 2 * kGap;
    frame.x = (client.w - frame.w) / 2;
    frame.y = Clamp(static_cast<long long>(labelY) + labelH + kPad);
    frame.h = Clamp(static_cast<long long>(client.h) - 4 * kPad - labelH - labelY);
    return frame;
}

int WheelScrollTarget(int rotation, int delta, int position, int virtualHeight, int panelHeight)
{
    // Rotation 120 with delta 120 gives -7, the reverse turn 7. A delta of 0 moves nothing.
    const int lines = delta == 0 ? 0 : Truncate(double(rotation) / double(delta) * kWheelStep * -1.0);
    const long long target = static_cast<long long>(position) + lines;
    const long long limit = static_cast<long long>(virtualHeight) - panelHeight;
    // The limit is negative when the content is shorter than the panel, so the comparison with 0
    // has to come last.
    return Clamp(std::max<long long>(0, std::min(target, limit)));
}

int BackgroundOffset(int position, int range, int virtualHeight)
{
    if (range <= 0)
        return 0;
    return std::max(0, Truncate(double(position) / double(range) * virtualHeight));
}

int GaugeStep(std::size_t k, std::size_t total)
{
    if (total == 0)
        return 100;
    const float f = static_cast<float>(k) / static_cast<float>(total);
    // Covers the upper half of the gauge: tile 5 of 10 gives 75.
    return std::clamp(Truncate(f * 50 + 50), 0, 100);
}

TopBarLayout LayoutTopBar(Size back, Size home, Size search, Size go)
{
    TopBarLayout layout;
    const int m = (kTopBarHeight - home.h) / 2;
    layout.margin = m;
    layout.back = {m, m - 1};
    // With a Home button 32 high the margin is 14; a Back button 32 wide then puts Home at 14 + 32
    // + 14 = 60.
    layout.home = {Clamp(static_cast<long long>(layout.back.x) + back.w + m), m - 1};
    layout.search = {Clamp(static_cast<long long>(layout.home.x) + home.w + m),
                     (kTopBarHeight - search.h) / 2};
    layout.go = {Clamp(static_cast<long long>(layout.search.x) + search.w + m), (kTopBarHeight - go.h) / 2};
    return layout;
}

std::vector<int> LayoutRightButtons(int clientWidth, int margin, const std::vector<int>& widths)
{
    std::vector<int> xs(widths.size(), 0);
    long long offset = margin;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (widths[i] < 0)
            continue;
        // Works from the right edge inward. For width 850, margin 14 and widths 80, -1, 60 the
        // first button stands at 756, the second is passed over without leaving a gap, and the
        // third stands at 682.
        xs[i] = Clamp(static_cast<long long>(clientWidth) - widths[i] - offset);
        // The reconnect button (last) stands left of the others and moves
        // nothing after it.
        if (i + 1 < widths.size())
            offset += widths[i] + margin;
    }
    return xs;
}

BottomBarLayout LayoutBottomBar(int width, Size select, Size keep, Size gauge)
{
    BottomBarLayout layout;
    const int m = (kBottomBarHeight - select.h) / 2;
    layout.select = {Clamp(static_cast<long long>(width) - select.w - m), m};
    layout.cancel = {m, m};
    layout.keep = {Clamp(static_cast<long long>(layout.select.x) - keep.w - m), m};
    // Centred in the whole bar, whatever room the buttons take.
    layout.gauge = {(width - gauge.w) / 2, (kBottomBarHeight - gauge.h) / 2};
    return layout;
}

int TrailAvailableWidth(bool skerry, int dialogWidth, int goX, int goWidth)
{
    if (skerry)
        return Clamp(static_cast<long long>(dialogWidth) - goX - goWidth - 20);
    // Twice the distance from Go's right edge to the middle, the widest trail that can be centred
    // without reaching Go. With a dialog of 850 and Go ending at 300 this is 250, and a centred
    // trail of 250 starts at 300.
    return Clamp(2 * (static_cast<long long>(dialogWidth / 2) - goX - goWidth));
}

TrailLayout LayoutTrail(int available, const std::vector<Size>& crumbs, const std::vector<Size>& separators)
{
    TrailLayout layout;
    layout.crumbs.resize(crumbs.size());
    // Cut to the shorter of the two lists, so the loop never reads a separator that was not given.
    layout.separators.resize(std::min(separators.size(), crumbs.size()));
    if (crumbs.empty())
        return layout;
    long long x = 0;
    long long y = 0;
    long long widest = 0;
    for (size_t i = 0; i < crumbs.size(); ++i) {
        // Only crumbs start a new line; a separator stays on the line of the crumb before it. With
        // 100 available, a crumb of 60 and a separator of 10 bring x to 80, so a crumb of 50 goes
        // to the next line.
        if (kPad + crumbs[i].w + x > available) {
            x = 0;
            y += crumbs[i].h + kPad;
        }
        layout.crumbs[i] = {Clamp(x), Clamp(y)};
        x += crumbs[i].w + kPad;
        if (i < layout.separators.size()) {
            layout.separators[i] = {Clamp(x), Clamp(y)};
            x += separators[i].w + kPad;
        }
        widest = std::max(widest, x);
    }
    layout.size = {Clamp(widest), Clamp(crumbs.back().h + y)};
    return layout;
}

Point TrailPosition(int dialogWidth, Size trail, int goRight)
{
    // Centred, but at least 5 to the right of Go: in a dialog of 850 with Go ending at 300, a
    // trail of 200 starts at 325 and one of 300 at 305.
    return {std::max((dialogWidth - trail.w) / 2, Clamp(static_cast<long long>(goRight) + kPad)),
            (kTopBarHeight - trail.h) / 2};
}

} // namespace TileLayout
