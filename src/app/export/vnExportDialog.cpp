/*
 * Shows property-grid dialogs that collect the options of an applet or web page export and write
 * them into a settings object owned outside the dialog. ShowModal drives the run: it fills in a
 * default folder, lets the derived dialog add its rows, and runs the dialog through the prompts.
 * On OK the derived Validate checks the option rows and stores them; StoreChoices then rebuilds
 * the input and output entries, and the folder is remembered in the configuration. Rows are found
 * again by fixed, untranslated names, so the code that adds a row and the code that reads it must
 * use the same name.
 */
#include "export/vnExportDialog.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>

#include "applet/AppletVariableFilter.h"
#include "doc/vnDoc.h"
#include "doc/vnExportSettings.h"
#include "engine/VariableValueArray.h"
#include "view/vnDrawView.h"
#include "wxext/vnFileFolders.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxConfigEx.h"

namespace {

const wxSize kGridSize(400, 200);
const char* const kConfigPath = "/Settings";

// Option rows: fixed names, translated labels.
const char* const kOutputDirectory = "Output Directory";
const char* const kAppletName = "Applet Name";
const char* const kFileName = "File Name";
const char* const kPageTitle = "Webpage Title";
const char* const kHeaderText = "Webpage Header Text";
const char* const kFooterText = "Webpage Footer Text";
// Row children.
const char* const kShow = "Show in Export";
const char* const kLabel = "Label";
const char* const kType = "UI Type";

// These kinds are what a stored input entry holds. The choice list in the grid numbers the same
// two options 0 and 1, so AddInputRow and StoreChoices convert between the two.
constexpr int kSliderKind = 1;
constexpr int kTextFieldKind = 2;

// The grid finds a child by its parent's name, a dot and its own name: row "a" and kLabel give
// "a.Label".
wxString Child(const wxString& row, const char* child)
{
    return row + "." + child;
}

// The plain-named variables an applet may take as inputs, in the engine's
// order.
std::vector<wxString> ListedVariables(vnDoc* doc)
{
    // Used both to build the rows and to store them, so the two passes agree as long as the
    // document's variables stay the same while the dialog runs. Names for which AppletInputKey
    // gives nothing are left out.
    std::vector<wxString> names;
    if (!doc)
        return names;
    VariableValueArray values;
    doc->GetEngineVariables(values);
    for (int i = 0; i < values.Count(); ++i) {
        if (const std::optional<std::wstring> key = AppletInputKey(values.NameAt(i)))
            names.emplace_back(*key);
    }
    return names;
}

// A row with its children; the row's own cell only shows them.
wxPGProperty* AppendRow(wxPropertyGrid* grid, const wxString& name, const wxString& caption)
{
    wxPGProperty* row = grid->Append(new wxStringProperty(caption, name, "<composed>"));
    // Only the row's own cell is locked. The editable values are in the children, which the
    // callers append afterwards.
    grid->SetPropertyReadOnly(row, true, wxPG_DONT_RECURSE);
    return row;
}

wxPGProperty* CheckBox(const wxString& label, const wxString& name, bool value)
{
    auto* box = new wxBoolProperty(label, name, value);
    box->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
    return box;
}

} // namespace

// An empty answer means that nothing was chosen: false tells the grid to keep the old value, true
// that the value was replaced.
bool vnDirectoryProperty::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value)
{
    const wxString chosen = vnPrompts::Get().ChooseDirectory(_("Choose a directory:"), value.GetString(),
                                                             grid ? grid->GetPanel() : nullptr);
    if (chosen.empty())
        return false;
    value = chosen;
    return true;
}

// ==== vnExportDialog ====

