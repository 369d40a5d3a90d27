// Document settings in document XML: the per-kind default display properties
// ("settings"), the page setup, the applet and HTML export settings with
// their export items, the header and footer, and the result settings an item
// element carries. All but the last two are written into files only.

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <wx/cmndata.h>
#include <wx/paper.h>

#include "doc/eval/vnResultSettings.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnEquation.h"
#include "doc/vnDoc.h"
#include "doc/vnExportSettings.h"
#include "doc/xml/vnDocIO.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "doc/xml/vnDocXmlParser.h"
#include "geom/Units.h"
#include "encoding/Base64.h"
#include "wxext/wxXmlOutputStream.h"

namespace {

constexpr int kEquationMeasureKind = 4;
constexpr int kAxisKind = 11;
// Sizes and margins beyond this many millimetres are no paper.
constexpr int kMaxPaperMillimetres = 100000;

// The display kind whose record a "settings" element carries, when it has one.
bool IsDisplayKind(int kind)
{
    // Both bounds matter to DXH_Settings: -1, its value for no kind, must not reach the cast to
    // unsigned, where it would become a huge index.
    return kind >= 0 && kind < kDisplayKindCount;
}

// Accepts 0 up to and including the limit, and touches value only on success, so the caller keeps
// what it had otherwise.
bool ReadMillimetres(const std::wstring& text, int& value)
{
    const int read = vnDocXmlParser::vnDocXmlHandler::ParseInt(text);
    if (read < 0 || read > kMaxPaperMillimetres)
        return false;
    value = read;
    return true;
}

// The limit is tested in millimetres before rounding, so a number too large for a sheet is refused
// and not converted. At 25.4 mm to the inch, 0.75 gives 19.05 and is stored as 19, while 5000
// gives 127000 and is refused.
bool ReadInches(const std::wstring& text, int& millimetres)
{
    double inches = 0;
    if (!vnDocXmlParser::vnDocXmlHandler::ParseDouble(text, inches) || inches < 0 ||
        inches * kMillimetresPerInch > kMaxPaperMillimetres)
        return false;
    millimetres = static_cast<int>(std::lround(inches * kMillimetresPerInch));
    return true;
}

// White space (ASCII blanks, tabs and line breaks) off both ends.
std::wstring TrimBlanks(const std::wstring& text)
{
    const wchar_t* const blanks = L" \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::wstring::npos)
        return {};
    // Blanks inside the text stay. For two spaces, "a b" and a line break, the first index is 2
    // and the last 4, so 4 - 2 + 1 = 3 characters are kept. Text of blanks alone has already
    // returned above.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// "settings": the file's default display properties of one kind. The kind is
// set back to none before every element, so an element without a readable
// "index" stores nothing.
class DXH_Settings : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_kind = -1;
    }

    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        if (parser->GetDocument() == nullptr)
            return;
        // Any number is taken here and checked at the end tag, so the children of an element with
        // an unknown kind are still read, into a record that is then dropped.
        m_kind = ParseInt(GetAttribute(attributes, L"index"));
        // No item is open: the children fill the reader's current record only.
        parser->RegisterItem(name, vnItemRef(), -1);
        // Each kind starts from a cleared record. Otherwise properties read for an earlier element
        // would be stored as defaults of this kind wherever its own element is silent.
        parser->ClearDisplayProperties();
    }

    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        if (parser->GetDocument() != nullptr && IsDisplayKind(m_kind))
            parser->SetDefaultDisplayProperties(static_cast<unsigned>(m_kind),
                                                parser->GetDisplayProperties());
    }

private:
    int m_kind = -1;
};

