#include "doc/output/vnVisualOutputData.h"

#include <algorithm>
#include <cmath>

#include <wx/intl.h>

#include "algebra/GetNamedVariableFunctional.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/output/PlotScaleLimits.h"
#include "expr/core/RValue.h"

namespace {

// The display kind of plot boxes, whose default style fresh plot data takes.
constexpr int kPlotBoxKind = 30;

double ClampCoordinate(double value)
{
    return std::clamp(value, -vnPlotData::kMaxViewCoordinate, vnPlotData::kMaxViewCoordinate);
}

} // namespace

double EvaluateAt(const SymScalar& expression, const vnVariable& variable, double t)
{
    const RValue* node = variable.value.GetNode();
    if (node == nullptr || node->Kind() != RValue::kVariable || expression.GetNode() == nullptr)
        return expression.GetValue().x;
    return expression.ValueAt(variable.value, SCReal(t)).x;
}

VariableValueArray vnVisualOutputData::FindVariableNodes(const std::vector<std::wstring>& names) const
{
    std::vector<SymScalar> nodes;
    for (const std::wstring& name : names) {
        SymScalar node;
        bool found = variable.value.GetNode() != nullptr && FindVariableNamed(variable.value, name, node);
        for (int i = 0; !found && i < GetResultCount(); ++i) {
            const SymScalar value = GetResultScalar(i);
            found = value.GetNode() != nullptr && FindVariableNamed(value, name, node);
        }
        if (found)
            nodes.push_back(node);
    }
    VariableValueArray values;
    values.Resize(static_cast<int>(nodes.size()));
    for (std::size_t i = 0; i < nodes.size(); ++i)
        values.SetEntryAt(static_cast<int>(i), nodes[i]);
    return values;
}

bool vnVisualOutputData::AddResult(const vnResult& result)
{
    results.push_back(result);
    return true;
}

bool vnVisualOutputData::HasResult(const std::wstring& name) const
{
    for (const vnResult& r : results)
        if (r.name.GetText() == name)
            return true;
    return false;
}

vnResult vnVisualOutputData::GetResult(int index) const
{
    return index >= 0 && index < GetResultCount() ? results[index] : vnResult();
}

std::wstring vnVisualOutputData::GetResultName(int index) const
{
    return index >= 0 && index < GetResultCount() ? results[index].name.GetText() : std::wstring();
}

vnValueRef vnVisualOutputData::GetResultValue(int index) const
{
    return index >= 0 && index < GetResultCount() ? results[index].value : vnValueRef();
}

SymScalar vnVisualOutputData::GetResultScalar(int index) const
{
    bool isScalar = false;
    return GetResultScalar(index, isScalar);
}

wxString vnVisualOutputData::MakeTitle(const wxString& styleTitle) const
{
    if (!styleTitle.empty())
        return styleTitle;
    if (results.empty())
        return wxString(GetVariableName());
    wxString names;
    for (const vnResult& r : results)
        names += wxString(r.name.GetText()) + ", ";
    names.RemoveLast(2);
    return wxString::Format(_("%s vs %s"), names, wxString(GetVariableName()));
}

SymScalar vnVisualOutputData::GetResultScalar(int index, bool& isScalar) const
{
    const SymExpression e = GetResultValue(index).GetExpression(0);
    isScalar = e.IsScalar();
    return isScalar ? e.ToScalar() : SymScalar();
}

void vnVisualOutputData::UpdateResult(const vnResult& result)
{
    for (vnResult& r : results)
        if (r.name == result.name)
            r = result;
}

void vnVisualOutputData::RenameResult(const std::wstring& oldName, const std::wstring& newName)
{
    for (vnResult& r : results)
        if (r.name.GetText() == oldName)
            r.name = SCName(newName);
}

void vnVisualOutputData::RemoveResult(const vnResult& result)
{
    const std::wstring name = result.name.GetText();
    for (auto it = results.begin(); it != results.end(); ++it) {
        if (it->name.GetText() == name) {
            results.erase(it);
            return;
        }
    }
}

void vnVisualOutputData::RemoveResultAt(int index)
{
    if (index >= 0 && index < GetResultCount())
        results.erase(results.begin() + index);
}

void vnPlotData::Reset()
{
    results.clear();
    viewX = viewY = viewWidth = viewHeight = 0;
    viewCentreX = viewCentreY = 0;
    scaleX = scaleY = 1;
    start = 0;
    end = 10;
    plotStyle = vnDisplayProperties().GetPlotStyle(kPlotBoxKind);
}

void vnPlotData::SetViewRect(double x, double y, double width, double height, int pixelWidth, int pixelHeight)
{
    if (!(width != 0 && height != 0) || !std::isfinite(width) || !std::isfinite(height) ||
        !std::isfinite(x) || !std::isfinite(y))
        return;
    viewX = x;
    viewY = y;
    viewWidth = width;
    viewHeight = height;
    scaleX = ClampPlotScale(std::abs(pixelWidth / width));
    scaleY = ClampPlotScale(std::abs(pixelHeight / height));
    viewCentreX = ClampCoordinate(x + width * 0.5);
    viewCentreY = ClampCoordinate(y + height * 0.5);
}

void vnPlotData::SetBoundary(double x, double y, double width, double height)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height))
        return;
    viewX = x;
    viewY = y;
    viewWidth = width;
    viewHeight = height;
}

void vnPlotData::SetScale(double x, double y)
{
    if (std::isfinite(x) && x > 0)
        scaleX = ClampPlotScale(x);
    if (std::isfinite(y) && y > 0)
        scaleY = ClampPlotScale(y);
}

void vnPlotData::SetPan(double x, double y)
{
    if (std::isfinite(x))
        viewCentreX = ClampCoordinate(x);
    if (std::isfinite(y))
        viewCentreY = ClampCoordinate(y);
}

void vnPlotData::GetViewRect(int pixelWidth, int pixelHeight, double& x, double& y, double& width,
                             double& height) const
{
    width = pixelWidth / scaleX;
    height = pixelHeight / scaleY;
    x = viewCentreX - width * 0.5;
    y = viewCentreY - height * 0.5;
}

void vnTableData::Reset()
{
    results.clear();
    start = end = 0;
    scrollX = scrollY = 0;
    rowCount = 0;
    columnWidths.clear();
    rowHeights.clear();
}

int vnTableData::GetColumnWidth(int column) const
{
    const auto it = columnWidths.find(column);
    return it == columnWidths.end() ? kDefaultColumnWidth : it->second;
}

int vnTableData::GetRowHeight(int row) const
{
    const auto it = rowHeights.find(row);
    return it == rowHeights.end() ? kDefaultRowHeight : it->second;
}
