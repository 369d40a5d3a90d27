#include "plots/vnPlot.h"

#include <algorithm>
#include <cmath>

#include <wx/dc.h>
#include <wx/pen.h>

vnPlot::vnPlot(wxWindow* parent, std::shared_ptr<vnPlotData> data)
    : wxWindow(parent, wxID_ANY), data(data ? std::move(data) : std::make_shared<vnPlotData>())
{
}

bool vnPlot::UsesVariables(const std::vector<std::wstring>& variables) const
{
    const std::wstring name = data->GetVariableName();
    return !name.empty() && std::find(variables.begin(), variables.end(), name) != variables.end();
}

void vnPlot::UpdateVariables(const std::vector<std::wstring>& variables)
{
    if (UsesVariables(variables))
        Rebuild();
}

void vnPlot::UpdateResult(const vnResult& result)
{
    data->UpdateResult(result);
}

bool vnPlot::RemoveInvalidExpressions()
{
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
}

void vnPlot::RemoveExpression(const vnResult& entry)
{
    data->RemoveResult(entry);
    Rebuild();
}

void vnPlot::SetPlotData(std::shared_ptr<vnPlotData> newData)
{
    if (newData)
        data = std::move(newData);
    Rebuild();
}

void vnPlot::Rebuild()
{
    ++rebuilds;
    Refresh(false);
}

void vnPlot::DrawLayers(wxDC& dc, const wxRect& area, bool flag)
{
    double vx, vy, vw, vh;
    data->GetViewRect(area.width, area.height, vx, vy, vw, vh);
    if (!(vw > 0) || !(vh > 0) || area.width <= 0 || area.height <= 0)
        return;
    const vnVariable variable = data->GetVariable();
    const double from = data->start, to = data->end;
    for (int i = 0; i < data->GetResultCount(); ++i) {
        bool isScalar = false;
        const SymScalar curve = data->GetResultScalar(i, isScalar);
        if (!isScalar)
            continue;
        const int style = std::min(i, PlotStyle::kCurveCount - 1);
        dc.SetPen(wxPen(flag ? data->plotStyle.GetCurveColour(style) : data->plotStyle.GetAxesColour(),
                        data->plotStyle.GetCurveWidth(style)));
        std::vector<wxPoint> points;
        for (int k = 0; k <= kSamples; ++k) {
            const double t = from + (to - from) * k / kSamples;
            const double y = EvaluateAt(curve, variable, t);
            if (!std::isfinite(y))
                continue;
            const double px = area.x + (t - vx) / vw * area.width;
            const double py = area.y + area.height - (y - vy) / vh * area.height;
            if (std::abs(px) < 1e6 && std::abs(py) < 1e6)
                points.emplace_back(static_cast<int>(px), static_cast<int>(py));
        }
        if (points.size() >= 2)
            dc.DrawLines(static_cast<int>(points.size()), points.data());
    }
}