class DXH_PageSettings : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    // Changes a copy of the document's page setup and puts it back once at the end. Each value or
    // pair is taken only when it can be read, so an incomplete element leaves the rest as the
    // document had it. The order of the steps matters, since later ones override or build on
    // earlier ones.
    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        vnDoc* const doc = parser->GetDocument();
        if (doc == nullptr)
            return;
        // The whole record: a plain copy would lose the unit and the inch
        // values.
        wxPageSetupDialogDataEx data(doc->GetPageSetupData());
        const int paperId = ParseInt(GetAttribute(attributes, L"paper_id"));
        // Only a paper the toolkit knows.
        if (paperId > 0 && wxThePrintPaperDatabase &&
            wxThePrintPaperDatabase->FindPaperType(static_cast<wxPaperSize>(paperId)))
            data.GetPrintData().SetPaperId(static_cast<wxPaperSize>(paperId));

        // Margins go in as points, so if either number of a pair is unreadable the whole pair
        // stays. A failed read leaves an old number in these reused variables, which may therefore
        // be used only after both reads succeed.
        int a = 0;
        int b = 0;
        if (ReadMillimetres(GetAttribute(attributes, L"margin_left"), a) &&
            ReadMillimetres(GetAttribute(attributes, L"margin_top"), b))
            data.SetMarginTopLeft(wxPoint(a, b));
        if (ReadMillimetres(GetAttribute(attributes, L"margin_right"), a) &&
            ReadMillimetres(GetAttribute(attributes, L"margin_bottom"), b))
            data.SetMarginBottomRight(wxPoint(a, b));
        // The inch attributes are read second and win when a file has both forms. In a file from
        // WritePageSettings the two agree: 20 mm divided by 25.4 and multiplied again rounds back
        // to 20.
        if (ReadInches(GetAttribute(attributes, L"margin_left_inches"), a) &&
            ReadInches(GetAttribute(attributes, L"margin_top_inches"), b))
            data.SetMarginTopLeft(wxPoint(a, b));
        if (ReadInches(GetAttribute(attributes, L"margin_right_inches"), a) &&
            ReadInches(GetAttribute(attributes, L"margin_bottom_inches"), b))
            data.SetMarginBottomRight(wxPoint(a, b));

        // A file without the unit leaves the page's unit as it is.
        const std::wstring& imperial = GetAttribute(attributes, L"imperial");
        if (!imperial.empty())
            data.m_imperial = ParseBool(imperial);

        const int orientation = ParseInt(GetAttribute(attributes, L"paper_orientation"));
        if (orientation == wxPORTRAIT || orientation == wxLANDSCAPE) {
            // The print data is changed in a copy and set as a whole. In wxWidgets SetPrintData
            // also works out the page size again from the paper id, so the size from the file has
            // to be applied after this step.
            wxPrintData print(data.GetPrintData());
            print.SetOrientation(static_cast<wxPrintOrientation>(orientation));
            data.SetPrintData(print);
        }

        int width = 0;
        int height = 0;
        if (ReadMillimetres(GetAttribute(attributes, L"paper_width"), width) &&
            ReadMillimetres(GetAttribute(attributes, L"paper_height"), height) && width > 0 && height > 0) {
            // An id of 0 is wxPAPER_NONE, a sheet with a size of its own. The test for known
            // papers above passed it over, and it is set only here, when a usable size comes with
            // it.
            if (paperId == 0)
                data.GetPrintData().SetPaperId(wxPAPER_NONE);
            const wxSize size(width, height);
            if (size != data.GetPaperSize()) {
                wxPrintData print(data.GetPrintData());
                print.SetPaperSize(size);
                data.SetPrintData(print);
                // Has to follow SetPrintData, which has just put back the size belonging to the
                // paper id. wxWidgets searches the paper database for an id that fits the new
                // size, hence the test that there is one.
                if (wxThePrintPaperDatabase)
                    data.SetPaperSize(size);
            }
        }
        doc->Modify(true);
        // GetPageSetupData hands out a reference, so this replaces the document's whole record,
        // unit included.
        doc->GetPageSetupData() = data;
    }
};

// The export items read from the children of one "applet_settings" or
// "html_settings" element; the reader's own, shared by its handlers.
struct ExportItemLists
{
    std::vector<vnExportSettings::Entry> inputs;
    // Filled by both "applet_output" and "html_outputs". The two do not mix, because the start tag
    // of either settings element empties the lists.
    std::vector<vnExportSettings::Entry> outputs;
};

