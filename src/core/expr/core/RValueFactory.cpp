/*
 * Turns a kind id from an expression stream into an empty node of the matching class, through one
 * switch that keeps no state. The caller gets a node with nothing but its constructor's defaults,
 * and the node's own Read must then fill in the fields before the tree can be used. The two
 * infinities share a class, and ids that cannot be read back give null. A new node class that is
 * to be streamed therefore needs an include and a case here as well as its number in
 * RValue::KindId.
 */
#include "expr/core/RValueFactory.h"

#include "expr/calculus/DerivativeRValue.h"
#include "expr/calculus/EvaluateAtRValue.h"
#include "expr/calculus/ImplicitizeRValue.h"
#include "expr/calculus/IntegralRValue.h"
#include "expr/calculus/UnevaluatedSumRValue.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RVVariable.h"
#include "expr/logic/EitherOrRValue.h"
#include "expr/logic/EqualRValue.h"
#include "expr/logic/IfZeroRValue.h"
#include "expr/logic/InequalityRValue.h"
#include "expr/logic/LogicalAndRValue.h"
#include "expr/logic/LogicalNotRValue.h"
#include "expr/logic/PiecewiseRValue.h"
#include "expr/logic/RVAssumption.h"
#include "expr/logic/RVExpressionWithAssumptions.h"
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
#include "expr/operators/BinaryProductRValue.h"
#include "expr/operators/BinarySumRValue.h"
#include "expr/operators/CosRValue.h"
#include "expr/operators/CoshRValue.h"
#include "expr/operators/DifferenceRValue.h"
#include "expr/operators/DivideRValue.h"
#include "expr/operators/ExpRValue.h"
#include "expr/operators/FabsRValue.h"
#include "expr/operators/InertRValue.h"
#include "expr/operators/LogRValue.h"
#include "expr/operators/PowerRValue.h"
#include "expr/operators/SignumRValue.h"
#include "expr/operators/SinRValue.h"
#include "expr/operators/SinhRValue.h"
#include "expr/operators/SolveRValue.h"
#include "expr/operators/SqrtRValue.h"
#include "expr/operators/TanRValue.h"
#include "expr/operators/TanhRValue.h"
#include "expr/operators/UMinusRValue.h"

// An RValue starts with a use count of 0, so nobody owns the returned node yet: the caller must
// put it in a handle, or delete it if the read is given up before that. Until the first handle is
// made, Kind() still asks KindOf(). The id is a plain int, so a number outside KindId can arrive
// here and must get an answer too.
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
    // Both infinities are one class, told apart by the constructor's argument: id 5 passes 1 and
    // id 6 passes -1. Merging the two cases would lose that difference.
    case RValue::kInfinite:
        return new RVInfiniteNumber(1);
    case RValue::kMinusInfiniteStream:
        return new RVInfiniteNumber(-1);
    case RValue::kIndeterminate:
        return new RVIndeterminate();
    case RValue::kVariable:
        return new RVVariable();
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
    case RValue::kEqual:
        return new EqualRValue();
    case RValue::kEvaluateAt:
        return new EvaluateAtRValue();
    case RValue::kDerivative:
        return new DerivativeRValue();
    case RValue::kFunctionApplication:
        return new FunctionApplication();

    case RValue::kDifference:
        return new DifferenceRValue();
    case RValue::kDivide:
        return new DivideRValue();
    // Ids 18 and 19 stay apart from kSum (12) and kProduct (13), because they name other classes:
    // 18 gives a BinarySumRValue, while 12 gives a SumRValue.
    case RValue::kBinarySum:
        return new BinarySumRValue();
    case RValue::kBinaryProduct:
        return new BinaryProductRValue();
    case RValue::kInequality:
        return new InequalityRValue();
    case RValue::kUMinus:
        return new UMinusRValue();
    case RValue::kInert:
        return new InertRValue();
    case RValue::kAssumption:
        return new RVAssumption();
    case RValue::kExpressionWithAssumptions:
        return new RVExpressionWithAssumptions();
    case RValue::kEitherOr:
        return new EitherOrRValue();
    case RValue::kImplicitize:
        return new ImplicitizeRValue();
    case RValue::kIfZero:
        return new IfZeroRValue();
    case RValue::kSolve:
        return new SolveRValue();
    case RValue::kUnevaluatedSum:
        return new UnevaluatedSumRValue();
    case RValue::kIntegral:
        return new IntegralRValue();
    case RValue::kLogicalAnd:
        return new LogicalAndRValue();
    case RValue::kLogicalOr:
        return new LogicalOrRValue();
    case RValue::kLogicalNot:
        return new LogicalNotRValue();
    case RValue::kPiecewise:
        return new PiecewiseRValue();

    // Command and bookkeeping nodes are evaluated before anything is stored,
    // and abstract bases are never written as such.
    case RValue::kAbstract:
    case RValue::kExpand:
    case RValue::kSimplify:
    case RValue::kGCD:
    case RValue::kScalarPlusCount:
    case RValue::kIndefiniteIntegral:
    // Numbers with no enumerator, such as 9, 11, 36 or 50, end here together with the named ids
    // above, for example kExpand (47). Since the switch runs over an int, the compiler does not
    // report a KindId without a case: a kind added to the enum alone compiles and gives null here,
    // so callers must test the result before using it.
    default:
        return nullptr;
    }
}
