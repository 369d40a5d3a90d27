#include "wxext/vnFileFolders.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "wxext/wxConfigEx.h"

namespace {

constexpr const char* kGroup = "/Folders";

} // namespace

wxString vnFileFolders::DefaultFolder()
{
    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    if (!documents.empty() && wxFileName::DirExists(documents))
        return documents;
    return wxGetHomeDir();
}

wxString vnFileFolders::Get(const wxString& kind)
{
    if (wxConfigEx* config = wxConfigEx::Get()) {
        const wxString previous = config->GetPath();
        config->SetPath(kGroup);
        const wxString folder = config->Read(kind, wxString());
        config->SetPath(previous);
        if (!folder.empty() && wxFileName(folder, wxString()).IsAbsolute() && wxFileName::DirExists(folder))
            return folder;
    }
    return DefaultFolder();
}

void vnFileFolders::Remember(const wxString& kind, const wxString& chosenPath)
{
    if (chosenPath.empty())
        return;
    const wxString folder = wxFileName(chosenPath).GetPath(wxPATH_GET_VOLUME);
    wxConfigEx* config = wxConfigEx::Get();
    if (folder.empty() || !config)
        return;
    const wxString previous = config->GetPath();
    config->SetPath(kGroup);
    config->Write(kind, folder);
    config->SetPath(previous);
}
