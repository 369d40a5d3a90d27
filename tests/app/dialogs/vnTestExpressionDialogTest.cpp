/*
 * Drives the expression test dialog as a user would: the text goes into its field, the button's
 * event is sent, and the result field is read. The layout comes from a resource file that the
 * fixture loads afresh for each test. One test swaps in a layout with no result field, and then
 * removes the layout altogether, to check that the dialog copes with both.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <wx/button.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vnTestExpressionDialog.h"
#include "expr/core/RValue.h"
#include "expr/core/SymExpression.h"
#include "parse/AlgebraParser.h"
#include "plots/PlotPrompts.h"

namespace {

std::string TestLayoutPath()
{
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    // Without the environment variable the path is empty, and there is no layout for the fixture
    // to load.
    return source ? (std::filesystem::path(source) / "res" / "vn_test_dialog.xrc").string() : std::string();
}

class TestExpressionDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxXmlResource::Get()->InitAllHandlers();
        // A copy loaded by an earlier test is dropped first, so that the layout is not registered
        // twice.
        wxXmlResource::Get()->Unload(TestLayoutPath());
        ASSERT_TRUE(wxXmlResource::Get()->Load(TestLayoutPath()));
    }

    // Types the text and presses Evaluate; the result field's text.
    static wxString Evaluate(vnTestExpressionDialog& dialog, const wxString& text)
    {
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(XRCID("DTE_EXPRESSION")))->ChangeValue(text);
        wxWindow* button = dialog.FindWindow(XRCID("DTE_EVALUATE"));
        // The event is handled before ProcessEvent returns, so the result can be read at once
        // without running the event loop.
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        auto* result = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(XRCID("DTE_RESULT")));
        // The marker text tells a missing field apart from a field that is merely empty.
        return result ? result->GetValue() : wxString("(no result field)");
    }
};

TEST_F(TestExpressionDialogTest, EvaluateShowsTheSimplifiedParseAndTheSameTextAgain)
{
    vnTestExpressionDialog dialog(nullptr);
    ASSERT_TRUE(dialog.IsLoaded());
    const struct
    {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"1+2", "3"}, {"x+x", "(x*2)"}, {"x*x/x", "x"}, {"sin(pi/2)", "1"}, {"1/4+0.25", "0.5"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(Evaluate(dialog, test.typed), test.shown) << test.typed;
        // The second press repeats the same input, so a first evaluation that left something
        // behind would show up as a different text.
        EXPECT_EQ(Evaluate(dialog, test.typed), test.shown) << test.typed;
    }
    // Text the parser refuses shows its error value in place of the last
    // result.
    for (const char* refused : {"1 +", "", "(x"}) {
        // The expected text is taken from the parser's own error value, written with the same 15
        // digits, so the test does not depend on the wording of the errors.
        const SymExpression error = AlgebraParser(1).Parse(wxString(refused).ToStdWstring(), true);
        ASSERT_TRUE(error.IsScalar() && error.ScalarKind() == RValue::kError) << refused;
        EXPECT_EQ(Evaluate(dialog, refused), wxString(error.GetText(15))) << refused;
    }
}

TEST_F(TestExpressionDialogTest, WithoutAResultFieldEvaluateDoesNothing)
{
    const char* const layout = R"(<?xml version="1.0"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxDialog" name="DIALOG_TEST_EXPRESSION">
    <object class="wxBoxSizer">
      <object class="sizeritem"><object class="wxTextCtrl" name="DTE_EXPRESSION"/></object>
      <object class="sizeritem"><object class="wxButton" name="DTE_EVALUATE"><label>Evaluate</label></object></object>
    </object>
  </object>
</resource>)";
    // Both layouts define a dialog of the same name, so the usual one has to go before the reduced
    // one is loaded.
    wxXmlResource::Get()->Unload(TestLayoutPath());
    wxStringInputStream input(layout);
    auto* document = new wxXmlDocument(input);
    ASSERT_TRUE(document->IsOk());
    // The resource system takes over the document, so it is not deleted here. The name given is
    // the handle for unloading it later.
    ASSERT_TRUE(wxXmlResource::Get()->LoadDocument(document, "no-result-field"));
    {
        // The inner block ends the dialog's life before its layout is unloaded.
        vnTestExpressionDialog dialog(nullptr);
        ASSERT_TRUE(dialog.IsLoaded());
        EXPECT_EQ(Evaluate(dialog, "1+2"), "(no result field)");
    }
    wxXmlResource::Get()->Unload("no-result-field");

    // No layout at all: the command shows nothing.
    plottest::PromptsScope prompts;
    {
        // Silences the toolkit's own log message about the layout that cannot be found; the check
        // below counts the program's prompts.
        wxLogNull quiet;
        vnTestExpressionDialog::Run(nullptr);
    }
    EXPECT_EQ(prompts->shown, 0);
}

} // namespace
