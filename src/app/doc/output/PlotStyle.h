#pragma once
// How a plot looks: the pens of its first ten curves, the pen and label font
// of its axes, and its title. A plain value, copied and assigned whole; plot
// data and the display properties of plot boxes each hold one.

#include <array>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

// One curve's pen.
struct PlotCurveStyle
{
    wxColour colour;
    int penStyle = 100; // toolkit pen-style code, 100 solid
    int width = 2;

    bool operator==(const PlotCurveStyle& other) const = default;
};

class PlotStyle
{
public:
    static constexpr int kCurveCount = 10;

    PlotStyle();

    // Curves 0..9; a higher index answers an unset colour, pen style 100 and
    // width 2, and SetCurveStyle ignores it.
    wxColour GetCurveColour(int index) const;
    int GetCurvePenStyle(int index) const;
    int GetCurveWidth(int index) const;
    void SetCurveStyle(int index, const wxColour& colour, int width, int penStyle);

    wxColour GetAxesColour() const { return axesColour; }
    wxFont GetAxesFont() const { return axesFont; }
    wxColour GetAxesFontColour() const { return axesFontColour; }
    wxFont GetTitleFont() const { return titleFont; }
    wxColour GetTitleColour() const { return titleColour; }
    wxString GetTitle() const { return title; }

    bool operator==(const PlotStyle& other) const = default;

    std::array<PlotCurveStyle, kCurveCount> curves;
    wxColour axesColour;
    wxFont axesFont;
    wxColour axesFontColour;
    wxFont titleFont;
    wxColour titleColour; // unset by default
    wxString title;
    int axesPenStyle = 100;
    int axesWidth = 1;

private:
    // Builds the default style's fonts and colours afresh; the default
    // constructor copies one style built so, sharing its data.
    struct BuildTag
    {
    };
    explicit PlotStyle(BuildTag);
    static const PlotStyle& Prototype();

    static bool HasCurve(int index) { return index >= 0 && index < kCurveCount; }
};
