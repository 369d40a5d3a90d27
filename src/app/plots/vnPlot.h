#pragma once
// The plot window over one shared plot data record: a horizontal axis titled
// with the data's variable, a vertical axis, and one result curve per result
// of the data, over the data's range. The view (centre and scales) is read
// from the data at every Rebuild; the data is where it persists. Plot boxes
// keep a plot in a hidden frame and draw its layers into the drawing with
// DrawAllLayers; the plot edit dialog hosts one and switches its modes.
//
// Every mouse event goes to the current mode, if any, and then to the parent
// window, so that a hosting dialog sees all of them.

#include <memory>
#include <string>

#include <wx/event.h>

#include "doc/output/vnVisualOutputData.h"
#include "draw/RealRect.h"
#include "plots/mpWindow.h"
#include "plots/vnVariablePlot.h"

class VariableValueArray;

// Posted by the zoom-box mode after it applied a box, and by the trace mode
// with the traced position "(x, y)" as the event's string.
wxDECLARE_EVENT(vnEVT_PLOT_ZOOMBOX_FINISHED, wxCommandEvent);
wxDECLARE_EVENT(vnEVT_PLOT_TRACE_POSITION, wxCommandEvent);

class vnPlot : public mpWindow
{
public:
    class PlotMode; // the interaction modes are in vnPlotModes.h

    vnPlot(wxWindow* parent, std::shared_ptr<vnPlotData> data, const wxPoint& position = wxDefaultPosition,
           const wxSize& size = wxDefaultSize, long style = 0);
    ~vnPlot() override;

    std::shared_ptr<vnPlotData> GetPlotData() const { return data; }
    void SetPlotData(std::shared_ptr<vnPlotData> newData);
    // The layers again from the data: two scales, then one curve per result.
    void Rebuild();
    // The data's view centre and scales, without rebuilding the layers: a
    // plot box's image stores a new view into the data before every drawing.
    void TakeViewFromData();
    // The model rectangle that a plot box shows, outlined at the next paint.
    void SetBoxRegion(const RealRect& region);
    const wxRect& GetBoxOutline() const { return boxOutline; }

    void SetPanMode();
    void SetZoomBoxMode();
    void SetTraceMode();
    std::shared_ptr<PlotMode> GetMode() const { return mode; }
    void UpdateCursor();

    // Whether one of the values is the plotted variable.
    bool UsesVariable(const VariableValueArray& values) const;
    // The figure's current values for the results' other variables; the
    // curves are made again.
    void ApplyVariableValues(const vnVariableValues& values);
    // Removes the results that no longer hold the plotted variable (or no
    // scalar); true when none is left. The layers stay as they are.
    bool DropCurvesWithoutVariable();
    // The data and the curves of the result's name take the new result.
    void OnResultChanged(const vnResult& result);
    void OnResultRenamed(const std::wstring& oldName, const std::wstring& newName);
    // The data drops the result; then the layers are rebuilt.
    void OnResultRemoved(const vnResult& result);

    // The nearest drawn curve point to `point` inside the model box, with a
    // copy of its curve; ties keep the earlier curve.
    bool FindNearestCurvePoint(const s_point& point, s_point& out, vnVariablePlot& curveCopy,
                               const RealRect& box) const;

    // Draws what the window shows, at its current size, into the memory
    // context: background, box outline, the mode's underlay, the layers and
    // the mode's overlay, through an anti-aliasing graphics context.
    void Render(wxMemoryDC& memory);

protected:
    void OnPaint(wxPaintEvent& event) override;
    void OnSize(wxSizeEvent& event) override;

private:
    void SetMode(std::shared_ptr<PlotMode> newMode);
    void OnMouse(wxMouseEvent& event);
    wxRect OutlineOf(const wxPoint& a, const wxPoint& b) const;

    std::shared_ptr<vnPlotData> data;
    std::shared_ptr<PlotMode> mode;
    RealRect boxRegion;
    wxRect boxOutline; // width 0: not computed yet

    wxDECLARE_EVENT_TABLE();
};
