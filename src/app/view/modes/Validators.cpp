/*
 * Tests a typed value against one property at a time and words the message for a refusal. Test
 * stores its verdict in passed, and Report and some of the messages read state left by that call,
 * so Test has to run first. Several tests look only at constants or at the scalar's top node and
 * let through what they cannot judge, which means that rejecting such input takes a further
 * validator in the list. The manager runs its list in the order of adding and returns the first
 * nonzero answer.
 */
#include "view/modes/Validators.h"

#include <cmath>

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "doc/items/vnEquation.h"
#include "doc/vnDoc.h"
#include "engine/GeometryEngine.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "wxext/vnPrompts.h"

namespace {

// The scalar's node when the value is a scalar with one; null otherwise.
const RValue* ScalarNode(const SymExpression& value, SymScalar& scalar)
{
    if (!value.IsScalar())
        return nullptr;
    // The node comes from the caller's scalar, not from a local one, so a caller must keep that
    // scalar for as long as it uses the node.
    scalar = value.ToScalar();
    return scalar.GetNode();
}

bool IsConstantScalar(const SymExpression& value, SymScalar& scalar)
{
    const RValue* node = ScalarNode(value, scalar);
    return node && node->IsConstant();
}

} // namespace

// ---- Validator ----

int Validator::Report() const
{
    // Before the first Test, passed is still false, so calling this too early shows the message.
    if (passed)
        return 0;
    const int answer =
        vnPrompts::Get().Message(GetMessage(), _("Input Error"), wxOK | wxCANCEL | wxICON_ERROR, nullptr);
    // Any answer but OK counts as giving up the edit.
    return answer == wxOK ? 1 : 2;
}

int Validator::Check(const SymExpression& value)
{
    Test(value);
    return Report();
}

bool IsANumberValidator::Test(const SymExpression& value)
{
    SymScalar scalar;
    // Vectors, scalars without a node and expressions that are not constant all pass here; only a
    // constant whose node is infinite fails.
    passed = !(IsConstantScalar(value, scalar) && scalar.GetNode()->IsInfinite());
    return passed;
}

wxString IsANumberValidator::GetMessage() const
{
    return _("Input must be a valid number.");
}

bool IsScalarValidator::Test(const SymExpression& value)
{
    passed = value.IsScalar();
    return passed;
}

wxString IsScalarValidator::GetMessage() const
{
    return _("Input must be a scalar.");
}

bool IsNotEquality::Test(const SymExpression& value)
{
    SymScalar scalar;
    const RValue* node = ScalarNode(value, scalar);
    // Only the kind of the node itself is compared; a value that is not a scalar has no node and
    // passes.
    passed = !(node && node->Kind() == RValue::kEqual);
    return passed;
}

wxString IsNotEquality::GetMessage() const
{
    return _("Input cannot be an equation.");
}

bool IsPositiveValidator::Test(const SymExpression& value)
{
    SymScalar scalar;
    const RValue* node = ScalarNode(value, scalar);
    passed = !(node && node->IsNegative());
    return passed;
}

wxString IsPositiveValidator::GetMessage() const
{
    return _("Input must be a positive value.");
}

bool IsPositiveIntegerValidator::Test(const SymExpression& value)
{
    SymScalar scalar;
    const RValue* node = ScalarNode(value, scalar);
    // Unlike the tests above, this one starts from refusal, so a value without a node fails.
    passed = false;
    // A variable passes whatever the minimum, as it has no number to compare yet.
    if (node && node->Kind() == RValue::kVariable) {
        passed = true;
    } else if (node && node->Kind() == RValue::kInteger) {
        const SCReal& number = scalar.GetValue();
        // With the default minimum of 3, an integer 2 fails and 3 passes.
        passed = number.IsFinite() && number.x >= minimum;
    }
    return passed;
}

wxString IsPositiveIntegerValidator::GetMessage() const
{
    return wxString::Format(_("Input must be a value greater than or equal to %d"), minimum);
}

