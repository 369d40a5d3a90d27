#pragma once
// The program's configuration: the toolkit's file configuration laid out as
// the registry key Software\<vendor>\<application> would be, one file per
// application under the vendor's folder of the user's configuration folder.
// Every user obtains it with wxConfigEx::Get, sets its own group with an
// absolute path and reads or writes; a missing entry is never an error.
// Adds the stored forms of colours (one integer 0xRRGGBB) and fonts (seven
// entries under a common prefix).

#include <wx/colour.h>
#include <wx/fileconf.h>
#include <wx/font.h>
#include <wx/string.h>

#include <memory>

class wxConfigEx : public wxFileConfig
{
public:
    // Empty names are taken from the application object, as the toolkit does.
    // An empty local file name places the user's entries in
    // UserConfigFolder()/<vendor or application>/<application>.conf; a given
    // one is used as is (tests point it at a temporary file). The user's file
    // is always used; style bit wxCONFIG_USE_GLOBAL_FILE (2) adds the
    // machine-wide file for entries that the user's file lacks.
    wxConfigEx(const wxString& appName = wxEmptyString, const wxString& vendorName = wxEmptyString,
               const wxString& localFilename = wxEmptyString, const wxString& globalFilename = wxEmptyString,
               long style = 0);

    // Installs the configuration (may be none) as the program's and the
    // toolkit's global one; returns the previously installed program
    // configuration. Deletes nothing: the caller owns both.
    static wxConfigEx* Set(wxConfigEx* config);

    // The installed configuration. With create set and none installed, the
    // toolkit's global configuration (and its on-demand default) is replaced
    // by a new wxConfigEx with the application object's names; none when the
    // toolkit would create no configuration.
    static wxConfigEx* Get(bool create = true);

    // $XDG_CONFIG_HOME, else $HOME/.config.
    static wxString UserConfigFolder();

    // The user's file as it is stored now, read afresh: what another
    // instance of the program wrote since this one read it. Only read; it is
    // never written back.
    std::unique_ptr<wxFileConfig> ReadStored() const;

    bool ReadColour(const wxString& key, wxColour* colour) const;
    bool WriteColour(const wxString& key, const wxColour& colour);

    // Reads .PointSize, .Family, .Style, .Weight, .FaceName, .Underlined and
    // .Encoding after the prefix, in that order, applying each
    // as soon as it is read; the first missing one ends the call with false,
    // leaving what was applied before it.
    bool ReadFont(const wxString& prefix, wxFont* font) const;
    bool WriteFont(const wxString& prefix, const wxFont& font);

private:
    static wxString DefaultLocalFile(const wxString& appName, const wxString& vendorName);
    static wxString LocalFileFor(const wxString& appName, const wxString& vendorName,
                                 const wxString& localFilename);

    static wxConfigEx* ms_current;

    wxString m_localFile;
};
