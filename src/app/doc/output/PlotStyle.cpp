#include "doc/output/PlotStyle.h"

#include <cstddef>

namespace {

constexpr int kDefaultPenStyle = 100;
constexpr int kDefaultCurveWidth = 2;

// The default curve colours in index order; the last four are the colour
// database's "TURQUOISE", "LIME GREEN", "ORANGE" and "YELLOW", given by value
// so that a style can be made before the toolkit is running.
constexpr unsigned char kCurveRgb[PlotStyle::kCurveCount][3] = {
    {0, 0, 0},     {0, 0, 255},     {0, 255, 0},   {255, 0, 0},   {192, 192, 192},
    {0, 255, 255}, {173, 234, 234}, {50, 204, 50}, {204, 50, 50}, {255, 255, 0},
};

} // namespace

// Every display-property record holds a plot style, so building its fonts and
// colours anew for each item is costly; copies share one style's data, and a
// change to a copy's font or colour leaves the others as they are. The
// prototype lives for the whole run and is never freed, so nothing depends on
// the order of static destruction relative to the toolkit.
const PlotStyle& PlotStyle::Prototype()
{
    static const PlotStyle* const prototype = new PlotStyle(BuildTag{});
    return *prototype;
}

PlotStyle::PlotStyle() : PlotStyle(Prototype()) {}

PlotStyle::PlotStyle(BuildTag)
    : axesColour(0, 0, 0), axesFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)), axesFontColour(0, 0, 0),
      titleFont(wxFontInfo(14).Family(wxFONTFAMILY_SWISS))
{
    for (std::size_t i = 0; i < curves.size(); ++i)
        curves[i] = {wxColour(kCurveRgb[i][0], kCurveRgb[i][1], kCurveRgb[i][2]), kDefaultPenStyle,
                     kDefaultCurveWidth};
}

wxColour PlotStyle::GetCurveColour(int index) const
{
    return HasCurve(index) ? curves[static_cast<std::size_t>(index)].colour : wxColour();
}

int PlotStyle::GetCurvePenStyle(int index) const
{
    return HasCurve(index) ? curves[static_cast<std::size_t>(index)].penStyle : kDefaultPenStyle;
}

int PlotStyle::GetCurveWidth(int index) const
{
    return HasCurve(index) ? curves[static_cast<std::size_t>(index)].width : kDefaultCurveWidth;
}

void PlotStyle::SetCurveStyle(int index, const wxColour& colour, int width, int penStyle)
{
    if (HasCurve(index))
        curves[static_cast<std::size_t>(index)] = {colour, penStyle, width};
}
