/*
 * Builds an HTML page in memory from a drawing and its chosen results, and saves it next to a
 * folder of PNG pictures. Write prepares the folders, then has the head, the screenshot, the
 * footer text and the expression table appended to m_page in page order, and puts the text on disk
 * last. The cells of a table row call the page script's expand function, so the ids and class
 * names written here have to agree with the script and the style sheet. Names and texts go through
 * the escaping methods before they join the page.
 */
#include "export/html/HtmlExpressionExport.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/wfstream.h>

#include "doc/eval/vnResult.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/vnDoc.h"
#include "draw/AngleMode.h"
#include "draw/LabelBox.h"
#include "draw/vnValueRef.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "export/vnDataObjectFactory.h"
#include "view/images/OutputLabel.h"
#include "view/vnDrawView.h"
#include "wxext/vnAppServices.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxGCDCEx.h"

namespace {

// Display kind whose line width is the margin around a row's picture.
constexpr int kSelectionKind = 7;
// The box the drawing's picture is shown in, and the widest it is shown.
constexpr int kScreenshotBox = 810;
constexpr int kScreenshotWidth = 800;
// Row pictures larger than this on a side are not drawn.
constexpr int kMaxPictureSide = 20000;

// The page's script. An HTML parser ends a script at "</", so none is
// written in it: the regular expression names "<" by its code.
const wchar_t* const kScript[] = {
    L"\tfunction expand(src, id, str, clickedRow, mathml_type) \n",
    L"\t{ \n",
    L"\t\tvar i = src.substring(src.length - 1); \n",
    L"\t\tvar source_name = src.replace(/[0-9]+$/, ''); \n",
    L"\t\ts = new String(str); \n",
    L"\t\ts = s.replace(/\\x3C/g, \"&lt;\"); \n",
    L"\t\ts = s.replace(/>/g, \"&gt; \"); \n",
    L"\t\ts = s.replace(/,/g, \", \"); \n",
    L"\t\ts = s.replace(/\\+/g, \" + \"); \n",
    L"\t\ts = s.replace(/\\*/g, \" * \"); \n",
    L"\t\tif (document.getElementById(id + \"_hidden\").value == (src + mathml_type)) \n",
    L"\t\t{ \n",
    L"\t\t\tdocument.getElementById(id).innerHTML = ''; \n",
    L"\t\t\tdocument.getElementById(id).className = 'NoExpression';\n\t",
    L"\t\t\tdocument.getElementById(src).className = 'unSelected';\n\t",
    L"\t\t\tdocument.getElementById(id + \"_hidden\").value = ''; \n\t",
    L"\t\t} \n",
    L"\t\telse \n",
    L"\t\t{ \n",
    L"\t\t\tvar row = document.getElementById(clickedRow); \n",
    L"\t\t\tcells=row.getElementsByTagName('td'); \n",
    L"\t\t\tfor (var j=0; j<cells.length; j++) { \n",
    L"\t\t\t\tif (cells[j].className == 'selectedExpression')  \n",
    L"\t\t\t\t\tcells[j].className = 'unSelected'; } \n",
    L"\t\t\tif (source_name == 'image')\n ",
    L"\t\t\t{ \n",
    L"\t\t\t\tdocument.getElementById(id).innerHTML = '<img src=\"' + s + '\"/>'; \n",
    L"\t\t\t} \n",
    L"\t\t\telse \n",
    L"\t\t\t{ \n",
    L"\t\t\t\tdocument.getElementById(id).innerHTML = s; \n",
    L"\t\t\t} \n",
    L"\t\t\tdocument.getElementById(id + \"_hidden\").value = (src + mathml_type); \n",
    L"\t\t\tdocument.getElementById(src).className = 'selectedExpression'; \n",
    L"\t\t\tdocument.getElementById(id).className = 'code'; \n",
    L"\t\t} \n",
    L"\t} \n",
};

// The class names code, NoExpression, selectedExpression and unSelected are also set by the
// script's expand function and written by WriteRow, so a renaming has to be made in all three
// places.
const wchar_t* const kStyle[] = {
    L".code \n",
    L"{ \n",
    L"\tfont-family: courier; \n",
    L"\tfont-size: 10pt; \n",
    L"\tborder: 2px solid #DEDADC; \n",
    L"\tmargin: 0px; \n",
    L"\tpadding: 6px; \n",
    L"} \n",
    L".NoExpression \n",
    L"{ \n",
    L"\tbackground-color: #ffffff; \n",
    L"\tpadding: 4px; \n",
    L"} \n",
    L".selectedExpression \n",
    L"{ \n",
    L"\tborder-right: 2px solid #DEDADC; \n",
    L"\tborder-left: 2px solid #DEDADC; \n",
    L"\tborder-top: 2px solid #DEDADC; \n",
    L"\ttext-align: center; \n",
    L"\tpadding: 4px; \n",
    L"\tvertical-align: middle; \n",
    L"} \n",
    L".unSelected \n",
    L"{ \n",
    L"\tborder-right: 2px solid #ffffff; \n",
    L"\tborder-left: 2px solid #ffffff; \n",
    L"\tborder-top: 2px solid #ffffff; \n",
    L"\ttext-align: center; \n",
    L"\tbackground-color: #ffffff; \n",
    L"\tpadding: 4px; \n",
    L"\tvertical-align: middle; \n",
    L"} \n",
    L"div img {\n",
    L"\tvertical-align:middle;\n",
    L"\tmargin:0 auto;\n",
    L"}\n",
    L".mathLink {\tfont-size: 8pt; } \n",
    L".mathLink a {\tcolor: #666; }\t \n",
    L".name { font-weight: bold; text-align:center; }\t \n",
    L"body \n",
    L"{ \n",
    L"\tfont-family: 'Trebuchet MS', 'Lucida Grande', Arial, Helvetica, sans-serif; \n",
    L"\tfont-size: 12pt; \n",
    L"} \n",
    L".Heading {\n",
    L"\tfont-family: 'Trebuchet MS', 'Lucida Grande', Arial, Helvetica, sans-serif;\n",
    L"\tfont-size: 17pt;\n",
    L"\tcolor: #082642;\n",
    L"\ttext-align: center;\n",
    L"\tfont-weight: bold;\n",
    L"\twidth: 800;\n",
    L"}\n",
};

std::wstring Number(int n)
{
    return std::to_wstring(n);
}

// Whether the text at `at` is an allowed tag: <name>, </name> or <name/>
// (<br /> too), the name one of the kept ones in any case. Its length then.
size_t KeptTagLength(const std::wstring& text, size_t at)
{
    static const wchar_t* const kept[] = {L"b", L"i", L"u", L"em", L"strong", L"br", L"p", L"span"};
    size_t pos = at + 1;
    const bool closing = pos < text.size() && text[pos] == L'/';
    if (closing)
        ++pos;
    // Only letters belong to the name, so "<h1>" yields "h", which is not on the list, and "<b1>"
    // yields "b" but then fails at the "1" where ">" is expected.
    size_t end = pos;
    while (end < text.size() &&
           ((text[end] >= L'a' && text[end] <= L'z') || (text[end] >= L'A' && text[end] <= L'Z')))
        ++end;
    std::wstring name = text.substr(pos, end - pos);
    for (wchar_t& c : name)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    bool known = false;
    for (const wchar_t* k : kept)
        known = known || name == k;
    // Zero tells TextToHtml that this "<" is ordinary text.
    if (!known)
        return 0;
    // Spaces and one slash may follow the name of an opening tag, nothing else: "<br />" gives
    // length 6, while a tag with attributes is refused and shown as text. A closing tag needs its
    // ">" right after the name.
    if (!closing) {
        while (end < text.size() && text[end] == L' ')
            ++end;
        if (end < text.size() && text[end] == L'/')
            ++end;
    }
    if (end < text.size() && text[end] == L'>')
        return end + 1 - at;
    return 0;
}

} // namespace

