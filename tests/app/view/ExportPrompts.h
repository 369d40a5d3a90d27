#pragma once
// Prompts for the export tests: file choosers answer from a list (then as
// cancelled), message boxes are recorded and answered, and a dialog shown
// modally may be worked by a function before it answers.

#include <deque>
#include <functional>
#include <vector>

#include <wx/dialog.h>

#include "support/TestPrompts.h"

class ExportPrompts : public TestPrompts
{
public:
    // A dialog answers dialogAnswer as it stands, whatever it would validate.
    ExportPrompts() { validateOnOk = false; }

    // Each message box as "caption: text".
    std::vector<wxString> messages;
    // The save-file chooser: the paths it gives, and the titles, folders and
    // wildcards it was opened with.
    std::deque<wxString>& files = savePaths;
    std::vector<wxString>& chooserTitles = saveTitles;
    std::vector<wxString>& chooserFolders = saveFolders;
    std::vector<wxString>& wildcards = saveWildcards;
    // Dialogs shown modally: how many, the function working them, and the answer.
    int& dialogs = dialogsShown;
    std::function<void(wxDialog&)>& workDialog = script;
    int& dialogAnswer = answer;

protected:
    void OnMessage(const Box& box) override { messages.push_back(box.caption + ": " + box.text); }
};

// Installs the prompts for a scope and puts the previous ones back.
using ExportPromptsScope = TestPromptsScope<ExportPrompts>;
