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
    bool WriteColour(const wxString& key, const wxColour& colour)
    {
        return WriteColourTo(*this, key, colour);
    }

    // Reads .PointSize, .Family, .Style, .Weight, .FaceName, .Underlined and
    // .Encoding after the prefix, in that order, applying each
    // as soon as it is read; the first missing one ends the call with false,
    // leaving what was applied before it.
    bool ReadFont(const wxString& prefix, wxFont* font) const;
    bool WriteFont(const wxString& prefix, const wxFont& font) { return WriteFontTo(*this, prefix, font); }

    // The entries WriteColour and WriteFont store, handed to any writer with
    // Write(key, long), Write(key, bool) and Write(key, const wxString&): what
    // would be stored can be compared without a configuration.
    template <class Writer>
    static bool WriteColourTo(Writer& writer, const wxString& key, const wxColour& colour)
    {
        return writer.Write(key, long(colour.Red() * 65536L + colour.Green() * 256L + colour.Blue()));
    }
    template <class Writer>
    static bool WriteFontTo(Writer& writer, const wxString& prefix, const wxFont& font)
    {
        return writer.Write(prefix + kPointSize, long(font.GetPointSize())) &&
               writer.Write(prefix + kFamily, long(font.GetFamily())) &&
               writer.Write(prefix + kStyle, long(font.GetStyle())) &&
               writer.Write(prefix + kWeight, long(font.GetWeight())) &&
               writer.Write(prefix + kUnderlined, bool(font.GetUnderlined())) &&
               writer.Write(prefix + kFaceName, font.GetFaceName()) &&
               writer.Write(prefix + kEncoding, long(font.GetEncoding()));
    }

private:
    // The entries of a stored font, after its prefix.
    static constexpr const char* kPointSize = ".PointSize";
    static constexpr const char* kFamily = ".Family";
    static constexpr const char* kStyle = ".Style";
    static constexpr const char* kWeight = ".Weight";
    static constexpr const char* kFaceName = ".FaceName";
    static constexpr const char* kUnderlined = ".Underlined";
    static constexpr const char* kEncoding = ".Encoding";

    static wxString DefaultLocalFile(const wxString& appName, const wxString& vendorName);
    static wxString LocalFileFor(const wxString& appName, const wxString& vendorName,
                                 const wxString& localFilename);

    static wxConfigEx* ms_current;

    wxString m_localFile;
};
