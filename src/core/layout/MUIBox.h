#pragma once
// Box of one formula layout object, in device pixels. Layout writes the size,
// the axis and (through the parent) the offsets; SetPosition and Draw write the
// absolute corner.

struct MUIBox
{
    // Top-left corner relative to the parent's origin.
    int offsetX = 0;
    int offsetY = 0;
    // Top-left corner on the surface.
    int absoluteX = 0;
    int absoluteY = 0;
    int height = 0;
    int width = 0;
    // Distance from the top down to the line on which the object lines up
    // with its neighbours in a row.
    int axis = 0;
};
