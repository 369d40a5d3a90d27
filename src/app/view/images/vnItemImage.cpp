/*
 * Supplies the answers an item image or hit target gives when its subclass adds nothing, along
 * with the scaled pens, fonts and formula styles used for drawing. Items arrive as weak
 * references, so code that needs the item locks it first and settles for a neutral result once it
 * is gone. A click travels from CreateTarget to the target, which then yields an edit request or
 * null. Sizes pass through ZoomScale and ScaleAtLeastOne; the markup switch is shared by all
 * images.
 */
#include "view/images/vnItemImage.h"

#include <algorithm>
#include <cmath>

#include <wx/log.h>

#include "wxext/vnAppServices.h"
#include "doc/items/vnDisplayProperties.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "wxext/wxBitmapFS.h"

namespace {

constexpr int kSelectionKind = 7;
constexpr int kNumericOutputKind = 16;

bool s_markupShown = false;

// An empty record reads every value from the kinds' current defaults.
const vnDisplayProperties& DefaultRecord()
{
    static const vnDisplayProperties empty;
    return empty;
}

// The whole part of size times scale, at least one. A product within
// rounding noise below a whole number counts as that number: the same zoom
// reached along another path (set by the user, or read back from a file)
// may differ in its last bits, and must not draw lines a pixel thinner.
int ScaleAtLeastOne(double size, double scale)
{
    // Added before the floor, so 11.9999999 becomes 12 while 11.9 still becomes 11.
    constexpr double kRoundingNoise = 1e-6;
    const double scaled = size * scale;
    // The negated test also catches NaN, which would otherwise reach the cast below.
    if (!(scaled >= 1.0))
        return 1;
    // The cap comes before the cast because converting an out-of-range double, infinity included,
    // to int is undefined.
    return scaled >= 1e6 ? 1000000 : static_cast<int>(std::floor(scaled + kRoundingNoise));
}

} // namespace

// ---- Targets and requests ----

void vnItemTarget::OnActivate(vnDoc*) {}

bool vnItemTarget::IsSelected() const
{
    const vnItemPtr locked = item.lock();
    return locked && locked->IsSelected();
}

void vnItemTarget::SetSelected(bool selected)
{
    if (const vnItemPtr locked = item.lock())
        locked->SetSelected(selected);
}

// Drops the zoom and forwards through the virtual call, so a subclass that overrides only
// CreateEditRequest answers here as well.
std::shared_ptr<vnEditRequest> vnItemTarget::CreateEditRequestAt(vnDoc* doc, const vnZoom&)
{
    return CreateEditRequest(doc);
}

std::shared_ptr<vnEditRequest> vnItemTarget::CreateEditRequest(vnDoc*)
{
    return nullptr;
}

int vnItemTarget::GetCategory() const
{
    const vnItemPtr locked = item.lock();
    return locked ? locked->GetCategory() : kCategoryNone;
}

// Repeated calls hand out the same shared request, so changes a caller makes to it are seen by the
// next one.
std::shared_ptr<vnEditRequest> vnRequestTarget::CreateEditRequest(vnDoc*)
{
    if (item.expired())
        return nullptr;
    return m_request;
}

wxFont vnEditRequest::GetFont(const vnZoom& zoom) const
{
    const vnItemPtr locked = item.lock();
    if (!locked)
        return *wxNORMAL_FONT;
    return GetScaledTextFont(*locked, &zoom);
}

// ---- Image defaults ----

void vnItemImage::DrawWithLookup(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup*)
{
    Draw(dc, zoom, item);
}

void vnItemImage::DrawWithValue(vqDC*, vnZoom*, const vnItemRef&, vnItem::ItemLookup*, const SymScalar&,
                                const SCReal&)
{
}

bool vnItemImage::GetColour(const vnItemRef& item, int, int* extraWidth, wxColour* colour) const
{
    const vnItemPtr locked = item.lock();
    if (!locked)
        return false;
    // Selection outranks the item's own highlight kind. A kind of -1 means no highlight, and both
    // outputs are then left untouched.
    const int kind = locked->IsSelected() ? kSelectionKind : locked->highlightKind;
    if (kind == -1)
        return false;
    // Highlights read the shared defaults, not the item's own display properties, so a kind looks
    // alike on every item.
    const vnDisplayProperties& defaults = DefaultRecord();
    if (colour) {
        // The line colour and the transparency are separate properties; they are joined here into
        // one colour with alpha.
        const wxColour line = defaults.GetLineColour(kind);
        *colour = wxColour(line.Red(), line.Green(), line.Blue(),
                           TransparencyToAlpha(defaults.GetTransparency(kind)));
    }
    if (extraWidth)
        *extraWidth = defaults.GetLineWidth(kind);
    return true;
}

std::shared_ptr<vnItemTarget> vnItemImage::CreateTarget(const vnItemRef& item, const wxRect&, int part)
{
    if (item.expired())
        return nullptr;
    return std::make_shared<vnItemTarget>(item, part);
}

int vnItemImage::ValidateValue(vnDoc*, const vnItemRef&, const SymExpression&, int)
{
    return 0;
}

int vnItemImage::GetPickPriority(const vnItemRef& item, vnZoom*, const wxRect&) const
{
    const vnItemPtr locked = item.lock();
    return locked ? locked->GetCategory() : kCategoryNone;
}

bool vnItemImage::IsMarkupShown()
{
    return s_markupShown;
}

void vnItemImage::SetMarkupShown(bool shown)
{
    s_markupShown = shown;
}