// "applet_input", "applet_output" and "html_outputs": one export item each.
class DXH_ExportItems : public vnDocXmlParser::vnDocXmlHandler
{
public:
    // Which list to fill is fixed at registration, as the element name is not looked at while
    // reading. The settings handler holding the same pointer finds the entries at its end tag.
    DXH_ExportItems(vnDocXmlParser* owner, std::shared_ptr<ExportItemLists> lists, bool input)
        : vnDocXmlHandler(owner), m_lists(std::move(lists)), m_input(input)
    {
    }

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        vnExportSettings::Entry entry;
        entry.name = GetAttribute(attributes, L"name");
        entry.label = GetAttribute(attributes, L"label");
        // Anything but "0" counts as chosen, a missing attribute included.
        entry.chosen = GetAttribute(attributes, L"shown") != L"0";
        const int kind = ParseInt(GetAttribute(attributes, L"ui_type"));
        // A -1 that the text does not spell out is taken as an unreadable number and becomes 0,
        // while a written "-1" is kept. So "2" gives 2, "-1" gives -1 and empty text gives 0.
        entry.kind = kind == -1 && GetAttribute(attributes, L"ui_type") != L"-1" ? 0 : kind;
        (m_input ? m_lists->inputs : m_lists->outputs).push_back(std::move(entry));
    }

private:
    std::shared_ptr<ExportItemLists> m_lists;
    bool m_input;
};

// Export settings change only in a replacing load: a paste or an XML text
// load leaves the document's own, paths included.
bool TakesExportSettings(const vnDocXmlParser& parser)
{
    // Asked at the end tag of both settings elements, so in the other load modes they are still
    // read in full and the result is then dropped.
    return parser.GetDocument() != nullptr && parser.GetLoadMode() == vnDocXmlParser::LoadMode::Replace;
}

class DXH_AppletSettings : public vnDocXmlParser::vnDocXmlHandler
{
public:
    DXH_AppletSettings(vnDocXmlParser* owner, std::shared_ptr<ExportItemLists> lists)
        : vnDocXmlHandler(owner), m_lists(std::move(lists))
    {
    }

    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_name.clear();
        m_path.clear();
        m_region = {0, 0, 0, 0};
        m_scale = 0;
    }

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        *m_lists = ExportItemLists();
        m_name = GetAttribute(attributes, L"applet_name");
        m_path = GetAttribute(attributes, L"path");
        // The region and scale of the last export; a number that is absent,
        // not finite or (for sizes and the scale) negative reads as 0.
        static const wchar_t* const regionNames[] = {L"region_x", L"region_y", L"region_width",
                                                     L"region_height"};
        // The first two numbers are the corner and may be negative, the last two are sizes: "-3.5"
        // stays -3.5 as region_x but becomes 0 as region_width.
        for (int i = 0; i < 4; ++i)
            m_region[i] = ReadFinite(GetAttribute(attributes, regionNames[i]), i >= 2);
        m_scale = ReadFinite(GetAttribute(attributes, L"scale"), true);
    }

    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        if (!TakesExportSettings(*parser))
            return;
        // Built afresh, so nothing of the document's former applet settings survives the
        // assignment at the end. It waits for the end tag because the inputs and outputs arrive as
        // child elements.
        vnAppletSettings settings;
        settings.SetTitle(m_name);
        settings.SuggestFile(m_path);
        settings.regionX = m_region[0];
        settings.regionY = m_region[1];
        settings.regionWidth = m_region[2];
        settings.regionHeight = m_region[3];
        settings.scale = SCReal(m_scale);
        for (const vnExportSettings::Entry& entry : m_lists->inputs)
            settings.SetInput(entry);
        for (const vnExportSettings::Entry& entry : m_lists->outputs)
            settings.SetOutput(entry);
        parser->GetDocument()->GetAppletSettings() = settings;
    }

private:
    // With positive set, 0 still passes and only numbers below it are refused. The finite test is
    // needed besides, since neither NaN nor infinity compares as less than 0.
    static double ReadFinite(const std::wstring& text, bool positive)
    {
        double value = 0;
        if (!ParseDouble(text, value) || !std::isfinite(value) || (positive && value < 0))
            return 0;
        return value;
    }

    std::shared_ptr<ExportItemLists> m_lists;
    std::wstring m_name;
    std::wstring m_path;
    std::array<double, 4> m_region = {0, 0, 0, 0};
    double m_scale = 0;
};

