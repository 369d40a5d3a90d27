#pragma once
// Prompts for the plot and table tests: every message box is recorded and
// answered OK; a dialog is worked by the test's script, then "OK" is pressed
// the way a person would (the dialog's Validate decides) or Cancel.

#include <functional>
#include <memory>
#include <vector>

#include <wx/dialog.h>
#include <wx/print.h>

#include "wxext/vnPrompts.h"

namespace plottest {

class PlotPrompts : public vnPrompts
{
public:
    struct Shown
    {
        wxString text, caption;
        long style;
    };

    int Message(const wxString& text, const wxString& caption, long style, wxWindow*) override
    {
        messages.push_back({text, caption, style});
        return wxOK;
    }

    int ShowDialog(wxDialog& dialog) override
    {
        ++shown;
        if (script)
            script(dialog);
        if (answer != wxID_OK)
            return answer;
        return dialog.Validate() ? wxID_OK : wxID_CANCEL;
    }

    PrintResult Print(wxPrintout&, wxPrintDialogData& data, wxWindow*) override
    {
        printed.push_back(data.GetPrintData());
        return kPrintCancelled;
    }

    wxString LastMessage() const { return messages.empty() ? wxString() : messages.back().text; }

    std::function<void(wxDialog&)> script;
    int answer = wxID_OK;
    int shown = 0;
    std::vector<Shown> messages;
    std::vector<wxPrintData> printed;
};

// Installs the prompts for the scope of a test.
class PromptsScope
{
public:
    PromptsScope() : prompts(new PlotPrompts), kept(vnPrompts::Set(std::unique_ptr<vnPrompts>(prompts))) {}
    ~PromptsScope() { vnPrompts::Set(std::move(kept)); }
    PlotPrompts* operator->() const { return prompts; }
    PlotPrompts& operator*() const { return *prompts; }

private:
    PlotPrompts* prompts;
    std::unique_ptr<vnPrompts> kept;
};

} // namespace plottest
