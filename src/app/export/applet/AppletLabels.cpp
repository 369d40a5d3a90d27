/*
 * Supplies the export dialogs' texts from one shared set that is filled on first use and then
 * stays in that language, and builds item labels and configuration keys by plain joining.
 */
#include "export/applet/AppletLabels.h"

#include <wx/intl.h>

const AppletLabels& AppletLabels::Get()
{
    static const AppletLabels labels{
        _("Show in Export"),
        _("Label"),
        _("UI Type"),
        _("Slider"),
        _("Text Box"),
        _("Output Directory"),
        _("Applet Name"),
        _("File Name"),
        _("Webpage Title"),
        _("Webpage Header Text"),
        _("Webpage Footer Text"),
        _("Display %s input"),
    };
    return labels;
}

wxString AppletLabels::DisplayInputLabel(const wxString& itemName) const
{
    wxString text = displayInput;
    const int at = text.Find("%s");
    // A translation that lacks "%s" is shown unchanged, without the item's name.
    if (at == wxNOT_FOUND)
        return text;
    return text.Left(static_cast<size_t>(at)) + itemName + text.Mid(static_cast<size_t>(at) + 2);
}

wxString AppletLabels::OutputDirKey(const wxString& dialogName)
{
    return dialogName + kOutputDirSuffix;
}
