/*
 * Runs the generated grammar over a text and turns an AlgebraParserError into an error node plus a
 * stored code and message; it also maps function names to symbolic values. Parse makes a new
 * actions object for each call, which holds the lexer and the result, and the grammar's rules come
 * back through that object to ApplyFunction. An empty expression means "no value" throughout: the
 * rule actions turn it into a failure, while Parse turns an empty final result into an error node.
 */
#include "parse/AlgebraParser.h"

#include "expr/calculus/DerivativeRValue.h"
#include "expr/calculus/ImplicitizeRValue.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/logic/PiecewiseRValue.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SCName.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/names/SymFunction.h"
#include "expr/nary/ListRValue.h"
#include "expr/numbers/RVError.h"
#include "expr/operators/ExpandRValue.h"
#include "expr/operators/GCDRValue.h"
#include "expr/operators/SimplifyRValue.h"
#include "expr/operators/SolveRValue.h"
#include "parse/AlgebraParserActions.h"
#include "parse/AlgebraParserError.h"
#include "parse/AlgebraParserGrammar.hpp"

const wchar_t* const AlgebraParser::kActionFailedMessage = L"SSYacc0102e: Parse failed, invalid table";
const wchar_t* const AlgebraParser::kSyntaxErrorMessage = L"SSYacc0105e: Error token failed, no valid token";
const wchar_t* const AlgebraParser::kTooDeepMessage = L"Expression nested deeper than 1000 levels";
const wchar_t* const AlgebraParser::kIntegerTooLargeMessage =
    L"Integer too large: a literal may hold at most 1048560 bits (about 315000 digits)";
const wchar_t* const AlgebraParser::kDerivativeTooLargeMessage =
    L"Derivative too large: a carried-out derivative may hold at most 10000 nodes";

namespace {

// Digits of the text that recognises the default piece "otherwise".
constexpr int kTextDigits = 15;
// Root wanted by a solve node typed by the user.
constexpr double kSolveReferenceValue = 1.0;

bool IsList(const SymScalar& s)
{
    return s.GetNode() != nullptr && s.GetNode()->Kind() == RValue::kList;
}

bool IsCondition(const SymScalar& s)
{
    return s.GetNode() != nullptr && s.GetNode()->IsCondition();
}

// Item k (1 to 3) of the arguments: a list's item, or the integer 0 for an
// item it lacks; any other node's own operand (a leaf answers itself).
SymScalar ArgumentItem(const SymScalar& a, int k)
{
    // Only lists are tested for length. For a list holding just 12, k = 2 finds a count of 1 and
    // answers 0 instead of asking the node for an operand it lacks.
    if (IsList(a)) {
        const auto* list = static_cast<const ListRValue*>(a.GetNode());
        if (list->OperandCount() < k)
            return SymScalar(0);
    }
    switch (k) {
    case 1:
        return a.GetNode()->GetFirstOperand();
    case 2:
        return a.GetNode()->GetSecondOperand();
    default:
        return a.GetNode()->GetThirdOperand();
    }
}

} // namespace

AlgebraParser::AlgebraParser(int mode) : m_mode(mode)
{
    // Lookup is by exact spelling, so "Sin" is not found and counts as an unknown name. "log" and
    // "ln" share one id and give the same function.
    m_functions = {
        {L"cos", kCos},       {L"sin", kSin},
        {L"tan", kTan},       {L"arccos", kArcCos},
        {L"arcsin", kArcSin}, {L"arctan", kArcTan},
        {L"sqrt", kSqrt},     {L"cosh", kCosh},
        {L"sinh", kSinh},     {L"tanh", kTanh},
        {L"abs", kAbs},       {L"signum", kSignum},
        {L"exp", kExp},       {L"log", kLog},
        {L"ln", kLog},        {L"expand", kExpand},
        {L"gcd", kGcd},       {L"simplify", kSimplify},
        {L"diff", kDiff},     {L"implicitize", kImplicitize},
        {L"solve", kSolve},   {L"piecewise", kPiecewise},
    };
}

SymExpression AlgebraParser::Parse(const std::wstring& text, bool simplify)
{
    // Only the code is reset. The message of an earlier failure stays in place, so it means
    // something only while the code is nonzero.
    m_lastErrorCode = 0;
    SymExpression result;
    try {
        AlgebraParserActions actions(*this, text);
        algebra_grammar::AlgebraParserYaccClass parser(actions);
        // A nonzero return means the grammar gave up on the text. Throwing here sends that case
        // through the same handler as failures raised by the lexer and the rule actions.
        if (parser.parse() != 0)
            throw AlgebraParserError(AlgebraParserError::kSyntaxError, kSyntaxErrorMessage);
        result = actions.TakeResult();
        if (!result.IsEmpty() && simplify) {
            // The count runs on across parses, so only a change during this simplification
            // matters. If it already stands at 3 from earlier work and is still 3 afterwards, the
            // result is accepted; at 4 the parse fails.
            const std::uint64_t refused = DerivativeRValue::TooLargeCount();
            result = result.Get()->Simplified();
            if (DerivativeRValue::TooLargeCount() != refused)
                throw AlgebraParserError(AlgebraParserError::kLimitExceeded, kDerivativeTooLargeMessage);
        }
    } catch (const AlgebraParserError& failure) {
        m_lastErrorCode = failure.Code();
        m_lastErrorMessage = failure.Message().substr(0, kMaxMessageLength);
        return SymExpression(SymScalar(new RVError(failure.Code())));
    }
    // The last error code is still 0 here, so a caller that looks only at the code takes this for
    // success; the error node is the sole sign.
    if (result.IsEmpty())
        return SymExpression(SymScalar(new RVError(0)));
    return result;
}

