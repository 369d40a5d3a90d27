/*
 * Writes XML piece by piece to a text stream, holding only the state needed to finish what is
 * open. StartElement leaves its tag unclosed so that attributes can follow; the first child, text,
 * CDATA section or comment closes it through CloseStartTag. EndElement then restores the parent's
 * name and indentation, so calls have to nest: start, attributes, content, end.
 */
#include "wxext/wxXmlOutputStream.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

constexpr int kNumberDigits = 10;

} // namespace

wxXmlOutputStream::wxXmlOutputStream(wxTextOutputStream& stream, const wchar_t* version,
                                     const wchar_t* encoding)
    : m_stream(stream)
{
    const wxString v = version ? wxString(version) : wxString();
    const wxString e = encoding ? wxString(encoding) : wxString();
    Write("<?xml version=\"" + v + "\" encoding=\"" + e + "\"?>\n");
}

void wxXmlOutputStream::StartElement(const wxString& name)
{
    // Has to come first: closing the parent's tag deepens m_indent, which this element's own line
    // uses.
    CloseStartTag();
    // m_name holds the innermost element and the array its ancestors. The root pushes the empty
    // initial name, which its EndElement pops again.
    m_openNames.Add(m_name);
    m_name = name;
    Write(m_indent + "<" + name);
    m_startTagClosed = false;
}

void wxXmlOutputStream::WriteAttribute(const wxString& name, long value)
{
    if (m_startTagClosed)
        return;
    Write(wxString::Format(" %s=\"%ld\"", name, value));
}

void wxXmlOutputStream::WriteAttribute(const wxString& name, unsigned long value)
{
    if (m_startTagClosed)
        return;
    Write(wxString::Format(" %s=\"%lu\"", name, value));
}

void wxXmlOutputStream::WriteAttribute(const wxString& name, double value)
{
    if (m_startTagClosed)
        return;
    Write(" " + name + "=\"");
    // Goes through the virtual WriteNumber, so a subclass that overrides it changes these
    // attributes too, while WriteExactAttribute formats on its own.
    WriteNumber(value);
    Write("\"");
}

void wxXmlOutputStream::WriteExactAttribute(const wxString& name, double value)
{
    if (m_startTagClosed)
        return;
    // The largest double has 309 digits before the point; with sign, point and ten decimals that
    // makes 321 characters, which fit.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, kNumberDigits);
    // The ten-decimal text stays only if it parses back to the same double: 0.1 is kept as
    // 0.1000000000, while 1e-12 gives 0.0000000000, reads back as 0 and is written as 1e-12.
    double back = 0;
    if (result.ec != std::errc() || std::from_chars(buffer, result.ptr, back).ec != std::errc() || back != value)
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec == std::errc())
        Write(" " + name + "=\"" + wxString::FromAscii(buffer, static_cast<size_t>(result.ptr - buffer)) + "\"");
}

void wxXmlOutputStream::WriteAttribute(const wxString& name, const wxString& value)
{
    if (m_startTagClosed)
        return;
    // A value such as a"b goes between apostrophes unchanged; if it holds both kinds of quote, its
    // apostrophes are escaped.
    const wxChar quote = ChooseQuote(value);
    Write(" " + name + "=" + wxString(quote) + EscapeAttribute(value, quote) + wxString(quote));
}

void wxXmlOutputStream::WriteRawAttribute(const wxString& name, const wxString& escapedValue)
{
    if (m_startTagClosed)
        return;
    Write(" " + name + "=\"" + escapedValue + "\"");
}

void wxXmlOutputStream::WriteAttribute(const wxString& name, const wchar_t* value)
{
    // A null value gives an attribute with an empty value rather than none.
    WriteAttribute(name, value ? wxString(value) : wxString());
}

void wxXmlOutputStream::EndElement()
{
    // An element without content never deepened the indentation, so only the other branch removes
    // a tab. Setting the flag here also describes the parent, whose start tag was closed when this
    // element began.
    if (!m_startTagClosed) {
        Write("/>\n");
        m_startTagClosed = true;
    } else {
        Write("</" + m_name + ">\n");
        if (!m_indent.empty())
            m_indent.RemoveLast();
    }
    if (m_openNames.empty()) {
        m_name.clear();
    } else {
        m_name = m_openNames.Last();
        m_openNames.RemoveAt(m_openNames.size() - 1);
    }
}