// The view may be null: the screenshot and the table test for it and are then left out or written
// without a size. A view that is given must outlive this object's use.
HtmlExpressionExport::HtmlExpressionExport(vnDrawView* view, const vnHtmlSettings& settings,
                                           const wxRect& region)
    : m_settings(settings), m_view(view), m_region(region)
{
    // Without application services the icons are looked for under the executable's own folder.
    if (const vnAppServices* app = vnAppServices::Get())
        m_iconFolder = app->GetResourcePath("html/");
    else
        m_iconFolder = GetExecutableFolder() + "res/html/";
}

// ==== Escaping ====

std::wstring HtmlExpressionExport::EscapeHtml(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size() + text.size() / 8);
    // Each character is replaced once, so the "&" of an entity just written is not escaped again.
    // The single quote matters as well as the double one, because WriteRow puts its onclick
    // attributes in single quotes.
    for (const wchar_t c : text)
        switch (c) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        case L'\'':
            out += L"&#39;";
            break;
        default:
            out += c;
        }
    return out;
}

// Makes a text fit inside a quoted script string. Angle brackets become hex escapes, so the
// literal holds no markup while the script still sees the characters themselves.
std::wstring HtmlExpressionExport::EscapeForScript(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size() + text.size() / 8);
    for (const wchar_t c : text)
        switch (c) {
        case L'\\':
            out += L"\\\\";
            break;
        case L'"':
            out += L"\\\"";
            break;
        case L'\'':
            out += L"\\'";
            break;
        case L'\n':
            out += L"\\n";
            break;
        case L'\r':
            out += L"\\r";
            break;
        case L'<':
            out += L"\\x3C";
            break;
        case L'>':
            out += L"\\x3E";
            break;
        // The line and paragraph separators end a line in older script engines and would break the
        // string literal there.
        case 0x2028:
            out += L"\\u2028";
            break;
        case 0x2029:
            out += L"\\u2029";
            break;
        default:
            // The remaining control characters get two hex digits, so a tab (0x09) becomes \x09.
            if (c < 0x20) {
                static const wchar_t hex[] = L"0123456789ABCDEF";
                out += L"\\x";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;
            }
        }
    return out;
}

