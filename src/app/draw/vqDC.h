#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/dc.h>
#include <wx/object.h>

#include "draw/ShapeRecorder.h"
#include "geom/s_point.h"
#include "geom/s_region.h"
#include "geom/s_vector.h"

class wxGraphicsContext;
class vnValueBufferSet;
class vnEnvelopeBufferSet;
class vnImageBuffer;
class vnValueRef;
class vqMath2D;
class LabelBox;
class MUIObjectRef;
class SCName;
class SymExpression;
struct vqMath2DStyle;

// Device coordinates are clamped to +-kDeviceCoordinateLimit: half the int
// range, so that a clamped point offset by a mark's size or a rectangle's
// extent still fits an int.
constexpr int kDeviceCoordinateLimit = 1 << 30;

// Device coordinate of a real one: halves go away from zero. Values beyond
// the limit are clamped to it (a NaN gives 0).
int DeviceRound(double v);
wxPoint DeviceRound(const s_point& p);
// What the size of text in the font on the device context depends on: the
// font's face (the toolkit names the face a family resolves to), size,
// weight and style, the context's resolution and the kind of surface it
// draws on; the key of the text-size caches.
std::wstring FontMetricsKey(const wxFont& font, const wxDC& dc);

// A device coordinate as a double: infinities become infinite doubles, an
// indeterminate value NaN (an SCReal infinity stores only its sign in x).
double DeviceValue(const SCReal& v);

// The surface every figure, formula and exported picture is drawn on. It wraps
// a toolkit device context and adds a drawing switch (off: nothing reaches the
// device, but shapes are still recorded), a shape recorder for picking, and a
// visible rectangle that real-valued primitives are clipped to (grown by a
// margin) before they are rounded to pixels. Callers hand it device points.
//
// Without a wrapped device context IsOk is false and every primitive and
// forwarded operation does nothing (measurements give 0).
class vqDC : public wxObject
{
public:
    // Margin by which the clip region extends beyond the visible rectangle, so
    // that lines ending just outside are not cut visibly short.
    static constexpr int kClipMargin = 50;

    vqDC();
    explicit vqDC(wxDC* dc);
    ~vqDC() override;
    vqDC(const vqDC&) = delete;
    vqDC& operator=(const vqDC&) = delete;

    wxDC* GetDC() const { return m_dc; }
    // A different device context than the one held by the owner releases the
    // owner first.
    void SetDC(wxDC* dc);
    // Keeps the device context alive as long as this context holds it.
    void SetDC(std::shared_ptr<wxDC> dc);
    void SetValueBufferSet(std::shared_ptr<vnValueBufferSet> set) { m_valueBuffers = std::move(set); }
    void SetEnvelopeBufferSet(std::shared_ptr<vnEnvelopeBufferSet> set)
    {
        m_envelopeBuffers = std::move(set);
    }
    const std::shared_ptr<vnValueBufferSet>& GetValueBufferSet() const { return m_valueBuffers; }
    const std::shared_ptr<vnEnvelopeBufferSet>& GetEnvelopeBufferSet() const { return m_envelopeBuffers; }

    bool IsDrawing() const { return m_drawing; }
    void SetDrawing(bool drawing) { m_drawing = drawing; }
    bool IsEnvelopeBuffersOn() const { return m_envelopeBuffersOn; }
    void SetEnvelopeBuffersOn(bool on) { m_envelopeBuffersOn = on; }
    void SetVisibleRect(const wxRect& rect) { m_visible = rect; }
    bool IsClipToVisible() const { return m_clipToVisible; }
    void SetClipToVisible(bool clip) { m_clipToVisible = clip; }
    // Off on a picture for a reader (an export, a printed page): images leave
    // out what only editing needs, such as the handles and pins of selected
    // items.
    bool AreEditingMarksShown() const { return m_editingMarks; }
    void SetEditingMarksShown(bool shown) { m_editingMarks = shown; }

    ShapeRecorder& GetRecorder() { return m_recorder; }
    const ShapeRecorder& GetRecorder() const { return m_recorder; }
    // Recording bracket: the outermost Begin starts the recorder with `id`
    // (inner ids are ignored); the matching End stops it. End returns the
    // remaining nesting count and does nothing at 0.
    void BeginRecording(int id);
    int EndRecording();

