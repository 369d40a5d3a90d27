/*
 * Draws pictures, plots and tables into their box's device rectangle and runs the dialogs that
 * edit plots and tables. Each DrawContents locks its item, works out R and opens a ContentsScope
 * before anything else can fail, so the box stays clickable even when its contents are missing or
 * too large to render. Plots and tables first copy the style for the image's display kind from the
 * display properties into the box's data, so drawing also writes to the item. The edit methods run
 * their dialog to its end and return null, because the change has been applied by then and no
 * request is left to hand out.
 */
#include "view/images/vnBoxImages.h"

#include <algorithm>
#include <optional>

#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/intl.h>

#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnPicture.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "draw/ShapeRecorder.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "plots/vnPlotEditDialog.h"
#include "plots/vnTable.h"
#include "plots/vnTableEditDialog.h"
#include "wxext/ImageUtilities.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxGCDCEx.h"

namespace {

constexpr int kFrameWidth = 3;
constexpr int kPlotInset = 5;
constexpr int kTableInset = 2;
constexpr int kTitleTop = 10;
// The text height plus this is what DrawTitle takes from the contents. A title 14 pixels high
// starts 10 below the top of R and takes 34, so a framed plot, already 5 pixels in, starts at 39
// and leaves 15 below the text.
constexpr int kTitleRoom = 20;
// Off-screen renderings beyond this many pixels (a box zoomed far beyond the
// window) are skipped rather than allocated.
constexpr long long kMaxRenderPixels = 64LL * 1024 * 1024;

// The cast comes before the multiplication, so the product of two large sides cannot overflow int.
// A rectangle of 10000 by 10000 gives 100,000,000 pixels, above the limit of 67,108,864, and is
// refused; an empty or negative one is refused as well.
bool Renderable(const wxRect& r)
{
    return r.width > 0 && r.height > 0 && static_cast<long long>(r.width) * r.height <= kMaxRenderPixels;
}

// The box's rectangle R: its contents draw with recording off, then R is
// recorded under the box part whatever was drawn.
class ContentsScope
{
public:
    ContentsScope(vqDC* dc, const wxRect& r) : m_dc(dc), m_rect(r)
    {
        m_dc->GetRecorder().SetTarget(vnResizeableBoxImage::kBoxPart);
        m_pause.emplace(dc);
    }
    ~ContentsScope()
    {
        // The pause has to end by hand here. As a member it would outlive this body, and the
        // rectangle would be added while recording is still off.
        m_pause.reset();
        m_dc->GetRecorder().AddSolidRect(m_rect);
    }

private:
    vqDC* m_dc;
    wxRect m_rect;
    std::optional<RecordingPause> m_pause;
};

// Draws the title centred near the top of R when it fits, on the device;
// the room it takes (0 when it is not drawn).
int DrawTitle(vqDC& dc, const wxRect& r, const wxString& title, const wxFont& font, const wxColour& colour,
              unsigned char alpha)
{
    if (title.empty() || !font.IsOk())
        return 0;
    dc.SetFont(font);
    const wxSize extent = dc.GetTextExtent(title);
    // Both comparisons are strict, so a title exactly as wide as R is left out.
    if (!(extent.x < r.width && extent.y + kTitleRoom < r.height))
        return 0;
    const wxColour c = colour.IsOk() ? colour : *wxBLACK;
    // The item's alpha replaces whatever alpha the title colour had.
    dc.SetTextForeground(wxColour(c.Red(), c.Green(), c.Blue(), alpha));
    // Centred on the device: with R at x 50 and 200 wide, a title 60 wide starts at 50 + 140 / 2 =
    // 120.
    dc.DrawDeviceText(title, r.x + (r.width - extent.x) / 2, r.y + kTitleTop);
    return extent.y + kTitleRoom;
}

// Leaves its pen and brush selected; both callers hold a PenBrushScope around it.
void DrawBoxFrame(vqDC& dc, const wxRect& r, unsigned char alpha)
{
    dc.SetBrush(wxBrush(wxColour(255, 255, 255, alpha), wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(wxColour(0, 0, 0, alpha), kFrameWidth, wxPENSTYLE_SOLID));
    dc.DrawRectangle(r, true);
}

// An opaque alpha channel for a rendering that has none.
void AddOpaqueAlpha(wxImage& image)
{
    // A rendering that brings its own alpha keeps it, so the fill below cannot flatten it.
    if (image.HasAlpha())
        return;
    image.InitAlpha();
    unsigned char* alpha = image.GetAlpha();
    std::fill(alpha, alpha + static_cast<size_t>(image.GetWidth()) * image.GetHeight(), 255);
}

// Whether the surface keeps what is drawn as shapes and text rather than
// pixels: there a plot is drawn straight onto it, sharp at any size.
bool IsVectorPicture(const wxDC& dc)
{
    // This goes by the surface's class: only a wxSVGFileDC or a class derived from it answers
    // true, and any other surface gets the plot as a bitmap.
    return dynamic_cast<const wxSVGFileDC*>(&dc) != nullptr;
}

// The plot drawn into the area on a white ground, clipped to it; a clipping
// the surface had comes back afterwards (the plot's layers clip and unclip
// on their own).
void DrawPlotAsVectors(wxDC& dc, vnPlotBox& box, const wxRect& area, unsigned char alpha)
{
    wxRect kept;
    // Has to be read before the new clipping is set, because DestroyClippingRegion below removes
    // all clipping and not just the one added here.
    const bool clipped = dc.GetClippingBox(kept);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(255, 255, 255, alpha), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(area);
    dc.SetClippingRegion(area);
    box.DrawPlot(dc, area, alpha);
    dc.DestroyClippingRegion();
    if (clipped)
        dc.SetClippingRegion(kept);
}

} // namespace

// The transparency is a percentage and must lie within 0 to 100, as nothing here clamps it: 120
// would give an opacity of -20, which wraps in the cast to unsigned char.
void ApplyPictureTransparency(wxImage& image, int transparency)
{
    if (!image.IsOk())
        return;
    const int opacity = 100 - transparency;
    const size_t count = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    if (image.HasAlpha()) {
        unsigned char* alpha = image.GetAlpha();
        for (size_t i = 0; i < count; ++i)
            alpha[i] = static_cast<unsigned char>(opacity * alpha[i] / 100);
        return;
    }
    image.InitAlpha();
    unsigned char* alpha = image.GetAlpha();
    // At transparency 30 each pixel gets 70 * 255 / 100 = 178.
    std::fill(alpha, alpha + count, static_cast<unsigned char>(opacity * 255 / 100));
}

// ---- Picture ----

std::shared_ptr<vnItemTarget> vnPictureImage::CreateTarget(const vnItemRef& item, const wxRect& box, int part)
{
    // The base class answers first, and its target wins whenever it gives one; the picture's own
    // target is made just for the parts it declines.
    if (auto pin = vnResizeableBoxImage::CreateTarget(item, box, part))
        return pin;
    return std::make_shared<vnPictureItemTarget>(item, part);
}

void vnPictureImage::DrawContents(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto picture = std::dynamic_pointer_cast<vnPicture>(item.lock());
    if (!dc || !zoom || !picture)
        return;
    const wxRect r = DeviceRect(*picture, *zoom);
    // Opened ahead of the checks below, so that R is recorded on each of the early returns too.
    ContentsScope scope(dc, r);
    if (!dc->GetDC() || !dc->IsDrawing() || !Renderable(r))
        return;
    const vnDisplayProperties& props = picture->displayProperties;
    const std::shared_ptr<wxImage> source = picture->GetRotatedImage(props.GetAngleDegrees(GetDisplayKind()));
    if (!source || !source->IsOk())
        return;
    wxImage scaled = source->Scale(r.width, r.height, wxIMAGE_QUALITY_NORMAL);
    ApplyPictureTransparency(scaled, props.GetTransparency(GetDisplayKind()));
    dc->GetDC()->DrawBitmap(wxBitmap(scaled), r.x, r.y, false);
}

std::shared_ptr<vnEditRequest> vnPictureItemTarget::CreateEditRequestAt(vnDoc* doc, const vnZoom&)
{
    if (!doc)
        return nullptr;
    // Opened and closed uncommitted: a picture has nothing to edit here.
    vnDocUndo undo(doc, _("Edit Picture"));
    return nullptr;
}

// ---- Plot ----

std::shared_ptr<vnItemTarget> vnPlotBoxImage::CreateTarget(const vnItemRef& item, const wxRect& box, int part)
{
    if (auto pin = vnResizeableBoxImage::CreateTarget(item, box, part))
        return pin;
    return std::make_shared<vnPlotBoxItemTarget>(item, part);
}

void vnPlotBoxImage::DrawContents(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto box = std::dynamic_pointer_cast<vnPlotBox>(item.lock());
    if (!dc || !zoom || !box)
        return;
    const wxRect r = DeviceRect(*box, *zoom);
    ContentsScope scope(dc, r);
    if (!dc->GetDC())
        return;
    const int kind = GetDisplayKind();
    const vnDisplayProperties props = box->displayProperties;
    const std::shared_ptr<vnPlotData> data = box->GetPlotData();
    if (!data)
        return;
    // The style depends on the display kind of this image, so it is put into the data on every
    // draw, before the title and DrawPlot make use of it.
    data->plotStyle = props.GetPlotStyle(kind);
    box->SetPlotData(data);
    const unsigned char alpha = static_cast<unsigned char>(TransparencyToAlpha(props.GetTransparency(kind)));

    PenBrushScope tools(dc);
    wxRect m = r;
    if (drawFrame) {
        DrawBoxFrame(*dc, r, alpha);
        m.Deflate(kPlotInset);
    }
    const PlotStyle& style = data->plotStyle;
    // The title is measured against the whole of R, not against the inset area, and is drawn with
    // or without the frame.
    const int title =
        DrawTitle(*dc, r, style.GetTitle(), style.GetTitleFont(), style.GetTitleColour(), alpha);
    // The plot area loses the title's room at its top, so its bottom edge stays where it was. A
    // low box can end up with a height of zero or less, which is checked further down.
    m.y += title;
    m.height -= title;

    double x = 0, y = 0, width = 0, height = 0;
    data->GetBoundary(x, y, width, height);
    // The data's boundary is mapped to the final pixel size of the plot area, so this has to
    // follow the inset and the title.
    data->SetViewRect(x, y, width, height, m.width, m.height);
    // Stored before the size check, so the box learns its current area even when that is too small
    // to draw in.
    box->SetPlotArea(m);
    if (m.width <= 0 || m.height <= 0)
        return;
    // Tested before the pixel limit, which guards the bitmap; no bitmap is allocated on this path.
    if (IsVectorPicture(*dc->GetDC())) {
        DrawPlotAsVectors(*dc->GetDC(), *box, m, alpha);
        return;
    }
    if (!Renderable(m))
        return;

    wxBitmap bitmap(m.width, m.height);
    {
        // The inner block ends the drawing contexts before ConvertToImage, since a bitmap should
        // not be read while it is still selected into a memory context.
        wxMemoryDC memory(bitmap);
        wxGCDCEx gc(memory);
        gc.GetImplEx(&memory);
        gc.Clear();
        // The bitmap has its own origin, so the plot is drawn at 0, 0 and moved to m when the
        // bitmap is placed.
        box->DrawPlot(gc, wxRect(0, 0, m.width, m.height), alpha);
    }
    wxImage image = bitmap.ConvertToImage();
    AddOpaqueAlpha(image);
    dc->GetDC()->DrawBitmap(wxBitmap(image), m.x, m.y, false);
}

std::shared_ptr<vnEditRequest> vnPlotBoxItemTarget::CreateEditRequestAt(vnDoc* doc, const vnZoom& zoom)
{
    // The locked pointer also keeps the box alive while the modal dialog runs.
    const auto box = std::dynamic_pointer_cast<vnPlotBox>(item.lock());
    if (!doc || !box)
        return nullptr;
    vnDocUndo undo(doc, _("Edit Plot"));
    const std::shared_ptr<vnPlotData> previous = box->GetPlotData();
    const wxSize plotSize = zoom.ToPixelRectBase(box->GetRectangle()).GetSize();
    // A box without data yet still opens the dialog, with nothing after the prefix in its title.
    const wxString title = _("Plot of ") + (previous ? previous->GetTitle() : wxString());
    // The dialog edits its own copy: Cancel leaves the box's data as it was.
    vnPlotEditDialog dialog(doc, nullptr, previous, plotSize, wxID_ANY, title);
    if (dialog.ShowModal() == wxID_OK) {
        const std::shared_ptr<vnPlotData> edited = dialog.GetPlotData();
        vnDisplayProperties props = box->displayProperties;
        // The style has to go into the display properties as well as the data: the next
        // DrawContents overwrites the data's plotStyle from the properties, and the edit would be
        // lost.
        props.SetPlotStyle(edited->plotStyle);
        box->SetDisplayProperties(props);
        box->SetPlotData(edited);
        doc->Modify(true);
        // Reached on OK alone; after Cancel the undo object goes out of scope uncommitted.
        undo.Commit();
    }
    return nullptr;
}

// ---- Table ----

std::shared_ptr<vnItemTarget> vnTableBoxImage::CreateTarget(const vnItemRef& item, const wxRect& box,
                                                            int part)
{
    if (auto pin = vnResizeableBoxImage::CreateTarget(item, box, part))
        return pin;
    return std::make_shared<vnTableBoxItemTarget>(item, part);
}

void vnTableBoxImage::DrawContents(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto box = std::dynamic_pointer_cast<vnTableBox>(item.lock());
    if (!dc || !zoom || !box)
        return;
    const wxRect r = DeviceRect(*box, *zoom);
    ContentsScope scope(dc, r);
    if (!dc->GetDC())
        return;
    const int kind = GetDisplayKind();
    const vnDisplayProperties props = box->displayProperties;
    const std::shared_ptr<vnTableData> data = box->GetTableData();
    if (!data)
        return;
    // As with plots, the style for this display kind must be in the data before the title and the
    // table are drawn from it.
    data->textStyle = props.GetTableStyle(kind);
    box->SetTableData(data);
    const int transparency = props.GetTransparency(kind);
    const unsigned char alpha = static_cast<unsigned char>(TransparencyToAlpha(transparency));
    const wxColour background(255, 255, 255, alpha);

    PenBrushScope tools(dc);
    DrawBoxFrame(*dc, r, alpha);
    wxRect t = r;
    t.Deflate(kTableInset);
    const TextStyle& style = data->textStyle;
    const int title =
        DrawTitle(*dc, r, style.GetTitle(), style.GetTitleFont(), style.GetTitleColour(), alpha);
    t.y += title;
    t.height -= title;
    // Checked after the frame and title are drawn, so a box with no room left for its table still
    // shows those.
    if (!Renderable(t))
        return;

    wxBitmap bitmap(t.width, t.height, 32);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(wxBrush(background, wxBRUSHSTYLE_SOLID));
        memory.Clear();
        // The table is drawn at the view's scale, which has to be set before DrawTable.
        box->SetScale(ZoomScale(zoom));
        // The toolkit's grid cannot render without cells.
        const std::shared_ptr<vnTable> table = box->GetTable();
        if (table && table->GetNumberRows() > 0 && table->GetNumberCols() > 0)
            box->DrawTable(memory, wxPoint(0, 0), alpha);
    }
    wxImage image = bitmap.ConvertToImage();
    AddOpaqueAlpha(image);
    // At transparency 0 there is nothing to blend, and the pass over the pixels is saved.
    if (transparency != 0)
        BlendWithColour(image, alpha, background);
    dc->GetDC()->DrawBitmap(wxBitmap(image), t.x, t.y, false);
}

std::shared_ptr<vnEditRequest> vnTableBoxItemTarget::CreateEditRequestAt(vnDoc* doc, const vnZoom&)
{
    const auto box = std::dynamic_pointer_cast<vnTableBox>(item.lock());
    if (!doc || !box)
        return nullptr;
    vnDocUndo undo(doc, _("Edit Table"));
    const std::shared_ptr<vnTableData> previous = box->GetTableData();
    const wxString title = _("Table of ") + (previous ? previous->GetTitle() : wxString());
    vnTableEditDialog dialog(doc, nullptr, previous, wxID_ANY, title);
    if (dialog.ShowModal() == wxID_OK) {
        const std::shared_ptr<vnTableData> edited = dialog.GetTableData();
        vnDisplayProperties props = box->displayProperties;
        // Kept in the display properties too, because DrawContents refills the data's textStyle
        // from them on each draw.
        props.SetTableStyle(edited->textStyle);
        box->SetDisplayProperties(props);
        box->SetTableData(edited);
        doc->Modify(true);
        undo.Commit();
    }
    return nullptr;
}
