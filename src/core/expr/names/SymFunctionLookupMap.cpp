#include "expr/names/SymFunctionLookupMap.h"

#include "expr/names/SCName.h"
#include "expr/names/SymBaseFunction.h"

namespace {

// Kind of graph settings that asks for the parametric sample.
constexpr int kParametricGraph = 2;

// The parameter T[letter] with its value.
SymScalar Parameter(const std::wstring& name, const wchar_t* letter, const SCReal& value)
{
    return SymScalar(SCName(name, letter), value);
}

SymScalar SampleVariable()
{
    return SymScalar(SCName(std::wstring(L"X")), SCReal(0.0));
}

} // namespace

bool SymFunctionLookupMap::Add(const SymFunction& function)
{
    if (!function)
        return false;
    if (function->Kind() == SymBaseFunction::kGenericFunction) {
        auto& generic = static_cast<SymGenericFunction&>(*function);
        if (!generic.IsDefined()) {
            const FunctionGraphSettings& settings = generic.GetGraphSettings();
            const std::wstring name = generic.GetName().GetText();
            const SymFunction definition =
                settings.kind == kParametricGraph
                    ? MakeSampleParametricDefinition(name, m_sampleCounter, settings.first, settings.second)
                    : MakeSampleDefinition(name, m_sampleCounter, settings.first, settings.second);
            generic.SetDefinition(definition);
        }
        ++m_sampleCounter;
    }
    return m_functions.emplace(function->GetName().GetText(), function).second;
}

SymFunction SymFunctionLookupMap::Find(const std::wstring& name, bool& found) const
{
    const auto it = m_functions.find(name);
    found = it != m_functions.end();
    return found ? it->second : SymFunction();
}

void SymFunctionLookupMap::GetAll(SymFunction* out) const
{
    for (const auto& entry : m_functions)
        *out++ = entry.second;
}

SymFunction MakeSampleParametricDefinition(const std::wstring& name, int n, const SCRealRange& first,
                                           const SCRealRange& second)
{
    const SCReal p0 = first.min;
    const SCReal p1 = first.max;
    const SCReal q0 = second.min;
    const SCReal q1 = second.max;
    const SCReal phase(0.7 * n - 2.0);
    const SCReal a = (SCReal(0.75) + SCReal(0.25) * Cos(SCReal(1.2 * n))) * ((q1 - q0) * SCReal(0.5));
    const SCReal b = (SCReal(2.0) + Sin(phase)) * ((p1 - p0) * SCReal(0.25)).Reciprocal();
    const SCReal c = phase;
    const SCReal d = (q1 + q0) * SCReal(0.5) + Sin(phase) * (q1 - q0) * SCReal(0.5);

    const SymScalar x = SampleVariable();
    const SymScalar body =
        Parameter(name, L"a", a) * Sin(Parameter(name, L"b", b) * x + Parameter(name, L"c", c)) +
        Parameter(name, L"d", d);
    return SymFunction(new SymFunctionBody(body, x));
}

SymFunction MakeSampleDefinition(const std::wstring& name, int n, const SCRealRange& first,
                                 const SCRealRange& second)
{
    const SCReal p0 = first.min;
    const SCReal p1 = first.max;
    const SCReal q0 = second.min;
    const SCReal q1 = second.max;
    const SCReal turn(1.2 * n);
    const SCReal phase(0.7 * n - 2.0);
    const SCReal a = (p1 + p0) * SCReal(0.5) + (Cos(turn) - SCReal(1.0)) * (p1 - p0) * SCReal(0.25);
    const SCReal b = (q1 + q0) * SCReal(0.5) + Sin(turn) * (q1 - q0) * SCReal(0.5);
    const SCReal k = SCReal(0.5) * Sqrt((p1 - p0) * SCReal(0.25)).Reciprocal();
    const SCReal u = Cos(SCReal(2.0) * turn - SCReal(1.0));
    const SCReal v = Sin(SCReal(2.0) * phase - SCReal(1.0)) * (q1 - q0) * SCReal(0.5);

    const SymScalar x = SampleVariable();
    SymScalar bracket =
        Pow(x - Parameter(name, L"a", a), SymScalar(2)) / SymScalar(4) + Parameter(name, L"b", b);
    if (n % 2 != 0)
        bracket = -bracket;
    const SymScalar bump = Exp(-Pow(x * Parameter(name, L"k", k), SymScalar(2)));
    const SymScalar body = bracket * bump + Parameter(name, L"u", u) * x + Parameter(name, L"v", v);
    return SymFunction(new SymFunctionBody(body, x));
}
