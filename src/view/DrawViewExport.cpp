// The view's export members in their least form: bitmaps of the canvas for
// the clipboard and image files, and the rectangle an export of the drawing
// covers.

#include "view/vnDrawView.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "draw/vnCanvas.h"
#include "export/vnMetafileDC.h"
#include "wxext/wxGCDCEx.h"

namespace {

// Renders beyond this many pixels are refused before anything is allocated.
constexpr long long kMaxExportPixels = 200LL * 1000 * 1000;
constexpr int kClipboardFormat = 5;

wxBitmapType FileType(int format)
{
    switch (format) {
    case 0:
        return wxBITMAP_TYPE_BMP;
    case 1:
        return wxBITMAP_TYPE_JPEG;
    case 2:
        return wxBITMAP_TYPE_TIFF;
    case 3:
        return wxBITMAP_TYPE_PNG;
    case 4:
        return wxBITMAP_TYPE_XPM;
    default:
        return wxBITMAP_TYPE_INVALID;
    }
}

} // namespace

bool vnDrawView::ExportBitmap(const wxString& path, double, int format, wxDataObjectComposite* data, int x,
                              int y, int width, int height)
{
    if (!m_canvas)
        return false;
    wxRect pixels(x, y, width, height);
    if (pixels.IsEmpty())
        pixels = wxRect(GetCanvasSize());
    if (pixels.IsEmpty() || static_cast<long long>(pixels.width) * pixels.height > kMaxExportPixels)
        return false;
    const wxBitmapType type = FileType(format);
    if (format != kClipboardFormat && type == wxBITMAP_TYPE_INVALID)
        return false;

    wxBitmap bitmap(pixels.width, pixels.height, 24);
    if (!bitmap.IsOk())
        return false;
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        wxGCDCEx gc(memory);
        gc.GetImplEx(&memory);
        DrawCanvasRegion(gc, pixels);
    }
    if (format == kClipboardFormat) {
        auto* object = new wxBitmapDataObject(bitmap);
        if (data) {
            data->Add(object);
            return true;
        }
        if (!wxTheClipboard->Open()) {
            delete object;
            return false;
        }
        const bool set = wxTheClipboard->SetData(object);
        wxTheClipboard->Close();
        return set;
    }
    wxMemoryOutputStream encoded;
    if (!bitmap.ConvertToImage().SaveFile(encoded, type))
        return false;
    std::string bytes(encoded.GetSize(), '\0');
    encoded.CopyTo(bytes.data(), bytes.size());
    return ReplaceFileWith(path, bytes);
}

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
