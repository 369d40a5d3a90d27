#pragma once
// Node of an expression tree. Every number, variable, operator and function of
// the algebra derives from RValue; trees hold their nodes through SymScalar
// handles, which count the nodes intrusively. Besides its structure a node
// carries a cached numeric value stamped with the evaluation pass in which it
// was computed, a persistent sign class and a dependency mark.
//
// Base operations never fail: a node that does not support an operation
// answers the neutral result (the node itself, 0, 1, false or an empty text).

#include <cstdint>
#include <memory>
#include <string>

#include "expr/base/SmallBlockPool.h"
#include "expr/core/SCSequenceableObject.h"
#include "expr/core/TextSyntax.h"
#include "expr/numbers/SCReal.h"

class BigInteger;
class EvaluationProgram;
class IntegerTransformer;
class MUIObjectRef;
class SCReadFile;
class SCWriteFile;
class SymScalar;
class SymScalarComparison;
class SymScalarFunctional;
class TrigExpander;
struct DisplayOptions;
struct MathMLOptions;

// Number of the current evaluation pass. A node's cached value is trusted only
// while its stamp equals this counter; every evaluation entry point and every
// once-per-pass traversal adds 1 before it starts. Each thread evaluates only
// its own trees, so the counter is per thread.
extern constinit thread_local std::int64_t EvaluationCounter;

// The dependencies (see RValue::FreshValue) gathered by the computation in
// progress on this thread: each value handed out adds its own.
extern constinit thread_local std::uint64_t GatheredDependencies;

// Source of fresh tags for inert wrappers of polynomial arithmetic; per thread
// for the same reason as the evaluation counter.
extern constinit thread_local std::int64_t InertCounter;

class RValue : public SCSequenceableObject
{
public:
    // Kind ids answered by RValue::Kind; streams, the node factory and many
    // rules use these numbers, so they are fixed.
    enum KindId : int {
        kAbstract = 0,
        kInteger = 1,
        kRational = 2,
        kReal = 3,
        kPi = 4,
        kInfinite = 5,
        kMinusInfiniteStream = 6,
        kIndeterminate = 7,
        kVariable = 8,
        kIntermediateVariable = 10,
        kSum = 12,
        kProduct = 13,
        kList = 14,
        kDifference = 15,
        kPower = 16,
        kDivide = 17,
        kBinarySum = 18,
        kBinaryProduct = 19,
        kEqual = 20,
        kInequality = 21,
        kEvaluateAt = 22,
        kDerivative = 23,
        kUMinus = 24,
        kLog = 25,
        kExp = 26,
        kSin = 27,
        kCos = 28,
        kTan = 29,
        kSinh = 30,
        kCosh = 31,
        kTanh = 32,
        kASin = 33,
        kACos = 34,
        kATan = 35,
        kFabs = 39,
        kSignum = 40,
        kSqrt = 41,
        kATan2 = 42,
        kInert = 43,
        kError = 44,
        kAssumption = 45,
        kExpressionWithAssumptions = 46,
        kExpand = 47,
        kSimplify = 48,
        kGCD = 49,
        kScalarPlusCount = 51,
        kEitherOr = 52,
        kImplicitize = 53,
        kIfZero = 54,
        kFunctionApplication = 55,
        kSolve = 56,
        kUnevaluatedSum = 57,
        kIntegral = 58,
        kIndefiniteIntegral = 59,
        kLogicalAnd = 60,
        kLogicalOr = 61,
        kLogicalNot = 62,
        kPiecewise = 63,
    };

    // The elementary functions of one operand: the logarithm, the
    // exponential, the trigonometric and hyperbolic functions and their
    // inverses, and abs, signum and the square root.
    static constexpr bool IsElementaryFunctionKind(int kind)
    {
        return (kind >= kLog && kind <= kATan) || (kind >= kFabs && kind <= kSqrt);
    }

    // Leaves that hold a number, pi or a variable's name and nothing else.
    static constexpr bool IsPlainLeafKind(int kind)
    {
        return kind == kInteger || kind == kRational || kind == kReal || kind == kPi || kind == kVariable ||
               kind == kIntermediateVariable;
    }

    // Sign classes: what is known of the node's sign.
    enum SignClass : int {
        kSignUnknown = 0,
        kSignNonNegative = 1,
        kSignNegative = 2,
        kSignAngleValue = 3, // value of an angle constraint; also non-negative
    };

    // Dependency marks of the last marking pass.
    enum DependencyMark : int {
        kNotMarked = 0,
        kDepends = 1,
        kIndependent = 2,
    };

    RValue();
    RValue& operator=(const RValue&) = delete;
    ~RValue() override;

