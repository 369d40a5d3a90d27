// The drawing view's image export: a canvas region drawn off screen at a
// chosen resolution, written to an image file or handed to the clipboard.

#include "view/vnDrawView.h"

#include <cmath>
#include <memory>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "app/vnFrame.h"
#include "app/vnPrompts.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/vnDoc.h"
#include "draw/vnCanvas.h"
#include "draw/vqDC.h"
#include "view/RealRect.h"
#include "view/vnZoom.h"

namespace {

constexpr double kMillimetresPerInch = 25.4;

// Types without an image format of their own, the clipboard among them, give the invalid type, so
// ExportBitmap deals with the clipboard before it gets here.
wxBitmapType BitmapTypeOf(int type)
{
    switch (type) {
    case vnDrawView::kImageBmp:
        return wxBITMAP_TYPE_BMP;
    case vnDrawView::kImageJpeg:
        return wxBITMAP_TYPE_JPEG;
    case vnDrawView::kImageTiff:
        return wxBITMAP_TYPE_TIF;
    case vnDrawView::kImagePng:
        return wxBITMAP_TYPE_PNG;
    case vnDrawView::kImageXpm:
        return wxBITMAP_TYPE_XPM;
    default:
        return wxBITMAP_TYPE_INVALID;
    }
}

// Takes the resolution in dots per inch and cuts fractions off. For BMP and PNG the two axis
// values are then replaced by pixels per metre: 300 gives 300 / 25.4 * 1000 = 11811.
void SetImageOptions(wxImage& image, double resolution, int type)
{
    const int dpi = int(resolution);
    image.SetOption(wxIMAGE_OPTION_RESOLUTIONX, dpi);
    image.SetOption(wxIMAGE_OPTION_RESOLUTIONY, dpi);
    image.SetOption(wxIMAGE_OPTION_RESOLUTION, dpi);
    const int perMetre = int(resolution / kMillimetresPerInch * 1000);
    switch (type) {
    case vnDrawView::kImageBmp:
    case vnDrawView::kImagePng:
        image.SetOption(wxIMAGE_OPTION_RESOLUTIONX, perMetre);
        image.SetOption(wxIMAGE_OPTION_RESOLUTIONY, perMetre);
        break;
    case vnDrawView::kImageJpeg:
        image.SetOption(wxIMAGE_OPTION_QUALITY, 100);
        break;
    case vnDrawView::kImageTiff:
        image.SetOption(wxIMAGE_OPTION_TIFF_COMPRESSION, 1);
        break;
    default:
        break;
    }
}

// Remembers which items are selected, so that RenderImage can clear the selection for the drawing
// and put the same items back afterwards.
class SelectedItemsVisitor : public vnItemVisitor
{
public:
    void VisitItem(vnItem& item, const vnItemRef& self) override
    {
        if (item.IsSelected())
            items.push_back(self);
    }

    vnItemRefList items;
};

} // namespace