class DXH_HtmlSettings : public vnDocXmlParser::vnDocXmlHandler
{
public:
    DXH_HtmlSettings(vnDocXmlParser* owner, std::shared_ptr<ExportItemLists> lists)
        : vnDocXmlHandler(owner), m_lists(std::move(lists))
    {
    }

    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_path.clear();
        m_title.clear();
        m_header.clear();
        m_footer.clear();
        m_forms.clear();
    }

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        *m_lists = ExportItemLists();
        m_title = GetAttribute(attributes, L"title");
        m_path = GetAttribute(attributes, L"path");
        // Header and footer are saved in Base64, which keeps markup, quotes and line breaks out of
        // the attribute value. WriteHtmlSettings does the encoding.
        m_header = Base64DecodeString(GetAttribute(attributes, L"header"));
        m_footer = Base64DecodeString(GetAttribute(attributes, L"footer"));
        // Only the form names in the default set are looked up. Any value but "1" turns a form
        // off, and so does a missing attribute, the reverse of how "shown" is read for an export
        // item.
        for (const std::wstring& form : vnHtmlSettings::GetDefaultOutputForms())
            m_forms[form] = GetAttribute(attributes, form) == L"1";
    }

    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        if (!TakesExportSettings(*parser))
            return;
        vnHtmlSettings settings;
        settings.SuggestFile(m_path);
        settings.SetPageTitle(m_title);
        settings.SetHeaderText(m_header);
        settings.SetFooterText(m_footer);
        for (const vnExportSettings::Entry& entry : m_lists->outputs)
            settings.SetOutput(entry);
        // Forms that are off are passed on as well, so the file decides each of them, whatever a
        // fresh vnHtmlSettings starts with.
        for (const auto& [form, shown] : m_forms)
            settings.SetOutputForm(form, shown);
        parser->GetDocument()->GetHtmlSettings() = settings;
    }

private:
    std::shared_ptr<ExportItemLists> m_lists;
    std::wstring m_path;
    std::wstring m_title;
    std::wstring m_header;
    std::wstring m_footer;
    std::map<std::wstring, bool> m_forms;
};

// "document_header" and "document_footer".
template <bool Header> class DXH_HeaderFooter : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    bool TakesText() const override { return true; }

    void EndElement(const std::wstring& /*name*/, std::wstring text) override
    {
        vnDoc* const doc = parser->GetDocument();
        if (doc == nullptr)
            return;
        // Trimming takes off the line breaks and indentation that a formatted file may put around
        // the text; those within it stay. An element holding only blanks sets an empty header or
        // footer.
        if (Header)
            doc->SetHeader(TrimBlanks(text));
        else
            doc->SetFooter(TrimBlanks(text));
    }
};

// "result_settings": the flags the element names, over the user's defaults,
// pending until the item's end tag applies them.
class DXH_ResultSettings : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        if (parser->GetDocument() == nullptr)
            return;
        vnResultSettings settings;
        // A flag changes only when its attribute is present: "0" turns it off, while a missing
        // attribute leaves the default. The flag is passed by reference, so the result lands
        // directly in settings.
        const auto read = [&](const wchar_t* attribute, bool& flag) {
            const std::wstring& text = GetAttribute(attributes, attribute);
            if (!text.empty())
                flag = ParseBool(text);
        };
        read(L"diagram", settings.diagram);
        read(L"output", settings.output);
        read(L"output_if_too_big", settings.outputIfTooBig);
        read(L"name", settings.showName);
        read(L"intermediate", settings.intermediate);
        read(L"assumptions", settings.assumptions);
        read(L"substitute", settings.substitute);
        parser->SetPendingResultSettings(settings);
    }
};

template <class Handler, class... Args>
void Register(vnDocXmlParser& parser, const wchar_t* name, Args&&... args)
{
    parser.RegisterHandler(name, std::make_shared<Handler>(&parser, std::forward<Args>(args)...));
}

} // namespace

void RegisterSettingsElementHandlers(vnDocXmlParser& parser)
{
    // Made anew for each parser and kept alive by the five handlers that hold it, so two parsers
    // never mix their export items. All five need this same object, or the item handlers would
    // fill lists that no settings handler reads.
    const auto lists = std::make_shared<ExportItemLists>();
    Register<DXH_Settings>(parser, L"settings");
    Register<DXH_PageSettings>(parser, L"page_settings");
    Register<DXH_AppletSettings>(parser, L"applet_settings", lists);
    Register<DXH_HtmlSettings>(parser, L"html_settings", lists);
    Register<DXH_ExportItems>(parser, L"applet_input", lists, true);
    Register<DXH_ExportItems>(parser, L"applet_output", lists, false);
    Register<DXH_ExportItems>(parser, L"html_outputs", lists, false);
    Register<DXH_HeaderFooter<true>>(parser, L"document_header");
    Register<DXH_HeaderFooter<false>>(parser, L"document_footer");
    Register<DXH_ResultSettings>(parser, L"result_settings");
}

