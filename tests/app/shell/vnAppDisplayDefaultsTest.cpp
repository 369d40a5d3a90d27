// Start-up gives every display kind its built-in defaults before the user's
// configuration is read, and puts a configuration of the outdated layout
// right once: a measured distance then draws its dimension, points have
// their default colour and size, the page boundary is hidden and a selected
// item is highlighted.

#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnItem.h"
#include "draw/ShapeRecorder.h"
#include "draw/vnZoom.h"
#include "shell/ShellTestFixture.h"
#include "view/vnPickSet.h"

#include <cstdlib>

namespace {

// Written by builds that stored the per-kind defaults without giving them
// their built-in values first.
std::string OutdatedConfig()
{
    std::string text = "Frame.Width=1000\nFrame.Height=700\n";
    for (int kind = 0; kind < kDisplayKindCount; ++kind) {
        text += wxString::Format("[DP_%02d]\nHideSymbol=1\n", kind).utf8_string();
        if (kind == 0)
            text += "Point.Size=1\n";
        if (kind == 12)
            text += "Visible=1\n";
    }
    return text;
}

bool Near(const wxImage& image, int x, int y, const wxColour& colour, int tolerance = 40)
{
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    return std::abs(image.GetRed(x, y) - colour.Red()) + std::abs(image.GetGreen(x, y) - colour.Green()) +
               std::abs(image.GetBlue(x, y) - colour.Blue()) <=
           tolerance;
}

bool IsWhite(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

class DisplayDefaultsTest : public ShellTestFixture
{
protected:
    wxPoint Pixel(double x, double y)
    {
        return SelectedView()->GetZoom()->ToPixel(s_point(SCReal(x), SCReal(y)));
    }
};

TEST_F(DisplayDefaultsTest, DistanceFigureDrawsWithTheDefaultsWhateverTheStoredConfiguration)
{
    struct Case
    {
        const char* name;
        std::string config;
        wxColour point;
        int pointSize;
    };
    const Case cases[] = {
        {"fresh", "", wxColour(0, 0, 255), 3},
        {"outdated", OutdatedConfig(), wxColour(0, 0, 255), 3},
        // A current file's deliberate choice holds.
        {"current", "ConfigVersion=2\n[DP_00]\nPoint.Size=6\nPoint.Color=16711680\n", wxColour(255, 0, 0), 6},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RemoveConfig();
        if (!test.config.empty())
            WriteConfig(test.config);
        Start();
        ASSERT_TRUE(GetDefaultDisplayProperties(0));
        EXPECT_EQ(GetDefaultDisplayProperties(0)->GetPointSize(0), test.pointSize);
        EXPECT_FALSE(GetDefaultDisplayProperties(12)->IsVisible(12));

        vnDoc* doc = SelectedDoc();
        ASSERT_TRUE(doc);
        const vnItemRef a = doc->AddPoint(s_point(SCReal(-3), SCReal(0)), SCReal(0));
        const vnItemRef b = doc->AddPoint(s_point(SCReal(3), SCReal(0)), SCReal(0));
        const vnItemRef measure = doc->AddDistanceMeasure(a, b);
        ASSERT_FALSE(measure.expired());
        const wxImage shot = CanvasShot();
        ASSERT_TRUE(shot.IsOk());
        if (const char* keep = std::getenv("CORVANE_KEEP_SHOTS"))
            shot.SaveFile(wxString(keep) + "/defaults-" + test.name + ".png", wxBITMAP_TYPE_PNG);

        // The points in their colour, as large as their size says.
        for (const wxPoint p : {Pixel(-3, 0), Pixel(3, 0)}) {
            EXPECT_TRUE(Near(shot, p.x, p.y, test.point)) << p.x << "," << p.y;
            EXPECT_TRUE(Near(shot, p.x + test.pointSize / 2, p.y, test.point));
            EXPECT_FALSE(Near(shot, p.x + test.pointSize + 3, p.y, test.point));
        }

        // The dimension: lines of the measure's colour outside its label.
        const int kind = measure.lock()->GetDisplayKind();
        const wxColour line = GetDefaultDisplayProperties(kind)->GetLineColour(kind);
        const ShapeRecorder* shapes = SelectedView()->GetPickSet().FindShapes(measure);
        ASSERT_TRUE(shapes);
        const wxRect dimension = shapes->GetBounds(0);
        const wxRect label = shapes->GetBounds(1);
        ASSERT_FALSE(dimension.IsEmpty());
        int linePixels = 0;
        for (int y = dimension.GetTop(); y <= dimension.GetBottom(); ++y)
            for (int x = dimension.GetLeft(); x <= dimension.GetRight(); ++x)
                linePixels += !label.Contains(x, y) && Near(shot, x, y, line);
        EXPECT_GT(linePixels, 20);

        // Nothing else: no page boundary anywhere outside the figure.
        wxRect figure = dimension;
        figure.Union(label);
        figure.Union(wxRect(Pixel(-3, 0), Pixel(3, 0)));
        figure.Inflate(12);
        int stray = 0;
        for (int y = 0; y < shot.GetHeight(); y += 2)
            for (int x = 0; x < shot.GetWidth(); x += 2)
                stray += !figure.Contains(x, y) && !IsWhite(shot, x, y);
        EXPECT_EQ(stray, 0);

        // A selected point is highlighted around its dot.
        const wxPoint p = Pixel(-3, 0);
        const int ring = test.pointSize + 3;
        doc->SelectItems({a}, true, true);
        const wxImage selected = CanvasShot();
        int changed = 0;
        for (int y = p.y - ring; y <= p.y + ring; ++y)
            for (int x = p.x - ring; x <= p.x + ring; ++x)
                changed += shot.GetRed(x, y) != selected.GetRed(x, y) ||
                           shot.GetGreen(x, y) != selected.GetGreen(x, y) ||
                           shot.GetBlue(x, y) != selected.GetBlue(x, y);
        EXPECT_GT(changed, 8);

        Stop();
        // The configuration is of the current layout now; the outdated
        // groups gave way to the built-in values, which are not stored, and
        // the deliberate ones were kept.
        const std::string stored = ReadConfig();
        EXPECT_NE(stored.find("ConfigVersion=2"), std::string::npos);
        EXPECT_EQ(stored.find("HideSymbol=1"), std::string::npos);
        constexpr int kBuiltInPointSize = 3;
        EXPECT_EQ(stored.find(wxString::Format("Point.Size=%d", test.pointSize).utf8_string()) !=
                      std::string::npos,
                  test.pointSize != kBuiltInPointSize);
    }
}

} // namespace