wxBitmap vnItemImage::GetMarkupIcon(const vnItem& item)
{
    const char* name = nullptr;
    // The order decides: an item that passes several of these tests gets the icon of the first.
    if (item.IsAnnotation())
        name = "art_annotation.png";
    else if (item.IsConstraint())
        name = "art_constraint.png";
    else if (item.IsMeasure())
        name = item.HasSymbolicResult() ? "art_measurement_symbolic.png" : "art_measurement.png";
    const vnAppServices* app = vnAppServices::Get();
    if (!name || !app)
        return wxBitmap();
    wxLogNull quiet; // a missing icon file is no error worth a message
    wxBitmapFS icon(app->GetResourcePath(name));
    return icon.IsOk() ? wxBitmap(icon) : wxBitmap();
}

void vnItemImage::DrawMarkupIcon(vqDC* dc, const vnItemRef& item, const wxPoint& at)
{
    const vnItemPtr locked = item.lock();
    // Nothing is painted while the context is not drawing, yet DrawMarkupIconInBox widens its box
    // regardless, so the box has the same size in both cases.
    if (!s_markupShown || !dc || !locked || !dc->GetDC() || !dc->IsDrawing())
        return;
    const wxBitmap icon = GetMarkupIcon(*locked);
    if (icon.IsOk())
        dc->GetDC()->DrawBitmap(icon, at, false);
}

void vnItemImage::DrawMarkupIconInBox(vqDC* dc, const vnItemRef& item, wxRect& box)
{
    const vnItemPtr locked = item.lock();
    if (!s_markupShown || !locked)
        return;
    const wxBitmap icon = GetMarkupIcon(*locked);
    if (!icon.IsOk())
        return;
    const int iconWidth = icon.GetWidth();
    const int iconHeight = icon.GetHeight();
    // Taken before the box is widened. With x 10, width 40 and an icon 16 wide, the icon starts at
    // 51 and the width becomes 58, leaving one free pixel on either side of the icon.
    const int left = box.x + box.width + 1;
    box.width += iconWidth + 2;
    // A taller box centres the icon: height 30 with a 16 pixel icon puts it 7 below the top.
    // Otherwise the box grows downwards to the icon's height and its top stays.
    int top = box.y;
    if (box.height > iconHeight)
        top = box.y + (box.height - iconHeight) / 2;
    else
        box.height = iconHeight;
    DrawMarkupIcon(dc, item, wxPoint(left, top));
}

// ---- Helpers ----

double ZoomScale(const vnZoom* zoom)
{
    // No zoom or a non-finite scale counts as 100 %, so callers can multiply without checking.
    if (!zoom)
        return 1.0;
    const SCReal scale = zoom->GetScale();
    return scale.IsFinite() ? scale.x : 1.0;
}

wxPen GetScaledPen(const vnDisplayProperties& props, int displayKind, const vnZoom* zoom)
{
    wxPen pen = props.GetPen(displayKind);
    // Only this copy changes, as wxPen detaches its shared data on writing. Width 2 at scale 1.75
    // gives 3.
    pen.SetWidth(ScaleAtLeastOne(pen.GetWidth(), ZoomScale(zoom)));
    return pen;
}

wxFont GetScaledTextFont(const vnItem& item, const vnZoom* zoom)
{
    wxFont font = item.displayProperties.GetTextFont(item.GetDisplayKind());
    if (zoom && font.IsOk()) {
        const int size = ScaleAtLeastOne(font.GetPointSize(), ZoomScale(zoom));
        // An unchanged size keeps the shared font (a change copies it).
        if (size != font.GetPointSize())
            font.SetPointSize(size);
    }
    return font;
}

void SetScaledTextFont(const vnItem& item, const vnZoom* zoom, vqDC* dc)
{
    if (dc)
        dc->SetFont(GetScaledTextFont(item, zoom));
}

vqMath2DStyle MakeMath2DStyle(const vnItem& item, const vnZoom* zoom)
{
    vqMath2DStyle style;
    const int kind = item.GetDisplayKind();
    style.font = GetScaledTextFont(item, zoom);
    style.colour = item.displayProperties.GetTextColour(kind);
    const vnPropertyMask digits = PropertyMask(kDecimalDigitsId);
    // The item's own digit count wins if it has one; otherwise the default for numeric output
    // applies, whatever the item's display kind.
    style.digits = item.displayProperties.HasProperty(digits)
                       ? item.displayProperties.GetDecimalDigits(kind)
                       : DefaultRecord().GetDecimalDigits(kNumericOutputKind);
    style.lineWidth = ScaleAtLeastOne(1.0, ZoomScale(zoom));
    return style;
}

int ItemCharWidth(vqDC* dc, const vnZoom* zoom, const vnItem& item)
{
    if (!dc || !dc->GetDC())
        return 0;
    return dc->GetCharWidthOf(GetScaledTextFont(item, zoom));
}

PenBrushScope::PenBrushScope(vqDC* dc) : m_dc(dc)
{
    // Without a device the kept pen and brush stay invalid, and the destructor's IsOk tests then
    // skip restoring them.
    if (wxDC* device = dc ? dc->GetDC() : nullptr) {
        m_pen = device->GetPen();
        m_brush = device->GetBrush();
    }
}

PenBrushScope::~PenBrushScope()
{
    if (!m_dc)
        return;
    if (m_pen.IsOk())
        m_dc->SetPen(m_pen);
    if (m_brush.IsOk())
        m_dc->SetBrush(m_brush);
}
