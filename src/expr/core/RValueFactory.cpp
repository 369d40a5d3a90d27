/*
 * Turns a kind number into a new node of the matching class, so that code holding only the number,
 * such as a reader of stored expressions, can obtain an object to fill. The nodes come out in
 * their default state; operands, names and values have to be set afterwards, for instance by the
 * node's own Read. A number with no class to create gives a null pointer instead of an error.
 */
#include "expr/core/RValueFactory.h"

#include "expr/calculus/DerivativeRValue.h"
#include "expr/calculus/EvaluateAtRValue.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RVVariable.h"
#include "expr/logic/EqualRValue.h"
#include "expr/names/FunctionApplication.h"
#include "expr/nary/ListRValue.h"
#include "expr/nary/ProductRValue.h"
#include "expr/nary/SumRValue.h"
#include "expr/numbers/RVError.h"
#include "expr/numbers/RVIndeterminate.h"
#include "expr/numbers/RVInfiniteNumber.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVPi.h"
#include "expr/numbers/RVRational.h"
#include "expr/numbers/RVReal.h"
#include "expr/operators/ACosRValue.h"
#include "expr/operators/ASinRValue.h"
#include "expr/operators/ATan2RValue.h"
#include "expr/operators/ATanRValue.h"
#include "expr/operators/CosRValue.h"
#include "expr/operators/CoshRValue.h"
#include "expr/operators/ExpRValue.h"
#include "expr/operators/FabsRValue.h"
#include "expr/operators/LogRValue.h"
#include "expr/operators/PowerRValue.h"
#include "expr/operators/SignumRValue.h"
#include "expr/operators/SinRValue.h"
#include "expr/operators/SinhRValue.h"
#include "expr/operators/SqrtRValue.h"
#include "expr/operators/TanRValue.h"
#include "expr/operators/TanhRValue.h"

// The result is a bare pointer to a fresh object that the caller has to take charge of, after
// testing it for null. The switch runs on a plain int and has a default, so the compiler does not
// report a kind left out: a new node class needs its case added here by hand.
SCSequenceableObject* RValueFactory::Create(int kind)
{
    switch (kind) {
    case RValue::kInteger:
        return new RVInteger();
    case RValue::kRational:
        return new RVRational();
    case RValue::kReal:
        return new RVReal();
    case RValue::kPi:
        return new RVPi();
    // Two kinds share one class and differ only in the constructor argument, 1 or -1, so the sign
    // is settled here by the kind alone.
    case RValue::kInfinite:
        return new RVInfiniteNumber(1);
    case RValue::kMinusInfiniteStream:
        return new RVInfiniteNumber(-1);
    case RValue::kIndeterminate:
        return new RVIndeterminate();
    // Starts with the value 0.0 and a range of 0 to 0 that serves only as a placeholder until
    // SetRange is called.
    case RValue::kVariable:
        return new RVVariable();
    // Comes without a symbol or definition and with its flag false; both handles have to be set
    // before the node can print or evaluate as a named sub-expression.
    case RValue::kIntermediateVariable:
        return new RVIntermediateVariable();
    case RValue::kSum:
        return new SumRValue();
    case RValue::kProduct:
        return new ProductRValue();
    case RValue::kList:
        return new ListRValue();
    case RValue::kPower:
        return new PowerRValue();
    case RValue::kLog:
        return new LogRValue();
    case RValue::kExp:
        return new ExpRValue();
    case RValue::kSin:
        return new SinRValue();
    case RValue::kCos:
        return new CosRValue();
    case RValue::kTan:
        return new TanRValue();
    case RValue::kSinh:
        return new SinhRValue();
    case RValue::kCosh:
        return new CoshRValue();
    case RValue::kTanh:
        return new TanhRValue();
    case RValue::kASin:
        return new ASinRValue();
    case RValue::kACos:
        return new ACosRValue();
    case RValue::kATan:
        return new ATanRValue();
    case RValue::kFabs:
        return new FabsRValue();
    case RValue::kSignum:
        return new SignumRValue();
    case RValue::kSqrt:
        return new SqrtRValue();
    case RValue::kATan2:
        return new ATan2RValue();
    case RValue::kError:
        return new RVError(0);
    // The flag starts as false and takes its stored value when EqualRValue::Read runs, after the
    // two sides.
    case RValue::kEqual:
        return new EqualRValue();
    case RValue::kEvaluateAt:
        return new EvaluateAtRValue();
    case RValue::kDerivative:
        return new DerivativeRValue();
    case RValue::kFunctionApplication:
        return new FunctionApplication();

    // Readable kinds whose node classes this build does not have yet.
    case RValue::kDifference:
    case RValue::kDivide:
    case RValue::kBinarySum:
    case RValue::kBinaryProduct:
    case RValue::kInequality:
    case RValue::kUMinus:
    case RValue::kInert:
    case RValue::kAssumption:
    case RValue::kExpressionWithAssumptions:
    case RValue::kEitherOr:
    case RValue::kImplicitize:
    case RValue::kIfZero:
    case RValue::kSolve:
    case RValue::kUnevaluatedSum:
    case RValue::kIntegral:
    case RValue::kLogicalAnd:
    case RValue::kLogicalOr:
    case RValue::kLogicalNot:
    case RValue::kPiecewise:
        return nullptr;

    // Command and bookkeeping nodes are evaluated before anything is stored,
    // and abstract bases are never written as such.
    case RValue::kAbstract:
    case RValue::kExpand:
    case RValue::kSimplify:
    case RValue::kGCD:
    case RValue::kScalarPlusCount:
    case RValue::kIndefiniteIntegral:
    // Also catches numbers that match no kind at all, as damaged input could supply, so they end
    // as null like the kinds listed above.
    default:
        return nullptr;
    }
}
