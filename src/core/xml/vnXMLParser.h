#pragma once
// SAX reader through which the program reads its XML formats: documents, undo
// snapshots, socket requests, command language, repository and update replies,
// view state and test suites. The caller registers one vnXMLHandler per element
// name; elements without a handler are passed over, their children still
// reaching their own handlers. The first parser made initialises the XML
// library for the rest of the run.
//
// Every parser refuses document type declarations, and with them external
// entities and entity expansion; it never loads an external DTD.

#include "xml/vnXMLHandler.h"

#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class vnXMLParser : public xercesc::SAXParser
{
public:
    vnXMLParser();
    ~vnXMLParser() override;
    vnXMLParser(const vnXMLParser&) = delete;
    vnXMLParser& operator=(const vnXMLParser&) = delete;

    // Makes `handler` the handler of elements called exactly `name` (case
    // included), replacing and releasing an earlier one.
    void RegisterHandler(const std::wstring& name, std::shared_ptr<vnXMLHandler> handler);

    // Elements nested deeper than this fail the parse as the first one past
    // it starts (kXMLMaxElementDepth unless set; at most that, at least 1).
    void SetMaxElementDepth(std::size_t depth);
    std::size_t GetMaxElementDepth() const { return maxDepth_; }
    // Why the last parse failed when the reason is more than malformed XML
    // (today: nesting past the bound, "XML nested deeper than N elements");
    // empty otherwise.
    const std::wstring& GetErrorMessage() const { return errorMessage_; }

    // Each parse returns true when no fatal error (malformed or refused XML,
    // elements nested deeper than the depth bound, an unreadable source)
    // was reported. Handlers have already seen
    // everything before the error. Exceptions thrown by handlers are not
    // caught and reach the caller.

    // XML held in memory; the encoding is recognised from the first bytes. The
    // caller keeps ownership of the bytes.
    bool ParseBuffer(const void* bytes, unsigned byteCount);
    // XML as UTF-8 bytes, read in place; the caller keeps them. An encoding
    // named by its declaration plays no part. False at once, with no handler
    // called, when the bytes are not UTF-8.
    bool ParseUtf8(const std::string& bytes);
    // XML as wide text. Its characters are handed over as UTF-16, so an
    // encoding named by its declaration plays no part.
    bool ParseString(const std::wstring& text);
    // The document at a file path or URL, which the library opens and reads.
    bool ParseFile(const std::wstring& path);

    // While a handler runs: the name of the element whose tag it handles,
    // and a number that changes with every start and end tag, so that what
    // a handler notes can be told apart per tag. Empty and unchanged
    // outside the handlers.
    const std::wstring& GetCurrentElementName() const;
    unsigned long long GetTagSerial() const { return tagSerial_; }

private:
    class SAXHandler;

    bool RunParse(const xercesc::InputSource& source);
    void ClearParseState();
    vnXMLHandler* FindHandler(const std::wstring& name) const;
    // The tag's name as wide text, in a buffer that the next tag reuses.
    const std::wstring& TagName(const XMLCh* name);

    void OnStartDocument();
    void OnStartElement(const XMLCh* name, xercesc::AttributeList& attributes);
    void OnCharacters(const XMLCh* chars, XMLSize_t length);
    void OnEndElement(const XMLCh* name);

    std::unique_ptr<xercesc::SecurityManager> securityManager_;
    std::unique_ptr<SAXHandler> saxHandler_;
    std::unordered_map<std::wstring, std::shared_ptr<vnXMLHandler>> handlers_;
    // Appends the pending high surrogate, if any, to the current text.
    void FlushSurrogate();

    // Character data is converted from the library's UTF-16 as it arrives,
    // into the text handed over (moved) at the end tag: no second copy of a
    // long text is ever held. A high surrogate waits for its low half, which
    // may come with the next delivery.
    std::wstring currentText_;
    char16_t pendingHigh_ = 0;
    // Whether the innermost open element's handler takes its text.
    bool gathering_ = false;
    // The innermost open element's handler when it takes its text in pieces,
    // and those of the enclosing open elements, innermost last.
    vnXMLHandler* pieces_ = nullptr;
    std::vector<vnXMLHandler*> piecesStack_;
    // Texts of the enclosing open elements, innermost last, each with
    // whether it is gathered.
    std::vector<std::pair<std::wstring, bool>> textStack_;
    std::size_t maxDepth_;
    std::wstring errorMessage_;
    // The name of the tag being handled; points at the caller's text, valid
    // only during the dispatch.
    const std::wstring* currentElement_ = nullptr;
    std::wstring tagName_;
    vnXMLHandler::AttributeMap attributes_;
    unsigned long long tagSerial_ = 0;
};
