/*
 * Supplies the behaviour an expression node has unless its class overrides it, together with the
 * cached numeric value. The defaults describe an indivisible node: it is its own simplified form,
 * numerator, first operand and last factor, with 1 as the matching neutral part. Several defaults
 * call one another, such as the operand getters and the text forms that fall back on GetText, so
 * overriding one also changes those built on it. Values are computed lazily: FreshValue calls
 * Reevaluate, which stores NumericValue, whenever the node's stamp differs from the thread's
 * evaluation counter.
 */
#include "expr/core/RValue.h"

#include "algebra/SymScalarFunctional.h"
#include "algebra/TrigExpander.h"
#include "draw/layout/MUIString.h"
#include "expr/core/DisplayOptions.h"
#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/ProductRValue.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/numbers/BigInteger.h"

// A new counter value makes cached numbers out of date without visiting the nodes. Each thread has
// its own counter, so a stamp means something only on the thread that made it.
constinit thread_local std::int64_t EvaluationCounter = 0;
constinit thread_local std::int64_t InertCounter = 0;

namespace {

// Kind-independent spellings of infinite values used by three algebra systems.
std::wstring InfinityTextOr(const RValue& node, const wchar_t* plus, const wchar_t* minus)
{
    // Only the sign of an infinite value matters here; a finite node keeps its ordinary text with
    // 15 digits.
    const SCReal v = node.NumericValue();
    if (v.IsInfinite())
        return v.IsNegative() ? minus : plus;
    return node.GetText(15);
}

bool IsProductOrPower(int kind)
{
    return kind == RValue::kProduct || kind == RValue::kPower;
}

} // namespace

// The stamp starts one behind the counter, so the first FreshValue evaluates instead of returning
// a cache that was never filled.
RValue::RValue() : m_evaluationStamp(EvaluationCounter - 1) {}

// The copy takes over the sign class and dependency mark but not the cached value; its stamp
// starts out of date, so the number is worked out anew.
RValue::RValue(const RValue& other)
    : SCSequenceableObject(), m_signClass(other.m_signClass), m_evaluationStamp(EvaluationCounter - 1),
      m_dependencyMark(other.m_dependencyMark)
{
}

RValue::~RValue() = default;

// With stamp 4 and counter 5 the first call evaluates and sets the stamp to 5, and the next call
// returns the cache directly. The reference points into the node, so a later evaluation changes
// what it shows.
const SCReal& RValue::FreshValue()
{
    if (m_evaluationStamp != EvaluationCounter) {
        Reevaluate();
        m_evaluationStamp = EvaluationCounter;
    }
    return m_cachedValue;
}

// Wraps this very node, not a copy, which is why the const has to be cast away. Results made from
// it share the node with the tree, and a change made in place shows in both.
SymScalar RValue::Self() const
{
    return SymScalar(const_cast<RValue*>(this));
}

void RValue::Write(SCWriteFile& file)
{
    const int kind = Kind();
    if (kind == kAbstract)
        file.WriteInt(0);
    file.WriteInt(kind);
    file.WriteInt(m_signClass);
}

void RValue::Read(SCReadFile& file)
{
    // The kind that Write puts before the sign class is not read here: it must already have been
    // consumed, since it decides which class of node to create.
    m_signClass = file.ReadInt();
}

int RValue::Kind() const
{
    return kAbstract;
}

SCReal RValue::NumericValue() const
{
    return SCReal(0.0);
}

void RValue::Reevaluate()
{
    m_cachedValue = NumericValue();
}

void RValue::SetValue(const SCReal&) {}

void RValue::SetValueIfFree(const SCReal&) {}

std::wstring RValue::GetText(int) const
{
    return std::wstring();
}

void RValue::AppendText(std::wstring& out, int digits) const
{
    out += GetText(digits);
}

std::wstring RValue::GetMathematicaText(int) const
{
    return GetText(15);
}

std::wstring RValue::GetJavaText() const
{
    return GetText(15);
}

std::wstring RValue::GetMapleText(int) const
{
    return GetText(15);
}

std::wstring RValue::GetMupadText(int) const
{
    return InfinityTextOr(*this, L"infinity", L"-infinity");
}

std::wstring RValue::GetDeriveText(int) const
{
    return InfinityTextOr(*this, L"inf", L"-inf");
}

std::wstring RValue::GetMaximaText(int) const
{
    return InfinityTextOr(*this, L"inf", L"-inf");
}

std::wstring RValue::GetNspireText(int) const
{
    return GetText(15);
}

std::wstring RValue::GetMathMLText(const MathMLOptions&) const
{
    return std::wstring();
}

SymScalar RValue::Negated() const
{
    return SymScalar(new ProductRValue(SymScalar(-1), Self()));
}

SymScalar RValue::Derivative(const SymScalar&) const
{
    return SymScalar(0);
}

