// The drawing leaving the view as pictures (clipboard metafile and bitmap,
// metafile files) and the view's side of pasting.

#include "view/vnDrawView.h"

#include <cstdint>

#include <wx/event.h>
#include <wx/intl.h>

#include "doc/items/vnItemVisitor.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "view/RealRect.h"
#include "view/vnZoom.h"

// Whether any visited item is drawn semi-transparent.
class vnDrawView::HasAlphaVisitor : public vnItemVisitor
{
public:
    void VisitItem(vnItem& item, const vnItemRef&) override
    {
        if (found)
            return;
        if (const vnDisplayProperties* properties = item.GetDisplayProperties())
            found = properties->GetTransparency(item.GetDisplayKind()) > 0;
    }

    bool found = false;
};

// Will copy the whole canvas to the clipboard as a metafile and a bitmap.
void vnDrawView::OnCopyDrawing(wxCommandEvent&) {}

// Will put a metafile and a bitmap of the whole canvas into the object.
void vnDrawView::FillDrawingDataObjects(wxDataObjectComposite*) {}

// Will put a metafile and a bitmap of a canvas rectangle into the object.
void vnDrawView::FillRegionDataObjects(int, int, int, int, wxDataObjectComposite*) {}

// Will copy a canvas rectangle to the clipboard.
void vnDrawView::CopyRegion(int, int, int, int) {}

// Will put the picture of the selection, or of the whole canvas when
// nothing is selected, into the object.
void vnDrawView::FillCopyDataObjects(wxDataObjectComposite*) {}

// Will write a canvas rectangle as a metafile file.
bool vnDrawView::WriteEmf(const wxString&, int, int, int, int)
{
    return false;
}

// Will write the whole canvas as a metafile file.
bool vnDrawView::WriteEmfOfDrawing(const wxString&)
{
    return false;
}

// Will write the whole canvas as an EPS file.
bool vnDrawView::WriteEpsOfDrawing(const wxString&)
{
    return false;
}

int vnDrawView::GetOutputMode()
{
    HasAlphaVisitor visitor;
    VisitItems(visitor, 1);
    return visitor.found ? 1 : 2;
}

wxRect vnDrawView::PastedImageRect(const wxSize& image, const wxSize& canvas)
{
    // Integer arithmetic as the picture's pixel size is; 64 bits keep the
    // products of large images and canvases exact.
    int64_t width = image.x, height = image.y;
    const int64_t cw = canvas.x, ch = canvas.y;
    if (width <= 0 || height <= 0 || cw <= 0 || ch <= 0)
        return wxRect(0, 0, 0, 0);
    bool scaled = false;
    if (width > 0.9 * cw) {
        height = cw * height / width;
        width = cw;
        scaled = true;
    }
    if (height > 0.9 * ch) {
        width = height > 0 ? width * ch / height : width;
        height = ch;
        scaled = true;
    }
    if (scaled) {
        width = static_cast<int64_t>(width * 0.9);
        height = static_cast<int64_t>(height * 0.9);
    }
    return wxRect(static_cast<int>((cw - width) / 2), static_cast<int>((ch - height) / 2),
                  static_cast<int>(width), static_cast<int>(height));
}

void vnDrawView::PasteImage(const wxBitmap& bitmap)
{
    vnDoc* doc = GetDoc();
    const vnZoom* zoom = GetZoom();
    if (!doc || !zoom || !bitmap.IsOk())
        return;
    vnDocUndo undo(doc, _("Paste Image"));
    const wxRect pixels = PastedImageRect(bitmap.GetSize(), GetCanvasSize());
    if (pixels.width <= 0 || pixels.height <= 0)
        return;
    const s_point corner = zoom->FromPixelBase(pixels.GetTopLeft());
    const s_vector size = zoom->PixelVectorToPage(wxPoint(pixels.width, pixels.height));
    const RealRect page(corner.x.x, corner.y.x, size.x.x, size.y.x);
    if (doc->AddPictureFromImage(page, bitmap.ConvertToImage()).expired())
        return;
    doc->UpdateAllViews();
    undo.Commit();
}
