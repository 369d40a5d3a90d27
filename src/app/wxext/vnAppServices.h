#pragma once
// What code below the application asks of the running program: where its
// resource files lie and which interface languages it offers. The program's
// application object provides it; code that runs without that object (tests,
// tools) finds none and falls back on the executable's folder.

#include <map>

#include <wx/string.h>

class vnAppServices
{
public:
    virtual ~vnAppServices() = default;

    // <executable folder>res.zip#zip:<name> while the archive is used,
    // <executable folder>res/<name> otherwise.
    virtual wxString GetResourcePath(const wxString& name) const = 0;
    // The interface languages the language menu offers, in its order
    // (display name -> language id).
    virtual std::map<wxString, int> GetLanguageTable() const = 0;

    // The running application's services: none unless the toolkit's
    // application object is the program's.
    static vnAppServices* Get();
};

// The folder of the running executable with "/" at the end, asked of the
// system once and cached; empty while the current directory is used, so that
// every resource path becomes relative to it.
wxString GetExecutableFolder();
bool UsesCurrentDirectory();
void SetUseCurrentDirectory(bool use);
// Drops the cached folder, so that the next call asks the system again.
void ForgetExecutableFolder();
