#pragma once
// The hidden frame of a plot box; it keeps the box's plot window. Nothing
// shows it: the box's image asks the box to draw the plot.

#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "doc/items/vnPlotBoxWindow.h"
#include "plots/vnPlot.h"

class vnPlotFrame : public wxFrame, public vnPlotBoxWindow
{
public:
    vnPlotFrame() = default;
    ~vnPlotFrame() override;

    // The frame without parent and title, then a plot over the data of the
    // same position and size inside it.
    bool Create(std::shared_ptr<vnPlotData> data, wxWindowID id, const wxPoint& position, const wxSize& size);

    void Discard() override;
    std::shared_ptr<vnPlot> GetPlot() const override { return plot; }

    bool UsesVariables(const std::vector<std::wstring>& variables) const override;
    void UpdateVariables(const vnVariableValues& values) override;
    void UpdateResult(const vnResult& result) override;
    bool RemoveInvalidExpressions() override;
    void RenameResult(const std::wstring& oldName, const std::wstring& newName) override;
    void RemoveExpression(const vnResult& entry) override;
    std::shared_ptr<vnPlotData> GetPlotData() const override;
    void SetPlotData(std::shared_ptr<vnPlotData> data) override;
    void DrawPlot(wxDC& dc, const wxRect& area, unsigned char alpha) override;

    std::shared_ptr<vnPlot> plot;
};