// Draws the region, given in canvas pixels, into a bitmap through a rescaled copy of the canvas
// zoom, then restores the selection and the canvas's shapes. It refuses to start while m_printZoom
// is set, because it would overwrite that pointer and leave it null.
bool vnDrawView::RenderImage(wxImage& image, double resolution, int type, const wxRect& region)
{
    vnZoom* canvasZoom = m_canvas ? m_canvas->GetZoom() : nullptr;
    vnDoc* doc = GetDoc();
    if (!canvasZoom || !doc || !std::isfinite(resolution) || resolution <= 0 || m_printZoom)
        return false;
    // A region without area stands for the whole client area of the canvas.
    const wxRect device = region.width > 0 && region.height > 0 ? region : wxRect(m_canvas->GetClientSize());
    const s_point a = canvasZoom->FromPixelBase(device.GetTopLeft());
    // The far corner is the last pixel inside the region, hence the - 1 here and the + 1 in the
    // size below.
    const s_point b =
        canvasZoom->FromPixelBase(wxPoint(device.x + device.width - 1, device.y + device.height - 1));
    const RealRect page(wxRealPoint(a.x.x, a.y.x), wxRealPoint(b.x.x, b.y.x));
    const double k = resolution / kMillimetresPerInch;
    // The small allowance keeps a resolution a rounding error below a whole
    // number of pixels per page unit from losing a pixel.
    constexpr double kAllowance = 1e-6;
    // A page width of 25.4 at 300 dpi makes k about 11.811 and the bitmap floor(300 + 1 +
    // 0.000001) = 301 pixels wide.
    const double width = std::floor(k * page.width + 1 + kAllowance);
    const double height = std::floor(k * page.height + 1 + kAllowance);
    // Tested while still floating point, since converting an infinite or oversized value to int
    // would be undefined.
    if (!std::isfinite(width * height) || width * height > kMaxExportPixels || width < 1 || height < 1)
        return false;
    const wxSize size{int(width), int(height)};

    // One page millimetre spans k pixels, and the region's corner falls on
    // the bitmap's origin.
    vnZoom exportZoom(*canvasZoom);
    // The present scale is measured as the page distance between two neighbouring pixels. At 0.25
    // units per pixel and k = 11.811 the zoom factor is 2.95, which takes 4 pixels per unit to
    // 11.811.
    const double pageUnitsPerPixel =
        (exportZoom.FromPixelBase(wxPoint(1, 0)).x - exportZoom.FromPixelBase(wxPoint(0, 0)).x).x;
    if (!std::isfinite(pageUnitsPerPixel) || pageUnitsPerPixel <= 0)
        return false;
    exportZoom.ZoomBy(k * pageUnitsPerPixel);
    // Has to be read after the scaling, which can change the page point that lies at pixel (0, 0).
    const s_point origin = exportZoom.FromPixelBase(wxPoint(0, 0));
    exportZoom.Translate(s_vector(origin.x - SCReal(page.x), origin.y - SCReal(page.y)));
    // Culling keeps what falls inside the bitmap, with room for what reaches
    // into it from outside.
    const int spread = int(resolution / 72 + 1) - 1;
    const wxRect bitmapRect(size);
    // At 300 dpi spread is int(300 / 72 + 1) - 1 = 4, so four bitmap widths and heights are added
    // on every side; below 72 dpi it is 0 and nothing is added.
    exportZoom.SetRegionFromPixelRect(
        wxRect(bitmapRect).Inflate(bitmapRect.width * spread, bitmapRect.height * spread));

    wxBusyCursor busy;
    // No selection marks in the picture, unless the selection is what is copied.
    SelectedItemsVisitor selection;
    VisitItems(selection, 1);
    const vnItemRefList& selected = selection.items;
    if (!m_drawingForExport)
        doc->ClearSelection();

    bool drawn = false;
    {
        wxBitmap bitmap(size);
        wxMemoryDC memory(bitmap);
        if (memory.IsOk()) {
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            {
                // The inner block destroys the graphics context before the bitmap is read, so that
                // its pending drawing has reached the bitmap.
                wxGCDC gc(memory);
                const std::shared_ptr<vqDC> surface = m_canvas->MakeDC(&gc, true, true);
                surface->SetVisibleRect(bitmapRect);
                // Points to a local object, so it must be null again before this function returns.
                m_printZoom = &exportZoom;
                ItemPass(*surface, &exportZoom, true);
                DrawPageBoundaries(*surface, vnDisplayProperties());
                ItemPass(*surface, &exportZoom, false);
                m_printZoom = nullptr;
            }
            // A bitmap must be out of its device context before it is converted.
            memory.SelectObject(wxNullBitmap);
            image = bitmap.ConvertToImage();
            SetImageOptions(image, resolution, type);
            drawn = image.IsOk();
        }
    }

    // Runs after a failed drawing too, so the selection comes back either way.
    if (!m_drawingForExport)
        doc->SelectItems(selected, true, false);
    // Picking goes on with the canvas's shapes.
    {
        // One pixel is enough because this picture is thrown away; the visible rectangle set below
        // still covers the canvas zoom's whole region.
        wxBitmap scratch(1, 1);
        wxMemoryDC memory(scratch);
        const std::shared_ptr<vqDC> recorder = m_canvas->MakeDC(&memory, false, false);
        recorder->SetVisibleRect(canvasZoom->ToPixelRect(canvasZoom->GetRegion()));
        ItemPass(*recorder, canvasZoom, true);
    }
    m_canvas->Refresh(false);
    return drawn;
}

// Renders first and then delivers by type. With the clipboard type and a data object given, the
// bitmap is only added to that object and the system clipboard is left alone; otherwise it goes to
// the clipboard or to the file at path.
bool vnDrawView::ExportBitmap(const wxString& path, double resolution, int type, wxDataObjectComposite* data,
                              const wxRect& region)
{
    if (type < kImageBmp || type > kImageToClipboard)
        return false;
    wxImage image;
    if (!RenderImage(image, resolution, type, region)) {
        ShowErrorDialog(
            _("The picture could not be made: it would be too large, or there is nothing to draw."));
        return false;
    }
    if (type == kImageToClipboard) {
        const wxBitmap bitmap(image);
        if (data) {
            // The composite takes ownership of the new object, as the clipboard does in the branch
            // below.
            data->Add(new wxBitmapDataObject(bitmap), false);
            return true;
        }
        if (!wxTheClipboard->Open())
            return false;
        const bool set = wxTheClipboard->SetData(new wxBitmapDataObject(bitmap));
        wxTheClipboard->Close();
        return set;
    }
    // The file is replaced only once the new one is complete.
    const wxString partial = path + wxT(".part");
    bool written = false;
    {
        // Silences the library's own error messages; the dialog after this block reports the
        // failure instead.
        wxLogNull quiet;
        // The format comes from the type and not from the file name, which ends in .part at this
        // point.
        written = image.SaveFile(partial, BitmapTypeOf(type)) && wxRenameFile(partial, path, true);
        if (!written && wxFileExists(partial))
            wxRemoveFile(partial);
    }
    if (!written)
        ShowErrorDialog(wxString::Format(_("The picture could not be written to %s."), path));
    return written;
}

// Finds the region to export from what the figure covers, falling back to the whole canvas when
// that is empty. The margin is a tenth of the clipped width on all four sides: 200 by 50 pixels
// grows by 20 to 240 by 90, and may reach past the canvas again.
wxRect vnDrawView::GetExportRect()
{
    const wxRect canvas(GetCanvasSize());
    wxRect extent = GetExtent(true, false);
    if (extent.width <= 0 || extent == canvas)
        return canvas;
    if (!canvas.Contains(extent))
        extent.Intersect(canvas);
    const int grow = extent.width / 10;
    extent.Inflate(grow, grow);
    return extent;
}
