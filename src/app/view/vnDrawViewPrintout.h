#pragma once

#include <wx/print.h>

#include "view/vnDrawView.h"

// The drawing of one view on one page, for the printer and the print
// preview: the figure at the size it has on the screen's page, where the page
// setup puts it on the paper. Figures with semi-transparent items print
// through off-screen bitmaps, in bands when the page is large.
class vnDrawView::Printout : public wxPrintout
{
public:
    // How the page reaches the device.
    enum Mode {
        kPreview = 0, // on the device, anti-aliased when it is a page bitmap
        kBitmap = 1,  // through an off-screen bitmap, for semi-transparent items
        kDirect = 2   // on the device
    };

    Printout(vnDrawView* view, const wxString& title, int mode);

    bool OnBeginDocument(int startPage, int endPage) override;
    // Draws the page; always true, so that printing never stops on its account.
    bool OnPrintPage(int page) override;
    // Every figure prints as exactly one page.
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

    virtual vnDrawView* GetView() const { return m_view; }
    int GetMode() const { return m_mode; }

    // A page bitmap up to this size is made whole; a larger page goes in
    // horizontal bands of at most this size each, one bitmap at a time. The
    // toolkit keeps a second copy of a bitmap while drawing it, so a band
    // costs about twice its size.
    static constexpr long long kBytesPerPixel = 4;
    static constexpr long long kMaxBandBytes = 32LL << 20;
    // The rows of one band for a page of that many pixels; 0 for an empty page.
    static int BandHeight(const wxSize& page);
    // How many bitmaps the last pages through a bitmap were drawn in.
    int GetBandCount() const { return m_bands; }

private:
    void PrintThroughBitmap(wxDC& dc, double scale);

    // Device pixels per logical pixel: the printer's resolution over the
    // screen's, shrunk when the device is smaller than the page.
    double DeviceScale(const wxDC& dc) const;

    vnDrawView* m_view;
    int m_mode;
    int m_bands = 0;
};
