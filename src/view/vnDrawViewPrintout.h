#pragma once

#include <wx/print.h>

#include "view/vnDrawView.h"

// The drawing of one view on one page, for the printer. The figure is
// scaled to fit the page and centred on it.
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

private:
    // Device pixels per logical pixel: the printer's resolution over the
    // screen's, shrunk when the device is smaller than the page.
    double DeviceScale(const wxDC& dc) const;

    vnDrawView* m_view;
    int m_mode;
};
