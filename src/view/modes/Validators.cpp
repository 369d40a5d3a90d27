/*
 * Tests an entered value against input rules and reports a failure in a message box. Each Test
 * stores its verdict in passed, which Report reads, so Test has to run first, as Check ensures.
 * ValidatorManager goes through its validators in order and stops at the first that fails.
 */
#include "view/modes/Validators.h"

#include <cmath>

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "app/vnPrompts.h"
#include "doc/vnDoc.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"

namespace {

// The scalar's node when the value is a scalar with one; null otherwise.
const RValue* ScalarNode(const SymExpression& value, SymScalar& scalar)
{
    if (!value.IsScalar())
        return nullptr;
    // The node is obtained through the caller's scalar, which must therefore stay alive as long as
    // the returned pointer is used.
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
    if (passed)
        return 0;
    const int answer =
        vnPrompts::Get().Message(GetMessage(), _("Input Error"), wxOK | wxCANCEL | wxICON_ERROR, nullptr);
    // A passed test gives 0 without a message, OK gives 1, and any other answer, such as Cancel,
    // gives 2.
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
    // Only a constant scalar that is infinite fails; non-scalars and values that are not constant
    // pass.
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
    // Looks only at the scalar's own node, and a value that is not a scalar passes.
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
    // Starts from refusal, so non-scalars and other node kinds fail. A variable passes whatever it
    // stands for; with a minimum of 1, the integer 1 passes and 0 fails.
    passed = false;
    if (node && node->Kind() == RValue::kVariable) {
        passed = true;
    } else if (node && node->Kind() == RValue::kInteger) {
        const SCReal& number = scalar.GetValue();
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
    // Reset on each run because GetMessage chooses its text by these flags.
    tooSmall = tooLarge = false;
    passed = true;
    SymScalar scalar;
    if (!IsConstantScalar(value, scalar))
        return passed;
    const SCReal& number = scalar.GetValue();
    if (number.IsIndeterminate())
        return passed;
    // An infinite value becomes HUGE_VAL and so lands in the too-large case. The sign is dropped,
    // and zero passes although it is below kSmallest.
    const double magnitude = number.IsFinite() ? std::fabs(number.x) : HUGE_VAL;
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
    // The sign counts here, unlike in ScaleValidator: zero and negative constants fall below
    // kSmallest and fail. Values that are not constant scalars have already passed.
    passed = number.IsFinite() && number.x >= kSmallest && number.x <= kLargest;
    return passed;
}

wxString PositiveScaleValidator::GetMessage() const
{
    return wxString::Format(_("Input must be between %f and %.1e."), kSmallest, kLargest);
}

bool ConstraintContentsValidator::Test(const SymExpression& value)
{
    // Without a document there are no names to compare with, and the value passes.
    passed = !(m_doc && m_doc->UsesResultName(value));
    return passed;
}

wxString ConstraintContentsValidator::GetMessage() const
{
    return _("Constraints cannot contain measurement or expression names.");
}

// ---- Manager ----

int ValidatorManager::Validate(bool report)
{
    for (Validator* validator : m_validators) {
        // A silent run gives only 0 or 1; a reporting run can also give 2. Stopping at the first
        // failure shows the user one message at most, and an empty list gives 0.
        const int result = report ? validator->Check(m_value) : (validator->Test(m_value) ? 0 : 1);
        if (result != 0)
            return result;
    }
    return 0;
}
