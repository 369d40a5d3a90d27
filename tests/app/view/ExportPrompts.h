#pragma once
// Prompts for the export tests: file choosers answer from a list (then as
// cancelled), message boxes are recorded and answered, and a dialog shown
// modally may be worked by a function before it answers.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <wx/dialog.h>

#include "wxext/vnPrompts.h"

class ExportPrompts : public vnPrompts
{
public:
    int Message(const wxString& message, const wxString& caption, long, wxWindow*) override
    {
        messages.push_back(caption + ": " + message);
        return messageAnswer;
    }
    wxString SaveFile(const wxString& title, const wxString& folder, const wxString&,
                      const wxString& wildcard, wxWindow*) override
    {
        chooserTitles.push_back(title);
        chooserFolders.push_back(folder);
        wildcards.push_back(wildcard);
        if (files.empty())
            return wxString();
        const wxString path = files.front();
        files.pop_front();
        return path;
    }
    // Export dialogs' folder chooser: answers from its own list.
    wxString ChooseDirectory(const wxString&, const wxString& folder, wxWindow*) override
    {
        directoryStarts.push_back(folder);
        if (directories.empty())
            return wxString();
        const wxString path = directories.front();
        directories.pop_front();
        return path;
    }
    int ShowDialog(wxDialog& dialog) override
    {
        ++dialogs;
        if (workDialog)
            workDialog(dialog);
        return dialogAnswer;
    }

    std::deque<wxString> files;
    std::deque<wxString> directories;
    std::vector<wxString> directoryStarts;
    std::vector<wxString> messages;
    std::vector<wxString> chooserTitles;
    std::vector<wxString> chooserFolders;
    std::vector<wxString> wildcards;
    int messageAnswer = wxOK;
    int dialogAnswer = wxID_OK;
    int dialogs = 0;
    std::function<void(wxDialog&)> workDialog;
};

// Installs the prompts for a scope and puts the previous ones back.
class ExportPromptsScope
{
public:
    ExportPromptsScope()
    {
        auto owned = std::make_unique<ExportPrompts>();
        prompts = owned.get();
        m_previous = vnPrompts::Set(std::move(owned));
    }
    ~ExportPromptsScope() { vnPrompts::Set(std::move(m_previous)); }
    ExportPromptsScope(const ExportPromptsScope&) = delete;
    ExportPromptsScope& operator=(const ExportPromptsScope&) = delete;

    ExportPrompts* prompts;

private:
    std::unique_ptr<vnPrompts> m_previous;
};
