#pragma once
// A box of formatted text. Its text is a rich-text document in the toolkit's
// rich-text XML form; text that arrives as a small subset of HTML (beginning
// with "<html>") is converted into that form once, by the box's own HTML
// reader, which never opens a file or URL. A change of the text font or
// colour rewrites the stored text with the new basic style.

#include <memory>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/html/htmlpars.h>
#include <wx/html/winpars.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/string.h>

#include "doc/items/vnResizeableBox.h"

class wxMemoryDC;

class vnText : public vnResizeableBox
{
public:
    class HTMLParser;
    class TagHandler;
    class BTagHandler;
    class ITagHandler;
    class UTagHandler;
    class PTagHandler;
    class SpanTagHandler;

    // Rich text is kept checked (CheckRichText); any other text as given.
    explicit vnText(const RealRect& rectangle, const wxString& text = wxString());

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    // Takes the record, then restyles the text with its text font and colour.
    void SetDisplayProperties(const vnDisplayProperties& properties) override;
    int GetDisplayKind() const override { return 6; }
    int GetCategory() const override { return 10; }
    wxString GetTypeName() const override;

    const wxString& GetText() const { return text; }
    // Whether the stored text is checked rich text, which alone the
    // toolkit's rich-text reader may be given.
    bool IsRichText() const { return richText; }
    // Stores the text trimmed; an HTML text is stored converted, rich text
    // checked.
    void SetText(const wxString& newText);
    // Rewrites the stored rich text with the font and colour as its basic
    // style; an empty text, or one that does not read as rich text, stays.
    void ApplyTextStyle(const wxFont& font, const wxColour& colour);

    // Rich-text XML checked and normalised for the toolkit's reader: invalid
    // values and misplaced elements dropped, pictures kept only as PNG or
    // JPEG within the picture store's limits. False when the text is no rich
    // text at all.
    static bool CheckRichText(const wxString& xml, wxString& checked);

    // The HTML text as rich-text XML.
    static wxString ConvertHtml(const wxString& html);

private:
    // Stores checked rich text, or the text as given when it is none.
    void Store(const wxString& newText);

    wxString text;
    bool richText = false;
};

// Reads HTML into a rich-text buffer: its tag handlers begin and end styles
// and add the character data met in between as paragraphs. Every URL the
// toolkit's own handlers ask for (pictures, links, style sheets) is refused.
class vnText::HTMLParser : public wxHtmlWinParser
{
public:
    HTMLParser();
    ~HTMLParser() override;

    // Parses the text into the result buffer, adding what is still pending
    // at the end.
    void Convert(const wxString& html);
    // The pending text without its line feeds; the pending text is emptied.
    wxString TakeText();
    wxRichTextBuffer& GetResult() { return result; }
    // Opens nothing.
    wxFSFile* OpenURL(wxHtmlURLType type, const wxString& url) const override;
    int GetRefusedCount() const { return refused; }

protected:
    void AddText(const wxString& txt) override;

private:
    wxString pending;
    wxRichTextBuffer result;
    std::unique_ptr<wxMemoryDC> dc;
    mutable int refused = 0;
};

class vnText::TagHandler : public wxHtmlTagHandler
{
public:
    explicit TagHandler(HTMLParser& parser) : parser(parser) {}

    // Adds the text, trimmed, as a paragraph under the styles begun; nothing
    // when it is empty.
    void FlushText(const wxString& text);

protected:
    // Flushes, begins the style, parses the content, flushes, ends it.
    bool HandleStyled(const wxHtmlTag& tag, const wxRichTextAttr& style);

    HTMLParser& parser;
};

class vnText::BTagHandler : public TagHandler
{
public:
    using TagHandler::TagHandler;
    wxString GetSupportedTags() override { return "B"; }
    bool HandleTag(const wxHtmlTag& tag) override;
};

class vnText::ITagHandler : public TagHandler
{
public:
    using TagHandler::TagHandler;
    wxString GetSupportedTags() override { return "I"; }
    bool HandleTag(const wxHtmlTag& tag) override;
};

class vnText::UTagHandler : public TagHandler
{
public:
    using TagHandler::TagHandler;
    wxString GetSupportedTags() override { return "U"; }
    bool HandleTag(const wxHtmlTag& tag) override;
};

class vnText::PTagHandler : public TagHandler
{
public:
    using TagHandler::TagHandler;
    wxString GetSupportedTags() override { return "P"; }
    bool HandleTag(const wxHtmlTag& tag) override;
};

class vnText::SpanTagHandler : public TagHandler
{
public:
    using TagHandler::TagHandler;
    wxString GetSupportedTags() override { return "SPAN"; }
    bool HandleTag(const wxHtmlTag& tag) override;
};
