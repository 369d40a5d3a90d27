// The drawing leaving the view as pictures (clipboard metafile and bitmap,
// metafile files) and the view's side of pasting.

#include "view/vnDrawView.h"

#include <cstdint>
#include <memory>

#include <wx/busyinfo.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnPicture.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "doc/vnImageManager.h"
#include "draw/RealRect.h"
#include "draw/vnZoom.h"
#include "export/vnMetafileDC.h"
#include "geom/Units.h"
#include "view/ReaderViewScope.h"
#include "view/modes/NullMode.h"
#include "view/vnCanvas.h"
#include "view/vnDrawViewPasteVisitors.h"

// ---- Transparency test ----
// Whether any visited item is drawn semi-transparent: an item whose kind
// takes transparency and whose value is above 0, or a picture with
// transparency or with an image that has an alpha channel or a mask colour.
// Found only ever turns true.
class vnDrawView::HasAlphaVisitor : public vnItemVisitor
{
public:
    void VisitItem(vnItem& item, const vnItemRef&) override
    {
        if (found)
            return;
        const int kind = item.GetDisplayKind();
        if (!GetApplicablePropertiesMask(kind).test(kTransparencyId))
            return;
        if (const vnDisplayProperties* properties = item.GetDisplayProperties())
            found = properties->GetTransparency(kind) > 0;
    }
    void VisitPicture(vnPicture& item, const vnItemRef&) override
    {
        if (found)
            return;
        if (const vnDisplayProperties* properties = item.GetDisplayProperties())
            found = properties->GetTransparency(item.GetDisplayKind()) > 0;
        if (found)
            return;
        const std::shared_ptr<wxImage> image = item.GetImage();
        found = image && image->IsOk() && (image->HasAlpha() || image->HasMask());
    }

    bool found = false;
};

namespace {

// Stops the canvas repainting for a scope; thawed on every path.
class FreezeScope
{
public:
    explicit FreezeScope(wxWindow* window) : m_window(window)
    {
        if (m_window)
            m_window->Freeze();
    }
    ~FreezeScope()
    {
        if (m_window)
            m_window->Thaw();
    }
    FreezeScope(const FreezeScope&) = delete;
    FreezeScope& operator=(const FreezeScope&) = delete;

private:
    wxWindow* m_window;
};

// The empty mode on top of the stack for a scope, so that no mode overlay
// reaches the copy; popped on every path.
class EmptyModeScope
{
public:
    explicit EmptyModeScope(vnDrawView& view) : m_view(view), m_mode(std::make_shared<vnDrawView::NullMode>())
    {
        m_view.PushMode(m_mode);
    }
    ~EmptyModeScope()
    {
        if (m_view.GetMode() == m_mode)
            m_view.PopMode();
    }
    EmptyModeScope(const EmptyModeScope&) = delete;
    EmptyModeScope& operator=(const EmptyModeScope&) = delete;

private:
    vnDrawView& m_view;
    vnDrawView::ModePtr m_mode;
};

class ExportFlagScope
{
public:
    explicit ExportFlagScope(vnDrawView& view) : m_view(view), m_kept(view.IsDrawingForExport())
    {
        m_view.SetDrawingForExport(true);
    }
    ~ExportFlagScope() { m_view.SetDrawingForExport(m_kept); }
    ExportFlagScope(const ExportFlagScope&) = delete;
    ExportFlagScope& operator=(const ExportFlagScope&) = delete;

private:
    vnDrawView& m_view;
    bool m_kept;
};

// Whether any visited item is selected (items keep their own flags; the
// document's selection list may lag behind them).
class AnySelectedVisitor : public vnItemVisitor
{
public:
    void VisitItem(vnItem& item, const vnItemRef&) override { found = found || item.IsSelected(); }
    bool found = false;
};

// The SVG picture of a canvas rectangle, added to the composite after the
// bitmap; nothing when it could not be made.
void AddSvgPicture(vnDrawView& view, const wxRect& pixels, wxDataObjectComposite* data)
{
    vnMetafileDC svg(pixels.width, pixels.height);
    if (!svg.IsOk())
        return;
    {
        const vnDrawView::ReaderViewScope reader(view);
        view.DrawCanvasRegion(*svg.GetDC(), pixels);
    }
    if (svg.Close())
        data->Add(MakeSvgDataObject(svg.GetBytes()));
}

// The resolution at which a copy shows the canvas pixel for pixel: an
// unzoomed canvas pixel counts as 1/25.4 inch.
double CopyResolution(const vnDrawView& view)
{
    const vnZoom* zoom = view.GetCanvas() ? view.GetCanvas()->GetZoom() : nullptr;
    return zoom ? kMillimetresPerInch * zoom->GetScale().x : kMillimetresPerInch;
}

} // namespace

void vnDrawView::OnCopyDrawing(wxCommandEvent&)
{
    if (!m_canvas || !GetDoc())
        return;
    wxBusyCursor busy;
    FreezeScope frozen(m_canvas);
    if (!wxTheClipboard->Open())
        return;
    auto* data = new wxDataObjectComposite;
    FillCopyDataObjects(data);
    wxTheClipboard->SetData(data);
    wxTheClipboard->Close();
}

