#include "doc/items/vnPlotBox.h"

#include <algorithm>

#include "doc/items/vnItemVisitor.h"
#include "engine/VariableValueArray.h"

bool vnPlotFrame::Create(std::shared_ptr<vnPlotData> data, wxWindowID id, const wxPoint& position,
                         const wxSize& size)
{
    if (!wxFrame::Create(nullptr, id, wxEmptyString, position, size, 0, "frame"))
        return false;
    // Deleting a child window takes it out of its frame's children, so the
    // pointer may be the one to let go of it.
    plot = std::shared_ptr<vnPlot>(new vnPlot(this, std::move(data), position, size, 0));
    return true;
}

vnPlotFrame::~vnPlotFrame()
{
    plot.reset();
}

vnPlotBox::vnPlotBox(const RealRect& rectangle, std::shared_ptr<vnPlotData> data, int pixelWidth,
                     int pixelHeight)
    : vnResizeableBox(rectangle), frame(new vnPlotFrame), pixelWidth(pixelWidth), pixelHeight(pixelHeight)
{
    frame->Create(std::move(data), wxID_ANY, wxDefaultPosition,
                  pixelWidth > 0 && pixelHeight > 0 ? wxSize(pixelWidth, pixelHeight) : wxDefaultSize);
}

vnPlotBox::~vnPlotBox()
{
    frame->plot.reset();
    frame->Destroy();
}

void vnPlotBox::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitPlotBox(*this, self);
}

wxString vnPlotBox::GetTypeName() const
{
    return TranslatedTypeName("plot");
}

namespace {

// For each name, the variable node of that name in the plotted variable or
// the plotted results; names the plot does not hold are left out.
VariableValueArray NodesNamed(const vnPlotData& data, const std::vector<std::wstring>& names)
{
    std::vector<SymScalar> nodes;
    const vnVariable plotted = data.GetVariable();
    for (const std::wstring& name : names) {
        SymScalar node;
        bool found = plotted.value.GetNode() != nullptr && FindVariableNamed(plotted.value, name, node);
        for (int i = 0; !found && i < data.GetResultCount(); ++i) {
            const SymScalar value = data.GetResultScalar(i);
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

} // namespace

bool vnPlotBox::UsesVariables(const std::vector<std::wstring>& variables) const
{
    const auto plot = frame->plot;
    if (!plot)
        return false;
    VariableValueArray values;
    values.Resize(static_cast<int>(variables.size()));
    for (std::size_t i = 0; i < variables.size(); ++i)
        values.SetEntryAt(static_cast<int>(i), SymScalar(variables[i], SCReal(0)));
    return plot->UsesVariable(values);
}

void vnPlotBox::UpdateVariables(const std::vector<std::wstring>& variables)
{
    if (const auto plot = frame->plot) {
        plot->ConsolidateVariables(NodesNamed(*plot->GetPlotData(), variables));
        plot->Refresh(false);
    }
}

void vnPlotBox::UpdateResult(const vnResult& result)
{
    if (const auto plot = frame->plot)
        plot->OnResultChanged(result);
}

bool vnPlotBox::RemoveInvalidExpressions()
{
    const auto plot = frame->plot;
    return !plot || plot->DropCurvesWithoutVariable();
}

void vnPlotBox::RenameResult(const std::wstring& oldName, const std::wstring& newName)
{
    if (const auto plot = frame->plot)
        plot->OnResultRenamed(oldName, newName);
}

void vnPlotBox::RemoveExpression(const vnResult& entry)
{
    if (const auto plot = frame->plot)
        plot->OnResultRemoved(entry);
}

std::shared_ptr<vnPlotData> vnPlotBox::GetPlotData() const
{
    const auto plot = frame->plot;
    return plot ? plot->GetPlotData() : nullptr;
}

void vnPlotBox::SetPlotData(std::shared_ptr<vnPlotData> data)
{
    if (const auto plot = frame->plot)
        plot->SetPlotData(std::move(data));
}

void vnPlotBox::DrawPlot(wxDC& dc, const wxRect& area, int alpha)
{
    if (const auto plot = frame->plot) {
        plot->TakeViewFromData();
        plot->DrawAllLayers(dc, area, static_cast<unsigned char>(std::clamp(alpha, 0, 255)));
    }
}
