/*
 * Shows the rich text of a text box and lets the user edit it. Each draw parses the item's XML
 * into the image's buffer, lays it out at unzoomed size and paints it through a scaled context,
 * while the recorder receives just one solid rectangle for the box. The XML handler is shared by
 * the text images, so its alpha has to be set before each load. For editing, the target runs a
 * modal editor and writes the result back to the item itself.
 */
#include "view/images/vnTextImage.h"

#include <algorithm>
#include <cstdlib>

#include <wx/intl.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/sstream.h>

#include "dialogs/vnTextEditor.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnText.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxGCDCEx.h"
#include "wxext/wxRichTextXMLHandlerEx.h"

namespace {

// The display kind under which font, text colour and, through the base class, the pin state are
// looked up.
constexpr int kTextKind = 6;

// The device context the rich text draws on: a graphics-context DC's own
// target (none when it has none), any other context itself.
wxDC* TextTarget(wxDC* dc)
{
    if (const auto* gc = dynamic_cast<const wxGCDCEx*>(dc))
        return gc->GetBlitTarget();
    return dc;
}

// Puts a context's user scale and device origin back on every path.
class ScaleOriginScope
{
public:
    // Reads scale and origin at once, so it has to be created before either is changed.
    explicit ScaleOriginScope(wxDC& dc) : m_dc(dc)
    {
        dc.GetUserScale(&m_sx, &m_sy);
        m_origin = dc.GetDeviceOrigin();
    }
    ~ScaleOriginScope()
    {
        m_dc.SetDeviceOrigin(m_origin.x, m_origin.y);
        m_dc.SetUserScale(m_sx, m_sy);
    }
    ScaleOriginScope(const ScaleOriginScope&) = delete;
    ScaleOriginScope& operator=(const ScaleOriginScope&) = delete;

    // Readable from outside because DrawContents builds its new scale and origin on top of the
    // saved ones.
    double m_sx = 1, m_sy = 1;
    wxPoint m_origin;

private:
    wxDC& m_dc;
};

wxRichTextAttr BasicStyle(const wxFont& font, const wxColour& colour)
{
    wxRichTextAttr attr;
    // An invalid font is left out, and the style then carries the colour alone.
    if (font.IsOk())
        attr.SetFont(font);
    attr.SetTextColour(colour);
    return attr;
}

} // namespace

wxRichTextXMLHandlerEx& vnTextImage::GetXmlHandler()
{
    static wxRichTextXMLHandlerEx* handler = [] {
        auto* made = new wxRichTextXMLHandlerEx;
        wxRichTextBuffer::AddHandler(made);
        return made;
    }();
    return *handler;
}

vnTextImage::vnTextImage(int margin)
    : vnResizeableBoxImage(kTextKind, margin), m_buffer(std::make_unique<wxRichTextBuffer>())
{
    // Registers the handler with the first text image instead of waiting for the first draw.
    GetXmlHandler();
}

// Defined here because the header only declares wxRichTextBuffer, and the unique_ptr needs the
// complete type to delete it.
vnTextImage::~vnTextImage() = default;

std::shared_ptr<vnItemTarget> vnTextImage::CreateTarget(const vnItemRef& item, const wxRect& box, int part)
{
    // The pin is asked for first; otherwise a click on part 32 would get the text target.
    if (auto pin = vnResizeableBoxImage::CreateTarget(item, box, part))
        return pin;
    return std::make_shared<vnTextItemTarget>(item, part);
}