SymScalar RValue::PolynomialDerivative(const SymScalar& variable) const
{
    // The whole node is compared with the variable, so an equal node has derivative 1 and anything
    // else counts as a constant with derivative 0. The variable must hold a node, as it is
    // dereferenced untested; PolynomialDegree follows the same rule.
    return CanonicalComparison().Compare(*this, *variable.GetNode()) == 0 ? SymScalar(1) : SymScalar(0);
}

std::uint16_t RValue::PolynomialDegree(const SymScalar& variable) const
{
    return CanonicalComparison().Compare(*this, *variable.GetNode()) == 0 ? 1 : 0;
}

SymScalar RValue::Substitute(const SymScalar&, const SymScalar&, int) const
{
    return Self();
}

SCReal RValue::NumericValueAt(const SymScalar&, SCReal) const
{
    return NumericValue();
}

SymScalar RValue::Simplify() const
{
    return Self();
}

SymScalar RValue::SimplifiedCopy() const
{
    // Copy returns the same node unless a class overrides it, so only such classes simplify a
    // separate object.
    const SymScalar copy = Copy();
    return copy.GetNode()->Simplify();
}

SymScalar RValue::Copy() const
{
    return Self();
}

bool RValue::IsMinusOne() const
{
    return false;
}

bool RValue::IsOne() const
{
    return false;
}

bool RValue::IsZero() const
{
    return false;
}

bool RValue::IsOneHalf() const
{
    return false;
}

bool RValue::IsMinusOneHalf() const
{
    return false;
}

bool RValue::IsEvenRoot() const
{
    return false;
}

void RValue::SetMark() {}

void RValue::ClearMark() {}

bool RValue::IsSumOrProduct() const
{
    return false;
}

bool RValue::IsExpandable() const
{
    return false;
}

bool RValue::IsExpanded() const
{
    return true;
}

int RValue::TruthValue() const
{
    return 0;
}

bool RValue::IsCondition() const
{
    return false;
}

void RValue::VisitOperands(SymScalarFunctional&) {}

// Orders nodes by kind: 0 means equal rank, 1 that this kind is the higher, 2 that it is the
// lower. Nodes of one kind come out as 0 whatever they contain, so a class whose nodes differ in
// content has to override this.
int RValue::CompareCanonical(const RValue& other) const
{
    const int kind = Kind();
    const int otherKind = other.Kind();
    // Products and powers apply their own ordering rule, so they are asked first and the answer is
    // mirrored with 3 - c. Testing that this node is neither of them stops two such nodes from
    // passing the call back and forth.
    if (!IsProductOrPower(kind) && IsProductOrPower(otherKind)) {
        const int c = other.CompareCanonical(*this);
        return c == 0 ? 0 : 3 - c;
    }
    if (kind < otherKind)
        return 2;
    if (kind > otherKind)
        return 1;
    return 0;
}

int RValue::Compare(const RValue& other, const SymScalarComparison& comparison) const
{
    return comparison.Compare(*this, other);
}

int RValue::CompareOperands(const RValue&, const SymScalarComparison&) const
{
    return 0;
}

bool RValue::IsNumeric() const
{
    return false;
}

SymScalar RValue::GetFirstOperand() const
{
    return Self();
}

SymScalar RValue::GetSecondOperand() const
{
    // The later operands fall back on the earlier ones, so a class with one operand need only
    // override GetFirstOperand.
    return GetFirstOperand();
}

SymScalar RValue::GetThirdOperand() const
{
    return GetSecondOperand();
}

SymScalar* RValue::GetFirstOperandPtr()
{
    return nullptr;
}

SymScalar* RValue::GetSecondOperandPtr()
{
    return GetFirstOperandPtr();
}

SymScalar RValue::GetLastOperand() const
{
    return GetSecondOperand();
}

SymScalar* RValue::GetLastOperandPtr()
{
    return GetSecondOperandPtr();
}

SymScalar RValue::GetLeadingOperands() const
{
    // Pairs with GetLastFactor: the leading part times the last factor gives the node back, here 1
    // times itself.
    return SymScalar(1);
}

SymScalar RValue::GetLastFactor() const
{
    return Self();
}

int RValue::OperandCount() const
{
    return 1;
}

bool RValue::IsVariableOrIntermediate() const
{
    return false;
}

bool RValue::IsVariable() const
{
    return false;
}

SymScalar RValue::GetNumericFactor() const
{
    return SymScalar(1);
}

// The returned number times rest equals the node; in SplitNumericExponent, base raised to the
// returned number does.
SymScalar RValue::SplitNumericFactor(SymScalar& rest) const
{
    rest = Self();
    return SymScalar(1);
}

SymScalar RValue::SplitNumericExponent(SymScalar& base) const
{
    base = Self();
    return SymScalar(1);
}

SymScalar RValue::GetNumericExponent() const
{
    return SymScalar(1);
}

SymScalar RValue::CollectLikeTerms(bool&) const
{
    return Self();
}

