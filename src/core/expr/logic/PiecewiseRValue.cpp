/*
 * Chooses among the cases of a function and carries those cases through differentiation, display
 * and text. SplitElement tells pieces from otherwise values for each walk that needs the
 * difference, and the order of the operands matters because the numeric searches stop at the first
 * element that applies. Those searches differ in where their numbers come from: cached values,
 * freshly evaluated nodes, or values with one variable set to a given number. GetActivePiece
 * searches by cached values too, but hands back the chosen expressions instead of a number.
 */
#include "expr/logic/PiecewiseRValue.h"

#include "expr/core/ValueDependentSteps.h"
#include "expr/logic/LogicalAndRValue.h"
#include "expr/logic/LogicalNotRValue.h"
#include "expr/nary/ListRValue.h"
#include "layout/MUIArray.h"
#include "layout/MUIObjectRef.h"
#include "layout/MUIPiecewise.h"
#include "layout/MUIString.h"

namespace {

// The value and condition of a piece; false for an otherwise value, whose
// value is then given (a list of another length stands for its first element).
bool SplitElement(const SymScalar& element, SymScalar& value, SymScalar& condition)
{
    const RValue* node = element.GetNode();
    if (node->Kind() != RValue::kList) {
        value = element;
        return false;
    }
    const SymScalarList& items = static_cast<const NaryRValue*>(node)->GetOperands();
    if (items.GetCount() == 2) {
        value = *items.GetFirst();
        condition = *items.GetSecond();
        return true;
    }
    // An empty list counts as an otherwise value of 0, a list of three as its first element. The
    // condition output is not written here, so callers may read it only after a true result.
    value = items.GetCount() > 0 ? *items.GetFirst() : SymScalar(0);
    return false;
}

bool Holds(const SCReal& conditionValue)
{
    // Strictly above 0: a value of 0.5 holds, 0 and -1 do not.
    return conditionValue > SCReal(0.0);
}

} // namespace

int PiecewiseRValue::KindOf() const
{
    return kPiecewise;
}

SCReal PiecewiseRValue::NumericValue() const
{
    // With pieces (a, c1) and (b, c2) followed by c, where c1 is 0 and c2 is 1, the first piece is
    // passed over, b is returned and c is not looked at.
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        SymScalar value;
        SymScalar condition;
        if (!SplitElement(*s, value, condition))
            return value.GetValue();
        if (Holds(condition.GetValue()))
            return value.GetValue();
    }
    return SCReal(SCReal::kIndeterminate);
}

void PiecewiseRValue::Reevaluate()
{
    // This stays the result when the loop runs out of elements, so the cache is set for an empty
    // operand list as well.
    SCReal result(SCReal::kIndeterminate);
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        SymScalar value;
        SymScalar condition;
        if (!SplitElement(*s, value, condition)) {
            result = value.GetNode()->FreshValue();
            break;
        }
        // The piece's value is refreshed only once its condition holds; values of rejected pieces
        // are not evaluated.
        if (Holds(condition.GetNode()->FreshValue())) {
            result = value.GetNode()->FreshValue();
            break;
        }
    }
    SetCachedValue(result);
}

std::wstring PiecewiseRValue::GetText(int digits) const
{
    return JoinOperandTexts(kLinearText, L"piecewise(", L",", L")", digits);
}

SymScalar PiecewiseRValue::Derivative(const SymScalar& variable) const
{
    SymScalarList elements;
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        SymScalar value;
        SymScalar condition;
        // A piece has to come out as a two-element list again, otherwise SplitElement would take
        // it for an otherwise value in the new node.
        if (SplitElement(*s, value, condition))
            elements.Append(SymScalar(new ListRValue(value.GetNode()->Derivative(variable), condition)));
        else
            elements.Append(s->GetNode()->Derivative(variable));
    }
    return SymScalar(new PiecewiseRValue(elements));
}

SCReal PiecewiseRValue::NumericValueAt(const SymScalar& variable, SCReal at) const
{
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        SymScalar value;
        SymScalar condition;
        // The otherwise test stands first because the condition is unset in that case and must not
        // be asked for its node.
        if (!SplitElement(*s, value, condition) || Holds(condition.GetNode()->NumericValueAt(variable, at)))
            return value.GetNode()->NumericValueAt(variable, at);
    }
    return SCReal(SCReal::kIndeterminate);
}

SymScalar PiecewiseRValue::Simplify() const
{
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        SymScalar value;
        SymScalar condition;
        // Relies on the three-valued answer, not on a number: only code 2, decided true, selects
        // the piece.
        if (SplitElement(*s, value, condition) && condition.GetNode()->TruthValue() == 2)
            return value;
    }
    return Self();
}

MUIObjectRef PiecewiseRValue::GetDisplay(const DisplayOptions& options) const
{
    const int rows = m_operands.GetCount();
    if (rows == 0)
        return MUIString::CreateFromText(std::wstring());
    auto* table = new MUIArray(rows, 2);
    // The raw pointer serves only to fill the cells; this handle to the same table is what the
    // brace object receives.
    const MUIObjectRef tableRef(table);
    int row = 0;
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar(), ++row) {
        SymScalar value;
        SymScalar condition;
        const bool piece = SplitElement(*s, value, condition);
        table->SetCell(row, 0, value.GetNode()->GetDisplay(options));
        table->SetCell(row, 1,
                       piece ? condition.GetNode()->GetDisplay(options)
                             : MUIString::CreateFromText(L"otherwise"));
    }
    return MUIObjectRef(new MUIPiecewise(tableRef));
}

RValue* PiecewiseRValue::NewFromList(const SymScalarList& operands) const
{
    return new PiecewiseRValue(operands);
}

// The content-MathML element name: the reader builds a piecewise node from it.
std::wstring PiecewiseRValue::OperatorName() const
{
    return L"piecewise";
}

SymScalar PiecewiseRValue::NeutralElement() const
{
    return SymScalar(0);
}

bool PiecewiseRValue::GetActivePiece(SymScalar& value, SymScalar& condition) const
{
    SymScalar passedOver;
    bool anyPassedOver = false;
    SymScalarListIterator it(m_operands);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        SymScalar pieceValue;
        SymScalar pieceCondition;
        if (!SplitElement(*s, pieceValue, pieceCondition)) {
            value = pieceValue;
            // With c1 and c2 both at 0 before an otherwise value, the result is not (c1 or c2).
            // When nothing was passed over it is not (0), whose numeric value is 1, so the
            // condition still holds.
            condition = SymScalar(new LogicalNotRValue(anyPassedOver ? passedOver : SymScalar(0)));
            return true;
        }
        // Called before each look at a condition's current value; an otherwise value in first
        // place is returned without it.
        NoteValueDependentStep();
        if (Holds(pieceCondition.GetValue())) {
            value = pieceValue;
            condition = pieceCondition;
            return true;
        }
        // The first rejected condition is taken as it is, since passedOver is still unset then;
        // later ones are joined on the right, so three give (c1 or c2) or c3.
        passedOver =
            anyPassedOver ? SymScalar(new LogicalOrRValue(passedOver, pieceCondition)) : pieceCondition;
        anyPassedOver = true;
    }
    return false;
}
