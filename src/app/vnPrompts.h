#pragma once
// Every question the program puts to the user in a dialog of its own (message
// boxes, file choosers) goes through the installed prompts object. The default
// shows the toolkit's dialogs; tests install a scripted one so that no modal
// window ever opens.

#include <memory>

#include <wx/string.h>

class wxColour;
class wxPageSetupDialogData;
class wxPrintDialogData;
class wxPrintout;
class wxWindow;

class vnPrompts
{
public:
    virtual ~vnPrompts() = default;

    // The toolkit's message box: answers wxYES, wxNO, wxCANCEL or wxOK.
    virtual int Message(const wxString& message, const wxString& caption, long style, wxWindow* parent);
    // An open-file chooser over a wildcard of "description|pattern" pairs. The
    // chosen path, or empty when cancelled; *filterIndex receives the index of
    // the pair in force (-1 when unknown).
    virtual wxString OpenFile(const wxString& title, const wxString& folder, const wxString& wildcard,
                              int* filterIndex, wxWindow* parent);
    // The colour chooser, starting from the toolkit's default colour data.
    // True with *colour set when the user chose one.
    virtual bool ChooseColour(wxColour* colour, wxWindow* parent);

    // The print dialog, then the printing of the printout. The data starts as
    // the dialog's settings and receives the user's choices once printed.
    enum PrintResult { kPrinted, kPrintCancelled, kPrintFailed };
    virtual PrintResult Print(wxPrintout& printout, wxPrintDialogData& data, wxWindow* parent);
    // The page-setup dialog: wxID_OK with the user's choices in the data, or
    // wxID_CANCEL leaving them.
    virtual int PageSetup(wxPageSetupDialogData& data, wxWindow* parent);

    // Update checks: a message box with an HTML body and one OK button; a link
    // in it opens in the web browser. Answers wxOK.
    virtual int HtmlMessage(const wxString& html, const wxString& caption, wxWindow* parent);

    // The installed prompts (the toolkit's dialogs unless a test installed others).
    static vnPrompts& Get();
    // Installs prompts (none: the toolkit's dialogs again); returns the previous ones.
    static std::unique_ptr<vnPrompts> Set(std::unique_ptr<vnPrompts> prompts);
};
