#include "expr/core/RVVariable.h"

#include "expr/core/MathMLOptions.h"
#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/core/SymScalar.h"
#include "layout/MUIObjectRef.h"

RVVariable::RVVariable() : m_value(0.0), m_range(SCReal(0.0), SCReal(0.0)) {}

RVVariable::RVVariable(const SCName& name, const SCReal& value)
    : m_name(name), m_value(value), m_range(SCReal(0.0), SCReal(0.0))
{
}

RVVariable::RVVariable(const RVVariable& other)
    : RValue(other), m_name(other.m_name), m_mark(other.m_mark), m_value(other.m_value),
      m_fixed(other.m_fixed), m_range(other.m_range), m_hasRange(other.m_hasRange)
{
}

bool RVVariable::IsThisVariable(const SymScalar& variable) const
{
    const RValue* node = variable.GetNode();
    return node != nullptr && node->IsVariable() && IsSameVariable(static_cast<const RVVariable&>(*node));
}

int RVVariable::KindOf() const
{
    return kVariable;
}

SCReal RVVariable::NumericValue() const
{
    return m_mark ? SCReal(0.0) : m_value;
}

void RVVariable::Reevaluate()
{
    SetCachedValue(NumericValue());
}

void RVVariable::SetValue(const SCReal& value)
{
    if (!(value == m_value))
        NoteVariableChanged(this);
    m_value = value;
}

void RVVariable::SetValueIfFree(const SCReal& value)
{
    if (!m_fixed)
        SetValue(value);
}

std::wstring RVVariable::GetText(int) const
{
    return m_mark ? std::wstring(L"0") : m_name.GetText();
}

// The algebra texts pass their option as the name's indexed flag; the mark
// is not consulted (a marked variable still prints its name there).
std::wstring RVVariable::GetMathematicaText(int option) const
{
    return m_name.GetName().GetMathematicaText(option != 0);
}

std::wstring RVVariable::GetJavaText() const
{
    return m_name.GetName().GetJavaText();
}

std::wstring RVVariable::GetMapleText(int option) const
{
    return m_name.GetName().GetMapleText(option != 0);
}

std::wstring RVVariable::GetMupadText(int option) const
{
    return m_name.GetName().GetMupadText(option != 0);
}

std::wstring RVVariable::GetDeriveText(int option) const
{
    return m_name.GetName().GetDeriveText(option != 0);
}

std::wstring RVVariable::GetMaximaText(int option) const
{
    return m_name.GetName().GetMaximaText(option != 0);
}

std::wstring RVVariable::GetNspireText(int option) const
{
    return m_name.GetName().GetNspireText(option != 0);
}

std::wstring RVVariable::GetMathMLText(const MathMLOptions& options) const
{
    std::wstring text;
    AppendMathMLText(text, options);
    return text;
}

void RVVariable::AppendMathMLText(std::wstring& out, const MathMLOptions& options) const
{
    out += L"<ci";
    if (options.withVariableValues) {
        SCReal value = NumericValue();
        if (options.currentValues != nullptr && !m_mark) {
            const auto current = options.currentValues->find(m_name.GetText());
            if (current != options.currentValues->end())
                value = SCReal(current->second);
        }
        out += L" variable-value = \"";
        out += value.ToString(15);
        out += L'"';
    }
    out += L'>';
    out += m_name.GetName().GetMathMLText();
    out += L"</ci>";
}

SymScalar RVVariable::Derivative(const SymScalar& variable) const
{
    if (m_mark)
        return SymScalar(0);
    return IsThisVariable(variable) ? SymScalar(1) : SymScalar(0);
}

SymScalar RVVariable::Substitute(const SymScalar& variable, const SymScalar& value, int) const
{
    if (m_mark)
        return SymScalar(0);
    return IsThisVariable(variable) ? value : Self();
}

SCReal RVVariable::NumericValueAt(const SymScalar& variable, SCReal value) const
{
    if (m_mark)
        return SCReal(0.0);
    return IsThisVariable(variable) ? value : NumericValue();
}

SymScalar RVVariable::Simplify() const
{
    return m_mark ? SymScalar(0) : Self();
}

bool RVVariable::IsZero() const
{
    return m_mark;
}

void RVVariable::SetMark()
{
    m_mark = true;
    NoteVariableChanged(this);
    Reevaluate();
}

void RVVariable::ClearMark()
{
    m_mark = false;
    NoteVariableChanged(this);
    Reevaluate();
}

int RVVariable::CompareCanonical(const RValue& other) const
{
    const int otherKind = other.Kind();
    if (otherKind == kVariable)
        return m_name.Compare(static_cast<const RVVariable&>(other).m_name);
    if (otherKind == kProduct || otherKind == kPower) {
        const int c = other.CompareCanonical(*this);
        return c == 0 ? 0 : 3 - c;
    }
    return RValue::CompareCanonical(other);
}

bool RVVariable::IsVariableOrIntermediate() const
{
    return true;
}

bool RVVariable::IsVariable() const
{
    return true;
}

bool RVVariable::IsPositivePowerOf(const SymScalar& x) const
{
    return x.GetNode() != nullptr && CompareCanonical(*x.GetNode()) == 0;
}

RValue* RVVariable::NewNode()
{
    return new RVVariable(*this);
}

void RVVariable::MarkDependencies(const SymScalar& variable)
{
    if (m_mark)
        SetDependencyMark(kIndependent);
    else
        SetDependencyMark(IsThisVariable(variable) ? kDepends : kIndependent);
}

MUIObjectRef RVVariable::GetDisplay(const DisplayOptions&) const
{
    return m_name.GetDisplayObject();
}

void RVVariable::Write(SCWriteFile& file)
{
    RValue::Write(file);
    file.WriteInt(m_mark ? 1 : 0);
    m_name.Write(file);
    file.WriteInt(m_value.kind);
    file.WriteDouble(m_value.x);
}

void RVVariable::Read(SCReadFile& file)
{
    RValue::Read(file);
    m_mark = file.ReadInt() != 0;
    m_name.Read(file);
    m_value.kind = file.ReadInt();
    m_value.x = file.ReadDouble();
    NoteVariableChanged(this);
}

void RVVariable::SetRange(const SCReal& min, const SCReal& max)
{
    m_range = SCRealRange(min, max);
    m_hasRange = true;
}

bool RVVariable::GetRange(SCReal& min, SCReal& max) const
{
    if (!m_hasRange)
        return false;
    min = m_range.min;
    max = m_range.max;
    return true;
}
