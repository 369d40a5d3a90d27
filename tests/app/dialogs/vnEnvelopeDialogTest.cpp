/*
 * Tests the dialog that sets the variable, range and step count of an envelope. The fixture gives
 * the document three variables with different slider limits and opens a dialog on it; tests call
 * Init with an empty reference for a new trace or with an envelope to edit. They then change the
 * controls and look at the fields, the recorded messages, the undo history or the envelope itself.
 * The default variable is static to the dialog class and also kept in the configuration.
 */
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/textctrl.h>

#include "dialogs/vnEnvelopeDialog.h"
#include "doc/DocTestFixture.h"
#include "doc/items/vnLocus.h"
#include "plots/PlotPrompts.h"
#include "support/SourceResources.h"

namespace {

class EnvelopeDialogTest : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        // A failed load ends SetUp here, with the dialog still null.
        ASSERT_NO_FATAL_FAILURE(LoadSourceResources({"vn_edit_envelope_dialog.xrc"}));
        // The limits cover the cases the dialog tells apart: s has none to speak of, t has a real
        // range, and u has equal limits away from 0, which would show up at once if they were
        // copied to the fields.
        AddVariable(L"s", 0, 0);
        AddVariable(L"t", -2, 3);
        AddVariable(L"u", 4, 4);
        dialog = new vnEnvelopeDialog(doc);
    }

    void TearDown() override
    {
        // TearDown also runs after a SetUp that stopped early, when there is no dialog to destroy.
        if (dialog)
            dialog->Destroy();
        DocTestFixture::TearDown();
    }

    void AddVariable(const wchar_t* name, double minimum, double maximum)
    {
        vnVariable record(SCName(std::wstring(name)), SymScalar(std::wstring(name), SCReal(0)), false);
        record.minimum = SCReal(minimum);
        record.maximum = SCReal(maximum);
        Variables().Set(record);
    }

    // Setting the selection from code raises no event, so the dialog's handler is called directly.
    void Choose(const wxString& name)
    {
        dialog->GetVariableChoice()->SetStringSelection(name);
        dialog->OnVariableChanged();
    }

    // Builds an envelope with an empty item list, as the tests need only its parameters. The
    // document's item list gets it directly, and the caller keeps a shared pointer for reading the
    // result.
    std::shared_ptr<vnEnvelope> Envelope(const wchar_t* variable, double start, double end, double steps)
    {
        auto item = std::make_shared<vnEnvelope>(SymScalar(std::wstring(variable), SCReal(0)), SCReal(start),
                                                 SCReal(end), SCReal(steps), std::list<vnItemRef>{});
        Items().Add(item);
        return item;
    }

    wxString Start() const { return dialog->GetStartField()->GetValue(); }
    wxString End() const { return dialog->GetEndField()->GetValue(); }

    vnEnvelopeDialog* dialog = nullptr;
    plottest::PromptsScope prompts;
};

TEST_F(EnvelopeDialogTest, NewTraceStartsFromTheDefaults)
{
    // The default is static and can carry over from an earlier test, so this test sets it first.
    // The variable s has equal limits and leaves the range at 0 to 1.
    vnEnvelopeDialog::SetDefaultVariable(L"");
    ASSERT_TRUE(dialog->Init(vnItemRef()));
    EXPECT_EQ(dialog->GetVariableChoice()->GetStringSelection(), "s");
    EXPECT_EQ(Start(), "0");
    EXPECT_EQ(End(), "1");
    EXPECT_EQ(dialog->GetStepCountField()->GetValue(), "50");
}

TEST_F(EnvelopeDialogTest, LastVariableIsPreselectedAndKeptInTheConfiguration)
{
    vnEnvelopeDialog::SetDefaultVariable(L"t");
    ASSERT_TRUE(dialog->Init(vnItemRef()));
    EXPECT_EQ(dialog->GetVariableChoice()->GetStringSelection(), "t");
    wxString stored;
    // No dialog was accepted here: naming a default is enough for it to reach the configuration.
    config->SetPath("/Settings");
    ASSERT_TRUE(config->Read("EnvelopeEdit.DefaultEnvelopeVariable", &stored));
    EXPECT_EQ(stored, "t");
}

TEST_F(EnvelopeDialogTest, ChosenVariableFillsItsSliderRange)
{
    ASSERT_TRUE(dialog->Init(vnItemRef()));
    Choose("t");
    EXPECT_EQ(Start(), "-2");
    EXPECT_EQ(End(), "3");
    // Equal minimum and maximum leave the fields alone.
    Choose("u");
    EXPECT_EQ(Start(), "-2");
    EXPECT_EQ(End(), "3");
}