void vnDrawView::DrawCanvasRegion(wxDC& dc, const wxRect& pixels)
{
    vnZoom* zoom = GetZoom();
    if (!m_canvas || !zoom)
        return;
    if (pixels.IsEmpty() || pixels.GetTopLeft() == wxPoint(0, 0)) {
        m_canvas->DrawOn(dc, false, false);
        return;
    }
    // Pans so that the rectangle's corner is drawn at the context's origin.
    const s_vector kept = zoom->GetPan();
    const s_vector shift = zoom->FromPixelBase(wxPoint(0, 0)) - zoom->FromPixelBase(pixels.GetTopLeft());
    zoom->SetPan(kept + shift);
    m_canvas->DrawOn(dc, false, false);
    zoom->SetPan(kept);
}

void vnDrawView::FillDrawingDataObjects(wxDataObjectComposite* data)
{
    if (!m_canvas || !data)
        return;
    FreezeScope frozen(m_canvas);
    const wxSize size = GetCanvasSize();
    ExportBitmap(wxString(), CopyResolution(*this), kImageToClipboard, data, wxRect());
    AddSvgPicture(*this, wxRect(size), data);
}

void vnDrawView::FillRegionDataObjects(int x, int y, int width, int height, wxDataObjectComposite* data)
{
    if (!m_canvas || !data || width <= 0 || height <= 0)
        return;
    FreezeScope frozen(m_canvas);
    ExportBitmap(wxString(), CopyResolution(*this), kImageToClipboard, data, wxRect(x, y, width, height));
    AddSvgPicture(*this, wxRect(x, y, width, height), data);
}

void vnDrawView::CopyRegion(int x, int y, int width, int height)
{
    if (!m_canvas)
        return;
    wxBusyCursor busy;
    FreezeScope frozen(m_canvas);
    if (!wxTheClipboard->Open())
        return;
    auto* data = new wxDataObjectComposite;
    FillRegionDataObjects(x, y, width, height, data);
    wxTheClipboard->SetData(data);
    wxTheClipboard->Close();
}

void vnDrawView::FillCopyDataObjects(wxDataObjectComposite* data)
{
    vnDoc* doc = GetDoc();
    if (!doc || !data)
        return;
    AnySelectedVisitor selection;
    VisitItems(selection, 1);
    if (!selection.found) {
        EmptyModeScope empty(*this);
        FillDrawingDataObjects(data);
        return;
    }
    const bool modified = doc->IsModified();
    {
        // The frames, handles and pins of the boxes go before the extent is
        // measured: the copy's rectangle holds the figure alone.
        const ReaderViewScope reader(*this);
        const wxRect selection = GetExtent(false, true);
        RealRect grown(selection.x, selection.y, selection.width, selection.height);
        grown.ScaleAboutCentre(1.1);
        const wxRect r(static_cast<int>(grown.x), static_cast<int>(grown.y), static_cast<int>(grown.width),
                       static_cast<int>(grown.height));
        EmptyModeScope empty(*this);
        ExportFlagScope exporting(*this);
        FillRegionDataObjects(r.x, r.y, r.width, r.height, data);
    }
    doc->Modify(modified);
}

bool vnDrawView::WriteEmf(const wxString& path, int x, int y, int width, int height)
{
    if (!m_canvas || path.empty())
        return false;
    FreezeScope frozen(m_canvas);
    vnMetafileDC svg(width, height);
    if (!svg.IsOk())
        return false;
    {
        const ReaderViewScope reader(*this);
        DrawCanvasRegion(*svg.GetDC(), wxRect(x, y, width, height));
    }
    return svg.Close() && svg.SaveAs(path);
}

bool vnDrawView::WriteEmfOfDrawing(const wxString& path)
{
    const wxRect r = GetExportRect();
    return WriteEmf(path, r.x, r.y, r.width, r.height);
}

bool vnDrawView::WriteEpsOfDrawing(const wxString& path)
{
    return WriteEps(path, GetExportRect());
}

// ---- Paste helpers ----

void vnDrawView::SelectPastedItemsVisitor::VisitItem(vnItem& item, const vnItemRef& self)
{
    const bool isPoint = dynamic_cast<vnPoint*>(&item) != nullptr;
    const bool isLabel = dynamic_cast<vnLabel*>(&item) != nullptr;
    switch (m_pass) {
    case 0:
        m_before.insert(self);
        break;
    case 1:
        if (m_before.count(self))
            break;
        item.SetSelected(true);
        m_pasted.insert(self);
        if (!isPoint && !isLabel)
            m_otherKinds = true;
        break;
    case 2:
        if (m_dependence || item.IsSelected() || !m_lookup)
            break;
        for (const vnItemRef& parent : item.GetParentItems(*m_lookup))
            if (m_pasted.count(parent)) {
                m_dependence = true;
                break;
            }
        break;
    case 3:
        if (isLabel || (isPoint && m_otherKinds))
            item.SetSelected(false);
        break;
    default:
        break;
    }
}

void vnDrawView::GetAttachedItemListVisitor::VisitItem(vnItem& item, const vnItemRef& self)
{
    if (dynamic_cast<vnAttachedItem*>(&item))
        m_items.push_back(self);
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
    // The picture store's limits, checked before the pixels are copied.
    const wxSize bitmapSize = bitmap.GetSize();
    if (bitmapSize.x > vnImageManager::kMaxSide || bitmapSize.y > vnImageManager::kMaxSide ||
        static_cast<long long>(bitmapSize.x) * bitmapSize.y > vnImageManager::kMaxPixels)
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
