#include "links/socket/vnSocketRequestHandler.h"

#include "doc/eval/vnResult.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "doc/vnVariableContainer.h"
#include "doc/xml/vnDocIO.h"
#include "encoding/TextEncoding.h"
#include "expr/core/DisplayOptions.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymExpressionObject.h"
#include "expr/names/AlgebraSystemUnicodeConverter.h"
#include "expr/names/MathematicaCharacters.h"
#include "expr/names/ReservedNames.h"
#include "layout/MathMLText.h"
#include "links/socket/vnSocketLinkFiles.h"
#include "view/vnDrawView.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <initializer_list>
#include <iterator>
#include <map>

#include <wx/dataobj.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace {

std::wstring Tr(const wchar_t* text)
{
    return wxGetTranslation(text).ToStdWstring();
}

wxDocManager* Manager()
{
    return wxDocManager::GetDocumentManager();
}

vnDoc* CurrentDocument()
{
    wxDocManager* manager = Manager();
    return manager ? dynamic_cast<vnDoc*>(manager->GetCurrentDocument()) : nullptr;
}

vnDrawView* CurrentView()
{
    wxDocManager* manager = Manager();
    return manager ? dynamic_cast<vnDrawView*>(manager->GetCurrentView()) : nullptr;
}

wxString WithoutNoBreakSpaces(wxString text)
{
    text.Replace(wxString(wxUniChar(0xA0)), wxT(" "));
    return text;
}

// Both output maps of the document, measurements first.
void Outputs(vnDoc& doc, vnDoc::ResultMap& measurements, vnDoc::ResultMap& expressions)
{
    doc.GetMeasurementsAndExpressions(measurements, expressions);
}

MapleUnicodeConverter& Maple()
{
    static MapleUnicodeConverter converter;
    converter.Initialise();
    return converter;
}

// The text with the backslashes and the quote character escaped by a
// backslash, as Maple's and Mathematica's strings (and Maple's backquoted
// names) take them.
std::wstring BackslashEscaped(const std::wstring& text, wchar_t quote)
{
    std::wstring out;
    out.reserve(text.size() + 2);
    for (const wchar_t c : text) {
        if (c == L'\\' || c == quote)
            out += L'\\';
        out += c;
    }
    return out;
}

// &, <, > (and the double quote in a string) as XML entities.
std::wstring XmlEscaped(const std::wstring& text, bool quote)
{
    std::wstring out;
    out.reserve(text.size());
    for (const wchar_t c : text) {
        if (c == L'&')
            out += L"&amp;";
        else if (c == L'<')
            out += L"&lt;";
        else if (c == L'>')
            out += L"&gt;";
        else if (quote && c == L'"')
            out += L"&quot;";
        else
            out += c;
    }
    return out;
}

// A word Maple reads as a name as it stands: an ASCII letter or underscore,
// then letters, digits and underscores. Any other name is written in
// backquotes.
std::wstring MapleWord(const std::wstring& text)
{
    const auto letter = [](wchar_t c) {
        return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_';
    };
    bool plain = !text.empty() && letter(text[0]);
    for (const wchar_t c : text)
        plain = plain && (letter(c) || (c >= L'0' && c <= L'9'));
    return plain ? text : L"`" + BackslashEscaped(text, L'`') + L"`";
}

// A whole backquoted Maple name read back into its characters.
bool ReadMapleQuoted(const std::wstring& text, std::wstring& out)
{
    if (text.size() < 2 || text.front() != L'`' || text.back() != L'`')
        return false;
    std::wstring read;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == L'\\' && i + 2 < text.size())
            ++i;
        else if (text[i] == L'`')
            return false;
        read += text[i];
    }
    out = read;
    return true;
}

// The "[" that opens a Maple name's index: the first one outside backquotes.
size_t FindIndexOpening(const std::wstring& name)
{
    bool quoted = false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (quoted && name[i] == L'\\')
            ++i;
        else if (name[i] == L'`')
            quoted = !quoted;
        else if (!quoted && name[i] == L'[')
            return i;
    }
    return std::wstring::npos;
}

