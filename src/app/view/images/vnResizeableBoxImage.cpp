/*
 * Draws what boxes placed in the drawing have in common and turns the parts of that picture back
 * into edges to drag. Draw maps the box to device pixels, lets the concrete image paint the
 * contents, then adds frame, handles and pin for a selected box. The recorder's target is set
 * before each mark, so a hit yields a part number, which EdgeFlagsOfPart translates for GetColour
 * and the item targets. The pin leads to the document instead of the box's handle flags.
 */
#include "view/images/vnResizeableBoxImage.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <wx/log.h>

#include "wxext/vnAppServices.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnResizeableBox.h"
#include "doc/vnDoc.h"
#include "draw/ShapeRecorder.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "wxext/wxBitmapFS.h"

namespace {

// The display kind that supplies colour and width for a selected box without a highlight kind of
// its own.
constexpr int kSelectionKind = 7;
constexpr int kHandleSize = 7;
// Half of 7 rounded down, so a handle covers px - 3 to px + 3 and is centred on its pixel.
constexpr int kHandleHalf = 3;
constexpr int kPinGap = 3;

// Null when the item is gone or is not a box; the callers test for both with one check.
std::shared_ptr<vnResizeableBox> LockBox(const vnItemRef& item)
{
    return std::dynamic_pointer_cast<vnResizeableBox>(item.lock());
}

} // namespace

PinBitmaps LoadPinBitmaps()
{
    PinBitmaps pins;
    // Without application services both bitmaps stay empty, and the pin is then recorded as a 0 by
    // 0 rectangle.
    const vnAppServices* app = vnAppServices::Get();
    if (!app)
        return pins;
    wxLogNull quiet; // a missing picture draws no pin; no message box
    const char* names[2] = {"detach_floating.png", "detach.png"};
    for (int i = 0; i < 2; ++i) {
        wxBitmapFS bitmap(app->GetResourcePath(names[i]));
        // A failed load leaves its own slot empty, so the other picture keeps its index.
        if (bitmap.IsOk())
            pins[i] = bitmap;
    }
    return pins;
}

// ---- Recording pause ----

RecordingPause::RecordingPause(vqDC* dc) : m_dc(dc)
{
    // The copy is taken only while recording is on; otherwise m_kept stays null and the destructor
    // leaves the recorder alone.
    if (m_dc && m_dc->GetRecorder().IsRecording())
        m_kept = std::make_unique<ShapeRecorder>(m_dc->GetRecorder());
}

RecordingPause::~RecordingPause()
{
    // The whole recorder is put back, so a target set before the pause holds again after it. The
    // context must outlive this object.
    if (m_kept)
        m_dc->GetRecorder() = *m_kept;
}

void DrawRecordedBitmap(vqDC* dc, const wxBitmap& bitmap, int x, int y, bool useMask)
{
    if (!dc)
        return;
    // The size is asked only of a valid bitmap; an empty one counts as 0 by 0.
    const int width = bitmap.IsOk() ? bitmap.GetWidth() : 0;
    const int height = bitmap.IsOk() ? bitmap.GetHeight() : 0;
    if (bitmap.IsOk() && dc->GetDC() && dc->IsDrawing())
        dc->GetDC()->DrawBitmap(bitmap, x, y, useMask);
    // Recorded whether or not the bitmap was painted, so picking also works for a pass with
    // drawing switched off.
    dc->GetRecorder().AddSolidRect(wxRect(x, y, width, height));
}

// ---- Box image ----

vnResizeableBoxImage::vnResizeableBoxImage(int displayKind, int margin)
    : vnItemImage(margin), m_displayKind(displayKind), m_pins(LoadPinBitmaps())
{
}

int vnResizeableBoxImage::EdgeFlagsOfPart(int part)
{
    // The low four bits are the edges: 22 - 16 = 6 is right (2) plus top (4). Numbers such as 19,
    // left plus right, belong to no handle and give 0, as the pin does.
    switch (part) {
    case kBoxPart:
        return vnResizeableBox::kWholeBox;
    case 17:
    case 18:
    case 20:
    case 21:
    case 22:
    case 24:
    case 25:
    case 26:
        return part - kBoxPart;
    default:
        return 0;
    }
}

