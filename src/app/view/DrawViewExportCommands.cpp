// The drawing view's applet, module and HTML export commands: each runs its
// settings dialog over a copy of the document's record, stores the copy back
// on OK and then exports; the HTML page waits for a marked region.

#include "view/vnDrawView.h"

#include <memory>
#include <string>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/window.h>
#include <wx/wupdlock.h>

#include "doc/vnAppletGeneratorVisitor.h"
#include "doc/vnDoc.h"
#include "doc/vnExportSettings.h"
#include "draw/RealRect.h"
#include "draw/vnZoom.h"
#include "export/html/HtmlExpressionExport.h"
#include "export/vnDataObjectFactory.h"
#include "export/vnExportDialog.h"
#include "geom/s_region.h"
#include "view/modes/TemporaryModes.h"
#include "view/vnViewFrame.h"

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

void vnDrawView::OnExportJavaApplet(wxCommandEvent& /*event*/)
{
    vnDoc* doc = GetDoc();
    const vnZoom* zoom = GetZoom();
    if (!doc || !zoom)
        return;
    vnAppletSettings settings(doc->GetAppletSettings());
    vnJavaAppletGeneratorDialog dialog(GetFrame(), this, &settings);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxWindow* frame = GetFrame();
    std::unique_ptr<wxWindowUpdateLocker> freeze;
    if (frame)
        freeze = std::make_unique<wxWindowUpdateLocker>(frame);
    const RealRect region = GetAppletExportRegion();
    settings.regionX = region.x;
    settings.regionY = region.y;
    settings.regionWidth = region.width;
    settings.regionHeight = region.height;
    settings.scale = zoom->ModelToPixels(SCReal(1));
    doc->SetAppletSettings(settings);
    WriteJavaApplet(dialog.GetAppletPath());
}

bool vnDrawView::WriteJavaApplet(const wxString& path)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return false;
    const std::wstring source = doc->GenerateJavaApplet().ToStdWstring();
    if (source.empty()) {
        ShowErrorDialog(_("The applet could not be generated from this figure."));
        return false;
    }
    // The program's "\r\n" line ends become the system's.
    std::wstring text;
    text.reserve(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] == L'\r' && i + 1 < source.size() && source[i + 1] == L'\n')
            continue;
        text += source[i];
    }
    wxString message;
    if (!vnAppletGeneratorVisitor::AppendAppletSupportFiles(text, message)) {
        ShowErrorDialog(message);
        return false;
    }
    // The folder is made when it does not exist yet, as the web page's is.
    const wxString folder = wxFileName(path).GetPath(wxPATH_GET_VOLUME);
    if (!folder.empty() && !wxDirExists(folder)) {
        bool made = false;
        {
            wxLogNull quiet;
            made = wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        }
        if (!made) {
            ShowErrorDialog(wxString::Format(
                _("The applet could not be written to %s: the folder %s could not be created."), path,
                folder));
            return false;
        }
    }
    wxLogNull quiet;
    wxTempFileOutputStream out(path);
    const wxString wide(text);
    const wxScopedCharBuffer utf8 = wide.utf8_str();
    if (!out.IsOk() || !out.WriteAll(utf8.data(), utf8.length()) || !out.Commit()) {
        ShowErrorDialog(wxString::Format(_("The applet could not be written to %s."), path));
        return false;
    }
    return true;
}

void vnDrawView::OnCopyMathematicaApplet(wxCommandEvent& /*event*/)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    vnAppletSettings settings(doc->GetAppletSettings());
    vnMathematicaAppletGeneratorDialog dialog(GetFrame(), this, &settings);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxClipboardLocker clipboard;
    if (!clipboard)
        return;
    const RealRect region = GetAppletExportRegion();
    settings.regionX = region.x;
    settings.regionY = region.y;
    settings.regionWidth = region.width;
    settings.regionHeight = region.height;
    doc->SetAppletSettings(settings);
    auto* composite = new wxDataObjectComposite;
    if (wxTextDataObject* text = vnDataObjectFactory::CreateTextDataIfAny(doc->GenerateMathematicaModule()))
        composite->Add(text, true);
    wxTheClipboard->SetData(composite);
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
    if (wxWindow* main = GetViewFrameWindow())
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
