/*
 * Puts a results table into a resizeable box by handing nearly all the work to a window object
 * made with the box. Variable updates go through that window, while result updates and renames go
 * straight to the table data it holds. The box itself adds the scale used in drawing.
 */
#include "doc/items/vnTableBox.h"

#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnTableBoxWindow.h"

wxColour ColourWithAlpha(const wxColour& colour, unsigned char alpha)
{
    return wxColour(colour.Red(), colour.Green(), colour.Blue(), alpha);
}

vnTableBox::vnTableBox(const RealRect& rectangle, std::shared_ptr<vnTableData> data)
    : vnResizeableBox(rectangle), window(vnTableBoxWindow::Make(std::move(data)))
{
}

vnTableBox::~vnTableBox()
{
    // The window is a plain pointer that the box gives up through Discard, which is why the box
    // cannot be copied: two boxes would discard the same window.
    window->Discard();
}

void vnTableBox::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitTableBox(*this, self);
}

wxString vnTableBox::GetTypeName() const
{
    return TranslatedTypeName("table");
}

bool vnTableBox::UsesVariables(const std::vector<std::wstring>& variables) const
{
    return window->UsesVariables(variables);
}

void vnTableBox::UpdateVariables(const vnVariableValues& values)
{
    window->UpdateVariables(values);
}

void vnTableBox::UpdateResult(const vnResult& result)
{
    // Without table data the result is dropped. The local shared pointer keeps the data alive
    // during the call.
    if (const auto data = GetTableData())
        data->UpdateResult(result);
}

void vnTableBox::RenameResult(const std::wstring& oldName, const std::wstring& newName)
{
    if (const auto data = GetTableData())
        data->RenameResult(oldName, newName);
}

std::shared_ptr<vnTableData> vnTableBox::GetTableData() const
{
    return window->GetTableData();
}

void vnTableBox::SetTableData(std::shared_ptr<vnTableData> data)
{
    window->SetTableData(std::move(data));
}

void vnTableBox::DrawTable(wxDC& dc, const wxPoint& origin, unsigned char alpha)
{
    window->DrawTable(dc, origin, alpha, scale);
}

std::shared_ptr<vnTable> vnTableBox::GetTable() const
{
    return window->GetTable();
}