TEST_F(EnvelopeDialogTest, EditingAnEnvelopeRestoresItsOwnRangeForItsVariable)
{
    // The envelope's own range of 0.5 to 2.5 counts for u, whose slider limits are both 4.
    // Choosing t shows the slider range instead, and going back to u restores the envelope's
    // values. The step count belongs to no variable and stays at 20 throughout.
    auto envelope = Envelope(L"u", 0.5, 2.5, 20);
    ASSERT_TRUE(dialog->Init(envelope));
    EXPECT_EQ(dialog->GetVariableChoice()->GetStringSelection(), "u");
    EXPECT_EQ(Start(), "0.5");
    Choose("t");
    EXPECT_EQ(Start(), "-2");
    EXPECT_EQ(dialog->GetStepCountField()->GetValue(), "20");
    Choose("u");
    EXPECT_EQ(Start(), "0.5");
    EXPECT_EQ(End(), "2.5");
}

TEST_F(EnvelopeDialogTest, FieldsAreCheckedWithTheirMessages)
{
    ASSERT_TRUE(dialog->Init(vnItemRef()));
    struct Case
    {
        const char* steps;
        const char* start;
        const char* end;
        bool accepted;
        const char* message;
    };
    // The step count is a whole number from 1 to 200 with both ends allowed, so 0 and 201 are the
    // nearest refusals. 2.5 reads as a number but is not whole, while the formula 2*5 gives 10 and
    // passes.
    const Case cases[] = {
        {"1", "0", "1", true, nullptr},
        {"200", "-1", "1/2", true, nullptr},
        {"0", "0", "1", false, "<Step Count> must be an integer value between 1 and 200."},
        {"201", "0", "1", false, "<Step Count> must be an integer value between 1 and 200."},
        {"2.5", "0", "1", false, "<Step Count> must be an integer value between 1 and 200."},
        {"x", "0", "1", false,
         "<Step Count> must be a number or a formula of numbers such as 2*pi or 1/2; x is a variable."},
        {"2*5", "-pi", "pi/2", true, nullptr},
        {"10", "a+", "1", false,
         "Please enter a valid number for <Start>: a number or a formula of numbers such as 2*pi or 1/2."},
        {"10", "0", "", false,
         "Please enter a valid number for <End>: a number or a formula of numbers such as 2*pi or 1/2."},
        {"10", "2", "1", false, "<Start> must be less than <End>"},
    };
    auto& messages = prompts->messages;
    for (const Case& test : cases) {
        // The list keeps earlier messages, so it is emptied before each case.
        messages.clear();
        dialog->GetStepCountField()->ChangeValue(test.steps);
        dialog->GetStartField()->ChangeValue(test.start);
        dialog->GetEndField()->ChangeValue(test.end);
        EXPECT_EQ(dialog->Validate(), test.accepted) << test.steps << ' ' << test.start << ' ' << test.end;
        if (test.message) {
            ASSERT_EQ(messages.size(), 1u) << test.message;
            EXPECT_EQ(messages[0].text, test.message);
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }

    // No variable to choose.
    messages.clear();
    // The fields still hold the last case, a start of 2 and an end of 1. The single message is
    // about the variable, which shows that the variable is checked before the order of the range
    // and that checking stops at the first fault.
    dialog->GetVariableChoice()->SetSelection(wxNOT_FOUND);
    EXPECT_FALSE(dialog->Validate());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Please choose a valid <Parametric Varaible>.");
}

TEST_F(EnvelopeDialogTest, AcceptedParametersReachTheEnvelopeInOneStep)
{
    auto envelope = Envelope(L"t", 0, 1, 50);
    ASSERT_TRUE(dialog->Init(envelope));
    AddPointStep(0, 0);
    // SetTraceParameters returns true only when the envelope changed. False covers both cases
    // tested here: nothing to change, and a field that cannot be read.
    const std::size_t entries = History().GetCount();
    // Unchanged: no step.
    EXPECT_FALSE(dialog->SetTraceParameters(envelope));
    EXPECT_EQ(History().GetCount(), entries);

    // Two values change together, and the history still grows by one entry, so a single undo step
    // covers both.
    dialog->GetEndField()->ChangeValue("4");
    dialog->GetStepCountField()->ChangeValue("8");
    EXPECT_TRUE(dialog->SetTraceParameters(envelope));
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Set Trace Parameters");
    SymScalar variable;
    SCReal start, end, steps;
    // The parameters come back through the references, read from the envelope and not from the
    // dialog's fields.
    envelope->GetParameters(variable, start, end, steps);
    EXPECT_DOUBLE_EQ(end.x, 4);
    EXPECT_DOUBLE_EQ(steps.x, 8);
    EXPECT_EQ(vnEnvelopeDialog::GetDefaultVariable(), L"t");

    // A field that does not read leaves the envelope as it is.
    dialog->GetStartField()->ChangeValue("?");
    EXPECT_FALSE(dialog->SetTraceParameters(envelope));
    envelope->GetParameters(variable, start, end, steps);
    // The start is still the 0 the envelope was made with.
    EXPECT_DOUBLE_EQ(start.x, 0);
}

} // namespace