    // Trees are built and dropped node by node in every algebra step.
    static void* operator new(std::size_t size) { return small_block_pool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { small_block_pool::Release(block, size); }

    // --- Counting (the holder that finds the count below 2 deletes) ---------
    void AddUse() { ++m_useCount; }
    void ReleaseUse()
    {
        if (m_useCount < 2)
            delete this;
        else
            --m_useCount;
    }
    std::int32_t UseCount() const { return m_useCount; }

    // --- Cache, stamp, marks -------------------------------------------------
    const SCReal& GetCachedValue() const { return m_cachedValue; }
    void SetCachedValue(const SCReal& value) { m_cachedValue = value; }
    std::int64_t GetEvaluationStamp() const { return m_evaluationStamp; }
    void SetEvaluationStamp(std::int64_t stamp) { m_evaluationStamp = stamp; }
    // The node's value in the current pass: recomputed (Reevaluate) only when
    // its stamp differs from the counter, so a shared node computes once, and
    // even then only when a variable it read, or the shape of the trees
    // (ShapeEpoch), changed since it was last computed on this thread. Nodes
    // of kinds whose value comes from more than their operands' fresh values
    // (derivatives, integrals, solutions, logic) are always recomputed, and so
    // is every node above them.
    const SCReal& FreshValue()
    {
        if (m_evaluationStamp != EvaluationCounter)
            Refresh();
        GatheredDependencies |= m_dependencyBits;
        return m_cachedValue;
    }
    // The value of the tree under this node in the pass just begun (as
    // FreshValue). A node evaluated like this again with the trees unchanged
    // runs a flat program compiled from its tree; plainVariables says that
    // every value set for the pass is a variable's.
    SCReal EvaluateAsRoot(bool plainVariables);
    // The value of a variable (or of any node taken as one) for the current
    // pass only, as ValueAt sets it: cached, stamped, and counted as a change.
    void SetPassValue(const SCReal& value);
    // The node, read as a variable, changed its value: the nodes that read it
    // recompute in their next pass, on any thread.
    static void NoteVariableChanged(const RValue* variable);
    // --- Values held by the operand handles (SymScalar::Reevaluate) ---------
    // Whether every handle below this node holds the value of its node for
    // the variables as they are now: the last walk that refreshed them ran on
    // this thread, under this shape of the trees (ShapeEpoch), and no
    // variable it read changed since. Never for kinds that are always
    // recomputed (see FreshValue), nor for a node above one.
    bool OperandValuesFresh() const;
    // The variables that walk read (see VariableChanges.h).
    std::uint64_t OperandValueDependencies() const { return m_operandValueBits; }
    // The value that walk gave to the handle of this node.
    const SCReal& RecordedOperandValue() const { return m_operandValue; }
    // Records a walk that refreshed every handle below: the dependencies it
    // gathered below (the node's own are added), the variable clock and the
    // shape epoch read before it started, and the value it gave the node's
    // handle.
    void RecordOperandValues(std::uint64_t gathered, std::int64_t clock, std::uint64_t shape,
                             const SCReal& value);
    int GetDependencyMark() const { return m_dependencyMark; }
    void SetDependencyMark(int mark) { m_dependencyMark = mark; }
    // What kind of quantity the tree rooted here measures, for the engine:
    // 0 none, 1 a length, 3 an angle. Not streamed and not copied.
    std::uint32_t GetQuantityTag() const { return m_quantityTag; }
    void SetQuantityTag(std::uint32_t tag) { m_quantityTag = tag; }
    int GetStoredSignClass() const { return m_signClass; }
    // A change of a stored sign class drops every simplified-form mark: the
    // rules that read signs may now simplify a marked tree further.
    void SetSignClass(int signClass);
    std::int32_t GetSerialisationIndex() const { return m_serialisationIndex; }
    void SetSerialisationIndex(std::int32_t index) { m_serialisationIndex = index; }
    // Set on a fresh node that was built in its simplified form (the terms of
    // a sparse expansion) and on a node that simplification leaves as it is;
    // every access that may change its operands clears it, and a rebuilt node
    // keeps it. SimplifiedCopy answers the node itself while
    // IsInSimplifiedForm holds, instead of simplifying it a second time.
    void MarkSimplifiedForm();
    // Drops every simplified-form mark set so far, on every tree: for changes
    // that the marks cannot see, such as a node shared by many trees taking a
    // new definition. Marks set afterwards hold again.
    static void DropAllSimplifiedForms();
    // The mark holds on this node and on every operator node below it, down
    // to integers, rationals and variables, and no node below took its mark
    // after the node above it did (a node marked again after it changed in
    // place does not vouch for the nodes above it, which kept theirs from
    // before the change). False for every other node.
    virtual bool IsInSimplifiedForm() const;
    // Whether SimplifiedCopy answers the node itself: it carries the mark and
    // is in its simplified form.
    bool AnswersItselfSimplified() const { return HasSimplifiedFormMark() && IsInSimplifiedForm(); }

    // --- Stream (kind and sign class; subclasses append their fields) --------
    void Write(SCWriteFile& file) override;
    void Read(SCReadFile& file) override;

    // --- The node interface, in its design order -----------------------------
    // The node's kind (KindOf), fixed for its life. The first handle made on
    // the finished node keeps a copy, which the walks read without a call.
    int Kind() const { return m_kind >= 0 ? m_kind : KindOf(); }
    virtual int KindOf() const;
    void KeepKind()
    {
        if (m_kind < 0)
            m_kind = KindOf();
    }
    virtual SCReal NumericValue() const;
    virtual void Reevaluate();
    virtual void SetValue(const SCReal& value);
    virtual void SetValueIfFree(const SCReal& value);
    virtual std::wstring GetText(int digits) const;
    // Appends GetText(digits) to out. Nodes with operands override it to write
    // their operands into the same buffer, so a deep tree's text is built once
    // instead of being copied at every level; a subclass that overrides
    // GetText of such a node must override this as well.
    virtual void AppendText(std::wstring& out, int digits) const;
    virtual std::wstring GetMathematicaText(int option) const;
    virtual std::wstring GetJavaText() const;
    virtual std::wstring GetMapleText(int option) const;
    virtual std::wstring GetMupadText(int option) const;
    virtual std::wstring GetDeriveText(int option) const;
    virtual std::wstring GetMaximaText(int option) const;
    virtual std::wstring GetNspireText(int option) const;
    virtual std::wstring GetMathMLText(const MathMLOptions& options) const;
    // Appends the text in `syntax` to out: AppendText(out, option) for the
    // linear syntax, otherwise the algebra system's text with `option` (the
    // Java/C text takes none). As with AppendText, nodes with operands write
    // their operands into the same buffer; a subclass of such a node that
    // overrides one of the texts must override this as well.
    virtual void AppendSyntaxText(std::wstring& out, TextSyntax syntax, int option) const;
    // Appends GetMathMLText(options) to out, on the same terms.
    virtual void AppendMathMLText(std::wstring& out, const MathMLOptions& options) const;
    virtual SymScalar Negated() const;
    virtual SymScalar Derivative(const SymScalar& variable) const;
    virtual SymScalar PolynomialDerivative(const SymScalar& variable) const;
    virtual std::uint16_t PolynomialDegree(const SymScalar& variable) const;
    virtual SymScalar Substitute(const SymScalar& variable, const SymScalar& value, int option) const;
    virtual SCReal NumericValueAt(const SymScalar& variable, SCReal value) const;
    virtual SymScalar Simplify() const;
    // Simplify for a node that nobody but the caller holds (a fresh copy):
    // it may rearrange its own operands instead of copying them first. The
    // result is Simplify's.
    virtual SymScalar SimplifyOwned();
    virtual SymScalar SimplifiedCopy() const;
    virtual SymScalar Copy() const;
    virtual bool IsMinusOne() const;
    virtual bool IsOne() const;
    virtual bool IsZero() const;
    virtual bool IsOneHalf() const;
    virtual bool IsMinusOneHalf() const;
    virtual bool IsEvenRoot() const;
    virtual void SetMark();
    virtual void ClearMark();
    virtual bool IsSumOrProduct() const;
    virtual bool IsExpandable() const;
    virtual bool IsExpanded() const;
    virtual int TruthValue() const;
    virtual bool IsCondition() const;
    virtual void VisitOperands(SymScalarFunctional& functional);
    virtual int CompareCanonical(const RValue& other) const;
    virtual int Compare(const RValue& other, const SymScalarComparison& comparison) const;
    virtual int CompareOperands(const RValue& other, const SymScalarComparison& comparison) const;
    virtual bool IsNumeric() const;
    virtual SymScalar GetFirstOperand() const;
    // The node of GetFirstOperand without a handle, for sums, products and
    // binary operators; null where the caller must ask GetFirstOperand.
    virtual const RValue* FirstOperandNode() const;
    virtual SymScalar GetSecondOperand() const;
    virtual SymScalar GetThirdOperand() const;
    virtual SymScalar* GetFirstOperandPtr();
    virtual SymScalar* GetSecondOperandPtr();
    virtual SymScalar GetLastOperand() const;
    virtual SymScalar* GetLastOperandPtr();
    virtual SymScalar GetLeadingOperands() const;
    virtual SymScalar GetLastFactor() const;
    virtual int OperandCount() const;
    virtual bool IsVariableOrIntermediate() const;
    virtual bool IsVariable() const;
    virtual SymScalar GetNumericFactor() const;
    virtual SymScalar SplitNumericFactor(SymScalar& rest) const;
    virtual SymScalar SplitNumericExponent(SymScalar& base) const;
    virtual SymScalar GetNumericExponent() const;
    virtual SymScalar CollectLikeTerms(bool& changed) const;
    virtual SymScalar MultiplyBy(const SymScalar& factor) const;
    virtual SymScalar ExpandNode() const;
    virtual SymScalar ExpandNumDen() const;
    virtual SymScalar Collect(const SymScalar& variable);
    virtual void SortOperands(const SymScalarComparison& comparison);
    virtual SymScalar ExtractCommonFactor(SymScalar& other, SymScalar& common, int option) const;
    virtual BigInteger Denominator() const;
    virtual BigInteger IntegerFactor() const;
    virtual void TransformIntegers(IntegerTransformer& transformer);
    virtual bool IsPolynomialNode() const;
    virtual bool HasIntegerExponent() const;
    virtual bool IsPositivePowerOf(const SymScalar& x) const;
    virtual bool IsSorted() const;
    virtual void Sort();
    virtual bool GetPiMultiple(std::int16_t* numerator, std::int16_t* denominator) const;
    virtual RValue* Rebuild();
    virtual RValue* NewNode();
    virtual bool IsNonNegative() const;
    virtual bool IsNegative() const;
    virtual bool IsSignClassThree() const;
    virtual int GetSignClass() const;
    virtual bool IsSmallInteger() const;
    virtual SymScalar CombineOverCommonDenominator() const;
    virtual void NumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool splitSums) const;
    virtual std::int16_t SignFactor() const;
    virtual SymScalar ToRadianForm() const;
    virtual SymScalar ToDegreeForm() const;
    virtual SymScalar RationalSimplify() const;
    virtual SymScalar SplitPiMultiples(int* code) const;
    virtual SymScalar SplitDispatch(TrigExpander& callback) const;
    virtual SymScalar TrigCombine() const;
    virtual SymScalar ExpCombine() const;
    virtual bool ExtractMinusSign(SymScalar& out) const;
    virtual MUIObjectRef GetDisplay(const DisplayOptions& options) const;
    virtual bool IsConstant() const;
    virtual bool IsInfinite() const;
    virtual void MarkDependencies(const SymScalar& variable);

protected:
    RValue(const RValue& other); // copies sign class and dependency mark only

