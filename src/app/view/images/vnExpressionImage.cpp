/*
 * Draws typed formulas and named expressions at an anchor pixel and records the parts by which
 * CreateTarget chooses its answer. Both Draw methods lock the item, get style and anchor from the
 * shared helpers and leave the label to their DrawResult, whose returned rectangle places the pin
 * of a selected item. The part numbers set on the recorder must agree with those tested in
 * CreateTarget, which select a pin target, an edit request or a target without a request.
 */
#include "view/images/vnExpressionImage.h"

#include "dialogs/vnSymbolDisplay.h"
#include "doc/eval/vnResult.h"
#include "doc/items/vnExpression.h"
#include "draw/ShapeRecorder.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "view/images/FormulaLabel.h"
#include "view/images/OutputLabel.h"

namespace {

constexpr int kExpressionKind = 5;
constexpr int kAnnotationKind = 25;

// A vnExpression passes this cast too, since it is also a vnExpressionAnnotation; that is why both
// images can use the helpers below.
std::shared_ptr<vnExpressionAnnotation> LockAnnotation(const vnItemRef& item)
{
    return std::dynamic_pointer_cast<vnExpressionAnnotation>(item.lock());
}

// The formula style and the anchor pixel shared by both images.
vqMath2DStyle FormulaStyle(vnExpressionAnnotation& item, vnZoom* zoom)
{
    vqMath2DStyle style = MakeMath2DStyle(item, zoom);
    style.displayMode = item.GetValueType();
    return style;
}

wxPoint Anchor(vnExpressionAnnotation& item, vnZoom* zoom)
{
    return zoom->ToPixelBase(item.GetFramePosition(zoom));
}

// The request is completed before it moves into the target. With a null request the target is
// still made, for parts that have nothing to edit.
std::shared_ptr<vnItemTarget> RequestTarget(const vnItemRef& item, std::shared_ptr<vnEditRequest> request,
                                            const wxRect& box, const std::wstring& text)
{
    if (request) {
        request->item = item;
        request->box = box;
        request->text = text;
    }
    return std::make_shared<vnRequestTarget>(item, std::move(request));
}

} // namespace

// ---- Expression annotation ----

wxRect vnExpressionAnnotationImage::ExpressionAnnotationImage::DrawResult(vqDC* dc,
                                                                          const MUIObjectRef& layout,
                                                                          const vnResult&, const vnResult&,
                                                                          const wxPoint& at,
                                                                          vqMath2DStyle style, int flags)
{
    // Starting from the anchor pixel keeps the answer from being empty even when the label draws
    // nothing.
    wxRect rect(at.x, at.y, 1, 1);
    dc->GetRecorder().SetTarget(kFormulaPart);
    const wxSize size = FormulaLabelSize(dc, layout, style);
    // The label is placed by its centre, so half the measured width is added to bring its left
    // edge to the anchor: 40 pixels wide at x 100, it is centred on 120 and spans 100 to 140.
    const wxRect drawn = DrawFormulaLabel(dc, layout, wxPoint(at.x + size.x / 2, at.y), style, flags);
    return drawn.IsEmpty() ? rect : rect.Union(drawn);
}

void vnExpressionAnnotationImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto annotation = LockAnnotation(item);
    if (!dc || !zoom || !annotation)
        return;
    const MUIObjectRef layout = annotation->GetFormula();
    if (!layout)
        return;
    // This DrawResult ignores both results, so empty ones fill the shared signature.
    wxRect rect = m_result.DrawResult(dc, layout, vnResult(), vnResult(), Anchor(*annotation, zoom),
                                      FormulaStyle(*annotation, zoom), kLabelCentred);
    DrawMarkupIconInBox(dc, item, rect);
    if (annotation->IsSelected())
        DrawPin(dc, rect, annotation->displayProperties.IsPinned(kAnnotationKind) ? 0 : 1, kPinPart);
}

bool vnExpressionAnnotationImage::GetColour(const vnItemRef& item, int part, int* extraWidth,
                                            wxColour* colour) const
{
    // For the pin the test fails before the base is asked, so extraWidth and colour stay
    // untouched.
    return part != kPinPart && vnPinnedImage::GetColour(item, part, extraWidth, colour);
}

std::shared_ptr<vnItemTarget> vnExpressionAnnotationImage::CreateTarget(const vnItemRef& item,
                                                                        const wxRect& box, int part)
{
    const auto annotation = LockAnnotation(item);
    if (!annotation)
        return nullptr;
    if (part == kPinPart)
        return std::make_shared<vnPinTarget>(item);
    if (part == kFormulaPart)
        return RequestTarget(item, std::make_shared<vnEditRequestAnnotation>(), box,
                             annotation->GetFormulaText());
    return RequestTarget(item, nullptr, box, std::wstring());
}

