#include "expr/names/SymBaseFunction.h"

#include "algebra/ZeroIndexesFunctional.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/RValue.h"
#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SymFunctionLookupMap.h"
#include "expr/nary/SymScalarComparison.h"

namespace {

int ByKind(int a, int b)
{
    return a < b ? kCompareBefore : (a > b ? kCompareAfter : kCompareEqual);
}

// A variable that no typed or stored name can equal: the bound variable of a
// function body while two bodies are compared.
SymScalar BoundVariablePlaceholder()
{
    return SymScalar(SCName(std::make_unique<StringName>(std::wstring(1, L'\x01'))), SCReal(0.0));
}

bool SameVariable(const SymScalar& a, const SymScalar& b)
{
    return CanonicalComparison().Compare(*a.GetNode(), *b.GetNode()) == kCompareEqual;
}

} // namespace

// --- SymBaseFunction defaults ------------------------------------------------

void SymBaseFunction::Read(SCReadFile&) {}

void SymBaseFunction::Write(SCWriteFile&) const {}

void SymBaseFunction::ZeroIndexes() {}

int SymBaseFunction::Kind() const
{
    return kNoFunction;
}

SCName SymBaseFunction::GetName() const
{
    return SCName();
}

int SymBaseFunction::Compare(const SymBaseFunction& other) const
{
    const int byKind = ByKind(Kind(), other.Kind());
    return byKind != kCompareEqual ? byKind : CompareSameKind(other);
}

int SymBaseFunction::CompareSameKind(const SymBaseFunction&) const
{
    return kCompareEqual;
}

SymFunction SymBaseFunction::GetDefinition() const
{
    return Self();
}

int SymBaseFunction::GetDefinitionVersion() const
{
    return 0;
}

int SymBaseFunction::SetDefinition(const SymFunction&)
{
    return 0;
}

SymFunction SymBaseFunction::Consolidate(SymFunctionLookupMap&) const
{
    return Self();
}

std::wstring SymBaseFunction::GetMathMLText(bool) const
{
    return L"<" + EscapeXmlText(GetName().GetText()) + L"/>";
}

std::wstring SymBaseFunction::GetText() const
{
    return GetName().GetText();
}

SymFunction SymBaseFunction::Self() const
{
    return SymFunction(const_cast<SymBaseFunction*>(this));
}

// --- SymFunctionBody -----------------------------------------------------------

void SymFunctionBody::Rebuild()
{
    m_variable.Rebuild();
    m_body.Rebuild();
}

SymBaseFunction* SymFunctionBody::Clone() const
{
    return new SymFunctionBody(m_body, m_variable);
}

void SymFunctionBody::Read(SCReadFile& in)
{
    m_body.Read(in);
    m_variable.Read(in);
}

void SymFunctionBody::Write(SCWriteFile& out) const
{
    m_body.Write(out);
    m_variable.Write(out);
}

void SymFunctionBody::ZeroIndexes()
{
    ZeroIndexesFunctional zero;
    zero.Apply(m_body);
    ZeroIndexesFunctional zeroVariable;
    zeroVariable.Apply(m_variable);
}

int SymFunctionBody::Kind() const
{
    return kBodyFunction;
}

SymScalar SymFunctionBody::Apply(const SymScalar& argument) const
{
    return m_body.GetNode()->Substitute(m_variable, argument, 0);
}

SCReal SymFunctionBody::Evaluate(SCReal x) const
{
    return m_body.GetNode()->NumericValueAt(m_variable, x);
}

SymFunction SymFunctionBody::Derivative() const
{
    const SymScalar derivative = m_body.GetNode()->Derivative(m_variable).GetNode()->SimplifiedCopy();
    return SymFunction(new SymFunctionBody(derivative, m_variable));
}

std::wstring SymFunctionBody::GetMathMLText(bool) const
{
    const MathMLOptions options;
    return L"<lambda><bvar>" + m_variable.GetMathMLText(options) + L"</bvar>" +
           m_body.GetMathMLText(options) + L"</lambda>";
}

int SymFunctionBody::CompareSameKind(const SymBaseFunction& other) const
{
    const auto& that = static_cast<const SymFunctionBody&>(other);
    const CanonicalComparison canonical;
    if (SameVariable(m_variable, that.m_variable))
        return m_body.Compare(that.m_body, canonical);
    // Rename both bound variables to one placeholder, then bring the bodies
    // back to canonical form so that the renaming cannot leave them unsorted.
    const SymScalar bound = BoundVariablePlaceholder();
    const SymScalar mine = m_body.GetNode()->Substitute(m_variable, bound, 0).GetNode()->SimplifiedCopy();
    const SymScalar theirs =
        that.m_body.GetNode()->Substitute(that.m_variable, bound, 0).GetNode()->SimplifiedCopy();
    return mine.Compare(theirs, canonical);
}

// --- SymGenericFunction --------------------------------------------------------

void SymGenericFunction::Rebuild()
{
    if (m_definition)
        m_definition->Rebuild();
}

SymBaseFunction* SymGenericFunction::Clone() const
{
    return new SymGenericFunction(m_name, m_definition);
}

void SymGenericFunction::Read(SCReadFile& in)
{
    m_name.Read(in);
    m_definition.Read(in);
    m_defined = in.ReadInt() != 0;
}

void SymGenericFunction::Write(SCWriteFile& out) const
{
    m_name.Write(out);
    m_definition.Write(out);
    out.WriteInt(m_defined ? 1 : 0);
}

