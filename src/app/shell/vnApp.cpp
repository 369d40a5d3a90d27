#include "shell/vnApp.h"

#include "dialogs/vnPropertyClasses.h"
#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/vnDoc.h"
#include "doc/vnImageManager.h"
#include "doc/vnWorkbookFigure.h"
#include "doc/vnWorkspace.h"
#include "doc/xml/vnDocIO.h"
#include "draw/CursorSet.h"
#include "links/commands/vnCommandParser.h"
#include "shell/vnArtProvider.h"
#include "shell/vnFrame.h"
#include "shell/vnStartupProbe.h"
#include "shell/vnUpdateChecker.h"
#include "shell/wxDocManagerEx.h"
#include "view/vnDrawView.h"
#include "wxext/vnModalWindows.h"
#include "wxext/wxAuiLayoutStore.h"
#include "wxext/wxColorChoice.h"
#include "wxext/wxConfigEx.h"
#include "wxext/wxHyperlinkFSHandler.h"
#include "wxext/wxLocaleEx.h"
#include "wxext/wxSharedArchiveFSHandler.h"
#include "wxext/wxXmlResourceEx.h"
#include "xml/XMLParserSafety.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <wx/cmdline.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgout.h>
#include <wx/stdpaths.h>
#include <wx/wfstream.h>
#include <wx/xrc/xh_auitoolb.h>
#include <wx/xrc/xmlres.h>
#include <wx/zipstrm.h>

namespace {

const char* const kResourceArchive = "res.zip";
const char* const kArchiveMarker = "#zip:";
const char* const kResourceFolder = "res";
constexpr int kMinFrameWidth = 400;
constexpr int kMinFrameHeight = 300;

// While it lives, the toolkit's log goes to stderr: nothing logged during
// start-up becomes a message box.
class StderrLogScope
{
public:
    StderrLogScope() : m_previous(wxLog::SetActiveTarget(new wxLogStderr)) {}
    ~StderrLogScope() { delete wxLog::SetActiveTarget(m_previous); }
    StderrLogScope(const StderrLogScope&) = delete;
    StderrLogScope& operator=(const StderrLogScope&) = delete;

private:
    wxLog* m_previous;
};

void AddFileSystemHandlers()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    // Archives through a shared handler: the toolkit's own reads an archive's
    // whole directory again for every picture and resource opened.
    wxFileSystem::AddHandler(new wxSharedArchiveFSHandler);
    wxFileSystem::AddHandler(new wxHyperlinkFSHandler);
}

// Each handler once: a second of the same type would only be refused.
template <class Handler> void AddImageHandler(wxBitmapType type)
{
    if (!wxImage::FindHandler(type))
        wxImage::AddHandler(new Handler);
}

void AddImageHandlers()
{
    AddImageHandler<wxPNGHandler>(wxBITMAP_TYPE_PNG);
    AddImageHandler<wxJPEGHandler>(wxBITMAP_TYPE_JPEG);
    AddImageHandler<wxTIFFHandler>(wxBITMAP_TYPE_TIFF);
    AddImageHandler<wxXPMHandler>(wxBITMAP_TYPE_XPM);
    AddImageHandler<wxBMPHandler>(wxBITMAP_TYPE_BMP);
    AddImageHandler<wxGIFHandler>(wxBITMAP_TYPE_GIF);
    AddImageHandler<wxPCXHandler>(wxBITMAP_TYPE_PCX);
}

wxSize ScreenSize()
{
    return wxDisplay().GetGeometry().GetSize();
}

} // namespace

vnApp::vnApp() : m_mathLinkLibrary(std::make_unique<vnNullMathLink>())
{
    ForgetExecutableFolder();
    // The program draws without OpenGL; without this the toolkit loads the GL
    // driver when it opens the display, which is a large part of start-up. A
    // setting of the user's own is kept.
    setenv("GDK_GL", "disable", 0);
}

vnApp::~vnApp()
{
    CloseMathLink(false);
}

void vnApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    parser.AddSwitch("h", "help", "Show this help text and exit", wxCMD_LINE_OPTION_HELP);
    parser.AddSwitch("c", "convert", "Convert .cvn to .xml on load");
    parser.AddSwitch("r", "res", "Load resources from res folder");
    parser.AddSwitch("s", "skipsplash", "Skip splash screen");
    parser.AddSwitch("t", "test", "Enable test menu");
    parser.AddSwitch("x", "xml", "Enable XML load/save");
    parser.AddSwitch("z", "zoom", "Zoom by default");
    parser.AddSwitch("q", "cwd", "Use current dir as cwd");
    parser.AddOption("port", _("PortNumber"), _("Port Number used to communicate via Socket"),
                     wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
    parser.AddParam("file(s)", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE);
}

bool vnApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    // Names are taken as given relative to the folder the program was
    // started from, before the working directory moves.
    const wxString startFolder = wxGetCwd();
    std::vector<wxString> files;
    for (size_t i = 0; i < parser.GetParamCount(); ++i) {
        wxFileName name(parser.GetParam(i));
        name.MakeAbsolute(startFolder);
        files.push_back(name.GetFullPath());
    }

    SetUseCurrentDirectory(parser.Found("q"));
    const wxString folder = GetExecutableFolder();
    if (!folder.empty())
        wxSetWorkingDirectory(folder);
    if (!files.empty() && argc > 0) {
        const wxString programFolder = wxFileName(wxString(argv[0])).GetPath();
        if (!programFolder.empty())
            wxSetWorkingDirectory(programFolder);
    }
    m_convert = parser.Found("c");
    m_skipSplash = parser.Found("s");
    m_test = parser.Found("t");
    m_useResourceArchive = wxFileExists(kResourceArchive);
    if (parser.Found("r"))
        m_useResourceArchive = false;
    m_xml = parser.Found("x");
    vnDocIO::EnablePlainXml(m_xml);
    vnDocIO::EnableConvertOnLoad(m_convert);
    if (parser.Found("z"))
        vnDrawView::s_navigationDefault = 0;
    m_port = -1;
    wxString port;
    m_portText.clear();
    if (parser.Found("port", &port)) {
        m_portText = port;
        long value = -1;
        m_port =
            port.ToLong(&value, 10) && value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : -1;
    }
    m_files.insert(m_files.end(), files.begin(), files.end());
    return true;
}

bool vnApp::OnCmdLineHelp(wxCmdLineParser& parser)
{
    wxMessageOutput* previous = wxMessageOutput::Set(new wxMessageOutputStderr(stdout));
    parser.Usage();
    delete wxMessageOutput::Set(previous);
    m_helpShown = true;
    return false;
}

bool vnApp::OnCmdLineError(wxCmdLineParser& parser)
{
    wxMessageOutput* previous = wxMessageOutput::Set(new wxMessageOutputStderr);
    std::fprintf(stderr, "Corvane: warning: the command line was not understood; starting without its "
                         "settings.\n");
    parser.Usage();
    delete wxMessageOutput::Set(previous);
    return true;
}

int vnApp::OnRun()
{
    return m_helpShown ? 0 : wxApp::OnRun();
}

// The command language's parser, from start-up to exit.
static std::unique_ptr<vnCommandParser>& CommandParserOfRun()
{
    static std::unique_ptr<vnCommandParser> parser;
    return parser;
}

void vnApp::OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                            const wxChar* msg)
{
    const auto utf8 = [](const wxChar* text) { return wxString(text ? text : wxT("")).utf8_string(); };
    std::fprintf(stderr, "Toolkit assertion \"%s\" failed in %s at %s:%d%s%s\n", utf8(cond).c_str(),
                 utf8(func).c_str(), utf8(file).c_str(), line, msg && *msg ? ": " : "", utf8(msg).c_str());
}

