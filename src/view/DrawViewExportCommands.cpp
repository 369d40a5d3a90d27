// The drawing view's applet, module and HTML export commands: each runs its
// settings dialog over a copy of the document's record, stores the copy back
// on OK and then exports; the HTML page waits for a marked region.

#include "view/vnDrawView.h"

#include <memory>

#include <wx/window.h>
#include <wx/wupdlock.h>

#include "app/vnFrame.h"
#include "doc/vnDoc.h"
#include "export/html/HtmlExpressionExport.h"
#include "export/vnExportDialog.h"
#include "export/vnExportSettings.h"
#include "geom/s_region.h"
#include "view/RealRect.h"
#include "view/modes/TemporaryModes.h"

namespace {

// An applet shows a tenth more than the items cover.
constexpr double kAppletMargin = 1.1;

} // namespace

RealRect vnDrawView::GrowAppletExportRegion(const RealRect& extent)
{
    RealRect grown = extent;
    grown.x += (extent.width - kAppletMargin * extent.width) / 2;
    grown.y += (extent.height - kAppletMargin * extent.height) / 2;
    grown.width *= kAppletMargin;
    grown.height *= kAppletMargin;
    return grown;
}

RealRect vnDrawView::GetAppletExportRegion()
{
    const s_region extent = GetModelExtent();
    const double minX = extent.minX.IsFinite() ? extent.minX.x : 0;
    const double minY = extent.minY.IsFinite() ? extent.minY.x : 0;
    const double maxX = extent.maxX.IsFinite() ? extent.maxX.x : 0;
    const double maxY = extent.maxY.IsFinite() ? extent.maxY.x : 0;
    return GrowAppletExportRegion(RealRect(minX, minY, maxX - minX, maxY - minY));
}

void vnDrawView::OnExportHtml(wxCommandEvent& /*event*/)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    vnHtmlSettings settings(doc->GetHtmlSettings());
    vnHtmlExportDialog dialog(GetFrame(), this, &settings);
    if (dialog.ShowModal() != wxID_OK)
        return;
    doc->SetHtmlSettings(settings);
    wxWindow* frame = GetFrame();
    std::unique_ptr<wxWindowUpdateLocker> freeze;
    if (frame)
        freeze = std::make_unique<wxWindowUpdateLocker>(frame);
    if (wxWindow* main = GetMainFrame())
        main->SetFocus();
    PushMode(std::make_shared<HTMLExportMode>(this));
}

void vnDrawView::HTMLExportMode::Apply(const wxRect& region)
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!doc)
        return;
    HtmlExpressionExport page(m_view, doc->GetHtmlSettings(), region);
    page.Write();
}
