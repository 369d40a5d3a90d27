#pragma once
// The image of an item kind: a stateless object that draws items of its kind
// on a drawing context and records what it draws under part numbers, the hit
// targets made for a recorded part, the in-place edit requests a target
// carries, and the helpers that turn display properties into scaled pens,
// fonts and formula styles.

#include <memory>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/string.h>

#include "doc/items/vnItem.h"
#include "draw/vqMath2DStyle.h"

class SymScalar;
class vnDoc;
class vnZoom;
class vqDC;
class vnEditRequest;
class vnDisplayProperties;

// What a click on an item's part leads to: selection state, the item's
// category and the in-place edit it may open. Holds the item weakly.
class vnItemTarget
{
public:
    vnItemTarget(const vnItemRef& item, int part) : item(item), part(part) {}
    virtual ~vnItemTarget() = default;

    virtual void OnActivate(vnDoc* doc);
    virtual bool IsSelected() const;
    virtual void SetSelected(bool selected);
    virtual std::shared_ptr<vnEditRequest> CreateEditRequestAt(vnDoc* doc, const vnZoom& zoom);
    virtual std::shared_ptr<vnEditRequest> CreateEditRequest(vnDoc* doc);
    virtual int GetCategory() const;
    virtual bool AllowsValueEdit() const { return true; }

    vnItemRef item;
    // -1 for a target built around an edit request.
    int part;
};

// The in-place editor's brief: the item, the device box the editor opens in
// and its first text.
class vnEditRequest
{
public:
    enum Kind {
        kSymbolic = 2,
        kLabel = 3,
        kExpression = 4,
        kAnnotation = 5,
        kOutputName = 6,
    };

    virtual ~vnEditRequest() = default;
    virtual int GetKind() const = 0;
    // The item's text font scaled to the zoom; the normal stock font once the
    // item is gone.
    wxFont GetFont(const vnZoom& zoom) const;

    vnItemRef item;
    wxRect box{0, 0, 0, 0};
    std::wstring text;
    // The typed text may be a pair "a, b".
    bool pairValue = false;
    // The value is an angle in the document's angle mode.
    bool angleValue = false;
};

template <int K> class vnEditRequestOfKind : public vnEditRequest
{
public:
    int GetKind() const override { return K; }
};
using vnEditRequestSymbolic = vnEditRequestOfKind<vnEditRequest::kSymbolic>;
using vnEditRequestLabel = vnEditRequestOfKind<vnEditRequest::kLabel>;
using vnEditRequestExpression = vnEditRequestOfKind<vnEditRequest::kExpression>;
using vnEditRequestAnnotation = vnEditRequestOfKind<vnEditRequest::kAnnotation>;
using vnEditRequestOutputName = vnEditRequestOfKind<vnEditRequest::kOutputName>;

// A target that stands for a prepared edit request (part -1).
class vnRequestTarget : public vnItemTarget
{
public:
    vnRequestTarget(const vnItemRef& item, std::shared_ptr<vnEditRequest> request)
        : vnItemTarget(item, -1), m_request(std::move(request))
    {
    }
    std::shared_ptr<vnEditRequest> CreateEditRequest(vnDoc* doc) override;

private:
    std::shared_ptr<vnEditRequest> m_request;
};
using vnOutputNameTarget = vnRequestTarget;
using vnLabelTarget = vnRequestTarget;

class vnItemImage
{
public:
    explicit vnItemImage(int margin = 0) : m_margin(margin) {}
    virtual ~vnItemImage() = default;
    vnItemImage(const vnItemImage&) = delete;
    vnItemImage& operator=(const vnItemImage&) = delete;

    virtual void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) = 0;
    virtual void DrawWithLookup(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup* lookup);
    // The item as it would stand with the variable at a trial value; nothing
    // by default.
    virtual void DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup* lookup,
                               const SymScalar& variable, const SCReal& value);
    // The highlight of a drawn part: kind 7 for a selected item, else the
    // item's highlight kind; false when there is none.
    virtual bool GetColour(const vnItemRef& item, int part, int* extraWidth, wxColour* colour) const;
    virtual std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part);
    virtual int GetValuePart() const { return -1; }
    virtual int ValidateValue(vnDoc* doc, const vnItemRef& item, const SymExpression& value, int flag);
    // Lower wins; the item's category by default.
    virtual int GetPickPriority(const vnItemRef& item, vnZoom* zoom, const wxRect& pickBox) const;
    virtual void DrawMarkupIcon(vqDC* dc, const vnItemRef& item, const wxPoint& at);
    // Makes room for the icon at the right of a label box and draws it there.
    virtual void DrawMarkupIconInBox(vqDC* dc, const vnItemRef& item, wxRect& box);

    int GetMargin() const { return m_margin; }

    // The global markup switch (off at start).
    static bool IsMarkupShown();
    static void SetMarkupShown(bool shown);
    // The item's kind icon; an empty bitmap for items without one or when
    // its file is missing.
    static wxBitmap GetMarkupIcon(const vnItem& item);

private:
    int m_margin;
};

// The display kind's pen, its width times the zoom scale, truncated, at least 1.
wxPen GetScaledPen(const vnDisplayProperties& props, int displayKind, const vnZoom* zoom);
// The item's text font with its point size times the zoom scale, truncated,
// at least 1; unscaled without a zoom.
wxFont GetScaledTextFont(const vnItem& item, const vnZoom* zoom);
void SetScaledTextFont(const vnItem& item, const vnZoom* zoom, vqDC* dc);
vqMath2DStyle MakeMath2DStyle(const vnItem& item, const vnZoom* zoom);
// The character width of the item's scaled text font on the context; 0
// without a context. The context's font is put back.
int ItemCharWidth(vqDC* dc, const vnZoom* zoom, const vnItem& item);
// The zoom's display scale as a double (1 at 100 %).
double ZoomScale(const vnZoom* zoom);

// Keeps the context's pen and brush and selects them again when it goes, so
// that an image leaves the surface as it found it on every path.
class PenBrushScope
{
public:
    explicit PenBrushScope(vqDC* dc);
    ~PenBrushScope();
    PenBrushScope(const PenBrushScope&) = delete;
    PenBrushScope& operator=(const PenBrushScope&) = delete;

private:
    vqDC* m_dc;
    wxPen m_pen;
    wxBrush m_brush;
};