// ---- Writer ----

void vnDocIO::WriteSettings(vnDoc& /*doc*/, wxXmlOutputStream& stream)
{
    stream.WriteCommentBanner("settings", "*", 3);
    for (int kind = 0; kind < kDisplayKindCount; ++kind) {
        // The document is not consulted: each record starts fresh and is resolved for its kind
        // alone. The kinds run from 0 to kDisplayKindCount - 1, the range IsDisplayKind accepts on
        // reading.
        vnDisplayProperties record;
        record.Resolve(kind);
        stream.StartElement("settings");
        stream.WriteAttribute("index", static_cast<long>(kind));
        // Written without a document: only the record's elements.
        vnDocXmlOutputVisitor settingsWriter(nullptr, &stream, false, false);
        settingsWriter.WriteDisplayProperties(record, kind);
        if (kind == kAxisKind)
            settingsWriter.WriteAxisProperties(record, kind);
        stream.EndElement();
    }
}

void vnDocIO::WritePageSettings(vnDoc& doc, wxXmlOutputStream& stream)
{
    stream.WriteCommentBanner("page settings", "*", 3);
    // This copy has the toolkit's base type, which does not carry the imperial flag. The flag is
    // therefore taken from the document's own record further down.
    const wxPageSetupDialogData data(doc.GetPageSetupData());
    const wxPrintData& print = data.GetPrintData();
    const wxPoint topLeft = data.GetMarginTopLeft();
    const wxPoint bottomRight = data.GetMarginBottomRight();
    const wxSize paper = data.GetPaperSize();
    stream.StartElement("page_settings");
    stream.WriteAttribute("paper_id", static_cast<long>(print.GetPaperId()));
    stream.WriteAttribute("paper_orientation", static_cast<long>(print.GetOrientation()));
    stream.WriteAttribute("margin_left", static_cast<long>(topLeft.x));
    stream.WriteAttribute("margin_top", static_cast<long>(topLeft.y));
    stream.WriteAttribute("margin_right", static_cast<long>(bottomRight.x));
    stream.WriteAttribute("margin_bottom", static_cast<long>(bottomRight.y));
    stream.WriteAttribute("margin_left_inches", topLeft.x / kMillimetresPerInch);
    stream.WriteAttribute("margin_top_inches", topLeft.y / kMillimetresPerInch);
    stream.WriteAttribute("margin_right_inches", bottomRight.x / kMillimetresPerInch);
    stream.WriteAttribute("margin_bottom_inches", bottomRight.y / kMillimetresPerInch);
    stream.WriteAttribute("paper_width", static_cast<long>(paper.x));
    stream.WriteAttribute("paper_height", static_cast<long>(paper.y));
    stream.WriteAttribute("imperial", doc.GetPageSetupData().m_imperial ? 1L : 0L);
    stream.EndElement();
}

// Inputs and outputs differ only in the element name, which must be one that
// RegisterSettingsElementHandlers ties to the right list. "shown" is written in both states, as a
// missing one would read as chosen.
void vnDocIO::WriteExportItem(wxXmlOutputStream& stream, const wxString& element,
                              const vnExportSettings::Entry& entry)
{
    stream.StartElement(element);
    stream.WriteAttribute("name", wxString(entry.name));
    stream.WriteAttribute("label", wxString(entry.label));
    stream.WriteAttribute("ui_type", static_cast<long>(entry.kind));
    stream.WriteAttribute("shown", static_cast<long>(entry.chosen ? 1 : 0));
    stream.EndElement();
}

