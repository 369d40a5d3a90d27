#pragma once
// A box that shows a plot of results. This is the least of it: the rectangle,
// the shared plot data and the pixel size of the plot frame (0 by 0 for the
// frame's default size).

#include <memory>

#include "doc/items/vnResizeableBox.h"

class vnPlotData;

class vnPlotBox : public vnResizeableBox
{
public:
    vnPlotBox(const RealRect& rectangle, std::shared_ptr<vnPlotData> data, int pixelWidth, int pixelHeight);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 30; }
    wxString GetTypeName() const override;

    std::shared_ptr<vnPlotData> GetPlotData() const { return data; }
    int GetPixelWidth() const { return pixelWidth; }
    int GetPixelHeight() const { return pixelHeight; }

private:
    std::shared_ptr<vnPlotData> data;
    int pixelWidth;
    int pixelHeight;
};
