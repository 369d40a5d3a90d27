#pragma once
// Node with any number of operands: the common base of sums, products, lists
// and piecewise definitions. It keeps the operands in a SymScalarList (in the
// order of the operation) and implements what does not depend on the
// operation: operand access, traversal, term-by-term operations, the text
// framework and the normalising steps that sums and products share
// (flattening nested nodes of the same class, folding the numbers into one).
// The subclasses supply the operation through the operations after RValue's.

#include <string>

#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"

class TermDecomposer;

class NaryRValue : public RValue
{
public:
    // The eight text syntaxes that JoinOperandTexts can write.
    enum TextSyntax {
        kLinearText,
        kMathematicaText,
        kJavaText,
        kMapleText,
        kMupadText,
        kDeriveText,
        kMaximaText,
        kNspireText,
    };

    NaryRValue() = default;
    explicit NaryRValue(const SymScalarList& operands);
    NaryRValue(const SymScalar& a, const SymScalar& b);

    // Common part, then a 32-bit operand count and the operand handles in
    // list order.
    void Write(SCWriteFile& file) override;
    void Read(SCReadFile& file) override;
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    void AppendMathMLText(std::wstring& out, const MathMLOptions& options) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar PolynomialDerivative(const SymScalar& variable) const override;
    SymScalar Substitute(const SymScalar& variable, const SymScalar& value, int option) const override;
    SCReal NumericValueAt(const SymScalar& variable, SCReal value) const override;
    SymScalar Copy() const override;
    bool IsInSimplifiedForm() const override;
    bool HasOperandNodesOf(const RValue& other) const override;
    void VisitOperands(SymScalarFunctional& functional) override;
    int CompareOperands(const RValue& other, const SymScalarComparison& comparison) const override;
    SymScalar GetFirstOperand() const override;
    const RValue* FirstOperandNode() const override;
    SymScalar GetSecondOperand() const override;
    SymScalar GetThirdOperand() const override;
    SymScalar* GetFirstOperandPtr() override;
    SymScalar* GetSecondOperandPtr() override;
    SymScalar GetLastOperand() const override;
    SymScalar* GetLastOperandPtr() override;
    SymScalar GetLeadingOperands() const override;
    int OperandCount() const override;
    void SortOperands(const SymScalarComparison& comparison) override;
    RValue* Rebuild() override;
    bool IsConstant() const override;
    void MarkDependencies(const SymScalar& variable) override;

    // --- Operations of the n-ary family ---------------------------------------
    // Folds one operand value into the running value of NumericValueAt.
    virtual SCReal CombineValue(const SCReal& accumulated, const SCReal& value) const;
    // New node of the receiver's class over a copy of the list (count 0).
    virtual RValue* NewFromList(const SymScalarList& operands) const = 0;
    // As NewFromList, but the node takes the list's elements over and leaves
    // `operands` empty.
    RValue* NewTakingList(SymScalarList& operands) const;
    // Exact combination of two numbers (both numeric nodes).
    virtual SymScalar CombineNumbers(const SymScalar& accumulated, const SymScalar& number) const;
    // Rebuilds a collected term from its coefficient and rest.
    virtual SymScalar Recombine(const SymScalar& coefficient, const SymScalar& rest) const;
    virtual std::wstring OperatorName() const;
    virtual bool IsNeutral(const SymScalar& value) const;
    virtual bool IsAbsorbing(const SymScalar& value) const;
    // Whether the folded number stands first (sums) or last (products).
    virtual bool NumberGoesFirst() const;
    virtual SymScalar NeutralElement() const = 0;

    // In place: every operand of the receiver's own kind is replaced by its
    // operands, appended at the end. Only for nodes nobody else holds yet.
    void Flatten();
    // The numeric operands folded exactly into one number (see the class text).
    SymScalar CollectNumbers() const;
    // The factor that all operands share (1 as soon as two share nothing).
    SymScalar CommonFactorOfOperands() const;
    // Merges runs of neighbouring operands that the decomposer calls alike
    // into one recombined, simplified operand; a merged operand that is 0 is
    // dropped. changed tells whether any run was merged. Gives the integer 0
    // for no operands left and the operand itself for one.
    SymScalar CollectWithDecomposer(const TermDecomposer& decomposer, bool& changed) const;
    // Lexicographic comparison with numeric operands skipped.
    int CompareOperandsIgnoringNumbers(const RValue& other, const SymScalarComparison& comparison) const;

    const SymScalarList& GetOperands() const { return m_operands; }
    // Appends an operand to a node that nobody else holds yet.
    void AppendOperand(const SymScalar& operand)
    {
        ClearSimplifiedForm();
        m_operands.Append(operand);
    }

protected:
    // open, the operands' texts separated by `separator`, close.
    std::wstring JoinOperandTexts(TextSyntax syntax, const wchar_t* open, const wchar_t* separator,
                                  const wchar_t* close, int option) const;
    // As JoinOperandTexts, appended to out.
    void AppendOperandTexts(std::wstring& out, ::TextSyntax syntax, const wchar_t* open,
                            const wchar_t* separator, const wchar_t* close, int option) const;
    // Sum or product over the operands' fresh values in the current pass,
    // starting from `start` (shared by the Reevaluate of sums and products).
    SCReal CombineFreshValues(SCReal start) const;
    // The same over the operand handles' cached values.
    SCReal CombineCachedValues(SCReal start) const;

    SymScalarList m_operands;
};
