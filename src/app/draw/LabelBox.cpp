/*
 * Lays out formulas and number texts in order to measure them, place them around a point or paint
 * them into a bitmap. An expression yields a layout, an editor model over that layout computes the
 * size, and a box keeps either that model or a plain text. Layout works against the one current
 * display system, which is shared state: it has to be set before a model is laid out, and the free
 * functions that use a local display system restore the earlier one through a CurrentDisplayScope.
 */
#include "draw/LabelBox.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/pen.h>

#include "draw/vqDC.h"
#include "draw/vqMath2D.h"
#include "draw/vqMath2DStyle.h"
#include "expr/core/DisplayOptions.h"
#include "expr/core/RValue.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "expr/numbers/SCReal.h"
#include "geom/SymVector.h"
#include "layout/MUIEditor.h"
#include "wxext/wxGCDCEx.h"

namespace {

DisplayOptions OptionsOf(const vqMath2DStyle& style)
{
    DisplayOptions options;
    options.withDefinitions = style.display;
    options.digits = style.digits;
    return options;
}

MUIObjectRef FormulaOf(const SymExpression& expression, const vqMath2DStyle& style)
{
    // An empty expression gives an empty layout, which the callers treat as nothing to measure or
    // draw.
    if (expression.IsEmpty())
        return MUIObjectRef();
    return expression.Get()->GetDisplay(OptionsOf(style));
}

// Selects what the bitmap helpers draw with into a memory device context.
void SelectTools(wxMemoryDC& memory, const wxFont* font, const wxColour& colour, const wxBrush* background)
{
    if (font)
        memory.SetFont(*font);
    if (background)
        memory.SetBackground(*background);
    memory.SetPen(wxPen(colour, 1));
    memory.SetTextForeground(colour);
}

vqMath2DStyle StyleWith(const wxFont* font, const wxColour* colour)
{
    vqMath2DStyle style;
    if (font)
        style.font = *font;
    if (colour)
        style.colour = *colour;
    return style;
}

} // namespace

LabelBox::LabelBox(vqMath2D* display, const MUIObjectRef& layout, const wxPoint& point, int mode,
                   const vqMath2DStyle& /*style*/)
{
    wxSize size(0, 0);
    // Without a drawing context the size stays 0 x 0, but Place still runs, so the box keeps its
    // point.
    if (display && display->GetDC())
        size = LayOut(*display, layout);
    Place(size.x, size.y, point.x, point.y, mode);
}

LabelBox::LabelBox(vqMath2D* display, const SymExpression& expression, const wxPoint& point, int mode,
                   const vqMath2DStyle& style)
{
    wxSize size(0, 0);
    if (display && display->GetDC() && !expression.IsEmpty()) {
        // Text and model exclude each other: m_text stays empty for a formula, and m_model is
        // built only when there is no text.
        if (style.displayMode == vqMath2DStyle::kNumericValue)
            m_text = ValueText(expression, style.digits);
        // A value with no number of its own (an equation) keeps its formula,
        // whose numbers are written with the style's digits.
        if (!m_text.empty()) {
            display->GetTextExtent(m_text, 0, size.x, size.y);
        } else {
            size = LayOut(*display, FormulaOf(expression, style));
        }
    }
    Place(size.x, size.y, point.x, point.y, mode);
}

LabelBox::~LabelBox() = default;

wxSize LabelBox::LayOut(vqMath2D& display, const MUIObjectRef& layout)
{
    if (!layout)
        return wxSize(0, 0);
    // The display system must be current before the model is laid out. It stays current
    // afterwards, so a caller with a short-lived one needs a CurrentDisplayScope around this call.
    MathDisplaySystem::SetCurrent(&display);
    m_model = std::make_unique<MUIEditor>(layout);
    m_model->Layout();
    return wxSize(m_model->GetWidth() + 1, m_model->GetHeight() + 1);
}

void LabelBox::Place(int width, int height, int px, int py, int mode)
{
    // Both modes halve with the same integer division, so they agree: a width of 7 centred at 20
    // has its left edge at 17, and placed by its corner at 17 it gets the centre 20.
    if (mode == kByCentre) {
        m_centreX = px;
        m_centreY = py;
        m_left = px - width / 2;
        m_top = py - height / 2;
    } else if (mode == kByCorner) {
        m_left = px;
        m_top = py;
        m_centreX = px + width / 2;
        m_centreY = py + height / 2;
    } else {
        // The size is dropped too, but a model already built stays, and GetRect then reports its
        // size around (0, 0).
        m_centreX = m_centreY = m_left = m_top = m_width = m_height = 0;
        return;
    }
    m_width = width;
    m_height = height;
}

wxRect LabelBox::GetRect() const
{
    int width = m_width;
    int height = m_height;
    if (m_model) {
        width = m_model->GetWidth() + 1;
        height = m_model->GetHeight() + 1;
    }
    // The centre is the fixed point even for a box placed by its corner: if the model's size
    // changes later, the rectangle grows to both sides and m_left and m_top no longer match it.
    return wxRect(m_centreX - width / 2, m_centreY - height / 2, width, height);
}

void LabelBox::MakeCurrent(MathDisplaySystem& display) const
{
    if (m_model)
        MathDisplaySystem::SetCurrent(&display);
}

