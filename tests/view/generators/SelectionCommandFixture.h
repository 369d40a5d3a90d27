#pragma once
// The generator tests' shown view with what the selection commands' tests
// add: a history whose first entry is stored, the commands chosen over a
// given selection with their value edits ended, and a look-up of the item a
// command added.

#include <memory>
#include <set>
#include <string>

#include "doc/vnDocItemSet.h"
#include "view/generators/GeneratorTestFixture.h"

class SelectionCommandFixture : public GeneratorTestFixture
{
protected:
    void SetUp() override
    {
        GeneratorTestFixture::SetUp();
        StartHistory();
    }

    std::string LastLabel() { return CurrentStepName().ToStdString(); }
    int SelectedCount() { return doc->GetSelectionCount(); }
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
