/*
 * Draws a label's anchor name at its attached position and turns a hit on it into a label edit.
 * Both paths need the item to still exist and be a vnLabel; otherwise nothing is drawn and no
 * target is made.
 */
#include "view/images/vnLabelImage.h"

#include <cmath>

#include "doc/items/vnLabel.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"

void vnLabelImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto label = std::dynamic_pointer_cast<vnLabel>(item.lock());
    if (!label || !dc || !zoom || !dc->GetDC())
        return;
    PenBrushScope tools(dc);
    // Must precede the drawing, so that the text is recorded under the part GetValuePart reports.
    dc->GetRecorder().SetTarget(1);
    const s_point position = zoom->ToDevice(label->ComputeAttachedPosition(0));
    // Checks the number's own state and its raw double, so no undefined position reaches the text
    // call.
    if (!position.x.IsFinite() || !position.y.IsFinite() || !std::isfinite(position.x.x) ||
        !std::isfinite(position.y.x))
        return;
    dc->SetFont(GetScaledTextFont(*label, zoom));
    dc->SetTextForeground(label->displayProperties.GetTextColour(label->GetDisplayKind()));
    dc->SetPen(*wxGREEN_PEN);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->DrawTextAt(label->GetAnchorName(), position);
}

std::shared_ptr<vnItemTarget> vnLabelImage::CreateTarget(const vnItemRef& item, const wxRect& box, int)
{
    const auto label = std::dynamic_pointer_cast<vnLabel>(item.lock());
    if (!label)
        return nullptr;
    auto request = std::make_shared<vnEditRequestLabel>();
    request->item = item;
    request->box = box;
    request->text = label->GetAnchorName();
    return std::make_shared<vnLabelTarget>(item, request);
}
