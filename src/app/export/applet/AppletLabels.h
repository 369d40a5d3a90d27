#pragma once
// The property labels of the applet and web page export dialogs, made once
// (at their first use, after the application has set up its translations)
// and passed through the toolkit's translation lookup. The configuration
// path and key suffix under which each dialog remembers its last output
// directory are not translated.

#include <wx/string.h>

struct AppletLabels
{
    wxString showInExport;      // "Show in Export": yes/no of each listed entry
    wxString label;             // "Label"
    wxString uiType;            // "UI Type": control kind of an input entry ...
    wxString slider;            // ... "Slider"
    wxString textBox;           // ... or "Text Box"
    wxString outputDirectory;   // "Output Directory"
    wxString appletName;        // "Applet Name"
    wxString fileName;          // "File Name"
    wxString webpageTitle;      // "Webpage Title"
    wxString webpageHeaderText; // "Webpage Header Text"
    wxString webpageFooterText; // "Webpage Footer Text"
    wxString displayInput;      // "Display %s input": see DisplayInputLabel

    // The labels, translated when first asked for.
    static const AppletLabels& Get();

    // The per-item label: displayInput with its first "%s" replaced by the
    // item's name. The name is put in as text, never read as a format, so a
    // translation with other conversions cannot misread it.
    wxString DisplayInputLabel(const wxString& itemName) const;

    // Where a dialog remembers its last output directory: under kSettingsPath,
    // the key made of the dialog's name and kOutputDirSuffix.
    static constexpr const char* kSettingsPath = "/Settings";
    static constexpr const char* kOutputDirSuffix = ".OutputDir";
    static wxString OutputDirKey(const wxString& dialogName);
};