// The script escapes have to be applied first and the HTML ones around them, since a browser
// decodes an attribute's entities before it runs the script. A double quote becomes \" and then
// \&quot;, which the browser turns back into \" and the script reads as a plain quote.
std::wstring HtmlExpressionExport::ScriptArgument(const std::wstring& text)
{
    return EscapeHtml(EscapeForScript(text));
}

// Percent-encodes the UTF-8 bytes, not the characters, so a space becomes %20 and an e with an
// acute accent %C3%A9. The slash is encoded too, which is why a path has to be passed one segment
// at a time.
std::wstring HtmlExpressionExport::UrlSegment(const std::wstring& text)
{
    static const char hex[] = "0123456789ABCDEF";
    const wxString wide(text);
    const wxScopedCharBuffer utf8 = wide.utf8_str();
    std::wstring out;
    for (size_t i = 0; i < utf8.length(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8.data()[i]);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                           byte == '~';
        if (plain) {
            out += static_cast<wchar_t>(byte);
        } else {
            out += L'%';
            out += static_cast<wchar_t>(hex[byte >> 4]);
            out += static_cast<wchar_t>(hex[byte & 0xF]);
        }
    }
    return out;
}

std::wstring HtmlExpressionExport::TextToHtml(const std::wstring& text)
{
    // A text that closes a tag lays out its own lines.
    const bool marked = text.find(L"</") != std::wstring::npos;
    std::wstring out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // The line break looked for is a typed backslash followed by the letter n, not a newline
        // character. In a text that closes a tag the pair is dropped without a trace.
        if (c == L'\\' && i + 1 < text.size() && text[i + 1] == L'n') {
            if (!marked)
                out += L"<br/>";
            ++i;
        } else if (c == L'\\' && i + 1 < text.size() && text[i + 1] == L'\\') {
            // The text fields keep a typed backslash doubled.
            out += L'\\';
            ++i;
        } else if (c == L'<') {
            // Where no kept tag starts, just the "<" is replaced here; the characters after it
            // then pass through the loop one by one and appear as text.
            const size_t length = KeptTagLength(text, i);
            if (length > 0) {
                // Written in a normal form, so that nothing of the original
                // but the tag's name passes.
                std::wstring tag = text.substr(i, length);
                std::wstring name;
                for (const wchar_t t : tag)
                    if ((t >= L'a' && t <= L'z') || (t >= L'A' && t <= L'Z'))
                        name += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(t)));
                // The shortest kept tag has three characters, so both tag[1] and tag[length - 2]
                // exist. "<BR>" comes out as "<br/>", "<B>" as "<b>" and "</P>" as "</p>".
                if (tag[1] == L'/')
                    out += L"</" + name + L">";
                else if (name == L"br" || tag[length - 2] == L'/')
                    out += L"<" + name + L"/>";
                else
                    out += L"<" + name + L">";
                // One less than the tag's length, because the loop's own step adds the last one.
                i += length - 1;
            } else {
                out += L"&lt;";
            }
        } else {
            // An ampersand is escaped like any other special character, so a typed "&lt;" shows on
            // the page as those four characters.
            out += EscapeHtml(std::wstring(1, c));
        }
    }
    return out;
}