vnExportDialog::vnExportDialog(wxWindow* parent, vnDrawView* view, vnExportSettings* settings,
                               const wxString& title)
    : wxDialogEx(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog"),
      m_doc(view ? view->GetDoc() : nullptr), m_view(view), m_settings(settings)
{
    // Only the empty grid and the buttons are made here. The rows have to wait for ShowModal,
    // because a virtual AddPages called from this constructor would not reach the derived class.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_grid = new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, kGridSize, 0, "wxPropertyGrid");
    m_grid->SetMinSize(kGridSize);
    // The size event is handed over directly so that the grid arranges itself for its initial size
    // now, without waiting for the window system to send one.
    wxSizeEvent size(kGridSize, m_grid->GetId());
    m_grid->GetEventHandler()->ProcessEvent(size);
    sizer->Add(m_grid, 1, wxALL | wxEXPAND, 5);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 5);
    SetSizerAndFit(sizer);
}

vnExportDialog::~vnExportDialog() = default;

// This and the label functions below translate once, on first use, and then return the same
// string. The program's language must therefore be set before the first call; a later change does
// not reach them.
const wxString& vnExportDialog::ShowLabel()
{
    static const wxString label = _(kShow);
    return label;
}

const wxString& vnExportDialog::LabelLabel()
{
    static const wxString label = _(kLabel);
    return label;
}

const wxString& vnExportDialog::TypeLabel()
{
    static const wxString label = _(kType);
    return label;
}

const wxString& vnExportDialog::SliderLabel()
{
    static const wxString label = _("Slider");
    return label;
}

const wxString& vnExportDialog::TextBoxLabel()
{
    static const wxString label = _("Text Box");
    return label;
}

const wxString& vnExportDialog::OutputDirectoryLabel()
{
    static const wxString label = _(kOutputDirectory);
    return label;
}

int vnExportDialog::ShowModal()
{
    // The prompts run the dialog: the toolkit's come back here for the
    // modal loop, scripted ones answer for the user.
    if (m_running)
        return wxDialogEx::ShowModal();
    // This must come before AddPages, since the settings rows show the folder held in the
    // settings.
    LoadOutputDirectory();
    AddPages();
    m_running = true;
    const int result = vnPrompts::Get().ShowDialog(*this);
    m_running = false;
    // Any other result skips both steps, so the input and output rows are dropped and the
    // remembered folder stays as it was. Without a geometry engine only the folder is saved.
    if (result == wxID_OK) {
        if (m_doc && m_doc->GetGeometryEngine())
            StoreChoices(StoresInputs());
        // The folder is read from the settings, not from the grid, so it relies on Validate having
        // stored it and on StoreChoices putting the file back after its Clear.
        SaveOutputDirectory();
    }
    return result;
}

void vnExportDialog::AddInputs()
{
    const std::vector<wxString> names = ListedVariables(m_doc);
    if (names.empty())
        return;
    m_grid->Append(new wxPropertyCategory(_("Inputs"), "Inputs"));
    for (const wxString& name : names)
        AddInputRow(name);
}

void vnExportDialog::AddInputRow(const wxString& name)
{
    bool shown = true;
    wxString caption = name;
    int type = 0;
    const vnExportSettings::EntryMap inputs = m_settings->GetInputs();
    // Earlier choices are matched by variable name. A variable without an entry starts as shown,
    // captioned with its own name, as a slider.
    const auto found = inputs.find(name.ToStdWstring());
    if (found != inputs.end()) {
        caption = found->second.label;
        shown = found->second.chosen;
        // Converts the stored kind to the list index: 2 (text field) gives 1, and anything else
        // gives 0, the slider.
        type = found->second.kind == kTextFieldKind ? 1 : 0;
    }
    wxPGProperty* row = AppendRow(m_grid, InputRowName(name), name);
    m_grid->AppendIn(row, CheckBox(ShowLabel(), kShow, shown));
    m_grid->AppendIn(row, new wxStringProperty(LabelLabel(), kLabel, caption));
    wxPGChoices choices;
    choices.Add(SliderLabel(), 0);
    choices.Add(TextBoxLabel(), 1);
    m_grid->AppendIn(row, new wxEnumProperty(TypeLabel(), kType, choices, type));
}

