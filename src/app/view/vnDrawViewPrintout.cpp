/*
 * Prints or previews the view as a single page by having vnDrawView::DrawPage paint into a
 * graphics context. OnPrintPage works out the scale and then either draws on the device through a
 * wxGCDC or, in bitmap mode, paints bands that are copied to the device one after another.
 */
#include "view/vnDrawViewPrintout.h"

#include <algorithm>
#include <memory>

#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/dcprint.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "doc/vnDoc.h"

vnDrawView::Printout::Printout(vnDrawView* view, const wxString& title, int mode)
    : wxPrintout(title), m_view(view), m_mode(mode)
{
}

bool vnDrawView::Printout::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

void vnDrawView::Printout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    *minPage = *maxPage = *selPageFrom = *selPageTo = 1;
}

// Printer to screen resolution, corrected for a device narrower than the page, as in a preview.
// With 600 and 96 dpi the ratio is 6.25; a 4800 pixel page on a 1200 pixel device gives 1.5625.
// Unknown resolutions count as 1.
double vnDrawView::Printout::DeviceScale(const wxDC& dc) const
{
    int screenX = 0, screenY = 0, printerX = 0, printerY = 0;
    GetPPIScreen(&screenX, &screenY);
    GetPPIPrinter(&printerX, &printerY);
    const float ratio = screenX > 0 && printerX > 0 ? float(printerX) / float(screenX) : 1.0f;
    int pageWidth = 0, pageHeight = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    const int deviceWidth = dc.GetSize().x;
    if (pageWidth <= 0 || deviceWidth <= 0)
        return ratio;
    return float(deviceWidth) / float(pageWidth) * ratio;
}

namespace {

// A graphics context over a plain device; none for a device kind that has
// no such wrapper.
std::unique_ptr<wxGCDC> WrapDevice(wxDC& dc)
{
    // wxGCDC is constructed from particular device classes and not from a plain wxDC, so the
    // actual class is looked up first.
    if (auto* memory = dynamic_cast<wxMemoryDC*>(&dc))
        return std::make_unique<wxGCDC>(*memory);
#if wxUSE_PRINTING_ARCHITECTURE
    if (auto* printer = dynamic_cast<wxPrinterDC*>(&dc))
        return std::make_unique<wxGCDC>(*printer);
#endif
    if (auto* window = dynamic_cast<wxWindowDC*>(&dc))
        return std::make_unique<wxGCDC>(*window);
    return nullptr;
}

} // namespace

bool vnDrawView::Printout::OnPrintPage(int)
{
    wxDC* dc = GetDC();
    if (!dc || !m_view)
        return true;
    const double scale = DeviceScale(*dc);
    if (m_mode == kPreview || m_mode == kDirect) {
        if (auto* graphics = dynamic_cast<wxGCDC*>(dc)) {
            m_view->DrawPage(graphics, scale, this);
        } else if (const std::unique_ptr<wxGCDC> wrapper = WrapDevice(*dc)) {
            m_view->DrawPage(wrapper.get(), scale, this);
        }
    } else if (m_mode == kBitmap) {
        PrintThroughBitmap(*dc, scale);
    }
    return true;
}

int vnDrawView::Printout::BandHeight(const wxSize& page)
{
    if (page.x <= 0 || page.y <= 0)
        return 0;
    const long long row = static_cast<long long>(page.x) * kBytesPerPixel;
    if (row * page.y <= kMaxBandBytes)
        return page.y;
    // Rounds down to whole rows, but never below one, so that the loop over the bands always
    // advances.
    return static_cast<int>(std::clamp<long long>(kMaxBandBytes / row, 1, page.y));
}

void vnDrawView::Printout::PrintThroughBitmap(wxDC& dc, double scale)
{
    // Printer devices cannot blend: the page is painted into bitmaps, which
    // then go to the device whole. A page too large for one bitmap goes in
    // horizontal bands, each drawn with the page shifted up by its top.
    const wxSize page = dc.GetSize();
    const int height = BandHeight(page);
    if (height <= 0)
        return;
    wxBitmap bitmap(page.x, height);
    if (!bitmap.IsOk())
        return;
    for (int top = 0; top < page.y; top += height) {
        // A page of 1000 rows in bands of 400 starts at 0, 400 and 800, and the last band has only
        // 200.
        const int rows = std::min(height, page.y - top);
        {
            // The inner block ends both contexts, so the bitmap is no longer selected when it is
            // drawn.
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDC graphics(memory);
            graphics.SetDeviceOrigin(0, -top);
            m_view->DrawPage(&graphics, scale, this);
        }
        if (rows == height) {
            dc.DrawBitmap(bitmap, 0, top, false);
        } else {
            dc.DrawBitmap(bitmap.GetSubBitmap(wxRect(0, 0, page.x, rows)), 0, top, false);
        }
        ++m_bands;
    }
}

// The caller owns the printout, which keeps a plain pointer to this view and must not outlive it.
// Mode -1 means kDirect.
vnDrawView::Printout* vnDrawView::CreatePrintout(int mode)
{
    const vnDoc* doc = GetDoc();
    const wxString title = doc ? wxFileName(doc->GetFilename()).GetFullName() : wxString();
    return new Printout(this, title, mode == -1 ? Printout::kDirect : mode);
}
