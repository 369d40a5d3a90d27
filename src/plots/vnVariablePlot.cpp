/*
 * Samples a result's scalar expression over one variable and turns the samples into a vertical
 * extent and into connected pixel lines. Binding a result stores its name and expression, and both
 * MeasureExtent and Draw then get their numbers through ValueAt. Undefined samples travel as NaN:
 * the extent skips them and the drawing breaks there.
 */
#include "plots/vnVariablePlot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <wx/dc.h>

#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"

vnVariablePlot::vnVariablePlot(const vnVariable& variable, const vnResult& result, double start, double end)
    : start(start), end(end)
{
    // The extent comes from evaluating the expression between start and end, so the binding has to
    // come first.
    SetVariable(variable, result);
    MeasureExtent();
}

void vnVariablePlot::SetVariable(const vnVariable& newVariable, const vnResult& newResult)
{
    variable = newVariable;
    Rebind(newResult);
}

void vnVariablePlot::Rebind(const vnResult& newResult)
{
    // Name and result are replaced even when the value is no scalar; only the expression stays
    // behind.
    result = newResult;
    name = result.name.GetText();
    const SymExpression value = result.GetValue().GetExpression(0);
    if (value.IsScalar())
        expression = value.ToScalar();
}

void vnVariablePlot::RebindIfSameName(const vnResult& newResult)
{
    if (result.name == newResult.name)
        Rebind(newResult);
}

void vnVariablePlot::RenameIfSame(const std::wstring& oldName, const std::wstring& newName)
{
    if (name != oldName)
        return;
    // Both copies of the name change, or RebindIfSameName would no longer find the curve.
    name = newName;
    result.name = SCName(newName);
}

bool vnVariablePlot::UsesVariable(const std::wstring& variableName) const
{
    if (expression.GetNode() == nullptr)
        return false;
    SymScalarList variables;
    expression.GetVariables(variables);
    SymScalarListIterator walk(variables);
    while (const SymScalar* v = walk.NextScalar())
        if (v->GetText(15) == variableName)
            return true;
    return false;
}

void vnVariablePlot::UpdateVariables(const std::vector<std::wstring>& variables)
{
    for (const std::wstring& listed : variables) {
        if (UsesVariable(listed)) {
            MeasureExtent();
            return;
        }
    }
}

double vnVariablePlot::ValueAt(double x) const
{
    constexpr double undefined = std::numeric_limits<double>::quiet_NaN();
    if (expression.GetNode() == nullptr)
        return undefined;
    const RValue* node = variable.value.GetNode();
    // Without a true variable to set, the expression's own value serves for each x, which gives a
    // level line.
    const SCReal value = node != nullptr && node->Kind() == RValue::kVariable
                             ? expression.ValueAt(variable.value, SCReal(x))
                             : expression.GetValue();
    return value.IsFinite() ? value.x : undefined;
}

void vnVariablePlot::MeasureExtent()
{
    minY = maxY = 0;
    // The first finite sample sets both bounds; starting from 0 would stretch values of 5 to 8
    // into 0 to 8. An empty range takes no samples and leaves 0 and 0.
    bool first = true;
    for (int k = 0; k <= kSamples && end > start; ++k) {
        const double y = ValueAt(start + (end - start) * k / kSamples);
        if (!std::isfinite(y))
            continue;
        minY = first ? y : std::min(minY, y);
        maxY = first ? y : std::max(maxY, y);
        first = false;
    }
}

void vnVariablePlot::Draw(wxDC& dc, const wxRect& area, double x, double y, double w, double h,
                          const wxPen& pen)
{
    pieces.clear();
    if (!(w > 0) || !(h > 0) || area.width <= 0 || area.height <= 0 || expression.GetNode() == nullptr)
        return;
    // The whole visible width, one sample per pixel column.
    std::vector<wxPoint> piece;
    auto close = [&] {
        // A line needs two points, so a lone sample between two gaps is dropped.
        if (piece.size() >= 2)
            pieces.push_back(piece);
        piece.clear();
    };
    for (int column = 0; column <= area.width; ++column) {
        const double t = x + w * column / area.width;
        const double value = ValueAt(t);
        // Pixel rows grow downwards: with y = 0, h = 10 and an area 100 high at 0, the value 2.5
        // lands on row 75.
        const double py = area.y + area.height - (value - y) / h * area.height;
        // The limit also keeps the cast to int below within range near a pole.
        if (!std::isfinite(value) || std::abs(py) > 1e6) {
            close();
            continue;
        }
        piece.emplace_back(area.x + column, static_cast<int>(py));
    }
    close();
    dc.SetPen(pen);
    for (const std::vector<wxPoint>& p : pieces)
        dc.DrawLines(static_cast<int>(p.size()), p.data());
}