    // A handle on this node (count + 1). Nodes are logically immutable apart
    // from their caches, so a const operation may hand itself out.
    SymScalar Self() const;
    bool HasSimplifiedFormMark() const;
    void ClearSimplifiedForm() { m_simplifiedForm = 0; }
    // An operand's part of IsInSimplifiedForm: the operand is in its
    // simplified form and, when it carries a mark, took it before this node.
    bool OperandInSimplifiedForm(const RValue& operand) const;
    // Whether `other` is a node of this node's kind over the very operand
    // nodes of this one, for the kinds whose simplified form may be marked
    // when simplification leaves them unchanged; false for all others.
    virtual bool HasOperandNodesOf(const RValue& other) const;

private:
    // The sign epoch at which the simplified form was marked; 0 for none.
    std::uint32_t m_simplifiedForm = 0;
    // When the mark was set, in the order of all marks.
    std::uint64_t m_markOrder = 0;
    // FreshValue for a stamp of another pass: recomputes unless the
    // dependencies are unchanged, then stamps the node.
    void Refresh();
    // Whether the cached value still holds for the variables and the shape of
    // the trees as they are now (see FreshValue).
    bool DependenciesUnchanged() const;
    // What the node itself adds to its dependencies: its own variable bit, a
    // mark for kinds that are always recomputed, or nothing.
    std::uint64_t OwnDependencies() const;

