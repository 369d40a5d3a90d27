/*
 * Ties the algebra's cancel hook to the application's lifetime and builds resource paths from the
 * executable's folder. The folder cache and the current-directory flag are function-local statics
 * shared by the free functions and vnApp.
 */
#include "app/vnApp.h"

#include "doc/eval/vnBackgroundEvaluate.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace {

const char* const kResourceArchive = "res.zip";
const char* const kArchiveMarker = "#zip:";
const char* const kResourceFolder = "res";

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

vnApp::vnApp()
{
    ExecutableFolderCache().clear();
}

bool vnApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    AlgebraCancel::SetCurrent(RefCountPtr<AlgebraCancel>(new vnBackgroundEvaluateCancel));
    return true;
}

int vnApp::OnExit()
{
    const int code = wxApp::OnExit();
    // The hook stays installed while the base class cleans up, and the exit code is kept across
    // its removal.
    AlgebraCancel::ClearCurrent();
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

wxString GetExecutableFolder()
{
    // Tested before the cache, so switching the flag on and off again leaves a cached folder
    // usable.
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
