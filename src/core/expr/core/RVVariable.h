#pragma once
// A free variable of the figure: a name, a current value that follows the
// figure, an optional domain range, and a mark that makes it count as zero
// while a derivative is being formed. Two variable nodes with equal names are
// the same variable.

#include "expr/core/RValue.h"
#include "expr/names/SCName.h"
#include "expr/numbers/SCRealRange.h"

class RVVariable : public RValue
{
public:
    RVVariable();
    RVVariable(const SCName& name, const SCReal& value);
    RVVariable(const RVVariable& other);

    int KindOf() const override;
    SCReal NumericValue() const override;
    void Reevaluate() override;
    void SetValue(const SCReal& value) override;
    void SetValueIfFree(const SCReal& value) override;
    std::wstring GetText(int digits) const override;
    std::wstring GetMathematicaText(int option) const override;
    std::wstring GetJavaText() const override;
    std::wstring GetMapleText(int option) const override;
    std::wstring GetMupadText(int option) const override;
    std::wstring GetDeriveText(int option) const override;
    std::wstring GetMaximaText(int option) const override;
    std::wstring GetNspireText(int option) const override;
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    void AppendMathMLText(std::wstring& out, const MathMLOptions& options) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar Substitute(const SymScalar& variable, const SymScalar& value, int option) const override;
    SCReal NumericValueAt(const SymScalar& variable, SCReal value) const override;
    SymScalar Simplify() const override;
    bool IsInSimplifiedForm() const override { return !m_mark; }
    bool IsZero() const override;
    void SetMark() override;
    void ClearMark() override;
    int CompareCanonical(const RValue& other) const override;
    bool IsVariableOrIntermediate() const override;
    bool IsVariable() const override;
    bool IsPositivePowerOf(const SymScalar& x) const override;
    RValue* NewNode() override;
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    void MarkDependencies(const SymScalar& variable) override;
    // Body after the common part: the mark, the name, the value's kind and
    // double. The range is not stored.
    void Write(SCWriteFile& file) override;
    void Read(SCReadFile& file) override;

    bool IsSameVariable(const RVVariable& other) const { return m_name == other.m_name; }

    const SCName& GetName() const { return m_name; }
    const SCReal& GetVariableValue() const { return m_value; }
    bool IsMarked() const { return m_mark; }
    void SetFixed(bool fixed) { m_fixed = fixed; }
    // Whether the lock-respecting setter (SetValueIfFree) leaves the value alone.
    bool IsFixed() const { return m_fixed; }
    // The sign code the simplifier's assumption rules read: 0 none, 1 positive.
    int GetSignCode() const { return GetStoredSignClass(); }
    void SetSignCode(int code) { SetSignClass(code); }
    void SetRange(const SCReal& min, const SCReal& max);
    bool GetRange(SCReal& min, SCReal& max) const;

private:
    // True when `variable` holds a variable node with this variable's name.
    bool IsThisVariable(const SymScalar& variable) const;

    SCName m_name;
    bool m_mark = false;
    SCReal m_value;
    bool m_fixed = false;
    SCRealRange m_range;
    bool m_hasRange = false;
};
