#include "wxext/vnPrompts.h"

#include "wxext/vnCustomDialog.h"
#include "wxext/vnFileFolders.h"

#include <wx/choicdlg.h>
#include <wx/colordlg.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

namespace {

// A chooser given no folder opens in the user's folders, never in the
// program's working folder.
wxString StartFolder(const wxString& folder)
{
    return folder.empty() ? vnFileFolders::DefaultFolder() : folder;
}

std::unique_ptr<vnPrompts>& Installed()
{
    static std::unique_ptr<vnPrompts> prompts;
    return prompts;
}

} // namespace

int vnPrompts::Message(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    return wxMessageBox(message, caption, style, parent);
}

wxString vnPrompts::OpenFile(const wxString& title, const wxString& folder, const wxString& wildcard,
                             int* filterIndex, wxWindow* parent)
{
    return wxFileSelectorEx(title, StartFolder(folder), wxEmptyString, filterIndex, wildcard,
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST, parent);
}

bool vnPrompts::ChooseColour(wxColour* colour, wxWindow* parent)
{
    wxColourData data;
    wxColourDialog dialog(parent, &data);
    if (!colour || dialog.ShowModal() != wxID_OK)
        return false;
    *colour = dialog.GetColourData().GetColour();
    return true;
}

vnPrompts::PrintResult vnPrompts::Print(wxPrintout& printout, wxPrintDialogData& data, wxWindow* parent)
{
    wxPrinter printer(&data);
    if (printer.Print(parent, &printout, true)) {
        data = printer.GetPrintDialogData();
        return kPrinted;
    }
    return wxPrinter::GetLastError() == wxPRINTER_ERROR ? kPrintFailed : kPrintCancelled;
}

int vnPrompts::PageSetup(wxPageSetupDialogData& data, wxWindow* parent)
{
    wxPageSetupDialog dialog(parent, &data);
    const int result = dialog.ShowModal();
    if (result == wxID_OK)
        data = dialog.GetPageSetupData();
    return result == wxID_OK ? wxID_OK : wxID_CANCEL;
}

bool vnPrompts::TextEntry(const wxString& message, const wxString& caption, wxString* text, wxWindow* parent)
{
    wxTextEntryDialog dialog(parent, message, caption, wxEmptyString, wxOK | wxCANCEL | wxCENTRE);
    if (!text || dialog.ShowModal() != wxID_OK)
        return false;
    *text = dialog.GetValue();
    return true;
}

int vnPrompts::SingleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices,
                            wxWindow* parent)
{
    wxSingleChoiceDialog dialog(parent, message, caption, choices);
    return dialog.ShowModal() == wxID_OK ? dialog.GetSelection() : -1;
}

bool vnPrompts::MultipleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices,
                               wxArrayInt* selections, wxWindow* parent)
{
    wxMultiChoiceDialog dialog(parent, message, caption, choices, wxCHOICEDLG_STYLE);
    if (!selections || dialog.ShowModal() != wxID_OK)
        return false;
    *selections = dialog.GetSelections();
    return true;
}

wxArrayString vnPrompts::OpenFiles(const wxString& title, const wxString& wildcard, wxWindow* parent)
{
    wxFileDialog dialog(parent, title, StartFolder(wxString()), wxEmptyString, wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    wxArrayString paths;
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetPaths(paths);
    return paths;
}

wxString vnPrompts::OpenFileFiltered(const wxString& message, const wxString& folder, const wxString& file,
                                     const wxString& wildcard, int filterIndex, wxWindow* parent)
{
    wxFileDialog dialog(parent, message, StartFolder(folder), file, wildcard, wxFD_OPEN, wxDefaultPosition,
                        wxDefaultSize, "filedlg");
    dialog.SetFilterIndex(filterIndex);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

wxString vnPrompts::SaveFile(const wxString& title, const wxString& folder, const wxString& name,
                             const wxString& wildcard, wxWindow* parent)
{
    wxFileDialog dialog(parent, title, StartFolder(folder), name, wildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

int vnPrompts::HtmlMessage(const wxString& html, const wxString& caption, wxWindow* parent)
{
    // The program's message box: links open in the browser, web and mail
    // addresses only.
    vnCustomDialog dialog(parent, caption, html, _("OK"), wxString(), false, true);
    dialog.ShowModal();
    return wxOK;
}

// Dialogs of the program.
int vnPrompts::ShowDialog(wxDialog& dialog)
{
    return dialog.ShowModal();
}

// Figure repository: the two-button question.
int vnPrompts::CustomDialog(const wxString& title, const wxString& message, const wxString& firstLabel,
                            const wxString& secondLabel, bool showCancel, bool useHtml, wxWindow* parent)
{
    vnCustomDialog dialog(parent, title, message, firstLabel, secondLabel, showCancel, useHtml);
    return dialog.ShowModal();
}

// Gallery editing: a name prompt with a starting value.
bool vnPrompts::TextEntryWithValue(const wxString& message, const wxString& caption, const wxString& value,
                                   wxString* text, wxWindow* parent)
{
    wxTextEntryDialog dialog(parent, message, caption, value, wxOK | wxCANCEL | wxCENTRE);
    if (!text || dialog.ShowModal() != wxID_OK)
        return false;
    *text = dialog.GetValue();
    return true;
}

// Export dialogs: the output folder.
wxString vnPrompts::ChooseDirectory(const wxString& message, const wxString& folder, wxWindow* parent)
{
    wxDirDialog dialog(parent, message, StartFolder(folder), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

// Text editor: the colour chooser over shared colour data.
bool vnPrompts::ChooseColourData(wxColourData& data, wxWindow* parent)
{
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    data = dialog.GetColourData();
    return true;
}

vnPrompts& vnPrompts::Get()
{
    static vnPrompts toolkit;
    return Installed() ? *Installed() : toolkit;
}

std::unique_ptr<vnPrompts> vnPrompts::Set(std::unique_ptr<vnPrompts> prompts)
{
    std::swap(prompts, Installed());
    return prompts;
}