bool vnApp::OnInit()
{
    StderrLogScope log;
    // Every modal window from the first one on is known (a figure is not
    // closed from under one).
    vnModalWindows::Watch();
    // 1. Configuration, the user's entries over the machine-wide ones.
    delete wxConfigEx::Set(new wxConfigEx("Corvane", "Tamberlo Software", wxEmptyString, wxEmptyString, 2));
    // 2. The command line; after the help text nothing else starts, and the
    // run ends at once (OnRun).
    m_files.clear();
    m_helpShown = false;
    wxApp::OnInit();
    if (m_helpShown)
        return true;
    // 3-4. Name and the algebra's cancel hook.
    SetAppDisplayName(_("Corvane"));
    AlgebraCancel::SetCurrent(RefCountPtr<AlgebraCancel>(new vnBackgroundEvaluateCancel));
    // 5-6. Document manager and templates.
    m_docManager = new wxDocManagerEx(0, true);
    InstallDocumentTemplates();
    // 7-9. Languages and the locale; numbers always with a point.
    m_locale = std::make_unique<wxLocaleEx>();
    m_locale->ListLanguages(GetExecutableFolder() + kCatalogueFolder);
    wxConfigEx* config = wxConfigEx::Get(false);
    m_language = wxLANGUAGE_ENGLISH;
    if (config) {
        config->SetPath("/");
        m_language = static_cast<int>(config->ReadLong("Locale", wxLANGUAGE_ENGLISH));
    }
    if (m_locale->StartLanguage(m_language, GetExecutableFolder() + kCatalogueFolder)) {
        wxLocale::AddCatalogLookupPathPrefix(".");
        wxLocale::AddCatalogLookupPathPrefix("..");
        wxLocale::AddCatalogLookupPathPrefix(kCatalogueFolder);
        m_locale->AddCatalog(kToolkitCatalogue);
        m_locale->AddCatalog(kProgramCatalogue);
    }
    std::setlocale(LC_NUMERIC, "C");
    // 10-13. Handlers, pictures, the XML library.
    AddFileSystemHandlers();
    AddImageHandlers();
    m_artProvider = new vnArtProvider;
    wxArtProvider::Push(m_artProvider);
    EnsureXMLLibrary();
    // The command language's parser lives for the run; nothing feeds it.
    CommandParserOfRun() = std::make_unique<vnCommandParser>();
    // 15. Display defaults: the built-in values of every kind, then the
    // user's, from a configuration that is not of an outdated layout.
    vnDisplayProperties::InitDefaults();
    DiscardOutdatedDefaultDisplayProperties();
    LoadDefaultDisplayProperties();
    // Property-grid choice labels: after the language, before any dialog.
    InitPropertyChoiceLabels();
    // 16. Resources; the cursors (17) once the window has painted.
    LoadResources();
    // 18-19. The main frame at the stored size.
    int width = 0;
    int height = 0;
    bool fullScreen = true;
    const bool sizeAccepted = ReadFrameSize(width, height, fullScreen);
    vnStartupProbe::Install();
    // The layout stored at the last exit gives the tool panes their sizes, so
    // their controls can wait until the window has painted; without one they
    // are made at once, to be measured.
    const bool restoreLayout = sizeAccepted && !wxAuiLayoutStore().GetCurrent().empty();
    if (restoreLayout)
        vnStartupProbe::AfterFirstPaint([] {
            if (vnFrame* frame = GetMainFrame())
                frame->FillToolPanes();
        });
    // 17. Cursors are first needed when the pointer enters a figure; each
    // user loads the set on demand, so this only has it ready by then.
    vnStartupProbe::AfterFirstPaint([] { GetCursorSet(); });
    auto* frame = new vnFrame(m_docManager, nullptr, _("Corvane"), wxDefaultPosition, wxSize(width, height),
                              wxDEFAULT_FRAME_STYLE | wxSUNKEN_BORDER, restoreLayout);
    SetMainFrame(frame);
    frame->SetMinSize(wxSize(kMinFrameWidth, kMinFrameHeight));
    // 20-21. The socket link and the menus.
    frame->StartSocketServer(m_port, m_portText);
    BuildMenus();
    // 22-24. Show, with the stored layout when the stored size was used.
    frame->Show(true);
    if (sizeAccepted)
        frame->RestoreLayout();
    if (fullScreen)
        frame->Maximize(true);
    else
        frame->Centre(wxBOTH);
    SetTopWindow(frame);
    // 25. Documents.
    OpenStartDocuments();
    // 26. The update check, once the window has painted: start-up never waits
    // on the network, and the request goes out from a worker thread.
    vnStartupProbe::AfterFirstPaint([this] { StartUpdateCheck(); });
    return true;
}