// The equation that the equation measure of the output's name shows: its
// result holds only the left side of "= 0" (or the right sides of X = and
// Y =). False for any other output.
bool ShownEquation(vnDoc& doc, const std::wstring& name, vnResult& shown)
{
    class Finder : public vnItemVisitor
    {
    public:
        explicit Finder(const std::wstring& name) : name(name) {}
        void VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef&) override
        {
            if (found || item.GetCurrentResult().name.GetText() != name)
                return;
            item.UpdateFormula();
            shown = item.GetShownResult();
            found = !shown.GetValue2().GetExpression(0).IsEmpty();
        }
        const std::wstring& name;
        vnResult shown;
        bool found = false;
    } finder(name);
    doc.Accept(finder, false);
    if (finder.found)
        shown = finder.shown;
    return finder.found;
}

// The second value in radians; empty when none is held.
SymExpression ExpressionOf(const vnResult& result)
{
    return result.GetValue2().GetExpression(0);
}

} // namespace

std::wstring vnSocketRequestHandler::UnknownRequest() const
{
    return L"Invalid Request";
}

std::wstring vnSocketRequestHandler::OpenFile(const std::wstring& requested) const
{
    std::wstring reply = Tr(L"Could not open File");
    wxDocManager* manager = Manager();
    if (!manager)
        return reply;
    // A bare name is one the link saved: it is found in the link folder.
    const wxString path = vnSocketLinkFiles::OpenPath(requested);
    if (path.empty())
        return Tr(L"File does not exist");
    for (wxObject* object : manager->GetDocuments()) {
        auto* doc = static_cast<wxDocument*>(object);
        if (WithoutNoBreakSpaces(doc->GetFilename()).CmpNoCase(path) != 0)
            continue;
        if (wxView* view = doc->GetFirstView()) {
            view->Activate(true);
            manager->ActivateView(view);
            if (auto* drawView = dynamic_cast<vnDrawView*>(view))
                drawView->ActivatePage();
            doc->UpdateAllViews();
            reply = Tr(L"File loaded successfully");
        }
        return reply;
    }
    // A folder is no file either.
    if (!wxFileExists(path))
        return Tr(L"File does not exist");
    if (!vnSocketLinkFiles::IsOpenableFigure(path))
        return reply;
    if (manager->CreateDocument(path, wxDOC_SILENT))
        reply = Tr(L"File loaded successfully");
    return reply;
}

std::wstring vnSocketRequestHandler::CloseFile() const
{
    std::wstring reply = Tr(L"Could not close File");
    wxDocManager* manager = Manager();
    wxDocument* doc = manager ? manager->GetCurrentDocument() : nullptr;
    if (doc && manager->CloseDocument(doc, false))
        reply = Tr(L"File closed Successfully");
    return reply;
}

std::wstring vnSocketRequestHandler::NewFile() const
{
    std::wstring reply = Tr(L"File could not be created.");
    wxDocManager* manager = Manager();
    if (manager && manager->CreateDocument(wxEmptyString, wxDOC_NEW))
        reply = Tr(L"New file created.");
    return reply;
}

std::wstring vnSocketRequestHandler::GetFiles() const
{
    std::wstring reply = Tr(L"No Files Found.");
    wxDocManager* manager = Manager();
    if (!manager)
        return reply;
    std::vector<std::wstring> paths;
    bool any = false;
    for (wxObject* object : manager->GetDocuments()) {
        // A path the reply cannot carry is left out; the others are listed.
        std::wstring path = static_cast<wxDocument*>(object)->GetFilename().ToStdWstring();
        any = true;
        if (Carries(path))
            paths.push_back(std::move(path));
    }
    if (any)
        reply = FormatList(paths, true);
    return reply;
}

