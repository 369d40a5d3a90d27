/*
 * Fills one layout for three kinds of curve, reads the fields back as expressions and hands them
 * to the document or the caller. CreateControls must run first, since it loads the window and sets
 * the control pointers; SetupForType then writes the texts, from the item or as defaults. After OK
 * the fields are parsed anew: EditFunction goes through ApplyToFunction to one document edit,
 * AskNewFunction through ValidateAll to its output parameters. Both paths pass ConvertFromDegrees
 * before the expressions leave.
 */
#include "dialogs/vnFunctionDialog.h"

#include <memory>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "doc/eval/vnResult.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/vnDoc.h"
#include "doc/vnDocValueText.h"
#include "draw/AngleMode.h"
#include "engine/GeometryEngine.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SymBaseFunction.h"
#include "geom/SymVector.h"
#include "wxext/vnPrompts.h"

namespace {

constexpr int kDigits = 15;
// The engine's pool of parameter names that the default equations use.
constexpr unsigned kParameterPool = 0;
// The domain a new polar or parametric curve is offered.
const char* const kCurveStart = "0";
const char* const kCurveEnd = "6.28";

// An empty expression is caught first and becomes an empty field, without being asked for its
// text.
wxString Text(const SymExpression& value)
{
    return value.IsEmpty() ? wxString() : wxString(value.GetText(kDigits));
}

wxString Text(const SCReal& value)
{
    return value.ToString(kDigits);
}

// The equation the function's equation constraint holds, read in the
// program's angle mode; empty when the function has none.
SymExpression ConstraintEquation(vnDoc& doc, const vnItemRef& function)
{
    vnItemRef found;
    if (!doc.FindConstraintForFunction(function, found))
        return {};
    // The reference is weak, so lock() can give null, and the cast also gives null for a
    // constraint of another class. Both count as having no equation.
    const auto constraint = std::dynamic_pointer_cast<vnFunctionEquationConstraint>(found.lock());
    if (!constraint)
        return {};
    return constraint->GetCurrentResult().GetValue2().GetExpression(GetAngleMode());
}

// Text and enabled state change together, so a type without a second equation gets a blank,
// disabled label from one call.
void SetLabelOf(wxStaticText* label, const wxString& text, bool enabled)
{
    label->SetLabel(text);
    label->Enable(enabled);
}

} // namespace

bool vnFunctionDialog::CreateControls(const vnItemRef& item, int type)
{
    if (!m_doc)
        return false;
    if (!wxXmlResource::Get()->LoadDialog(this, nullptr, "FUNCTION_DIALOG")) {
        wxLogDebug("The function dialog's layout FUNCTION_DIALOG is missing.");
        return false;
    }
    m_type = XRCCTRL(*this, "EDIT_FUNCTION_TYPE", wxChoice);
    startField = XRCCTRL(*this, "EDIT_FUNCTION_START", wxTextCtrl);
    endField = XRCCTRL(*this, "EDIT_FUNCTION_END", wxTextCtrl);
    m_first = XRCCTRL(*this, "EDIT_FUNCTION_EQ1", wxTextCtrl);
    m_second = XRCCTRL(*this, "EDIT_FUNCTION_EQ2", wxTextCtrl);
    m_firstName = XRCCTRL(*this, "EDIT_FUNCTION_EQ1_NAME", wxStaticText);
    m_secondName = XRCCTRL(*this, "EDIT_FUNCTION_EQ2_NAME", wxStaticText);
    m_startName = XRCCTRL(*this, "EDIT_FUNCTION_START_NAME", wxStaticText);
    m_endName = XRCCTRL(*this, "EDIT_FUNCTION_END_NAME", wxStaticText);
    // The choice's indexes are used directly as Type codes 0 to 2, so it must offer at least three
    // entries; with two, kParametric could not be selected.
    if (!m_type || !startField || !endField || !m_first || !m_second || !m_firstName || !m_secondName ||
        !m_startName || !m_endName || m_type->GetCount() < kParametric + 1u) {
        wxLogDebug("The function dialog's layout lacks one of its controls.");
        return false;
    }
    m_type->Bind(wxEVT_CHOICE, &vnFunctionDialog::OnTypeSelected, this);
    // SetSelection sends no choice event in wxWidgets, so the first fill has to be called by hand.
    m_type->SetSelection(type);
    SetupForType(item);
    // The type can be changed only for a new function: OnTypeSelected fills in defaults, which
    // would replace the equations shown for an existing one.
    if (!item.expired())
        m_type->Disable();
    return true;
}