void vnExportDialog::AddOutputs()
{
    if (!m_doc)
        return;
    vnDoc::ResultMap measurements, expressions;
    m_doc->GetCompleteMeasurementsAndExpressions(measurements, expressions);
    if (measurements.empty() && expressions.empty())
        return;
    m_grid->Append(new wxPropertyCategory(_("Outputs"), "Outputs"));
    // Measurements come first, then expressions, each in the order of its map. The name serves as
    // both the key and the default label.
    for (const vnDoc::ResultMap* results : {&measurements, &expressions})
        for (const auto& [name, result] : *results)
            AddOutputRow(name, name);
}

void vnExportDialog::AddOutputRow(const wxString& caption, const wxString& key)
{
    bool shown = true;
    wxString label = caption;
    const vnExportSettings::EntryMap outputs = m_settings->GetOutputs();
    const auto found = outputs.find(key.ToStdWstring());
    if (found != outputs.end()) {
        label = found->second.label;
        shown = found->second.chosen;
    }
    wxPGProperty* row = AppendRow(m_grid, OutputRowName(key), key);
    m_grid->AppendIn(row, CheckBox(ShowLabel(), kShow, shown));
    m_grid->AppendIn(row, new wxStringProperty(LabelLabel(), kLabel, label));
}

// Reads the grid, so it has to run while the rows still exist. Variables and results are listed
// again from the document and each is looked up by its row name; entries for names no longer in
// the document are not carried over.
void vnExportDialog::StoreChoices(bool includeInputs)
{
    // Only the rows start afresh: the options stored by Validate stay.
    const wxString title = m_settings->GetTitle();
    const wxFileName file = m_settings->GetFile();
    auto* applet = dynamic_cast<vnAppletSettings*>(m_settings);
    // Copied before Clear, which works on the same object. For other kinds of settings this is a
    // default object that is not read.
    const vnAppletSettings kept = applet ? *applet : vnAppletSettings();
    m_settings->Clear();
    m_settings->SetTitle(title);
    m_settings->SetFile(file);
    // An applet's region and scale belong to its last export.
    if (applet) {
        applet->regionX = kept.regionX;
        applet->regionY = kept.regionY;
        applet->regionWidth = kept.regionWidth;
        applet->regionHeight = kept.regionHeight;
        applet->scale = kept.scale;
    }
    // A row that cannot be found gives an entry that is not chosen and has an empty label, rather
    // than an error.
    auto entryOf = [this](const wxString& name, const wxString& row) {
        vnExportSettings::Entry entry;
        entry.name = name.ToStdWstring();
        wxPGProperty* show = m_grid->GetPropertyByName(Child(row, kShow));
        entry.chosen = show && show->GetValue().GetBool();
        entry.label = GetRowText(Child(row, kLabel)).ToStdWstring();
        return entry;
    };
    if (includeInputs)
        for (const wxString& name : ListedVariables(m_doc)) {
            const wxString row = InputRowName(name);
            vnExportSettings::Entry entry = entryOf(name, row);
            // An enum row's text is the label of the selected choice, so it is compared with the
            // same translated string that filled the list. "Slider" is stored as 1 and "Text Box"
            // as 2; a missing row also gives 2.
            entry.kind = GetRowText(Child(row, kType)) == SliderLabel() ? kSliderKind : kTextFieldKind;
            m_settings->SetInput(entry);
        }
    if (!m_doc)
        return;
    vnDoc::ResultMap measurements, expressions;
    m_doc->GetCompleteMeasurementsAndExpressions(measurements, expressions);
    for (const vnDoc::ResultMap* results : {&measurements, &expressions})
        for (const auto& [name, result] : *results) {
            vnExportSettings::Entry entry = entryOf(name, OutputRowName(name));
            // Outputs have no UI type row, so their kind is always 0.
            entry.kind = 0;
            m_settings->SetOutput(entry);
        }
}

