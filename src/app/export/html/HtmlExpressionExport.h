#pragma once
// Writes a document as a self-contained web page: a picture of a marked
// region of the drawing, then a table of the chosen results, one row each
// with its caption, a clickable cell per output form (MathML and the algebra
// systems' syntaxes) and a picture of the result as a formula. A click shows
// the result in that form in a box under the row.
//
// Files: the page D/F (UTF-8), and beside it the folder D/N_images (N is F
// without its extension) with "screenshot.png", "row<k>.png" per row and the
// icons of the shown forms. Nothing is written outside that folder and the
// page; every document text is escaped for where it lands (HTML text,
// attribute, script string inside an attribute, URL).
//
// Made by the HTML region mode once the region is marked; lives for one
// export.

#include <array>
#include <set>
#include <string>

#include <wx/filename.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "doc/vnExportSettings.h"

class vnDrawView;
class vnResult;

class HtmlExpressionExport
{
public:
    // Over this many rows a progress dialog follows the writing.
    static constexpr int kProgressRows = 20;

    HtmlExpressionExport(vnDrawView* view, const vnHtmlSettings& settings, const wxRect& region);

    // Builds the page and writes every file. False, after telling the user
    // why, when the page was not written (a missing or unwritable folder).
    bool Write();

    // The page built so far.
    const std::wstring& GetPage() const { return m_page; }
    // Off: the page text is built without writing pictures or icons (their
    // names are the same).
    void SetWritePictures(bool on) { m_writePictures = on; }
    // Where the form icons are copied from (default: the program's html
    // resource folder).
    void SetIconFolder(const wxString& folder) { m_iconFolder = folder; }
    // The folder of the page's pictures: D/N_images/.
    wxFileName GetImagesFolder() const;

    // The pieces of the page, in the order Write calls them.
    void WriteHead();
    void WriteScreenshot();
    void WriteExpressionTable();
    void WriteRow(const vnResult& result, int row);
    // The result drawn as a formula into row<k>.png; the picture's file.
    wxFileName WriteRowImage(const vnResult& result, int row);
    // Copies the form's icon into the images folder (once per export); its
    // file name, empty for a form without icon.
    wxString CopyFormIcon(const wxString& form);
    // Content, presentation and both, in that order.
    std::array<std::wstring, 3> GetMathMLTexts(const vnResult& result) const;
    // The result's value (in radians) in the form's syntax; empty for an
    // unknown form.
    std::wstring GetFormText(const vnResult& result, const wxString& form) const;
    // The outputs entry of the result, when there is one.
    bool FindOutput(const std::wstring& name, vnExportSettings::Entry& entry) const;
    // Writes the page (through a temporary file); false when it could not.
    bool WriteFile();

    // The icon file of a form; empty for a form without one.
    static wxString IconOf(const wxString& form);
    // &, <, >, " and ' as character references: safe in text and in quoted
    // attributes.
    static std::wstring EscapeHtml(const std::wstring& text);
    // A text inside a double-quoted script string: backslash, quotes and
    // line breaks as escapes, and < and > as \x3C and \x3E so that no tag
    // can close around it.
    static std::wstring EscapeForScript(const std::wstring& text);
    // A script string argument inside an HTML attribute: script escaping,
    // then attribute escaping.
    static std::wstring ScriptArgument(const std::wstring& text);
    // One path segment of a relative URL: UTF-8, everything but letters,
    // digits and "-._~" percent-encoded.
    static std::wstring UrlSegment(const std::wstring& text);
    // A header or footer text: the line-break marker (backslash, n) becomes
    // "<br/>" (or, in a text with a closing tag, is dropped); the tags b, i,
    // u, em, strong, br, p and span without attributes are kept, everything
    // else is shown as text.
    static std::wstring TextToHtml(const std::wstring& text);

private:
    // The relative URL of a file in the images folder.
    std::wstring ImageUrl(const wxString& file) const;
    // The images folder, made when missing; false when it cannot be.
    bool MakeImagesFolder() const;
    void Refuse(const wxString& message) const;

    vnHtmlSettings m_settings;
    vnDrawView* m_view;
    std::wstring m_page;
    wxRect m_region;
    bool m_writePictures = true;
    wxString m_iconFolder;
    std::set<wxString> m_copiedIcons;
};