void vnFunctionDialog::OnTypeSelected(wxCommandEvent&)
{
    // The empty reference asks for the defaults, so what was typed for the previous type is
    // replaced.
    SetupForType(vnItemRef());
}

// Works in three steps: the common fields are enabled again, the branch of the selected type
// writes labels and texts, and the end disables what this type or a transformed function must not
// edit. Moving the last step up would let the enabling undo it.
void vnFunctionDialog::SetupForType(const vnItemRef& item)
{
    GeometryEngine* engine = m_doc ? m_doc->GetGeometryEngine() : nullptr;
    if (!engine || !m_type || !m_first || !m_second || !startField || !endField)
        return;
    // An empty or expired reference, or an item that is no function, gives null here, and each of
    // the three type branches then offers its defaults.
    const auto function = std::dynamic_pointer_cast<vnFunction>(item.lock());
    const SymExpression equation = function ? ConstraintEquation(*m_doc, item) : SymExpression();
    const bool transformed = function && function->IsTransformed();

    // The names serve only the default equations. With names a and b these are a*X^2+b for
    // Cartesian, a*T+b for polar, and a*sin(T) with b*cos(T) for parametric.
    SCName a, b;
    engine->NextParameterName(&a, kParameterPool, true);
    engine->NextParameterName(&b, kParameterPool, false);
    const wxString aName = a.GetText(), bName = b.GetText();

    m_first->Enable();
    startField->Enable();
    endField->Enable();
    m_startName->Enable();
    m_endName->Enable();
    switch (m_type->GetSelection()) {
    case kCartesian:
        SetLabelOf(m_firstName, "Y=", true);
        // Both ends are cleared first and filled below only when they differ in x. A function from
        // -2 to 3 shows both values; equal ends leave the fields empty, which ValidateAll accepts
        // as no range given.
        startField->ChangeValue(wxString());
        endField->ChangeValue(wxString());
        if (function && (!equation.IsEmpty() || transformed)) {
            // A transformed copy has no equation of its own: its computed
            // graph is shown.
            SymScalar y;
            m_first->ChangeValue(!equation.IsEmpty()           ? Text(equation)
                                 : function->GetYExpression(y) ? Text(SymExpression(y))
                                                               : wxString());
            if (function->GetStart().x != function->GetEnd().x) {
                startField->ChangeValue(Text(function->GetStart()));
                endField->ChangeValue(Text(function->GetEnd()));
            }
        } else {
            m_first->ChangeValue(wxString::Format("%s*X^2+%s", aName, bName));
        }
        break;
    case kPolar:
        SetLabelOf(m_firstName, "r=", true);
        if (function && !equation.IsEmpty()) {
            m_first->ChangeValue(Text(equation));
            startField->ChangeValue(Text(function->GetStart()));
            endField->ChangeValue(Text(function->GetEnd()));
        } else {
            m_first->ChangeValue(wxString::Format("%s*T+%s", aName, bName));
            startField->ChangeValue(kCurveStart);
            endField->ChangeValue(kCurveEnd);
        }
        break;
    case kParametric: {
        m_second->Enable();
        SetLabelOf(m_firstName, "X=", true);
        SetLabelOf(m_secondName, "Y=", true);
        const bool curve = dynamic_cast<const vnParametricCurve*>(function.get()) != nullptr;
        if (curve && !equation.IsEmpty()) {
            SymScalar x, y;
            // The constraint holds both coordinates as one vector value, which is split here for
            // the two fields.
            if (SplitVectorValue(equation, x, y)) {
                m_first->ChangeValue(Text(SymExpression(x)));
                m_second->ChangeValue(Text(SymExpression(y)));
            }
        } else if (curve && transformed) {
            SymScalar x, y;
            engine->ParametricEquations(function->GetSCGObject(), x, y, true);
            m_first->ChangeValue(Text(SymExpression(x)));
            m_second->ChangeValue(Text(SymExpression(y)));
        }
        if (curve && (!equation.IsEmpty() || transformed)) {
            startField->ChangeValue(Text(function->GetStart()));
            endField->ChangeValue(Text(function->GetEnd()));
        } else {
            m_first->ChangeValue(wxString::Format("%s*sin(T)", aName));
            m_second->ChangeValue(wxString::Format("%s*cos(T)", bName));
            startField->ChangeValue(kCurveStart);
            endField->ChangeValue(kCurveEnd);
        }
        break;
    }
    default:
        break;
    }
    // Standing after the switch, this also clears a Y equation left over from the parametric type
    // when the user moves to another one.
    if (m_type->GetSelection() != kParametric) {
        m_second->ChangeValue(wxString());
        m_second->Disable();
        SetLabelOf(m_secondName, wxString(), false);
    }
    // This has to follow the switch and the enabling above, or the first equation of a transformed
    // function would be open to editing again.
    if (transformed) {
        m_first->Disable();
        m_second->Disable();
    }
    Layout();
    Refresh();
    Update();
}