    std::int32_t m_serialisationIndex = 0;
    std::int32_t m_useCount = 0;
    // Kind() once a handle holds the node; -1 before (and never copied).
    std::int32_t m_kind = -1;
    std::int32_t m_signClass = kSignUnknown;
    SCReal m_cachedValue;
    std::int64_t m_evaluationStamp;
    std::int32_t m_dependencyMark = kNotMarked;
    std::uint32_t m_quantityTag = 0;
    // Set at the last computation of the cached value: one bit per variable
    // read (hashed; bit 63 for "always recompute"), the variable clock, the
    // shape epoch and the thread.
    std::uint64_t m_dependencyBits = ~std::uint64_t{0};
    std::int64_t m_dependencyClock = 0;
    std::uint64_t m_dependencyShape = 0;
    std::uint32_t m_dependencyThread = 0;
    // The record of RecordOperandValues; a thread of 0 records nothing.
    std::uint64_t m_operandValueBits = 0;
    std::int64_t m_operandValueClock = 0;
    std::uint64_t m_operandValueShape = 0;
    std::uint32_t m_operandValueThread = 0;
    SCReal m_operandValue;
    // The flat program of the tree under this node, once it was evaluated
    // as a root repeatedly.
    std::unique_ptr<EvaluationProgram> m_program;
};
