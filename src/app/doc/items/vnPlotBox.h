#pragma once
// A box that shows a plot of results inside the drawing. The box owns a
// hidden top-level frame hosting the plot window over the shared plot data
// (vnPlotBoxWindow); the drawing never shows the frame, the box's image asks
// the box to draw the plot, and the document forwards changes of variables
// and results.

#include <memory>
#include <string>
#include <vector>

#include <wx/gdicmn.h>

#include "doc/items/vnResizeableBox.h"
#include "doc/output/vnVisualOutputData.h"

class vnPlot;
class vnPlotBoxWindow;
class wxDC;

class vnPlotBox : public vnResizeableBox
{
public:
    // A frame of the pixel size (the toolkit's default for 0 by 0) with a new
    // plot over the data.
    vnPlotBox(const RealRect& rectangle, std::shared_ptr<vnPlotData> data, int pixelWidth, int pixelHeight);
    ~vnPlotBox() override;
    vnPlotBox(const vnPlotBox&) = delete;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 30; }
    wxString GetTypeName() const override;

    // The document's notifications, forwarded to the plot.
    // Whether the plot is drawn against one of the named variables.
    bool UsesVariables(const std::vector<std::wstring>& variables) const;
    // The curves take the variable nodes of those names that the plotted
    // results hold.
    void UpdateVariables(const vnVariableValues& values);
    void UpdateResult(const vnResult& result);
    // Drops the results that no longer hold the plotted variable; true when
    // the plot has no expression left.
    bool RemoveInvalidExpressions();
    void RenameResult(const std::wstring& oldName, const std::wstring& newName);
    void RemoveExpression(const vnResult& entry);
    std::shared_ptr<vnPlotData> GetPlotData() const;
    void SetPlotData(std::shared_ptr<vnPlotData> data);
    // Every layer of the plot into the area with the plot's view, at the
    // alpha (0-255) of the box's transparency.
    void DrawPlot(wxDC& dc, const wxRect& area, int alpha);
    // The old on/off form would read `true` as alpha 1.
    void DrawPlot(wxDC& dc, const wxRect& area, bool flag) = delete;
    // Where the drawing last placed the plot, in device pixels.
    wxRect GetPlotArea() const { return plotArea; }
    void SetPlotArea(const wxRect& area) { plotArea = area; }
    int GetPixelWidth() const { return pixelWidth; }
    int GetPixelHeight() const { return pixelHeight; }
    std::shared_ptr<vnPlot> GetPlot() const;

private:
    vnPlotBoxWindow* window; // destroyed through Discard
    int pixelWidth;
    int pixelHeight;
    wxRect plotArea{0, 0, 0, 0};
};
