// The drawing context's formula operations: label boxes, expressions, names
// and the values' formulas cached in the value buffer set.
#include <wx/brush.h>
#include <wx/pen.h>

#include "draw/AngleMode.h"
#include "draw/LabelBox.h"
#include "draw/vnImageBuffer.h"
#include "draw/vnValueBufferSet.h"
#include "draw/vnValueRef.h"
#include "draw/vqDC.h"
#include "draw/vqMath2D.h"
#include "draw/vqMath2DStyle.h"
#include "expr/core/SymExpression.h"
#include "expr/names/SCName.h"
#include "layout/MUIEditor.h"

// Draws and measures expressions, layouts, names and value formulas. The drawing methods for
// expressions and layouts build a LabelBox on a temporary vqMath2D and pass it to DrawLabel, which
// paints the text or model if drawing is possible and records the rectangle either way. Value
// formulas go first through the buffers of m_valueBuffers, which are rendered when empty; without
// a usable buffer the expression itself is laid out. Drawing and measuring share those buffers, so
// a size found in one call can serve the next.
void vqDC::DrawLabel(vqMath2D& display, const LabelBox& box, const vqMath2DStyle& style)
{
    const wxRect rect = box.GetRect();
    if (CanDraw()) {
        SetPen(wxPen(style.colour, style.lineWidth));
        SetBrush(*wxTRANSPARENT_BRUSH);
        SetTextForeground(style.colour);
        CurrentDisplayScope scope;
        if (!box.GetText().empty()) {
            display.DrawText(box.GetText(), 0, rect.x, rect.y);
        } else if (MUIEditor* model = box.GetModel()) {
            box.MakeCurrent(display);
            model->Draw(rect.x, rect.y);
        }
    }
    m_recorder.AddSolidRect(rect);
}

wxSize vqDC::MeasureExpression(const SymExpression& expression, const vqMath2DStyle& style)
{
    // The anchor (0, 0) has no effect on the result, as only the size of the box is returned.
    return MeasureExpressionBox(*this, expression, wxPoint(0, 0), style).GetSize();
}

wxSize vqDC::MeasureLayout(const MUIObjectRef& layout, const vqMath2DStyle& style)
{
    return MeasureLayoutBox(*this, layout, wxPoint(0, 0), style).GetSize();
}

void vqDC::DrawExpression(const SymExpression& expression, const wxPoint& centre, const vqMath2DStyle& style)
{
    // Locals are destroyed in reverse order: the box, which was given a pointer to math, goes
    // before math, and the scope ends last.
    CurrentDisplayScope scope;
    vqMath2D math(this, &style);
    const LabelBox box(&math, expression, centre, LabelBox::kByCentre, style);
    DrawLabel(math, box, style);
}

void vqDC::DrawClippedExpression(const SymExpression& expression, const s_point& position,
                                 const vqMath2DStyle& style)
{
    CurrentDisplayScope scope;
    vqMath2D math(this, &style);
    const LabelBox box(&math, expression, DeviceRound(position), LabelBox::kByCentre, style);
    // The box must be laid out first, since its rectangle is what gets tested. A label turned away
    // here never reaches DrawLabel, so it is not recorded either.
    if (m_clipToVisible) {
        const wxRect r = box.GetRect();
        s_region clip;
        GetClipRegion(clip);
        if (!clip.IntersectsSegment(s_point(SCReal(r.x), SCReal(r.y)),
                                    s_point(SCReal(r.x + r.width), SCReal(r.y + r.height))))
            return;
    }
    DrawLabel(math, box, style);
}

void vqDC::DrawLayout(const MUIObjectRef& layout, const wxPoint& centre, const vqMath2DStyle& style)
{
    CurrentDisplayScope scope;
    vqMath2D math(this, &style);
    const LabelBox box(&math, layout, centre, LabelBox::kByCentre, style);
    DrawLabel(math, box, style);
}

