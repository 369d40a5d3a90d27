/*
 * Turns the view-state elements of an XML text into calls on a drawing view and its document. The
 * constructor ties one handler to each element name, and both ways of parsing end in the base
 * class's ParseBuffer. The draw_view handler raises a flag on the parser, and the geometry and
 * display handlers do nothing while it is down. Their numbers pass through the view's FromState
 * setters, which check the ranges, while the id and title go straight to the document. A number
 * that is absent or unreadable leaves the present value in force.
 */
#include "view/vnDrawViewXmlParser.h"

#include <climits>
#include <cmath>
#include <optional>

#include <wx/log.h>
#include <wx/string.h>

#include "doc/vnDoc.h"
#include "draw/vnZoom.h"
#include "view/vnDrawView.h"
#include "xml/XMLParserSafety.h"

namespace {

// A view-state text is a small part of a document; anything larger is not
// one.
constexpr std::size_t kMaxViewStateBytes = 256u << 20;

// The attribute as a finite number; none when it is absent or not one.
std::optional<double> ReadNumber(vnXMLHandler::AttributeMap& attributes, const std::wstring& name)
{
    const std::wstring& text = vnXMLHandler::GetAttribute(attributes, name);
    double value = 0;
    // An empty text counts as absent and gives no warning. ToCDouble reads the number by the C
    // locale, with a point as decimal sign, so a stored value reads the same under any interface
    // language.
    if (text.empty() || !wxString(text).ToCDouble(&value) || !std::isfinite(value)) {
        if (!text.empty())
            wxLogWarning("The view state's \"%s\" is not a number; it is ignored.", wxString(name));
        return std::nullopt;
    }
    return value;
}

} // namespace

vnDrawViewXmlParser::vnDrawViewXmlParser(vnDrawView* view) : m_view(view)
{
    // The handlers keep a bare pointer to this parser, so none of them may be used after it is
    // gone.
    RegisterHandler(L"display", std::make_shared<DVXH_Display>(this));
    RegisterHandler(L"document", std::make_shared<DVXH_Document>(this));
    RegisterHandler(L"draw_view", std::make_shared<DVXH_DrawView>(this));
    RegisterHandler(L"geometry", std::make_shared<DVXH_Geometry>(this));
}

bool vnDrawViewXmlParser::ParseBuffer(const void* bytes, unsigned byteCount)
{
    if (!m_view)
        return false;
    m_inDrawView = false;
    return vnXMLParser::ParseBuffer(bytes, byteCount);
}

bool vnDrawViewXmlParser::ParseFile(const std::wstring& path)
{
    if (!m_view)
        return false;
    std::string bytes;
    if (!ReadLocalFileBytes(std::filesystem::path(path), bytes, kMaxViewStateBytes))
        return false;
    // The size limit handed to the read is 268435456 bytes, which fits a 32-bit unsigned, so
    // within that limit the cast loses nothing.
    return ParseBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
}

void vnDrawViewXmlParser::DVXH_DrawView::StartElement(const std::wstring&, AttributeMap&)
{
    m_parser->SetInDrawView(true);
}

void vnDrawViewXmlParser::DVXH_DrawView::EndElement(const std::wstring&, std::wstring)
{
    m_parser->SetInDrawView(false);
}

void vnDrawViewXmlParser::DVXH_Document::StartElement(const std::wstring&, AttributeMap& attributes)
{
    // Elements placed directly under "document" are outside the view state; only a "draw_view"
    // that opens later raises the flag again.
    m_parser->SetInDrawView(false);
    vnDrawView* view = m_parser->GetView();
    vnDoc* doc = view ? view->GetDoc() : nullptr;
    if (!doc)
        return;
    long id = 0;
    const wxString idText(GetAttribute(attributes, L"id"));
    // Where long is wider than int, an id such as 5000000000 parses but would not survive the
    // cast, so it is ignored and the document keeps its id.
    if (idText.ToLong(&id, 10) && id >= INT_MIN && id <= INT_MAX)
        doc->SetDocumentId(static_cast<int>(id));
    doc->SetTitle(wxString(GetAttribute(attributes, L"title")));
}

void vnDrawViewXmlParser::DVXH_Document::EndElement(const std::wstring&, std::wstring)
{
    m_parser->SetInDrawView(false);
}

void vnDrawViewXmlParser::DVXH_Geometry::StartElement(const std::wstring&, AttributeMap& attributes)
{
    vnDrawView* view = m_parser->GetView();
    if (!m_parser->IsInDrawView() || !view)
        return;
    view->EnsureZoomResolution();
    const vnZoom* zoom = view->GetZoom();
    if (!zoom)
        return;
    const std::optional<double> x = ReadNumber(attributes, L"originx");
    const std::optional<double> y = ReadNumber(attributes, L"originy");
    // One coordinate is enough, and the other is filled from the present origin: an originx of 50
    // alone turns an origin of (20, 30) into (50, 30).
    if (x || y) {
        const s_point current = zoom->GetGeometryOrigin();
        view->SetOriginFromState(s_point(x ? SCReal(*x) : current.x, y ? SCReal(*y) : current.y));
    }
    if (const std::optional<double> scale = ReadNumber(attributes, L"scale"))
        view->SetGeometryScaleFromState(*scale);
    // An absent or empty attribute must not read as "hidden", so the visibility is set only when
    // there is text. The grid below follows the same rule.
    if (const std::wstring& axes = GetAttribute(attributes, L"axes_visible"); !axes.empty())
        view->GetAxesProperties().SetVisible(ParseBool(axes));
    if (const std::wstring& grid = GetAttribute(attributes, L"grid_visible"); !grid.empty())
        view->GetGridProperties().SetVisible(ParseBool(grid));
}

void vnDrawViewXmlParser::DVXH_Display::StartElement(const std::wstring&, AttributeMap& attributes)
{
    vnDrawView* view = m_parser->GetView();
    if (!m_parser->IsInDrawView() || !view)
        return;
    view->EnsureZoomResolution();
    const vnZoom* zoom = view->GetZoom();
    if (!zoom)
        return;
    const std::optional<double> x = ReadNumber(attributes, L"panx");
    const std::optional<double> y = ReadNumber(attributes, L"pany");
    const std::optional<double> scale = ReadNumber(attributes, L"zoom");
    // With no usable number there is nothing to restore, and the canvas is spared a refresh.
    if (!x && !y && !scale)
        return;
    const s_vector pan = zoom->GetPan();
    // Missing values are filled from the present zoom, so a stored zoom alone keeps the pan. As
    // the setter takes all of them at once, a zoom that it refuses also drops a stored pan.
    view->SetDisplayFromState(scale ? *scale : zoom->GetScale().x,
                              s_vector(x ? SCReal(*x) : pan.x, y ? SCReal(*y) : pan.y));
}