void wxXmlOutputStream::WriteText(const wxString& text)
{
    CloseStartTag();
    // No line break is added after the text, as it would become part of the element's content.
    Write(m_indent + Escape(text));
}

void wxXmlOutputStream::WriteCData(const wxString& text)
{
    CloseStartTag();
    Write(m_indent + "<![CDATA[" + SplitCDataEnd(text) + "]]>\n");
}

void wxXmlOutputStream::WriteComment(const wxString& text)
{
    CloseStartTag();
    Write(m_indent + "<!--" + SafeCommentText(text) + "-->\n");
}

void wxXmlOutputStream::WriteCommentBanner(const wxString& title, const wxString& fill, int count)
{
    wxString side;
    for (int i = 0; i < count; ++i)
        side += fill;
    // With title "A", fill "=" and count 3 the line is "=== A ===", nine characters, so the rule
    // repeats the fill nine times. The widths match when the fill is a single character.
    const wxString line = side + " " + title + " " + side;
    wxString rule;
    for (size_t i = 0; i < line.length(); ++i)
        rule += fill;
    WriteComment(rule);
    WriteComment(line);
    WriteComment(rule);
}

void wxXmlOutputStream::WriteNumber(double x)
{
    // to_chars ignores the locale, so a point separates the decimals whatever
    // the user's settings; the text equals printf's "%.10f" in the C locale,
    // except that a number too small to show is written as zero without a
    // sign: a place beside it written to the last digit may be a rounding
    // either side of zero, and a figure written twice reads the same.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, kNumberDigits);
    if (result.ec != std::errc())
        return;
    const char* start = buffer;
    // For example, -0.00000000001 is formatted as "-0.0000000000"; as only zeros and the point
    // follow the sign, the output starts one character later.
    if (buffer[0] == '-' && std::all_of(buffer + 1, result.ptr, [](char c) { return c == '0' || c == '.'; }))
        ++start;
    Write(wxString::FromAscii(start, static_cast<size_t>(result.ptr - start)));
}

void wxXmlOutputStream::CloseStartTag()
{
    // An already closed tag is left alone, so each content method can call this first. The tab is
    // added once per element with content, which EndElement relies on.
    if (m_startTagClosed)
        return;
    Write(">\n");
    m_startTagClosed = true;
    m_indent += '\t';
}

wxString wxXmlOutputStream::Escape(const wxString& text)
{
    wxString out = text;
    // The ampersand goes first: replaced later, it would turn a fresh "&lt;" into "&amp;lt;".
    out.Replace("&", "&amp;");
    out.Replace("<", "&lt;");
    out.Replace(">", "&gt;");
    out.Replace("\"", "&quot;");
    out.Replace("'", "&apos;");
    return out;
}

wxChar wxXmlOutputStream::ChooseQuote(const wxString& value)
{
    return value.Find('"') == wxNOT_FOUND ? wxChar('"') : wxChar('\'');
}

wxString wxXmlOutputStream::EscapeAttribute(const wxString& value, wxChar quote)
{
    wxString out;
    out.reserve(value.length());
    for (const wxUniChar c : value) {
        switch (c.GetValue()) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            // Only the quote that encloses the value has to be escaped; the other kind can stand
            // as it is.
            if (c == quote)
                out += quote == '"' ? "&quot;" : "&apos;";
            else
                out += c;
        }
    }
    return out;
}

wxString wxXmlOutputStream::SplitCDataEnd(const wxString& text)
{
    wxString out = text;
    // The first section ends after "]]" and the next begins with ">", so "a]]>b" becomes
    // "a]]]]><![CDATA[>b" and a parser reads the original text again.
    out.Replace("]]>", "]]]]><![CDATA[>");
    return out;
}

wxString wxXmlOutputStream::SafeCommentText(const wxString& text)
{
    wxString out = text;
    // Each pass leaves "- -" where "--" stood; repeat until no pair is left
    // (a run of three hyphens needs two passes).
    while (out.Find("--") != wxNOT_FOUND)
        out.Replace("--", "- -");
    // A hyphen at the end would join the closing "-->" and form "--->", which XML does not allow.
    if (out.EndsWith("-"))
        out += ' ';
    return out;
}
