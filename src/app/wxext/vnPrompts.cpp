#include "wxext/vnPrompts.h"

#include "wxext/vnCustomDialog.h"
#include "wxext/vnFileFolders.h"
#include "wxext/vnModalWindows.h"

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

wxString vnPrompts::NameForQuestion(const wxString& name)
{
    if (name.length() <= kQuestionNameLength)
        return name;
    // The end keeps the extension and the numbers names often end with.
    const std::size_t tail = kQuestionNameLength / 3;
    const std::size_t head = kQuestionNameLength - tail - 1;
    return name.Left(head) + wxString(L"\u2026") + name.Right(tail);
}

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

namespace {

// The installed prompts, each call marked as a modal window for as long as it
// lasts: a scripted answer stands for the window it replaces.
class MarkedPrompts : public vnPrompts
{
public:
    int Message(const wxString& message, const wxString& caption, long style, wxWindow* parent) override
    {
        const vnModalWindows::Scope open;
        return Target().Message(message, caption, style, parent);
    }
    wxString OpenFile(const wxString& title, const wxString& folder, const wxString& wildcard,
                      int* filterIndex, wxWindow* parent) override
    {
        const vnModalWindows::Scope open;
        return Target().OpenFile(title, folder, wildcard, filterIndex, parent);
    }
    bool ChooseColour(wxColour* colour, wxWindow* parent) override
    {
        const vnModalWindows::Scope open;
        return Target().ChooseColour(colour, parent);
    }
    PrintResult Print(wxPrintout& printout, wxPrintDialogData& data, wxWindow* parent) override
    {
        const vnModalWindows::Scope open;
        return Target().Print(printout, data, parent);
    }
    int PageSetup(wxPageSetupDialogData& data, wxWindow* parent) override
    {
        const vnModalWindows::Scope open;
        return Target().PageSetup(data, parent);
    }
    bool TextEntry(const wxString& message, const wxString& caption, wxString* text,
                   wxWindow* parent) override
    {
        const vnModalWindows::Scope open;
        return Target().TextEntry(message, caption, text, parent);
    }
    int SingleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices,
                     wxWindow* parent) override
    {
        const vnModalWindows::Scope open;
        return Target().SingleChoice(message, caption, choices, parent);
    }
    bool MultipleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices,
                        wxArrayInt* selections, wxWindow* parent) override
    {
        const vnModalWindows::Scope open;
        return Target().MultipleChoice(message, caption, choices, selections, parent);
    }
    wxArrayString OpenFiles(const wxString& title, const wxString& wildcard, wxWindow* parent) override
    {
        const vnModalWindows::Scope open;
        return Target().OpenFiles(title, wildcard, parent);
    }
    wxString SaveFile(const wxString& title, const wxString& folder, const wxString& name,
                      const wxString& wildcard, wxWindow* parent) override
    {
        const vnModalWindows::Scope open;
        return Target().SaveFile(title, folder, name, wildcard, parent);
    }
    int HtmlMessage(const wxString& html, const wxString& caption, wxWindow* parent) override
    {
        const vnModalWindows::Scope open;
        return Target().HtmlMessage(html, caption, parent);
    }
    int ShowDialog(wxDialog& dialog) override
    {
        const vnModalWindows::Scope open;
        return Target().ShowDialog(dialog);
    }
    wxString OpenFileFiltered(const wxString& message, const wxString& folder, const wxString& file,
                              const wxString& wildcard, int filterIndex, wxWindow* parent) override
    {
        const vnModalWindows::Scope open;
        return Target().OpenFileFiltered(message, folder, file, wildcard, filterIndex, parent);
    }
    int CustomDialog(const wxString& title, const wxString& message, const wxString& firstLabel,
                     const wxString& secondLabel, bool showCancel, bool useHtml, wxWindow* parent) override
    {
        const vnModalWindows::Scope open;
        return Target().CustomDialog(title, message, firstLabel, secondLabel, showCancel, useHtml, parent);
    }
    bool TextEntryWithValue(const wxString& message, const wxString& caption, const wxString& value,
                            wxString* text, wxWindow* parent) override
    {
        const vnModalWindows::Scope open;
        return Target().TextEntryWithValue(message, caption, value, text, parent);
    }
    wxString ChooseDirectory(const wxString& message, const wxString& folder, wxWindow* parent) override
    {
        const vnModalWindows::Scope open;
        return Target().ChooseDirectory(message, folder, parent);
    }
    bool ChooseColourData(wxColourData& data, wxWindow* parent) override
    {
        const vnModalWindows::Scope open;
        return Target().ChooseColourData(data, parent);
    }

private:
    // The installed prompts, else the toolkit's dialogs.
    static vnPrompts& Target()
    {
        static vnPrompts toolkit;
        return Installed() ? *Installed() : toolkit;
    }
};

} // namespace

vnPrompts& vnPrompts::Get()
{
    static MarkedPrompts marked;
    return marked;
}

std::unique_ptr<vnPrompts> vnPrompts::Set(std::unique_ptr<vnPrompts> prompts)
{
    std::swap(prompts, Installed());
    return prompts;
}