const vnBackgroundUpdateCheck* vnApp::StartUpdateCheck()
{
    m_updateCheck = std::make_unique<vnBackgroundUpdateCheck>([](vnUpdateChecker& checker) {
        if (checker.ShowMessage(checker.GetState(), vnUpdateChecker::kReportUpdate))
            checker.Run(GetMainFrame());
    });
    return m_updateCheck.get();
}

void vnApp::InstallDocumentTemplates()
{
    // Every figure can go into a workbook and then saves into it.
    wxClassInfo* doc = wxCLASSINFO(vnWorkbookFigure);
    wxClassInfo* view = wxCLASSINFO(vnDrawView);
    if (m_xml)
        new wxDocTemplate(m_docManager, "Corvane Files", "*.xml;*.cvn", wxString(), "xml", "CV Doc",
                          "CV View", doc, view);
    new wxDocTemplate(m_docManager, "Corvane Files", "*.cvn", wxString(), "cvn", "CV Doc", "CV View", doc,
                      view);
    // Two workbook templates; the marking finds the first both times, so the
    // second alone is offered.
    for (int i = 0; i < 2; ++i) {
        new vnWorkspaceTemplate(m_docManager, "Corvane Workbook Files", "*.cvnw", wxString(), "*.cvnw",
                                "CV Doc", "CV View", doc, view);
        m_docManager->HideTemplate("*.cvnw");
    }
}

std::vector<wxString> vnApp::ResourceFileNames(bool test)
{
    std::vector<wxString> names = {
        "vn_main_menubar.xrc",
        "vn_main_toolbar.xrc",
        "vn_about.xrc",
        "vn_symbols_dialog.xrc",
        "vn_error_dialog.xrc",
        "vn_test_dialog.xrc",
        "vn_edit_locus_dialog.xrc",
        "vn_edit_envelope_dialog.xrc",
        "vn_choose_function_dialog.xrc",
        "vn_image_export_dialog.xrc",
        "vn_plot_dialog.xrc",
        "vn_resolve_constraint_conflict_dialog.xrc",
        "vn_resolve_constraint_conflict_qual_dialog.xrc",
        "vn_resolve_constraint_conflict_dialog_draw.xrc",
        "vn_resolve_file_angle_mode_dialog.xrc",
        "vn_table_dialog.xrc",
        "vn_panel_annotations.xrc",
        "vn_panel_annotation_symbols.xrc",
        "vn_panel_calculations.xrc",
        "vn_panel_constraints.xrc",
        "vn_panel_constructions.xrc",
        "vn_panel_drawing.xrc",
        "vn_panel_output.xrc",
        "vn_panel_symbols.xrc",
        "vn_panel_variables.xrc",
        "vn_statusbar_zoom.xrc",
        "vn_colorchoice_dialog.xrc",
        // The save-to-gallery dialog, a command of every drawing view.
        "vn_test_save_figure_to_db.xrc",
    };
    if (test)
        names.push_back("vn_test_menu.xrc");
    return names;
}

bool vnApp::IsReadableArchive(const wxString& path)
{
    wxLogNull quiet;
    wxFFileInputStream file(path);
    if (!file.IsOk())
        return false;
    const wxFileOffset length = file.GetLength();
    if (length <= 0)
        return false;
    // On a file the zip stream reads the central directory and seeks from
    // entry to entry, so walking the entries without reading them checks the
    // directory only: the members are inflated when they load.
    wxZipInputStream zip(file);
    if (!zip.IsOk())
        return false;
    int entries = 0;
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
        const wxFileOffset offset = entry->GetOffset();
        const wxFileOffset size = entry->GetCompressedSize();
        if (offset < 0 || size < 0 || offset + size > length)
            return false;
        ++entries;
    }
    return entries > 0 && zip.GetLastError() != wxSTREAM_READ_ERROR;
}