// The left side already stands in the label, so "X^2" is accepted and "Y=X^2" refused. A text of
// 4000 characters still goes to the parser, one of 4001 does not. The result is written only on
// success, so a value the caller preset survives a refusal.
bool vnFunctionDialog::ValidateEquation(wxTextCtrl* field, SymExpression* result, bool show)
{
    if (!field || !result)
        return false;
    const wxString text = field->GetValue();
    SymScalar parsed;
    // The length is checked first, so that no text is too long to refuse
    // at once.
    if (text.length() <= kMaxEquationLength && text.Find('=') == wxNOT_FOUND &&
        ParseScalarText(text.ToStdWstring(), parsed, kValueTextParserMode)) {
        *result = SymExpression(parsed);
        return true;
    }
    ShowValidationError(field, _("Error in equation"), _("Please enter a valid equation."), show);
    return false;
}

// The checks are chained so that the first failure stops the rest and the user meets one message
// at a time. For Cartesian and polar functions the second expression is not read from a field, so
// callers set it to zero beforehand.
bool vnFunctionDialog::ValidateAll(SymExpression* first, SymExpression* second, SCReal* start, SCReal* end)
{
    if (!m_type || !first || !second || !start || !end || !startField || !endField)
        return false;
    switch (m_type->GetSelection()) {
    case kCartesian:
        // One filled end is enough to require a valid range: "0" with an empty end goes to
        // ValidateRange, while two empty fields skip it.
        if (!startField->GetValue().empty() || !endField->GetValue().empty())
            if (!ValidateRange(start, end, true))
                return false;
        if (!ValidateEquation(m_first, first, true))
            return false;
        break;
    case kPolar:
        if (!ValidateRange(start, end, true) || !ValidateEquation(m_first, first, true))
            return false;
        break;
    case kParametric: {
        const bool valid = ValidateRange(start, end, true) && ValidateEquation(m_first, first, true) &&
                           ValidateEquation(m_second, second, true);
        // An unspecified function of T is given a graph that shows it.
        const FunctionGraphSettings graph{2, {SCReal(-6.0), SCReal(6.0)}, {SCReal(0.0), SCReal(5.0)}};
        for (const SymExpression* output : {first, second})
            if (output->IsScalar())
                SetGenericFunctionSettings(output->ToScalar(), graph);
        if (!valid)
            return false;
        break;
    }
    default:
        return false;
    }
    // Converting comes last, once every field has been read, so a failed check returns before any
    // rewriting.
    ConvertFromDegrees(*first, *second);
    return true;
}

