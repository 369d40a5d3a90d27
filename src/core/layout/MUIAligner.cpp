/*
 * Computes offsets and extents for boxes joined side by side, stacked or centred. Each function
 * works in one direction and leaves the fields of the other alone, so the sizes it reads must be
 * measured beforehand. Vertical positions grow downward.
 */
#include "layout/MUIAligner.h"

#include <algorithm>

void RowAligner::Align(MUIBox& first, MUIBox& second, MUIBox& result) const
{
    second.offsetX = first.offsetX + m_param + first.width;
    result.offsetX = 0;
    result.width = second.width + m_param + first.width;
}

void ColumnAligner::Align(MUIBox& top, MUIBox& bottom, MUIBox& result) const
{
    bottom.offsetY = top.offsetY + m_param + top.height;
    result.offsetY = 0;
    result.height = bottom.height + m_param + top.height;
    result.axis = m_param / 2 + top.height;
}

void SuperscriptAligner::Align(MUIBox& base, MUIBox& script, MUIBox& result) const
{
    // With a script of height 12 and an overlap of 4, the base moves down by 8, and its axis moves
    // with it.
    const int raise = script.height - m_param;
    script.offsetY = 0;
    base.offsetY = raise;
    result.offsetY = 0;
    result.axis = base.axis + raise;
    result.height = base.height + raise;
}

void SubscriptAligner::Align(MUIBox& base, MUIBox& script, MUIBox& result) const
{
    script.offsetY = base.height - m_param;
    base.offsetY = 0;
    result.offsetY = 0;
    // The base does not move, so its axis holds for the whole.
    result.axis = base.axis;
    result.height = script.height - m_param + base.height;
}

void JoinOnAxis(MUIBox& first, MUIBox& second, MUIBox& result)
{
    // Read first before writing result: callers pass the same box for both.
    const int firstBottom = first.offsetY + first.height;
    result.offsetY = first.offsetY;
    result.axis = first.axis;
    second.offsetY = first.axis - second.axis;
    // This is the lowest bottom edge, not yet a full height: when second starts above 0, the
    // caller must still subtract that negative offset.
    result.height = std::max(firstBottom, second.offsetY + second.height);
}

void CentreVertically(MUIBox& first, MUIBox& second, MUIBox& result)
{
    result.offsetY = 0;
    // Only the shorter box gets a new offset. The taller one keeps its own, which therefore has to
    // be 0 on entry.
    if (first.height < second.height) {
        result.height = second.height;
        first.offsetY = (second.height - first.height) / 2;
        result.axis = first.axis + first.offsetY;
    } else {
        result.height = first.height;
        second.offsetY = (first.height - second.height) / 2;
        result.axis = first.axis;
    }
}

void CentreHorizontally(MUIBox& first, MUIBox& second, MUIBox& result)
{
    result.offsetX = 0;
    if (first.width > second.width) {
        result.width = first.width;
        second.offsetX = (first.width - second.width) / 2;
    } else {
        result.width = second.width;
        first.offsetX = (second.width - first.width) / 2;
    }
}