// ==== Files and names ====

wxString HtmlExpressionExport::IconOf(const wxString& form)
{
    static const std::pair<const char*, const char*> icons[] = {
        {"MathML", "mathML.png"}, {"Maple", "maple.png"}, {"Mathematica", "mathematica.png"},
        {"Derive", "derive.png"}, {"Mupad", "mupad.png"}, {"TI-Nspire", "nspire.png"},
        {"Maxima", "maxima.png"}, {"text", "text.png"},   {"image", "image.png"},
    };
    // The comparison is exact, including case. An unlisted form gets an empty name, which
    // CopyFormIcon passes on and WriteRow turns into an empty picture address.
    for (const auto& [name, icon] : icons)
        if (form == name)
            return icon;
    return wxString();
}

// Derived from the page's own name, so pages in the same folder keep their pictures apart:
// "plot.html" gets "plot_images" beside it.
wxFileName HtmlExpressionExport::GetImagesFolder() const
{
    const wxFileName page = m_settings.GetFile();
    wxFileName folder;
    folder.AssignDir(page.GetPath(wxPATH_GET_VOLUME));
    folder.AppendDir(page.GetName() + "_images");
    return folder;
}

bool HtmlExpressionExport::MakeImagesFolder() const
{
    const wxFileName folder = GetImagesFolder();
    // This makes one level only, so the page's folder has to exist already; Write sees to that
    // first.
    return folder.DirExists() || folder.Mkdir(wxS_DIR_DEFAULT);
}

std::wstring HtmlExpressionExport::ImageUrl(const wxString& file) const
{
    const wxFileName folder = GetImagesFolder();
    const wxString name = folder.GetDirCount() > 0 ? folder.GetDirs().Last() : wxString();
    // The address is relative to the page, so the page and its images folder can be moved
    // together. The segments are encoded separately to keep the slashes between them, as in
    // "./plot_images/row0.png".
    return L"./" + UrlSegment(name.ToStdWstring()) + L"/" + UrlSegment(file.ToStdWstring());
}

void HtmlExpressionExport::Refuse(const wxString& message) const
{
    vnPrompts::Get().Message(message, _("Export Error"), wxOK | wxICON_ERROR, nullptr);
}

// Returns the icon's file name whether or not the copying works, so that the page's text does not
// depend on it. Nothing is copied for a form without an icon, with picture writing turned off, or
// for an icon handled before on this page.
wxString HtmlExpressionExport::CopyFormIcon(const wxString& form)
{
    const wxString icon = IconOf(form);
    if (icon.empty() || !m_writePictures || m_copiedIcons.count(icon) != 0)
        return icon;
    // Noted before the copy is tried, so a missing icon is reported once and not again for each
    // row.
    m_copiedIcons.insert(icon);
    wxFileName target = GetImagesFolder();
    target.SetFullName(icon);
    wxFileSystem files;
    // OpenFile hands the file object over to the caller, and the pointer frees it on each way out.
    std::unique_ptr<wxFSFile> source(files.OpenFile(m_iconFolder + icon));
    if (!source || !source->GetStream()) {
        wxLogWarning(_("The icon %s is missing."), icon);
        return icon;
    }
    wxFileOutputStream out(target.GetFullPath());
    if (out.IsOk())
        out.Write(*source->GetStream());
    return icon;
}

