/*
 * Turns the parser's element events into one operation of the link. StartElement picks the asking
 * system and the command from the attributes, EndElement keeps the character data, and RunRequest,
 * called after parsing, runs the command and stores its result as the reply. Each command class
 * forwards to one method of vnSocketRequestHandler, so what differs between systems stays behind
 * that class. The object is reused: ClearReply has to come before each request, or the read flag
 * left by the last one makes the next start tag invalid.
 */
#include "links/socket/vnSocketXMLHandler.h"

#include "links/socket/vnSocketRequestHandler.h"
#include "wxext/vnUnattendedPrompts.h"

#include <optional>
#include <utility>

#include <wx/intl.h>

// Both defaults leave result untouched. A command must override the one its RunsAtStart selects;
// otherwise RunRequest would reply with whatever result held before.
void CommandHandler::ExecuteText(const vnSocketRequestHandler&, const std::wstring&) {}

void CommandHandler::Execute(const vnSocketRequestHandler&, vnXMLHandler::AttributeMap&) {}

namespace {

const std::wstring kFilename = L"filename";
const std::wstring kExprname = L"exprname";

class OpenCommandHandler : public CommandHandler
{
public:
    void Execute(const vnSocketRequestHandler& h, vnXMLHandler::AttributeMap& a) override
    {
        result = h.OpenFile(vnXMLHandler::GetAttribute(a, kFilename));
    }
};

// The one command that overrides AsksThePerson: RunRequest sets up no unattended scope for it, so
// CloseFile can hold the request until the person has answered.
class CloseCommandHandler : public CommandHandler
{
public:
    void Execute(const vnSocketRequestHandler& h, vnXMLHandler::AttributeMap&) override
    {
        result = h.CloseFile();
    }
    bool AsksThePerson() const override { return true; }
};

class NewCommandHandler : public CommandHandler
{
public:
    void Execute(const vnSocketRequestHandler& h, vnXMLHandler::AttributeMap&) override
    {
        result = h.NewFile();
    }
};

class SaveAsCommandHandler : public CommandHandler
{
public:
    void Execute(const vnSocketRequestHandler& h, vnXMLHandler::AttributeMap& a) override
    {
        result = h.SaveFileAs(vnXMLHandler::GetAttribute(a, kFilename));
    }
};

class GetFilesCommandHandler : public CommandHandler
{
public:
    void Execute(const vnSocketRequestHandler& h, vnXMLHandler::AttributeMap&) override
    {
        result = h.GetFiles();
    }
};

class GetImageCommandHandler : public CommandHandler
{
public:
    void Execute(const vnSocketRequestHandler& h, vnXMLHandler::AttributeMap& a) override
    {
        result = h.GetImage(vnXMLHandler::GetAttribute(a, kFilename));
    }
};

class OutputListCommandHandler : public CommandHandler
{
public:
    void Execute(const vnSocketRequestHandler& h, vnXMLHandler::AttributeMap&) override
    {
        result = h.GetOutputs();
    }
};

class OutputCommandHandler : public CommandHandler
{
public:
    void Execute(const vnSocketRequestHandler& h, vnXMLHandler::AttributeMap& a) override
    {
        result = h.GetOutput(vnXMLHandler::GetAttribute(a, kExprname));
    }
};

class InputListCommandHandler : public CommandHandler
{
public:
    void Execute(const vnSocketRequestHandler& h, vnXMLHandler::AttributeMap&) override
    {
        result = h.GetInputs();
    }
};

class InputCommandHandler : public CommandHandler
{
public:
    void Execute(const vnSocketRequestHandler& h, vnXMLHandler::AttributeMap& a) override
    {
        result = h.GetInput(vnXMLHandler::GetAttribute(a, kExprname));
    }
};

class SetInputCommandHandler : public CommandHandler
{
public:
    void Execute(const vnSocketRequestHandler& h, vnXMLHandler::AttributeMap& a) override
    {
        result =
            h.SetInput(vnXMLHandler::GetAttribute(a, kExprname), vnXMLHandler::GetAttribute(a, L"value"));
    }
};

// Takes its input from the element's text instead of an attribute, so RunsAtStart has to be false
// for RunRequest to call ExecuteText.
class XmlCommandHandler : public CommandHandler
{
public:
    void ExecuteText(const vnSocketRequestHandler& h, const std::wstring& text) override
    {
        result = h.LoadXml(text);
    }
    bool RunsAtStart() const override { return false; }
};

} // namespace

vnSocketXMLHandler::vnSocketXMLHandler()
{
    RegisterHandlers();
}