std::wstring vnSocketRequestHandler::SaveFileAs(const std::wstring& path) const
{
    // The failure says why after the fixed first sentence a client may test.
    const std::wstring failed = Tr(L"File could not be saved.") + L" ";
    vnDoc* doc = CurrentDocument();
    if (!doc)
        return failed + Tr(L"No figure is open.");
    const bool plainXml = vnDocIO::IsPlainXmlEnabled();
    const wxString target = plainXml ? vnSocketLinkFiles::LinkFolderPath(path, {"cvn", "xml"})
                                     : vnSocketLinkFiles::LinkFolderPath(path, {"cvn"});
    if (target.empty()) {
        if (vnSocketLinkFiles::LinkFolder().empty())
            return failed + Tr(L"The link folder could not be made.");
        return failed + (plainXml ? Tr(L"The name must be a file name ending in .cvn or .xml.")
                                  : Tr(L"The name must be a file name ending in .cvn."));
    }
    // The document writes a temporary file and renames it over the target,
    // so a failed save leaves an earlier file whole.
    bool saved = false;
    {
        wxLogNull quiet;
        saved = doc->OnSaveDocument(target);
    }
    if (!saved)
        return failed + Tr(L"The file could not be written.");
    // Another program had changed the file, and the person at the window
    // saved the figure under another name rather than write over it.
    if (doc->GetFilename() != target)
        return failed + Tr(L"Another program had changed the file; the figure was saved under another name.");
    doc->SetTitle(wxFileName(target).GetFullName());
    doc->Modify(false);
    for (wxView* view : doc->GetViewsVector())
        view->OnChangeFilename();
    return Tr(L"File saved Successfully");
}

std::wstring vnSocketRequestHandler::GetOutputs() const
{
    std::wstring reply = Tr(L"No outputs found.");
    vnDoc* doc = CurrentDocument();
    if (!doc)
        return reply;
    vnDoc::ResultMap measurements;
    vnDoc::ResultMap expressions;
    Outputs(*doc, measurements, expressions);
    // Each name as the system writes it, which Get Output takes back; a name
    // the reply cannot carry is left out, and only it.
    std::vector<std::wstring> names;
    names.reserve(measurements.size() + expressions.size());
    for (const vnDoc::ResultMap* outputs : {&measurements, &expressions})
        for (const auto& entry : *outputs)
            if (const std::wstring name = entry.first.ToStdWstring(); Carries(name))
                names.push_back(FormatName(name));
    if (!measurements.empty() || !expressions.empty())
        reply = FormatList(names, false);
    return reply;
}

std::wstring vnSocketRequestHandler::GetOutput(const std::wstring& name) const
{
    std::wstring reply = Tr(L"Output not found.");
    vnDoc* doc = CurrentDocument();
    if (!doc)
        return reply;
    vnDoc::ResultMap measurements;
    vnDoc::ResultMap expressions;
    Outputs(*doc, measurements, expressions);
    // The name as sent, else as Get Outputs wrote it (Maple's words,
    // Mathematica's named characters).
    const auto find = [&](const wxString& key) -> const vnResult* {
        for (const vnDoc::ResultMap* outputs : {&measurements, &expressions})
            if (const auto found = outputs->find(key); found != outputs->end())
                return &found->second;
        return nullptr;
    };
    const vnResult* found = find(wxString(name));
    if (!found) {
        const std::wstring converted = ConvertCharacters(name);
        if (converted != name)
            found = find(wxString(converted));
        if (!found)
            return reply;
    }
    switch (found->kind) {
    case kResultNone:
        return Tr(L"There is no result for this output.");
    case kResultPending:
        return Tr(L"The result for this output is still calculating.");
    case kResultPartial:
    case kResultComplete: {
        vnResult equation;
        if (ShownEquation(*doc, found->name.GetText(), equation) && equation.kind == found->kind)
            return FormatExpression(equation);
        return FormatExpression(*found);
    }
    default:
        return reply;
    }
}

std::wstring vnSocketRequestHandler::GetInputs() const
{
    std::wstring reply = Tr(L"No inputs found.");
    vnDoc* doc = CurrentDocument();
    if (!doc || !doc->GetVariableContainer())
        return reply;
    std::vector<std::wstring> names;
    bool any = false;
    for (const auto& entry : doc->GetVariableContainer()->GetEntries()) {
        any = true;
        if (Carries(entry.first))
            names.push_back(FormatName(entry.first));
    }
    if (any)
        reply = FormatList(names, false);
    return reply;
}

