#pragma once
// The common image of the boxes placed in the drawing (pictures, plots,
// tables, texts): the box's device rectangle, the contents drawn by the
// concrete image and, while the box is selected, a frame, eight 7 x 7 resize
// handles and a pin button, each recorded under its own part so that the
// selection mode knows which edges a drag moves:
//
//   part 16 the whole box (edges 15), 17 left (1), 18 right (2), 20 top (4),
//   21 top-left (5), 22 top-right (6), 24 bottom (8), 25 bottom-left (9),
//   26 bottom-right (10), 32 the pin (no edges).
//
// The part of a handle is 16 plus its edge flags. The pin shows
// "detach_floating.png" while the box is pinned to the page and "detach.png"
// while it follows the model; clicking it toggles that through the document.
// vnPinnedImage gives the expression images the same pin left of a label.

#include <array>
#include <memory>

#include "view/images/vnItemImage.h"

class vnResizeableBox;

// The pin pictures: index 0 pinned ("detach_floating.png"), 1 anchored
// ("detach.png"); a file that cannot be read leaves an empty bitmap.
using PinBitmaps = std::array<wxBitmap, 2>;
PinBitmaps LoadPinBitmaps();

// Switches the context's shape recording off for a scope: whatever is drawn
// meanwhile leaves the recorder as it was.
class RecordingPause
{
public:
    explicit RecordingPause(vqDC* dc);
    ~RecordingPause();
    RecordingPause(const RecordingPause&) = delete;
    RecordingPause& operator=(const RecordingPause&) = delete;

private:
    vqDC* m_dc;
    std::unique_ptr<class ShapeRecorder> m_kept;
};

// Draws the bitmap with its top-left corner at (x, y) (while drawing is on)
// and records a solid rectangle of its size there (0 by 0 for an empty one).
void DrawRecordedBitmap(vqDC* dc, const wxBitmap& bitmap, int x, int y, bool useMask);

class vnResizeableBoxImage : public vnItemImage
{
public:
    enum Part {
        kBoxPart = 16,
        kPinPart = 32,
    };

    vnResizeableBoxImage(int displayKind, int margin = 0);

    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // The highlight kind when the box has one, else the selection's; the
    // whole box part, or only the handle being dragged.
    bool GetColour(const vnItemRef& item, int part, int* extraWidth, wxColour* colour) const override;
    // The pin target for part 32; none otherwise (the concrete images make
    // their own targets).
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return -1; }
    // What lies inside the box; nothing in the base.
    virtual void DrawContents(vqDC* dc, vnZoom* zoom, const vnItemRef& item);

    int GetDisplayKind() const { return m_displayKind; }
    const PinBitmaps& GetPinBitmaps() const { return m_pins; }
    // For hosts that read the pictures from elsewhere than the resources.
    void SetPinBitmaps(const PinBitmaps& pins) { m_pins = pins; }

    // The edges a part's handle moves; 0 for parts without one.
    static int EdgeFlagsOfPart(int part);
    // The box's device rectangle for the zoom: its page rectangle's corners
    // through the base mapping, normalised, one pixel wider and higher than
    // the corners' distance. P0 and P1 receive the corners as mapped.
    static wxRect DeviceRect(vnResizeableBox& box, const vnZoom& zoom, wxPoint* p0 = nullptr,
                             wxPoint* p1 = nullptr);

    void DrawFrame(vqDC* dc, int x, int y, int width, int height, int part);
    void DrawHandle(vqDC* dc, int px, int py, int part);
    void DrawPin(vqDC* dc, int px, int py, int index, int part);

private:
    int m_displayKind;
    PinBitmaps m_pins;
};

// A target on one part of a box: selecting it grabs that part's edges.
class vnResizeableBoxItemTarget : public vnItemTarget
{
public:
    using vnItemTarget::vnItemTarget;
    // The box's handle flags equal this part's edges.
    bool IsSelected() const override;
    // The box grabs this part's edges, or lets go of all of them.
    void SetSelected(bool on) override;
    bool AllowsValueEdit() const override { return false; }
};

// Clicking the pin pins or unpins the item as one undo step.
class vnResizeableBoxPinTarget : public vnItemTarget
{
public:
    explicit vnResizeableBoxPinTarget(const vnItemRef& item) : vnItemTarget(item, -1) {}
    void OnActivate(vnDoc* doc) override;
};

// The base of the images whose label carries a pin at its left.
class vnPinnedImage : public vnItemImage
{
public:
    class vnPinTarget;

    explicit vnPinnedImage(int margin = 0);
    void Draw(vqDC*, vnZoom*, const vnItemRef&) override {}
    // The pin one and a half bitmap widths left of the label box, centred
    // on it vertically.
    void DrawPin(vqDC* dc, const wxRect& labelBox, int index, int part);
    const PinBitmaps& GetPinBitmaps() const { return m_pins; }
    void SetPinBitmaps(const PinBitmaps& pins) { m_pins = pins; }

private:
    PinBitmaps m_pins;
};

class vnPinnedImage::vnPinTarget : public vnResizeableBoxPinTarget
{
public:
    using vnResizeableBoxPinTarget::vnResizeableBoxPinTarget;
};
