#pragma once
// A drawing view over a test document for the commands that turn the
// selection into a new item: a history that counts one entry per stored step,
// the commands as a person chooses them, and a look-up of the item a command
// added.

#include <memory>
#include <set>
#include <string>

#include <wx/utils.h>

#include "doc/vnDocItemSet.h"
#include "view/ViewTestFixture.h"
#include "view/generators/ItemGenerator.h"

class SelectionCommandFixture : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        StartHistory();
    }

    // Shows the window and lets the display map it, so that the view paints
    // what a command adds at once (an in-place edit needs the new item
    // drawn).
    void ShowWindow()
    {
        frame->Show();
        for (int i = 0; i < 20 && !canvas->IsShownOnScreen(); ++i) {
            wxYield();
            wxMilliSleep(10);
        }
        for (int i = 0; i < 10; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
    }

    std::size_t Steps() { return History().GetCount(); }
    // The entries up to the current one: what Undo can still take back.
    std::size_t DoneSteps()
    {
        const wxCommand* current = History().GetCurrentCommand();
        std::size_t count = 0;
        for (const wxObject* entry : History().GetCommands()) {
            ++count;
            if (entry == current)
                return count;
        }
        return 0;
    }
    std::string LastLabel()
    {
        const wxCommand* last = History().GetCurrentCommand();
        return last ? last->GetName().ToStdString() : std::string();
    }
    int SelectedCount() { return doc->GetSelectionCount(); }

    // The items now in the document, to tell afterwards which one came new.
    std::set<const vnItem*> Present()
    {
        std::set<const vnItem*> present;
        for (const vnItemPtr& item : Items().DrawOrder())
            present.insert(item.get());
        return present;
    }
    // The first item of class T that was not present before.
    template <class T> std::shared_ptr<T> AddedSince(const std::set<const vnItem*>& before)
    {
        for (const vnItemPtr& item : Items().DrawOrder())
            if (auto typed = std::dynamic_pointer_cast<T>(item); typed && before.count(item.get()) == 0)
                return typed;
        return nullptr;
    }

    // Chooses the command over exactly these items, as from the menu, and
    // ends a value edit the command opened, so that its step is stored.
    void Choose(const char* command, const vnItemRefList& selection)
    {
        Select(selection);
        Command(command);
        EndValueEdit();
    }
    // Leaves an edit mode the last command pushed; true when there was one.
    bool EndValueEdit()
    {
        if (view->GetModeKind() == 0)
            return false;
        view->PopMode();
        return true;
    }
    // Runs a generator through the view's runner, as a mode does, whatever
    // the command rule would say.
    void Run(vnDrawView::ItemGenerator& generator)
    {
        view->RunGenerator(generator);
        EndValueEdit();
    }
};
