#pragma once
// A box that shows a plot of results inside the drawing. The box owns a
// hidden top-level frame hosting the plot window over the shared plot data;
// the drawing never shows the frame, the box's image asks the box to draw the
// plot, and the document forwards changes of variables and results.

#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "doc/items/vnResizeableBox.h"
#include "plots/vnPlot.h"

class wxDC;

// The hidden frame of a plot box; it keeps its plot window.
class vnPlotFrame : public wxFrame
{
public:
    explicit vnPlotFrame(const wxSize& size);
    ~vnPlotFrame() override;

    std::shared_ptr<vnPlot> plot;
};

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

    bool UsesVariables(const std::vector<std::wstring>& variables) const;
    void UpdateVariables(const std::vector<std::wstring>& variables);
    void UpdateResult(const vnResult& result);
    // True when the plot has no expression left.
    bool RemoveInvalidExpressions();
    void RenameResult(const std::wstring& oldName, const std::wstring& newName);
    void RemoveExpression(const vnResult& entry);
    std::shared_ptr<vnPlotData> GetPlotData() const;
    void SetPlotData(std::shared_ptr<vnPlotData> data);
    void DrawPlot(wxDC& dc, const wxRect& area, bool flag);
    // Where the drawing last placed the plot, in device pixels.
    wxRect GetPlotArea() const { return plotArea; }
    void SetPlotArea(const wxRect& area) { plotArea = area; }
    int GetPixelWidth() const { return pixelWidth; }
    int GetPixelHeight() const { return pixelHeight; }
    std::shared_ptr<vnPlot> GetPlot() const { return frame->plot; }

private:
    vnPlotFrame* frame;
    int pixelWidth;
    int pixelHeight;
    wxRect plotArea{0, 0, 0, 0};
};