bool vnApp::LoadResourceArchive(wxXmlResource& resource, const wxString& path)
{
    if (!IsReadableArchive(path))
        return false;
    bool loaded = false;
    {
        wxLogNull quiet;
        loaded = resource.Load(path);
        // A member that failed to inflate or parse: the others go out again
        // (the toolkit's unloading of a whole archive keeps its files), and
        // the caller turns to the folder and says so.
        if (!loaded) {
            // Under the locations the toolkit gave them when it found them.
            wxFileSystem files;
            const wxString mask = wxFileSystem::FileNameToURL(wxFileName(path)) + "#zip:*.xrc";
            for (wxString found = files.FindFirst(mask, wxFILE); !found.empty(); found = files.FindNext())
                resource.Unload(found);
        }
    }
    return loaded;
}

void vnApp::LoadResources()
{
    wxXmlResourceEx* resource = wxXmlResourceEx::Get();
    resource->InitAllHandlers();
    // The program's resources do not change while it runs. Without this flag
    // every lookup opens each loaded file again to compare its time, which
    // for files in the archive means reading the archive's directory each time.
    resource->SetFlags(resource->GetFlags() | wxXRC_NO_RELOADING);
    // The docking toolbar's handler lives in the docking library, outside the
    // toolkit's set: the symbol panes' rows of symbols are such toolbars.
    resource->AddHandler(new wxAuiToolBarXmlHandler);
    const wxString archive = GetExecutableFolder() + kResourceArchive;
    if (m_useResourceArchive) {
        if (LoadResourceArchive(*resource, archive))
            return;
        std::fprintf(stderr, "Corvane: %s cannot be read; resources come from the \"%s\" folder.\n",
                     static_cast<const char*>(archive.utf8_str()), kResourceFolder);
        m_useResourceArchive = false;
    }
    for (const wxString& name : ResourceFileNames(m_test)) {
        const wxString path = GetResourcePath(name);
        if (!wxFileExists(path)) {
            std::fprintf(stderr, "Corvane: resource file %s is missing.\n",
                         static_cast<const char*>(path.utf8_str()));
            continue;
        }
        resource->Load(path);
    }
}

bool vnApp::ReadFrameSize(int& width, int& height, bool& fullScreen) const
{
    const wxSize screen = ScreenSize();
    width = screen.x;
    height = screen.y;
    fullScreen = true;
    if (wxConfigEx* config = wxConfigEx::Get(false)) {
        config->SetPath("/");
        width = static_cast<int>(config->ReadLong("Frame.Width", width));
        height = static_cast<int>(config->ReadLong("Frame.Height", height));
        fullScreen = config->ReadBool("Frame.FullScreen", fullScreen);
    }
    return CheckFrameSize(width, height, fullScreen, true);
}

void vnApp::BuildMenus()
{
    vnFrame* frame = GetMainFrame();
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    if (!bar)
        return;
    wxMenu* holder = nullptr;
    if (wxMenuItem* recent = bar->FindItem(XRCID("RECENT_FILES"), &holder); recent && holder) {
        wxMenu* pdfHolder = nullptr;
        if (holder->FindItem(XRCID("FILE_EXPORT_PDF"), &pdfHolder) && pdfHolder)
            pdfHolder->Delete(XRCID("FILE_EXPORT_PDF"));
        wxMenu* history = recent->GetSubMenu() ? recent->GetSubMenu() : holder;
        m_docManager->FileHistoryUseMenu(history);
        if (wxConfigEx* config = wxConfigEx::Get(false)) {
            config->SetPath("/MRU");
            m_docManager->FileHistoryLoad(*config);
            config->SetPath("/");
        }
    }
    if (wxMenuItem* languages = bar->FindItem(XRCID("LANGUAGE_MENU")); languages && languages->GetSubMenu()) {
        const wxLocaleEx::LanguageMap offered = GetLanguageTable();
        int n = 0;
        for (const auto& [label, language] : offered) {
            ++n;
            wxMenuItem* item =
                languages->GetSubMenu()->AppendRadioItem(XRCID(wxString::Format("LANGUAGE_%02d", n)), label);
            if (language == m_language)
                item->Check(true);
        }
    }
}

