// The drawing view's export: a canvas region drawn off screen at a chosen
// resolution and written to an image file or handed to the clipboard, a
// region written as EPS, the whole canvas as SVG, and the export commands.

#include "view/vnDrawView.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include <wx/busyinfo.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include "dialogs/vnImageExportDialog.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/vnDoc.h"
#include "draw/RealRect.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "export/PngWriter.h"
#include "export/vnMetafileDC.h"
#include "geom/Units.h"
#include "view/PageMapping.h"
#include "view/ReaderViewScope.h"
#include "view/modes/TemporaryModes.h"
#include "view/vnCanvas.h"
#include "view/vnViewFrame.h"
#include "wxext/OffscreenPicture.h"
#include "wxext/vnFileFolders.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxPageSetupDialogEx.h"
#include "wxext/wxPostScriptDCEx.h"

namespace {

// Above this many pixels a render also says in a window that it is busy.
constexpr double kBusyInfoPixels = 10e6;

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

void SetImageOptions(wxImage& image, double resolution, int type)
{
    // Dots per inch, said so: the PNG and BMP writers turn it into the
    // pixels per metre their files store.
    const int dpi = int(std::lround(resolution));
    image.SetOption(wxIMAGE_OPTION_RESOLUTIONUNIT, wxIMAGE_RESOLUTION_INCHES);
    image.SetOption(wxIMAGE_OPTION_RESOLUTIONX, dpi);
    image.SetOption(wxIMAGE_OPTION_RESOLUTIONY, dpi);
    image.SetOption(wxIMAGE_OPTION_RESOLUTION, dpi);
    switch (type) {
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

// Collects the warnings and errors logged while it lives instead of showing
// them, so that a failed write can say why it failed.
class LogCapture : public wxLog
{
public:
    LogCapture() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const wxString& GetReason() const { return m_reason; }

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override
    {
        if (level > wxLOG_Warning || text.empty())
            return;
        if (!m_reason.empty())
            m_reason += "\n";
        m_reason += text;
    }

private:
    wxLog* m_previous;
    wxString m_reason;
};

// The message of a picture that could not be written, with what the
// toolkit said about it when it said something.
wxString WriteFailure(const wxString& path, const wxString& reason)
{
    wxString message = wxString::Format(_("The picture could not be written to %s."), path);
    if (!reason.empty())
        message += "\n\n" + reason;
    return message;
}

// The image encoded by the toolkit's writer of the type into memory: the
// TIFF writer closes the stream it writes to, which would commit (or lose)
// a temporary file before the picture is complete.
bool EncodeImage(const wxImage& image, wxBitmapType type, std::string& bytes)
{
    wxMemoryOutputStream memory;
    if (!image.SaveFile(memory, type))
        return false;
    bytes.assign(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return !bytes.empty();
}

} // namespace

wxSize vnDrawView::ExportImageSize(const wxRect& region, double resolution, RealRect* page) const
{
    const vnZoom* zoom = m_canvas ? m_canvas->GetZoom() : nullptr;
    if (!zoom || !std::isfinite(resolution) || resolution <= 0)
        return wxSize();
    const wxRect device = region.width > 0 && region.height > 0 ? region : wxRect(m_canvas->GetClientSize());
    const RealRect pageRect = PageRectOfPixels(*zoom, device);
    if (page)
        *page = pageRect;
    const double perUnit = UnzoomedPixelsPerPageUnit(*zoom);
    const double k = resolution / kMillimetresPerInch;
    // The small allowance keeps a product a rounding error below a whole
    // number from losing a pixel.
    constexpr double kAllowance = 1e-6;
    const double width = std::floor(k * pageRect.width * perUnit + 1 + kAllowance);
    const double height = std::floor(k * pageRect.height * perUnit + 1 + kAllowance);
    if (!std::isfinite(width) || !std::isfinite(height) || width < 1 || height < 1 || width > INT_MAX ||
        height > INT_MAX)
        return wxSize();
    return wxSize(int(width), int(height));
}

bool vnDrawView::RenderImage(wxImage& image, double resolution, int type, const wxRect& region)
{
    const std::unique_ptr<OffscreenPicture> picture = RenderPicture(resolution, region);
    if (!picture || !picture->ToImage(image))
        return false;
    SetImageOptions(image, resolution, type);
    return true;
}

std::unique_ptr<OffscreenPicture> vnDrawView::RenderPicture(double resolution, const wxRect& region)
{
    vnZoom* canvasZoom = m_canvas ? m_canvas->GetZoom() : nullptr;
    vnDoc* doc = GetDoc();
    if (!canvasZoom || !doc || m_printZoom)
        return nullptr;
    RealRect page;
    const wxSize size = ExportImageSize(region, resolution, &page);
    if (size.x <= 0 || double(size.x) * size.y > kMaxExportPixels)
        return nullptr;
    const double k = resolution / kMillimetresPerInch;

    // One unzoomed canvas pixel spans k pixels, and the region's corner falls
    // on the bitmap's origin.
    vnZoom exportZoom(*canvasZoom);
    exportZoom.ZoomBy(k / exportZoom.GetScale().x);
    const s_point origin = exportZoom.FromPixelBase(wxPoint(0, 0));
    exportZoom.Translate(s_vector(origin.x - SCReal(page.x), origin.y - SCReal(page.y)));
    // Culling keeps what falls inside the bitmap, with room for what reaches
    // into it from outside.
    const int spread = int(resolution / 72 + 1) - 1;
    const wxRect bitmapRect(size);
    exportZoom.SetRegionFromPixelRect(
        wxRect(bitmapRect).Inflate(bitmapRect.width * spread, bitmapRect.height * spread));

    wxBusyCursor busy;
    std::unique_ptr<wxBusyInfo> busyInfo;
    if (double(size.x) * size.y > kBusyInfoPixels)
        busyInfo = std::make_unique<wxBusyInfo>(_("Rendering the picture..."), m_canvas.get());
    // The picture starts white.
    auto picture = std::make_unique<OffscreenPicture>(size);
    if (wxDC* dc = picture->IsOk() ? picture->BeginDrawing() : nullptr) {
        const ReaderViewScope reader(*this);
        // The canvas's stored envelope renderings are of its own zoom: the
        // picture draws its envelopes afresh and leaves the canvas's alone.
        const std::shared_ptr<vqDC> surface = m_canvas->MakeDC(dc, true, false);
        surface->SetVisibleRect(bitmapRect);
        const vnDisplayProperties record;
        m_printZoom = &exportZoom;
        ItemPass(*surface, &exportZoom, true);
        DrawGrid(dc, record, true);
        DrawPageBoundaries(*surface, record);
        ItemPass(*surface, &exportZoom, false);
        m_printZoom = nullptr;
        picture->EndDrawing();
    } else {
        picture.reset();
    }

    // Picking goes on with the canvas's shapes.
    {
        wxBitmap scratch(1, 1);
        wxMemoryDC memory(scratch);
        const std::shared_ptr<vqDC> recorder = m_canvas->MakeDC(&memory, false, false);
        recorder->SetVisibleRect(canvasZoom->ToPixelRect(canvasZoom->GetRegion()));
        ItemPass(*recorder, canvasZoom, true);
    }
    m_canvas->Refresh(false);
    return picture;
}

bool vnDrawView::ExportBitmap(const wxString& path, double resolution, int type, wxDataObjectComposite* data,
                              const wxRect& region)
{
    if (type < kImageBmp || type > kImageToClipboard)
        return false;
    const wxSize size = ExportImageSize(region, resolution, nullptr);
    if (size.x > 0 && double(size.x) * size.y > kMaxExportPixels) {
        ShowErrorDialog(wxString::Format(_("The picture would be %d by %d pixels, more than the %d million "
                                           "pixels an export may have. Choose a lower resolution or a "
                                           "smaller region."),
                                         size.x, size.y, int(kMaxExportPixels / 1e6)));
        return false;
    }
    // PNG, the usual choice for large pictures, is encoded straight from the
    // drawn pixels, on several threads; the other kinds go through an image.
    std::unique_ptr<OffscreenPicture> picture;
    wxImage image;
    const bool made = type == kImagePng ? (picture = RenderPicture(resolution, region)) != nullptr
                                        : RenderImage(image, resolution, type, region);
    if (!made) {
        ShowErrorDialog(_("The picture could not be made: there is nothing to draw, or too little memory."));
        return false;
    }
    if (type == kImageToClipboard) {
        const wxBitmap bitmap(image);
        if (data) {
            data->Add(new wxBitmapDataObject(bitmap), false);
            return true;
        }
        if (!wxTheClipboard->Open())
            return false;
        const bool set = wxTheClipboard->SetData(new wxBitmapDataObject(bitmap));
        wxTheClipboard->Close();
        return set;
    }
    // The file is replaced only once the new one is complete; it is encoded
    // straight into a temporary file beside it, which gets the mode of the
    // file it replaces or the one the user's umask gives.
    bool written = false;
    wxString reason;
    {
        LogCapture log;
        wxTempFileOutputStream out(path);
        bool encoded = false;
        if (type == kImagePng) {
            const OffscreenPicture& pixels = *picture;
            encoded = PngWriter::Write(
                pixels.GetSize().x, pixels.GetSize().y, false,
                [&pixels](int y, unsigned char* rgb) { pixels.CopyRgbRow(y, rgb); }, resolution, out);
        } else if (type == kImageBmp) {
            // The toolkit rounds the resolution to whole pixels per
            // centimetre; the header gets the pixels per metre of the dpi.
            std::string buffer;
            encoded = EncodeImage(image, wxBITMAP_TYPE_BMP, buffer) && buffer.size() > 46;
            if (encoded) {
                const auto perMetre = static_cast<std::uint32_t>(std::lround(resolution / 0.0254));
                for (const std::size_t at : {std::size_t(38), std::size_t(42)})
                    for (int i = 0; i < 4; ++i)
                        buffer[at + i] = static_cast<char>((perMetre >> (8 * i)) & 0xFF);
                out.Write(buffer.data(), buffer.size());
            }
        } else if (type == kImageTiff) {
            std::string buffer;
            encoded = EncodeImage(image, wxBITMAP_TYPE_TIF, buffer);
            if (encoded)
                out.Write(buffer.data(), buffer.size());
        } else {
            encoded = image.SaveFile(out, BitmapTypeOf(type));
        }
        written = out.IsOk() && encoded && out.Commit();
        if (!written)
            out.Discard();
        reason = log.GetReason();
    }
    if (!written)
        ShowErrorDialog(WriteFailure(path, reason));
    return written;
}

bool vnDrawView::WriteEps(const wxString& path, const wxRect& region)
{
    if (!m_canvas || !GetDoc() || path.empty())
        return false;
    const wxSize canvas = GetCanvasSize();
    const wxFileName target(path);
    const wxString folder = target.GetPath().empty() ? wxGetCwd() : target.GetPath();
    wxString temporary;
    {
        wxLogNull quiet;
        temporary = wxFileName::CreateTempFileName(folder + wxFILE_SEP_PATH + ".corvane");
    }
    if (temporary.empty()) {
        ShowErrorDialog(wxString::Format(_("The picture could not be written to %s."), path));
        return false;
    }

    wxPageSetupDialogDataEx setup;
    wxPrintData print = setup.GetPrintData();
    print.SetFilename(temporary);
    print.SetPrintMode(wxPRINT_MODE_FILE);
    if (print.GetPaperId() == wxPAPER_NOTE)
        print.SetPaperId(wxPAPER_LETTER);
    bool ok = false;
    {
        wxLogNull quiet;
        wxPostScriptDCEx dc(print);
        wxString title = "Corvane EPS Exported File...";
        const wxSize paper = setup.GetPaperSizeMM();
        if (paper.x > 0 && paper.y > 0 && canvas.x > 0 && canvas.y > 0) {
            int mw = 0, mh = 0, dw = 0, dh = 0;
            dc.GetSizeMM(&mw, &mh);
            dc.GetSize(&dw, &dh);
            if (mw > 0 && mh > 0) {
                const double s =
                    std::min(double(dw) / mw * paper.x / canvas.x, double(dh) / mh * paper.y / canvas.y);
                dc.SetUserScale(s, s);
                const int left = int(region.x * s);
                const int bottom = int(dh - (region.y + region.height - 1) * s);
                const int width = int(region.width * s);
                const int height = int(region.height * s);
                title += wxString::Format("\n%%%%BoundingBox: %d %d %d %d", left, bottom, left + width - 1,
                                          bottom + height - 1);
            }
        }
        ok = dc.StartDoc(title);
        if (ok && dc.IsOk()) {
            const ReaderViewScope reader(*this);
            const std::shared_ptr<vqDC> surface = m_canvas->MakeDC(&dc, false, false);
            surface->SetVisibleRect(region);
            dc.SetClippingRegion(region);
            Draw(*surface);
        }
        dc.EndDoc();
    }
    {
        wxLogNull quiet;
        if (ok && wxFileExists(temporary))
            GiveSavedFileMode(temporary, path);
        ok = ok && wxFileExists(temporary) && wxRenameFile(temporary, path, true);
        if (!ok && wxFileExists(temporary))
            wxRemoveFile(temporary);
    }
    if (!ok)
        ShowErrorDialog(wxString::Format(_("The picture could not be written to %s."), path));
    return ok;
}

bool vnDrawView::WriteSvg(const wxString& path)
{
    const wxSize size = GetCanvasSize();
    const bool written = WriteEmf(path, 0, 0, size.x, size.y);
    if (!written)
        ShowErrorDialog(wxString::Format(_("The picture could not be written to %s."), path));
    return written;
}

// ---- The export commands ----

void vnDrawView::OnExportBitmap(wxCommandEvent&)
{
    if (!GetDoc() || !m_canvas)
        return;
    vnImageExportDialog dialog(m_canvas.get());
    if (!dialog.Run())
        return;
    PushMode(std::make_shared<ImageExportMode>(this, dialog.GetFileName(), dialog.GetResolution(),
                                               dialog.GetImageType()));
}

namespace {

// The transparency warning and the file chooser of a vector export; the
// chosen path, or empty when the user stopped.
wxString ChooseVectorExportFile(vnDrawView& view, const wxString& warning, const wxString& title,
                                const wxString& wildcard, const wxString& kind)
{
    if (view.GetOutputMode() == 1 &&
        vnPrompts::Get().Message(warning, _("Export Warning"), wxOK | wxCANCEL | wxICON_EXCLAMATION,
                                 nullptr) != wxOK)
        return wxString();
    const wxString path =
        vnPrompts::Get().SaveFile(title, vnFileFolders::Get(kind), wxString(), wildcard, view.GetCanvas());
    vnFileFolders::Remember(kind, path);
    return path;
}

} // namespace

void vnDrawView::OnExportEps(wxCommandEvent&)
{
    if (!GetDoc() || !m_canvas)
        return;
    const wxString path = ChooseVectorExportFile(
        *this,
        _("Semi-transparent objects or images with transparent backgrounds may not appear correctly when "
          "exported to EPS."),
        _("Export EPS file"), _("EPS files (*.eps)|*.eps"), vnFileFolders::kEps);
    if (!path.empty())
        PushMode(std::make_shared<EPSExportMode>(this, path));
}

void vnDrawView::OnExportEmf(wxCommandEvent&)
{
    if (!GetDoc() || !m_canvas)
        return;
    // The program's metafile is SVG.
    const wxString path = ChooseVectorExportFile(
        *this,
        _("Semi-transparent objects or images with transparent backgrounds may not appear correctly when "
          "exported to SVG."),
        _("Export SVG metafile"), _("SVG files (*.svg)|*.svg"), vnFileFolders::kSvg);
    if (!path.empty())
        PushMode(std::make_shared<EMFExportMode>(this, path));
}

void vnDrawView::OnExportSvg(wxCommandEvent&)
{
    if (!GetDoc() || !m_canvas)
        return;
    const wxString path =
        vnPrompts::Get().SaveFile(_("Export SVG file"), vnFileFolders::Get(vnFileFolders::kSvg), wxString(),
                                  _("SVG files (*.svg)|*.svg"), m_canvas.get());
    vnFileFolders::Remember(vnFileFolders::kSvg, path);
    if (!path.empty())
        WriteSvg(path);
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
