#pragma once
// The common base of the items that occupy a rectangle of the drawing instead
// of following geometry: pictures, plot boxes, table boxes and texts. It
// keeps the rectangle (view units) and the width-to-height ratio the box
// keeps when resized.

#include "doc/items/vnItem.h"
#include "view/RealRect.h"

class vnResizeableBox : public vnItem
{
public:
    explicit vnResizeableBox(const RealRect& rectangle);

    int GetCategory() const override { return 99; }

    const RealRect& GetRectangle() const { return rectangle; }
    void SetRectangle(const RealRect& r) { rectangle = r; }
    // Mode 1 the width decides, 2 the height, 3 the dragged edge; a ratio of
    // 0 or less means none applies.
    void SetAspect(int mode, double ratio);
    int GetAspectMode() const { return aspectMode; }
    double GetAspectRatio() const { return aspectRatio; }

protected:
    RealRect rectangle;
    int aspectMode = 3;
    double aspectRatio = 0;
};
