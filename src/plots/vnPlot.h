#pragma once
// The plot window of a plot box: one curve layer per result of its shared
// plot data, each drawn over the data's variable within the data's view
// rectangle. The layers are made again from the data by Rebuild.

#include <memory>
#include <string>
#include <vector>

#include <wx/window.h>

#include "plots/vnVariablePlot.h"
#include "plots/vnVisualOutputData.h"

class wxDC;

class vnPlot : public wxWindow
{
public:
    vnPlot(wxWindow* parent, std::shared_ptr<vnPlotData> data);

    // Whether the plot is drawn against one of the named variables.
    bool UsesVariables(const std::vector<std::wstring>& variables) const;
    // Every curve follows new values of the listed variables.
    void UpdateVariables(const std::vector<std::wstring>& variables);
    // The data and every curve of the result's name take the new result.
    void UpdateResult(const vnResult& result);
    // Removes the plotted results that hold no scalar value any more; true
    // when none is left.
    bool RemoveInvalidExpressions();
    void RenameResult(const std::wstring& oldName, const std::wstring& newName);
    void RemoveExpression(const vnResult& entry);
    std::shared_ptr<vnPlotData> GetPlotData() const { return data; }
    void SetPlotData(std::shared_ptr<vnPlotData> newData);
    void Rebuild();
    // Draws every curve into the area, with `flag` the curves' own pens
    // (false draws them in the axes colour).
    void DrawLayers(wxDC& dc, const wxRect& area, bool flag);
    int GetRebuildCount() const { return rebuilds; }
    const std::vector<vnVariablePlot>& GetLayers() const { return layers; }

private:
    std::shared_ptr<vnPlotData> data;
    std::vector<vnVariablePlot> layers;
    int rebuilds = 0;
};
