/*
 * Chooses the user's configuration file, installs one configuration object for the program and the
 * toolkit alike, and converts colours and fonts from their stored entries. Get returns the
 * installed object or, on request, builds one whose file path comes from the application and
 * vendor names. Set keeps ms_current and the toolkit's own global pointer equal, so code using
 * either reaches the same entries.
 */
#include "wxext/wxConfigEx.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

wxConfigEx* wxConfigEx::ms_current = nullptr;

namespace {

// Without an application object an empty name stays empty.
wxString NameOrAppDefault(const wxString& name, bool vendor)
{
    if (!name.empty() || !wxTheApp)
        return name;
    return vendor ? wxTheApp->GetVendorName() : wxTheApp->GetAppName();
}

} // namespace

// The path is worked out twice because the base class is constructed before m_localFile and cannot
// read it. Both calls get the same arguments; m_localFile keeps the path for ReadStored.
wxConfigEx::wxConfigEx(const wxString& appName, const wxString& vendorName, const wxString& localFilename,
                       const wxString& globalFilename, long style)
    : wxFileConfig(appName, vendorName, LocalFileFor(appName, vendorName, localFilename), globalFilename,
                   style | wxCONFIG_USE_LOCAL_FILE),
      m_localFile(LocalFileFor(appName, vendorName, localFilename))
{
}

std::unique_ptr<wxFileConfig> wxConfigEx::ReadStored() const
{
    if (m_localFile.empty() || !wxFileName::FileExists(m_localFile))
        return nullptr;
    // Silences the toolkit's messages while the file is opened and parsed; the empty global name
    // keeps machine-wide entries out of the result.
    wxLogNull quiet;
    return std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, m_localFile, wxEmptyString,
                                          wxCONFIG_USE_LOCAL_FILE);
}

wxString wxConfigEx::UserConfigFolder()
{
    wxString folder;
    // A relative value is ignored just like an unset one, so the result does not depend on the
    // working directory.
    if (wxGetEnv("XDG_CONFIG_HOME", &folder) && wxIsAbsolutePath(folder))
        return folder;
    return wxFileName::GetHomeDir() + "/.config";
}

wxString wxConfigEx::DefaultLocalFile(const wxString& appName, const wxString& vendorName)
{
    // The registry key is Software\<vendor>\<application>; without a vendor the
    // toolkit's registry configuration uses the application name twice.
    const wxString app = NameOrAppDefault(appName, false);
    wxString vendor = NameOrAppDefault(vendorName, true);
    // With application "Editor" and no vendor the file becomes Editor/Editor.conf under the
    // configuration folder.
    if (vendor.empty())
        vendor = app;
    wxFileName file(UserConfigFolder() + "/" + vendor, app + ".conf");
    // The folder is private to the user, as the user's registry hive is.
    if (!file.DirExists())
        wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL);
    return file.GetFullPath();
}

wxString wxConfigEx::LocalFileFor(const wxString& appName, const wxString& vendorName,
                                  const wxString& localFilename)
{
    return localFilename.empty() ? DefaultLocalFile(appName, vendorName) : localFilename;
}

wxConfigEx* wxConfigEx::Set(wxConfigEx* config)
{
    wxConfigEx* previous = ms_current;
    ms_current = config;
    wxConfigBase::Set(config);
    return previous;
}

wxConfigEx* wxConfigEx::Get(bool create)
{
    if (!create || ms_current)
        return ms_current;
    // ms_current is null here, so what gets deleted is a configuration the toolkit held on its
    // own. Pointers to it that were kept elsewhere end here.
    delete wxConfigBase::Set(nullptr);
    // The toolkit creates its default only on demand and with an application
    // object; without one it would assert, so ask only when there is one.
    if (!wxTheApp)
        return nullptr;
    // This object is only a probe: it shows whether the toolkit is willing to create a default at
    // all.
    wxConfigBase* made = wxConfigBase::Create();
    if (!made)
        return nullptr;
    // The probe is detached before it is deleted, so the toolkit's global pointer never refers to
    // a freed object.
    wxConfigBase::Set(nullptr);
    delete made;
    auto* config = new wxConfigEx(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0);
    Set(config);
    return config;
}

bool wxConfigEx::ReadColour(const wxString& key, wxColour* colour) const
{
    long value = 0;
    if (!colour || !Read(key, &value))
        return false;
    // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 3100463 is 0x2F4F2F and gives
    // (47, 79, 47). Higher bits are masked off, and the colour is always opaque.
    colour->Set((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, wxALPHA_OPAQUE);
    return true;
}

// Changes the font step by step, so a caller that wants all or nothing should pass a copy and keep
// it only on true.
bool wxConfigEx::ReadFont(const wxString& prefix, wxFont* font) const
{
    if (!font)
        return false;
    long number = 0;
    if (!Read(prefix + kPointSize, &number))
        return false;
    font->SetPointSize(int(number));
    if (!Read(prefix + kFamily, &number))
        return false;
    font->SetFamily(wxFontFamily(number));
    if (!Read(prefix + kStyle, &number))
        return false;
    font->SetStyle(wxFontStyle(number));
    if (!Read(prefix + kWeight, &number))
        return false;
    font->SetWeight(wxFontWeight(number));
    wxString face;
    if (!Read(prefix + kFaceName, &face))
        return false;
    font->SetFaceName(face);
    bool underlined = false;
    if (!Read(prefix + kUnderlined, &underlined))
        return false;
    font->SetUnderlined(underlined);
    if (!Read(prefix + kEncoding, &number))
        return false;
    font->SetEncoding(wxFontEncoding(number));
    return true;
}
