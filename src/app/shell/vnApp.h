#pragma once
// The application object: it installs, in a fixed order, the services that
// exist before any window (configuration, document manager and templates,
// language, file-system and image handlers, display defaults, resources,
// cursors), reads the command line, builds the main frame and opens the
// first documents; at exit it takes them down again.

#include <map>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/string.h>

#include "links/vnMathLink.h"
#include "wxext/vnAppServices.h"

class vnArtProvider;
class vnBackgroundUpdateCheck;
class wxCmdLineParser;
class wxDocManagerEx;
class wxLocaleEx;
class wxMenu;
class wxXmlResource;

class vnApp : public wxApp, public vnAppServices, public vnMathLinkSession
{
public:
    vnApp();
    ~vnApp() override;

    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    // -h or --help: the usage text goes to stdout and the program ends,
    // with status 0, without opening a window.
    bool OnCmdLineHelp(wxCmdLineParser& parser) override;
    // A warning and the usage text go to stderr and start-up goes on.
    bool OnCmdLineError(wxCmdLineParser& parser) override;
    int OnRun() override;
    // A toolkit assertion is written to stderr and the program goes on: a
    // person never sees the toolkit's assertion box.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override;

    // <executable folder>res.zip#zip:<name> while the archive is used,
    // <executable folder>res/<name> otherwise.
    wxString GetResourcePath(const wxString& name) const override;
    // The interface languages the language menu offers, in its order
    // (display name -> language id); English when no catalogue is there.
    std::map<wxString, int> GetLanguageTable() const override;

    bool UsesResourceArchive() const { return m_useResourceArchive; }
    void SetUseResourceArchive(bool use) { m_useResourceArchive = use; }

    wxDocManagerEx* GetDocManager() const { return m_docManager; }
    bool IsTestMode() const { return m_test; }
    bool IsXmlMode() const { return m_xml; }
    bool IsConvertMode() const { return m_convert; }
    int GetSocketPort() const { return m_port; }
    // The update check of the start-up: asks the service from a worker thread
    // when a check is due, the windows answering meanwhile; an available
    // update is offered once the reply is in. Replaces a check still running.
    const vnBackgroundUpdateCheck* StartUpdateCheck();
    // The port option's text as given; empty without the option.
    const wxString& GetSocketPortText() const { return m_portText; }
    // The files named on the command line, each made absolute against the
    // folder the program was started from.
    const std::vector<wxString>& GetFilesToOpen() const { return m_files; }

    // ==== MathLink ====
    // The open link to a Mathematica kernel, launched first when none is open
    // and the library and the kernel's stored path are there; zero when no
    // link could be opened. Nothing is ever asked of the user.
    vnMathLink::Link GetMathLink() override;
    // Closes the open link, after an exit packet when sendExit is set. True
    // when a link was open.
    bool CloseMathLink(bool sendExit) override;
    // Whether a MathLink library is there, so that links can be opened at all.
    bool HasMathLink() const override { return m_mathLinkLibrary->IsAvailable(); }
    // The library the links are opened with (the null link without one).
    vnMathLink& GetMathLinkLibrary() override { return *m_mathLinkLibrary; }
    // Takes the library (none: the null link again), closing an open link
    // without the exit packet first.
    void SetMathLinkLibrary(std::unique_ptr<vnMathLink> library);

    // The resource files start-up loads from the folder, in order.
    static std::vector<wxString> ResourceFileNames(bool test);
    // Whether the archive's directory reads whole and every entry it lists
    // lies inside the file; the entries themselves are not decompressed.
    static bool IsReadableArchive(const wxString& path);
    // Loads every resource file of the archive. False, with nothing of the
    // archive left loaded, when it cannot be read or one of its files does
    // not load.
    static bool LoadResourceArchive(wxXmlResource& resource, const wxString& path);

private:
    // Start-up steps that tests also run on their own.
    void InstallDocumentTemplates();
    void LoadResources();
    // Step 18: the stored frame size; false when it had to be replaced.
    bool ReadFrameSize(int& width, int& height, bool& fullScreen) const;
    void BuildMenus();
    void OpenStartDocuments();

    wxDocManagerEx* m_docManager = nullptr;
    std::unique_ptr<wxLocaleEx> m_locale;
    vnArtProvider* m_artProvider = nullptr;
    int m_language = 0;
    std::vector<wxString> m_files;
    bool m_test = false;
    bool m_skipSplash = false;
    bool m_helpShown = false;
    bool m_useResourceArchive = true;
    bool m_xml = false;
    bool m_convert = false;
    int m_port = -1;
    wxString m_portText;
    std::unique_ptr<vnMathLink> m_mathLinkLibrary;
    std::unique_ptr<vnBackgroundUpdateCheck> m_updateCheck;
    vnMathLink::Environment m_mathEnvironment = nullptr;
    vnMathLink::Link m_mathLink = nullptr;
};

// The menu of the main frame's menu bar that holds Undo; none without one.
wxMenu* GetEditMenu();

// Whether a stored frame size may be used: it is too small only when the
// width is below 400 and the height below 300. With fix set, a too small
// size is replaced by the stored one read again (screen size by default),
// then by the screen size, and fullScreen tells whether it is the screen's.
bool CheckFrameSize(int& width, int& height, bool& fullScreen, bool fix);