// The key starts with GetConfigName, so dialogs with different names remember separate folders.
wxString vnExportDialog::GetPersonalOutputDirectory() const
{
    if (wxConfigEx* config = wxConfigEx::Get(false)) {
        config->SetPath(kConfigPath);
        const wxString folder = config->Read(GetConfigName() + ".OutputDir", wxString());
        // A remembered folder may have been removed or renamed since, so it counts only if it is
        // absolute and still exists. Otherwise the default folder is used.
        if (!folder.empty() && wxFileName(folder, wxString()).IsAbsolute() && wxFileName::DirExists(folder))
            return folder;
    }
    return vnFileFolders::DefaultFolder();
}

// Turns what the user typed into an absolute folder, without checking that it exists. Blank text
// means the personal folder, and a relative path is taken from there, not from the working
// directory: "web" with the personal folder /home/docs gives /home/docs/web.
wxString vnExportDialog::ResolveOutputDirectory(const wxString& text) const
{
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    if (trimmed.empty())
        return GetPersonalOutputDirectory();
    wxFileName folder;
    // AssignDir treats the whole text as a folder. A plain assignment would take the last part for
    // a file name, and GetPath would then drop it.
    folder.AssignDir(trimmed);
    if (!folder.IsAbsolute())
        folder.MakeAbsolute(GetPersonalOutputDirectory());
    return folder.GetPath(wxPATH_GET_VOLUME);
}

// A file or folder already in the settings wins. Otherwise only a folder is set, with an empty
// file name, so the web page's file name row starts blank.
void vnExportDialog::LoadOutputDirectory()
{
    if (!m_settings->GetFile().GetFullPath().empty())
        return;
    wxFileName file;
    file.AssignDir(GetPersonalOutputDirectory());
    m_settings->SetFile(file);
}

void vnExportDialog::SaveOutputDirectory()
{
    wxConfigEx* config = wxConfigEx::Get(false);
    if (!config)
        return;
    config->SetPath(kConfigPath);
    // GetPath leaves out the file name, so a web page export also remembers just its folder, under
    // the key GetPersonalOutputDirectory reads.
    config->Write(GetConfigName() + ".OutputDir", m_settings->GetFile().GetPath(wxPATH_GET_VOLUME));
    config->Flush();
}

// A missing row reads as empty text, which the Validate functions treat like a field left blank.
wxString vnExportDialog::GetRowText(const wxString& name) const
{
    wxPGProperty* row = m_grid->GetPropertyByName(name);
    return row ? row->GetValueAsString() : wxString();
}

// Returns false in every case, so that a Validate can show the message and refuse in one
// statement.
bool vnExportDialog::RefuseWith(const wxString& message) const
{
    vnPrompts::Get().Message(message, _("Export Error"), wxOK | wxICON_ERROR, nullptr);
    return false;
}

// The full path is tested, but the question shows only the short name. True means the file does
// not exist or the user answered Yes.
bool vnExportDialog::MayOverwrite(const wxString& path, const wxString& shownName) const
{
    if (!wxFileExists(path))
        return true;
    const wxString question =
        wxString::Format(_("The file %s already exists.  Do you want to overwrite it?"), shownName);
    return vnPrompts::Get().Message(question, _("Export Warning"), wxYES_NO | wxICON_WARNING, nullptr) ==
           wxYES;
}

// The folder and extension are dropped: a document named "sketch.abc" gives "sketch".
wxString vnExportDialog::DocumentTitle() const
{
    if (!m_doc)
        return wxString();
    return wxFileName(m_doc->GetUserReadableName()).GetName();
}

// ==== vnJavaAppletGeneratorDialog ====

vnJavaAppletGeneratorDialog::vnJavaAppletGeneratorDialog(wxWindow* parent, vnDrawView* view,
                                                         vnExportSettings* settings)
    : vnExportDialog(parent, view, settings, Title())
{
}

wxString vnJavaAppletGeneratorDialog::Title()
{
    return _("Java Applet Generator");
}

void vnJavaAppletGeneratorDialog::AddPages()
{
    AddSettings();
    AddInputs();
    AddOutputs();
}

