#pragma once

#include <memory>
#include <string>

#include <wx/gdicmn.h>

#include "layout/MUIObject.h"

class MathDisplaySystem;
class MUIEditor;
class SCReal;
class SymExpression;
class vqDC;
class vqMath2D;
class wxBitmap;
class wxBrush;
class wxColour;
class wxFont;
struct vqMath2DStyle;

// A formula or a number text placed at a point: the unit in which the drawing
// context draws formulas into the figure. It holds either a formula model
// (laid out on the display system's drawing context) or a plain text with its
// measured size, and keeps its centre and corner.
class LabelBox
{
public:
    // Placing modes: by the centre or by the top-left corner; any other mode
    // leaves the box at 0.
    enum { kByCentre = 0, kByCorner = 1 };

    // A layout (may be empty). Nothing is measured without a display system
    // that has a drawing context.
    LabelBox(vqMath2D* display, const MUIObjectRef& layout, const wxPoint& point, int mode,
             const vqMath2DStyle& style);
    // An expression's formula, or with the style's numeric display mode its
    // value text. Nothing is built when the expression holds no object.
    LabelBox(vqMath2D* display, const SymExpression& expression, const wxPoint& point, int mode,
             const vqMath2DStyle& style);
    ~LabelBox();
    LabelBox(const LabelBox&) = delete;
    LabelBox& operator=(const LabelBox&) = delete;

    // Sets the corner, centre and size of a w x h box at the point.
    void Place(int width, int height, int px, int py, int mode);
    // Centred on the stored centre; a formula's size is read from its layout
    // now (its width and height plus one).
    wxRect GetRect() const;
    // Makes the display system current when the box holds a formula.
    void MakeCurrent(MathDisplaySystem& display) const;

    MUIEditor* GetModel() const { return m_model.get(); }
    const std::wstring& GetText() const { return m_text; }
    wxPoint GetCentre() const { return wxPoint(m_centreX, m_centreY); }
    wxPoint GetCorner() const { return wxPoint(m_left, m_top); }
    wxSize GetSize() const { return wxSize(m_width, m_height); }

private:
    // Builds the model over a non-empty layout and lays it out; the size of a
    // formula box, 0 x 0 for an empty layout.
    wxSize LayOut(vqMath2D& display, const MUIObjectRef& layout);

    std::unique_ptr<MUIEditor> m_model;
    int m_centreX = 0;
    int m_centreY = 0;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    std::wstring m_text;
};

// Keeps the current formula display system and puts it back when it goes, so
// that a display system living for one call never stays current after it.
class CurrentDisplayScope
{
public:
    CurrentDisplayScope();
    ~CurrentDisplayScope();
    CurrentDisplayScope(const CurrentDisplayScope&) = delete;
    CurrentDisplayScope& operator=(const CurrentDisplayScope&) = delete;

private:
    MathDisplaySystem* m_previous;
};

// The rectangle of a label box of the expression (or layout) centred at the
// point, measured on the drawing context with the style.
wxRect MeasureExpressionBox(vqDC& dc, const SymExpression& expression, const wxPoint& point,
                            const vqMath2DStyle& style);
wxRect MeasureLayoutBox(vqDC& dc, const MUIObjectRef& layout, const wxPoint& point,
                        const vqMath2DStyle& style);

// The value of a number as text: a scalar's cached value, a vector's or
// point's as "(x,y)"; empty for anything else.
std::wstring ValueText(const SymExpression& expression, int digits);
std::wstring RealText(const SCReal& value, int digits);

// The expression's formula drawn at (0, 0) of the bitmap in the colour, over
// the background brush when one is given (cleared with it first), in the font
// when one is given. Nothing happens without a formula.
void RenderFormulaBitmap(wxBitmap& bitmap, const SymExpression& expression, const wxFont* font,
                         const wxColour& colour, const wxBrush* background);
// The size a layout (an expression's formula) takes in a bitmap: its width and
// height plus one; (0, 0) for none.
wxSize MeasureFormulaBitmap(const MUIObjectRef& layout, const wxFont* font);
wxSize MeasureExpressionBitmap(const SymExpression& expression, const wxFont* font);
// The text drawn at (0, 0) of the bitmap as RenderFormulaBitmap draws formulas.
void RenderTextBitmap(wxBitmap& bitmap, const std::wstring& text, const wxFont* font, const wxColour& colour,
                      const wxBrush* background);