wxRect vnResizeableBoxImage::DeviceRect(vnResizeableBox& box, const vnZoom& zoom, wxPoint* p0, wxPoint* p1)
{
    const RealRect r = box.GetRectangle(zoom);
    const wxPoint a = zoom.ToPixelBase(s_point(SCReal(r.x), SCReal(r.y)));
    const wxPoint b = zoom.ToPixelBase(s_point(SCReal(r.x + r.width), SCReal(r.y + r.height)));
    if (p0)
        *p0 = a;
    if (p1)
        *p1 = b;
    // 64 bits: the corners are clamped to the int range, their distance is not.
    const long long width = std::llabs(static_cast<long long>(b.x) - a.x) + 1;
    const long long height = std::llabs(static_cast<long long>(b.y) - a.y) + 1;
    // The mapping may swap the corners, hence minimum and absolute distance. Corners at x 50 and
    // 10 give left 10 and width 41, since both corner pixels count.
    return wxRect(std::min(a.x, b.x), std::min(a.y, b.y),
                  static_cast<int>(std::min<long long>(width, INT_MAX)),
                  static_cast<int>(std::min<long long>(height, INT_MAX)));
}

void vnResizeableBoxImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto box = LockBox(item);
    if (!dc || !zoom || !box)
        return;
    wxPoint p0, p1;
    // The frame uses the normalised rectangle, but the handles use p0 and p1 as mapped, so each
    // part number stays with its own corner of the box even if the mapping flips an axis.
    const wxRect r = DeviceRect(*box, *zoom, &p0, &p1);
    // The contents come first so that the frame, handles and pin lie on top of them; they are
    // drawn for unselected boxes too.
    DrawContents(dc, zoom, item);
    if (box->IsSelected() && box->GetShowHandles() && dc->AreEditingMarksShown()) {
        dc->SetBrush(*wxBLACK_BRUSH);
        dc->SetPen(*wxBLACK_PEN);
        DrawFrame(dc, r.x, r.y, r.width, r.height, kBoxPart);
        const int xm = (p0.x + p1.x) / 2;
        const int ym = (p0.y + p1.y) / 2;
        DrawHandle(dc, xm, p0.y, 20);
        DrawHandle(dc, p1.x, p0.y, 22);
        DrawHandle(dc, p1.x, ym, 18);
        DrawHandle(dc, p1.x, p1.y, 26);
        DrawHandle(dc, xm, p1.y, 24);
        DrawHandle(dc, p0.x, p1.y, 25);
        DrawHandle(dc, p0.x, ym, 17);
        DrawHandle(dc, p0.x, p0.y, 21);
        DrawPin(dc, p0.x, p0.y, box->displayProperties.IsPinned(m_displayKind) ? 0 : 1, kPinPart);
    }
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
}

void vnResizeableBoxImage::DrawContents(vqDC*, vnZoom*, const vnItemRef&) {}

void vnResizeableBoxImage::DrawFrame(vqDC* dc, int x, int y, int width, int height, int part)
{
    dc->GetRecorder().SetTarget(part);
    // The last pixels inside the rectangle: x 10 and width 41 give 50, the mapped corner again, so
    // the frame runs through the handle centres.
    const int right = x + width - 1, bottom = y + height - 1;
    dc->DrawDeviceLine(x, y, right, y);
    dc->DrawDeviceLine(right, y, right, bottom);
    dc->DrawDeviceLine(right, bottom, x, bottom);
    dc->DrawDeviceLine(x, bottom, x, y);
}

void vnResizeableBoxImage::DrawHandle(vqDC* dc, int px, int py, int part)
{
    dc->GetRecorder().SetTarget(part);
    dc->DrawRectangle(wxRect(px - kHandleHalf, py - kHandleHalf, kHandleSize, kHandleSize), true);
}