bool ScaleValidator::Test(const SymExpression& value)
{
    // GetMessage chooses its wording by these flags, so a verdict from an earlier value must not
    // linger.
    tooSmall = tooLarge = false;
    passed = true;
    SymScalar scalar;
    if (!IsConstantScalar(value, scalar))
        return passed;
    const SCReal& number = scalar.GetValue();
    if (number.IsIndeterminate())
        return passed;
    // An infinite constant becomes HUGE_VAL and so falls into the too large branch below.
    const double magnitude = number.IsFinite() ? std::fabs(number.x) : HUGE_VAL;
    // The sign is already gone: 5e-7 and -5e-7 are too small, -2e7 is too large, while 0 and
    // exactly 1e7 pass.
    if (magnitude < kSmallest && magnitude != 0) {
        tooSmall = true;
        passed = false;
    } else if (magnitude > kLargest) {
        tooLarge = true;
        passed = false;
    }
    return passed;
}

wxString ScaleValidator::GetMessage() const
{
    if (tooSmall)
        return wxString::Format(_("Input must be greater than %f or less than -%f"), kSmallest, kSmallest);
    return wxString::Format(_("Input must be between -%.1e and %.1e."), kLargest, kLargest);
}

bool PositiveScaleValidator::Test(const SymExpression& value)
{
    passed = true;
    SymScalar scalar;
    if (!IsConstantScalar(value, scalar))
        return passed;
    const SCReal& number = scalar.GetValue();
    // The sign counts here, so -5 fails, and so does 0, which ScaleValidator lets through. The
    // inherited flags stay untouched because this class's message names both bounds.
    passed = number.IsFinite() && number.x >= kSmallest && number.x <= kLargest;
    return passed;
}

wxString PositiveScaleValidator::GetMessage() const
{
    return wxString::Format(_("Input must be between %f and %.1e."), kSmallest, kLargest);
}

bool ConstraintContentsValidator::Test(const SymExpression& value)
{
    // Without a document there are no names to look up, and every value passes.
    passed = !(m_doc && m_doc->UsesResultName(value));
    return passed;
}

wxString ConstraintContentsValidator::GetMessage() const
{
    return _("Constraints cannot contain measurement or expression names.");
}

// Coordinate pairs and implicit equations of curves.

bool IsVectorValidator::Test(const SymExpression& value)
{
    passed = value.IsVector();
    return passed;
}

wxString IsVectorValidator::GetMessage() const
{
    return _("Input must be a vector.");
}

wxString IsCoordinateValidator::GetMessage() const
{
    return _("Input must be a coordinate pair.");
}

bool IsLineEQValidator::Test(const SymExpression& value)
{
    // Each early return below leaves this refusal standing; only the engine's answer can turn it
    // into a pass.
    passed = false;
    // An item that has expired, or is not an equation constraint, gives null here and the value is
    // refused.
    const auto equation = std::dynamic_pointer_cast<vnEquationConstraint>(m_item.lock());
    if (!equation)
        return passed;
    if (equation->GetForm() != vnEquation::kImplicit) {
        m_message = _("Input must be an implicit equation.");
        return passed;
    }
    const int kind = GetItemGeometryKind(equation->GetParentItem(0));
    GeometryEngine* engine = m_doc ? m_doc->GetGeometryEngine() : nullptr;
    // The kind of the equation's first parent picks the engine's test: 1 a circle, 2 a line, 3 a
    // conic. Other kinds are turned away here, so the default case below only ever sees 3.
    if ((kind < 1 || kind > 3) || !equation->GetSCGObject() || !value.IsScalar() || !engine)
        return passed;
    const SymScalar scalar = value.ToScalar();
    switch (kind) {
    case 1:
        passed = engine->IsCircleEquation(scalar);
        if (!passed)
            m_message = _("Invalid equation for a circle.");
        break;
    case 2:
        passed = engine->IsLineEquation(scalar);
        if (!passed)
            m_message = _("Invalid equation for a line.");
        break;
    default:
        passed = engine->IsConicEquation(scalar);
        if (!passed)
            m_message = _("Invalid equation for a conic.");
        break;
    }
    return passed;
}

wxString IsLineEQValidator::GetMessage() const
{
    // The general wording serves refusals for which no specific message was set.
    return m_message.empty() ? _("Invalid Equation.") : m_message;
}

// ---- Manager ----

int ValidatorManager::Validate(bool report)
{
    for (Validator* validator : m_validators) {
        // Without report no box appears and a failure is always 1; with it, Check may also answer
        // 2. Stopping at the first failure means the user sees at most one box per run.
        const int result = report ? validator->Check(m_value) : (validator->Test(m_value) ? 0 : 1);
        if (result != 0)
            return result;
    }
    return 0;
}