// Rewrites both expressions in place. An empty one is skipped before Get() is dereferenced, and in
// other angle modes both stay as they are.
void vnFunctionDialog::ConvertFromDegrees(SymExpression& first, SymExpression& second) const
{
    if (GetAngleMode() != kAngleModeDegrees)
        return;
    for (SymExpression* expression : {&first, &second})
        if (!expression->IsEmpty())
            *expression = SymExpression(expression->Get()->ToRadianTrigs());
}

// wxDialog calls this when OK is pressed and keeps the window open on false. The parsed values are
// dropped here, which is why the callers read the fields again afterwards.
bool vnFunctionDialog::Validate()
{
    SymExpression first(SymScalar(0)), second(SymScalar(0));
    SCReal start(0), end(0);
    return ValidateAll(&first, &second, &start, &end);
}

// Takes the kind from the function itself, not from the choice control, and checks with messages
// off, so a field that does not read ends the edit silently.
bool vnFunctionDialog::ApplyToFunction(const vnItemRef& item)
{
    if (!m_doc || !m_first || !m_second || !startField || !endField)
        return false;
    const auto function = std::dynamic_pointer_cast<vnFunction>(item.lock());
    if (!function)
        return false;
    const int kind = function->GetFunctionKind();
    SymExpression first(SymScalar(0)), second(SymScalar(0));
    if (kind == kCartesian || kind == kPolar) {
        // A single equation is read into second and swapped to the front further down: the text
        // "X^2" ends as first = X^2 and second = 0.
        if (!ValidateEquation(m_first, &second, false))
            return false;
    } else if (kind == kParametric) {
        if (!ValidateEquation(m_first, &first, false) || !ValidateEquation(m_second, &second, false))
            return false;
    } else {
        return false;
    }
    ConvertFromDegrees(second, first);
    // The document's edit takes a single equation first.
    if (kind != kParametric)
        std::swap(first, second);
    return m_doc->SetFunctionDefinition(item, first, second, startField->GetValue(), endField->GetValue(),
                                        true);
}

// The result reports that OK was pressed, not that the edit succeeded. After a cancel or an early
// failure *applied is not written, so the caller should give it a value first.
bool vnFunctionDialog::EditFunction(const vnItemRef& item, bool* applied)
{
    const auto function = std::dynamic_pointer_cast<vnFunction>(item.lock());
    if (!function || !m_doc)
        return false;
    const int kind = function->GetFunctionKind();
    if (kind < kCartesian || kind > kParametric || !CreateControls(item, kind))
        return false;
    if (vnPrompts::Get().ShowDialog(*this) != wxID_OK)
        return false;
    const bool done = ApplyToFunction(item);
    if (applied)
        *applied = done;
    // The selection is cleared after OK whether or not the document took the edit.
    m_doc->ClearSelection();
    return true;
}

bool vnFunctionDialog::AskNewFunction(int* type, SymExpression* first, SymExpression* second, SCReal* start,
                                      SCReal* end)
{
    if (!type || !first || !second || !start || !end)
        return false;
    if (!CreateControls(vnItemRef(), kCartesian) || vnPrompts::Get().ShowDialog(*this) != wxID_OK)
        return false;
    *second = SymExpression(SymScalar(0));
    // This second reading fills the caller's variables. The zero set just before stays in *second
    // unless the type is parametric, and *type is written only once everything has been read.
    if (!ValidateAll(first, second, start, end))
        return false;
    *type = m_type->GetSelection();
    return true;
}