CurrentDisplayScope::CurrentDisplayScope() : m_previous(&MathDisplaySystem::GetCurrent()) {}

CurrentDisplayScope::~CurrentDisplayScope()
{
    MathDisplaySystem::SetCurrent(m_previous);
}

wxRect MeasureExpressionBox(vqDC& dc, const SymExpression& expression, const wxPoint& point,
                            const vqMath2DStyle& style)
{
    // The earlier display system has to be recorded before the box is built, because laying out a
    // formula replaces the current one.
    CurrentDisplayScope scope;
    vqMath2D math(&dc, &style);
    return LabelBox(&math, expression, point, LabelBox::kByCentre, style).GetRect();
}

wxRect MeasureLayoutBox(vqDC& dc, const MUIObjectRef& layout, const wxPoint& point,
                        const vqMath2DStyle& style)
{
    CurrentDisplayScope scope;
    vqMath2D math(&dc, &style);
    return LabelBox(&math, layout, point, LabelBox::kByCentre, style).GetRect();
}

std::wstring RealText(const SCReal& value, int digits)
{
    return value.ToString(digits);
}

std::wstring ValueText(const SymExpression& expression, int digits)
{
    const SymExpressionObject* object = expression.Get();
    if (!object)
        return std::wstring();
    // An equation has no number of its own: it is written as a formula.
    const auto isEquation = [](const SymScalar& s) { return s.ContainsType(RValue::kEqual); };
    if (object->IsScalar()) {
        const SymScalar scalar = object->ToScalar();
        return isEquation(scalar) ? std::wstring() : RealText(scalar.GetValue(), digits);
    }
    if (object->IsVector()) {
        const SymVector vector = object->ToVector();
        // One equation among the two coordinates is enough to refuse the whole vector, so no
        // half-numeric pair is written.
        if (isEquation(vector.GetX()) || isEquation(vector.GetY()))
            return std::wstring();
        return L"(" + RealText(vector.GetX().GetValue(), digits) + L"," +
               RealText(vector.GetY().GetValue(), digits) + L")";
    }
    return std::wstring();
}

void RenderFormulaBitmap(wxBitmap& bitmap, const SymExpression& expression, const wxFont* font,
                         const wxColour& colour, const wxBrush* background)
{
    // The layout is built with the default style, so the digits are the defaults; the caller's
    // font and colour enter only through the style of the display system below.
    const MUIObjectRef layout = FormulaOf(expression, vqMath2DStyle());
    if (!layout || !bitmap.IsOk())
        return;
    wxMemoryDC memory;
    memory.SelectObject(bitmap);
    SelectTools(memory, font, colour, background);
    {
        // The inner block ends the drawing objects before the bitmap is taken out of the device
        // context they draw on.
        vqDC dc(&memory);
        const vqMath2DStyle style = StyleWith(font, &colour);
        vqMath2D math(&dc, &style);
        math.SetCaretShown(false);
        // Declared after math, so it is destroyed first and the earlier display system is back
        // while math still exists.
        CurrentDisplayScope scope;
        MathDisplaySystem::SetCurrent(&math);
        MUIEditor model(layout);
        model.Layout();
        if (dc.IsDrawing())
            memory.Clear();
        model.Draw(0, 0);
    }
    // wxWidgets wants a bitmap deselected before it is used elsewhere, so the caller gets it back
    // free.
    memory.SelectObject(wxNullBitmap);
}

wxSize MeasureFormulaBitmap(const MUIObjectRef& layout, const wxFont* font)
{
    if (!layout)
        return wxSize(0, 0);
    // Nothing is drawn here; one pixel is enough to give the memory device context a valid bitmap
    // to measure on.
    wxBitmap pixel(1, 1);
    wxMemoryDC memory(pixel);
    wxGCDCEx gc(memory);
    gc.GetImplEx(&memory);
    vqDC dc(&gc);
    const vqMath2DStyle style = StyleWith(font, nullptr);
    vqMath2D math(&dc, &style);
    CurrentDisplayScope scope;
    MathDisplaySystem::SetCurrent(&math);
    MUIEditor model(layout);
    model.Layout();
    return wxSize(model.GetWidth() + 1, model.GetHeight() + 1);
}

wxSize MeasureExpressionBitmap(const SymExpression& expression, const wxFont* font)
{
    // Uses the same default style as RenderFormulaBitmap, so both lay out the same formula; other
    // digits here would give a size that does not fit the drawing.
    return MeasureFormulaBitmap(FormulaOf(expression, vqMath2DStyle()), font);
}

void RenderTextBitmap(wxBitmap& bitmap, const std::wstring& text, const wxFont* font, const wxColour& colour,
                      const wxBrush* background)
{
    // Only the bitmap is checked: unlike an empty formula, an empty text still gets as far as
    // clearing the bitmap.
    if (!bitmap.IsOk())
        return;
    wxMemoryDC memory;
    memory.SelectObject(bitmap);
    SelectTools(memory, font, colour, background);
    {
        vqDC dc(&memory);
        if (dc.IsDrawing())
            memory.Clear();
        dc.DrawDeviceText(text, 0, 0);
    }
    memory.SelectObject(wxNullBitmap);
}
