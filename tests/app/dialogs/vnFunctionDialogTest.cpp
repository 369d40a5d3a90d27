/*
 * Tests the dialog that describes a function curve by its type, equations and domain. Types are
 * numbered 0 for Cartesian in X, 1 for polar in T and 2 for parametric in T, and the type decides
 * which fields are enabled and whether the domain may stay empty. The fixture opens a dialog on
 * the test document and can build a curve together with its equation constraint, from which edited
 * equations are read back. Tests drive the dialog directly, or set a script on the prompts object
 * that fills in the dialog opened by the function tool or by a modal call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <wx/choice.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vnFunctionDialog.h"
#include "doc/DocTestFixture.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnTransform.h"
#include "doc/vnDocValueText.h"
#include "draw/AngleMode.h"
#include "draw/vnValueRef.h"
#include "expr/core/RValue.h"
#include "geom/SymVector.h"
#include "plots/PlotPrompts.h"
#include "view/generators/ConstructionGenerators.h"

namespace {

// Gives an empty path when the environment variable is not set; loading then fails and SetUp stops
// there.
std::string FunctionLayoutPath()
{
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    return source ? (std::filesystem::path(source) / "res" / "vn_choose_function_dialog.xrc").string()
                  : std::string();
}

class FunctionDialogTest : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        wxXmlResource::Get()->InitAllHandlers();
        // Unloading first avoids a second copy of the same layout. Loading it anew for each test
        // also lets the last test leave it unloaded.
        wxXmlResource::Get()->Unload(FunctionLayoutPath());
        ASSERT_TRUE(wxXmlResource::Get()->Load(FunctionLayoutPath()));
        dialog = new vnFunctionDialog(doc);
    }

    void TearDown() override
    {
        // Null when SetUp stopped at the layout, since TearDown runs in that case too.
        if (dialog)
            dialog->Destroy();
        // The angle mode outlives a test, so it is put back here even when the degree test stops
        // halfway.
        SetAngleMode(kAngleModeRadians);
        DocTestFixture::TearDown();
    }

    // Selects by index, which is also the type number. The event is sent by hand because a
    // selection made from code raises none.
    void ChooseType(int type)
    {
        wxChoice* choice = dialog->GetTypeChoice();
        choice->SetSelection(type);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(event);
    }

    // A function as the function command makes it: the curve, then its
    // equation constraint read from the curve.
    vnItemRef Function(int kind, const wchar_t* first, const wchar_t* second, double start, double end)
    {
        // Cartesian equations are written in X, polar and parametric ones in T.
        const SymScalar variable(std::wstring(kind == 0 ? L"X" : L"T"), SCReal(0));
        // The equations go in as text and are parsed, as typed ones would be. Without a second
        // equation a plain 0 takes its place.
        const SymExpression a = vnValueRef(first, 0).GetExpression(0);
        const SymExpression b = second ? vnValueRef(second, 0).GetExpression(0) : SymExpression(SymScalar(0));
        const SymExpression from{SymScalar(SCReal(start))}, to{SymScalar(SCReal(end))};
        // The document takes (X, f(X), X), (T, r(T), T) or (x(T), y(T), T).
        const vnItemRef function = kind == 2
                                       ? doc->AddFunction(a, b, SymExpression(variable), kind, from, to)
                                       : doc->AddFunction(SymExpression(variable), a, b, kind, from, to);
        const auto item = std::dynamic_pointer_cast<vnFunction>(function.lock());
        // Not fatal, as a function returning a value cannot use ASSERT; the empty reference
        // returned below lets the caller's own checks fail.
        EXPECT_TRUE(item);
        if (!item)
            return {};
        // The constraint needs the equation in the form the dialog edits. For a Cartesian curve
        // that is y, for a polar one the radius in place of y, and for a parametric one the vector
        // of x and y.
        SymScalar x, y;
        item->GetXExpression(x);
        item->GetYExpression(y);
        if (kind == 1)
            item->GetPolarRadius(y);
        vnValueRef value = kind == 2 ? vnValueRef(SymVector(x, y), 0) : vnValueRef(y, 0);
        EXPECT_FALSE(doc->AddFunctionEquationConstraint(function, value, kind).expired());
        return function;
    }

    // Reads the equation from the constraint attached to the curve, not from the curve, so a test
    // sees what an edit stored. The result is an empty expression when there is no constraint of
    // the expected kind.
    SymExpression Equation(const vnItemRef& function)
    {
        vnItemRef constraint;
        EXPECT_TRUE(doc->FindConstraintForFunction(function, constraint));
        const auto equation = std::dynamic_pointer_cast<vnFunctionEquationConstraint>(constraint.lock());
        return equation ? equation->GetCurrentResult().GetValue2().GetExpression(0) : SymExpression();
    }

    wxString First() const { return dialog->GetFirstField()->GetValue(); }
    wxString Second() const { return dialog->GetSecondField()->GetValue(); }
    wxString Start() const { return dialog->GetStartField()->GetValue(); }
    wxString End() const { return dialog->GetEndField()->GetValue(); }

    vnFunctionDialog* dialog = nullptr;
    plottest::PromptsScope prompts;
};

// NaN stands for an expression that is not a scalar or is empty. It equals nothing, not even
// itself, so comparisons made with it fail instead of following a null node.
double NumericValue(const SymExpression& value)
{
    return value.IsScalar() && value.ToScalar().GetNode() ? value.ToScalar().GetNode()->NumericValue().x
                                                          : NAN;
}

TEST_F(FunctionDialogTest, NewFunctionOffersEachTypesDefaults)
{
    ASSERT_TRUE(dialog->CreateControls(vnItemRef(), vnFunctionDialog::kCartesian));
    EXPECT_TRUE(dialog->GetTypeChoice()->IsEnabled());
    // Cartesian comes last again to show that going back clears the polar or parametric domain and
    // the second equation.
    const struct
    {
        int type;
        const char* label1;
        const char* label2;
        const char* first;
        const char* second;
        const char* start;
        const char* end;
    } cases[] = {
        {0, "Y=", "", "a*X^2+b", "", "", ""},
        {1, "r=", "", "a*T+b", "", "0", "6.28"},
        {2, "X=", "Y=", "a*sin(T)", "b*cos(T)", "0", "6.28"},
        {0, "Y=", "", "a*X^2+b", "", "", ""},
    };
    bool first = true;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.type);
        // The first case is checked without choosing a type, so it tests what CreateControls shows
        // by itself.
        if (!first)
            ChooseType(test.type);
        first = false;
        EXPECT_EQ(dialog->GetFirstLabel()->GetLabel(), test.label1);
        EXPECT_EQ(dialog->GetSecondLabel()->GetLabel(), test.label2);
        EXPECT_EQ(First(), test.first);
        EXPECT_EQ(Second(), test.second);
        EXPECT_EQ(Start(), test.start);
        EXPECT_EQ(End(), test.end);
        // Only a parametric curve has a second equation, so its field and label are disabled for
        // the other types.
        EXPECT_EQ(dialog->GetSecondField()->IsEnabled(), test.type == 2);
        EXPECT_EQ(dialog->GetSecondLabel()->IsEnabled(), test.type == 2);
        EXPECT_TRUE(dialog->GetFirstField()->IsEnabled());
        EXPECT_TRUE(dialog->GetStartField()->IsEnabled());
    }
}

TEST_F(FunctionDialogTest, AcceptedNewFunctionLeavesAnEmptyDomainAsTheCallerGaveIt)
{
    int type = -1;
    SymExpression first, second;
    // These values stand for what a caller had before asking. The Cartesian domain fields start
    // out empty and nothing fills them, so 7 and 9 must come back untouched.
    SCReal start(7), end(9);
    ASSERT_TRUE(dialog->AskNewFunction(&type, &first, &second, &start, &end));
    EXPECT_EQ(type, 0);
    // The expected text goes through the same parser and printer, so the test does not depend on
    // how an expression is written out.
    EXPECT_EQ(first.GetText(15), vnValueRef(L"a*X^2+b", 0).GetExpression(0).GetText(15));
    // A type without a second equation gives 0 for it, not an empty expression.
    EXPECT_EQ(NumericValue(second), 0);
    EXPECT_DOUBLE_EQ(start.x, 7);
    EXPECT_DOUBLE_EQ(end.x, 9);

    // Polar, through the generator's own call: its range comes back.
    FunctionParameters parameters;
    vnFunctionDialog* shown = nullptr;
    // The dialog here is made inside AskFunction, so it can be reached only through the window
    // passed in.
    prompts->script = [&](wxDialog& window) {
        shown = dynamic_cast<vnFunctionDialog*>(&window);
        ASSERT_TRUE(shown);
        shown->GetTypeChoice()->SetSelection(1);
        // Changing the type to polar fills in its default domain, 0 to 6.28, which the call then
        // hands back.
        wxCommandEvent event(wxEVT_CHOICE, shown->GetTypeChoice()->GetId());
        shown->GetTypeChoice()->GetEventHandler()->ProcessEvent(event);
    };
    ASSERT_TRUE(ConstructionDialogs::AskFunction(*doc, parameters));
    EXPECT_EQ(parameters.type, 1);
    EXPECT_EQ(NumericValue(parameters.start), 0);
    EXPECT_NEAR(NumericValue(parameters.end), 6.28, 1e-12);
    // Checks that the answers can be handed to the document as they are. For a polar curve the
    // first argument is the angle itself.
    EXPECT_FALSE(doc->AddFunction(SymScalar(std::wstring(L"T"), SCReal(0)), parameters.first,
                                  parameters.second, parameters.type, parameters.start, parameters.end)
                     .expired());

    // Cancel gives nothing.
    prompts->script = nullptr;
    prompts->answer = wxID_CANCEL;
    EXPECT_FALSE(ConstructionDialogs::AskFunction(*doc, parameters));
}

TEST_F(FunctionDialogTest, FunctionToolMakesTheCurveTheDialogDescribes)
{
    // Each type as the person leaves the dialog: the curve's x and y.
    const struct
    {
        int type;
        const char* first;
        const char* second;
        double x; // at the parameter value 2
        double y;
    } cases[] = {
        {0, "X^2", "", 2, 4},
        {2, "3*T", "T+1", 6, 3},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.type);
        prompts->script = [&](wxDialog& window) {
            auto& shown = static_cast<vnFunctionDialog&>(window);
            shown.GetTypeChoice()->SetSelection(test.type);
            // Does the work of the choice event. It has to come before the equations are typed,
            // since setting up a type refills the fields; the parametric domain is left at those
            // defaults.
            shown.SetupForType(vnItemRef());
            shown.GetFirstField()->ChangeValue(test.first);
            shown.GetSecondField()->ChangeValue(test.second);
        };
        vnDrawView::FunctionGenerator generator;
        const auto function = std::dynamic_pointer_cast<vnFunction>(generator.Generate(*doc).lock());
        ASSERT_TRUE(function);
        EXPECT_EQ(function->GetFunctionKind(), test.type);
        SymScalar x, y, t;
        ASSERT_TRUE(function->GetXExpression(x) && function->GetYExpression(y) && function->GetParameter(t));
        const SymScalar two(SCReal(2));
        // Putting 2 in place of the parameter turns each coordinate into a number, which checks
        // the curve without relying on how its expressions are written.
        EXPECT_NEAR(NumericValue(x.Substitute(t, two, 0)), test.x, 1e-12);
        EXPECT_NEAR(NumericValue(y.Substitute(t, two, 0)), test.y, 1e-12);
    }
}

TEST_F(FunctionDialogTest, BadEquationsAndRangesAreRefusedOnTheirField)
{
    ASSERT_TRUE(dialog->CreateControls(vnItemRef(), vnFunctionDialog::kCartesian));
    dialog->Show();
    // Repeats +x until there are at least 10000 characters, which ends at 10001. The text is well
    // formed, so it is refused for its size alone.
    const std::string longText = [] {
        std::string text = "x";
        while (text.size() < 10000)
            text += "+x";
        return text;
    }();
    // An equation is the right-hand side alone, so y=x^2 is refused. A Cartesian domain may be
    // empty as a whole but not by half: a start of -1 needs an end. A polar curve needs both, so
    // its empty start is refused. Lower case x is accepted as well as X, and so is a call of an
    // unknown function such as f(T).
    const struct
    {
        int type;
        std::string first;
        const char* second;
        const char* start;
        const char* end;
        const char* message; // null: accepted
        int field;           // 1, 2 the equations, 3 start, 4 end
    } cases[] = {
        {0, "x^2", "", "", "", nullptr, 0},
        {0, "y=x^2", "", "", "", "Please enter a valid equation.", 1},
        {0, "Y=x^2", "", "", "", "Please enter a valid equation.", 1},
        {0, "(x+1", "", "", "", "Please enter a valid equation.", 1},
        {0, "x+1)", "", "", "", "Please enter a valid equation.", 1},
        {0, "", "", "", "", "Please enter a valid equation.", 1},
        {0, longText, "", "", "", "Please enter a valid equation.", 1},
        {0, "x^2", "", "-1", "",
         "Please enter a valid number for <End>: a number or a formula of numbers such as 2*pi or 1/2.", 4},
        {0, "x^2", "", "2", "1", "<Start> must be less than <End>", 4},
        {1, "T", "", "", "1",
         "Please enter a valid number for <Start>: a number or a formula of numbers such as 2*pi or 1/2.", 3},
        {1, "T", "", "-2*pi", "1/2", nullptr, 0},
        {1, "T", "", "0", "pi", nullptr, 0},
        {2, "cos(T)", "sin(T", "0", "1", "Please enter a valid equation.", 2},
        {2, "cos(T)", "f(T)", "0", "1", nullptr, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.first.substr(0, 20) + " | " + test.second);
        dialog->GetTypeChoice()->SetSelection(test.type);
        // Sets up the fields for the type, after which all four are overwritten, so neither
        // defaults nor texts of the previous case remain.
        dialog->SetupForType(vnItemRef());
        dialog->GetFirstField()->ChangeValue(wxString::FromUTF8(test.first));
        dialog->GetSecondField()->ChangeValue(test.second);
        dialog->GetStartField()->ChangeValue(test.start);
        dialog->GetEndField()->ChangeValue(test.end);
        prompts->messages.clear();
        EXPECT_EQ(dialog->Validate(), test.message == nullptr);
        if (!test.message) {
            EXPECT_TRUE(prompts->messages.empty());
            continue;
        }
        ASSERT_EQ(prompts->messages.size(), 1u);
        EXPECT_EQ(prompts->messages[0].text, test.message);
        // The caption is compared for equation errors only; for the domain the text of the message
        // is enough to tell the fields apart.
        if (test.field <= 2) {
            EXPECT_EQ(prompts->messages[0].caption, "Error in equation");
        }
        EXPECT_TRUE(prompts->messages[0].style & wxICON_ERROR);
        wxTextCtrl* const fields[] = {dialog->GetFirstField(), dialog->GetSecondField(),
                                      dialog->GetStartField(), dialog->GetEndField()};
        // Field numbers start at 1 and the array at 0. Accepted cases carry 0 and have left the
        // loop body before this, so the index does not become negative.
        EXPECT_EQ(wxWindow::FindFocus(), fields[test.field - 1]);
    }
}

TEST_F(FunctionDialogTest, DegreeModeRewritesTrigonometryForRadians)
{
    // The angle mode lives in the default display properties.
    const bool hadDefaults = GetDefaultDisplayProperties(0) != nullptr;
    // The default properties must exist before the mode is set, and the assertion below makes sure
    // that the mode was really taken.
    CreateDefaultDisplayProperties();
    SetAngleMode(kAngleModeDegrees);
    ASSERT_EQ(GetAngleMode(), kAngleModeDegrees);
    prompts->script = [](wxDialog& window) {
        static_cast<vnFunctionDialog&>(window).GetFirstField()->ChangeValue("cos(60)+X");
    };
    int type = -1;
    SymExpression first, second;
    SCReal start(0), end(0);
    ASSERT_TRUE(dialog->AskNewFunction(&type, &first, &second, &start, &end));
    // With X replaced by 0 only cos(60) is left. It is 0.5 in degrees but about -0.95 in radians,
    // so the result shows that the angle was converted.
    const SymExpression atZero =
        first.ToScalar().Substitute(SymScalar(std::wstring(L"X"), SCReal(0)), SymScalar(0), 0);
    EXPECT_NEAR(NumericValue(atZero), 0.5, 1e-12);

    // An edit of an existing function too.
    const vnItemRef function = Function(0, L"X", nullptr, 0, 0);
    vnFunctionDialog edit(doc);
    // Here too the modes are far apart: sin(30) is 0.5 in degrees and about -0.99 in radians. The
    // result is read from the constraint, where the edit is stored.
    prompts->script = [&](wxDialog&) { edit.GetFirstField()->ChangeValue("sin(30)"); };
    bool applied = false;
    ASSERT_TRUE(edit.EditFunction(function, &applied));
    EXPECT_NEAR(NumericValue(Equation(function)), 0.5, 1e-12);
    // The mode is reset while the properties that hold it still exist. They are then destroyed
    // only if this test created them.
    SetAngleMode(kAngleModeRadians);
    if (!hadDefaults)
        DestroyDefaultDisplayProperties();
}

TEST_F(FunctionDialogTest, EditingAParametricCurveShowsItsComponentsAndKeepsItsType)
{
    const vnItemRef curve = Function(2, L"2*cos(T)", L"3*sin(T)", 0, 3);
    ASSERT_TRUE(dialog->CreateControls(curve, vnFunctionDialog::kParametric));
    // The type of an existing curve is fixed, so the choice is disabled.
    EXPECT_FALSE(dialog->GetTypeChoice()->IsEnabled());
    // Looks for the function names alone, since the text is written out from the stored expression
    // and need not match what was typed.
    EXPECT_NE(First().Find("cos"), wxNOT_FOUND);
    EXPECT_NE(Second().Find("sin"), wxNOT_FOUND);
    EXPECT_EQ(Start(), "0");
    EXPECT_EQ(End(), "3");
    EXPECT_TRUE(dialog->GetFirstField()->IsEnabled());

    dialog->GetSecondField()->ChangeValue("5*sin(T)");
    dialog->GetEndField()->ChangeValue("pi");
    // One call takes over the equations as well as the domain, so both are checked: the domain on
    // the curve, the equation on its constraint.
    EXPECT_TRUE(dialog->ApplyToFunction(curve));
    const auto item = std::dynamic_pointer_cast<vnFunction>(curve.lock());
    EXPECT_NEAR(item->GetEnd().x, 3.14159265358979, 1e-12);
    // Formulas of numbers are taken as their values.
    dialog->GetStartField()->ChangeValue("1/2");
    dialog->GetEndField()->ChangeValue("2*pi");
    EXPECT_TRUE(dialog->Validate());
    EXPECT_TRUE(dialog->ApplyToFunction(curve));
    EXPECT_DOUBLE_EQ(item->GetStart().x, 0.5);
    EXPECT_NEAR(item->GetEnd().x, 6.28318530717959, 1e-12);
    // Puts the end back to pi, the value that the refused edit further down must leave in place.
    dialog->GetEndField()->ChangeValue("pi");
    EXPECT_TRUE(dialog->ApplyToFunction(curve));
    SymScalar x, y;
    // The equation of a parametric curve is a vector, so it is split before looking for the new
    // factor 5 in its y part.
    ASSERT_TRUE(SplitVectorValue(Equation(curve), x, y));
    EXPECT_NE(y.GetText(15).find(L"5"), std::wstring::npos);

    // A field that does not read changes nothing.
    dialog->GetFirstField()->ChangeValue("cos(");
    // The new end is valid on its own. It must still not be applied, as one unreadable field
    // refuses the whole edit: the end stays pi and does not become 2.
    dialog->GetEndField()->ChangeValue("2");
    EXPECT_FALSE(dialog->ApplyToFunction(curve));
    EXPECT_NEAR(item->GetEnd().x, 3.14159265358979, 1e-12);

    // A Cartesian function whose start equals its end shows an empty domain.
    const vnItemRef graph = Function(0, L"X^3", nullptr, 0, 0);
    vnFunctionDialog cartesian(doc);
    ASSERT_TRUE(cartesian.CreateControls(graph, vnFunctionDialog::kCartesian));
    EXPECT_NE(cartesian.GetFirstField()->GetValue().Find("3"), wxNOT_FOUND);
    EXPECT_EQ(cartesian.GetStartField()->GetValue(), "");
    EXPECT_EQ(cartesian.GetEndField()->GetValue(), "");
}

TEST_F(FunctionDialogTest, TransformedCopiesShowTheirEquationsInDisabledFields)
{
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(1, 2);
    // The translation needs a vector item, so one from (0, 0) to (1, 2) is made in the engine and
    // wrapped for the document.
    auto vector = std::make_shared<vnVector>(Engine().AddVector(a->GetSCGObject(), b->GetSCGObject(), false));
    Items().Add(vector);
    const vnItemRef curve = Function(2, L"cos(T)", L"sin(T)", 0, 3);
    const vnItemRef graph = Function(0, L"X^2", nullptr, 0, 0);
    // Both curves are moved by one translation, which gives one image for each, a parametric one
    // and a Cartesian one.
    const auto translation = std::dynamic_pointer_cast<vnTranslation>(
        doc->AddTranslation({curve.lock(), graph.lock()}, vector).lock());
    ASSERT_TRUE(translation);
    ASSERT_EQ(translation->GetTransformedItems().size(), 2u);
    for (const auto& image : translation->GetTransformedItems()) {
        const auto function = std::dynamic_pointer_cast<vnFunction>(image.item.lock());
        ASSERT_TRUE(function);
        ASSERT_TRUE(function->IsTransformed());
        vnFunctionDialog shown(doc);
        const int kind = function->GetFunctionKind();
        SCOPED_TRACE(kind);
        ASSERT_TRUE(shown.CreateControls(function, kind));
        // The equations of an image are shown but cannot be typed over, while its domain stays
        // open to editing.
        EXPECT_FALSE(shown.GetFirstField()->IsEnabled());
        EXPECT_FALSE(shown.GetSecondField()->IsEnabled());
        EXPECT_TRUE(shown.GetStartField()->IsEnabled());
        EXPECT_FALSE(shown.GetFirstField()->GetValue().empty());
        // The defaults of both types begin with a*, so finding none shows that the field holds the
        // image's own equation.
        EXPECT_EQ(shown.GetFirstField()->GetValue().Find("a*"), wxNOT_FOUND);
        if (kind == vnFunctionDialog::kParametric) {
            EXPECT_FALSE(shown.GetSecondField()->GetValue().empty());
            // The image has the start of its source curve, 0.
            EXPECT_EQ(shown.GetStartField()->GetValue(), "0");
        }
    }
}

TEST_F(FunctionDialogTest, MissingLayoutShowsNothing)
{
    // A dialog without a document refuses to build its controls even while the layout is loaded.
    vnFunctionDialog without(nullptr);
    EXPECT_FALSE(without.CreateControls(vnItemRef(), 0));
    wxXmlResource::Get()->Unload(FunctionLayoutPath());
    {
        // Keeps the expected error about the missing layout out of the log until the end of this
        // block.
        wxLogNull quiet;
        vnFunctionDialog missing(doc);
        int type = 0;
        SymExpression first, second;
        SCReal start, end;
        EXPECT_FALSE(missing.AskNewFunction(&type, &first, &second, &start, &end));
    }
    // Neither attempt got as far as opening a window. The layout stays unloaded here, as SetUp
    // loads it anew for a following test.
    EXPECT_EQ(prompts->shown, 0);
}

} // namespace
