/*
 * Keeps a box's aspect: 200 by 100 starts with ratio 2, zero height with 0.
 */
#include "doc/items/vnResizeableBox.h"

vnResizeableBox::vnResizeableBox(const RealRect& rectangle)
    : rectangle(rectangle), aspectRatio(rectangle.height != 0 ? rectangle.width / rectangle.height : 0)
{
}

void vnResizeableBox::SetAspect(int mode, double ratio)
{
    aspectMode = mode;
    aspectRatio = ratio;
}
