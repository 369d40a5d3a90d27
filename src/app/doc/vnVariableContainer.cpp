/*
 * Carries values between the engine and the document's named records, in both directions.
 * Synchronize marks the records, lets UpdateFromEngine refresh or add those the engine has, and
 * drops the ones still marked; ApplyToEngine and the list-filling methods go the other way. A
 * function record holds its function indirectly, as an application to the formal variable X, and
 * GetFunction takes it out again. The marks and m_changed are meaningful only during and right
 * after such a pass.
 */
#include "doc/vnVariableContainer.h"

#include "doc/vnDoc.h"
#include "engine/GeometryEngine.h"
#include "engine/VariableValueArray.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/nary/SymScalarList.h"

wxDEFINE_EVENT(vnEVT_DOC_VARIABLES_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(vnEVT_DOC_MODEL_TRANSFORMED, wxCommandEvent);

namespace {

// The display kind whose digits variable values are written with.
constexpr int kVariableDisplayKind = 16;
// The expression node kind of a function application.
constexpr int kFunctionApplicationKind = 55;

std::wstring NumberText(const SCReal& x, const vnDisplayProperties& properties)
{
    return x.ToString(properties.GetDecimalDigits(kVariableDisplayKind));
}

// The range a new variable of value v gets without one of its own.
void DefaultRange(const SCReal& v, SCReal& minimum, SCReal& maximum)
{
    // Doubling and halving change places with the sign so that the minimum stays below the
    // maximum: 4 gives 2 to 8, and -4 gives -8 to -2. Zero would give an empty range that way,
    // hence 0 to 1.
    if (v > SCReal(0)) {
        minimum = v / SCReal(2);
        maximum = v * SCReal(2);
    } else if (v < SCReal(0)) {
        minimum = v * SCReal(2);
        maximum = v / SCReal(2);
    } else {
        minimum = SCReal(0);
        maximum = SCReal(1);
    }
}

// Gives null for an empty value and for a node of another kind, so callers can use one test for
// "not a function".
const FunctionApplication* AsApplication(const SymScalar& value)
{
    if (value.GetNode() == nullptr || value.GetNode()->Kind() != kFunctionApplicationKind)
        return nullptr;
    return dynamic_cast<const FunctionApplication*>(value.GetNode());
}

} // namespace

// ---- Records ----

std::wstring vnBaseVariable::GetValueText() const
{
    return NumberText(value.GetValue(), displayProperties);
}

// The name and value belong to the base class and so cannot stand in the initializer list. The
// range stays 0 to 0 until the caller fills it, as UpdateFromEngine does.
vnVariable::vnVariable(const SCName& name_, const SymScalar& value_, bool locked_) : locked(locked_)
{
    name = name_;
    value = value_;
}

std::wstring vnVariable::GetMinimumText() const
{
    return NumberText(minimum, displayProperties);
}

std::wstring vnVariable::GetMaximumText() const
{
    return NumberText(maximum, displayProperties);
}

double vnVariable::GetAnimationRate() const
{
    // Keeps a zero duration out of the division. With a range of 2 to 8 and the default duration
    // of 4, the rate is 6 / 4000 = 0.0015.
    if (animationDuration <= 0)
        return 0;
    return (maximum - minimum).x / (animationDuration * 1000.0);
}

vnFunctionVariable::vnFunctionVariable(const SCName& name_, const SymScalar& value_)
{
    name = name_;
    value = value_;
}

std::wstring vnFunctionVariable::GetValueText() const
{
    const FunctionApplication* application = AsApplication(value);
    if (application == nullptr)
        return std::wstring();
    return application->GetFunction()->Apply(FormalFunctionVariable()).GetText(15);
}

// The result may be empty, so callers test it before use.
SymFunction vnFunctionVariable::GetFunction() const
{
    const FunctionApplication* application = AsApplication(value);
    return application ? application->GetFunction() : SymFunction();
}

void vnFunctionVariable::SetDefinition(const SymScalar& expression, vnDoc* document)
{
    // Taken as it is, without comparing the function's name with the record's.
    if (AsApplication(expression) != nullptr) {
        value = expression;
        return;
    }
    GeometryEngine* engine = document ? document->GetGeometryEngine() : nullptr;
    if (engine == nullptr || expression.GetNode() == nullptr)
        return;
    const SymScalar x = FormalFunctionVariable();
    // The typed x becomes the formal X first, so that Consolidate does not meet x as one more
    // variable.
    SymScalar body = expression.GetNode()->Substitute(SymScalar(std::wstring(L"x"), SCReal(0)), x, 0);
    engine->GetVariableEngine().Consolidate(body);
    const SymFunction definition(new SymFunctionBody(body, x));
    // Defined through SetDefinition, so that the engine keeps this body
    // rather than giving the function a sample one.
    const SymFunction function(new SymGenericFunction(name, SymFunction()));
    function->SetDefinition(definition);
    // Stored as an application because GetFunction and GetValueText read the function from nothing
    // else.
    value = function->Apply(x);
}

// Builders and readers of function records must agree on this variable: SetDefinition writes
// bodies in it, and BodyInX and CollectVariables rely on it.
SymScalar FormalFunctionVariable()
{
    return SymScalar(std::wstring(L"X"), SCReal(0));
}

// ---- Records by name ----

template <class Record> bool vnRecordContainer<Record>::Synchronize()
{
    if (m_doc == nullptr)
        return false;
    // Every record counts as gone until UpdateFromEngine clears its mark; new records start with
    // mark 0. With records a and b and an engine holding b and c, a is erased, b stays and c is
    // added.
    for (auto& entry : m_entries)
        entry.second.mark = 1;
    // Reset before the update, which only ever sets it.
    m_changed = false;
    UpdateFromEngine();
    if (std::erase_if(m_entries, [](const auto& entry) { return entry.second.mark != 0; }) > 0)
        m_changed = true;
    // A pass that finds no difference leaves the document's modified state alone.
    if (m_changed)
        m_doc->Modify(true);
    return m_changed;
}

template <class Record> Record& vnRecordContainer<Record>::Get(const std::wstring& name)
{
    const auto found = m_entries.find(name);
    if (found != m_entries.end())
        return found->second;
    // One object per record type, shared by all containers of that type. It is not among the
    // entries, so ApplyToEngine cannot find it; use Find where a missing name matters.
    static Record defaultRecord;
    return defaultRecord;
}

template <class Record> bool vnRecordContainer<Record>::Find(const std::wstring& name, Record& record) const
{
    const auto found = m_entries.find(name);
    if (found == m_entries.end())
        return false;
    record = found->second;
    return true;
}

// The template's bodies are in this file and the header declares these instances extern, so
// another record type needs a line in both places.
template class vnRecordContainer<vnVariable>;
template class vnRecordContainer<vnFunctionVariable>;

// ---- Variables ----

bool vnVariableContainer::ApplyToEngine(const std::wstring& name)
{
    const auto found = m_entries.find(name);
    if (m_doc == nullptr || found == m_entries.end())
        return false;
    // The record as it stands, through the document's one way of changing
    // a variable.
    return m_doc->ChangeVariable(found->second);
}

void vnVariableContainer::FillEngineList(VariableValueArray& list)
{
    if (m_doc == nullptr)
        return;
    // The engine decides which variables are listed: a record it does not know is not added, and a
    // variable without a record keeps the engine's value and flag.
    m_doc->GetEngineVariables(list);
    for (int i = 0; i < list.Count(); ++i) {
        const auto found = m_entries.find(list.NameAt(i).GetText());
        if (found == m_entries.end())
            continue;
        list.SetFlagAt(i, found->second.locked ? 1 : 0);
        list.SetValueAt(i, found->second.value.GetValue());
    }
}

void vnVariableContainer::UpdateFromEngine()
{
    if (m_doc == nullptr)
        return;
    VariableValueArray values;
    m_doc->GetEngineVariables(values);
    for (int i = 0; i < values.Count(); ++i) {
        const SCName name = values.NameAt(i);
        if (name.GetText().empty())
            continue;
        const bool locked = values.FlagAt(i) != 0;
        const auto found = m_entries.find(name.GetText());
        if (found != m_entries.end()) {
            // Compared before the assignments below, which would hide the difference.
            if (found->second.locked != locked ||
                found->second.value.GetValue() != values.ValueAt(i).GetValue())
                m_changed = true;
            // Only the value and the lock follow the engine; range, animation and display
            // properties stay as the record has them.
            found->second.value = values.ValueAt(i);
            found->second.locked = locked;
            found->second.mark = 0;
            continue;
        }
        m_changed = true;
        vnVariable record(name, values.ValueAt(i), locked);
        // The engine's range wins if it has one; otherwise the range is derived from the value.
        if (!values.GetRangeAt(i, record.minimum, record.maximum))
            DefaultRange(values.NumericValueAt(i), record.minimum, record.maximum);
        m_entries.emplace(name.GetText(), record);
    }
}

// ---- Functions ----

namespace {

// What a function stands for, applied to the formal variable: the body of
// a function given by one, the definition's body for a named function.
SymScalar BodyInX(const SymFunction& function)
{
    // An empty result means there is no body to work with: no function, a named function without a
    // definition, or one whose definition is itself only a named function.
    if (!function)
        return SymScalar();
    const SymFunction definition =
        function->Kind() == SymBaseFunction::kGenericFunction ? function->GetDefinition() : function;
    if (!definition || definition->Kind() == SymBaseFunction::kGenericFunction)
        return SymScalar();
    return definition->Apply(FormalFunctionVariable());
}

// The variables of the expression other than the formal one.
void CollectVariables(const SymScalar& expression, SymScalarList& variables)
{
    if (expression.GetNode() != nullptr)
        expression.GetVariablesExcept(variables, FormalFunctionVariable());
}

} // namespace

bool vnFunctionContainer::ApplyToEngine(const std::wstring& name)
{
    const auto found = m_entries.find(name);
    if (m_doc == nullptr || found == m_entries.end())
        return false;
    // The record as it stands, through the document's one way of changing
    // a function.
    return m_doc->ChangeFunction(found->second);
}

bool vnFunctionContainer::EngineListFor(const std::wstring& name, SymFunctionArray& list)
{
    const auto found = m_entries.find(name);
    if (m_doc == nullptr || found == m_entries.end())
        return false;
    // Both the function and its body are needed; without either, the list is left untouched.
    const SymFunction function = found->second.GetFunction();
    SymScalar body = BodyInX(function);
    if (!function || body.GetNode() == nullptr)
        return false;

    SymFunctionArray engineFunctions;
    m_doc->GetEngineFunctions(engineFunctions);
    SymFunction current;
    for (int i = 0; i < engineFunctions.Count() && !current; ++i)
        if (engineFunctions.NameAt(i).GetText() == name)
            current = engineFunctions.FunctionAt(i);
    // When the engine has no function of this name, the body goes into the list as the record
    // gives it.
    if (current) {
        // The new body takes the variable instances the engine's body uses;
        // a variable new to the function starts at 0.7 unless the figure
        // already has it.
        const SymScalar currentBody = BodyInX(current);
        SymScalarList used;
        CollectVariables(currentBody, used);
        SymScalarListIterator walk(used);
        // Replacing a variable by itself looks idle but exchanges the instance: occurrences in the
        // new body give way to the one from the engine's body.
        while (const SymScalar* v = walk.NextScalar())
            body = body.GetNode()->Substitute(*v, *v, 0);
        SymScalarList added;
        // Collected from the body after the exchange, so it holds the variables already in use as
        // well as the new ones; the loop below sorts them out by text.
        CollectVariables(body, added);
        SymScalarListIterator each(added);
        GeometryEngine* engine = m_doc->GetGeometryEngine();
        while (SymScalar* v = each.NextScalar()) {
            bool known = false;
            SymScalarListIterator old(used);
            while (const SymScalar* u = old.NextScalar())
                known = known || u->GetText(15) == v->GetText(15);
            SymScalar existing;
            // If the engine's body is a*X and the new one a*X + b, a is known and skipped; b is
            // skipped only if the figure has it, and otherwise starts at 0.7.
            if (known || (engine && engine->GetVariableEngine().FindVariableByText(v->GetText(15), existing)))
                continue;
            body = body.GetNode()->Substitute(*v, *v, 0); // one instance for every occurrence
            v->SetValue(SCReal(0.7));
        }
    }

    // A single row: the record's function together with the adapted body as its definition.
    list.Resize(1);
    list.SetFunctionAt(0, function);
    list.SetDefinitionAt(0, SymFunction(new SymFunctionBody(body, FormalFunctionVariable())));
    return true;
}

void vnFunctionContainer::FillEngineList(SymFunctionArray& list)
{
    if (m_doc == nullptr)
        return;
    m_doc->GetEngineFunctions(list);
    for (int i = 0; i < list.Count(); ++i) {
        const auto found = m_entries.find(list.NameAt(i).GetText());
        if (found == m_entries.end())
            continue;
        // A record without a function leaves the engine's own entry in the list.
        if (const SymFunction function = found->second.GetFunction())
            list.SetFunctionAt(i, function);
    }
}

void vnFunctionContainer::UpdateFromEngine()
{
    if (m_doc == nullptr)
        return;
    SymFunctionArray functions;
    m_doc->GetEngineFunctions(functions);
    for (int i = 0; i < functions.Count(); ++i) {
        const SymFunction& function = functions.FunctionAt(i);
        const SCName name = functions.NameAt(i);
        // A record whose function is skipped here keeps its mark, and Synchronize then drops it.
        if (!function || name.GetText().empty())
            continue;
        const SymScalar value(new FunctionApplication(function, FormalFunctionVariable()));
        const auto found = m_entries.find(name.GetText());
        if (found != m_entries.end()) {
            // Compares the function objects, not their text, so another object with an equal body
            // still counts as a change.
            if (found->second.GetFunction().Get() != function.Get())
                m_changed = true;
            found->second.value = value;
            found->second.mark = 0;
        } else {
            // The new record's mark is 0, so the erasing step in Synchronize keeps it.
            m_entries.emplace(name.GetText(), vnFunctionVariable(name, value));
            m_changed = true;
        }
    }
}
