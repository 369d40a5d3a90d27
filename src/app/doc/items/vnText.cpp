#include "doc/items/vnText.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/log.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>

#include "doc/items/vnItemVisitor.h"
#include "doc/vnImageManager.h"
#include "doc/vnPictureHeader.h"
#include "xml/RichTextChecker.h"

#include <algorithm>

namespace {

// The largest font size a SPAN may ask for, in points.
constexpr long kMaxFontSize = 1000;

// The deepest tag nesting a text may have to be read. The toolkit's readers of
// rich-text XML and of HTML build and free their trees recursively, one call
// per level: a text nested far deeper would exhaust the stack.
constexpr int kMaxTagDepth = 1000;

bool IsTagNameChar(wxUniChar c)
{
    return wxIsalnum(c) || c == '_' || c == '-' || c == ':' || c == '.';
}

// Whether the text's tags nest deeper than kMaxTagDepth, counted simply: an
// opening tag one level down, a closing one up, one that closes itself (or,
// in HTML, one that never has an end tag) neither. Comments, declarations and
// instructions do not count.
bool NestsTooDeep(const wxString& text, bool html)
{
    int depth = 0;
    const auto end = text.end();
    for (auto it = text.begin(); it != end; ++it) {
        if (*it != '<')
            continue;
        auto next = it + 1;
        if (next == end)
            break;
        if (*next == '/') {
            depth = std::max(0, depth - 1);
            continue;
        }
        if (*next == '!' || *next == '?')
            continue;
        wxString name;
        for (auto n = next; n != end && IsTagNameChar(*n) && name.length() < 16; ++n)
            name += wxTolower(*n);
        if (name.empty())
            continue;
        if (html && (name == "br" || name == "p" || name == "hr" || name == "img" || name == "li" ||
                     name == "meta" || name == "input" || name == "link"))
            continue;
        // A tag that closes itself ends with "/>".
        auto close = next;
        while (close != end && *close != '>')
            ++close;
        if (close != end && *(close - 1) == '/')
            continue;
        if (++depth > kMaxTagDepth)
            return true;
    }
    return false;
}

// Adds the keywords of HTML 4.01 to the colour database once per run.
void AddHtmlColours()
{
    static bool added = false;
    if (added || wxTheColourDatabase == nullptr)
        return;
    added = true;
    static const struct
    {
        const char* name;
        unsigned char r, g, b;
    } colours[] = {
        {"aqua", 0, 255, 255},     {"black", 0, 0, 0},     {"blue", 0, 0, 255},      {"fuchsia", 255, 0, 255},
        {"gray", 128, 128, 128},   {"green", 0, 128, 0},   {"lime", 0, 255, 0},      {"maroon", 128, 0, 0},
        {"navy", 0, 0, 128},       {"olive", 128, 128, 0}, {"purple", 128, 0, 128},  {"red", 255, 0, 0},
        {"silver", 192, 192, 192}, {"teal", 0, 128, 128},  {"white", 255, 255, 255}, {"yellow", 255, 255, 0},
    };
    for (const auto& c : colours)
        wxTheColourDatabase->AddColour(c.name, wxColour(c.r, c.g, c.b));
}

void AddParagraph(wxRichTextBuffer& buffer, wxString text)
{
    text.Trim(true).Trim(false);
    if (!text.empty())
        buffer.AddParagraph(text);
}

// Pictures in rich text are decoded by the toolkit as it lays the text out,
// outside the picture store: only PNG (15) and JPEG (17) pictures whose
// headers state a size within the store's limits are kept.
bool IsAcceptablePicture(int type, const std::string& bytes)
{
    const vnPictureHeader header = vnPictureHeader::Read(bytes);
    const auto expected = type == 15 ? vnPictureHeader::Format::Png
                          : type == 17 ? vnPictureHeader::Format::Jpeg
                                       : vnPictureHeader::Format::Unknown;
    return expected != vnPictureHeader::Format::Unknown && header.format == expected && header.fault.empty() &&
           header.sized && header.width <= vnImageManager::kMaxSide && header.height <= vnImageManager::kMaxSide &&
           vnImageManager::IsAcceptableSize(static_cast<int>(header.width), static_cast<int>(header.height));
}

wxString SaveXml(wxRichTextBuffer& buffer)
{
    wxString out;
    wxStringOutputStream stream(&out);
    wxRichTextXMLHandler handler;
    handler.SaveFile(&buffer, stream);
    return out;
}

} // namespace

// ---- vnText ----

vnText::vnText(const RealRect& rectangle, const wxString& text) : vnResizeableBox(rectangle)
{
    Store(text);
}

bool vnText::CheckRichText(const wxString& xml, wxString& checked)
{
    static const RichTextChecker checker(&IsAcceptablePicture);
    std::wstring out;
    if (xml.empty() || !checker.Check(xml.ToStdWstring(), out))
        return false;
    checked = wxString(out);
    return true;
}

void vnText::Store(const wxString& newText)
{
    wxString checked;
    richText = CheckRichText(newText, checked);
    text = richText ? checked : newText;
}

void vnText::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitText(*this, self);
}

wxString vnText::GetTypeName() const
{
    return TranslatedTypeName("text");
}

void vnText::SetDisplayProperties(const vnDisplayProperties& properties)
{
    vnResizeableBox::SetDisplayProperties(properties);
    ApplyTextStyle(displayProperties.GetTextFont(GetDisplayKind()),
                   displayProperties.GetTextColour(GetDisplayKind()));
}