SymScalar RValue::MultiplyBy(const SymScalar& factor) const
{
    // A sum does the multiplying itself, with the roles swapped. The sum class therefore needs its
    // own MultiplyBy, or two sums would call each other without end.
    if (factor.GetNode()->Kind() == kSum)
        return factor.GetNode()->MultiplyBy(Self());
    SymScalar product = Self() * factor;
    product = product.GetNode()->Simplify();
    // Asked of the simplified product, since simplifying may already have replaced the node by one
    // with nothing to expand.
    if (product.GetNode()->IsExpandable())
        product = product.GetNode()->ExpandNode();
    return product;
}

SymScalar RValue::ExpandNode() const
{
    return Self();
}

SymScalar RValue::ExpandNumDen() const
{
    return ExpandNode();
}

SymScalar RValue::Collect(const SymScalar&)
{
    return Self();
}

void RValue::SortOperands(const SymScalarComparison&) {}

// Splits this node and other by a shared factor: the returned cofactor times common gives this
// node, and the new other times common gives the old one. For x and x, common is x and both
// cofactors are 1; for x and y, common is 1, x is returned and other stays y.
SymScalar RValue::ExtractCommonFactor(SymScalar& other, SymScalar& common, int option) const
{
    const RValue* otherNode = other.GetNode();
    const int otherKind = otherNode->Kind();
    if (otherKind == kSum || otherKind == kProduct ||
        (otherKind == kPower && otherNode->IsPolynomialNode())) {
        // The compound node does the work with the roles swapped: this node goes in as its second
        // argument and comes back as this node's cofactor. With x here and x*y there, finding x in
        // common leaves 1 here and y in other.
        SymScalar cofactor = Self();
        const SymScalar otherCofactor = otherNode->ExtractCommonFactor(cofactor, common, option);
        other = otherCofactor;
        return cofactor;
    }
    if (CanonicalComparison().Compare(*this, *otherNode) != 0) {
        common = SymScalar(1);
        return Self();
    }
    other = SymScalar(1);
    common = Self();
    return SymScalar(1);
}

BigInteger RValue::Denominator() const
{
    return BigInteger(static_cast<std::int16_t>(1));
}

BigInteger RValue::IntegerFactor() const
{
    return BigInteger(static_cast<std::int16_t>(1));
}

void RValue::TransformIntegers(IntegerTransformer&) {}

bool RValue::IsPolynomialNode() const
{
    return false;
}

bool RValue::HasIntegerExponent() const
{
    return IsPolynomialNode();
}

bool RValue::IsPositivePowerOf(const SymScalar&) const
{
    return false;
}

bool RValue::IsSorted() const
{
    return true;
}

void RValue::Sort() {}

bool RValue::GetPiMultiple(std::int16_t*, std::int16_t*) const
{
    return false;
}

RValue* RValue::Rebuild()
{
    return this;
}

RValue* RValue::NewNode()
{
    // Makes no new object by default, so a caller may get the original back; RVVariable overrides
    // this with a real copy.
    return this;
}

// An angle value counts as non-negative too. A sign class other than the three tested here and in
// IsNegative makes both answers false, so one being false does not prove the other.
bool RValue::IsNonNegative() const
{
    const int s = GetSignClass();
    return s == kSignNonNegative || s == kSignAngleValue;
}

bool RValue::IsNegative() const
{
    return GetSignClass() == kSignNegative;
}

bool RValue::IsSignClassThree() const
{
    return GetSignClass() == kSignAngleValue;
}

int RValue::GetSignClass() const
{
    return m_signClass;
}

bool RValue::IsSmallInteger() const
{
    return false;
}

SymScalar RValue::CombineOverCommonDenominator() const
{
    return RationalSimplify();
}

void RValue::NumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool) const
{
    numerator = Self();
    denominator = SymScalar(1);
}

std::int16_t RValue::SignFactor() const
{
    return 1;
}

SymScalar RValue::ToRadianForm() const
{
    return Self();
}

SymScalar RValue::ToDegreeForm() const
{
    return Self();
}

SymScalar RValue::RationalSimplify() const
{
    return Self();
}

SymScalar RValue::SplitPiMultiples(int* code) const
{
    *code = 0;
    return Self();
}

SymScalar RValue::SplitDispatch(TrigExpander& callback) const
{
    // Nodes without a more specific override end up in the callback's Plain case.
    return callback.Plain(Self());
}

SymScalar RValue::TrigCombine() const
{
    return Self();
}

SymScalar RValue::ExpCombine() const
{
    return Self();
}

bool RValue::ExtractMinusSign(SymScalar& out) const
{
    // Set even though the answer is false, so the caller can go on with out in either case.
    out = Self();
    return false;
}

MUIObjectRef RValue::GetDisplay(const DisplayOptions& options) const
{
    return MUIString::CreateFromText(GetText(options.digits));
}

bool RValue::IsConstant() const
{
    return IsNumeric();
}

bool RValue::IsInfinite() const
{
    return false;
}

void RValue::MarkDependencies(const SymScalar&)
{
    m_dependencyMark = kIndependent;
}