SymExpression AlgebraParser::ApplyFunction(const std::wstring& name, const SymExpression& arguments) const
{
    // Covers vectors, for example: they pass through without the name being looked up at all.
    if (!arguments.IsScalar())
        return arguments;

    // One-operand functions use the first item and ignore the rest, so sin(x, y) gives sin(x).
    // With an empty list, first remains the list itself; with fewer than two items, second remains
    // the integer 0.
    const SymScalar a = arguments.ToScalar();
    SymScalar first = a;
    SymScalar second(0);
    bool twoOperands = false;
    if (IsList(a)) {
        const int count = a.GetNode()->OperandCount();
        if (count >= 1)
            first = a.GetNode()->GetFirstOperand();
        if (count >= 2) {
            second = a.GetNode()->GetSecondOperand();
            twoOperands = true;
        }
    }

    const auto found = m_functions.find(name);
    if (found == m_functions.end()) {
        // Only the low byte counts: mode 0x100 masks to 0 and gives no value, while 0x101 masks to
        // 1 and applies the name.
        if ((m_mode & 0xFF) == 0)
            return SymExpression();
        return ApplyUnknownFunction(name, first);
    }

    switch (found->second) {
    case kCos:
        return Cos(first);
    case kSin:
        return Sin(first);
    case kTan:
        return Tan(first);
    case kArcCos:
        return ACos(first);
    case kArcSin:
        return ASin(first);
    case kArcTan:
        // The flag is needed because a missing second item also reads as 0; testing the value
        // could not tell arctan(x) from arctan(x, 0).
        return twoOperands ? ATan2(first, second) : ATan(first);
    case kSqrt:
        return Sqrt(first);
    case kCosh:
        return Cosh(first);
    case kSinh:
        return Sinh(first);
    case kTanh:
        return Tanh(first);
    case kAbs:
        return Fabs(first);
    case kSignum:
        return Signum(first);
    case kExp:
        return Exp(first);
    case kLog:
        return Log(first);
    case kExpand:
        return SymScalar(new ExpandRValue(first));
    case kGcd:
        // Reads from the whole argument rather than from first, as implicitize and solve do. A
        // lone value that is not a list is therefore split into its own operands, where sin would
        // take it whole.
        return SymScalar(new GCDRValue(ArgumentItem(a, 1), ArgumentItem(a, 2)));
    case kSimplify:
        return SymScalar(new SimplifyRValue(first));
    case kDiff:
        return SymScalar(new DerivativeRValue(first, second));
    case kImplicitize:
        return SymScalar(new ImplicitizeRValue(ArgumentItem(a, 1), ArgumentItem(a, 2), ArgumentItem(a, 3)));
    case kSolve:
        return SymScalar(
            new SolveRValue(ArgumentItem(a, 1), ArgumentItem(a, 2), SCReal(kSolveReferenceValue)));
    case kPiecewise:
        // The flag is set only for a list, which is what makes the cast to ListRValue in
        // ApplyPiecewise valid. A single item has no value.
        return twoOperands ? ApplyPiecewise(arguments) : SymExpression();
    default:
        return SymExpression();
    }
}

SymExpression AlgebraParser::ApplyPiecewise(const SymExpression& arguments) const
{
    const SymScalar a = arguments.ToScalar();
    SymScalarList pieces;
    bool ok = true;
    SymScalarListIterator it(static_cast<const ListRValue*>(a.GetNode())->GetOperands());
    for (SymScalar* item = it.FirstScalar(); item != nullptr && ok; item = it.NextScalar()) {
        // An item that is not a list is passed over and does not make the application fail.
        if (!IsList(*item))
            continue;
        const int count = item->GetNode()->OperandCount();
        if (count == 2) {
            const SymScalar value = item->GetNode()->GetFirstOperand();
            const SymScalar condition = item->GetNode()->GetSecondOperand();
            // A pair with a condition is kept whole, while the default piece is stored as its bare
            // value: the items (x, x < 0) and (5, otherwise) become the pieces (x, x < 0) and 5.
            if (IsCondition(condition))
                pieces.Append(*item);
            else if (condition.GetText(kTextDigits) == L"otherwise")
                pieces.Append(value);
            else
                ok = false;
            // Tested whatever the second element was, so a pair of two conditions is refused
            // although its condition place is filled correctly.
            if (IsCondition(value))
                ok = false;
        } else if (count == 1) {
            // Checked, but a one-element item contributes no piece.
            if (IsCondition(item->GetNode()->GetFirstOperand()))
                ok = false;
        } else {
            // An empty item, or one with three or more elements, refuses the whole application.
            ok = false;
        }
    }
    if (!ok)
        return SymExpression();
    return SymScalar(new PiecewiseRValue(pieces));
}

SymExpression AlgebraParser::ApplyUnknownFunction(const std::wstring& name, const SymScalar& argument) const
{
    // A new generic function of that name; it gets a working definition when
    // the user gives one.
    const SymFunction function(new SymGenericFunction(SCName(name), SymFunction()));
    return SymScalar(new FunctionApplication(function, argument));
}