void vnTextImage::DrawContents(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto text = std::dynamic_pointer_cast<vnText>(item.lock());
    if (!dc || !zoom || !m_buffer || !text)
        return;
    const wxRect r = DeviceRect(*text, *zoom);
    // Set before the pause copies the recorder, so the restored recorder still points at the box
    // part when the rectangle is added below.
    dc->GetRecorder().SetTarget(kBoxPart);
    {
        RecordingPause pause(dc);
        const vnDisplayProperties& props = text->displayProperties;
        const wxFont font = props.GetTextFont(kTextKind);
        const wxColour colour = props.GetTextColour(kTextKind);
        dc->SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
        wxDC* target = dc->GetDC() ? TextTarget(dc->GetDC()) : nullptr;
        // The layout size is divided by v, hence the test for v > 0. A box 300 pixels wide at v =
        // 1.5 is laid out 200 units wide, so zooming magnifies the text instead of giving it more
        // room per line.
        const double v = ZoomScale(zoom);
        // Only checked rich text is given to the toolkit's reader.
        if (target && dc->IsDrawing() && v > 0 && text->IsRichText()) {
            ScaleOriginScope kept(*target);
            target->SetUserScale(v * kept.m_sx, v * kept.m_sx);
            // The box corner is scaled by the context's former scale and added to its former
            // origin: r.x 100 with scale 2 and origin 10 gives 210.
            target->SetDeviceOrigin(static_cast<int>(r.x * kept.m_sx + kept.m_origin.x),
                                    static_cast<int>(r.y * kept.m_sy + kept.m_origin.y));
            // The device origin already stands at R's corner, so the layout
            // starts at the logical origin.
            const wxRect layout(0, 0, static_cast<int>(r.width / v), static_cast<int>(r.height / v));
            wxRichTextXMLHandlerEx& handler = GetXmlHandler();
            handler.m_alpha = colour.Alpha();
            // The buffer is reused from draw to draw, so the previous text is dropped first.
            m_buffer->ResetAndClearCommands();
            wxStringInputStream stream(text->GetText());
            handler.LoadFile(m_buffer.get(), stream);
            // Runs that name no font or colour of their own fall back to this style.
            m_buffer->SetBasicStyle(BasicStyle(font, colour));
            wxRichTextDrawingContext context(m_buffer.get());
            // Layout has to precede Draw, which paints the lines placed here.
            m_buffer->Layout(*target, context, layout, layout, wxRICHTEXT_LAYOUT_SPECIFIED_RECT);
            m_buffer->Draw(*target, context, m_buffer->GetOwnRange(), wxRichTextSelection(), layout, 0,
                           wxRICHTEXT_DRAW_IGNORE_CACHE);
        }
    }
    // Stands after the pause so that it is kept, and outside the condition so that a box whose
    // text was not drawn can still be picked.
    dc->GetRecorder().AddSolidRect(r);
}

// Returns null on each path, even after a successful edit: the dialog has finished the work, and
// no request is left for the caller.
std::shared_ptr<vnEditRequest> vnTextItemTarget::CreateEditRequestAt(vnDoc* doc, const vnZoom& zoom)
{
    if (!doc)
        return nullptr;
    vnDocUndo undo(doc, _("Edit Text"));
    const auto text = std::dynamic_pointer_cast<vnText>(item.lock());
    if (!text)
        return nullptr;
    const RealRect box = text->GetRectangle();
    // The box's size in pixels at 100 %.
    vnZoom unit(zoom);
    // Changes only the local copy; the view's own zoom and pan stay as they are.
    unit.SetScaleAndPan(SCReal(1), s_vector(SCReal(0), SCReal(0)));
    const wxPoint p0 = unit.ToPixelBase(s_point(SCReal(box.x), SCReal(box.y)));
    const wxPoint p1 = unit.ToPixelBase(s_point(SCReal(box.x + box.width), SCReal(box.y + box.height)));
    const wxRect device(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x) + 1,
                        std::abs(p1.y - p0.y) + 1);
    vnTextEditor editor;
    editor.Create(nullptr, wxID_ANY, _("Edit Text"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
                  "dialogBox", device.width, device.height);
    const vnDisplayProperties& props = text->displayProperties;
    // The same base style as in DrawContents, so unstyled text starts out in the editor with the
    // item's font and colour.
    editor.LoadXml(text->GetText().ToStdWstring(),
                   BasicStyle(props.GetTextFont(kTextKind), props.GetTextColour(kTextKind)));
    // On any other answer the text, the commit and the modified mark are all skipped.
    if (vnPrompts::Get().ShowDialog(editor) == wxID_OK) {
        text->SetText(wxString(editor.GetXml()));
        undo.Commit();
        doc->Modify(true);
    }
    return nullptr;
}
