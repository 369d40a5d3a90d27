/*
 * Passes the calls a plot box receives on to the hidden window that the constructor makes and the
 * destructor gives up. The plot, its data and its expressions are reached through that window. The
 * box itself keeps just the requested pixel size and the area of the last drawing.
 */
#include "doc/items/vnPlotBox.h"

#include <algorithm>

#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnPlotBoxWindow.h"

// Both sides must be positive for the size to count: 400 by 0 gives the toolkit's default window,
// while GetPixelWidth still answers 400.
vnPlotBox::vnPlotBox(const RealRect& rectangle, std::shared_ptr<vnPlotData> data, int pixelWidth,
                     int pixelHeight)
    : vnResizeableBox(rectangle),
      window(vnPlotBoxWindow::Make(std::move(data), pixelWidth > 0 && pixelHeight > 0
                                                        ? wxSize(pixelWidth, pixelHeight)
                                                        : wxDefaultSize)),
      pixelWidth(pixelWidth), pixelHeight(pixelHeight)
{
}

vnPlotBox::~vnPlotBox()
{
    // The interface's destructor is protected, so the window goes through Discard and not through
    // delete.
    window->Discard();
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
    return window->UsesVariables(variables);
}

void vnPlotBox::UpdateVariables(const vnVariableValues& values)
{
    window->UpdateVariables(values);
}

void vnPlotBox::UpdateResult(const vnResult& result)
{
    window->UpdateResult(result);
}

bool vnPlotBox::RemoveInvalidExpressions()
{
    return window->RemoveInvalidExpressions();
}

void vnPlotBox::RenameResult(const std::wstring& oldName, const std::wstring& newName)
{
    window->RenameResult(oldName, newName);
}

void vnPlotBox::RemoveExpression(const vnResult& entry)
{
    window->RemoveExpression(entry);
}

std::shared_ptr<vnPlotData> vnPlotBox::GetPlotData() const
{
    return window->GetPlotData();
}

void vnPlotBox::SetPlotData(std::shared_ptr<vnPlotData> data)
{
    window->SetPlotData(std::move(data));
}

void vnPlotBox::DrawPlot(wxDC& dc, const wxRect& area, int alpha)
{
    // Clamped before the narrowing cast, which would turn 256 into 0 and -1 into 255.
    window->DrawPlot(dc, area, static_cast<unsigned char>(std::clamp(alpha, 0, 255)));
}

std::shared_ptr<vnPlot> vnPlotBox::GetPlot() const
{
    return window->GetPlot();
}