// The keys are compared with the "source" and "type" attributes exactly, case and spaces included.
// One command object per type serves all requests, so its result lives on until its next run
// overwrites it.
void vnSocketXMLHandler::RegisterHandlers()
{
    RegisterRequestHandler(L"Maple", std::make_shared<vnMapleSocketRequestHandler>());
    RegisterRequestHandler(L"MathML", std::make_shared<vnMathMLSocketRequestHandler>());
    RegisterRequestHandler(L"Mathematica", std::make_shared<vnMathematicaSocketRequestHandler>());

    RegisterCommandHandler(L"Open File", std::make_shared<OpenCommandHandler>());
    RegisterCommandHandler(L"Close File", std::make_shared<CloseCommandHandler>());
    RegisterCommandHandler(L"New File", std::make_shared<NewCommandHandler>());
    RegisterCommandHandler(L"Save File As", std::make_shared<SaveAsCommandHandler>());
    RegisterCommandHandler(L"Get Files", std::make_shared<GetFilesCommandHandler>());
    RegisterCommandHandler(L"Get Image", std::make_shared<GetImageCommandHandler>());
    RegisterCommandHandler(L"Get Outputs", std::make_shared<OutputListCommandHandler>());
    RegisterCommandHandler(L"Get Output", std::make_shared<OutputCommandHandler>());
    RegisterCommandHandler(L"Get Inputs", std::make_shared<InputListCommandHandler>());
    RegisterCommandHandler(L"Get Input", std::make_shared<InputCommandHandler>());
    RegisterCommandHandler(L"Set Input", std::make_shared<SetInputCommandHandler>());
    RegisterCommandHandler(L"Load XML", std::make_shared<XmlCommandHandler>());
}

// Registering a source again replaces its handler; a request that already holds the old one keeps
// it alive through its shared pointer.
void vnSocketXMLHandler::RegisterRequestHandler(const std::wstring& source,
                                                std::shared_ptr<vnSocketRequestHandler> handler)
{
    requestHandlers[source] = std::move(handler);
}

void vnSocketXMLHandler::RegisterCommandHandler(const std::wstring& type,
                                                std::shared_ptr<CommandHandler> handler)
{
    commandHandlers[type] = std::move(handler);
}

void vnSocketXMLHandler::StartElement(const std::wstring&, AttributeMap& attributes)
{
    // A command inside the request's, or after it.
    if (depth++ > 0 || read) {
        // The refused element has been counted in depth as well, so its end tag brings the count
        // back in step: a nested pair takes it through 1, 2, 1, 0. The flag stays set until
        // ClearReply.
        invalid = true;
        reply.clear();
        currentCommandHandler.reset();
        requestAttributes.clear();
        return;
    }
    const auto source = requestHandlers.find(GetAttribute(attributes, L"source"));
    // Set before the checks, so that each early return below leaves this as the answer: wrong
    // token, unknown source or unknown type.
    reply = wxGetTranslation(wxT("Invalid Request")).ToStdWstring();
    currentCommandHandler.reset();
    requestAttributes.clear();
    // An empty required token switches the check off. It comes before currentRequestHandler is
    // set, so after ClearReply a request with a wrong token names no reply system.
    if (!requiredToken.empty() && GetAttribute(attributes, L"token") != requiredToken)
        return;
    if (source == requestHandlers.end())
        return;
    // Kept even when the type turns out to be unknown, so that GetReplySystem can still name the
    // system for the "Invalid Request" reply.
    currentRequestHandler = source->second;
    requestType = GetAttribute(attributes, L"type");
    const auto command = commandHandlers.find(requestType);
    if (command == commandHandlers.end())
        return;
    // The request runs once the whole request text has been read: one whose
    // XML breaks before then changes nothing and stays "Invalid Request".
    currentCommandHandler = command->second;
    requestAttributes = attributes;
}

void vnSocketXMLHandler::EndElement(const std::wstring&, std::wstring text)
{
    if (depth > 0)
        --depth;
    if (invalid) {
        // No reply: the request is answered "Invalid XML", also when the
        // outer element's end never comes (the request ends at the first
        // closing tag).
        reply.clear();
        currentCommandHandler.reset();
        requestAttributes.clear();
        return;
    }
    if (depth > 0)
        return;
    read = true;
    // Restores the escaped form of the CDATA end mark and leaves other escapes alone. For a match
    // at 1, six characters become three and the search resumes at 4, just past them.
    for (size_t at = text.find(L"]]&gt;"); at != std::wstring::npos; at = text.find(L"]]&gt;", at + 3))
        text.replace(at, 6, L"]]>");
    requestText = std::move(text);
}

void vnSocketXMLHandler::RunRequest(bool wellFormed)
{
    // Command, attributes and text move into locals before anything runs, so a second call without
    // a new request finds no command and leaves the reply as it is. currentRequestHandler stays,
    // since GetReplySystem is asked for it afterwards.
    const std::shared_ptr<CommandHandler> command = std::exchange(currentCommandHandler, nullptr);
    AttributeMap attributes = std::exchange(requestAttributes, {});
    const std::wstring text = std::exchange(requestText, {});
    requestType.clear();
    if (invalid)
        return;
    // More after the command: the whole request is refused.
    if (read && !wellFormed) {
        reply.clear();
        return;
    }
    // Keeps the "Invalid Request" set by StartElement, for XML that broke inside the command as
    // well as for a request that matched no command.
    if (!read || !command)
        return;
    // Nobody sits at the screen for a request: a question its operation
    // would ask gets the answer that changes nothing, at once, and a
    // message is not shown; only a request that is to ask the person
    // does, and waits for the answer.
    std::optional<vnUnattendedPrompts::Scope> unattended;
    // The optional is declared outside this test so that the scope lasts to the end of the
    // function and covers the execution below.
    if (!command->AsksThePerson())
        unattended.emplace();
    if (command->RunsAtStart())
        command->Execute(*currentRequestHandler, attributes);
    else
        command->ExecuteText(*currentRequestHandler, text);
    reply = command->GetResult();
}
