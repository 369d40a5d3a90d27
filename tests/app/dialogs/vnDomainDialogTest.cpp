/*
 * Tests a dialog that asks for a variable and a numeric range, and the locus that results from
 * them. The fixture loads the dialog layout from the source tree, opens a dialog on the test
 * document and offers short ways to add variables, pick one and type a range. Some tests call
 * Setup, Validate and Apply directly; others go through EditNewLocus or the locus tool, where a
 * script held by the prompts object fills the fields in place of a person. The remembered default
 * variable is static to the dialog class and outlives a dialog, so it is forgotten before and
 * after a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <wx/choice.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vnLocusDialog.h"
#include "doc/DocTestFixture.h"
#include "doc/items/vnLocus.h"
#include "plots/PlotPrompts.h"
#include "view/generators/ConstructionGenerators.h"

namespace {

// Gives an empty string when the environment variable is not set, because a std::filesystem::path
// must not be built from a null pointer. LoadLayout turns the empty result into a test failure.
std::string LayoutPath(const char* file)
{
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    return source ? (std::filesystem::path(source) / "res" / file).string() : std::string();
}

// Loads a layout file of res/ unless it is loaded.
void LoadLayout(const char* file)
{
    // The resource object is global and lives across tests, so the handlers are registered once
    // per process; a second call would add the whole set again.
    static bool handlers = false;
    if (!handlers)
        wxXmlResource::Get()->InitAllHandlers();
    handlers = true;
    const std::string path = LayoutPath(file);
    // The ASSERT macros return from the enclosing function, which is why this one returns void.
    ASSERT_FALSE(path.empty());
    // The file is dropped and read again on each call, so it does not matter whether an earlier
    // test left it loaded or unloaded it. The result of Unload is ignored because on the first
    // call there is nothing to drop.
    wxXmlResource::Get()->Unload(path);
    ASSERT_TRUE(wxXmlResource::Get()->Load(path));
}

class LocusDialogTest : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        LoadLayout("vn_edit_locus_dialog.xrc");
        // Must come before a test calls Setup, which would otherwise preselect the variable
        // accepted in an earlier test.
        vnLocusDialog::ForgetDefaultVariable();
        dialog = new vnLocusDialog(doc);
    }

    void TearDown() override
    {
        // Top-level windows are given back with Destroy rather than delete, since wxWidgets may
        // still have events pending for them. The dialog was built on the document, so it goes
        // before the base class takes the fixture down.
        if (dialog)
            dialog->Destroy();
        vnLocusDialog::ForgetDefaultVariable();
        DocTestFixture::TearDown();
    }

    // Adds a variable of value 0 whose limits are its slider range. Equal limits, such as 0 and 0,
    // count as no range: the dialog then leaves its fields alone when the variable is chosen.
    void AddVariable(const wchar_t* name, double minimum, double maximum)
    {
        vnVariable record(SCName(std::wstring(name)), SymScalar(std::wstring(name), SCReal(0)), false);
        record.minimum = SCReal(minimum);
        record.maximum = SCReal(maximum);
        Variables().Set(record);
    }

    void Choose(const wxString& name) { Choose(*dialog, name); }
    // Setting a selection from code raises no event in wxWidgets, so the choice event is built by
    // hand and sent through the control, from where it travels up to the dialog as after a click.
    // The dialog is a parameter because the locus tool opens one of its own.
    static void Choose(vnLocusDialog& shown, const wxString& name)
    {
        wxChoice* choice = shown.GetVariableChoice();
        choice->SetStringSelection(name);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(event);
    }

    // A locus of a point that runs along y = 1 with t, over 0 to 2.
    std::shared_ptr<vnLocus> Locus()
    {
        auto p = AddPointStep(1, 1);
        const SymScalar t(std::wstring(L"t"), SCReal(0.5));
        // Ties the x coordinate to t and the y coordinate to 1, so changing t moves the point
        // along a horizontal line.
        Engine().AddCoordinates(p->GetSCGObject(), t, SymScalar(1));
        auto locus =
            std::dynamic_pointer_cast<vnLocus>(doc->AddLocus(p, t, SCReal(0), SCReal(2), true).lock());
        // EXPECT, not ASSERT, because a function that returns a value cannot use the fatal form.
        // Callers check the pointer themselves.
        EXPECT_TRUE(locus);
        return locus;
    }

    // ChangeValue replaces the text without raising a text event, so the tests see what the dialog
    // makes of the fields when it is asked to check them.
    void Type(const char* start, const char* end)
    {
        dialog->GetStartField()->ChangeValue(start);
        dialog->GetEndField()->ChangeValue(end);
    }

    wxString Chosen() const { return dialog->GetVariableChoice()->GetStringSelection(); }
    wxString Start() const { return dialog->GetStartField()->GetValue(); }
    wxString End() const { return dialog->GetEndField()->GetValue(); }

    // Tests that need a fresh dialog destroy this one and store the new one here, so that TearDown
    // finds the current one.
    vnLocusDialog* dialog = nullptr;
    // Takes the place of the person at the screen: script runs on a dialog about to be answered,
    // answer is the button it ends with, messages collects the message boxes and shown counts the
    // dialogs.
    plottest::PromptsScope prompts;
};

// Runs texts through Validate and checks the answer, the single message, the focus and the
// selection for each refused one.
TEST_F(LocusDialogTest, RangeIsCheckedWithOneMessageOnTheFieldToCorrect)
{
    AddVariable(L"a", 0, 0);
    ASSERT_TRUE(dialog->Setup(vnItemRef()));
    // Keyboard focus can be asked for below because the window is on screen.
    dialog->Show();
    struct Case
    {
        const char* start;
        const char* end;
        const char* message; // null: accepted
        const char* caption;
        // Tells which field gets the focus. A range in the wrong order is put down to the end
        // field, although its message names both.
        bool onEnd;
    };
    const char* const unreadableStart =
        "Please enter a valid number for <Start>: a number or a formula of numbers such as 2*pi or 1/2.";
    // Values are compared, not texts: 2*pi is about 6.28 and 1/2 is 0.5, so that pair is refused.
    // Equal ends such as 1 and 1 are refused too. 1e999 reads as a number but overflows a double,
    // so it gets the message about finite values, as do 1/0 and sqrt(-1), while nan is taken for a
    // variable name.
    const Case cases[] = {
        {"0", "2.5", nullptr, nullptr, false},
        {"-1", "pi", nullptr, nullptr, false},
        // Formulas of numbers are numbers.
        {"-pi", "pi", nullptr, nullptr, false},
        {"1/2", "2*pi", nullptr, nullptr, false},
        {"-sqrt(2)", "3^2/4", nullptr, nullptr, false},
        {"1", "1", "<Start> must be less than <End>", "Error in <Start> and <End>", true},
        {"3", "2", "<Start> must be less than <End>", "Error in <Start> and <End>", true},
        {"2*pi", "1/2", "<Start> must be less than <End>", "Error in <Start> and <End>", true},
        // The end is not read once the start is refused.
        {"x1", "x2",
         "<Start> must be a number or a formula of numbers such as 2*pi or 1/2; x1 is a variable.",
         "Error in <Start>", false},
        {"2*t", "1", "<Start> must be a number or a formula of numbers such as 2*pi or 1/2; t is a variable.",
         "Error in <Start>", false},
        {"abc", "1",
         "<Start> must be a number or a formula of numbers such as 2*pi or 1/2; abc is a variable.",
         "Error in <Start>", false},
        {"", "1", unreadableStart, "Error in <Start>", false},
        {"nan", "1",
         "<Start> must be a number or a formula of numbers such as 2*pi or 1/2; nan is a variable.",
         "Error in <Start>", false},
        {"0", "",
         "Please enter a valid number for <End>: a number or a formula of numbers such as 2*pi or 1/2.",
         "Error in <End>", true},
        {"0", "1 +",
         "Please enter a valid number for <End>: a number or a formula of numbers such as 2*pi or 1/2.",
         "Error in <End>", true},
        {"1e999", "2", "The value of <Start> is not a finite real number.", "Error in <Start>", false},
        {"0", "1e999", "The value of <End> is not a finite real number.", "Error in <End>", true},
        {"1/0", "2", "The value of <Start> is not a finite real number.", "Error in <Start>", false},
        {"sqrt(-1)", "2", "The value of <Start> is not a finite real number.", "Error in <Start>", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.start) + " .. " + test.end);
        // Messages add up over the cases, so the list is emptied for the count of one to hold.
        prompts->messages.clear();
        Type(test.start, test.end);
        EXPECT_EQ(dialog->Validate(), test.message == nullptr);
        if (!test.message) {
            EXPECT_TRUE(prompts->messages.empty());
            continue;
        }
        ASSERT_EQ(prompts->messages.size(), 1u);
        EXPECT_EQ(prompts->messages[0].text, test.message);
        EXPECT_EQ(prompts->messages[0].caption, test.caption);
        // The style is a set of flags, so the icon is tested as a bit and other flags may be
        // present.
        EXPECT_TRUE(prompts->messages[0].style & wxICON_ERROR);
        wxTextCtrl* field = test.onEnd ? dialog->GetEndField() : dialog->GetStartField();
        EXPECT_EQ(wxWindow::FindFocus(), field);
        // The whole text of the refused field is selected, so the next key typed replaces it. For
        // an empty field both positions are 0.
        long from = 0, to = 0;
        field->GetSelection(&from, &to);
        EXPECT_EQ(from, 0);
        EXPECT_EQ(to, field->GetLastPosition());
        // The dialog stays as typed.
        EXPECT_EQ(Start(), test.start);
    }

    // Silent checks show nothing.
    prompts->messages.clear();
    Type("abc", "1");
    SCReal start, end;
    // The last argument switches the message off; the answer is the same as for a check that
    // speaks.
    EXPECT_FALSE(dialog->ValidateRange(&start, &end, false));
    EXPECT_TRUE(prompts->messages.empty());
}

TEST_F(LocusDialogTest, NewLocusStartsOnTheFirstVariableAndItsRange)
{
    AddVariable(L"b", 0, 0);
    // Added after b but listed before it: the first name is the first in order of name, not of
    // creation. Both have equal limits, so the range stays at the plain 0 to 1.
    AddVariable(L"a", 0, 0);
    ASSERT_TRUE(dialog->Setup(vnItemRef()));
    EXPECT_EQ(dialog->GetVariableChoice()->GetCount(), 2u);
    EXPECT_EQ(Chosen(), "a");
    EXPECT_EQ(Start(), "0");
    EXPECT_EQ(End(), "1");

    // A variable with a slider range fills the fields; equal limits leave
    // them as they are.
    AddVariable(L"c", -2, 3.5);
    AddVariable(L"d", 4, 4);
    dialog->Destroy();
    // A new dialog is set up so that its list takes in c and d.
    dialog = new vnLocusDialog(doc);
    ASSERT_TRUE(dialog->Setup(vnItemRef()));
    Choose("c");
    EXPECT_EQ(Start(), "-2");
    EXPECT_EQ(End(), "3.5");
    Choose("d");
    EXPECT_EQ(Start(), "-2");
    EXPECT_EQ(End(), "3.5");

    // The variables pane's choice comes before the first name.
    Variables().SetSelectedName(L"c");
    dialog->Destroy();
    dialog = new vnLocusDialog(doc);
    ASSERT_TRUE(dialog->Setup(vnItemRef()));
    EXPECT_EQ(Chosen(), "c");
    // No choice event was sent here, so Setup itself filled in the range of the variable it
    // preselected.
    EXPECT_EQ(Start(), "-2");
}

TEST_F(LocusDialogTest, AcceptedVariableIsPreselectedNextTimeAlsoAfterARestart)
{
    AddVariable(L"a", 0, 0);
    AddVariable(L"b", 1, 4);
    // The variable comes first because choosing it overwrites both fields: b brings 1 and 4, then
    // pi replaces the 4. The start therefore comes back as 1 and the end as pi.
    prompts->script = [&](wxDialog&) {
        Choose("b");
        dialog->GetEndField()->ChangeValue("pi");
    };
    SymScalar parameter;
    SCReal start, end;
    ASSERT_TRUE(dialog->EditNewLocus(&parameter, &start, &end));
    EXPECT_EQ(parameter.GetText(15), L"b");
    EXPECT_DOUBLE_EQ(start.x, 1);
    // The expected value is written with 15 digits, so it is compared within a tolerance.
    EXPECT_NEAR(end.x, 3.14159265358979, 1e-12);
    wxString stored;
    config->SetPath("/Settings");
    ASSERT_TRUE(config->Read("LocusEdit.DefaultLocusVariable", &stored));
    EXPECT_EQ(stored, "b");

    // A new run reads the configuration file again.
    vnLocusDialog::ForgetDefaultVariable();
    config->Flush();
    wxConfigEx* restarted = new wxConfigEx("corvane-tests", "corvane", folder / "config.conf");
    // Set returns the configuration in use until now. It has to be put back before the new one is
    // deleted, or the global pointer would be left on a deleted object.
    wxConfigEx* kept = wxConfigEx::Set(restarted);
    vnLocusDialog next(doc);
    ASSERT_TRUE(next.Setup(vnItemRef()));
    EXPECT_EQ(next.GetVariableChoice()->GetStringSelection(), "b");
    wxConfigEx::Set(kept);
    delete restarted;

    // Cancel and a refused range give nothing back.
    for (int answer : {wxID_CANCEL, wxID_OK}) {
        prompts->answer = answer;
        prompts->script = [&](wxDialog& shown) {
            static_cast<vnLocusDialog&>(shown).GetStartField()->ChangeValue("9");
        };
        vnLocusDialog refused(doc);
        EXPECT_FALSE(refused.EditNewLocus(&parameter, &start, &end));
    }
    // A null place for the parameter makes the call fail as well.
    EXPECT_FALSE(dialog->EditNewLocus(nullptr, &start, &end));
}

TEST_F(LocusDialogTest, EditingALocusShowsItsDomainAndAppliesOneStep)
{
    auto locus = Locus();
    ASSERT_TRUE(locus);
    // The variable has to exist before Setup for the list to offer it; its range of -1 to 1
    // differs from the locus's 0 to 2, so the two can be told apart.
    AddVariable(L"s", -1, 1);
    ASSERT_TRUE(dialog->Setup(locus));
    EXPECT_EQ(Chosen(), "t");
    EXPECT_EQ(Start(), "0");
    EXPECT_EQ(End(), "2");
    // Another variable shows its range; the locus's own brings its own back.
    Choose("s");
    EXPECT_EQ(Start(), "-1");
    Choose("t");
    EXPECT_EQ(Start(), "0");
    EXPECT_EQ(End(), "2");

    // Counted after the locus and the variable are in place, so the difference below comes from
    // Apply alone.
    const std::size_t entries = History().GetCount();
    dialog->GetEndField()->ChangeValue("pi");
    EXPECT_TRUE(dialog->Apply(locus));
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Set Curve Parameters");
    EXPECT_NEAR(locus->GetEnd().x, 3.14159265358979, 1e-12);
    // Applying to an existing locus also makes its variable the default for the next one.
    EXPECT_EQ(vnLocusDialog::GetDefaultVariable(), L"t");

    // A refused field changes nothing; neither does an item that is no locus.
    dialog->GetStartField()->ChangeValue("?");
    EXPECT_FALSE(dialog->Apply(locus));
    dialog->GetStartField()->ChangeValue("0");
    EXPECT_FALSE(dialog->Apply(AddPointStep(0, 0)));
    EXPECT_EQ(History().GetCount(), entries + 2); // the point's own step
}

// Formulas of numbers reach the locus as their values, and the dialog
// opened again shows those values.
TEST_F(LocusDialogTest, FormulasOfNumbersReachTheLocus)
{
    auto locus = Locus();
    ASSERT_TRUE(locus);
    ASSERT_TRUE(dialog->Setup(locus));
    Type("1/2", "2*pi");
    EXPECT_TRUE(dialog->Apply(locus));
    // 0.5 is exact in binary and can be compared directly; the multiple of pi needs a tolerance.
    EXPECT_DOUBLE_EQ(locus->GetStart().x, 0.5);
    EXPECT_NEAR(locus->GetEnd().x, 6.28318530717959, 1e-12);
    vnLocusDialog* again = new vnLocusDialog(doc);
    ASSERT_TRUE(again->Setup(locus));
    EXPECT_EQ(again->GetStartField()->GetValue(), "0.5");
    // Compares the leading digits and leaves open how many the field shows.
    EXPECT_EQ(again->GetEndField()->GetValue().Left(6), "6.2831");
    again->Destroy();
}

TEST_F(LocusDialogTest, LocusToolTracesThePointOverTheChosenVariable)
{
    // The point runs along y = 1 with a plain or a subscripted variable (as
    // the coordinate constraint names them).
    for (const SCName& name : {SCName(L"t"), SCName(L"x", L"0")}) {
        // The same text is used to pick the variable in the list, to check the locus's parameter
        // and to check the remembered default, so a subscripted name must survive all three.
        const wxString text = name.GetText();
        SCOPED_TRACE(text);
        auto p = AddPointStep(1, 1);
        Engine().AddCoordinates(p->GetSCGObject(), SymScalar(name, SCReal(0.5)), SymScalar(1));
        // The constraint went straight into the engine, so the document is brought up to date
        // before the tool works on it.
        doc->UpdateAll(true);
        Select({p});
        // The window here is the one the tool opens, not the fixture's, so it is handed on to the
        // static Choose. The range is typed after the choice, which may fill the fields.
        prompts->script = [&](wxDialog& window) {
            auto& shown = static_cast<vnLocusDialog&>(window);
            Choose(shown, text);
            shown.GetStartField()->ChangeValue("2");
            shown.GetEndField()->ChangeValue("5");
        };
        // The generator takes the point from the selection and the variable and range from the
        // dialog, hence the order: select, set the script, generate.
        vnDrawView::LocusGenerator generator;
        const auto locus = std::dynamic_pointer_cast<vnLocus>(generator.Generate(*doc).lock());
        ASSERT_TRUE(locus);
        EXPECT_DOUBLE_EQ(locus->GetStart().x, 2);
        EXPECT_DOUBLE_EQ(locus->GetEnd().x, 5);
        SymScalar parameter;
        ASSERT_TRUE(locus->GetParameter(parameter));
        EXPECT_EQ(wxString(parameter.GetText(15)), text);
        EXPECT_EQ(wxString(vnLocusDialog::GetDefaultVariable()), text);
    }
}

// Setup and EditNewLocus report failure by returning false, and a dialog that cannot be built is
// not shown.
TEST_F(LocusDialogTest, MissingLayoutOrDocumentFailsTheSetup)
{
    vnLocusDialog without(nullptr);
    EXPECT_FALSE(without.Setup(vnItemRef()));
    wxXmlResource::Get()->Unload(LayoutPath("vn_edit_locus_dialog.xrc"));
    SymScalar parameter;
    SCReal start, end;
    {
        // wxWidgets logs an error when a layout is missing. Logging is silenced for this block
        // alone, as the failure is expected.
        wxLogNull quiet;
        vnLocusDialog missing(doc);
        EXPECT_FALSE(missing.EditNewLocus(&parameter, &start, &end));
    }
    EXPECT_EQ(prompts->shown, 0);
    // The resource object is shared by the whole process, so the layout is put back.
    LoadLayout("vn_edit_locus_dialog.xrc");
}

} // namespace