void vnText::SetText(const wxString& newText)
{
    wxString trimmed = newText;
    trimmed.Trim(true).Trim(false);
    // HTML nested too deep to convert stays as it is.
    if (trimmed.StartsWith("<html>") && !NestsTooDeep(trimmed, true))
        trimmed = ConvertHtml(trimmed);
    Store(trimmed);
}

void vnText::ApplyTextStyle(const wxFont& font, const wxColour& colour)
{
    wxRichTextAttr style;
    if (font.IsOk())
        style.SetFont(font);
    if (colour.IsOk())
        style.SetTextColour(colour);
    if (!richText)
        return;
    wxRichTextBuffer buffer;
    wxStringInputStream in(text);
    wxRichTextXMLHandler handler;
    // A text that is no rich text stays as it is rather than being lost, and
    // tells nobody: the XML reader's complaints are not for the user.
    {
        wxLogNull quiet;
        if (!handler.LoadFile(&buffer, in))
            return;
    }
    buffer.SetBasicStyle(style);
    Store(SaveXml(buffer));
}

wxString vnText::ConvertHtml(const wxString& html)
{
    wxLogNull quiet;
    HTMLParser parser;
    parser.Convert(html);
    return SaveXml(parser.GetResult());
}

// ---- HTML reader ----

vnText::HTMLParser::HTMLParser() : wxHtmlWinParser(nullptr), dc(std::make_unique<wxMemoryDC>())
{
    SetDC(dc.get());
    AddTagHandler(new BTagHandler(*this));
    AddTagHandler(new ITagHandler(*this));
    AddTagHandler(new PTagHandler(*this));
    AddTagHandler(new SpanTagHandler(*this));
    AddTagHandler(new UTagHandler(*this));
    AddHtmlColours();
}

vnText::HTMLParser::~HTMLParser() = default;

void vnText::HTMLParser::Convert(const wxString& html)
{
    delete Parse(html);
    // Text after the last styled tag is added too.
    AddParagraph(result, TakeText());
}

wxString vnText::HTMLParser::TakeText()
{
    wxString taken;
    taken.swap(pending);
    taken.Replace("\n", "");
    return taken;
}

wxFSFile* vnText::HTMLParser::OpenURL(wxHtmlURLType, const wxString&) const
{
    ++refused;
    return nullptr;
}

void vnText::HTMLParser::AddText(const wxString& txt)
{
    pending += txt;
}

void vnText::TagHandler::FlushText(const wxString& text)
{
    AddParagraph(parser.GetResult(), text);
}

bool vnText::TagHandler::HandleStyled(const wxHtmlTag& tag, const wxRichTextAttr& style)
{
    FlushText(parser.TakeText());
    parser.GetResult().BeginStyle(style);
    ParseInner(tag);
    FlushText(parser.TakeText());
    parser.GetResult().EndStyle();
    return true;
}

bool vnText::BTagHandler::HandleTag(const wxHtmlTag& tag)
{
    wxRichTextAttr style;
    style.SetFontWeight(wxFONTWEIGHT_BOLD);
    return HandleStyled(tag, style);
}

bool vnText::ITagHandler::HandleTag(const wxHtmlTag& tag)
{
    wxRichTextAttr style;
    style.SetFontStyle(wxFONTSTYLE_ITALIC);
    return HandleStyled(tag, style);
}

bool vnText::UTagHandler::HandleTag(const wxHtmlTag& tag)
{
    wxRichTextAttr style;
    style.SetFontUnderlined(true);
    return HandleStyled(tag, style);
}

bool vnText::PTagHandler::HandleTag(const wxHtmlTag& tag)
{
    wxRichTextAttr style;
    if (tag.HasParam("ALIGN")) {
        const wxString align = tag.GetParam("ALIGN");
        if (align == "left")
            style.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
        else if (align == "center")
            style.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
        else if (align == "right")
            style.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    }
    return HandleStyled(tag, style);
}

bool vnText::SpanTagHandler::HandleTag(const wxHtmlTag& tag)
{
    wxRichTextAttr style;
    if (tag.HasParam("STYLE")) {
        const wxArrayString declarations = wxSplit(tag.GetParam("STYLE"), ';', '\0');
        for (const wxString& declaration : declarations) {
            const int colon = declaration.Find(':');
            if (colon == wxNOT_FOUND)
                continue;
            wxString name = declaration.Left(colon), value = declaration.Mid(colon + 1);
            name.Trim(true).Trim(false);
            value.Trim(true).Trim(false);
            if (name == "font-family") {
                if (value.length() >= 2)
                    style.SetFontFaceName(value.Mid(1, value.length() - 2));
            } else if (name == "font-size") {
                long size = 0;
                if (value.length() > 2 && value.Left(value.length() - 2).ToLong(&size) && size > 0 &&
                    size <= kMaxFontSize)
                    style.SetFontSize(static_cast<int>(size));
            } else if (name == "color") {
                const wxColour named = wxTheColourDatabase ? wxTheColourDatabase->Find(value) : wxColour();
                if (named.IsOk()) {
                    style.SetTextColour(named);
                    continue;
                }
                const int first = value.Find('\''), last = value.Find('\'', true);
                if (first == wxNOT_FOUND || last <= first + 1)
                    continue;
                const wxString digits = value.Mid(first + 1, last - first - 1);
                unsigned long number = 0;
                if (!digits.ToULong(&number, 16))
                    continue;
                const wxColour parsed("#" + digits);
                if (parsed.IsOk())
                    style.SetTextColour(parsed);
            }
        }
    }
    return HandleStyled(tag, style);
}