void vnJavaAppletGeneratorDialog::AddSettings()
{
    // The document's name is only a suggestion and may not be a valid Java identifier, for
    // instance when it contains a space. Validate checks it on OK.
    if (m_settings->GetTitle().empty())
        m_settings->SetTitle(DocumentTitle());
    m_grid->Append(new wxPropertyCategory(_("Applet Settings"), "Applet Settings"));
    m_grid->Append(new vnDirectoryProperty(OutputDirectoryLabel(), kOutputDirectory,
                                           m_settings->GetFile().GetFullPath()));
    m_grid->Append(new wxStringProperty(_(kAppletName), kAppletName, m_settings->GetTitle()));
}

wxString vnJavaAppletGeneratorDialog::GetAppletName() const
{
    return GetRowText(kAppletName);
}

wxString vnJavaAppletGeneratorDialog::GetOutputDirectory() const
{
    return ResolveOutputDirectory(GetRowText(kOutputDirectory));
}

// Used for the overwrite question: the name Demo in the folder /out gives /out/Demo.java. The
// settings receive the folder and the name separately.
wxString vnJavaAppletGeneratorDialog::GetAppletPath() const
{
    wxFileName path;
    path.AssignDir(GetOutputDirectory());
    path.SetFullName(GetAppletName() + ".java");
    return path.GetFullPath();
}

// The toolkit calls this on OK, and false keeps the dialog open. The settings are written only
// after every check has passed, the overwrite question included, so a refusal leaves them
// unchanged.
bool vnJavaAppletGeneratorDialog::Validate()
{
    const wxString name = GetAppletName();
    if (name.empty())
        return RefuseWith(_("Please enter a name for the applet."));
    // The name becomes the class and the file: nothing but a Java identifier.
    if (!vnAppletSettings::IsValidAppletName(name.ToStdWstring()))
        return RefuseWith(wxString::Format(
            _("\"%s\" cannot name the applet: use letters, digits and underscores, starting with a "
              "letter, and no Java keyword."),
            name));
    if (GetOutputDirectory().empty())
        return RefuseWith(_("Please choose an output directory for the applet."));
    if (!MayOverwrite(GetAppletPath(), name + ".java"))
        return false;
    m_settings->SetTitle(name);
    // Only the folder goes into the file setting; the applet's name travels as the title.
    wxFileName folder;
    folder.AssignDir(GetOutputDirectory());
    m_settings->SetFile(folder);
    return true;
}

// ==== vnMathematicaAppletGeneratorDialog ====

vnMathematicaAppletGeneratorDialog::vnMathematicaAppletGeneratorDialog(wxWindow* parent, vnDrawView* view,
                                                                       vnExportSettings* settings)
    : vnExportDialog(parent, view, settings, Title())
{
}

wxString vnMathematicaAppletGeneratorDialog::Title()
{
    return _("Mathematica Applet Generator");
}

// With no folder row here, the folder remembered after OK is the one the settings already held or
// the one LoadOutputDirectory filled in.
void vnMathematicaAppletGeneratorDialog::AddPages()
{
    AddInputs();
    AddOutputs();
}

// ==== vnHtmlExportDialog ====

vnHtmlExportDialog::vnHtmlExportDialog(wxWindow* parent, vnDrawView* view, vnExportSettings* settings)
    : vnExportDialog(parent, view, settings, Title())
{
}

wxString vnHtmlExportDialog::Title()
{
    return _("Html Export");
}

wxString vnHtmlExportDialog::FormLabel(const wxString& form)
{
    return wxString::Format(_("Display %s input"), form);
}

// Null when the dialog was given another kind of settings. Callers must test for it before using
// the page options.
vnHtmlSettings* vnHtmlExportDialog::HtmlSettings() const
{
    return dynamic_cast<vnHtmlSettings*>(m_settings);
}

void vnHtmlExportDialog::AddPages()
{
    AddSettings();
    AddOutputs();
    AddOutputForms();
}

