#include "wxext/PrintToFileFolder.h"

#include <dlfcn.h>

#include <string>
#include <string_view>

#include <wx/cmndata.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>
#include <wx/uri.h>

namespace {

// The GTK print settings calls, found in the toolkit's GTK library already
// loaded (the program does not compile against GTK's headers).
using SettingsSet = void (*)(GtkPrintSettings*, const char*, const char*);
using SettingsGet = const char* (*)(GtkPrintSettings*, const char*);
using SettingsUnset = void (*)(GtkPrintSettings*, const char*);

constexpr const char* kOutputDir = "output-dir";
constexpr const char* kOutputUri = "output-uri";
constexpr const char* kOutputBasename = "output-basename";
constexpr const char* kOutputFormat = "output-file-format";

template <typename Function> Function Find(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_DEFAULT, name));
}

GtkPrintSettings* SettingsOf(wxPrintData& data)
{
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    return native ? native->GetPrintConfig() : nullptr;
}

// A file URI of an absolute path, every byte outside the unreserved set and
// '/' percent-encoded.
std::string FileUri(const wxString& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    const wxScopedCharBuffer utf8 = path.utf8_str();
    for (const char* p = utf8.data(); *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~' || c == '/') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

} // namespace

void SetPrintToFileFolder(wxPrintData& data, const wxString& folder, const wxString& baseName)
{
    GtkPrintSettings* settings = SettingsOf(data);
    const auto set = Find<SettingsSet>("gtk_print_settings_set");
    const auto get = Find<SettingsGet>("gtk_print_settings_get");
    const auto unset = Find<SettingsUnset>("gtk_print_settings_unset");
    if (!settings || !set || !get || !unset || folder.empty() || !wxFileName(folder, wxString()).IsAbsolute())
        return;
    // The dialog's file printer takes the file it proposes from the output
    // URI; without one it builds it from settings that older toolkits read
    // as a path and newer ones as a URI, and falls back to the working
    // folder when that fails. The whole URI is given, with the extension of
    // the output format chosen last.
    const char* format = get(settings, kOutputFormat);
    const wxString extension = format && *format ? wxString::FromUTF8(format) : wxString("pdf");
    const wxString name = baseName.empty() ? wxString("output") : baseName;
    const wxFileName file(folder, name + "." + extension);
    set(settings, kOutputUri, FileUri(file.GetFullPath()).c_str());
    set(settings, kOutputBasename, name.utf8_str());
    unset(settings, kOutputDir);
}

wxString GetPrintToFilePath(wxPrintData& data)
{
    GtkPrintSettings* settings = SettingsOf(data);
    const auto get = Find<SettingsGet>("gtk_print_settings_get");
    const char* uri = settings && get ? get(settings, kOutputUri) : nullptr;
    if (!uri || std::string_view(uri).substr(0, 7) != "file://")
        return wxString();
    return wxURI::Unescape(wxString::FromUTF8(uri + 7));
}
