#pragma once
// The element handler of the algebra-system link's requests: for the one
// "command" element of a request it picks the request handler of the asking
// system ("source") and the command handler of the request ("type"), runs
// the request once the whole request text has been read (RunRequest) and
// keeps the reply. One object serves every request of the server, one at a
// time.

#include "xml/vnXMLHandler.h"

#include <memory>
#include <string>
#include <unordered_map>

class vnSocketRequestHandler;

// One request type: runs one operation of the request handler, at the start
// tag with the attributes or at the end tag with the character data, and
// keeps its reply.
class CommandHandler
{
public:
    virtual ~CommandHandler() = default;
    virtual void ExecuteText(const vnSocketRequestHandler& handler, const std::wstring& text);
    virtual void Execute(const vnSocketRequestHandler& handler, vnXMLHandler::AttributeMap& attributes);
    // Whether the request runs from the attributes (Execute) rather than the
    // character data (ExecuteText). Either runs once the whole request is read.
    virtual bool RunsAtStart() const { return true; }
    // Whether the request may ask the person at the screen and wait for the
    // answer (the question about unsaved changes on closing). Every other
    // request runs unattended: a question gets the answer that changes
    // nothing, at once.
    virtual bool AsksThePerson() const { return false; }
    std::wstring GetResult() const { return result; }

protected:
    std::wstring result;
};

class vnSocketXMLHandler : public vnXMLHandler
{
public:
    vnSocketXMLHandler();

    void StartElement(const std::wstring& name, AttributeMap& attributes) override;
    void EndElement(const std::wstring& name, std::wstring text) override;

    // Runs the request read, once the parser is done with the request text:
    // only when that text was well-formed XML whose one element is the
    // command. A request whose XML breaks inside the command stays "Invalid
    // Request"; one that holds more after the command (a second command,
    // text) or inside it (another command) is answered "Invalid XML" (no
    // reply); neither runs anything.
    void RunRequest(bool wellFormed);

    std::wstring GetReply() const { return reply; }
    // The asking system of the request answered, which writes the reply's
    // bytes; none when the request named no known system.
    const vnSocketRequestHandler* GetReplySystem() const { return currentRequestHandler.get(); }
    // Starts a request: forgets the last one's reply and how far its XML
    // was read.
    void ClearReply()
    {
        reply.clear();
        currentRequestHandler.reset();
        depth = 0;
        invalid = false;
        read = false;
        currentCommandHandler.reset();
        requestAttributes.clear();
        requestText.clear();
    }

    // With a token set, a request must carry it in its "token" attribute.
    void SetRequiredToken(const std::wstring& token) { requiredToken = token; }

private:
    void RegisterHandlers();
    void RegisterRequestHandler(const std::wstring& source, std::shared_ptr<vnSocketRequestHandler> handler);
    void RegisterCommandHandler(const std::wstring& type, std::shared_ptr<CommandHandler> handler);

    std::wstring reply;
    std::unordered_map<std::wstring, std::shared_ptr<vnSocketRequestHandler>> requestHandlers;
    std::unordered_map<std::wstring, std::shared_ptr<CommandHandler>> commandHandlers;
    std::wstring requestType;
    std::shared_ptr<vnSocketRequestHandler> currentRequestHandler;
    std::shared_ptr<CommandHandler> currentCommandHandler;
    // The request's attributes and character data, kept until it runs.
    AttributeMap requestAttributes;
    std::wstring requestText;
    std::wstring requiredToken;
    // "command" elements open now. A request whose command holds another,
    // or is followed by another, is invalid as a whole, and none of its
    // commands runs.
    int depth = 0;
    bool invalid = false;
    // The command element has been read to its end tag.
    bool read = false;
};
