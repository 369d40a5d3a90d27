/*
 * Prints the view's figure as a single page through the wxWidgets print framework. OnPrintPage
 * works out the device scale, then has the view draw either on the device through a graphics
 * context or into an off-screen bitmap, as the mode given at construction decides. The view is
 * held as a plain pointer, so it must outlive the printout.
 */
#include "view/vnDrawViewPrintout.h"

#include <memory>

#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/dcprint.h>
#include <wx/utils.h>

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

double vnDrawView::Printout::DeviceScale(const wxDC& dc) const
{
    int screenX = 0, screenY = 0, printerX = 0, printerY = 0;
    GetPPIScreen(&screenX, &screenY);
    GetPPIPrinter(&printerX, &printerY);
    // An unknown resolution counts as a ratio of 1.
    const float ratio = screenX > 0 && printerX > 0 ? float(printerX) / float(screenX) : 1.0f;
    int pageWidth = 0, pageHeight = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    const int deviceWidth = dc.GetSize().x;
    if (pageWidth <= 0 || deviceWidth <= 0)
        return ratio;
    // A 600 dpi printer and a 96 dpi screen give 6.25; a preview 1240 pixels wide for a 4960 pixel
    // page shrinks that to 1.5625.
    return float(deviceWidth) / float(pageWidth) * ratio;
}

namespace {

// A graphics context over a plain device; none for a device kind that has
// no such wrapper.
std::unique_ptr<wxGCDC> WrapDevice(wxDC& dc)
{
    // wxGCDC has a separate constructor for each device class, so the concrete type must be found
    // first.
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
    wxBusyCursor busy;
    const double scale = DeviceScale(*dc);
    if (m_mode == kPreview || m_mode == kDirect) {
        if (auto* graphics = dynamic_cast<wxGCDC*>(dc)) {
            m_view->DrawPage(graphics, scale, this);
        } else if (const std::unique_ptr<wxGCDC> wrapper = WrapDevice(*dc)) {
            m_view->DrawPage(wrapper.get(), scale, this);
        }
    } else if (m_mode == kBitmap) {
        // Printer devices cannot blend: the page is painted into a bitmap,
        // which then goes to the device whole.
        const wxSize size = dc->GetSize();
        if (size.x <= 0 || size.y <= 0)
            return true;
        wxBitmap bitmap(size.x, size.y);
        if (!bitmap.IsOk())
            return true;
        {
            // The inner block ends both contexts before the bitmap is drawn, which flushes the
            // painting and deselects the bitmap.
            wxMemoryDC memory(bitmap);
            // A new bitmap's pixels are undefined, and the copy below is opaque.
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDC graphics(memory);
            m_view->DrawPage(&graphics, scale, this);
        }
        dc->DrawBitmap(bitmap, 0, 0, false);
    }
    return true;
}
