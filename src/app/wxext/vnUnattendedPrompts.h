#pragma once
// Prompts for work that runs with nobody at the screen (requests of the
// algebra link, the test-suite runner): nothing is shown and nothing waits.
// Questions get the answer that changes nothing (Cancel, else No), choosers
// and dialogs are cancelled, and messages are kept for the caller to report.
// A Scope installs them for its lifetime and puts the previous prompts back.

#include "wxext/vnPrompts.h"

#include <memory>
#include <vector>

class vnUnattendedPrompts : public vnPrompts
{
public:
    int Message(const wxString& message, const wxString& caption, long style, wxWindow* parent) override;
    wxString OpenFile(const wxString& title, const wxString& folder, const wxString& wildcard, int* filterIndex,
                      wxWindow* parent) override;
    bool ChooseColour(wxColour* colour, wxWindow* parent) override;
    PrintResult Print(wxPrintout& printout, wxPrintDialogData& data, wxWindow* parent) override;
    int PageSetup(wxPageSetupDialogData& data, wxWindow* parent) override;
    bool TextEntry(const wxString& message, const wxString& caption, wxString* text, wxWindow* parent) override;
    int SingleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices,
                     wxWindow* parent) override;
    bool MultipleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices,
                        wxArrayInt* selections, wxWindow* parent) override;
    wxArrayString OpenFiles(const wxString& title, const wxString& wildcard, wxWindow* parent) override;
    wxString SaveFile(const wxString& title, const wxString& folder, const wxString& name,
                      const wxString& wildcard, wxWindow* parent) override;
    int HtmlMessage(const wxString& html, const wxString& caption, wxWindow* parent) override;
    int ShowDialog(wxDialog& dialog) override;
    wxString OpenFileFiltered(const wxString& message, const wxString& folder, const wxString& file,
                              const wxString& wildcard, int filterIndex, wxWindow* parent) override;
    int CustomDialog(const wxString& title, const wxString& message, const wxString& firstLabel,
                     const wxString& secondLabel, bool showCancel, bool useHtml, wxWindow* parent) override;
    bool TextEntryWithValue(const wxString& message, const wxString& caption, const wxString& value,
                            wxString* text, wxWindow* parent) override;
    wxString ChooseDirectory(const wxString& message, const wxString& folder, wxWindow* parent) override;
    bool ChooseColourData(wxColourData& data, wxWindow* parent) override;

    // Every message and question met, in order.
    const std::vector<wxString>& GetMessages() const { return m_messages; }

    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        const std::vector<wxString>& GetMessages() const { return m_prompts->GetMessages(); }

    private:
        vnUnattendedPrompts* m_prompts;
        std::unique_ptr<vnPrompts> m_previous;
    };

private:
    std::vector<wxString> m_messages;
};