    // Forwarded to the device context.
    virtual void DrawLabel(const wxString& text, const wxBitmap& image, const wxRect& rect, int alignment,
                           int indexAccel, wxRect* bounds);
    virtual void Clear();
    virtual bool StartDoc(const wxString& message);
    virtual void EndDoc();
    virtual void StartPage();
    virtual void EndPage();
    virtual void SetFont(const wxFont& font);
    virtual void SetPen(const wxPen& pen);
    virtual void SetBrush(const wxBrush& brush);
    virtual void SetBackground(const wxBrush& brush);
    virtual void SetBackgroundMode(int mode);
    virtual void SetPalette(const wxPalette& palette);
    // Also empties the clip stack.
    virtual void DestroyClippingRegion();
    virtual int GetCharHeight() const;
    virtual int GetCharWidth() const;
    // The character width of a font on this context, the current font left
    // selected; known fonts are not measured again.
    virtual int GetCharWidthOf(const wxFont& font);
    virtual void GetMultiLineTextExtent(const wxString& text, int* width, int* height, int* lineHeight,
                                        const wxFont* font) const;
    virtual bool CanDrawBitmap() const;
    virtual bool CanGetTextExtent() const;
    virtual int GetDepth() const;
    virtual wxSize GetPPI() const;
    virtual bool IsOk() const;
    virtual void SetTextForeground(const wxColour& colour);
    virtual void SetTextBackground(const wxColour& colour);
    virtual void SetMapMode(wxMappingMode mode);
    virtual void GetUserScale(double* x, double* y) const;
    virtual void SetUserScale(double x, double y);
    virtual void GetLogicalScale(double* x, double* y) const;
    virtual void SetLogicalScale(double x, double y);
    virtual void SetLogicalOrigin(int x, int y);
    virtual void SetDeviceOrigin(int x, int y);
    virtual void SetAxisOrientation(bool xLeftRight, bool yBottomUp);
    virtual void SetLogicalFunction(wxRasterOperationMode function);
    virtual void CalcBoundingBox(int x, int y);

    // The visible rectangle; when never set, a fixed huge rectangle.
    wxRect GetVisibleRect() const;
    // GetVisibleRect grown by kClipMargin on every side.
    wxRect GetClipRect() const;

    // Narrows the device context's clipping for nested drawing; Pop restores
    // the intersection of the rectangles still pushed.
    void PushClipRect(const wxRect& rect);
    void PushClipRect(int x, int y, int width, int height) { PushClipRect(wxRect(x, y, width, height)); }
    void PopClipRect();

    // Device primitives: drawn only while drawing is on, recorded (while the
    // recorder records) whatever the switch, with the current pen's width.
    void DrawDeviceLine(const wxPoint& a, const wxPoint& b);
    void DrawDeviceLine(int x1, int y1, int x2, int y2) { DrawDeviceLine(wxPoint(x1, y1), wxPoint(x2, y2)); }
    // A negative width or height is normalised first; recorded only when asked
    // and the brush is not transparent.
    void DrawRectangle(const wxRect& rect, bool record);
    void DrawDeviceCircle(const wxPoint& centre, int radius);
    void DrawDeviceEllipse(const wxPoint& position, const wxSize& size);
    // Counterclockwise on screen from (x1, y1) to (x2, y2) about (xc, yc);
    // recorded only with a transparent brush (a filled one draws a pie). With
    // the clip switch on, an outline is stroked only where it runs inside the
    // clip region; it is recorded whole.
    void DrawDeviceArc(int x1, int y1, int x2, int y2, int xc, int yc);
    // Angles in degrees counterclockwise from three o'clock.
    void DrawDeviceEllipticArc(const wxPoint& position, const wxSize& size, double startAngle,
                               double endAngle, bool record);
    void DrawDeviceLines(int n, const wxPoint points[], int dx, int dy);
    void DrawDevicePolygon(int n, const wxPoint points[], int dx, int dy, bool filled,
                           wxPolygonFillMode fillRule = wxODDEVEN_RULE);
    // Top-left corner at (x, y); records the text's extent in the current font.
    void DrawDeviceText(const wxString& text, int x, int y);
    // The size of one line of text in the current font and scale, as the
    // device context measures it; a text known in that font is not measured
    // again.
    wxSize GetTextExtent(const wxString& text) const;

    // The clip rectangle's first to last pixel as a real box; the valid flag.
    bool GetClipRegion(s_region& region) const;

    // Real-valued primitives: clipped to the clip region (while the clip
    // switch is on) before they are rounded to pixels.
    void DrawLine(const s_point& a, const s_point& b);
    // Skipped when its outline misses the clip region; else the whole circle
    // goes to the device.
    void DrawCircle(const s_point& centre, const SCReal& radius);
    // The parts of an open polyline inside the clip region, each drawn and
    // recorded as a polyline of its own.
    void DrawClippedPolyline(const std::vector<s_point>& points);
    // A closed polygon cut to the clip region; nothing when 2 points or fewer remain.
    void DrawClippedCurve(int n, const s_point points[], int dx, int dy, bool filled,
                          wxPolygonFillMode fillRule = wxODDEVEN_RULE);
    // The circle inscribed in the box (top-left corner, size). Drawn whole by
    // the device when it lies near the window; otherwise as its arcs inside
    // the clip region plus its interior cut to the region. The clipped path
    // takes the curve as the circle of radius width/2 (callers pass squares)
    // and leaves the transparent brush selected.
    void DrawConic(const s_point& corner, const s_vector& size);
    // The elliptic arc of the box from `from` counterclockwise (on screen) to
    // `to`; a chord when the two are less than 0.05 degree apart.
    void DrawEllipticArcBetween(const wxPoint& position, const wxSize& size, const s_point& from,
                                const s_point& to, const s_point& centre, bool record);

