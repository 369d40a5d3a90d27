/*
 * Finds the services through the running application object, and keeps the executable's folder and
 * the current-directory switch as process-wide state that the free functions share.
 */
#include "wxext/vnAppServices.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace {

wxString& ExecutableFolderCache()
{
    static wxString cache;
    return cache;
}

bool& UseCurrentDirectoryFlag()
{
    static bool flag = false;
    return flag;
}

} // namespace

vnAppServices* vnAppServices::Get()
{
    return dynamic_cast<vnAppServices*>(wxApp::GetInstance());
}

wxString GetExecutableFolder()
{
    // The switch is tested before the cache and leaves it alone, so a folder found earlier returns
    // once the switch is off.
    if (UseCurrentDirectoryFlag())
        return wxString();
    wxString& cache = ExecutableFolderCache();
    if (cache.empty())
        cache = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/";
    return cache;
}

bool UsesCurrentDirectory()
{
    return UseCurrentDirectoryFlag();
}

void SetUseCurrentDirectory(bool use)
{
    UseCurrentDirectoryFlag() = use;
}

void ForgetExecutableFolder()
{
    ExecutableFolderCache().clear();
}