// ==== The page ====

bool HtmlExpressionExport::Write()
{
    const wxFileName page = m_settings.GetFile();
    const wxString folder = page.GetPath(wxPATH_GET_VOLUME);
    if (folder.empty()) {
        Refuse(_("The web page was not written: no folder was chosen."));
        return false;
    }
    if (!wxDirExists(folder)) {
        bool made = false;
        {
            // Keeps the toolkit's own error message back, since a failure is reported by Refuse
            // just below.
            wxLogNull quiet;
            made = wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        }
        if (!made) {
            Refuse(wxString::Format(_("The web page was not written: the folder %s could not be created."),
                                    folder));
            return false;
        }
    }
    // The images folder has to be there before WriteScreenshot and the table rows save into it.
    // The check of the name comes first because the folder's name is made from it.
    if (page.GetName().empty() || (m_writePictures && !MakeImagesFolder())) {
        Refuse(
            wxString::Format(_("The web page was not written: the folder %s cannot be written to."), folder));
        return false;
    }
    // Leftovers of an earlier run are cleared, so the same object can write its page again and
    // copies the icons afresh.
    m_page.clear();
    m_copiedIcons.clear();
    WriteHead();
    WriteScreenshot();
    m_page += L"<div>" + TextToHtml(m_settings.GetFooterText().ToStdWstring()) + L"</div>";
    WriteExpressionTable();
    m_page += L"</body></html>\n";
    // The page goes to disk after its pictures, so when this fails the pictures already saved stay
    // in the images folder.
    if (!WriteFile()) {
        Refuse(wxString::Format(_("The web page %s could not be written."), page.GetFullPath()));
        return false;
    }
    return true;
}

void HtmlExpressionExport::WriteHead()
{
    // The title is plain text and is used both for the window title and for the heading; the
    // header text below may hold the few tags that TextToHtml keeps.
    const std::wstring title = EscapeHtml(m_settings.GetPageTitle().ToStdWstring());
    m_page += L"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/><title>";
    m_page += title;
    m_page += L"</title><script>\n";
    // Script and style are written into the page itself, so the images folder is all it needs
    // beside it.
    for (const wchar_t* line : kScript)
        m_page += line;
    m_page += L"</script><style>";
    for (const wchar_t* line : kStyle)
        m_page += line;
    m_page += L"</style></head><body>\n";
    m_page += L"<div class=\"Heading\">" + title + L"</div>";
    m_page += L"<div>" + TextToHtml(m_settings.GetHeaderText().ToStdWstring()) + L"</div>";
}

void HtmlExpressionExport::WriteScreenshot()
{
    if (m_writePictures && m_view) {
        wxFileName file = GetImagesFolder();
        file.SetFullName("screenshot.png");
        m_view->ExportBitmap(file.GetFullPath(), wxGetDisplayPPI().x, vnDrawView::kImagePng, nullptr,
                             m_region);
    }
    // The file keeps the resolution it was written at; the page shows it at
    // the size the region had on screen, narrowed to fit the box.
    std::wstring size;
    // Asked for even when no picture is written, so the page's text comes out the same either way.
    // Without a view the size stays unusable and the attributes are left out.
    const wxSize pixels = m_view ? m_view->ExportImageSize(m_region, wxGetDisplayPPI().x, nullptr) : wxSize();
    if (pixels.x > 0 && pixels.y > 0) {
        // An empty region gives no width on screen, and the picture's own pixel width takes its
        // place.
        const int onScreen = m_region.width > 0 ? m_region.width : pixels.x;
        const int width = std::max(1, std::min(onScreen, kScreenshotWidth));
        // The height follows from the picture's proportions. A region 500 wide exported as 1000 x
        // 600 pixels is shown at 500 x 300; one 1600 wide exported as 1600 x 1200 is narrowed to
        // 800 x 600.
        const int height = std::max(1, int(std::lround(double(width) * pixels.y / pixels.x)));
        size = L" width=\"" + Number(width) + L"\" height=\"" + Number(height) + L"\"";
    }
    m_page += L"<div style=\"width:" + Number(kScreenshotBox) + L"px;text-align:center;\"><img src=\"" +
              ImageUrl("screenshot.png") + L"\"" + size +
              L" style=\"max-width:100%;height:auto;\" /></div>\n";
}

