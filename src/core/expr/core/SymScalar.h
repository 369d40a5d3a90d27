#pragma once
// The value type in which the program passes scalar expressions around: a
// counted pointer to an expression node plus the numeric value that was known
// when the handle was built. Arithmetic on handles builds the result's node and
// computes its value from the operands' cached values in the same step, so an
// intermediate result is known numerically without walking its tree.
//
// Two handles may share a node and still hold different cached values: the
// cached value belongs to the handle.

#include <cstdint>
#include <string>

#include "expr/base/SmallBlockPool.h"
#include "expr/core/SymExpressionObject.h"
#include "expr/numbers/SCReal.h"

class RValue;
class SCName;
class SCReadFile;
class SCWriteFile;
class SymScalarComparison;
class SymScalarFunctional;
class SymScalarList;
struct MathMLOptions;

class SymScalar : public SymExpressionObject
{
public:
    SymScalar();      // new integer 0, value 0
    SymScalar(int n); // new integer n, value n
    // A double would silently become an integer node; make a real explicitly.
    SymScalar(double) = delete;
    explicit SymScalar(const SCReal& x); // new real x, value x
    explicit SymScalar(RValue* node);    // counted; value is the node's NumericValue (0 for null)
    SymScalar(RValue* node, SCReal value);
    SymScalar(const SymScalar& other);
    // A new variable named by the text (split into base and subscript), whose
    // own value and the handle's value are both `value`.
    SymScalar(const std::wstring& name, SCReal value);
    SymScalar(const SCName& name, SCReal value);
    ~SymScalar() override;