std::wstring vnSocketRequestHandler::GetInput(const std::wstring& name) const
{
    std::wstring reply = Tr(L"Input not found.");
    const std::wstring converted = ConvertCharacters(name);
    vnDoc* doc = CurrentDocument();
    vnVariable variable;
    if (doc && doc->GetVariableContainer() && doc->GetVariableContainer()->Find(converted, variable))
        reply = wxString::Format(wxT("%f"), variable.value.GetValue().x).ToStdWstring();
    return reply;
}

bool vnSocketRequestHandler::ParseInputValue(const std::wstring& text, double& value)
{
    std::string narrow;
    for (const wchar_t c : text) {
        if (c < 0x20 || c > 0x7E)
            return false;
        narrow += static_cast<char>(c);
    }
    // The C notation: optional white space and sign, digits with a point
    // and an exponent. from_chars takes neither the white space nor "+",
    // and no hexadecimal form in its general format.
    size_t start = narrow.find_first_not_of(" \t");
    if (start == std::string::npos)
        return false;
    if (narrow[start] == '+')
        ++start;
    if (start >= narrow.size() || (narrow[start] == '-' && start > 0 && narrow[start - 1] == '+'))
        return false;
    const char* first = narrow.data() + start;
    const char* last = narrow.data() + narrow.size();
    double parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

std::wstring vnSocketRequestHandler::SetInput(const std::wstring& name, const std::wstring& value) const
{
    const std::wstring converted = ConvertCharacters(name);
    double number = 0;
    if (!ParseInputValue(value, number))
        return Tr(L"Invalid Input Value.");
    std::wstring reply = Tr(L"Input not found.");
    vnDoc* doc = CurrentDocument();
    vnVariableContainer* variables = doc ? doc->GetVariableContainer() : nullptr;
    vnVariable found;
    if (!variables || !variables->Find(converted, found))
        return reply;
    // One undo step; the document refreshes the results and tells the views
    // and the variables pane. A value with which the figure has no solution
    // is refused and leaves the figure as it was.
    if (!doc->SetVariableValue(converted, number, _("Set Input"), vnDoc::VariableRoute::kRequested))
        return Tr(L"Invalid Input Value.");
    return Tr(L"Input updated");
}

std::wstring vnSocketRequestHandler::LoadXml(const std::wstring& text) const
{
    std::wstring reply = Tr(L"Invalid XML.");
    vnDoc* doc = CurrentDocument();
    if (!doc)
        return reply;
    // The bytes the paste hands over: UTF-16LE with its byte-order mark. The
    // request was decoded already, so an encoding the payload declares
    // (a file's "UTF-8", say) no longer holds and is left out.
    std::string bytes("\xFF\xFE", 2);
    AppendUtf16LE(WithoutXmlDeclaration(text), bytes);
    wxCustomDataObject data(wxDataFormat(wxT("XML")));
    data.SetData(bytes.size(), bytes.data());
    // One step of the history, as a paste makes: undoing a later deletion
    // brings the loaded items back, undoing this step takes them out.
    vnDocUndo undo(doc, _("Load XML"));
    if (!vnDocIO().LoadXmlText(*doc, data))
        return reply;
    doc->Modify(true);
    doc->ResolveAndUpdate();
    doc->UpdateAll(true);
    undo.Commit();
    return Tr(L"XML accepted.");
}

std::wstring vnSocketRequestHandler::WithoutXmlDeclaration(const std::wstring& text)
{
    size_t start = 0;
    if (start < text.size() && text[start] == 0xFEFF)
        ++start;
    while (start < text.size() && std::wcschr(L" \t\r\n", text[start]) && text[start] != 0)
        ++start;
    if (text.compare(start, 5, L"<?xml") != 0 || start + 5 >= text.size() ||
        !std::wcschr(L" \t\r\n", text[start + 5]) || text[start + 5] == 0)
        return text;
    const size_t end = text.find(L"?>", start + 5);
    if (end == std::wstring::npos)
        return text;
    return text.substr(end + 2);
}

std::wstring vnSocketRequestHandler::GetImage(const std::wstring& path) const
{
    const std::wstring failed = Tr(L"Image could not be created.") + L" ";
    vnDrawView* view = CurrentView();
    if (!view)
        return failed + Tr(L"No figure is open.");
    const wxString target = vnSocketLinkFiles::LinkFolderPath(path, {"jpg", "jpeg"});
    if (target.empty()) {
        if (vnSocketLinkFiles::LinkFolder().empty())
            return failed + Tr(L"The link folder could not be made.");
        return failed + Tr(L"The name must be a file name ending in .jpg or .jpeg.");
    }
    wxImage image;
    if (!view->RenderImage(image, 50, vnDrawView::kImageJpeg, wxRect()))
        return failed + Tr(L"The figure could not be drawn.");
    const wxString partial = vnSocketLinkFiles::PartialPathFor(target);
    wxLogNull quiet;
    if (image.SaveFile(partial, wxBITMAP_TYPE_JPEG) && wxRenameFile(partial, target, true))
        return Tr(L"Image succesfully created.");
    if (wxFileExists(partial))
        wxRemoveFile(partial);
    return failed + Tr(L"The file could not be written.");
}

std::wstring vnSocketRequestHandler::JoinList(const std::vector<std::wstring>& items, bool quoted,
                                              const wchar_t* open, const wchar_t* close) const
{
    // No items: the empty list (each item the reply cannot carry left out).
    std::wstring text = open;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += L',';
        text += quoted ? FormatString(items[i]) : items[i];
    }
    return text + close;
}