void vqDC::DrawName(const SCName& name, const wxPoint& topLeft, const wxFont* font, const wxColour& colour)
{
    const MUIObjectRef layout = name.GetDisplayObject();
    if (!layout)
        return;
    vqMath2DStyle style;
    style.colour = colour;
    if (font)
        style.font = *font;
    CurrentDisplayScope scope;
    vqMath2D math(this, &style);
    // The editor's constructor, Layout and Draw are not handed the display, so math has to be
    // current before the first of them runs.
    MathDisplaySystem::SetCurrent(&math);
    MUIEditor model(layout);
    model.Layout();
    SetPen(wxPen(colour, 1));
    SetBrush(*wxTRANSPARENT_BRUSH);
    if (CanDraw())
        model.Draw(topLeft.x, topLeft.y);
    // Recorded even when nothing can be drawn, which is why the layout above runs regardless. A
    // model 40 by 12 is recorded as 41 by 13.
    m_recorder.AddSolidRect(wxRect(topLeft.x, topLeft.y, model.GetWidth() + 1, model.GetHeight() + 1));
}

std::shared_ptr<vnImageBuffer> vqDC::GetFormulaBuffer(const vnValueRef& value, const vqMath2DStyle& style)
{
    if (!m_valueBuffers)
        return nullptr;
    if (style.displayMode == vqMath2DStyle::kFormula) {
        // Only formula mode looks for an existing buffer. One of another class or style is cleared
        // but still returned, so the value keeps its entry in the set and the caller sees that it
        // must render again.
        if (std::shared_ptr<vnImageBuffer> found = m_valueBuffers->Lookup(value.GetSerial())) {
            const auto* formula = dynamic_cast<const vnMath2DImageBuffer*>(found.get());
            if (!formula || !formula->HasStyle(style))
                found->Clear();
            return found;
        }
    }
    auto buffer = std::make_shared<vnMath2DImageBuffer>();
    m_valueBuffers->Insert(buffer, value);
    return buffer;
}

namespace {

// The buffer ready to be drawn: rendered now when it needs it; null when
// there is none or it does not render.
std::shared_ptr<vnImageBuffer> Rendered(std::shared_ptr<vnImageBuffer> buffer, const vnValueRef& value,
                                        const vqMath2DStyle& style)
{
    if (!buffer)
        return nullptr;
    if (buffer->IsEmpty())
        if (auto* formula = dynamic_cast<vnMath2DImageBuffer*>(buffer.get()))
            formula->Render(value, style);
    // Tested again because rendering may leave nothing, and a buffer that is not a
    // vnMath2DImageBuffer was not rendered at all. Null sends the caller to the plain expression.
    if (buffer->IsEmpty())
        return nullptr;
    return buffer;
}

} // namespace

void vqDC::DrawFormula(const vnValueRef& value, const wxPoint& centre, const vqMath2DStyle& style)
{
    // A numeric text's fresh buffer is not kept by the set: hold it here.
    if (const std::shared_ptr<vnImageBuffer> buffer =
            Rendered(GetFormulaBuffer(value, style), value, style)) {
        const wxSize size = buffer->GetSize();
        // Turns the centre into the top left corner: a buffer 41 by 12 centred on (100, 50) is
        // drawn at (80, 44).
        buffer->Draw(*this, centre.x - size.x / 2, centre.y - size.y / 2);
        return;
    }
    DrawExpression(value.GetExpression(GetAngleMode()), centre, style);
}

wxSize vqDC::MeasureFormula(const vnValueRef& value, const vqMath2DStyle& style)
{
    // A label is measured on every paint, drawn or not (one outside the
    // window is placed all the same): the formula the set keeps is rendered
    // at its first measure, so that the next paints read its size and lay
    // nothing out again.
    std::shared_ptr<vnImageBuffer> buffer = GetFormulaBuffer(value, style);
    // Asking the set again tells a kept buffer from a fresh one that would be lost on return;
    // rendering the latter here would be wasted work. The set is not null, since GetFormulaBuffer
    // returned a buffer.
    if (buffer && buffer->IsEmpty() && m_valueBuffers->Lookup(value.GetSerial()) == buffer)
        buffer = Rendered(std::move(buffer), value, style);
    // Rendered may have returned null, so the pointer is checked again before its size is read.
    if (buffer && !buffer->IsEmpty())
        return buffer->GetSize();
    return MeasureExpression(value.GetExpression(GetAngleMode()), style);
}