    // Arrow head styles.
    enum { kArrowOpen = 0, kArrowFilled = 1 };
    // Shaft from tail to tip and a head at the tip, half width q and length p.
    // False when the arrow is shorter than its head (nothing drawn) or the
    // head lies outside the clip region.
    bool DrawArrow(const s_point& tail, const s_point& tip, int style, int q, int p);
    // DrawArrow sized by the current font's character width.
    bool DrawFontArrow(const s_point& tail, const s_point& tip, int style);
    // A head alone; `direction` points towards the tip (its length scales the wings).
    void DrawArrowHead(const s_point& tip, const s_vector& direction, double halfAngleDegrees, int size,
                       int style);
    void DrawDeviceArrowHead(const wxPoint& tip, const s_vector& direction, double halfAngleDegrees, int size,
                             int style);
    // Counterclockwise on the screen from start to end about the centre.
    void DrawArc(const s_point& start, const s_point& end, const s_point& centre);
    // Top-left corner at the position; skipped when wholly outside the clip region.
    void DrawTextAt(const wxString& text, const s_point& position);

    // Formulas. A label box is drawn (while drawing is on) with a pen, brush
    // and text colour of the style that stay selected, and its rectangle is
    // recorded as a solid rectangle whatever the switch.
    void DrawLabel(vqMath2D& display, const LabelBox& box, const vqMath2DStyle& style);
    // The size of an expression's (a layout's) label box.
    wxSize MeasureExpression(const SymExpression& expression, const vqMath2DStyle& style);
    wxSize MeasureLayout(const MUIObjectRef& layout, const vqMath2DStyle& style);
    // Centred at the point.
    void DrawExpression(const SymExpression& expression, const wxPoint& centre, const vqMath2DStyle& style);
    // Centred at the rounded position; while the clip switch is on, skipped
    // when the box's diagonal misses the clip region.
    void DrawClippedExpression(const SymExpression& expression, const s_point& position,
                               const vqMath2DStyle& style);
    void DrawLayout(const MUIObjectRef& layout, const wxPoint& centre, const vqMath2DStyle& style);
    // The name's display form with its top-left corner at the point, in the
    // font (the default one when null) and colour; nothing without one.
    void DrawName(const SCName& name, const wxPoint& topLeft, const wxFont* font, const wxColour& colour);
    // The cached rendering of the value's formula in this context's value
    // buffer set; empty without a set.
    std::shared_ptr<vnImageBuffer> GetFormulaBuffer(const vnValueRef& value, const vqMath2DStyle& style);
    // The value's formula centred at the point: from its cached rendering when
    // there is a value buffer set and it renders, else laid out directly.
    void DrawFormula(const vnValueRef& value, const wxPoint& centre, const vqMath2DStyle& style);
    // Its size as DrawFormula would draw it; the set's formula is rendered at
    // the first measure and only read after that.
    wxSize MeasureFormula(const vnValueRef& value, const vqMath2DStyle& style);

protected:
    int PenWidth() const;
    bool IsBrushTransparent() const;
    bool CanDraw() const { return m_drawing && m_dc; }
    // The graphics context that draws the text just as the device context
    // would; null where the device context must draw it itself.
    wxGraphicsContext* DirectTextContext(const wxString& text) const;

private:
    // The toolkit's arc stroked over its runs inside the clip region.
    void StrokeArcInClipRect(int x1, int y1, int x2, int y2, int xc, int yc);

    bool m_drawing = true;
    bool m_envelopeBuffersOn = false;
    ShapeRecorder m_recorder;
    int m_recordingDepth = 0;
    std::shared_ptr<wxDC> m_dcOwner;
    wxDC* m_dc = nullptr;
    std::shared_ptr<vnValueBufferSet> m_valueBuffers;
    std::shared_ptr<vnEnvelopeBufferSet> m_envelopeBuffers;
    std::vector<wxRect> m_clipStack;
    wxRect m_visible{0, 0, 0, 0};
    bool m_clipToVisible = true;
    bool m_editingMarks = true;
};
