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

private:
    void Enter(const wxLanguageInfo& info) { m_languages[info.Description] = info.Language; }

    LanguageMap m_languages;
};
