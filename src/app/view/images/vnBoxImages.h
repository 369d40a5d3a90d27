#pragma once
// The images of the boxes that show something other than geometry: a
// picture, a plot of results and a table of results. Each draws into the
// box's device rectangle R with the item's transparency and records R as one
// solid rectangle under part 16, so that a click anywhere inside selects the
// box; nothing inside it is recorded. Plots and tables are rendered off
// screen first, then placed. Activating a plot or table box for editing runs
// its dialog over a copy of the box's data.

#include "view/images/vnResizeableBoxImage.h"

class vnPictureImage : public vnResizeableBoxImage
{
public:
    explicit vnPictureImage(int margin = 0) : vnResizeableBoxImage(22, margin) {}
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    // The picture turned by the item's angle, scaled to R, its alpha cut by
    // the transparency.
    void DrawContents(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
};

class vnPlotBoxImage : public vnResizeableBoxImage
{
public:
    explicit vnPlotBoxImage(int margin = 0) : vnResizeableBoxImage(30, margin) {}
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    // A white frame 3 pixels wide, the title centred near the top when it
    // fits, and the plot in the rest of the box 5 pixels in from the frame.
    void DrawContents(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;

    bool drawFrame = true;
};

class vnTableBoxImage : public vnResizeableBoxImage
{
public:
    explicit vnTableBoxImage(int margin = 0) : vnResizeableBoxImage(31, margin) {}
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    // The frame, the title when it fits and the table 2 pixels in, blended
    // toward white by the transparency.
    void DrawContents(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
};

// Nothing of a picture is edited in place: the activation leaves no undo
// entry.
class vnPictureItemTarget : public vnResizeableBoxItemTarget
{
public:
    using vnResizeableBoxItemTarget::vnResizeableBoxItemTarget;
    std::shared_ptr<vnEditRequest> CreateEditRequestAt(vnDoc* doc, const vnZoom& zoom) override;
};

// The plot dialog over a copy of the box's data; OK applies it as one undo
// step "Edit Plot", Cancel leaves the box as it was.
class vnPlotBoxItemTarget : public vnResizeableBoxItemTarget
{
public:
    using vnResizeableBoxItemTarget::vnResizeableBoxItemTarget;
    std::shared_ptr<vnEditRequest> CreateEditRequestAt(vnDoc* doc, const vnZoom& zoom) override;
};

class vnTableBoxItemTarget : public vnResizeableBoxItemTarget
{
public:
    using vnResizeableBoxItemTarget::vnResizeableBoxItemTarget;
    std::shared_ptr<vnEditRequest> CreateEditRequestAt(vnDoc* doc, const vnZoom& zoom) override;
};

// A picture at transparency t: an image without alpha takes (100 - t) * 255
// / 100 everywhere, one with alpha has each value v become (100 - t) * v /
// 100.
void ApplyPictureTransparency(wxImage& image, int transparency);