void vnDocIO::WriteAppletSettings(vnDoc& doc, wxXmlOutputStream& stream)
{
    stream.WriteCommentBanner("applet settings", "*", 3);
    const vnAppletSettings settings(doc.GetAppletSettings());
    stream.StartElement("applet_settings");
    stream.WriteAttribute("applet_name", settings.GetTitle());
    stream.WriteAttribute("path", settings.GetFile().GetFullPath());
    stream.WriteAttribute("region_x", settings.regionX);
    stream.WriteAttribute("region_y", settings.regionY);
    stream.WriteAttribute("region_width", settings.regionWidth);
    stream.WriteAttribute("region_height", settings.regionHeight);
    // A scale that is not finite is saved as 0, which is also what the reader makes of such a
    // number.
    stream.WriteAttribute("scale", settings.scale.IsFinite() ? settings.scale.x : 0.0);
    // The key is left out, as the entry carries its own name. These are child elements and have to
    // follow the last attribute.
    for (const auto& [name, entry] : settings.GetInputs())
        WriteExportItem(stream, "applet_input", entry);
    for (const auto& [name, entry] : settings.GetOutputs())
        WriteExportItem(stream, "applet_output", entry);
    stream.EndElement();
}

void vnDocIO::WriteHtmlSettings(vnDoc& doc, wxXmlOutputStream& stream)
{
    stream.WriteCommentBanner("html settings", "*", 3);
    const vnHtmlSettings settings(doc.GetHtmlSettings());
    stream.StartElement("html_settings");
    stream.WriteAttribute("name", settings.GetTitle());
    stream.WriteAttribute("path", settings.GetFile().GetFullPath());
    stream.WriteAttribute("title", settings.GetPageTitle());
    stream.WriteAttribute("header", wxString(Base64EncodeString(settings.GetHeaderText().ToStdWstring())));
    stream.WriteAttribute("footer", wxString(Base64EncodeString(settings.GetFooterText().ToStdWstring())));
    // The form names themselves serve as attribute names, so they have to be legal in XML and
    // differ from the fixed attributes above.
    for (const auto& [form, shown] : settings.GetOutputForms())
        stream.WriteAttribute(wxString(form), static_cast<long>(shown ? 1 : 0));
    for (const auto& [name, entry] : settings.GetOutputs())
        WriteExportItem(stream, "html_outputs", entry);
    stream.EndElement();
}

void vnDocIO::WriteHeaderFooter(vnDoc& doc, wxXmlOutputStream& stream)
{
    // An empty header writes no element, so on reading SetHeader is not called and the receiving
    // document keeps the header it has. The footer works the same way.
    if (!doc.GetHeader().empty()) {
        stream.StartElement("document_header");
        stream.WriteText(doc.GetHeader());
        stream.EndElement();
    }
    if (!doc.GetFooter().empty()) {
        stream.StartElement("document_footer");
        stream.WriteText(doc.GetFooter());
        stream.EndElement();
    }
}

// Each flag is written, even one that equals the default. A saved item thus keeps its settings for
// a user with other defaults, as DXH_ResultSettings falls back on those only for missing
// attributes.
void vnDocXmlOutputVisitor::WriteResultSettings(const vnResultSettings& settings)
{
    const auto flag = [this](const char* name, bool on) {
        m_stream->WriteAttribute(name, static_cast<long>(on ? 1 : 0));
    };
    m_stream->StartElement("result_settings");
    flag("diagram", settings.diagram);
    flag("output", settings.output);
    flag("output_if_too_big", settings.outputIfTooBig);
    flag("name", settings.showName);
    flag("intermediate", settings.intermediate);
    flag("assumptions", settings.assumptions);
    flag("substitute", settings.substitute);
    m_stream->EndElement();
}

// ---- After a load ----

void vnDocIO::MarkLineDirtyVisitor::VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef& /*self*/)
{
    // The mask names the line equation style alone. An equation with its own style does not depend
    // on the default and is left as it is; one without is made dirty, so that it gets worked out
    // again.
    vnPropertyMask style;
    style.set(kLineEquationStyleId);
    if (!item.GetDisplayProperties()->HasProperty(style))
        item.SetDirty(true);
}

void vnDocIO::MarkEquationsForStyle(vnDoc& doc, const vnDisplayProperties& fileDefault)
{
    // The default-constructed record stands for the user's defaults. If the file's default has the
    // same line equation style, no equation is affected and the walk over the document is spared.
    if (!vnDisplayProperties().LineEquationStyleDiffers(fileDefault))
        return;
    MarkLineDirtyVisitor visitor;
    doc.Accept(visitor, false);
}
