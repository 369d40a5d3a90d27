#pragma once
// Every question the program puts to the user in a dialog of its own (message
// boxes, file choosers) goes through the installed prompts object. The default
// shows the toolkit's dialogs; tests install a scripted one so that no modal
// window ever opens.

#include <cstddef>
#include <memory>

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

class wxColour;
class wxColourData;
class wxDialog;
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

    // Text entry, choices and several files at once: what the layout and
    // test-menu commands ask.
    // A text-entry dialog with OK and Cancel, starting empty: true with *text
    // set when confirmed.
    virtual bool TextEntry(const wxString& message, const wxString& caption, wxString* text,
                           wxWindow* parent);
    // One entry of the list: its index, or -1 when cancelled.
    virtual int SingleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices,
                             wxWindow* parent);
    // Any entries of the list: true with their indices when confirmed.
    virtual bool MultipleChoice(const wxString& message, const wxString& caption,
                                const wxArrayString& choices, wxArrayInt* selections, wxWindow* parent);
    // An open-file chooser taking several existing files; none when cancelled.
    virtual wxArrayString OpenFiles(const wxString& title, const wxString& wildcard, wxWindow* parent);
    // Saving workbooks: a save-file chooser over a wildcard, asking before an
    // existing file is overwritten. The chosen path, or empty when cancelled.
    virtual wxString SaveFile(const wxString& title, const wxString& folder, const wxString& name,
                              const wxString& wildcard, wxWindow* parent);
    // Update checks: a message box with an HTML body and one OK button; a link
    // in it opens in the web browser. Answers wxOK.
    virtual int HtmlMessage(const wxString& html, const wxString& caption, wxWindow* parent);

    // A dialog of the program (display properties, item edit dialogs) shown
    // modally; its return code. Scripted prompts may work the dialog and answer.
    virtual int ShowDialog(wxDialog& dialog);
    // Picture tool: the toolkit's open-file dialog over the wildcard, with the
    // default file name and the filter at filterIndex selected. The chosen
    // path, or empty when cancelled.
    virtual wxString OpenFileFiltered(const wxString& message, const wxString& folder, const wxString& file,
                                      const wxString& wildcard, int filterIndex, wxWindow* parent);

    // Figure repository: the program's two-button message box (vnCustomDialog),
    // plain or HTML. Answers the id of the button that closed it (5430 for
    // the first, 5431 for the second) or wxID_CANCEL.
    virtual int CustomDialog(const wxString& title, const wxString& message, const wxString& firstLabel,
                             const wxString& secondLabel, bool showCancel, bool useHtml, wxWindow* parent);

    // Gallery editing: a text entry with OK and Cancel, centred, starting with
    // the value; true with *text set when confirmed.
    virtual bool TextEntryWithValue(const wxString& message, const wxString& caption, const wxString& value,
                                    wxString* text, wxWindow* parent);
    // Export dialogs: the toolkit's directory chooser starting in the
    // folder. The chosen folder, or empty when cancelled.
    virtual wxString ChooseDirectory(const wxString& message, const wxString& folder, wxWindow* parent);
    // Text editor: the colour chooser over the given data (current colour and
    // custom colours); true with the user's choices in the data, which is left
    // as it was when cancelled.
    virtual bool ChooseColourData(wxColourData& data, wxWindow* parent);

    // A file or figure name as a question shows it: whole when short,
    // otherwise its start and end around an ellipsis, at most
    // kQuestionNameLength characters, so that the box fits any screen.
    static constexpr std::size_t kQuestionNameLength = 60;
    static wxString NameForQuestion(const wxString& name);

    // The installed prompts (the toolkit's dialogs unless a test installed
    // others), reached through a forwarder that marks each call as a modal
    // window while it lasts (vnModalWindows): a prompt added here is added to
    // that forwarder in vnPrompts.cpp too.
    static vnPrompts& Get();
    // Installs prompts (none: the toolkit's dialogs again); returns the previous ones.
    static std::unique_ptr<vnPrompts> Set(std::unique_ptr<vnPrompts> prompts);
};