bool vnSocketRequestHandler::CarriesCharacter(wchar_t c) const
{
    const auto code = static_cast<std::uint32_t>(c);
    return code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

bool vnSocketRequestHandler::Carries(const std::wstring& text) const
{
    for (const wchar_t c : text)
        if (!CarriesCharacter(c))
            return false;
    return true;
}

std::string vnSocketRequestHandler::Latin1Bytes(const std::wstring& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t c : text)
        bytes += c == 0xA0 ? ' ' : static_cast<char>(static_cast<unsigned char>(c));
    return bytes;
}

std::string vnSocketRequestHandler::CannotCarryReply() const
{
    const std::wstring text = Tr(L"The requested value contains invalid characters.");
    // A catalogue's text is characters; should it hold anything else, the
    // reply is the text itself.
    return Carries(text) ? EncodeReply(text) : "The requested value contains invalid characters.";
}

// ---- Maple ----

std::wstring vnMapleSocketRequestHandler::FormatList(const std::vector<std::wstring>& items,
                                                     bool quoted) const
{
    return JoinList(items, quoted, L"[", L"]");
}

std::wstring vnMapleSocketRequestHandler::FormatName(const std::wstring& name) const
{
    std::wstring text;
    for (const wchar_t c : name)
        text += Maple().FromUnicode(c);
    // The name (or its base) as Maple's formulas write it: a word that Maple
    // reads as its own constant (gamma, Pi) is the free symbol gamma_, Pi_.
    // An index stands in brackets after the base.
    const size_t open = text.find(L'[');
    if (open == std::wstring::npos || open == 0 || text.back() != L']')
        return MapleWord(FreeSpelling(NameSyntax::kMaple, text));
    const std::wstring index = text.substr(open + 1, text.size() - open - 2);
    const bool number = !index.empty() && index.find_first_not_of(L"0123456789") == std::wstring::npos;
    return MapleWord(FreeSpelling(NameSyntax::kMaple, text.substr(0, open))) + L"[" +
           (number ? index : MapleWord(index)) + L"]";
}

std::wstring vnMapleSocketRequestHandler::FormatExpression(const vnResult& result) const
{
    const SymExpression value = ExpressionOf(result);
    return value.IsEmpty() ? std::wstring() : value.Get()->GetMapleText();
}

std::wstring vnMapleSocketRequestHandler::ConvertCharacters(const std::wstring& name) const
{
    // A backquoted name is its characters as they stand.
    std::wstring quoted;
    if (ReadMapleQuoted(name, quoted))
        return quoted;
    const size_t open = FindIndexOpening(name);
    if (open == std::wstring::npos)
        return Maple().ToUnicode(ReservedWordOf(NameSyntax::kMaple, name));
    const std::wstring head = name.substr(0, open);
    const std::wstring base =
        ReadMapleQuoted(head, quoted) ? quoted : Maple().ToUnicode(ReservedWordOf(NameSyntax::kMaple, head));
    // The index runs to the last character, which a well-formed name
    // closes with "]".
    const size_t indexLength = name.size() - open - 1 > 0 ? name.size() - open - 2 : 0;
    const std::wstring index = name.substr(open + 1, indexLength);
    const std::wstring sub = ReadMapleQuoted(index, quoted) ? quoted : Maple().ToUnicode(index);
    return base + L"[" + sub + L"]";
}