void vnResizeableBoxImage::DrawPin(vqDC* dc, int px, int py, int index, int part)
{
    // The index is checked because m_pins has just two entries.
    if ((index != 0 && index != 1) || !dc->AreEditingMarksShown())
        return;
    const wxBitmap& pin = m_pins[index];
    const int width = pin.IsOk() ? pin.GetWidth() : 0;
    const int height = pin.IsOk() ? pin.GetHeight() : 0;
    dc->GetRecorder().SetTarget(part);
    // The pin sits up and left of the corner: with px 100 and a bitmap 16 wide it starts at 81 and
    // ends at 96.
    DrawRecordedBitmap(dc, pin, px - width - kPinGap, py - height - kPinGap, true);
}

bool vnResizeableBoxImage::GetColour(const vnItemRef& item, int part, int* extraWidth, wxColour* colour) const
{
    const auto box = LockBox(item);
    if (!box)
        return false;
    if (!box->IsSelected() && box->highlightKind == -1)
        return false;
    // A highlight kind wins over the selection; -1 means the box has none.
    const int kind = box->highlightKind != -1 ? box->highlightKind : kSelectionKind;
    // Colour, transparency and width come from default properties shared by the boxes, not from
    // the box's own settings.
    static const vnDisplayProperties defaults;
    if (colour) {
        const wxColour line = defaults.GetLineColour(kind);
        *colour = wxColour(line.Red(), line.Green(), line.Blue(),
                           TransparencyToAlpha(defaults.GetTransparency(kind)));
    }
    if (extraWidth)
        *extraWidth = defaults.GetLineWidth(kind);
    // Colour and width are already filled in here, so a caller must look at the result before
    // using them.
    return part == kBoxPart || box->GetHandleFlags() == EdgeFlagsOfPart(part);
}

std::shared_ptr<vnItemTarget> vnResizeableBoxImage::CreateTarget(const vnItemRef& item, const wxRect&,
                                                                 int part)
{
    // Null for the other parts tells a derived image to supply its own target.
    if (part == kPinPart)
        return std::make_shared<vnResizeableBoxPinTarget>(item);
    return nullptr;
}

// ---- Targets ----

bool vnResizeableBoxItemTarget::IsSelected() const
{
    const auto box = LockBox(item);
    // The flags must match exactly: while the left edge (1) is held, the top-left handle (5) does
    // not count as selected.
    return box && box->GetHandleFlags() == vnResizeableBoxImage::EdgeFlagsOfPart(part);
}

void vnResizeableBoxItemTarget::SetSelected(bool on)
{
    // The flags are replaced, not combined, so grabbing one part lets go of the one held before.
    if (const auto box = LockBox(item))
        box->SetHandleFlags(on ? vnResizeableBoxImage::EdgeFlagsOfPart(part) : 0);
}

void vnResizeableBoxPinTarget::OnActivate(vnDoc* doc)
{
    if (doc)
        doc->PinItem(item);
}

// ---- Pinned labels ----

vnPinnedImage::vnPinnedImage(int margin) : vnItemImage(margin), m_pins(LoadPinBitmaps()) {}

void vnPinnedImage::DrawPin(vqDC* dc, const wxRect& labelBox, int index, int part)
{
    if (!dc || (index != 0 && index != 1) || !dc->AreEditingMarksShown())
        return;
    const wxBitmap& pin = m_pins[index];
    const int width = pin.IsOk() ? pin.GetWidth() : 0;
    const int height = pin.IsOk() ? pin.GetHeight() : 0;
    // The middle row of the label: y 20 and height 21 give 30, and a pin 16 high then starts at
    // 22.
    const int cy = labelBox.y + (labelBox.height - 1) / 2;
    dc->GetRecorder().SetTarget(part);
    DrawRecordedBitmap(dc, pin, labelBox.x - width - width / 2, cy - height / 2, true);
}
