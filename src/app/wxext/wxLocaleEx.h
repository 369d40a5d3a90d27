#pragma once
// The program's locale: the toolkit's locale plus the languages on offer,
// English always and any other language whose catalogue folder holds both the
// program's and the toolkit's catalogue. The map is ordered by display name,
// which is the order of the language menu.

#include <map>

#include <wx/intl.h>
#include <wx/string.h>

// Catalogue folder and names: <folder>/<language code>/<name>.mo
extern const wxString kCatalogueFolder;    // "locale"
extern const wxString kProgramCatalogue;   // "CV"
extern const wxString kToolkitCatalogue;   // "wx"
extern const wxString kCatalogueExtension; // ".mo"

// Whether both catalogues of the language exist in the catalogue folder
// (by default "locale" relative to the working directory).
bool HasCatalogues(const wxString& code, const wxString& folder = kCatalogueFolder);

// The short code of a language for naming language-specific files: the
// canonical name, cut to its first two letters when it has five (de_DE: de).
wxString LanguageCode(int language);

class wxLocaleEx : public wxLocale
{
public:
    using LanguageMap = std::map<wxString, int>; // display name -> wxLanguage

    // Fills the language map from the sub-folders of the catalogue folder; a
    // folder that does not exist leaves the map untouched (not even English).
    void ListLanguages(const wxString& folder);
    LanguageMap GetLanguages() const { return m_languages; }

    // Sets the language up; true when it needs its catalogues, which the
    // caller then adds. English, the language the program's texts are written
    // in, needs none unless the folder holds English catalogues: then only
    // the C library's locale is set, to the first of a few common English
    // locales the system has (else it stays as the toolkit set it from the
    // environment), and the texts stay as written. The toolkit's own set-up
    // would try every English region it knows, with four spellings of the
    // character set each, which on a system without an English locale is a
    // large part of the program's start. Any other language gets the
    // toolkit's full set-up and its default catalogue.
    bool StartLanguage(int language, const wxString& folder);

private:
    void Enter(const wxLanguageInfo& info) { m_languages[info.Description] = info.Language; }

    LanguageMap m_languages;
};