std::wstring vnMapleSocketRequestHandler::FormatString(const std::wstring& text) const
{
    return L"\"" + BackslashEscaped(text, L'"') + L"\"";
}

std::string vnMapleSocketRequestHandler::EncodeReply(const std::wstring& reply) const
{
    if (!Carries(reply))
        return CannotCarryReply();
    std::wstring text = reply;
    for (wchar_t& c : text)
        if (c == 0xA0)
            c = L' ';
    return WideToUtf8(text);
}

// ---- Mathematica ----

std::wstring vnMathematicaSocketRequestHandler::FormatList(const std::vector<std::wstring>& items,
                                                           bool quoted) const
{
    return JoinList(items, quoted, L"{", L"}");
}

std::wstring vnMathematicaSocketRequestHandler::FormatName(const std::wstring& name) const
{
    return MathematicaAsciiText(name);
}

std::wstring vnMathematicaSocketRequestHandler::FormatExpression(const vnResult& result) const
{
    const SymExpression value = ExpressionOf(result);
    return value.IsEmpty() ? std::wstring() : MathematicaAsciiText(value.Get()->GetMathematicaText());
}

std::wstring vnMathematicaSocketRequestHandler::ConvertCharacters(const std::wstring& name) const
{
    return MathematicaCharactersRead(name);
}

std::wstring vnMathematicaSocketRequestHandler::FormatString(const std::wstring& text) const
{
    // The characters above U+00FF become escapes with the whole reply; the
    // backslashes escaped here are the text's own.
    return L"\"" + BackslashEscaped(text, L'"') + L"\"";
}

std::string vnMathematicaSocketRequestHandler::EncodeReply(const std::wstring& reply) const
{
    if (!Carries(reply))
        return CannotCarryReply();
    return Latin1Bytes(MathematicaAsciiText(reply));
}

// ---- MathML ----

std::wstring vnMathMLSocketRequestHandler::FormatList(const std::vector<std::wstring>& items,
                                                      bool quoted) const
{
    return JoinList(items, quoted, L"[", L"]");
}

std::wstring vnMathMLSocketRequestHandler::FormatName(const std::wstring& name) const
{
    return XmlEscaped(name, false);
}

std::wstring vnMathMLSocketRequestHandler::FormatString(const std::wstring& text) const
{
    return L"\"" + XmlEscaped(text, true) + L"\"";
}

bool vnMathMLSocketRequestHandler::CarriesCharacter(wchar_t c) const
{
    // The characters of XML 1.0.
    const auto code = static_cast<std::uint32_t>(c);
    if (code < 0x20)
        return code == 0x09 || code == 0x0A || code == 0x0D;
    return code <= 0xD7FF || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

std::string vnMathMLSocketRequestHandler::EncodeReply(const std::wstring& reply) const
{
    if (!Carries(reply))
        return CannotCarryReply();
    std::wstring text;
    text.reserve(reply.size());
    for (const wchar_t c : reply) {
        if (static_cast<std::uint32_t>(c) <= 0xFF) {
            text += c;
            continue;
        }
        wchar_t reference[16];
        std::swprintf(reference, std::size(reference), L"&#x%X;", static_cast<unsigned>(c));
        text += reference;
    }
    return Latin1Bytes(text);
}

std::wstring vnMathMLSocketRequestHandler::FormatExpression(const vnResult& result) const
{
    const SymExpression value = ExpressionOf(result);
    if (value.IsEmpty())
        return std::wstring();
    DisplayOptions options;
    options.withDefinitions = true;
    options.degreeForm = false;
    options.digits = 7;
    return MathMLWithContentAnnotation(*value.Get(), true, true, options);
}