void SymGenericFunction::ZeroIndexes()
{
    m_definition.ZeroIndexes();
}

int SymGenericFunction::Kind() const
{
    return kGenericFunction;
}

SymScalar SymGenericFunction::Apply(const SymScalar& argument) const
{
    return SymScalar(new FunctionApplication(Self(), argument));
}

SCReal SymGenericFunction::Evaluate(SCReal x) const
{
    if (!m_definition)
        return SCReal(SCReal::kIndeterminate);
    return m_definition->Evaluate(x);
}

SymFunction SymGenericFunction::Derivative() const
{
    return SymFunction(new SymDerivativeFunction(Self()));
}

SCName SymGenericFunction::GetName() const
{
    return m_name;
}

SymFunction SymGenericFunction::GetDefinition() const
{
    return m_definition;
}

int SymGenericFunction::GetDefinitionVersion() const
{
    return m_version;
}

int SymGenericFunction::SetDefinition(const SymFunction& definition)
{
    m_definition = definition;
    ++m_version;
    m_defined = true;
    return 1;
}

SymFunction SymGenericFunction::Consolidate(SymFunctionLookupMap& map) const
{
    bool found = false;
    const SymFunction kept = map.Find(m_name.GetText(), found);
    if (found)
        return kept;
    const SymFunction self = Self();
    map.Add(self);
    return self;
}

std::wstring SymGenericFunction::GetMathMLText(bool) const
{
    const std::wstring element = GetMathMLElementName();
    return L"<" + element + L"><ci>" + m_name.GetName().GetMathMLText() + L"</ci></" + element + L">";
}

std::wstring SymGenericFunction::GetText() const
{
    return m_name.GetText();
}

std::wstring SymGenericFunction::GetMathMLElementName() const
{
    return L"fn";
}

int SymGenericFunction::CompareSameKind(const SymBaseFunction& other) const
{
    return m_name.Compare(static_cast<const SymGenericFunction&>(other).m_name);
}

// --- SymDerivativeFunction -----------------------------------------------------

SymDerivativeFunction::SymDerivativeFunction(const SymFunction& inner) : m_inner(inner), m_cachedVersion(-1)
{
    Refresh();
}

void SymDerivativeFunction::Refresh() const
{
    if (!m_inner)
        return;
    const SymFunction definition = m_inner->GetDefinition();
    const int version = m_inner->GetDefinitionVersion();
    if (version == m_cachedVersion && m_cache)
        return;
    m_cache = definition ? definition->Derivative() : SymFunction();
    m_cachedVersion = version;
}

void SymDerivativeFunction::Rebuild()
{
    if (m_inner)
        m_inner->Rebuild();
}

SymBaseFunction* SymDerivativeFunction::Clone() const
{
    return new SymDerivativeFunction(m_inner);
}

void SymDerivativeFunction::Read(SCReadFile& in)
{
    // A failed inner read leaves nothing to differentiate: the stream's
    // failure ends the whole read.
    m_inner.Read(in);
    if (in.Failed()) {
        m_inner = SymFunction();
        return;
    }
    // Filled from the inner definition; the cached version stays 0.
    if (m_inner) {
        const SymFunction definition = m_inner->GetDefinition();
        m_cache = definition ? definition->Derivative() : SymFunction();
    }
}

void SymDerivativeFunction::Write(SCWriteFile& out) const
{
    m_inner.Write(out);
}

void SymDerivativeFunction::ZeroIndexes()
{
    m_inner.ZeroIndexes();
}

int SymDerivativeFunction::Kind() const
{
    return kDerivativeFunction;
}

SymScalar SymDerivativeFunction::Apply(const SymScalar& argument) const
{
    return SymScalar(new FunctionApplication(Self(), argument));
}

SCReal SymDerivativeFunction::Evaluate(SCReal x) const
{
    Refresh();
    if (!m_cache)
        return SCReal(SCReal::kIndeterminate);
    return m_cache->Evaluate(x);
}

SymFunction SymDerivativeFunction::Derivative() const
{
    return SymFunction(new SymDerivativeFunction(Self()));
}

SCName SymDerivativeFunction::GetName() const
{
    if (!m_inner)
        return SCName(std::make_unique<StringName>(L"'"));
    return m_inner->GetName().Primed();
}

SymFunction SymDerivativeFunction::GetDefinition() const
{
    Refresh();
    return m_cache;
}

int SymDerivativeFunction::GetDefinitionVersion() const
{
    return m_cachedVersion;
}

SymFunction SymDerivativeFunction::Consolidate(SymFunctionLookupMap& map) const
{
    if (!m_inner)
        return Self();
    return SymFunction(new SymDerivativeFunction(m_inner->Consolidate(map)));
}

std::wstring SymDerivativeFunction::GetMathMLText(bool flag) const
{
    return L"<apply><" + GetMathMLElementName() + L"/>" + m_inner.GetMathMLText(flag) + L"</apply>";
}

std::wstring SymDerivativeFunction::GetText() const
{
    return L"D(" + (m_inner ? m_inner->GetText() : std::wstring()) + L")";
}

std::wstring SymDerivativeFunction::GetMathMLElementName() const
{
    return L"diff";
}

int SymDerivativeFunction::CompareSameKind(const SymBaseFunction& other) const
{
    const auto& that = static_cast<const SymDerivativeFunction&>(other);
    if (!m_inner || !that.m_inner)
        return ByKind(m_inner ? 1 : 0, that.m_inner ? 1 : 0);
    return m_inner->Compare(*that.m_inner);
}