void vnHtmlExportDialog::AddSettings()
{
    vnHtmlSettings* html = HtmlSettings();
    if (!html)
        return;
    if (html->GetPageTitle().empty())
        html->SetPageTitle(DocumentTitle());
    // The stored file is split into a folder row and a name row; GetPageFile joins them again.
    const wxFileName file = html->GetFile();
    m_grid->Append(new wxPropertyCategory(_("Html Export Settings"), "Html Export Settings"));
    m_grid->Append(
        new vnDirectoryProperty(OutputDirectoryLabel(), kOutputDirectory, file.GetPath(wxPATH_GET_VOLUME)));
    m_grid->Append(new wxStringProperty(_(kFileName), kFileName, file.GetFullName()));
    m_grid->Append(new wxStringProperty(_(kPageTitle), kPageTitle, html->GetPageTitle()));
    m_grid->Append(new wxLongStringProperty(_(kHeaderText), kHeaderText, html->GetHeaderText()));
    m_grid->Append(new wxLongStringProperty(_(kFooterText), kFooterText, html->GetFooterText()));
}

void vnHtmlExportDialog::AddOutputForms()
{
    vnHtmlSettings* html = HtmlSettings();
    if (!html)
        return;
    m_grid->Append(new wxPropertyCategory(_("Expression Output Forms"), "Expression Output Forms"));
    // These boxes are top-level rows, not children, so the "form_" prefix and the form make up the
    // whole name. Validate builds the same name to read them back.
    for (const auto& [form, shown] : html->GetOutputForms())
        m_grid->Append(CheckBox(FormLabel(form), "form_" + wxString(form), shown));
}

// Adds "html" only when no extension was typed: "index" becomes "index.html", while "index.htm"
// stays. A typed folder is dropped, so "sub/index" also gives "index.html". An empty name stays
// empty, which lets Validate refuse it.
wxString vnHtmlExportDialog::GetPageFileName() const
{
    wxFileName file(GetRowText(kFileName));
    if (!file.GetName().empty() && !file.HasExt())
        file.SetExt("html");
    return file.GetFullName();
}

wxString vnHtmlExportDialog::GetPageTitle() const
{
    return GetRowText(kPageTitle);
}

wxString vnHtmlExportDialog::GetHeaderText() const
{
    return GetRowText(kHeaderText);
}

wxString vnHtmlExportDialog::GetFooterText() const
{
    return GetRowText(kFooterText);
}

wxString vnHtmlExportDialog::GetOutputDirectory() const
{
    return ResolveOutputDirectory(GetRowText(kOutputDirectory));
}

wxFileName vnHtmlExportDialog::GetPageFile() const
{
    wxFileName file;
    file.AssignDir(GetOutputDirectory());
    file.SetFullName(GetPageFileName());
    return file;
}

wxString vnHtmlExportDialog::GetPagePath() const
{
    return GetPageFile().GetFullPath();
}

// The overwrite question comes last, so it is asked only about a page that is otherwise complete.
// Header and footer may be empty; the file name, folder and title may not.
bool vnHtmlExportDialog::Validate()
{
    if (GetPageFileName().empty())
        return RefuseWith(_("Please enter a filename for the webpage."));
    if (GetOutputDirectory().empty())
        return RefuseWith(_("Please choose an output directory for the webpage."));
    if (GetPageTitle().empty())
        return RefuseWith(_("Please enter a title for the webpage."));
    if (!MayOverwrite(GetPagePath(), GetPageFileName()))
        return false;
    vnHtmlSettings* html = HtmlSettings();
    if (!html)
        return true;
    html->SetFile(GetPageFile());
    html->SetPageTitle(GetPageTitle());
    html->SetHeaderText(GetHeaderText());
    html->SetFooterText(GetFooterText());
    // The loop walks a copy of the map, so SetOutputForm can change the settings' own map without
    // disturbing the iteration.
    for (const auto& [form, shown] : std::map<std::wstring, bool>(html->GetOutputForms())) {
        wxPGProperty* box = m_grid->GetPropertyByName("form_" + wxString(form));
        // A form whose box is missing is stored as switched off.
        html->SetOutputForm(form, box && box->GetValue().GetBool());
    }
    return true;
}