    // Lists hold their handles on the heap, one block each.
    static void* operator new(std::size_t size) { return small_block_pool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { small_block_pool::Release(block, size); }

    SymScalar& operator=(const SymScalar& other);

    RValue* GetNode() const { return m_node; }

    // --- Value access ---------------------------------------------------------
    const SCReal& GetValue() const { return m_value; }
    // Cached value := v, and the node is told (a variable stores it).
    void SetValue(const SCReal& v);
    void SetValueIfFree(const SCReal& v);
    // Cached value := v; the node is not told.
    void SetCachedValue(const SCReal& v) { m_value = v; }
    std::wstring GetConstantText(int digits) const;
    // Value of the expression with the variable taken at v. Starts a new
    // evaluation pass; neither the variable's own value nor this handle's
    // cached value changes.
    SCReal ValueAt(const SymScalar& variable, SCReal v) const;
    SCReal ValueAt(const SymScalar* variables, const SCReal* values, int n) const;
    // Refreshes every handle value of the tree from the variables' values.
    void Reevaluate();
    bool NumericallyDiffers(const SymScalar& other) const;
    bool IsNumericallyZero() const;

    // --- Node forwards -------------------------------------------------------
    bool IsZero() const;
    bool IsOne() const;
    bool IsEvenRoot() const;
    void SetMark();
    void ClearMark();
    int Compare(const SymScalar& other, const SymScalarComparison& comparison) const;
    void NumeratorDenominator(SymScalar& numerator, SymScalar& denominator) const;
    void VisitOperands(SymScalarFunctional& functional);
    bool IsSquareRootOfNegative() const;
    // Fresh operator nodes over the same leaves; a null node stays null.
    void Rebuild() override;
    std::wstring GetText(int digits) const override;
    // Appends GetText(digits) to out.
    void AppendText(std::wstring& out, int digits) const;
    std::wstring GetMathMLText(const MathMLOptions& options) const override;

    // --- As a symbolic value (type code 1) -----------------------------------
    // The algebra systems' texts are the node's own (mode 1).
    std::wstring GetMathematicaText() const override;
    std::wstring GetMapleText() const override;
    std::wstring GetMupadText() const override;
    std::wstring GetDeriveText() const override;
    std::wstring GetMaximaText() const override;
    std::wstring GetNspireText() const override;
    // The text followed by one "<apply><eq/>" variable value "</apply>" per
    // intermediate variable, all inside "<list>"; the text alone when the
    // tree has none.
    std::wstring GetMathMLWithDefinitions(const std::wstring& text,
                                          const MathMLOptions& options) const override;
    // In degree form when asked; with definitions, a column of the expression
    // over the definitions of its intermediate variables.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    int TypeCode() const override;
    SymExpression Simplified() const override;
    SymExpression Substitute(const SymScalar& variable, const SymScalar& value, int option) const override;
    SymScalar ToScalar() const override;
    SymExpressionObject* Clone() const override;
    SymExpressionObject* ToDegreeTrigs() const override;
    SymExpressionObject* ToRadianTrigs() const override;
    // A new scalar: a copy simplified at the level (full flag, second byte of
    // the flags) or with its intermediate variables substituted by use within
    // the thresholds (assumptions flag, low byte); this handle is unchanged.
    SymExpressionObject* PartialSubstitute(int sizeThreshold, int productThreshold, int flags,
                                           int level) const override;
    // Occurrences of the instance's variable (canonically equal) take the
    // instance's node; a handle equal to the instance takes it itself.
    void UseVariableInstance(const SymScalar& instance) override;
    // Binary form: the cached value (32-bit kind, double), then the node
    // through the object-graph encoding (a node shared within the pass is
    // written once). Reading sets the cached value without evaluating and
    // holds the node read (counted before the old one is released).
    void Read(SCReadFile& file) override;
    void Write(SCWriteFile& file) const override;
    // Resets the serialisation index of every node of the tree to 0.
    void PrepareWrite() const override;
    // The handle takes a copy of its tree that shares no node with any other
    // tree, variables included (written to bytes and read back); the cached
    // value stays.
    void DeepCopy();

    // --- Whole-tree operations (tree visitors of the algebra) ---------------
    // Multiplies the tree out in place and answers its simplified copy; throws
    // AlgebraException when the expanded root has more than 20000 operands.
    SymScalar Expand();
    // Products and powers in numerators and denominators multiplied out, in
    // place; answers the simplified copy.
    SymScalar ExpandNumDen();
    // Sines and cosines of sums and small multiples taken apart, simplified.
    SymScalar TrigExpand();
    // The trigonometric functions of the angle written in the tangent of its
    // half, in place; answers the simplified copy.
    SymScalar SubstituteTanHalfAngle(const SymScalar& angle);
    // The intermediate variables whose definitions contain x replaced by
    // their definitions, in place; answers the simplified copy.
    SymScalar SubstituteIntermediates(const SymScalar& x);
    // The simplified copy, whose intermediate variables (shared with this
    // tree) have each had their definition replaced by its simplified copy.
    SymScalar SimplifyIntermediateDefinitions() const;
    // The derivative by the variable, through the definitions of intermediate
    // variables; not simplified. Resets and sets the dependency marks of the
    // nodes it differentiates.
    SymScalar Derivative(const SymScalar& variable) const;
    // An expression with assumptions gives its expression and appends its
    // assumptions to the list; anything else answers itself.
    SymScalar SplitAssumptions(SymScalarList& assumptions) const;
    // sin(a)/cos(a) as tan(a) and cos(a)/sin(a) as tan(pi/2 - a), a leading
    // factor -1 of the numerator moved into the argument; else unchanged.
    SymScalar AsTangent() const;
    // A sum with a common factor f of all terms (not 1 or -1) as f times the
    // expanded quotient, simplified; anything else unchanged.
    SymScalar CancelCommonFactor() const;
    // Copy, rebuild, the node's rational simplification, simplified.
    SymScalar RationalSimplify() const;
    // A sum over its common denominator as one simplified quotient (factor
    // false), or with its content and square-free factors taken out.
    SymScalar FactorLite(bool factor, bool nested) const;
    // Whether a node canonically equal to x occurs; `recursive` also looks
    // inside the definitions of intermediate variables.
    bool Contains(const SymScalar& x, bool recursive = false) const;
    bool PolyContains(const SymScalar& x) const;
    bool ContainsType(int kind) const;
    bool PolyContainsType(int kind) const;
    void GetVariables(SymScalarList& list) const;
    void GetVariablesExcept(SymScalarList& list, const SymScalar& excluded) const;
    // Variables also inside the definitions of intermediate variables, in
    // order of first meeting; with `withIntermediates` those too.
    void GetDeepVariables(SymScalarList& list, bool withIntermediates) const;
    // Each intermediate variable once, inner definitions entered.
    void GetIntermediateVariables(SymScalarList& list) const;
    void GetPolynomialVariables(SymScalarList& list) const;
    void GetPolynomialVariablesContaining(SymScalarList& list, const SymScalar& x) const;
    // Whether x is the only polynomial atom containing x and the degree in x
    // is 1 (sin(x) + x is not linear in x: sin(x) also contains x).
    bool IsLinearIn(const SymScalar& x) const;
    int NodeCount() const;
    int Complexity() const;
    // Wraps the non-polynomial parts in inert nodes under a fresh tag (returned).
    std::int64_t MakeInert();
    void RemoveInert(std::int64_t tag);

    // --- Small polynomial toolkit --------------------------------------------
    // Exact quotient a / b in their main common variable; the quotient of an
    // inexact division is answered expanded.
    static SymScalar PolynomialDivide(const SymScalar& a, const SymScalar& b);
    // Greatest common divisor as polynomials in the main common variable; 1
    // when they share none.
    static SymScalar PolynomialGCD(const SymScalar& a, const SymScalar& b);
    // The factor that the nodes' common-factor rules find in a and b.
    static SymScalar CommonFactor(const SymScalar& a, const SymScalar& b);
    // The content of the handle as a polynomial in x; the handle becomes its
    // primitive part.
    SymScalar ExtractContent(const SymScalar& x);
    // A sum written as a product of powers of its square-free factors in x.
    SymScalar SquareFreeFactor(const SymScalar& x) const;

private:
    void Assign(RValue* node);

    RValue* m_node = nullptr;
    SCReal m_value;
};

// --- Arithmetic (zero and one shortcuts are structural, on the nodes) --------
SymScalar operator+(const SymScalar& a, const SymScalar& b);
SymScalar operator-(const SymScalar& a, const SymScalar& b);
SymScalar operator*(const SymScalar& a, const SymScalar& b);
SymScalar operator/(const SymScalar& a, const SymScalar& b);
SymScalar operator-(const SymScalar& a);
SymScalar Reciprocal(const SymScalar& a);
SymScalar& operator+=(SymScalar& a, const SymScalar& b);
SymScalar& operator-=(SymScalar& a, const SymScalar& b);
SymScalar& operator*=(SymScalar& a, const SymScalar& b);

// --- Elementary builders (angles in radians) ---------------------------------
SymScalar Pow(const SymScalar& x, const SymScalar& e);
SymScalar Sqrt(const SymScalar& x); // a power with exponent 1/2
SymScalar Log(const SymScalar& x);
SymScalar Exp(const SymScalar& x);
SymScalar Sin(const SymScalar& x);
SymScalar Cos(const SymScalar& x);
SymScalar Tan(const SymScalar& x);
SymScalar ASin(const SymScalar& x);
SymScalar ACos(const SymScalar& x);
SymScalar ATan(const SymScalar& x);
SymScalar Sinh(const SymScalar& x);
SymScalar Cosh(const SymScalar& x);
SymScalar Tanh(const SymScalar& x);
SymScalar Fabs(const SymScalar& x);
SymScalar Signum(const SymScalar& x); // the sign of 0 is 1
// Angle of the point (x, y); its value is computed from the operand nodes.
SymScalar ATan2(const SymScalar& y, const SymScalar& x);
SymScalar Pi();
SymScalar DegreesToRadians(const SymScalar& x);
SymScalar RadiansToDegrees(const SymScalar& x);