// ---- Expression ----

wxRect vnExpressionImage::ExpressionResultImage::DrawResult(vqDC* dc, const MUIObjectRef&,
                                                            const vnResult& value, const vnResult& result,
                                                            const wxPoint& at, vqMath2DStyle style, int flags)
{
    // Where the next piece starts: the definition, if shown, moves it right by its drawn width so
    // that the value follows directly.
    int x = at.x;
    wxRect rect(at.x, at.y, 1, 1);
    // When no name is shown this stays the anchor pixel, so part 2 is recorded in either case.
    wxRect nameBox = rect;
    {
        // The text itself is not recorded. The pause ends with this block, before the two solid
        // boxes are recorded in its place.
        RecordingPause pause(dc);
        if (result.settings.IsNameShown()) {
            const OutputNameFormatter name(result, flags | kLabelArrowAlways, vnSymbolDisplay::kColon);
            // This first pass only measures, because the name has to end at the anchor: a name of
            // 30 by 12 at (100, 50) gets the box (70, 44, 30, 12), and joined with the anchor
            // pixel the name box becomes 31 wide.
            const wxSize size = name.DrawName(dc, 0, 0, style, false);
            const wxRect box(at.x - size.x, at.y - size.y / 2, size.x, size.y);
            name.DrawName(dc, box.x, box.y, style, true);
            if (!box.IsEmpty()) {
                rect.Union(box);
                nameBox.Union(box);
            }
        }
        if (flags & kShowDefinition) {
            // The label is placed by its top edge, so half its height is taken off to centre it on
            // the anchor. The value below is measured separately, as its height may differ.
            const int height = OutputLabelSize(dc, value, style, 0).y;
            const wxRect drawn = DrawOutputLabel(dc, value, wxPoint(x, at.y - height / 2), style, 0);
            if (!drawn.IsEmpty())
                rect.Union(drawn);
            x += drawn.width;
        }
        // The name has its place left of the anchor, so it is switched off in a copy, leaving the
        // caller's result unchanged.
        vnResult shown = result;
        shown.settings.showName = false;
        const int labelFlags = (flags & kShowDefinition) ? kLabelNoName | kLabelWithName : kLabelNoName;
        const int height = OutputLabelSize(dc, shown, style, labelFlags).y;
        const wxRect drawn = DrawOutputLabel(dc, shown, wxPoint(x, at.y - height / 2), style, labelFlags);
        if (!drawn.IsEmpty())
            rect.Union(drawn);
    }
    ShapeRecorder& recorder = dc->GetRecorder();
    recorder.SetTarget(2);
    recorder.AddSolidRect(nameBox);
    recorder.SetTarget(1);
    // This rectangle includes the name box, so a point on the name lies in both parts.
    recorder.AddSolidRect(rect);
    return rect;
}

void vnExpressionImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto expression = std::dynamic_pointer_cast<vnExpression>(item.lock());
    if (!dc || !zoom || !expression)
        return;
    // The first wraps the expression itself and is drawn only with kShowDefinition; the second is
    // its outcome, which is drawn with or without that flag.
    const vnResult value(expression->GetExpression(), kResultComplete);
    const vnResult result = expression->GetResult(0);
    int flags = LabelKind();
    if (!expression->displayProperties.GetHideSymbol(kExpressionKind))
        flags |= kShowDefinition;
    const wxRect rect = m_result.DrawResult(dc, MUIObjectRef(), value, result, Anchor(*expression, zoom),
                                            FormulaStyle(*expression, zoom), flags);
    if (expression->IsSelected())
        DrawPin(dc, rect, expression->displayProperties.IsPinned(kExpressionKind) ? 0 : 1,
                vnExpressionAnnotationImage::kPinPart);
}

bool vnExpressionImage::GetColour(const vnItemRef& item, int part, int* extraWidth, wxColour* colour) const
{
    return part != vnExpressionAnnotationImage::kPinPart &&
           vnPinnedImage::GetColour(item, part, extraWidth, colour);
}

std::shared_ptr<vnItemTarget> vnExpressionImage::CreateTarget(const vnItemRef& item, const wxRect& box,
                                                              int part)
{
    const auto expression = std::dynamic_pointer_cast<vnExpression>(item.lock());
    if (!expression)
        return nullptr;
    const std::wstring text = expression->GetFormulaText();
    switch (part) {
    case vnExpressionAnnotationImage::kPinPart:
        return std::make_shared<vnPinTarget>(item);
    case 1:
        return RequestTarget(item, std::make_shared<vnEditRequestExpression>(), box, text);
    case 2:
        return RequestTarget(item, std::make_shared<vnEditRequestOutputName>(), box, text);
    default:
        return RequestTarget(item, nullptr, box, std::wstring());
    }
}
