/*
 * Keeps a list of curve layers in step with shared plot data and draws them. Changes of variables,
 * results or names are passed on to the existing layers, while replacing the data or removing an
 * expression makes all layers anew through Rebuild.
 */
#include "plots/vnPlot.h"

#include <algorithm>
#include <cmath>

#include <wx/dc.h>
#include <wx/pen.h>

// A null record is replaced by a fresh one, so the other methods use the data without a null
// check.
vnPlot::vnPlot(wxWindow* parent, std::shared_ptr<vnPlotData> data)
    : wxWindow(parent, wxID_ANY), data(data ? std::move(data) : std::make_shared<vnPlotData>())
{
    Rebuild();
}

bool vnPlot::UsesVariables(const std::vector<std::wstring>& variables) const
{
    const std::wstring name = data->GetVariableName();
    // An empty variable name matches nothing, even if the list holds an empty string.
    return !name.empty() && std::find(variables.begin(), variables.end(), name) != variables.end();
}

void vnPlot::UpdateVariables(const std::vector<std::wstring>& variables)
{
    for (vnVariablePlot& layer : layers)
        layer.UpdateVariables(variables);
    Refresh(false);
}

void vnPlot::UpdateResult(const vnResult& result)
{
    data->UpdateResult(result);
    for (vnVariablePlot& layer : layers)
        layer.RebindIfSameName(result);
}

bool vnPlot::RemoveInvalidExpressions()
{
    // Runs backwards because a removal shifts later indexes: after removing 1 of 0 to 2, the old 2
    // sits at 1 and has already been checked.
    for (int i = data->GetResultCount() - 1; i >= 0; --i) {
        bool isScalar = false;
        data->GetResultScalar(i, isScalar);
        if (!isScalar)
            data->RemoveResultAt(i);
    }
    return data->GetResultCount() == 0;
}

void vnPlot::RenameResult(const std::wstring& oldName, const std::wstring& newName)
{
    data->RenameResult(oldName, newName);
    for (vnVariablePlot& layer : layers)
        layer.RenameIfSame(oldName, newName);
}

void vnPlot::RemoveExpression(const vnResult& entry)
{
    data->RemoveResult(entry);
    Rebuild();
}

void vnPlot::SetPlotData(std::shared_ptr<vnPlotData> newData)
{
    // Null keeps the present data, but the layers are still rebuilt.
    if (newData)
        data = std::move(newData);
    Rebuild();
}

void vnPlot::Rebuild()
{
    ++rebuilds;
    layers.clear();
    const vnVariable variable = data->GetVariable();
    for (int i = 0; i < data->GetResultCount(); ++i)
        layers.emplace_back(variable, data->GetResult(i), data->start, data->end);
    Refresh(false);
}

void vnPlot::DrawLayers(wxDC& dc, const wxRect& area, bool flag)
{
    double vx, vy, vw, vh;
    data->GetViewRect(area.width, area.height, vx, vy, vw, vh);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // Layers beyond the last curve style share it, which keeps the index in range.
        const int style = static_cast<int>(std::min<std::size_t>(i, PlotStyle::kCurveCount - 1));
        const wxPen pen(flag ? data->plotStyle.GetCurveColour(style) : data->plotStyle.GetAxesColour(),
                        data->plotStyle.GetCurveWidth(style));
        layers[i].Draw(dc, area, vx, vy, vw, vh, pen);
    }
}
