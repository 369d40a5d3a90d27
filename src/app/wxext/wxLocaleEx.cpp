#include "wxext/wxLocaleEx.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <clocale>

const wxString kCatalogueFolder = "locale";
const wxString kProgramCatalogue = "CV";
const wxString kToolkitCatalogue = "wx";
const wxString kCatalogueExtension = ".mo";

bool HasCatalogues(const wxString& code, const wxString& folder)
{
    const wxString sep = wxFileName::GetPathSeparator();
    const wxString base = folder + sep + code + sep;
    return wxFileExists(base + kProgramCatalogue + kCatalogueExtension) &&
           wxFileExists(base + kToolkitCatalogue + kCatalogueExtension);
}

wxString LanguageCode(int language)
{
    const wxString name = wxLocale::GetLanguageCanonicalName(language);
    return name.length() == 5 ? name.Left(2) : name;
}

void wxLocaleEx::ListLanguages(const wxString& folder)
{
    if (!wxDirExists(folder))
        return;
    if (const wxLanguageInfo* english = wxLocale::FindLanguageInfo("en"))
        Enter(*english);
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    // The catalogues are looked for in the folder that is listed, so that a
    // language is offered only where its catalogues really are.
    wxString code;
    for (bool more = dir.GetFirst(&code, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&code)) {
        const wxLanguageInfo* info = wxLocale::FindLanguageInfo(code);
        // The toolkit's lookup also matches descriptions and bare language
        // parts; only a folder named by a canonical code counts.
        if (info && info->CanonicalName == code && HasCatalogues(code, folder))
            Enter(*info);
    }
}

bool wxLocaleEx::StartLanguage(int language, const wxString& folder)
{
    if (language == wxLANGUAGE_ENGLISH && !HasCatalogues("en", folder)) {
        for (const char* name : {"en_US.UTF-8", "en_GB.UTF-8", "en_US.utf8", "en_GB.utf8"})
            if (std::setlocale(LC_ALL, name))
                break;
        return false;
    }
    wxLogNull quiet; // a language the system lacks still gives the catalogues
    Init(language, wxLOCALE_LOAD_DEFAULT);
    return true;
}
