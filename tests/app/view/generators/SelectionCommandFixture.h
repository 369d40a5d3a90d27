#pragma once
// The generator tests' shown view with what the selection commands' tests
// add: a history whose first entry is stored, the commands chosen over a
// given selection with their value edits ended, a look-up of the item a
// command added, and a family's generators run straight from its factory.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <wx/xrc/xmlres.h>

#include "doc/vnDocItemSet.h"
#include "view/generators/GeneratorTestFixture.h"
#include "view/generators/ItemGenerator.h"

class SelectionCommandFixture : public GeneratorTestFixture
{
protected:
    // A family's factory, as its header declares it.
    using GeneratorFactory = bool (*)(int kind, int command, const GeneratorUse& use);

    // Whether the item is of class T.
    template <class T> static bool Is(const vnItem* item) { return dynamic_cast<const T*>(item) != nullptr; }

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

    // Runs the generator the fixture's factory builds for the command over
    // the selection, whatever the command rule says.
    void RunCommandGenerator(const char* command, const vnItemRefList& selection)
    {
        Select(selection);
        const int id = XRCID(command);
        factory(view->GeneratorKindForCommand(id), id,
                [this](vnDrawView::ItemGenerator& generator) { Run(generator); });
    }

    // Two segments crossing at (x, 0): one rising, one flat.
    std::pair<vnItemPtr, vnItemPtr> Crossing(double x)
    {
        return {Segment(Point(x - 1, -1), Point(x + 1, 1)), Segment(Point(x - 2, 0.5), Point(x + 2, 0.5))};
    }
    // The two crossing segments as a selection.
    vnItemRefList CrossingSelection(double x)
    {
        auto [a, b] = Crossing(x);
        return vnItemRefList{a, b};
    }

    // A row of a table of commands: the command, the selection it is chosen
    // over, the label of its step and a test of the item it makes.
    struct CommandRow
    {
        const char* command;
        std::function<vnItemRefList()> selection;
        const char* label;
        bool (*made)(const vnItem*);
    };

    // Chooses the enabled command over the selection and expects one stored
    // step with the label; the items present before, to find what it made.
    std::set<const vnItem*> ChooseAsOneStep(const char* command, const vnItemRefList& selection,
                                            const char* label)
    {
        Select(selection);
        EXPECT_TRUE(Update(command).enabled) << command;
        std::set<const vnItem*> before = Present();
        const std::size_t steps = Entries();
        Choose(command, selection);
        EXPECT_EQ(Entries(), steps + 1) << command;
        EXPECT_EQ(LastLabel(), label) << command;
        return before;
    }

    // Runs the command's generator over a selection that does not fit it:
    // nothing is stored or made and the selection stays.
    void ExpectNothingMade(const char* command, const vnItemRefList& selection)
    {
        const std::size_t steps = Entries();
        const std::size_t items = Items().Size();
        RunCommandGenerator(command, selection);
        EXPECT_EQ(Entries(), steps) << command;
        EXPECT_EQ(Items().Size(), items) << command;
        EXPECT_EQ(SelectedCount(), static_cast<int>(selection.size())) << command;
    }

    // The family factory of the tests' commands; each test class sets it.
    GeneratorFactory factory = nullptr;
};