void HtmlExpressionExport::WriteExpressionTable()
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!doc)
        return;
    vnDoc::ResultMap measurements, expressions;
    doc->GetMeasurementsAndExpressions(measurements, expressions);
    const vnExportSettings::EntryMap& outputs = m_settings.GetOutputs();
    bool anyChosen = false;
    for (const auto& [name, entry] : outputs)
        anyChosen = anyChosen || entry.chosen;
    // With nothing chosen the page gets neither the heading nor an empty table.
    if (!anyChosen)
        return;

    // Counted ahead of the rows because the "Input" heading has to span one column for each shown
    // form.
    int shownForms = 0;
    for (const auto& [form, shown] : m_settings.GetOutputForms())
        shownForms += shown ? 1 : 0;
    m_page += L"<div class=\"Heading\">" + EscapeHtml(_("Expressions").ToStdWstring()) + L"</div>";
    m_page += L"<table width=\"800\" cellpadding=\"0\" cellspacing=\"0\">\n";
    m_page += L"<tr><th>Name</th><th colspan=\"" + Number(shownForms) + L"\">Input</th></tr>\n";

    // The pointers lead into the two local maps, which must stay unchanged until the last row is
    // written. Measurements come before expressions, and the position in this list becomes the row
    // number used in ids and file names.
    std::vector<const vnResult*> rows;
    for (const vnDoc::ResultMap* results : {&measurements, &expressions})
        for (const auto& [name, result] : *results) {
            vnExportSettings::Entry entry;
            if (FindOutput(name.ToStdWstring(), entry) && entry.chosen)
                rows.push_back(&result);
        }
    std::unique_ptr<wxProgressDialog> progress;
    // Drawing the row pictures is what the progress window covers, so it is left out when no
    // pictures are written or the rows are few.
    if (m_writePictures && static_cast<int>(rows.size()) > kProgressRows)
        progress = std::make_unique<wxProgressDialog>(
            _("Html Export"), _("Writing the web page..."), static_cast<int>(rows.size()),
            m_view ? m_view->GetFrame() : nullptr, wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_SMOOTH);
    for (size_t k = 0; k < rows.size(); ++k) {
        WriteRow(*rows[k], static_cast<int>(k));
        // Counting from one lets the last row reach the maximum, at which the window hides itself.
        if (progress)
            progress->Update(static_cast<int>(k + 1));
    }
    m_page += L"</table>\n";
}

