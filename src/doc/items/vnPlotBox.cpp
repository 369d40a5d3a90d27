#include "doc/items/vnPlotBox.h"

#include "doc/items/vnItemVisitor.h"

vnPlotBox::vnPlotBox(const RealRect& rectangle, std::shared_ptr<vnPlotData> data, int pixelWidth,
                     int pixelHeight)
    : vnResizeableBox(rectangle), data(std::move(data)), pixelWidth(pixelWidth), pixelHeight(pixelHeight)
{
}

void vnPlotBox::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitPlotBox(*this, self);
}

wxString vnPlotBox::GetTypeName() const
{
    return TranslatedTypeName("plot");
}
