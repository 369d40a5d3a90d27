/*
 * Keeps a plot window inside a frame and passes a plot box's requests on to it. The frame holds
 * the plot by a shared pointer, which Discard and the destructor let go of. After that, requests
 * for a change or a drawing do nothing, and queries answer as for a box without a plot.
 */
#include "plots/vnPlotFrame.h"

#include "engine/VariableValueArray.h"

// The frame has no parent that would delete it, so it lives until Discard is called.
vnPlotBoxWindow* vnPlotBoxWindow::Make(std::shared_ptr<vnPlotData> data, const wxSize& size)
{
    auto* frame = new vnPlotFrame;
    frame->Create(std::move(data), wxID_ANY, wxDefaultPosition, size);
    return frame;
}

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
    // The plot has to go before wxFrame's destructor, which deletes the children it still has; a
    // pointer outliving that would delete the window a second time.
    plot.reset();
}

void vnPlotFrame::Discard()
{
    plot.reset();
    // Destroy deletes a top-level window only later, at idle time. Calls that arrive in between
    // find the pointer already null.
    Destroy();
}

// Each call works on its own reference to the plot, which keeps the plot
// alive while the call runs.

bool vnPlotFrame::UsesVariables(const std::vector<std::wstring>& variables) const
{
    const auto current = plot;
    if (!current)
        return false;
    VariableValueArray values;
    values.Resize(static_cast<int>(variables.size()));
    // The question is only which variables occur, so each name is entered with the value 0.
    for (std::size_t i = 0; i < variables.size(); ++i)
        values.SetEntryAt(static_cast<int>(i), SymScalar(variables[i], SCReal(0)));
    return current->UsesVariable(values);
}

void vnPlotFrame::UpdateVariables(const vnVariableValues& values)
{
    if (const auto current = plot) {
        current->ApplyVariableValues(values);
        current->Refresh(false);
    }
}

void vnPlotFrame::UpdateResult(const vnResult& result)
{
    if (const auto current = plot)
        current->OnResultChanged(result);
}

bool vnPlotFrame::RemoveInvalidExpressions()
{
    const auto current = plot;
    // Without a plot no curve is left either, hence true.
    return !current || current->DropCurvesWithoutVariable();
}

void vnPlotFrame::RenameResult(const std::wstring& oldName, const std::wstring& newName)
{
    if (const auto current = plot)
        current->OnResultRenamed(oldName, newName);
}

void vnPlotFrame::RemoveExpression(const vnResult& entry)
{
    if (const auto current = plot)
        current->OnResultRemoved(entry);
}

std::shared_ptr<vnPlotData> vnPlotFrame::GetPlotData() const
{
    const auto current = plot;
    return current ? current->GetPlotData() : nullptr;
}

void vnPlotFrame::SetPlotData(std::shared_ptr<vnPlotData> data)
{
    if (const auto current = plot)
        current->SetPlotData(std::move(data));
}

void vnPlotFrame::DrawPlot(wxDC& dc, const wxRect& area, unsigned char alpha)
{
    if (const auto current = plot) {
        // The view has to be taken first, or the layers would be drawn with that of an earlier
        // call.
        current->TakeViewFromData();
        current->DrawAllLayers(dc, area, alpha);
    }
}