void HtmlExpressionExport::WriteRow(const vnResult& result, int row)
{
    const wxFileName picture = WriteRowImage(result, row);
    const std::wstring k = Number(row);
    // For row 3, "prerow3" is the line of cells, "row3" the box below it that shows the chosen
    // text, and "row3_hidden" a field that remembers which cell is open. The script finds all of
    // them by these ids.
    const std::wstring rowId = L"row" + k;
    const std::wstring preRowId = L"prerow" + k;
    const std::wstring name = result.name.GetText();

    m_page += L"\n<tr align=\"center\" id=\"" + preRowId + L"\">\n";
    std::wstring caption = name;
    vnExportSettings::Entry entry;
    // The label from the settings replaces the result's name; without an entry the name itself
    // stays as the caption.
    if (FindOutput(name, entry))
        caption = entry.label;
    m_page += L"<td width=\"100\" class=\"name\">" + EscapeHtml(caption) + L"</td>\n";

    int columns = 0;
    for (const auto& [form, shown] : m_settings.GetOutputForms()) {
        if (!shown)
            continue;
        ++columns;
        const wxString icon = CopyFormIcon(form);
        // The form's name followed by the row number, such as "Maple3". The script cuts the digits
        // off again to learn what kind of cell was clicked.
        const std::wstring cellId = EscapeHtml(form + k);
        const std::wstring formName = EscapeHtml(form);
        const std::wstring iconUrl = icon.empty() ? std::wstring() : ImageUrl(icon);
        // The attribute stands in single quotes and its arguments in double quotes, so the text
        // must go through ScriptArgument, which leaves neither kind bare. The variant tells apart
        // links that share a cell: the script stores cell id and variant together, closes the box
        // when the same pair is clicked again and otherwise shows the new text.
        auto expand = [&](const std::wstring& text, const wchar_t* variant) {
            return L"onclick='expand(\"" + cellId + L"\", \"" + rowId + L"\", \"" + ScriptArgument(text) +
                   L"\", \"" + preRowId + L"\", \"" + variant + L"\");'";
        };
        if (form == L"MathML") {
            // The order is content, presentation, both, matching the three links below and their
            // variants "0", "1" and "2".
            const std::array<std::wstring, 3> texts = GetMathMLTexts(result);
            m_page += L"<td width=\"180\" valign=\"top\" class=\"unSelected\" id=\"" + cellId + L"\">";
            m_page += L"<img alt=\"" + formName + L" Input\" src=\"" + iconUrl + L"\" /><br/> ";
            m_page += L"<span class=\"mathLink\"><a href=\"javascript:void 0;\" " + expand(texts[0], L"0") +
                      L">Content</a> | \n";
            m_page += L"<a href=\"javascript:void 0;\" " + expand(texts[1], L"1") + L">Presentation</a> | \n";
            m_page += L"<a href=\"javascript:void 0;\" " + expand(texts[2], L"2") + L">Both</a></span>\n";
            m_page += L"</td>\n\n";
        } else {
            const std::wstring text = GetFormText(result, form);
            m_page += L"<td width=\"45\" valign=\"top\" class=\"unSelected\" id=\"" + cellId + L"\">";
            m_page += L"<a title=\"" + formName + L" Input\" href=\"javascript:void 0;\" " +
                      expand(text, L"0") + L">";
            m_page += L"<img border=\"0\" alt=\"" + formName + L" Input\" src=\"" + iconUrl + L"\" /> ";
            m_page += L"</a>";
            m_page += L"</td>\n\n";
        }
    }

    // The picture cell is written for each row whatever forms are shown, so its icon is requested
    // here, outside the loop over the forms.
    CopyFormIcon("image");
    const std::wstring pictureUrl = ImageUrl(picture.GetFullName());
    // The id has to begin with "image": the script then puts its argument into an img tag and does
    // not show it as text. The script also adds spaces around commas, plus and multiplication
    // signs, which does not harm the address because UrlSegment has encoded those characters.
    m_page += L"<td width=\"45\" valign=\"top\" class=\"unSelected\" id=\"image" + k +
              L"\"><a title=\"Image\" href=\"javascript:void 0;\" onclick='expand(\"image" + k +
              L"\", \"row" + k + L"\", \"" + ScriptArgument(pictureUrl) + L"\", \"prerow" + k +
              L"\", \"0\");'><img border=\"0\" "
              L"alt=\"Image\" src=\"" +
              ImageUrl("image.png") + L"\" /> ";
    m_page += L"</a>";
    m_page += L"</td>";
    m_page += L"</tr>\n";
    // The box spans the shown forms plus the name and the picture cells, so three forms give a
    // colspan of 5. The hidden field starts empty and matches no cell, so the first click opens
    // the box.
    m_page += L"<tr><td width=\"800\" colspan=\"" + Number(columns + 2) + L"\"><input type=\"hidden\" id=\"" +
              rowId + L"_hidden\"/><div class=\"NoExpression\" id=\"" + rowId + L"\"></div></td></tr>\n\n";
}

