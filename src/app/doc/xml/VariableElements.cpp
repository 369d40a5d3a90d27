// The document's slider variables and function variables in document XML:
// the "variables" section after the items, in the document form (all of
// them) or the selection form (those the selected objects use), and the
// handlers that put them back into the document's containers.

#include <map>
#include <memory>
#include <string>

#include "doc/vnDoc.h"
#include "doc/vnVariableContainer.h"
#include "doc/xml/SymbolicValueXml.h"
#include "doc/xml/vnDocIO.h"
#include "doc/xml/vnDocXmlParser.h"
#include "engine/GeometryEngine.h"
#include "expr/base/CEStringList.h"
#include "expr/core/RValue.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/names/SymFunction.h"
#include "expr/nary/SymScalarList.h"
#include "wxext/wxXmlOutputStream.h"

namespace {

// AsApplication compares Kind() with this number before casting. If the two disagreed, function
// variables would be written as plain values without their "x0".
constexpr int kFunctionApplicationKind = 55;
// Passed to GetText where a variable's text serves as its name, in the component elements and in
// lookups in the variable container.
constexpr int kTextPrecision = 15;
constexpr int kDefaultAnimationDuration = 4;

// The position in the table is the animationMode number. The writer indexes the table and the
// reader searches it, both with a limit of 4, so a new mode needs both limits raised, and
// reordering changes what stored texts mean.
const wchar_t* const kAnimationModes[] = {L"once", L"continuous", L"once_pingpong", L"continuous_pingpong"};

// Gives null for an empty value and for any node of another kind, which the writer takes as "not
// an application". The pointer leads into the value's own node and passes no ownership, so the
// value must stay alive while it is used.
const FunctionApplication* AsApplication(const SymScalar& value)
{
    const RValue* node = value.GetNode();
    if (node == nullptr || node->Kind() != kFunctionApplicationKind)
        return nullptr;
    return dynamic_cast<const FunctionApplication*>(node);
}

// The formal variable the stored function bodies are written over.
SymScalar BodyVariable()
{
    // Writer and reader must agree on this name: the writer applies a function to X to obtain its
    // body, and the reader makes X the parameter again.
    return SymScalar(std::wstring(L"X"), SCReal(1));
}

// A whole decimal number, or fallback when the text is not one.
int ReadInt(const std::wstring& text, int fallback)
{
    // -1 is ambiguous, standing for a real -1 and for text that is no number, so the text itself
    // decides: "-1" gives -1, while "abc" or an empty text gives the fallback.
    const int value = vnDocXmlParser::vnDocXmlHandler::ParseInt(text);
    return value == -1 && text != L"-1" ? fallback : value;
}

double ReadNumber(const std::wstring& text, double fallback)
{
    // ParseDouble leaves the number alone when it fails, so the fallback set here survives.
    double value = fallback;
    vnDocXmlParser::vnDocXmlHandler::ParseDouble(text, value);
    return value;
}

// Keeps the engine from resolving while the loaded variables are applied.
class ResolveSuspension
{
public:
    // The engine may be null, in which case neither end does anything. It is not owned and must
    // outlive this object.
    explicit ResolveSuspension(GeometryEngine* engine) : m_engine(engine)
    {
        if (m_engine)
            m_engine->SetResolveSuspended(true);
    }
    // Switches suspension off outright instead of restoring an earlier state, so these objects
    // must not be nested: the inner one would end the outer one's suspension.
    ~ResolveSuspension()
    {
        if (m_engine)
            m_engine->SetResolveSuspended(false);
    }
    // A copy would lift the suspension when destroyed, while the original was still in use.
    ResolveSuspension(const ResolveSuspension&) = delete;
    ResolveSuspension& operator=(const ResolveSuspension&) = delete;

private:
    GeometryEngine* m_engine;
};

// "variables": a replacing load starts from the engine's variables alone; a
// merging one keeps the document's. The end tag hands the containers to the
// engine.
class DXH_Variables : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void StartElement(const std::wstring& /*name*/, AttributeMap& /*attributes*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        if (doc == nullptr)
            return;
        // The containers are emptied at the start tag because the child elements fill them
        // afterwards; clearing at the end tag would throw away what was just loaded.
        if (parser->GetLoadMode() == vnDocXmlParser::LoadMode::Replace) {
            doc->GetFunctionContainer()->Clear();
            doc->GetVariableContainer()->Clear();
        }
        doc->RefreshEngineVariables();
    }

    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        if (doc == nullptr)
            return;
        // Must be a named object: a temporary would be destroyed at the end of this line. As it
        // stands, resolving resumes when the function is left, after the variables have been
        // applied, even by an exception.
        const ResolveSuspension suspension(doc->GetGeometryEngine());
        doc->ApplyLoadedVariables();
    }
};

class DXH_Variable : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        vnDoc* const doc = parser->GetDocument();
        const std::wstring& name = GetAttribute(attributes, L"name");
        // A variable without a name could not be found again, and one that HasExistingVariable
        // reports is left as it is rather than overwritten.
        if (doc == nullptr || name.empty() || parser->HasExistingVariable(name))
            return;
        // Missing or unreadable numbers do not reject the variable. The defaults are value 0,
        // unlocked, limits 0 and 1, and a duration of 4.
        const double value = ReadNumber(GetAttribute(attributes, L"value"), 0);
        const bool locked = ReadInt(GetAttribute(attributes, L"locked"), 0) != 0;
        vnVariable record(SCName(name), SymScalar(SCReal(value)), locked);
        record.minimum = SCReal(ReadNumber(GetAttribute(attributes, L"min"), 0));
        record.maximum = SCReal(ReadNumber(GetAttribute(attributes, L"max"), 1));
        record.animationDuration = ReadInt(GetAttribute(attributes, L"anim_dur"), kDefaultAnimationDuration);
        record.animationMode = 0;
        const std::wstring& mode = GetAttribute(attributes, L"anim_mode");
        // Starts at 1 because 0 is already set: "once", an empty text and an unknown mode all end
        // up as 0, while "once_pingpong" gives 2.
        for (int i = 1; i < 4; ++i)
            if (mode == kAnimationModes[i])
                record.animationMode = i;
        doc->GetVariableContainer()->Set(record);
    }
};

// The numbers of a function body's other variables, by name; one table per
// reader, emptied by each "function_variable".
using ComponentTable = std::map<std::wstring, double>;

class DXH_FunctionVariable : public vnDocXmlParser::vnDocXmlHandler
{
public:
    // The table is shared with the component handler, which fills it between this element's start
    // and end tags.
    DXH_FunctionVariable(vnDocXmlParser* owner, std::shared_ptr<ComponentTable> components)
        : vnDocXmlHandler(owner), m_components(std::move(components))
    {
    }

    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_name.clear();
    }

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        // Emptied here rather than in Reset: the components of this element come after its start
        // tag, and any left from the previous function would be bound into this one.
        m_components->clear();
        // Spelled with a capital N, unlike the "name" of variables and components;
        // WriteFunctionVariable does the same.
        m_name = GetAttribute(attributes, L"Name");
        // Only this element's own values reach its end tag.
        parser->ClearValues();
    }

    // Reassembles the function from what the children left behind: the argument under "x0", the
    // body under the function's own name, and the numbers of its other variables in the shared
    // table. If a form that is needed is no scalar, the function is dropped and its container
    // stays untouched.
    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        if (doc == nullptr || m_name.empty() || parser->HasExistingFunction(m_name))
            return;
        const vnValueRef argument = parser->GetValue(L"x0");
        const vnValueRef body = parser->GetValue(m_name);
        const SymExpression bodyForm = body.GetExpression(0);
        if (!bodyForm.IsScalar())
            return;
        // The body's other variables carry their stored numbers, its formal
        // variable becomes the function's parameter.
        const SymScalar x = BodyVariable();
        // Puts x in place of the X in the body that was read, so that the body uses the same
        // variable that SymFunctionBody receives as its parameter below.
        SymExpression bound = bodyForm.ToScalar().Substitute(x, x, 1);
        for (const auto& [name, number] : *m_components) {
            // Substitute returns a general expression, so each round must check it again before
            // ToScalar. For a body X*a with component a = 3, the a stays a variable and carries
            // the number 3.
            if (!bound.IsScalar())
                return;
            const SymScalar variable{SCName(name), SCReal(number)};
            bound = bound.ToScalar().Substitute(variable, variable, 1);
        }
        if (!bound.IsScalar())
            return;
        if (!argument.HasExpression()) {
            // Written without "x0": a value that is no function application.
            doc->GetFunctionContainer()->Set(vnFunctionVariable(SCName(m_name), bound.ToScalar()));
            return;
        }
        const SymExpression argumentForm = argument.GetExpression(0);
        if (!argumentForm.IsScalar())
            return;
        const SymFunction definition(new SymFunctionBody(bound.ToScalar(), x));
        // Created with an empty definition and given the real one two lines later through the raw
        // pointer, after function has been wrapped around it.
        auto* named = new SymGenericFunction(SCName(m_name), SymFunction());
        const SymFunction function(named);
        named->SetDefinition(definition);
        // The stored value is the function applied to its argument: name f, body X*X and "x0" t
        // give f(t). AsApplication recognises this form on the next save, so the same parts can be
        // written again.
        const SymScalar application(new FunctionApplication(function, argumentForm.ToScalar()));
        doc->GetFunctionContainer()->Set(vnFunctionVariable(SCName(m_name), application));
    }

private:
    std::shared_ptr<ComponentTable> m_components;
    std::wstring m_name;
};

class DXH_FunctionVariableComponent : public vnDocXmlParser::vnDocXmlHandler
{
public:
    DXH_FunctionVariableComponent(vnDocXmlParser* owner, std::shared_ptr<ComponentTable> components)
        : vnDocXmlHandler(owner), m_components(std::move(components))
    {
    }

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        const std::wstring& name = GetAttribute(attributes, L"name");
        // A name that occurs twice keeps the later number, and an unreadable value counts as 0.
        // Components without a name are skipped.
        if (!name.empty())
            (*m_components)[name] = ReadNumber(GetAttribute(attributes, L"value"), 0);
    }

private:
    std::shared_ptr<ComponentTable> m_components;
};

} // namespace

void RegisterVariableElementHandlers(vnDocXmlParser& parser)
{
    // One table per call, held by both function handlers, so that separate parsers do not mix
    // their components.
    const auto components = std::make_shared<ComponentTable>();
    parser.RegisterHandler(L"variables", std::make_shared<DXH_Variables>(&parser));
    parser.RegisterHandler(L"variable", std::make_shared<DXH_Variable>(&parser));
    parser.RegisterHandler(L"function_variable", std::make_shared<DXH_FunctionVariable>(&parser, components));
    parser.RegisterHandler(L"function_variable_component",
                           std::make_shared<DXH_FunctionVariableComponent>(&parser, components));
}

// ---- Writer ----

void vnDocIO::WriteVariable(const vnVariable& variable, wxXmlOutputStream& stream)
{
    const int mode = variable.animationMode;
    stream.StartElement("variable");
    stream.WriteAttribute("name", wxString(variable.name.GetText()));
    // Read back as they stand: a value or limit the person typed or a
    // figure measured stays itself through a save, an undo and a redo.
    stream.WriteExactAttribute("value", variable.value.GetValue().x);
    stream.WriteExactAttribute("min", variable.minimum.x);
    stream.WriteExactAttribute("max", variable.maximum.x);
    stream.WriteAttribute("locked", static_cast<long>(variable.locked ? 1 : 0));
    stream.WriteAttribute("anim_dur", static_cast<long>(variable.animationDuration));
    // A mode outside 0 to 3 must not index the table; it is written as an empty text, which the
    // reader turns into 0.
    stream.WriteAttribute("anim_mode", mode >= 0 && mode < 4 ? kAnimationModes[mode] : L"");
    stream.EndElement();
}

void vnDocIO::WriteFunctionVariable(vnDoc& /*doc*/, wxXmlOutputStream& stream,
                                    const vnFunctionVariable& variable)
{
    // Splits f(t) into the parts the reader expects: name, argument and body. A value that is no
    // application keeps the variable's own name, is written whole as the body and has no argument.
    const FunctionApplication* application = AsApplication(variable.value);
    std::wstring name = variable.name.GetText();
    SymScalar body = variable.value;
    const SymScalar x = BodyVariable();
    if (application != nullptr) {
        // A named function is written as its definition's body.
        const SymFunction& function = application->GetFunction();
        const SymFunction definition = function->GetDefinition();
        // For an application the function's own name replaces that of the variable record.
        name = function->GetName().GetText();
        // Applying the definition to X yields the body in terms of the formal variable: f(t) = t*t
        // gives X*X. Without a definition the function itself is applied, giving f(X).
        body = definition ? definition->Apply(x) : function->Apply(x);
    }
    // Tested before anything is opened, since the name is needed both as an attribute and as the
    // element name of the body.
    if (name.empty())
        return;
    stream.StartElement("function_variable");
    stream.WriteAttribute("Name", wxString(name));
    // Its absence tells the reader that the value is no function application, so it must not be
    // written for plain values.
    if (application != nullptr)
        WriteSymScalarElement(stream, "x0", SymExpression(application->GetFirstOperand()), true);
    // The element is named after the function, and the reader asks for the body by that same name.
    WriteSymScalarElement(stream, name, SymExpression(body), true);
    SymScalarList others;
    // X is left out because it is the parameter and needs no stored number. A body X*a with a = 3
    // gives a single component, a with value 3.
    body.GetVariablesExcept(others, x);
    SymScalarListIterator it(others);
    for (SymScalar* other = it.FirstScalar(); other != nullptr; other = it.NextScalar()) {
        stream.StartElement("function_variable_component");
        stream.WriteAttribute("name", wxString(other->GetText(kTextPrecision)));
        stream.WriteAttribute("value", other->GetValue().x);
        stream.EndElement();
    }
    stream.EndElement();
}

void vnDocIO::WriteVariablesSection(vnDoc& doc, wxXmlOutputStream& stream)
{
    stream.WriteCommentBanner("variables", "*", 3);
    stream.StartElement("variables");
    for (const auto& [name, variable] : doc.GetVariableContainer()->GetEntries())
        WriteVariable(variable, stream);
    for (const auto& [name, variable] : doc.GetFunctionContainer()->GetEntries())
        WriteFunctionVariable(doc, stream, variable);
    stream.EndElement();
}

void vnDocIO::WriteSelectionVariables(vnDoc& doc, wxXmlOutputStream& stream)
{
    stream.WriteCommentBanner("variables", "*", 3);
    stream.StartElement("variables");
    // Without an engine the element is still written, but empty.
    if (doc.HasGeometryEngine()) {
        SymScalarList used;
        doc.GetGeometryEngine()->GetSelectionVariables(used);
        SymScalarListIterator it(used);
        vnVariable record;
        // The engine supplies the names and the container the records. A name that the container
        // does not know is passed over; otherwise Find fills record anew and it is written in
        // full.
        for (SymScalar* variable = it.FirstScalar(); variable != nullptr; variable = it.NextScalar())
            if (doc.GetVariableContainer()->Find(variable->GetText(kTextPrecision), record))
                WriteVariable(record, stream);
    }
    stream.EndElement();
}

void vnDocIO::WriteSelectionFunctionVariables(vnDoc& doc, wxXmlOutputStream& stream)
{
    stream.WriteCommentBanner("function variables", "*", 3);
    // No handler is registered here for this wrapper name; the reader acts on the
    // "function_variable" elements inside it.
    stream.StartElement("function_variables");
    if (doc.HasGeometryEngine()) {
        CEStringList names;
        doc.GetGeometryEngine()->GetSelectionFunctionNames(names);
        vnFunctionVariable record;
        // The list hands out untyped elements, which StringOf turns into text for the lookup; null
        // ends the walk.
        for (void* element = names.First(); element != nullptr; element = names.Next())
            if (doc.GetFunctionContainer()->Find(CEStringList::StringOf(element), record))
                WriteFunctionVariable(doc, stream, record);
    }
    stream.EndElement();
}

void vnDocIO::WriteSelectionVariablesSection(vnDoc& doc, wxXmlOutputStream& stream)
{
    stream.WriteCommentBanner("variables", "*", 3);
    // WriteSelectionVariables opens another "variables" inside this one, and DXH_Variables is
    // registered for that name. The functions come after the inner end tag, so it is the outer end
    // tag that follows them and applies them.
    stream.StartElement("variables");
    WriteSelectionVariables(doc, stream);
    WriteSelectionFunctionVariables(doc, stream);
    stream.EndElement();
}
