/*
 * Hosts a plot window in a frame made and destroyed with the box, and forwards the document's
 * calls to that plot. The forwarding methods copy the shared pointer first, so the plot outlives
 * the call even if the frame lets go of it meanwhile. Without a plot, changes are ignored and
 * queries give a neutral answer.
 */
#include "doc/items/vnPlotBox.h"

#include "doc/items/vnItemVisitor.h"

vnPlotFrame::vnPlotFrame(const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, size, 0, "frame")
{
}

vnPlotFrame::~vnPlotFrame()
{
    // Lets go of the plot before the wxFrame base destroys the child windows that remain.
    plot.reset();
}

// Both sizes must be positive to be used for the frame: 300 by 0 gives the toolkit's default size,
// while GetPixelWidth still answers 300.
vnPlotBox::vnPlotBox(const RealRect& rectangle, std::shared_ptr<vnPlotData> data, int pixelWidth,
                     int pixelHeight)
    : vnResizeableBox(rectangle),
      frame(new vnPlotFrame(pixelWidth > 0 && pixelHeight > 0 ? wxSize(pixelWidth, pixelHeight)
                                                              : wxDefaultSize)),
      pixelWidth(pixelWidth), pixelHeight(pixelHeight)
{
    // Deleting a child window takes it out of its frame's children, so the
    // pointer may be the one to let go of it.
    frame->plot = std::shared_ptr<vnPlot>(new vnPlot(frame, std::move(data)));
}

vnPlotBox::~vnPlotBox()
{
    // Destroy puts off deleting a top-level window until the event loop is idle, so the plot is
    // released here and does not wait for the frame. The frame belongs to the toolkit from then on
    // and must not be deleted directly.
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

bool vnPlotBox::UsesVariables(const std::vector<std::wstring>& variables) const
{
    const auto plot = frame->plot;
    return plot && plot->UsesVariables(variables);
}

void vnPlotBox::UpdateVariables(const std::vector<std::wstring>& variables)
{
    if (const auto plot = frame->plot)
        plot->UpdateVariables(variables);
}

void vnPlotBox::UpdateResult(const vnResult& result)
{
    if (const auto plot = frame->plot)
        plot->UpdateResult(result);
}

bool vnPlotBox::RemoveInvalidExpressions()
{
    const auto plot = frame->plot;
    // A missing plot counts as one with no expression left.
    return !plot || plot->RemoveInvalidExpressions();
}

void vnPlotBox::RenameResult(const std::wstring& oldName, const std::wstring& newName)
{
    if (const auto plot = frame->plot)
        plot->RenameResult(oldName, newName);
}

void vnPlotBox::RemoveExpression(const vnResult& entry)
{
    if (const auto plot = frame->plot)
        plot->RemoveExpression(entry);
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

void vnPlotBox::DrawPlot(wxDC& dc, const wxRect& area, bool flag)
{
    if (const auto plot = frame->plot)
        plot->DrawLayers(dc, area, flag);
}