wxFileName HtmlExpressionExport::WriteRowImage(const vnResult& result, int row)
{
    // Named by the row, never by the result: a name cannot lead the
    // picture out of the images folder.
    wxFileName file = GetImagesFolder();
    file.SetFullName(wxString::Format("row%d.png", row));
    // The name is returned even when no picture is made, here and on the early returns below,
    // because WriteRow needs it for the link.
    if (!m_writePictures)
        return file;

    const vnDisplayProperties defaults;
    const int margin = defaults.GetLineWidth(kSelectionKind);
    vqMath2DStyle style;
    style.colour = *wxBLACK;
    style.font = wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);

    wxRect box;
    {
        // A label's size is known only after measuring it, and a memory context needs a bitmap to
        // work on, so a single pixel serves for the first pass. The second pass draws with the
        // same position, style and label kind, so the measured size fits.
        wxBitmap pixel(1, 1);
        wxMemoryDC memory(pixel);
        if (!memory.IsOk())
            return file;
        wxGCDCEx gc(memory);
        gc.GetImplEx(&memory);
        vqDC measuring(&gc);
        CurrentDisplayScope scope;
        box = MeasureOutputLabel(&measuring, result, wxPoint(margin, margin), style, kLabelWithName);
    }
    // GetRight and GetBottom give the last pixel inside the box, hence the 1 before the margin.
    // With a margin of 4 and a label 50 wide starting at 4, the right edge is 53 and the picture
    // 58 wide, which is 4 + 50 + 4.
    const int width = box.GetRight() + 1 + margin;
    const int height = box.GetBottom() + 1 + margin;
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return file;
    wxBitmap bitmap(width, height, 24);
    if (!bitmap.IsOk())
        return file;
    {
        // The drawing contexts end with this block, so the bitmap is released before it is saved.
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        wxGCDCEx gc(memory);
        gc.GetImplEx(&memory);
        vqDC surface(&gc);
        CurrentDisplayScope scope;
        DrawOutputLabel(&surface, result, wxPoint(margin, margin), style, kLabelWithName);
    }
    wxLogNull quiet;
    if (!bitmap.SaveFile(file.GetFullPath(), wxBITMAP_TYPE_PNG))
        wxLogWarning(_("The picture %s could not be written."), file.GetFullPath());
    return file;
}

std::array<std::wstring, 3> HtmlExpressionExport::GetMathMLTexts(const vnResult& result) const
{
    using namespace vnDataObjectFactory;
    // The value is taken in radians for all three texts, as GetFormText does for the other forms,
    // so the columns of a row agree with each other.
    const SymExpression value = result.GetValue2().GetExpression(kAngleModeRadians);
    return {ExpressionText(value, kContentMathML), ExpressionText(value, kPresentationMathML),
            ExpressionText(value, kSemanticsMathML)};
}

std::wstring HtmlExpressionExport::GetFormText(const vnResult& result, const wxString& form) const
{
    using namespace vnDataObjectFactory;
    static const std::pair<const char*, int> codes[] = {
        {"MathML Content", kContentMathML},
        {"MathML Presentation", kPresentationMathML},
        {"MathML Both", kSemanticsMathML},
        {"Maple", kMapleInput},
        {"Mathematica", kMathematicaInput},
        {"Derive", kDeriveInput},
        {"Mupad", kMupadInput},
        {"Maxima", kMaximaInput},
        {"TI-Nspire", kNspireInput},
        {"text", kLinearInput},
    };
    // The expression is built only once a name has matched. An unknown form gives an empty text,
    // and its cell then opens an empty box.
    for (const auto& [name, code] : codes)
        if (form == name)
            return ExpressionText(result.GetValue2().GetExpression(kAngleModeRadians), code);
    return std::wstring();
}

// Copies the settings entry of this name. When there is none the caller's entry is left untouched.
bool HtmlExpressionExport::FindOutput(const std::wstring& name, vnExportSettings::Entry& entry) const
{
    const vnExportSettings::EntryMap& outputs = m_settings.GetOutputs();
    const auto found = outputs.find(name);
    if (found == outputs.end())
        return false;
    entry = found->second;
    return true;
}

bool HtmlExpressionExport::WriteFile()
{
    const wxString path = m_settings.GetFile().GetFullPath();
    wxLogNull quiet;
    // The text goes to a temporary file that takes the page's place at Commit. When something
    // fails before that, the temporary file is discarded and an earlier page of the same name
    // survives.
    wxTempFileOutputStream out(path);
    if (!out.IsOk())
        return false;
    const wxString page(m_page);
    // UTF-8 has to match the charset named in the page's head. The wide string above must stay
    // alive while this buffer is used, as the buffer may point into it.
    const wxScopedCharBuffer utf8 = page.utf8_str();
    if (!out.WriteAll(utf8.data(), utf8.length()) || !out.Commit())
        return false;
    m_page.clear();
    return true;
}