std::map<wxString, int> vnApp::GetLanguageTable() const
{
    wxLocaleEx::LanguageMap offered;
    if (m_locale)
        offered = m_locale->GetLanguages();
    // English is offered even without a catalogue folder.
    if (const wxLanguageInfo* english = wxLocale::FindLanguageInfo("en"); english && offered.empty())
        offered[english->Description] = english->Language;
    return offered;
}

void vnApp::OpenStartDocuments()
{
    if (m_files.empty()) {
        m_docManager->CreateDocument(wxString(), wxDOC_NEW);
        return;
    }
    // The manager's one way of opening: a workbook named here becomes the
    // open workbook; a name it cannot take is told.
    for (const wxString& file : m_files)
        m_docManager->CreateDocument(file, wxDOC_SILENT);
}

int vnApp::OnExit()
{
    // A start-up check still waiting for its reply stops here.
    m_updateCheck.reset();
    ClearPropertyChoiceLabels();
    if (vnFrame* frame = GetMainFrame()) {
        // Normally gone with the main loop; a test may end without it.
        SetMainFrame(nullptr);
        delete frame;
    }
    if (m_docManager) {
        if (wxConfigEx* config = wxConfigEx::Get(false)) {
            config->SetPath("/MRU");
            m_docManager->FileHistorySave(*config);
            config->SetPath("/");
        }
        delete m_docManager;
        m_docManager = nullptr;
    }
    SaveDefaultDisplayProperties();
    DestroyDefaultDisplayProperties();
    // Saved while the configuration still exists.
    wxColorChoiceList::Delete();
    wxConfigBase::DontCreateOnDemand();
    delete wxConfigEx::Set(nullptr);
    ReleaseCursorSet();
    delete wxXmlResourceEx::Set(nullptr);
    if (m_artProvider) {
        wxArtProvider::Delete(m_artProvider);
        m_artProvider = nullptr;
    }
    CommandParserOfRun().reset();
    vnStartupProbe::Uninstall();
    const int code = wxApp::OnExit();
    AlgebraCancel::ClearCurrent();
    vnImageManager::Destroy();
    m_locale.reset();
    return code;
}

wxString vnApp::GetResourcePath(const wxString& name) const
{
    wxString location = GetExecutableFolder();
    if (m_useResourceArchive)
        location << kResourceArchive << kArchiveMarker;
    else
        location << kResourceFolder << "/";
    return location + name;
}

wxMenu* GetEditMenu()
{
    vnFrame* frame = GetMainFrame();
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    wxMenu* menu = nullptr;
    if (!bar || !bar->FindItem(wxID_UNDO, &menu))
        return nullptr;
    return menu;
}

bool CheckFrameSize(int& width, int& height, bool& fullScreen, bool fix)
{
    if (width >= kMinFrameWidth || height >= kMinFrameHeight)
        return true;
    if (!fix)
        return false;
    const wxSize screen = ScreenSize();
    width = screen.x;
    height = screen.y;
    if (wxConfigEx* config = wxConfigEx::Get(false)) {
        config->SetPath("/");
        width = static_cast<int>(config->ReadLong("Frame.Width", screen.x));
        height = static_cast<int>(config->ReadLong("Frame.Height", screen.y));
    }
    if (width < kMinFrameWidth && height < kMinFrameHeight) {
        width = screen.x;
        height = screen.y;
    }
    fullScreen = width == screen.x && height == screen.y;
    return false;
}
