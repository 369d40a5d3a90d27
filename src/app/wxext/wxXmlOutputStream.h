#pragma once
// Streaming XML writer of documents, settings, undo snapshots, clipboard XML and
// view state. It keeps no tree, only the open element names, the indentation and
// whether the innermost start tag still waits for its ">". Layout: tab
// indentation, "/>" for empty elements, end tags at column 0, text on its own
// line followed directly by its end tag.

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/txtstrm.h>

class wxXmlOutputStream
{
public:
    // Writes the declaration line; null version or encoding count as empty.
    wxXmlOutputStream(wxTextOutputStream& stream, const wchar_t* version, const wchar_t* encoding);
    // Writes nothing: the caller ends every element it started.
    virtual ~wxXmlOutputStream() = default;

    void StartElement(const wxString& name);
    // Attributes are written only while the innermost start tag is open; one
    // after content or before the first element is dropped.
    void WriteAttribute(const wxString& name, long value);
    void WriteAttribute(const wxString& name, int value) { WriteAttribute(name, static_cast<long>(value)); }
    void WriteAttribute(const wxString& name, unsigned long value);
    void WriteAttribute(const wxString& name, double value);
    // A number that must read back as itself (a variable's value): as
    // WriteNumber writes it when that text reads back to the same number,
    // else the shortest text that does.
    void WriteExactAttribute(const wxString& name, double value);
    void WriteAttribute(const wxString& name, const wxString& value);
    void WriteAttribute(const wxString& name, const wchar_t* value);
    // A value the caller escaped already (no double quote left unescaped),
    // written between double quotes as it stands.
    void WriteRawAttribute(const wxString& name, const wxString& escapedValue);
    void EndElement();

    void WriteText(const wxString& text);
    void WriteCData(const wxString& text);
    void WriteComment(const wxString& text);
    // Three comments: a rule of fill, "fill x count title fill x count", the rule.
    void WriteCommentBanner(const wxString& title, const wxString& fill, int count);

    // "%.10f" with a point as decimal separator.
    virtual void WriteNumber(double x);

    wxString GetIndent() const { return m_indent; }

    // Text content escaping: & < > " and the apostrophe.
    static wxString Escape(const wxString& text);
    // The double quote, or the apostrophe when the value holds a double quote.
    static wxChar ChooseQuote(const wxString& value);
    // An attribute value as written between the quote: "&", "<" and the quote
    // itself become entities, tab and line breaks character references (a
    // parser would otherwise turn them into blanks).
    static wxString EscapeAttribute(const wxString& value, wxChar quote);
    // "]]>" inside a CDATA text is split over two sections.
    static wxString SplitCDataEnd(const wxString& text);
    // "--" inside a comment becomes "- -"; a final "-" gets a blank after it.
    static wxString SafeCommentText(const wxString& text);

protected:
    void CloseStartTag();

private:
    void Write(const wxString& text) { m_stream.WriteString(text); }

    wxTextOutputStream& m_stream;
    wxString m_name;
    wxArrayString m_openNames;
    bool m_startTagClosed = true;
    wxString m_indent;
};
