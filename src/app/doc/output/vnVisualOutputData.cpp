#include "doc/output/vnVisualOutputData.h"

#include <algorithm>
#include <cmath>

#include <wx/intl.h>

#include "algebra/GetNamedVariableFunctional.h"
#include "algebra/SymScalarFunctional.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/output/PlotScaleLimits.h"
#include "expr/core/RValue.h"
#include "expr/names/SymScalarLookupMap.h"
#include "expr/names/VariableConsolidationFunctional.h"

namespace {

// The display kind of plot boxes, whose default style fresh plot data takes.
constexpr int kPlotBoxKind = 30;

double ClampCoordinate(double value)
{
    return std::clamp(value, -vnPlotData::kMaxViewCoordinate, vnPlotData::kMaxViewCoordinate);
}

// Gives every variable of a name listed its listed value.
class TakeValuesFunctional : public RecurseFirstSymScalarFunctional
{
public:
    TakeValuesFunctional(const vnVariableValues& values, const std::wstring& skipped)
        : values(values), skipped(skipped)
    {
    }
    void Visit(SymScalar& handle) override
    {
        if (handle.GetNode()->Kind() != RValue::kVariable)
            return;
        const std::wstring name = handle.GetText(15);
        if (name == skipped)
            return;
        const auto found = values.find(name);
        if (found != values.end() && handle.GetValue().x != found->second)
            handle.SetValue(SCReal(found->second));
    }

private:
    const vnVariableValues& values;
    const std::wstring& skipped;
};

} // namespace

vnOutputExpression::vnOutputExpression(const SymScalar& source, const std::wstring& variableName,
                                       const vnVariableValues& values)
    : expression(source)
{
    if (expression.GetNode() == nullptr)
        return;
    valid = true;
    // The result's own nodes may be shared with the document's result and
    // other boxes: the values go into a copy.
    expression.DeepCopy();
    // One node for each name, so that the box's variable is one node the
    // evaluation can vary, whichever instances the result was built with.
    SymScalarLookupMap nodes;
    VariableConsolidationFunctional consolidate(nodes);
    consolidate.Apply(expression);
    TakeValuesFunctional take(values, variableName);
    take.Apply(expression);
    expression.Reevaluate();
    SymScalar found;
    if (!variableName.empty() && FindVariableNamed(expression, variableName, found) &&
        found.GetNode()->Kind() == RValue::kVariable)
        variable = found;
}

SCReal vnOutputExpression::At(double t) const
{
    if (!valid)
        return SCReal();
    if (variable.GetNode() == nullptr)
        return expression.GetValue();
    return expression.ValueAt(variable, SCReal(t));
}

vnOutputExpression vnVisualOutputData::PrepareResult(int index) const
{
    bool isScalar = false;
    const SymScalar scalar = GetResultScalar(index, isScalar);
    if (!isScalar || scalar.GetNode() == nullptr)
        return vnOutputExpression();
    return vnOutputExpression(scalar, GetVariableName(), GetVariableValues());
}

double EvaluateAt(const SymScalar& expression, const vnVariable& variable, double t)
{
    const RValue* node = variable.value.GetNode();
    if (node == nullptr || node->Kind() != RValue::kVariable || expression.GetNode() == nullptr)
        return expression.GetValue().x;
    return expression.ValueAt(variable.value, SCReal(t)).x;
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
